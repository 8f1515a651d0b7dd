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
constexpr int kCtrlMask = 2, kAltMask = 4;
// The report buttons in "Other progress reports" besides SOTA.
constexpr int kWITUReport = 25, kHelvetiaReport = 32;
// The "Summary" button of the CQ WPX frame.
constexpr int kWPXSummary = 16;
// The award submission window's openers, by the Submission menu's indexes
// (0 DXCC, 1 IOTA, 2 WPX, 3 WAZ, 4 WAS, 5 VUCC); 6 is the "Credits" button
// of the CQ WAZ frame.
constexpr const char* kSubmissionAwards[] = {"DXCC", "IOTA", "WPX", "WAZ", "WAS", "VUCC"};
constexpr int kWAZSubmission = 3, kVUCCSubmission = 5, kWAZCredits = 6;
// The VUCC frame's reports: Grid Chase and TRGA; the VUCC report itself.
constexpr int kGridChaseReport = 28, kTRGAReport = 31, kVUCCReport = -1;

// The QSOs the Log Page Display shows; an unreadable display shows none.
int displayedQSOs() {
    try {
        dao::Recordset shown = logSession().displayRecordset();
        return shown.isOpen() ? shown.recordCount() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// A report starts when no command runs, a log is open and the current QSO's
// items are valid (else the operator is sent to correct them).
bool reportMayStart() {
    if (logSession().commandInProgress() || !CorvelModule::LogOpen())
        return false;
    if (displayedQSOs() > 0 && !Link<CurrentQSOLink>::current().ValidFields(false)) {
        Link<ShellLink>::current().SetTab(0);
        platform::Dialogs::current().msgBox(
            QStringLiteral("you must correct the current QSO before a report can be generated"), platform::vbOKOnly,
            CorvelModule::GetProgramName());
        return false;
    }
    return true;
}

// The offer to show every QSO when the Log Page Display is filtered.
void offerUnfilteredLog() {
    LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
    if (!filter.GetLogFilter().isEmpty() &&
        platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display is currently filtered; do you wish "
                                                           "this filter removed so that all QSOs are considered?"),
                                            platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes)
        filter.FilterClear(false);
}
} // namespace

CheckProgressTab::CheckProgressTab(QWidget* page) : CheckProgressPage(page) {}

namespace {

// Every frame holds two rows of buttons.
constexpr int kFrameWidth = 3495, kFrameHeight = 1125, kButtonHeight = 288;

// The award frames: index, caption, place; and the award of its "Realtime"
// button (-1: none).
struct AwardFrame {
    int index;
    const char* caption;
    int left, top;
    int realtime;
};
constexpr AwardFrame kAwardFrames[] = {
    {0, "DXCC, Challenge, && TopList", 120, 360, 4}, {11, "IOTA", 3720, 360, 0},  {9, "CQ WPX", 7320, 360, 3},
    {5, "CQ WAZ", 120, 1605, 5},                      {4, "VUCC", 3720, 1605, 1},  {14, "WAS", 7320, 1605, 2},
    {2, "DX Marathon", 120, 2850, 6},                 {7, "Other progress reports", 3720, 2850, -1},
    {16, "QRZ", 7320, 2850, -1},
};

// The award tracking window's tab of each "Realtime" button's award.
constexpr int kRealtimeTab[] = {1, 3, 4, 6, 0, 5, 2};

} // namespace

void CheckProgressTab::build() {
    for (const AwardFrame& f : kAwardFrames) {
        Frame& frame = ProgressFrame.add(f.index, CheckProgressPage, QString::fromLatin1(f.caption));
        frame.move(f.left, f.top, kFrameWidth, kFrameHeight);
        if (f.realtime >= 0) {
            CommandButton& button =
                RealtimeProgressDisplayCmd.add(f.realtime, frame.widget(), QStringLiteral("Realtime"));
            button.move(120, 300, 1080, kButtonHeight);
            button.setToolTipText(QStringLiteral("display this award's realtime progress"));
        }
    }
    RealtimeProgressDisplayCmd.bind(&CommandButton::onClick, [this](int index) { RealtimeProgressDisplayCmd_Click(index); });
    // The Marathon report and submission beside the Marathon's Realtime button.
    MarathonProgressCmd = std::make_unique<CommandButton>(ProgressFrame[2].widget(), QStringLiteral("Progress"));
    MarathonProgressCmd->move(1260, 300, 1020, kButtonHeight);
    MarathonProgressCmd->setToolTipText(
        QStringLiteral("Generate a CQ DX Marathon progress report for the year in the Marathon window; depress CTRL "
                       "to specify the year, ALT to verify each callsign, SHIFT to verify unconfirmed callsigns"));
    MarathonProgressCmd->setShiftMenu({{QStringLiteral("Progress of another year (Ctrl)"), kCtrlMask},
                                       {QStringLiteral("Progress, verifying every callsign (Alt)"), kAltMask},
                                       {QStringLiteral("Progress, verifying unconfirmed callsigns (Shift)"), 1}});
    MarathonSubmissionCmd = std::make_unique<CommandButton>(ProgressFrame[2].widget(), QStringLiteral("Submission"));
    MarathonSubmissionCmd->move(2340, 300, 1095, kButtonHeight);
    MarathonSubmissionCmd->setToolTipText(
        QStringLiteral("Generate a CQ DX Marathon submission report and XML entry for the year, class and category in "
                       "the Marathon window; depress CTRL to specify the year"));
    MarathonSubmissionCmd->setShiftMenu({{QStringLiteral("Submission of another year (Ctrl)"), kCtrlMask}});
    for (CommandButton* button : {MarathonProgressCmd.get(), MarathonSubmissionCmd.get()}) {
        button->onMouseDown = [this](int, int shift, double, double) { MarathonShift = shift; };
        button->onClick = [this, submission = button == MarathonSubmissionCmd.get()] { MarathonReportCmd_Click(submission); };
    }
    EnableMarathonCommands();
    DXCCVerificationCmd = std::make_unique<CommandButton>(ProgressFrame[0].widget(), QStringLiteral("Compare"));
    DXCCVerificationCmd->move(1260, 300, 1020, kButtonHeight);
    DXCCVerificationCmd->setToolTipText(
        QStringLiteral("Compare your log's DXCC progress with the status of your LotW DXCC award account, and report "
                       "the differences; depress CTRL and ALT to also write a template of the status page's table"));
    DXCCVerificationCmd->setShiftMenu({{QStringLiteral("Compare, and write the table's template (Ctrl+Alt)"),
                                        kCtrlMask | kAltMask}});
    DXCCVerificationCmd->onMouseDown = [this](int, int shift, double, double) { DXCCVerificationShift = shift; };
    DXCCVerificationCmd->onClick = [this] { DXCCVerificationCmd_Click(); };
    // The Marathon window keeps the frame's caption while the tab lives.
    marathonSetup().FrameCaptionChanged = [this, alive = QPointer<QWidget>(ProgressFrame[2].widget())](
                                              const QString& caption) {
        if (alive)
            ProgressFrame[2].setCaption(caption);
    };
    if (!marathonSetup().FrameCaption().isEmpty())
        ProgressFrame[2].setCaption(marathonSetup().FrameCaption());
    CommandButton& sota = WorkedAllCmd.add(29, ProgressFrame[7].widget(), QStringLiteral("SOTA"));
    sota.move(120, 300, 1080, kButtonHeight);
    sota.setToolTipText(QStringLiteral("Generate a 'Summits on the Air Chaser' progress report in the Reports subfolder; "
                                       "depress ALT for an Activator report; depress CTRL to generate a submission file "
                                       "in .csv format instead of a progress report"));
    sota.onMouseDown = [this](int, int shift, double, double) { SOTAShift = shift; };
    sota.onClick = [this] { SOTACmd_Click(); };
    // The other awards' reports beside it.
    for (const auto& [index, caption, left, tip] :
         {std::tuple{kWITUReport, "WITU", 1260, "Generate a 'Worked ITU Zones' progress report in the Reports subfolder"},
          std::tuple{kHelvetiaReport, "Helv 26", 2340, "Generate a Helvetia 26 progress report in the Reports subfolder"}}) {
        CommandButton& button = WorkedAllCmd.add(index, ProgressFrame[7].widget(), QString::fromLatin1(caption));
        button.move(left, 300, 1020, kButtonHeight);
        button.setToolTipText(QString::fromLatin1(tip));
        button.onClick = [this, i = index] { WorkedAllCmd_Click(i); };
    }
    // The CQ WAZ reports, beside its Realtime button.
    struct Report {
        int index;
        const char* caption;
        int left;
        const char* tip;
    };
    for (const Report& r : {Report{2, "Progress", 1260, "Generate a Worked All Zones progress report of the QSOs in the "
                                                        "Log Page Display and show it in your web browser"},
                            Report{26, "Summary", 2340, "Generate a Worked All Zones summary of the QSOs in the Log "
                                                        "Page Display in the Reports subfolder"}}) {
        CommandButton& button = WorkedAllCmd.add(r.index, ProgressFrame[5].widget(), QString::fromLatin1(r.caption));
        button.move(r.left, 300, 1020, kButtonHeight);
        button.setToolTipText(QString::fromLatin1(r.tip));
        const int index = r.index;
        button.onClick = [this, index] { WorkedAllCmd_Click(index); };
    }
    // The CQ WPX progress report, beside its Realtime button.
    CommandButton& wpx = WorkedAllCmd.add(5, ProgressFrame[9].widget(), QStringLiteral("Progress"));
    wpx.move(1260, 300, 1020, kButtonHeight);
    wpx.setToolTipText(QStringLiteral("Generate a Worked All Prefixes progress report of the QSOs in the Log Page "
                                      "Display in the Reports subfolder"));
    wpx.onClick = [this] { WorkedAllCmd_Click(5); };
    CommandButton& wpxSummary = WorkedAllCmd.add(kWPXSummary, ProgressFrame[9].widget(), QStringLiteral("Summary"));
    wpxSummary.move(2340, 300, 1020, kButtonHeight);
    wpxSummary.setToolTipText(QStringLiteral("Generate a Worked All Prefixes summary of the QSOs in the Log Page Display "
                                             "and show it in your web browser"));
    wpxSummary.onClick = [this] { WorkedAllCmd_Click(kWPXSummary); };
    CommandButton& credits = SubmissionCmd.add(kWAZCredits, ProgressFrame[5].widget(), QStringLiteral("Credits"));
    credits.move(1440, 690, 1020, kButtonHeight);
    credits.setToolTipText(QStringLiteral("Generate a report and spreadsheets of the verified QSOs that give each "
                                          "sought WAZ award its zones, in the Reports subfolder"));
    // The WAS report beside its Realtime button, and the QRZ logbook's US States.
    for (const auto& [index, frame, caption, tip] :
         {std::tuple{0, 14, "Progress", "Generate a Worked All US States progress report of the QSOs in the Log Page "
                                        "Display in the Reports subfolder"},
          std::tuple{34, 16, "U. S.", "Generate a QRZ United States report of the QSOs in the Log Page Display in the "
                                      "Reports subfolder"}}) {
        CommandButton& button = WorkedAllCmd.add(index, ProgressFrame[frame].widget(), QString::fromLatin1(caption));
        button.move(index == 0 ? 1260 : 120, 300, 1020, kButtonHeight);
        button.setToolTipText(QString::fromLatin1(tip));
        const int i = index;
        button.onClick = [this, i] { WorkedAllCmd_Click(i); };
    }
    // The IOTA frame: the progress report and the status file's import.
    CommandButton& iotaProgress = WorkedAllCmd.add(1, ProgressFrame[11].widget(), QStringLiteral("Progress"));
    iotaProgress.move(1260, 300, 1020, kButtonHeight);
    iotaProgress.setToolTipText(QStringLiteral("Generate an Islands On The Air progress report of the QSOs in the Log "
                                               "Page Display in the Reports subfolder"));
    iotaProgress.onClick = [this] { WorkedAllCmd_Click(1); };
    CommandButton& iotaUpdate = UpdateAwardCreditCmd.add(0, ProgressFrame[11].widget(), QStringLiteral("Update"));
    iotaUpdate.move(2340, 300, 1020, kButtonHeight);
    iotaUpdate.setToolTipText(QStringLiteral("Update your log's IOTA items and IOTA verification from an IOTA status "
                                             "file (myqsos.csv)"));
    CommandButton& wpxUpdate = UpdateAwardCreditCmd.add(1, ProgressFrame[9].widget(), QStringLiteral("Update"));
    wpxUpdate.move(120, 690, 1080, kButtonHeight);
    wpxUpdate.setToolTipText(QStringLiteral("Mark the QSOs granted WPX credit in a WPX award credit spreadsheet (.xls or "
                                            ".xlsx) as verified, and fill in or correct their prefixes"));
    UpdateAwardCreditCmd.bind(&CommandButton::onClick, [this](int index) { UpdateAwardCreditCmd_Click(index); });
    CommandButton& submission = SubmissionCmd.add(kWAZSubmission, ProgressFrame[5].widget(),
                                                  QStringLiteral("Submission"));
    submission.move(120, 690, 1260, kButtonHeight);
    submission.setToolTipText(QStringLiteral("Open the award submission window for CQ WAZ"));
    // The other awards' openers, below their frames' first row.
    for (const auto& [index, frame, left, award] :
         {std::tuple{0, 0, 120, "DXCC"}, std::tuple{1, 11, 120, "IOTA"}, std::tuple{2, 9, 1260, "CQ WPX"},
          std::tuple{4, 14, 120, "WAS"}}) {
        CommandButton& opener = SubmissionCmd.add(index, ProgressFrame[frame].widget(), QStringLiteral("Submission"));
        opener.move(left, 690, 1260, kButtonHeight);
        opener.setToolTipText(QStringLiteral("Open the award submission window for ") + QString::fromLatin1(award));
    }
    SubmissionCmd.bind(&CommandButton::onClick, [this](int index) { SubmissionCmd_Click(index); });
    // The VUCC frame: its award report beside Realtime; below, Submission
    // and the TRGA and Grid Chase reports.
    CommandButton& vucc = VUCCProgressCmd.add(0, ProgressFrame[4].widget(), QStringLiteral("Progress"));
    vucc.move(1260, 300, 1020, kButtonHeight);
    vucc.setToolTipText(QStringLiteral("Generate an ARRL VUCC progress report in the Reports subfolder"));
    vucc.onClick = [this] { VUCCProgressCmd_Click(); };
    CommandButton& vuccSubmission = SubmissionCmd.add(kVUCCSubmission, ProgressFrame[4].widget(),
                                                      QStringLiteral("Submission"));
    vuccSubmission.move(120, 690, 1260, kButtonHeight);
    vuccSubmission.setToolTipText(QStringLiteral("Open the award submission window for VUCC"));
    vuccSubmission.onClick = [this] { SubmissionCmd_Click(kVUCCSubmission); };
    for (const auto& [index, caption, left, tip] :
         {std::tuple{kTRGAReport, "TRGA", 1440, "Generate a \"TRGA\" progress report in the Reports subfolder"},
          std::tuple{kGridChaseReport, "GC", 2400,
                     "Generate an \"ARRL Grid Chase\" progress report in the Reports subfolder"}}) {
        CommandButton& button = WorkedAllCmd.add(index, ProgressFrame[4].widget(), QString::fromLatin1(caption));
        button.move(left, 690, 900, kButtonHeight);
        button.setToolTipText(QString::fromLatin1(tip));
        button.onClick = [this, i = index] { WorkedAllCmd_Click(i); };
    }
    // The bottom row: Recompute, then (beside Clear Select) its label and bar.
    ReComputeCmd.move(120, 7140, 1200, kButtonHeight);
    ReComputeCmd.onMouseDown = [this](int, int shift, double, double) { RecomputeShift = shift; };
    ReComputeCmd.onClick = [this] { ReComputeCmd_Click(); };
    ProgressLabel.move(2760, 7170, 2640, 255);
    RecomputeProgress.move(5520, 7140, 2760, kButtonHeight);
    RecomputeProgress.setMin(0);
    RecomputeProgress.setMax(1000);
    RecomputeProgress.setVisible(false);
}

void CheckProgressTab::RealtimeProgressDisplayCmd_Click(int index) {
    try {
        if (index < 0 || index >= int(std::size(kRealtimeTab)))
            return;
        AwardProgressUI& window = awardProgressUI();
        window.AwardTab.setTab(kRealtimeTab[index]);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("RATVisible"),
                            QStringLiteral("True"));
        window.show();
        window.setWindowState(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.RealtimeProgressDisplayCmd_Click"));
    }
}

void CheckProgressTab::SOTACmd_Click() {
    // Shift 1, Ctrl 2, Alt 4, as the mouse went down.
    const int shift = SOTAShift;
    SOTAShift = 0;
    QString pathname;
    const qint16 role = (shift & kAltMask) ? SOTAModule::kActivator : SOTAModule::kChaser;
    SOTAModule::GenerateSOTAReport(role, (shift & kCtrlMask) != 0, pathname);
}

void CheckProgressTab::VUCCProgressCmd_Click() { WorkedAllCmd_Click(kVUCCReport); }

void CheckProgressTab::WorkedAllCmd_Click(int index) {
    try {
        if (!reportMayStart())
            return;
        CommandInProgressScope command(true);
        CorvelModule::SetReportAppendFlag(false);
        // WITU and the WAS reports take the Log Page Display as it is; the
        // Grid Chase report offers to clear the filter itself.
        const bool asShown = index == kWITUReport || index == 0 || index == 34 || index == kGridChaseReport;
        if (!asShown)
            offerUnfilteredLog();
        QString pathname;
        switch (index) {
        case 1: IOTAModule::GenerateIotaReport(0, pathname); break;
        case 2: WAZModule::GenerateWAZReport(pathname); break;
        case 26: WAZModule::GenerateWAZSummary(pathname); break;
        case kWITUReport: WITUModule::GenerateWITUReport(pathname); break;
        case kHelvetiaReport: HelvetiaModule::GenerateHelvetiaReport(pathname); break;
        case 5: WPXModule::GenerateWPXProgressReport(pathname); break;
        case kWPXSummary: WPXModule::GenerateWPXSummaryReport(pathname); break;
        case 0: WASModule::GenerateWASReport(pathname); break;
        case 34: WASModule::GenerateUSStatesReport(true, pathname); break;
        case kTRGAReport: VUCCModule::GenerateVUCCReport(0, true, pathname); break;
        case kVUCCReport: VUCCModule::GenerateVUCCReport(0, false, pathname); break;
        case kGridChaseReport: GridChaseModule::GenerateGridChaseReport(pathname); break;
        default: break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.WorkedAllCmd_Click"));
    }
}

void CheckProgressTab::SubmissionCmd_Click(int index) {
    try {
        if (index == kWAZCredits) {
            WAZModule::GenerateWAZCredits();
            return;
        }
        if (index >= 0 && index < static_cast<int>(std::size(kSubmissionAwards)))
            dxccSubmission().ShowSubmissionWindow(QString::fromLatin1(kSubmissionAwards[index]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SubmissionCmd_Click"));
    }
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
