#include "reports/CheckProgressTab.h"

#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "logdb/QSOEditState.h"
#include "logdb/ShellLink.h"
#include "platform/ui/Dialogs.h"

CheckProgressTab::CheckProgressTab(QWidget* page) : CheckProgressPage(page) {}

void CheckProgressTab::build() {
    ProgressLabel.move(120, 120, 3000, 255);
    ReComputeCmd.move(120, 480, 1200, 375);
    ReComputeCmd.onClick = [this] { ReComputeCmd_Click(); };
}

void CheckProgressTab::InhibitRecomputeQuery() { RecomputeQueryInhibited = true; }

void CheckProgressTab::ClearRecomputeShift() { RecomputeShift = 0; }

// The award progress engine is not part of this build: the command takes
// the locks and asks its question, and the progress tables stay as they are.
void CheckProgressTab::ReComputeCmd_Click() {
    try {
        ShellLink& main = Link<ShellLink>::current();
        if (main.MainCommandInProgress())
            return;
        const bool ask = !RecomputeQueryInhibited;
        RecomputeQueryInhibited = false;
        if (ask && platform::Dialogs::current().msgBox(QStringLiteral("Recompute award progress?"), platform::vbYesNo,
                                                       CorvelModule::GetProgramName()) != platform::vbYes)
            return;
        main.SetCommandInProgress(true);
        main.SetRecomputeInProgress(true);
        ++RecomputesRun;
        Common::DebugLog(QStringLiteral("CorvelMain.ReComputeCmd_Click"));
        main.SetRecomputeInProgress(false);
        main.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Link<ShellLink>::current().SetRecomputeInProgress(false);
        Link<ShellLink>::current().SetCommandInProgress(false);
        Common::ReportError(e, QStringLiteral("CorvelMain.ReComputeCmd_Click"));
    }
}

void CheckProgressTab::ResetCheckProgressState() {
    RecomputeQueryInhibited = false;
    RecomputeShift = 0;
}

void CheckProgressTab::UpdateProgressFilters() {
    try {
        for (int a = AwardDisplays::DXCC; a < AwardDisplays::kAwardCount; ++a) {
            const auto award = static_cast<AwardDisplays::Award>(a);
            if (AwardDisplays::DisplayOptionOn(award))
                AwardDisplays::FilterAgain(award);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateProgressFilters"));
    }
}
