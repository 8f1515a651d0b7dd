// The Check Progress tab's award commands: the DX Marathon report and
// submission, the DXCC comparison with the LoTW award account, the award
// credit imports and the Recompute command.
#include "reports/CheckProgressTab.h"
#include "reports/SOTAReport.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"
#include "awards/RecomputeProgress.h"
#include "awards/iota/IOTAModule.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/marathon/RegionModule.h"
#include "awards/vucc/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/LogSession.h"
#include "logdb/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/GridChaseReport.h"
#include "reports/awardreports/HelvetiaReport.h"
#include "reports/awardreports/IOTAReports.h"
#include "reports/awardreports/WPXCredit.h"
#include "reports/awardreports/MarathonReport.h"
#include "reports/awardreports/WASReports.h"
#include "reports/awardreports/WAZCredits.h"
#include "reports/awardreports/WAZReports.h"
#include "reports/awardreports/WITUReport.h"
#include "reports/awardreports/WPXReports.h"
#include "reports/awardreports/WPXSummaryReport.h"
#include "reports/credits/DXCCCreditReports.h"
#include "reports/submission/DXCCSubmission.h"

#include <QPointer>
#include <QWidget>

#include <iterator>
#include <tuple>

namespace {
constexpr int kAwardCtrlMask = 2, kAwardAltMask = 4;
// The QSOs the Log Page Display shows; an unreadable display shows none.
int awardDisplayedQSOs() {
    try {
        dao::Recordset shown = logSession().displayRecordset();
        return shown.isOpen() ? shown.recordCount() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// A report starts when no command runs, a log is open and the current QSO's
// items are valid (else the operator is sent to correct them).
bool awardReportMayStart() {
    if (logSession().commandInProgress() || !CorvelModule::LogOpen())
        return false;
    if (awardDisplayedQSOs() > 0 && !Link<CurrentQSOLink>::current().ValidFields(false)) {
        Link<ShellLink>::current().SetTab(0);
        platform::Dialogs::current().msgBox(
            QStringLiteral("you must correct the current QSO before a report can be generated"), platform::vbOKOnly,
            CorvelModule::GetProgramName());
        return false;
    }
    return true;
}

// The offer to show every QSO when the Log Page Display is filtered.
void awardOfferUnfilteredLog() {
    LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
    if (!filter.GetLogFilter().isEmpty() &&
        platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display is currently filtered; do you wish "
                                                           "this filter removed so that all QSOs are considered?"),
                                            platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes)
        filter.FilterClear(false);
}
} // namespace

void CheckProgressTab::InhibitRecomputeQuery() { RecomputeQueryInhibited = true; }

void CheckProgressTab::EnableMarathonCommands() {
    const bool loaded = RegionModule::Loaded();
    MarathonProgressCmd->setEnabled(loaded);
    MarathonSubmissionCmd->setEnabled(loaded);
}

void CheckProgressTab::MarathonReportCmd_Click(bool submission) {
    const int shift = MarathonShift;
    MarathonShift = 0;
    const QString title =
        submission ? QStringLiteral("CQ DX Marathon Submission") : QStringLiteral("CQ DX Marathon Progress Report");
    try {
        if (!awardReportMayStart())
            return;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const int utcYear = platform::Clock::current().nowUtc().date().year();
        bool ok = false;
        int year = marathonSetup().MarathonYear.text().trimmed().toInt(&ok);
        if (shift & kAwardCtrlMask) {
            const QString answer =
                dialogs.inputBox(submission ? QStringLiteral("Generate submission for what year?")
                                            : QStringLiteral("Report progress for what year?"),
                                 title, ok ? QString::number(year) : QString::number(utcYear))
                    .trimmed();
            if (answer.isEmpty())
                return;
            year = answer.toInt(&ok);
        }
        if (!ok || year < 1900 || year > utcYear) {
            dialogs.msgBox((shift & kAwardCtrlMask) ? QStringLiteral("Invalid year")
                                               : QStringLiteral("the Year specified in the 'Marathon Year and "
                                                                "Submission Information' window is invalid"),
                           platform::vbOKOnly, title);
            return;
        }
        CommandInProgressScope command(true);
        CorvelModule::SetReportAppendFlag(false);
        awardOfferUnfilteredLog();
        QString pathname;
        MarathonModule::GenerateMarathonReport(year, submission, false, submission ? 0 : shift, pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, submission ? QStringLiteral("CorvelMain.MarathonSubmissionCmd_Click")
                                          : QStringLiteral("CorvelMain.MarathonProgressCmd_Click"));
    }
}

void CheckProgressTab::DXCCVerificationCmd_Click() {
    const int shift = DXCCVerificationShift;
    DXCCVerificationShift = 0;
    try {
        if (logSession().commandInProgress())
            return;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (awardDisplayedQSOs() > 0 && !Link<CurrentQSOLink>::current().ValidFields(false)) {
            Link<ShellLink>::current().SetTab(0);
            dialogs.msgBox(QStringLiteral("the current QSO's invalid or missing essential items must be corrected "
                                          "before another operation can be initiated"),
                           platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        for (const auto& [value, what] : {std::pair{Options::LotWName(), "Username"},
                                          std::pair{Options::LotWPassword(), "Password"}}) {
            if (value.trimmed().isEmpty()) {
                dialogs.msgBox(QStringLiteral("specify your LotW ") + QLatin1String(what) +
                                   QStringLiteral(" in the QSL Configuration window's LotW tab"),
                               platform::vbOKOnly, CorvelModule::GetProgramName());
                return;
            }
        }
        CommandInProgressScope command(true);
        CorvelModule::RunDXCCVerificationReport(shift);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCVerificationCmd_Click"));
    }
}

void CheckProgressTab::UpdateAwardCreditCmd_Click(int index) {
    try {
        // 0 the IOTA status file, 1 the WPX award credit spreadsheet.
        if ((index != 0 && index != 1) || logSession().commandInProgress() || !CorvelModule::LogOpen())
            return;
        const QString what = index == 0 ? QStringLiteral("IOTA status") : QStringLiteral("WPX award credit");
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (awardDisplayedQSOs() > 0 && !Link<CurrentQSOLink>::current().ValidFields(false)) {
            Link<ShellLink>::current().SetTab(0);
            dialogs.msgBox(QStringLiteral("you must correct the current QSO before the ") + what +
                               QStringLiteral(" can be updated"),
                           platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
        if (!filter.GetLogFilter().isEmpty() &&
            dialogs.msgBox(QStringLiteral("the Log Page Display is currently filtered; do you wish this filter removed "
                                          "so that all logged QSOs are accessible to the ") +
                               (index == 0 ? QStringLiteral("IOTA") : QStringLiteral("WPX")) +
                               QStringLiteral(" update process?"),
                           platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes)
            filter.FilterClear(false);
        if (index == 0)
            IOTAModule::UpdateIOTAStatus();
        else
            WPXModule::UpdateWPXAwardCredit();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateAwardCreditCmd_Click"));
    }
}

void CheckProgressTab::ClearRecomputeShift() { RecomputeShift = 0; }

// The recompute takes the command lock itself and gives it back however it
// ends; this handler only asks first and passes the keys held on the button.
void CheckProgressTab::ReComputeCmd_Click() {
    try {
        ShellLink& shell = Link<ShellLink>::current();
        if (logSession().commandInProgress() || !CorvelModule::LogOpen())
            return;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString title = CorvelModule::GetProgramName() + QStringLiteral(": Recompute");
        if (awardDisplayedQSOs() > 0 && !Link<CurrentQSOLink>::current().ValidFields(false)) {
            shell.SetTab(0);
            dialogs.msgBox(QStringLiteral("you must correct the current QSO before a Recompute operation can be "
                                          "performed"),
                           platform::vbOKOnly, title);
            return;
        }
        const std::function<qint32()>& queued = CorvelModule::GetQSLQueueCounter();
        if (queued && queued() > 0) {
            dialogs.msgBox(QStringLiteral("you must empty the QSL queue before a Recompute operation can be performed"),
                           platform::vbOKOnly, title);
            return;
        }
        const bool ask = !RecomputeQueryInhibited;
        RecomputeQueryInhibited = false;
        const int shift = RecomputeShift;
        RecomputeShift = 0;
        if (ask && dialogs.msgBox(QStringLiteral("Recompute award progress?"), platform::vbYesNo,
                                  CorvelModule::GetProgramName()) != platform::vbYes)
            return;
        ++RecomputesRun;
        Common::DebugLog(QStringLiteral("CorvelMain.ReComputeCmd_Click"));
        // The recompute shows the "Recomputing" label and its progress bar
        // while it walks the QSOs; how it ended is told here, the label
        // staying until the next run, so that a recompute too short to see
        // is told too. No option changes meanwhile: the configuration
        // window's tabs stay disabled from the recompute's start to its end
        // (the log session's recomputeStarted and recomputeEnded), however
        // it ends.
        const CorvelModule::RecomputeResult result =
            CorvelModule::RecomputeProgress((shift & kAwardCtrlMask) != 0, (shift & kAwardAltMask) != 0);
        QString ended;
        switch (result) {
        case CorvelModule::RecomputeResult::Done: ended = QStringLiteral("Recompute complete"); break;
        case CorvelModule::RecomputeResult::Aborted: ended = QStringLiteral("Recompute aborted"); break;
        case CorvelModule::RecomputeResult::Failed: ended = QStringLiteral("Recompute failed: see the error log"); break;
        default: break;
        }
        if (!ended.isEmpty()) {
            ProgressLabel.setCaption(ended);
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

