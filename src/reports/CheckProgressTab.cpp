/*
 * Lays out a page of award and statistics buttons from constant tables and runs the report or
 * window behind a click. build() makes the frames first, then the buttons inside them, then those
 * that need separate handling, and ties whole button arrays to one handler that receives the
 * button's index. A mouse-down leaves its key state in a member, and the click that follows reads
 * it to choose a variant. A typical report click takes a ReportCommandGuard, leaves at once when
 * that refuses, calls the generator and sends exceptions to the error log. UpdateProgressFilters
 * stands apart: it applies the filters of the realtime award displays again and refreshes their
 * detail grids.
 */
#include "reports/CheckProgressTab.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/iota/IOTAModule.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/vucc/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/BatchSelectionLink.h"
#include "reports/DXCCByQSLKind.h"
#include "reports/FirstQSOs.h"
#include "reports/LaterReports.h"
#include "reports/QSLAgingReport.h"
#include "reports/QSLStatistics.h"
#include "reports/ReportCommandGuard.h"
#include "reports/ReportFile.h"
#include "reports/SOTAReport.h"
#include "reports/ScriptCommands.h"
#include "reports/awardreports/AwardListReports.h"
#include "reports/awardreports/CanadaReport.h"
#include "reports/awardreports/GridChaseReport.h"
#include "reports/awardreports/HelvetiaReport.h"
#include "reports/awardreports/IOTAReports.h"
#include "reports/awardreports/MaidenheadReports.h"
#include "reports/awardreports/UniquesReport.h"
#include "reports/awardreports/WASReports.h"
#include "reports/awardreports/WAZCredits.h"
#include "reports/awardreports/WAZReports.h"
#include "reports/awardreports/WITUReport.h"
#include "reports/awardreports/WPXReports.h"
#include "reports/awardreports/WPXSummaryReport.h"
#include "reports/national/NationalReports.h"
#include "reports/submission/DXCCSubmission.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

// One bit per key, so held keys add up: Ctrl with Alt is 6. The shift menus built below pass the
// same values, which lets a menu entry choose the variant that the held keys would.
constexpr int kTabShiftMask = 1, kTabCtrlMask = 2, kTabAltMask = 4;

// The award report buttons that take the Log Page Display as it is: WABP,
// WITU, KDN, GC, SOTA and U. S.
constexpr int kTabAsShownReports[] = {17, 25, 27, 28, 29, 34};
// The highest index WorkedAllCmd_Click lets through. A report added as case 35 would not be
// reached until this is raised too.
constexpr int kTabLastWorkedAll = 34;

// The award submission window's awards, by the Submission buttons' indexes
// (0 DXCC, 1 IOTA, 2 WPX, 3 WAZ, 4 WAS, 5 VUCC); 6 is "Credits" of CQ WAZ.
constexpr const char* kTabSubmissionAwards[] = {"DXCC", "IOTA", "WPX", "WAZ", "WAS", "VUCC"};
// One past the last entry of kTabSubmissionAwards, so it cannot be looked up there;
// SubmissionCmd_Click has to deal with it before it uses the table.
constexpr int kTabWAZCredits = 6;

// The award tracking window's tab of each "Realtime" button: 0 IOTA, 1 VUCC,
// 2 WAS, 3 WPX, 4 DXCC, 5 WAZ, 6 Marathon.
constexpr int kTabRealtimeTab[] = {1, 3, 4, 6, 0, 5, 2};

// The frames: three columns of frames, each frame holding rows of three
// buttons (the two one-button frames side by side).
constexpr int kTabColumn[] = {120, 3720, 7320};
// Two half frames and the 120 between them fill one column: 1687 + 120 + 1687 = 3494, just inside
// 3495.
constexpr int kTabFrameWidth = 3495, kTabHalfFrameWidth = 1687;
constexpr int kTabButtonLeft[] = {120, 1230, 2340};
// With lefts 1110 apart, a width of 1050 leaves 60 between neighbours, and the third button ends
// at 2340 + 1050 = 3390, inside the frame's 3495.
constexpr int kTabButtonWidth = 1050, kTabButtonHeight = 288;
// A frame is as high as the base plus one pitch per row. Two rows give 345 + 2 * 390 = 1125, and
// the second row's buttons end at 300 + 390 + 288 = 978, which leaves a margin below them.
constexpr int kTabButtonTop = 300, kTabRowPitch = 390, kTabFrameBase = 345;
// The statistics row, over the Recompute row.
constexpr int kTabStatsTop = 6720, kTabStatsWidth = 1200, kTabStatsPitch = 1320;

// index is the key under which build() puts the frame into ProgressFrame and by which
// TabButton::frame finds it; it says nothing about the order on the page. rows sets the height and
// has to cover the highest slot used in the frame, counting buttons that build() adds by hand.
struct TabFrame {
    int index;
    const char* caption;
    int left, top, width, rows;
};
// The tops are worked out so that frames in a column stand 120 apart. The first one starts at 360
// and is 1125 high, so it ends at 1485 and the next begins at 1605. Changing a row count therefore
// means moving the frames below it as well.
constexpr TabFrame kTabFrames[] = {
    {0, "DXCC, Challenge, && TopList", kTabColumn[0], 360, kTabFrameWidth, 2},
    {5, "CQ WAZ", kTabColumn[0], 1605, kTabFrameWidth, 2},
    {2, "DX Marathon", kTabColumn[0], 2850, kTabFrameWidth, 1},
    {4, "VUCC", kTabColumn[0], 3705, kTabFrameWidth, 1},
    {3, "Maidenhead reports", kTabColumn[0], 4560, kTabFrameWidth, 1},
    {7, "Other progress reports", kTabColumn[1], 360, kTabFrameWidth, 6},
    {6, "JARL progress reports", kTabColumn[1], 3165, kTabFrameWidth, 2},
    {10, "North American progress reports", kTabColumn[1], 4410, kTabFrameWidth, 1},
    {1, "CQ DX", kTabColumn[1], 5265, kTabHalfFrameWidth, 1},
    {12, "WAC reports", kTabColumn[1] + kTabHalfFrameWidth + 120, 5265, kTabHalfFrameWidth, 1},
    {9, "CQ WPX", kTabColumn[2], 360, kTabFrameWidth, 2},
    {11, "IOTA", kTabColumn[2], 1605, kTabFrameWidth, 2},
    {14, "WAS", kTabColumn[2], 2850, kTabFrameWidth, 1},
    {15, "QRZ", kTabColumn[2], 3705, kTabFrameWidth, 1},
    {8, "RDA Russian District reports", kTabColumn[2], 4560, kTabFrameWidth, 1},
    {13, "SRR Russian Oblast reports", kTabColumn[2], 5415, kTabFrameWidth, 1},
};

// The buttons of the frames, by the control they are, their index, frame,
// place in the frame (row by row, three to a row), caption and tip.
enum class TabControl { WorkedAll, DXCCProgress, Submission, Realtime, VUCC, MaidenField, MaidenGrid, QSLKind };
// control and index together name the button, and the click handler sees only the index. slot
// counts from 0 within the frame, so a button can move on the page without its handler changing.
// For MaidenField, MaidenGrid and QSLKind the index is not used, as those are single buttons and
// not arrays.
struct TabButton {
    TabControl control;
    int index, frame, slot;
    const char* caption;
    const char* tip;
};
// An index has to be unique within its control array, and each index used here needs a case in the
// matching click method. The array order on the page is free: WABP has index 17 but slot 9, which
// puts it first in the fourth row. Slots named as taken in the notes below are filled by build()
// itself.
constexpr TabButton kTabButtons[] = {
    // DXCC, Challenge, && TopList (Compare and Credits in slots 4 and 5).
    {TabControl::DXCCProgress, 0, 0, 0, "Progress",
     "Generate a detailed DXCC progress report in the Reports subfolder"},
    {TabControl::Submission, 0, 0, 1, "Submission",
     "Displays a window that enables the assembly of a DXCC submission and the generation of associated reports"},
    {TabControl::QSLKind, 0, 0, 2, "QSL Kind",
     "Generate a report summarizing DXCC confirmations by QSL card, eQSL, and LotW"},
    {TabControl::Realtime, 4, 0, 3, "Realtime", "Display realtime DXCC award tracking"},
    // CQ DX
    {TabControl::WorkedAll, 9, 1, 0, "Progress",
     "Generate a 'Worked All CQ DX Countries' progress report in the Reports subfolder"},
    // DX Marathon (Progress and Submission in slots 0 and 1).
    {TabControl::Realtime, 6, 2, 2, "Realtime", "Display realtime DX Marathon award tracking"},
    // Maidenhead reports
    {TabControl::MaidenField, 0, 3, 0, "CQ Fields", "Generate a CQ Fields progress report in the Reports subfolder"},
    {TabControl::MaidenGrid, 0, 3, 1, "Grids",
     "Generate a 'Maidenhead Gridsquare' progress report in the Reports subfolder"},
    // VUCC
    {TabControl::VUCC, 0, 4, 0, "Progress", "Generate an ARRL VUCC progress report in the Reports subfolder"},
    {TabControl::Realtime, 1, 4, 1, "Realtime", "Display realtime VUCC award tracking"},
    {TabControl::Submission, 5, 4, 2, "Submission",
     "Displays a window that enables the assemble of an VUCC submission and the generation of associated reports"},
    // CQ WAZ
    {TabControl::WorkedAll, 2, 5, 0, "Progress",
     "Generate a 'Worked All Zones' detailed progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 26, 5, 1, "Summary", "Generate a 'Worked All Zones' summary report in the Reports subfolder"},
    {TabControl::Realtime, 5, 5, 2, "Realtime", "Display realtime WAZ award tracking"},
    {TabControl::Submission, 3, 5, 3, "Submission",
     "Displays a window that enables the assembly of a WAZ submission and the generation of associated reports"},
    {TabControl::Submission, kTabWAZCredits, 5, 4, "Credits",
     "Generates a spreadsheet for each WAZ award being sought that lists a QSO with each CQ zone to which WAZ credit "
     "has been granted"},
    // JARL progress reports
    {TabControl::WorkedAll, 10, 6, 0, "WAJA",
     "Generate a JARL Worked All Japan Prefectures progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 12, 6, 1, "JCC",
     "Generate a JARL Japan Century Cities progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 13, 6, 2, "JCG",
     "Generate a JARL Japan Century Guns progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 14, 6, 3, "AJA", "Generate a JARL Worked All Japan progress report in the Reports subfolder"},
    // Other progress reports
    {TabControl::WorkedAll, 8, 7, 0, "WAE",
     "Generate a DARC 'Worked European Countries' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 6, 7, 1, "DOKs",
     "Generate a 'Worked All DARC DOKs' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 11, 7, 2, "WAB", "Generate a 'Worked All Britain' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 18, 7, 3, "DDFM",
     "Generate a 'Worked All French Departments' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 22, 7, 4, "Holyland", "Generate a Holyland progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 23, 7, 5, "WAHUC",
     "Generate a 'Worked All Hungarian Counties' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 24, 7, 6, "WAIP",
     "Generate a 'Worked All Italian Provinces' report in the Reports subfolder"},
    {TabControl::WorkedAll, 25, 7, 7, "WITU", "Generate a 'Worked ITU Zones' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 27, 7, 8, "KDN",
     "Generate a 'Korean District Award' progress report in the Reports subfolder; depress CTRL to generate a Korean "
     "District Award submission report in the Reports subfolder"},
    {TabControl::WorkedAll, 17, 7, 9, "WABP",
     "Generate a 'Worked All Belgian Province's progress report in the Reports subfolder; depress CTRL to generate a "
     "Worked All Belgian Provinces submission report in the Reports subfolder"},
    {TabControl::WorkedAll, 28, 7, 10, "GC", "Generate an \"ARRL Grid Chase\" progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 29, 7, 11, "SOTA",
     "Generate a 'Summits on the Air Chaser' progress report in the Reports subfolder; depress ALT for an Activator "
     "report; depress CTRL to generate a submission file in .csv format instead of a progress report"},
    {TabControl::WorkedAll, 30, 7, 12, "User", "Generate a progress report from a selected User Item"},
    {TabControl::WorkedAll, 31, 7, 13, "TRGA", "Generate a \"TRGA\" progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 32, 7, 14, "Helv 26", "Generate a Helvetia 26 progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 33, 7, 15, "YASME", "Generate a YASME Operations progress report in the Reports subfolder"},
    {TabControl::DXCCProgress, 1, 7, 16, "WIA",
     "Generate a detailed Wireless Institute of Australia DXCC progress report in the Reports subfolder"},
    // RDA Russian District reports
    {TabControl::WorkedAll, 7, 8, 0, "Progress",
     "Generate a 'Russian Districts Award' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 15, 8, 1, "Submission",
     "Generate a 'Russian Districts Award' submission report in the Reports subfolder"},
    // CQ WPX (Update in slot 4)
    {TabControl::WorkedAll, 5, 9, 0, "Progress",
     "Generate a 'Worked All Prefixes' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 16, 9, 1, "Summary", "Generate a 'Worked All Prefixes' summary report in the Reports subfolder"},
    {TabControl::Submission, 2, 9, 2, "Submission",
     "Displays a window that enables the assemble of a WPX submission and the generation of associated reports"},
    {TabControl::Realtime, 3, 9, 3, "Realtime", "Display realtime WPX award tracking"},
    // North American progress reports
    {TabControl::WorkedAll, 3, 10, 0, "USA-CA",
     "Generate a 'CQ USA Counties Award' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 21, 10, 1, "Canada", "Generate a RAC Canadaward progress report in the Reports subfolder"},
    // IOTA (Update in slot 3)
    {TabControl::WorkedAll, 1, 11, 0, "Progress",
     "Generate an 'Islands On The Air' progress report in the Reports subfolder"},
    {TabControl::Submission, 1, 11, 1, "Submission",
     "Displays a window that enables the assemble of an IOTA submission and the generation of associated reports"},
    {TabControl::Realtime, 0, 11, 2, "Realtime", "Display realtime IOTA award tracking"},
    // WAC reports
    {TabControl::WorkedAll, 4, 12, 0, "Progress",
     "Generate a Worked All Continents progress report in the Reports subfolder"},
    // SRR Russian Oblast reports
    {TabControl::WorkedAll, 19, 13, 0, "Progress", "Generate an 'SRR Russia Award' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 20, 13, 1, "Submission",
     "Generate an 'SRR Russia Award' submission report in the Reports subfolder"},
    // WAS
    {TabControl::WorkedAll, 0, 14, 0, "Progress",
     "Generate a 'Worked All States' progress report in the Reports subfolder"},
    {TabControl::Realtime, 2, 14, 1, "Realtime", "Display realtime WAS award tracking"},
    {TabControl::Submission, 4, 14, 2, "Submission",
     "Displays a window that enables the assemble of a WAS submission and the generation of associated reports"},
    // QRZ
    {TabControl::DXCCProgress, 2, 15, 0, "DX World", "Generate a 'DX World' progress report in the Reports subfolder"},
    {TabControl::WorkedAll, 34, 15, 1, "U. S.", "Generate a 'United States' progress report in the Reports subfolder"},
};

// index is what StatsCmd_Click switches on, and place is the position in the row counted from 0.
// They part company at the last entry, where index 6 stands at place 5.
struct TabStats {
    int index, place;
    const char* caption;
    const char* tip;
};
// Index 5 is left out because StatsCmd_Click and StatsCmd_MouseDown give it to Recompute, which
// sits in the row below. An entry with that number here would start a recompute.
constexpr TabStats kTabStats[] = {
    {0, 0, "Card Aging",
     "Generate a report showing outstanding confirmation requests and place it in the Reports subfolder"},
    {1, 1, "QSL Stats",
     "display a report that analyzes confirmation received by band, mode, and kind (hardcopy, LotW, eQSL) and place "
     "it in the Reports subfolder"},
    {2, 2, "Uniques",
     "display a report showing unique callsigns sorted alphabetically; depress the CTRL key to sort by QSO count, or "
     "depress the ALT key to sort by total bands worked"},
    {3, 3, "First QSOs",
     "sets each QSO's SELECT item to Y if its the chronologically first QSO with the QSO's callsign, or to N if it's "
     "not, and then filters the Log Page Display to show all \"first QSOs\""},
    {4, 4, "Reports", "display the contents of Varnoke's Reports folder"},
    {6, 5, "Select Calls", "click to set Select to 'Y' in all QSOs with callsigns in a specified file"},
};

QString tabProgramName() { return CorvelModule::GetProgramName(); }

// The focus off the clicked button; a focus that cannot move stops nothing.
void tabFocusOnTrap() {
    try {
        shellNotices().focusOnTrap();
    } catch (const std::exception&) {
    }
}

} // namespace

// Only the page is handed over at this point; the frames and buttons from the tables come into
// being in build().
CheckProgressTab::CheckProgressTab(QWidget* page) : CheckProgressPage(page) {}

namespace {

// A frame's button place (twips inside the frame) of a slot.
void tabPlace(platform::forms::CommandButton& button, int slot) {
    // The remainder picks the column and the quotient the row. Slot 4 is column 1, row 1: left
    // 1230, top 300 + 390 = 690. Slot 16, the last one in the largest frame, is column 1, row 5:
    // left 1230, top 2250.
    button.move(kTabButtonLeft[slot % 3], kTabButtonTop + (slot / 3) * kTabRowPitch, kTabButtonWidth,
                kTabButtonHeight);
}

} // namespace

// The order of the steps matters. Buttons are created inside their frame's widget, so the frames
// come first; shift menus and click handlers are set on buttons that must already exist; and
// BindAwardCommands comes last, when the Marathon, Compare and Update buttons have been made.
void CheckProgressTab::build() {
    for (const TabFrame& f : kTabFrames) {
        Frame& frame = ProgressFrame.add(f.index, CheckProgressPage, QString::fromLatin1(f.caption));
        frame.move(f.left, f.top, f.width, kTabFrameBase + f.rows * kTabRowPitch);
    }
    for (const TabButton& b : kTabButtons) {
        QWidget* in = ProgressFrame[b.frame].widget();
        const QString caption = QString::fromLatin1(b.caption);
        // Filled by whichever case runs and dereferenced after the switch without a test. A new
        // TabControl value therefore needs its own case here, or the pointer stays null.
        CommandButton* button = nullptr;
        switch (b.control) {
        case TabControl::WorkedAll: button = &WorkedAllCmd.add(b.index, in, caption); break;
        case TabControl::DXCCProgress: button = &DXCCProgressReportCmd.add(b.index, in, caption); break;
        case TabControl::Submission: button = &SubmissionCmd.add(b.index, in, caption); break;
        case TabControl::Realtime: button = &RealtimeProgressDisplayCmd.add(b.index, in, caption); break;
        case TabControl::VUCC: button = &VUCCProgressCmd.add(b.index, in, caption); break;
        // The unique_ptr member keeps ownership of a single button; the assignment yields that
        // member, and get() lends its pointer to the placing code below.
        case TabControl::MaidenField: button = (MaidenFieldCmd = std::make_unique<CommandButton>(in, caption)).get(); break;
        case TabControl::MaidenGrid: button = (MaidenGridCmd = std::make_unique<CommandButton>(in, caption)).get(); break;
        case TabControl::QSLKind:
            button = (DXCCbyQSLModeReportCmd = std::make_unique<CommandButton>(in, caption)).get();
            break;
        }
        tabPlace(*button, b.slot);
        button->setToolTipText(QString::fromLatin1(b.tip));
    }
    // One handler serves the whole array, and the index tells it which button was used. The
    // mouse-down is bound as well because the click carries no key state.
    WorkedAllCmd.bind(&CommandButton::onMouseDown, [this](int index, int button, int shift, double x, double y) {
        WorkedAllCmd_MouseDown(index, button, shift, x, y);
    });
    WorkedAllCmd.bind(&CommandButton::onClick, [this](int index) { WorkedAllCmd_Click(index); });
    // The key variants also from the buttons' menus.
    const QList<CommandButton::ShiftEntry> submissionMenu = {{QStringLiteral("Submission report (Ctrl)"), kTabCtrlMask}};
    // These two get only the Ctrl entry, since their reports compare the key state with exactly
    // that value.
    WorkedAllCmd[17].setShiftMenu(submissionMenu);
    WorkedAllCmd[27].setShiftMenu(submissionMenu);
    // Key 29 has two independent choices, Alt for the activator and Ctrl for the submission file,
    // so the third entry passes both bits, 2 | 4 = 6.
    WorkedAllCmd[29].setShiftMenu({{QStringLiteral("Activator report (Alt)"), kTabAltMask},
                                   {QStringLiteral("Chaser submission file (Ctrl)"), kTabCtrlMask},
                                   {QStringLiteral("Activator submission file (Ctrl+Alt)"), kTabCtrlMask | kTabAltMask}});
    DXCCProgressReportCmd.bind(&CommandButton::onClick, [this](int index) { DXCCProgressReportCmd_Click(index); });
    SubmissionCmd.bind(&CommandButton::onClick, [this](int index) { SubmissionCmd_Click(index); });
    RealtimeProgressDisplayCmd.bind(&CommandButton::onClick,
                                    [this](int index) { RealtimeProgressDisplayCmd_Click(index); });
    VUCCProgressCmd.bind(&CommandButton::onClick, [this](int) { VUCCProgressCmd_Click(); });
    // This button and the next two exist only because kTabButtons holds an entry for each. Taking
    // such an entry out of the table would leave a null pointer here.
    MaidenFieldCmd->onClick = [this] { MaidenFieldCmd_Click(); };
    MaidenGridCmd->onClick = [this] { MaidenGridCmd_Click(); };
    DXCCbyQSLModeReportCmd->onClick = [this] { DXCCbyQSLModeReportCmd_Click(); };

    // The Marathon report and submission before the Marathon's Realtime button.
    MarathonProgressCmd = std::make_unique<CommandButton>(ProgressFrame[2].widget(), QStringLiteral("Progress"));
    tabPlace(*MarathonProgressCmd, 0);
    MarathonProgressCmd->setShiftMenu({{QStringLiteral("Progress of another year (Ctrl)"), kTabCtrlMask},
                                       {QStringLiteral("Progress, verifying every callsign (Alt)"), kTabAltMask},
                                       {QStringLiteral("Progress, verifying unconfirmed callsigns (Shift)"),
                                        kTabShiftMask}});
    MarathonSubmissionCmd = std::make_unique<CommandButton>(ProgressFrame[2].widget(), QStringLiteral("Submission"));
    tabPlace(*MarathonSubmissionCmd, 1);
    MarathonSubmissionCmd->setShiftMenu({{QStringLiteral("Submission of another year (Ctrl)"), kTabCtrlMask}});
    // Has to wait until both Marathon buttons are made, because it dereferences them to set
    // whether they are enabled.
    EnableMarathonCommands();
    // The Marathon window keeps the frame's caption while the tab lives.
    marathonSetup().FrameCaptionChanged = [this, alive = QPointer<QWidget>(ProgressFrame[2].widget())](
                                              const QString& caption) {
        // The callback lives in the Marathon setup object and can outlast this tab. The QPointer
        // turns null when the frame's widget is destroyed, so a late caption change is dropped
        // before it touches this.
        if (alive)
            ProgressFrame[2].setCaption(caption);
    };
    // The callback only hears of changes made after it was set, so a caption that already exists
    // is fetched here. An empty one leaves the caption from kTabFrames.
    if (!marathonSetup().FrameCaption().isEmpty())
        ProgressFrame[2].setCaption(marathonSetup().FrameCaption());

    // "Compare" in the DXCC frame; the main window puts "Credits" beside it.
    DXCCVerificationCmd = std::make_unique<CommandButton>(ProgressFrame[0].widget(), QStringLiteral("Compare"));
    tabPlace(*DXCCVerificationCmd, 4);
    // The entry passes both bits together, because DXCCVerificationCmd_Click asks for exactly Ctrl
    // with Alt and takes other key states as a plain comparison.
    DXCCVerificationCmd->setShiftMenu({{QStringLiteral("Compare, and write the table's template (Ctrl+Alt)"),
                                        kTabCtrlMask | kTabAltMask}});

    // The award credit imports: IOTA's status file, WPX's credit spreadsheet.
    CommandButton& iotaUpdate = UpdateAwardCreditCmd.add(0, ProgressFrame[11].widget(), QStringLiteral("Update"));
    tabPlace(iotaUpdate, 3);
    CommandButton& wpxUpdate = UpdateAwardCreditCmd.add(1, ProgressFrame[9].widget(), QStringLiteral("Update"));
    tabPlace(wpxUpdate, 4);

    // The statistics row, then Scripts; "Adv" ends the row (the Log Page
    // Display makes it).
    for (const TabStats& t : kTabStats) {
        CommandButton& button = StatsCmd.add(t.index, CheckProgressPage, QString::fromLatin1(t.caption));
        // A pitch of 1320 with a width of 1200 leaves 120 between buttons. Place 5 starts at 120 +
        // 5 * 1320 = 6720.
        button.move(120 + t.place * kTabStatsPitch, kTabStatsTop, kTabStatsWidth, kTabButtonHeight);
        button.setToolTipText(QString::fromLatin1(t.tip));
    }
    CommandButton& scripts = ScriptCmd.add(1, CheckProgressPage, QStringLiteral("Scripts"));
    // Takes the seventh position, left 8040, directly after the last entry of kTabStats. A further
    // entry there at place 6 would land on this button.
    scripts.move(120 + 6 * kTabStatsPitch, kTabStatsTop, kTabStatsWidth, kTabButtonHeight);
    scripts.setToolTipText(QStringLiteral("select a file containing Filter, Modify, and/or Report directives, and "
                                          "execute those directives"));
    ScriptCmd.bind(&CommandButton::onClick, [](int index) { ScriptCommands::ScriptCmd_Click(index); });
    // Uniques alone among the statistics buttons has key variants; StatsCmd_MouseDown keeps its
    // keys apart from those of Recompute.
    StatsCmd[2].setShiftMenu({{QStringLiteral("Sorted by QSO count (Ctrl)"), kTabCtrlMask},
                              {QStringLiteral("Sorted by total bands worked (Alt)"), kTabAltMask}});
    // The bottom row: Recompute, then (beside Clear Select) its label and bar.
    ReComputeCmd.move(120, 7140, 1200, kTabButtonHeight);
    ReComputeCmd.setToolTipText(
        QStringLiteral("clear award progress tables, and then regenerate them by evaluating every logged QSO; "
                       "CTRL-click to force WPX recomputation, ALT-click to correct broken primary and secondary "
                       "administrative subdivisions and sections"));
    ReComputeCmd.setShiftMenu({{QStringLiteral("Recompute, forcing WPX (Ctrl)"), kTabCtrlMask},
                               {QStringLiteral("Recompute, correcting subdivisions (Alt)"), kTabAltMask}});
    // Clicks on index 5 come through here too and lead to Recompute, so its key state is stored by
    // the same mouse-down handler as that of Uniques.
    StatsCmd.bind(&CommandButton::onMouseDown, [this](int index, int button, int shift, double x, double y) {
        StatsCmd_MouseDown(index, button, shift, x, y);
    });
    StatsCmd.bind(&CommandButton::onClick, [this](int index) { StatsCmd_Click(index); });
    // The label ends at 2760 + 2640 = 5400 and the bar starts at 5520, so both can be seen
    // together. Recompute writes its outcome on the label.
    ProgressLabel.move(2760, 7170, 2640, 255);
    RecomputeProgress.move(5520, 7140, 2760, kTabButtonHeight);
    // The bar counts from 0 to 1000, so progress is given to it in thousandths and not as a number
    // of QSOs. It starts out hidden.
    RecomputeProgress.setMin(0);
    RecomputeProgress.setMax(1000);
    RecomputeProgress.setVisible(false);
    // The Marathon, Compare and Update buttons' tips, key states and clicks.
    BindAwardCommands();
}

// One member serves the whole array: it holds the keys of the last press on whichever award button
// that was. The click of the same button reads it right after.
void CheckProgressTab::WorkedAllCmd_MouseDown(int, int, int shift, double, double) { WorkedAllShift = shift; }

// Only the two indexes with key variants store anything, each in a member of its own, so a press
// on Uniques cannot change the variant that a later RecomputeInLastVariant repeats.
void CheckProgressTab::StatsCmd_MouseDown(int index, int, int shift, double, double) {
    if (index == 2)
        UniquesShift = shift;
    else if (index == 5)
        RecomputeShift = shift;
}

// The index chooses the generator, and the key state matters to only three of them: 17, 27 and 29.
// The guard is held until the report returns, and an exception is logged with the index, since the
// method's name alone would not say which report failed.
void CheckProgressTab::WorkedAllCmd_Click(int index) {
    try {
        if (index < 0 || index > kTabLastWorkedAll)
            return;
        // Reports in this list are guarded without the letter Q, so that they take the display as
        // the operator left it. An index missing from the list gets the full set of letters.
        const bool asShown = std::find(std::begin(kTabAsShownReports), std::end(kTabAsShownReports), index) !=
                             std::end(kTabAsShownReports);
        const ReportCommandGuard guard(asShown ? "FBVSHA" : "FBVSHAQ");
        if (!guard.proceed())
            return;
        const int shift = WorkedAllShift;
        // Passed to the generators that ask for a path argument and dropped when the click ends;
        // nothing here reads it.
        QString pathname;
        switch (index) {
        case 0: WASModule::GenerateWASReport(pathname); break;
        case 1: IOTAModule::GenerateIotaReport(0, pathname); break;
        case 2: WAZModule::GenerateWAZReport(pathname); break;
        case 3: CorvelModule::GenerateCountiesReport(pathname); break;
        case 4: CorvelModule::GenerateWACReport(pathname); break;
        case 5: WPXModule::GenerateWPXProgressReport(pathname); break;
        case 6: CorvelModule::GenerateDOKReport(pathname); break;
        // Case 15 calls the same generator with true for the submission report. The Oblast pair,
        // 19 and 20, is split in the same way.
        case 7: CorvelModule::GenerateRDAReport(false, pathname); break;
        case 8: CorvelModule::GenerateWAEReport(pathname); break;
        case 9: CorvelModule::GenerateCQDXReport(pathname); break;
        case 10: CorvelModule::GenerateWAJAReport(pathname); break;
        case 11: CorvelModule::GenerateWABReport(pathname); break;
        case 12: CorvelModule::GenerateJCCReport(pathname); break;
        case 13: CorvelModule::GenerateJCGReport(pathname); break;
        case 14: CorvelModule::GenerateAJAReport(pathname); break;
        case 15: CorvelModule::GenerateRDAReport(true, pathname); break;
        case 16: WPXModule::GenerateWPXSummaryReport(pathname); break;
        // Compared with the whole key state, so Ctrl alone asks for the submission, while Ctrl
        // with Alt, 6, gives the ordinary progress report. Case 27 follows the same rule.
        case 17: CorvelModule::GenerateWABPReport(shift == kTabCtrlMask, pathname); break;
        case 18: CorvelModule::GenerateDDFMReport(pathname); break;
        case 19: CorvelModule::GenerateOblastReport(false, pathname); break;
        case 20: CorvelModule::GenerateOblastReport(true, pathname); break;
        case 21: CanadaModule::GenerateCanadianProvincesReport(pathname); break;
        case 22: CorvelModule::GenerateHolylandReport(pathname); break;
        case 23: CorvelModule::GenerateWAHUCReport(pathname); break;
        case 24: CorvelModule::GenerateWAIPReport(pathname); break;
        case 25: WITUModule::GenerateWITUReport(pathname); break;
        case 26: WAZModule::GenerateWAZSummary(pathname); break;
        case 27: CorvelModule::GenerateKDNReport(shift == kTabCtrlMask, pathname); break;
        case 28: GridChaseModule::GenerateGridChaseReport(pathname); break;
        // Here the bits are tested one by one, so the keys combine: none gives the chaser's
        // progress report, Alt the activator's, Ctrl the chaser's submission file, and both
        // together, 6, the activator's submission file.
        case 29:
            SOTAModule::GenerateSOTAReport((shift & kTabAltMask) ? SOTAModule::kActivator : SOTAModule::kChaser,
                                           (shift & kTabCtrlMask) != 0, pathname);
            break;
        case 30: LaterReports::ChooseUDIReport(); break;
        // The TRGA button shares its generator with the VUCC Progress button; the second argument,
        // true here and false there, is what separates them.
        case 31: VUCCModule::GenerateVUCCReport(0, true, pathname); break;
        case 32: HelvetiaModule::GenerateHelvetiaReport(pathname); break;
        case 33: CorvelModule::GenerateYASMEReport(pathname); break;
        case 34: WASModule::GenerateUSStatesReport(true, pathname); break;
        default: break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.WorkedAllCmd_Click, Index = ") + QString::number(index));
    }
}

// One generator serves three buttons through two flags. Index 0 sets neither, 1 (WIA) sets the
// first and 2 (DX World) the second, so the flags are not both true. Other indexes are turned away
// before the guard is taken.
void CheckProgressTab::DXCCProgressReportCmd_Click(int index) {
    try {
        if (index < 0 || index > 2)
            return;
        const ReportCommandGuard guard("FBVSHQA");
        if (!guard.proceed())
            return;
        QString pathname;
        CorvelModule::GenerateLogProgressReport(index == 1, index == 2, pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCProgressReportCmd_Click"));
    }
}

// Follows the pattern of the report clicks: the guard decides and lasts until the report returns,
// and exceptions are caught here because they must not pass through Qt's event handling.
void CheckProgressTab::MaidenFieldCmd_Click() {
    try {
        const ReportCommandGuard guard("FBVSQAH");
        if (!guard.proceed())
            return;
        QString pathname;
        MaidenheadModule::GenerateMaidenheadFieldReport(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.MaidenFieldCmd_Click"));
    }
}

void CheckProgressTab::MaidenGridCmd_Click() {
    try {
        const ReportCommandGuard guard("FBVSQAH");
        if (!guard.proceed())
            return;
        QString pathname;
        MaidenheadModule::GenerateMaidenheadGridReport(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.MaidenGridCmd_Click"));
    }
}

void CheckProgressTab::VUCCProgressCmd_Click() {
    try {
        const ReportCommandGuard guard("BVSFQAH");
        if (!guard.proceed())
            return;
        QString pathname;
        // The false marks the plain VUCC report; the TRGA button passes true to the same
        // generator.
        VUCCModule::GenerateVUCCReport(0, false, pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.VUCCProgressCmd_Click"));
    }
}

void CheckProgressTab::DXCCbyQSLModeReportCmd_Click() {
    try {
        const ReportCommandGuard guard("FBVSQ");
        if (!guard.proceed())
            return;
        CorvelModule::DXCCbyQSLModeReport();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCbyQSLModeReportCmd_Click"));
    }
}

// Hands the click on to the method for the index. Methods of this class log their own errors, so
// the catch here is mainly for what comes out of the script command under index 6, and it adds the
// index to the log line.
void CheckProgressTab::StatsCmd_Click(int index) {
    try {
        switch (index) {
        case 0: QSLAgingCmd_Click(); break;
        case 1: QSLStatsCmd_Click(); break;
        case 2: UniqueCmd_Click(); break;
        case 3: FirstQSOsCmd_Click(); break;
        case 4: ReportsCmd_Click(); break;
        case 5: ReComputeCmd_Click(); break;
        case 6: ScriptCommands::SelectCallsignsCmd_Click(); break;
        default: break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.StatsCmd_Click, Index = ") + QString::number(index));
    }
}

// The guard is taken before the display is looked at, so the contents cannot be asked for while
// another command is refused entry. The message about an empty display is shown while that guard
// is still in force.
void CheckProgressTab::QSLAgingCmd_Click() {
    try {
        const ReportCommandGuard guard("FBVS");
        if (!guard.proceed())
            return;
        // The report writes nothing for an empty display; the button says so.
        const dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // The open test comes first, so that a closed recordset is not asked whether it is empty.
        // Both cases get the same message.
        if (!display.isOpen() || display.isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display contains no QSOs"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke QSL Aging Report"));
            return;
        }
        CorvelModule::GenerateQSLAgingReport();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLAgingCmd_Click"));
    }
}

void CheckProgressTab::QSLStatsCmd_Click() {
    try {
        const ReportCommandGuard guard("FBvSQ", tabProgramName() + QStringLiteral(": ") + tabProgramName() +
                                                   QStringLiteral(": QSL statistics"));
        if (!guard.proceed())
            return;
        CorvelModule::GenerateQSLStatsReport();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLStatsCmd_Click"));
    }
}

void CheckProgressTab::UniqueCmd_Click() {
    try {
        const ReportCommandGuard guard("FBvSHQ", tabProgramName() + QStringLiteral(": ") + tabProgramName() +
                                                    QStringLiteral(": Uniques"));
        if (!guard.proceed())
            return;
        // The stored keys are turned into a sort order by the Uniques module, so the rule for Ctrl
        // and Alt lives there and not in the click.
        const int sortOrder = UniquesModule::UniquesSortOfShift(UniquesShift);
        QString pathname;
        UniquesModule::GenerateUniquesReport(sortOrder, pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UniqueCmd_Click"));
    }
}

// Runs in stages with a way out after each one: check the current QSO, clear the filter, store the
// QSO, mark the first QSOs, and only then filter on the marks. A way out in the middle leaves the
// earlier stages done, so a failed store still leaves the display without its old filter.
void CheckProgressTab::FirstQSOsCmd_Click() {
    LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
    try {
        {
            const ReportCommandGuard guard("FB");
            if (!guard.proceed())
                return;
        }
        // Done before anything is changed: with invalid fields the operator is taken to tab 0 and
        // the filter and the Select marks stay as they were.
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            return;
        }
        // The hourglass from here; the command lock once the current QSO is
        // stored (First QSOs writes every Select mark itself).
        const ReportCommandGuard busy("H");
        filter.FilterClear(false);
        BatchSelectionLink& selection = Link<BatchSelectionLink>::current();
        // The current QSO is stored before FindFirstQSOs writes to the log, so edits still pending
        // in it are not left open during the marking. A refused store ends the command without a
        // single mark set.
        if (!selection.StoreCurrentQSO())
            return;
        {
            // Nested inside the hourglass guard, so the command lock is released first when the
            // block is left, on success as well as on an early return or an exception.
            const ReportCommandGuard command("S");
            // A negative result ends the command before the Select filter is applied. Zero is not
            // treated as a failure and goes on to the filter.
            if (CorvelModule::FindFirstQSOs() < 0)
                return;
            selection.FilterSelect();
            // Pending events are handled before the caption and the filter box are updated. The
            // command lock is still held, so a click that arrives here meets the lock and commands
            // that test it are refused.
            platform::forms::doEvents();
            CorvelModule::UpdateCaption(QString());
            logDisplayNotices().emptyFilterBox();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FirstQSOsCmd_Click"));
        return;
    }
    // Reached only after success, because the returns and the catch above leave the method. By now
    // both guards are gone. A separate try keeps a focus that cannot be moved from being logged as
    // a failure of the command.
    try {
        shellNotices().showTab(0);
        logDisplayNotices().focusFilterBox();
    } catch (const std::exception&) {
        // The focus stays where it is.
    }
}

void CheckProgressTab::ReportsCmd_Click() {
    try {
        // Opening the folder changes nothing in the log, so the lock is only looked at and not
        // taken.
        if (logSession().lock().commandInProgress())
            return;
        Common::OpenFolder(CorvelModule::ReportFolderName());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ReportsCmd_Click"));
    }
}

// Brings up the award tracking window on the tab that belongs to the button. It takes no guard, so
// it also works while a command is running.
void CheckProgressTab::RealtimeProgressDisplayCmd_Click(int index) {
    try {
        // std::size gives an unsigned value; the cast keeps the comparison between signed numbers,
        // which matters if the index is negative.
        if (index < 0 || index >= int(std::size(kTabRealtimeTab)))
            return;
        tabFocusOnTrap();
        AwardProgressUI& window = awardProgressUI();
        // The button's index is not the tab's number: DXCC is button 4 but tab 0, and IOTA is
        // button 0 but tab 1. The tab is chosen before the window is shown, so it does not appear
        // on another one first.
        window.AwardTab.setTab(kTabRealtimeTab[index]);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("RATVisible"),
                            QStringLiteral("True"));
        // show() alone leaves a minimized window minimized; state 0 brings it back to its normal
        // size.
        window.show();
        window.setWindowState(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.RealtimeProgressDisplayCmd_Click"));
    }
}

void CheckProgressTab::SubmissionCmd_Click(int index) {
    try {
        // Has to come before the table lookup, because 6 lies just past its end. This button makes
        // a spreadsheet and opens no submission window.
        if (index == kTabWAZCredits) {
            WAZModule::GenerateWAZCredits();
            return;
        }
        // One window serves six awards and is told by name which to open: index 5 gives "VUCC". An
        // index outside the table is ignored without a message.
        if (index >= 0 && index < static_cast<int>(std::size(kTabSubmissionAwards))) {
            tabFocusOnTrap();
            dxccSubmission().ShowSubmissionWindow(QString::fromLatin1(kTabSubmissionAwards[index]));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SubmissionCmd_Click"));
    }
}

// Applies the present filters again to the realtime displays, DXCC first, then WAZ, then the other
// five. They share one try, so an exception in an early one leaves those after it as they were.
void CheckProgressTab::UpdateProgressFilters() {
    try {
        // Read once for the whole pass. During start-up the filters are applied as usual, but the
        // detail grids are not filled.
        const bool initializing = Link<ShellLink>::current().GetInitializing();
        AwardProgressUI& ui = awardProgressUI();
        // Gives the number of rows left after filtering, with a closed recordset counted as 0. It
        // is therefore called only after the filter of the award in question has been applied.
        const auto shownRows = [](AwardDisplays::Award award) {
            dao::Recordset& shown = AwardDisplays::DisplayRecordset(award);
            return shown.isOpen() ? shown.recordCount() : 0;
        };
        // The filter in force is read and set again, so the selection stays the same while the
        // rows are chosen anew. This runs for DXCC without asking for a display option, unlike the
        // awards below.
        CorvelModule::FilterProgress(CorvelModule::GetProgressFilter());
        // With no row left there is nothing to detail, so the frame is hidden. The other branch
        // has to show it again, or it would stay hidden after a filter that once matched nothing.
        if (shownRows(AwardDisplays::DXCC) == 0) {
            ui.DetailFrame.setVisible(false);
        } else {
            ui.DetailFrame.setVisible(true);
            if (!initializing)
                CorvelModule::UpdateDetailGrid();
        }
        // WAZ is kept out of the loop below because it has a detail grid of its own to fill. The
        // grid is left alone when the filter matches no rows.
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ)) {
            WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
            if (shownRows(AwardDisplays::WAZ) > 0 && !initializing)
                WAZModule::UpdateWAZDetailGrid();
        }
        // These five need no detail work here, so one call each is enough. A display whose option
        // is off is skipped and keeps its old filter state.
        for (const AwardDisplays::Award award : {AwardDisplays::Marathon, AwardDisplays::IOTA, AwardDisplays::VUCC,
                                                 AwardDisplays::WAS, AwardDisplays::WPX})
            if (AwardDisplays::DisplayOptionOn(award))
                AwardDisplays::FilterAgain(award);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateProgressFilters"));
    }
}
