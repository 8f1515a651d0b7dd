#include "reports/CheckProgressTab.h"
#include "reports/SOTAReport.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/RecomputeProgress.h"
#include "common/ErrorLog.h"
#include "logdb/QSOEditState.h"
#include "logdb/ShellLink.h"
#include "platform/ui/Dialogs.h"

namespace {
constexpr int kCtrlMask = 2, kAltMask = 4;
} // namespace

CheckProgressTab::CheckProgressTab(QWidget* page) : CheckProgressPage(page) {}

void CheckProgressTab::build() {
    ProgressLabel.move(120, 120, 3000, 255);
    ReComputeCmd.move(120, 480, 1200, 375);
    ReComputeCmd.onMouseDown = [this](int, int shift, double, double) { RecomputeShift = shift; };
    ReComputeCmd.onClick = [this] { ReComputeCmd_Click(); };
    SOTACmd.move(1440, 480, 1200, 375);
    SOTACmd.onMouseDown = [this](int, int shift, double, double) { SOTAShift = shift; };
    SOTACmd.onClick = [this] { SOTACmd_Click(); };
}

void CheckProgressTab::InhibitRecomputeQuery() { RecomputeQueryInhibited = true; }

void CheckProgressTab::SOTACmd_Click() {
    // Shift 1, Ctrl 2, Alt 4, as the mouse went down.
    const int shift = SOTAShift;
    SOTAShift = 0;
    QString pathname;
    const qint16 role = (shift & kAltMask) ? SOTAModule::kActivator : SOTAModule::kChaser;
    SOTAModule::GenerateSOTAReport(role, (shift & kCtrlMask) != 0, pathname);
}

void CheckProgressTab::ClearRecomputeShift() { RecomputeShift = 0; }

// The recompute takes the command lock itself and gives it back however it
// ends; this handler only asks first and passes the keys held on the button.
void CheckProgressTab::ReComputeCmd_Click() {
    try {
        if (Link<ShellLink>::current().MainCommandInProgress())
            return;
        const bool ask = !RecomputeQueryInhibited;
        RecomputeQueryInhibited = false;
        const int shift = RecomputeShift;
        RecomputeShift = 0;
        if (ask && platform::Dialogs::current().msgBox(QStringLiteral("Recompute award progress?"), platform::vbYesNo,
                                                       CorvelModule::GetProgramName()) != platform::vbYes)
            return;
        ++RecomputesRun;
        Common::DebugLog(QStringLiteral("CorvelMain.ReComputeCmd_Click"));
        // The recompute shows the "Recomputing" label while it walks the QSOs;
        // an abort is told here, the label staying until the next run. No
        // option changes meanwhile: the configuration window's tabs stay
        // disabled until the recompute has ended, however it ends.
        CorvelModule::RecomputeResult result = CorvelModule::RecomputeResult::Failed;
        {
            const CorvelModule::RATConfigDisabled configLocked;
            result = CorvelModule::RecomputeProgress((shift & kCtrlMask) != 0, (shift & kAltMask) != 0);
        }
        if (result == CorvelModule::RecomputeResult::Aborted) {
            ProgressLabel.setCaption(QStringLiteral("Recompute aborted"));
            ProgressLabel.setVisible(true);
        }
    } catch (const std::exception& e) {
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
