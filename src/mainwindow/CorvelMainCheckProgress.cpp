/*
 * Lays out the recompute button and its label and runs the recompute command behind them. The
 * command refuses to start while another main command is in progress, asks for confirmation unless
 * that was suppressed, and then sets and clears the two progress flags around its work.
 */
#include "mainwindow/CorvelMain.h"

#include "common/ErrorLog.h"
#include "logdb/QSOEditState.h"
#include "platform/ui/Dialogs.h"

void CorvelMain::buildCheckProgress() {
    ProgressLabel.move(120, 120, 3000, 255);
    ReComputeCmd.move(120, 480, 1200, 375);
    ReComputeCmd.onClick = [this] { ReComputeCmd_Click(); };
}

void CorvelMain::InhibitRecomputeQuery() { RecomputeQueryInhibited = true; }

void CorvelMain::ClearRecomputeShift() { RecomputeShift = 0; }

// The award progress engine is not part of this build: the command takes
// the locks and asks its question, and the progress tables stay as they are.
void CorvelMain::ReComputeCmd_Click() {
    try {
        if (MainCommandInProgress())
            return;
        const bool ask = !RecomputeQueryInhibited;
        // Suppression lasts for one run, so the flag is copied into ask before it is cleared. A
        // call turned away above leaves it set for the next one.
        RecomputeQueryInhibited = false;
        if (ask && platform::Dialogs::current().msgBox(QStringLiteral("Recompute award progress?"), platform::vbYesNo,
                                                       CorvelModule::GetProgramName()) != platform::vbYes)
            return;
        SetCommandInProgress(true);
        SetRecomputeInProgress(true);
        ++RecomputesRun;
        Common::DebugLog(QStringLiteral("CorvelMain.ReComputeCmd_Click"));
        SetRecomputeInProgress(false);
        SetCommandInProgress(false);
    } catch (const std::exception& e) {
        // Both flags are released here too, since a flag left set would block later commands.
        SetRecomputeInProgress(false);
        SetCommandInProgress(false);
        Common::ReportError(e, QStringLiteral("CorvelMain.ReComputeCmd_Click"));
    }
}

void CorvelMain::ResetCheckProgressState() {
    RecomputeQueryInhibited = false;
    RecomputeShift = 0;
}
