// The award tracking window: its frame (the operator's close, the stored
// tab, the caption, the "All" buttons), the DXCC tab's filter and its
// application, the Log Page Display filters built from its cells, its tips,
// and the positioning of the displays on a QSO.
#include "ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "support/AwardWindowLinks.h"
#include "support/DialogScript.h"

#include <QFile>
#include <QTableView>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kProgram = QStringLiteral("Varnoke");
const QString kConfiguration = QStringLiteral("Configuration");
constexpr const char* kExclusion = CorvelModule::kProgressExclusion;

QString setting(const char* key) {
    return Common::GetStringSetting(kProgram, kConfiguration, QString::fromLatin1(key), QStringLiteral("<none>"));
}

// A progress row's cells by field name.
void setCells(dao::Database& db, const char* code, std::initializer_list<std::pair<const char*, const char*>> cells) {
    // Edits the row findFirst lands on, so the code must be that of an entity in the log.
    dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"));
    rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), QString::fromLatin1(code)));
    rs.edit();
    for (const auto& [field, value] : cells)
        rs.setValue(QString::fromLatin1(field), QString::fromLatin1(value));
    rs.update();
    rs.close();
}

// Gives each test its own log of four entities, while the award window is shared by all of them.
// SetUp therefore puts the selectors and the DXCC filter back to a known state, and tests that
// change the tab or show the window undo that before they end.
class AwardProgressWindowTest : public ::testing::Test, protected testsupport::AwardWindowLinks {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        // The prefix O'X is there for its quote, which filter text has to double to stay valid.
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/window.mdb"),
                                          {{"291", "K"}, {"230", "DL"}, {"339", "JA"}, {"1", "O'X"}});
        // The overall status is verified for K, worked for DL and confirmed for JA, and O'X gets
        // none. The row counts expected in the tests follow from these cells.
        setCells(db, "291", {{"CountryStatus", "V"}, {"M20", "W"}, {"CW", "F"}});
        setCells(db, "230", {{"CountryStatus", "W"}, {"M20", "W"}});
        setCells(db, "339", {{"CountryStatus", "F"}, {"M20", "F"}});
        // The log's DXCC progress dynaset, sorted by prefix: DL, JA, K, O'X.
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"), dao::RecordsetType::Dynaset);
        // In DAO the sort applies to the recordset opened from this one, so it is set before the
        // opening below.
        progress.setSort(QStringLiteral("Prefix"));
        CorvelModule::SetProgressRecordset(progress.openRecordset());
        AwardProgressUI& ui = awardProgressUI();
        ui.ProgressBandFilterCombo.clear();
        ui.ProgressBandFilterCombo.addItem(QStringLiteral("ANY"));
        // The item data tells the filter which band is meant: -1 for no choice, and 7 for 20M,
        // which is also that band's column in the grid.
        ui.ProgressBandFilterCombo.setItemData(0, -1);
        ui.ProgressBandFilterCombo.addItem(QStringLiteral("20M"));
        ui.ProgressBandFilterCombo.setItemData(1, 7);
        CorvelModule::InitializeDXCCProgressModeFilterCombo();
        // Applies the cleared filter, which gives the display its rows. It follows the filling of
        // both selectors, as the filter is built from them.
        CorvelModule::ClearProgressFilter();
        // A fatal failure in SetUp keeps the test body from running, so no test starts on a
        // display that lacks rows.
        ASSERT_EQ(display().recordCount(), 4);
    }
    void TearDown() override {
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // A reference to the window's own recordset, so a findFirst on it moves the row the
    // double-click handlers work on.
    static dao::Recordset& display() { return AwardDisplays::DisplayRecordset(AwardDisplays::DXCC); }
    // Empty text stands for no current row, so comparing it never reads past either end.
    static QString currentPrefix() {
        return display().eof() || display().bof() ? QString() : display().value(QStringLiteral("Prefix")).toString();
    }
    // The boxes set, then one box's click re-filters.
    static void tick(std::initializer_list<int> boxes, bool filter = true) {
        AwardProgressUI& ui = awardProgressUI();
        // Setting a box fires its click, which would filter once per changed box. The flag holds
        // that back until all six are set.
        CorvelModule::SetIgnoreProgressFilterFlag(true);
        // Boxes 0 to 4 stand for unworked, worked, requested, confirmed and verified; box 5 is for
        // whatever is not verified.
        for (int i = 0; i < 6; ++i)
            ui.ProgressStatusCheck[i].setValue(std::find(boxes.begin(), boxes.end(), i) != boxes.end() ? 1 : 0);
        CorvelModule::SetIgnoreProgressFilterFlag(false);
        // Callers that just want to read the filter text pass false and leave the display as it
        // is.
        if (filter)
            AwardDisplays::FilterAgain(AwardDisplays::DXCC);
    }
    testsupport::TempDir dir;
    dao::Database db;
};

TEST_F(AwardProgressWindowTest, TheOperatorsCloseHidesAndTheShutdownKeepsTheTab) {
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    ui.AwardTab.setTab(5);
    // Argument 0 is the operator's close: it is refused, and the window is hidden and stays
    // loaded. Argument 1, further down, is the shutdown: it goes through and stores the tab.
    EXPECT_FALSE(ui.unload(0));
    EXPECT_TRUE(ui.isLoaded());
    EXPECT_FALSE(ui.visible());
    EXPECT_EQ(setting("RATVisible"), QStringLiteral("False"));

    // Set to True by hand, so that a shutdown which wrote the hidden window's state would show up
    // as False.
    Common::SaveSetting(kProgram, kConfiguration, QStringLiteral("RATVisible"), QStringLiteral("True"));
    EXPECT_TRUE(ui.unload(1));
    EXPECT_EQ(setting("RATTab"), QStringLiteral("5"));
    EXPECT_EQ(setting("RATVisible"), QStringLiteral("True"));

    // Loaded again: on the stored tab; a stored text that is no tab gives the first.
    ui.AwardTab.setTab(0);
    // Loading must read tab 5 from the settings, since the control was just moved to 0.
    ui.ensureLoaded();
    EXPECT_EQ(ui.AwardTab.tab(), 5);
    EXPECT_TRUE(ui.unload(1));
    // Text that is no number, a number past the last tab and a negative one. The control stands on
    // 3 beforehand, so a result of 0 must come from loading.
    for (const char* stored : {"x", "9", "-1"}) {
        Common::SaveSetting(kProgram, kConfiguration, QStringLiteral("RATTab"), QString::fromLatin1(stored));
        ui.AwardTab.setTab(3);
        ui.ensureLoaded();
        EXPECT_EQ(ui.AwardTab.tab(), 0) << stored;
        // Unloads again, because the next round needs a real load to read the setting.
        ui.unload(1);
    }
    // Leaves the shared window loaded for the tests that follow.
    ui.ensureLoaded();
}

TEST_F(AwardProgressWindowTest, CaptionAndKeyFollowTheRule) {
    AwardProgressUI& ui = awardProgressUI();
    CorvelModule::UpdateAwardProgressWindowCaption(QString());
    EXPECT_EQ(ui.caption(), QStringLiteral("Varnoke Realtime Award Tracking"));
    CorvelModule::UpdateAwardProgressWindowCaption(QStringLiteral("K1ABC"));
    EXPECT_EQ(ui.caption(), QStringLiteral("Varnoke Realtime Award Tracking: K1ABC"));

    // Changing the tab is enough to switch the key: tab 1 has the longer key with entries 6 to 9,
    // tab 0 the short one.
    ui.AwardTab.setTab(1);
    EXPECT_EQ(ui.Key[5].caption(), QStringLiteral("Progress Key"));
    for (int i = 6; i <= 9; ++i)
        EXPECT_TRUE(ui.Key[i].visible()) << i;
    ui.AwardTab.setTab(0);
    EXPECT_EQ(ui.Key[5].caption(), QStringLiteral("Key"));
    for (int i = 6; i <= 9; ++i)
        EXPECT_FALSE(ui.Key[i].visible()) << i;
    EXPECT_EQ(ui.Key[1].caption(), QStringLiteral("R  - requested"));
    // Summary stands beside the detail frame, as far left as All (9000 twips
    // into the award frame).
    EXPECT_NEAR(ui.SummaryCmd.left(), ui.ProgressFilterFrame.left() + ui.ClearProgressFilterCmd.left(), 15);
    // The DXCC and WAZ filter frames are lower than the others (1095 and 1215 twips).
    EXPECT_EQ(ui.WAZProgressFilterFrame.height(), ui.ProgressFilterFrame.height());
    EXPECT_LT(ui.ProgressFilterFrame.height(), ui.WPXProgressFilterFrame.height());

    // The layout: the width is fixed (the design's 11835, spread for the
    // window's font), a window too low for the grid's rows grows.
    ui.show();
    // Both sizes are wrong on purpose. The width must go back to the right edge of the key frame
    // plus the margin, and the height must grow.
    ui.setWidth(5000);
    ui.setHeight(2000);
    ui.Form_Resize();
    EXPECT_EQ(ui.width(), ui.DXCCKeyFrame.left() + ui.DXCCKeyFrame.width() + ui.Margin);
    EXPECT_GE(ui.width(), 11835);
    EXPECT_GT(ui.height(), 2000);
    // The least grid height is three and a quarter rows. The 15 twips allowed are one pixel at 96
    // dots per inch.
    EXPECT_NEAR(ui.ProgressGrid.height(), ui.ProgressGrid.rowHeight() * 3.25, 15); // to the pixel
    ui.hide();
}

// A minimised or maximised window is not laid out; back to normal it is.
TEST_F(AwardProgressWindowTest, OnlyANormalWindowIsLaidOut) {
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    ui.AwardTab.setTab(6);
    ui.Form_Resize();
    // The height a normal layout gives, kept to compare with after the window has been in the
    // other states.
    const double laidOut = ui.WPXProgressGrid.height();
    for (const int state : {1, 2}) {
        ui.setWindowState(state);
        // A height the layout would not choose, so finding 300 afterwards shows that the layout
        // was skipped.
        ui.WPXProgressGrid.setHeight(300);
        ui.Form_Resize();
        EXPECT_EQ(ui.WPXProgressGrid.height(), 300) << state;
        ui.setWindowState(0);
        ui.Form_Resize();
        EXPECT_NEAR(ui.WPXProgressGrid.height(), laidOut, 15) << state;
    }
    ui.AwardTab.setTab(0);
    ui.hide();
}

// A layout that makes the window taller lets the events waiting run (its
// own resize among them) while its guard holds.
TEST_F(AwardProgressWindowTest, TheGrowthLetsPendingEventsRunUnderTheGuard) {
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    ui.AwardTab.setTab(6);
    // Holding the guard keeps the resize caused by setHeight from laying out the window at once,
    // so the growth is left for the call below.
    ui.ResizeGuard = true;
    ui.setHeight(2000);
    ui.ResizeGuard = false;
    // Stays -1 if the timer does not run at all, 0 means it ran with the guard free and 1 with the
    // guard held.
    int ranUnderGuard = -1;
    // A zero timer fires only when events are processed, so it shows whether Form_Resize lets them
    // run before it returns.
    QTimer::singleShot(0, [&] { ranUnderGuard = ui.ResizeGuard ? 1 : 0; });
    ui.Form_Resize();
    EXPECT_EQ(ranUnderGuard, 1);
    EXPECT_FALSE(ui.ResizeGuard);
    ui.AwardTab.setTab(0);
    ui.hide();
}

// Starts with "Unverified" ticked alone and compares the six boxes after the click. The result
// differs by award: WAZ ticks all six, WAS leaves out the last, and WPX leaves out the first and
// the last.
TEST_F(AwardProgressWindowTest, AllButtonsSetTheirBoxesAndNothingWithoutALog) {
    AwardProgressUI& ui = awardProgressUI();
    struct Case {
        platform::forms::CommandButton* button;
        AwardDisplays::Award award;
        int after[6];
    } cases[] = {{&ui.ClearWAZProgressFilterCmd, AwardDisplays::WAZ, {1, 1, 1, 1, 1, 1}},
                 {&ui.ClearWPXProgressFilterCmd, AwardDisplays::WPX, {0, 1, 1, 1, 1, 0}},
                 {&ui.ClearWASProgressFilterCmd, AwardDisplays::WAS, {1, 1, 1, 1, 1, 0}}};
    for (Case& c : cases) {
        auto& boxes = AwardDisplays::StatusBoxes(c.award);
        // Held while the starting state is set, so that these changes do not filter or alter other
        // boxes; it is free again before the button is pressed.
        CorvelModule::SetIgnoreProgressFilterFlag(true);
        for (int i = 0; i < 6; ++i)
            boxes[i].setValue(i == 5 ? 1 : 0); // "Unverified" alone
        CorvelModule::SetIgnoreProgressFilterFlag(false);
        c.button->onClick();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(boxes[i].value(), c.after[i]) << AwardDisplays::Name(c.award).toStdString() << " box " << i;
        // The handler must release the flag, or later clicks on the boxes would no longer filter.
        EXPECT_FALSE(CorvelModule::GetIgnoreProgressFilterFlag());
    }
    // Without a log "All" does nothing; the ticked Unworked box builds the
    // WPX filter through its click, which clears it again.
    CorvelModule::SetLogOpen(false);
    // Box 2 is cleared because "All" would tick it with a log open; finding it still 0 shows that
    // the button did nothing.
    ui.WPXProgressStatusCheck[2].setValue(0);
    ui.WPXProgressStatusCheck[0].setValue(1);
    ui.ClearWPXProgressFilterCmd.onClick();
    EXPECT_EQ(ui.WPXProgressStatusCheck[0].value(), 0);
    EXPECT_EQ(ui.WPXProgressStatusCheck[2].value(), 0);
    // Put back, as the state is shared and would reach the tests that follow.
    CorvelModule::SetLogOpen(true);
}

// Checks the text built from boxes, band, mode and the deleted-entities box, without applying it.
// Without band and mode it tests COUNTRYSTATUS, with one of them that band's or mode's own field,
// and with both a single letter within BANDMODES.
TEST_F(AwardProgressWindowTest, ThePanelGivesItsFilter) {
    AwardProgressUI& ui = awardProgressUI();
    // In a DAO LIKE pattern "?" stands for exactly one character. Sixteen of them, a letter and 28
    // more make 45 characters, so 20M with CW is read from the 17th.
    const QString p16 = QString(15, QLatin1Char('?'));
    const QString tail = QString(28, QLatin1Char('?'));
    struct Case {
        std::initializer_list<int> boxes;
        int band, mode;
        bool deleted;
        QString filter, suffix;
    } cases[] = {
        {{0, 1, 2, 3, 4}, 0, 0, true,
         "((COUNTRYSTATUS =' ') OR (COUNTRYSTATUS ='') OR (COUNTRYSTATUS Is Null)) or ((COUNTRYSTATUS ='W') OR (COUNTRYSTATUS ='Q')) or (COUNTRYSTATUS ='R') or "
         "(COUNTRYSTATUS ='F') or (COUNTRYSTATUS ='V')",
         " [Filter: by progress]"},
        {{}, 0, 0, false, "(FALSE) and (Valid=-1)", " [Filter: no progress specified]"},
        {{5}, 0, 0, true, "(NOT (COUNTRYSTATUS ='V'))", " [Filter: by progress]"},
        {{0, 1}, 1, 0, true, "((M20 =' ') OR (M20 ='') OR (M20 Is Null)) or ((M20 ='W') OR (M20 ='Q'))", " [Filter: by band and progress]"},
        {{2}, 0, 2, false, "((CW ='R')) and (Valid=-1)", " [Filter: by mode and progress]"},
        {{3, 5}, 1, 2, true,
         "((BANDMODES LIKE'" + p16 + "F" + tail + "') or (BANDMODES LIKE'" + p16 + "B" + tail +
             "') or (BANDMODES LIKE'" + p16 + "M" + tail + "')) OR (NOT (BANDMODES LIKE'" + p16 + "V" + tail + "'))",
         " [Filter: by band, mode, and progress]"},
    };
    for (Case& c : cases) {
        // Passing false leaves the display alone, since this test reads only the text.
        tick(c.boxes, false);
        CorvelModule::SetIgnoreProgressFilterFlag(true);
        // With this box clear the filter gets " and (Valid=-1)" at its end, even when no status is
        // ticked.
        ui.IncludeDeletedCheck.setValue(c.deleted ? 1 : 0);
        // List index 1 is 20M; for the mode, index 2 is CW.
        ui.ProgressBandFilterCombo.setListIndex(c.band);
        ui.ProgressModeFilterCombo.setListIndex(c.mode);
        CorvelModule::SetIgnoreProgressFilterFlag(false);
        EXPECT_EQ(CorvelModule::GetProgressFilter(), c.filter);
        EXPECT_EQ(CorvelModule::GetProgressFilterSuffix(), c.suffix);
    }
}

// Walks through one series of filters, where each step starts from the current row the step before
// has left.
TEST_F(AwardProgressWindowTest, ReFilteringKeepsTheEntityOrMovesToTheFirstOrToNone) {
    AwardProgressUI& ui = awardProgressUI();
    // JA is confirmed, so it passes the first filter below and fails the second.
    display().findFirst(QStringLiteral("Prefix = 'JA'"));
    // Worked or confirmed: JA stays; the caption counts what passes.
    tick({1, 3});
    EXPECT_EQ(currentPrefix(), QStringLiteral("JA"));
    // DL is worked and JA confirmed; K is verified and O'X blank, so two rows pass.
    EXPECT_EQ(display().recordCount(), 2);
    EXPECT_EQ(ui.ProgressFrame.caption(), QStringLiteral("Award Progress: 2 all-time DXCC entities [Filter: by progress]"));
    // Verified only: JA leaves, the first row (K) is current.
    tick({4});
    // K is the one entity with a verified status.
    EXPECT_EQ(currentPrefix(), QStringLiteral("K"));
    // Nothing passes: no row, the detail frame hidden; then rows again, none current.
    tick({});
    EXPECT_EQ(display().recordCount(), 0);
    // The frame counts as shown only if the window is shown too, so a hidden window also meets
    // this.
    EXPECT_FALSE(ui.DetailFrame.visible() && ui.visible());
    EXPECT_EQ(ui.ProgressFrame.caption(),
              QStringLiteral("Award Progress: 0 all-time DXCC entities [Filter: no progress specified]"));
    tick({0, 1});
    EXPECT_EQ(display().recordCount(), 2); // DL worked, O'X unworked
    // Rows are back, but with no entity to return to the display stays past the end instead of
    // picking one.
    EXPECT_TRUE(display().eof());
    // The band selector re-filters at once.
    ui.ProgressBandFilterCombo.setListIndex(1);
    // The boxes are still unworked and worked, now applied to the 20M cell: DL and K are worked
    // there and O'X is blank, while JA is confirmed and drops out.
    EXPECT_EQ(display().recordCount(), 3) << display().filter().toStdString();
    tick({3});
    ui.ProgressBandFilterCombo.setListIndex(0);
    // "All": every entity and no suffix.
    ui.ClearProgressFilterCmd.onClick();
    EXPECT_EQ(display().recordCount(), 4);
    EXPECT_EQ(ui.ProgressFrame.caption(), QStringLiteral("Award Progress: 4 all-time DXCC entities"));
    EXPECT_EQ(ui.ProgressStatusCheck[5].value(), 0);
}

TEST_F(AwardProgressWindowTest, ARefusedFilterIsSaidAndShowsEverything) {
    testsupport::DialogScript dialogs;
    // The answer is scripted beforehand, so the message is recorded and the test does not wait for
    // an operator.
    dialogs.answerMsgBox(platform::vbOK);
    CorvelModule::FilterProgress(QStringLiteral("(NoSuchField = 'x')"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Invalid progress Filter expression"));
    // After the refusal all four entities are shown, not an empty grid.
    EXPECT_EQ(display().recordCount(), 4);
}

// "All" over a table that cannot be shown: the failure is the filter's.
TEST_F(AwardProgressWindowTest, AnAllThatCannotShowTheTableIsReportedAsTheFilter) {
    // The log goes to a file in the test's own directory so that the entry can be read back.
    const QString log = dir.path() + QStringLiteral("/ErrorLog.txt");
    Common::Initialize(log);
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    // Removes the table under the open display, so showing all rows has to fail.
    db.deleteTableDef(QStringLiteral("Progress"));
    CorvelModule::ClearProgressFilter();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The entry must name FilterProgress although ClearProgressFilter was called, since the
    // failure arises in applying the filter.
    EXPECT_TRUE(QString::fromLatin1(file.readAll()).contains(QStringLiteral("CorvelModule.FilterProgress")));
    // Ends the use of the log file before its temporary directory is removed.
    Common::Initialize();
}

// Checks double-clicks first by calling the handler on a chosen column, then with real mouse
// events, and last on the detail grid. The links record the filter, its caption and the tab shown.
TEST_F(AwardProgressWindowTest, DoubleClicksFilterTheLogPageDisplay) {
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    // The quote is doubled inside the criterion, just as the filters expected below must have it.
    display().findFirst(QStringLiteral("Prefix = 'O''X'"));
    struct Case {
        int column;
        QString filter, caption;
    } cases[] = {
        {1, "DXCCPrefix = 'O''X'", "Filter: DXCC=O'X"},
        {19, "DXCCPrefix = 'O''X'", "Filter: DXCC=O'X"},
        {7, "(DXCCPrefix = 'O''X') and (Band = '20M')", "Filter: DXCC=O'X and Band=20M"},
        // No mode of the (empty) mode table is a CW mode.
        {15, "FALSE", "Filter: no modes count for CW"},
    };
    for (Case& c : cases) {
        // Cleared, and the tab set to -1, so that a result left from the round before cannot pass
        // for a new one.
        logFilters.displayFilter.clear();
        shellNotices().showTab(-1);
        ui.ProgressGrid.setCol(c.column);
        // Fatal, because a column that did not take would make the handler answer for another
        // cell.
        ASSERT_EQ(ui.ProgressGrid.col(), c.column);
        ui.ProgressGrid_DblClick();
        EXPECT_EQ(logFilters.displayFilter, c.filter + QString::fromLatin1(kExclusion));
        EXPECT_EQ(logFilters.displayFilterCaption, c.caption);
        EXPECT_EQ(shellNotices().shownTab(), 0);
    }
    // With the mouse: a double-click on K's 20M cell.
    logFilters.displayFilter.clear();
    QTableView* view = ui.ProgressGrid.tableView();
    // Row 2 is K in the order DL, JA, K, O'X, and column 7 is 20M.
    const QRect cell = view->visualRect(view->model()->index(2, 7));
    ASSERT_TRUE(cell.isValid());
    // A plain click goes first, as with a real double-click, so the grid has made the cell current
    // when the double-click arrives.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(logFilters.displayFilter,
              QStringLiteral("(DXCCPrefix = 'K') and (Band = '20M')") + QString::fromLatin1(kExclusion));
    // The mouse has moved the current row to K, so it is put back to O'X.
    display().findFirst(QStringLiteral("Prefix = 'O''X'"));

    logFilters.displayFilter.clear();
    // This column stands for no band or mode, so the double-click must leave the filter empty.
    ui.ProgressGrid.setCol(18);
    ui.ProgressGrid_DblClick();
    EXPECT_TRUE(logFilters.displayFilter.isEmpty());

    // The detail grid: the "20M" heading filters by band, the corner does nothing.
    CorvelModule::FormatDetailGrid();
    // The events waiting when the detail is asked for run before it is read:
    // the row they move to is the one shown.
    display().findFirst(QStringLiteral("Prefix = 'K'"));
    // Queued while K is current, this moves the display to O'X once events run. The caption below
    // shows O'X only if UpdateDetailGrid runs them before it reads the row.
    QTimer::singleShot(0, [this] { display().findFirst(QStringLiteral("Prefix = 'O''X'")); });
    CorvelModule::UpdateDetailGrid();
    EXPECT_TRUE(ui.DetailFrame.caption().startsWith(QStringLiteral("O'X ("))) << ui.DetailFrame.caption().toStdString();
    // Row 0 is the heading and column 5 is 20M, which differs from column 7 in the progress grid.
    ui.DetailGrid.setCurrentCell(0, 5);
    ui.DetailGrid_DblClick();
    EXPECT_EQ(logFilters.displayFilter,
              QStringLiteral("(DXCCPrefix = 'O''X') and (Band = '20M')") + QString::fromLatin1(kExclusion));
    logFilters.displayFilter.clear();
    ui.DetailGrid.setCurrentCell(0, 0);
    ui.DetailGrid_DblClick();
    EXPECT_TRUE(logFilters.displayFilter.isEmpty());
    ui.hide();
}

// The arguments are a prefix or call, the column for the band and the row for the mode group. Row
// 0 means band alone, and both at 0 or an empty prefix give a pair of empty texts.
TEST_F(AwardProgressWindowTest, DetailSearchTable) {
    using CorvelModule::GetDetailedCallsignSearchParameters;
    using CorvelModule::GetDetailedProgressSearchParameters;
    EXPECT_EQ(GetDetailedProgressSearchParameters(QStringLiteral("JA"), 5, 0),
              std::make_pair(QStringLiteral("(DXCCPrefix = 'JA') and (Band = '20M')"),
                             QStringLiteral("Filter: DXCC=JA and Band=20M")));
    EXPECT_EQ(GetDetailedProgressSearchParameters(QStringLiteral("JA"), 0, 0), std::make_pair(QString(), QString()));
    EXPECT_EQ(GetDetailedProgressSearchParameters(QString(), 5, 1), std::make_pair(QString(), QString()));
    EXPECT_EQ(GetDetailedProgressSearchParameters(QStringLiteral("JA"), 5, 3),
              std::make_pair(QStringLiteral("FALSE"), QStringLiteral("Filter: no modes count for DIGI")));
    // Row 3 is named RTTY for a callsign but DIGI for an entity, so the two functions cannot share
    // their captions. In both cases no mode counts, and FALSE selects nothing.
    EXPECT_EQ(GetDetailedCallsignSearchParameters(QStringLiteral("O'X1"), 5, 3),
              std::make_pair(QStringLiteral("FALSE"), QStringLiteral("Filter: no modes count for RTTY")));
    EXPECT_EQ(GetDetailedCallsignSearchParameters(QStringLiteral("O'X1"), 1, 0).first,
              QStringLiteral("(Call = 'O''X1') and (Band = '160M')"));
}

TEST_F(AwardProgressWindowTest, CellTipsExplainTheCell) {
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    Options::SetTooltipsCheckbox(true);
    // Rows in prefix order: DL, JA, K, O'X.
    const int k = 2; // K
    // Column 15 is CW, where K's stored letter is F; the tip opens with C and speaks of confirmed.
    const QString tip = ui.ProgressGrid_FetchCellTips(k, 15);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("C - "))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral(" is confirmed in CW; double-click to filter the Log Page Display")))
        << tip.toStdString();
    EXPECT_TRUE(ui.ProgressGrid_FetchCellTips(k, 7).endsWith(QStringLiteral(" is worked on 20m; double-click to filter the Log Page Display")));
    // The 80M cell was not set, and blank is explained as not worked.
    EXPECT_TRUE(ui.ProgressGrid_FetchCellTips(k, 4).contains(QStringLiteral(" is not worked on 80m")));
    // A position outside the cells gives the tip for the whole table.
    EXPECT_TRUE(ui.ProgressGrid_FetchCellTips(-1, -1).startsWith(QStringLiteral("DXCC/TOP Award Progress table")));
    setCells(db, "291", {{"M40", "Q"}});
    // The cell was changed directly in the table, so the grid has to read it again before the tip
    // is asked for.
    ui.ProgressGrid.refresh();
    // The worked filter accepts Q as well as W, yet a cell with Q gets no tip.
    EXPECT_EQ(ui.ProgressGrid_FetchCellTips(k, 5), QString());
    Options::SetTooltipsCheckbox(false);
    // The same cell had a tip above; with the option off there is none.
    EXPECT_EQ(ui.ProgressGrid_FetchCellTips(k, 7), QString());
    ui.hide();
}

TEST_F(AwardProgressWindowTest, TheKeyJumpsToAPrefix) {
    AwardProgressUI& ui = awardProgressUI();
    // A small letter finds the prefix in capitals.
    ui.ProgressGrid_KeyPress('j');
    EXPECT_EQ(currentPrefix(), QStringLiteral("JA"));
    ui.ProgressGrid_KeyPress('k');
    EXPECT_EQ(currentPrefix(), QStringLiteral("K"));
    // A character that begins no prefix leaves the current row where it was.
    ui.ProgressGrid_KeyPress('-');
    EXPECT_EQ(currentPrefix(), QStringLiteral("K"));
}

TEST_F(AwardProgressWindowTest, PositioningFollowsTheQSO) {
    AwardProgressUI& ui = awardProgressUI();
    // A WAS display of three states.
    dao::TableDef was = db.createTableDef(QStringLiteral("WASProgress"));
    was.appendField(dao::FieldInfo::make(QStringLiteral("STATE"), dao::FieldType::Text, 2));
    db.appendTableDef(was);
    for (const char* state : {"CT", "DC", "MD"}) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WASProgress"));
        rs.addNew();
        rs.setValue(0, QString::fromLatin1(state));
        rs.update();
    }
    AwardDisplays::SetProgressRecordset(AwardDisplays::WAS,
                                        db.openRecordset(QStringLiteral("WASProgress"), dao::RecordsetType::Dynaset));
    // The empty filter puts all three states into the display, which the calls below then move.
    AwardDisplays::ApplyFilter(AwardDisplays::WAS, QString(), QStringLiteral("test"));
    Options::SetRealtimeProgressDisplayCheck(2, true);
    dao::Recordset& wasDisplay = AwardDisplays::DisplayRecordset(AwardDisplays::WAS);
    // Empty text stands for no current row, as with currentPrefix.
    const auto wasState = [&wasDisplay] {
        return wasDisplay.eof() || wasDisplay.bof() ? QString() : wasDisplay.value(0).toString();
    };

    // With entity 291 the state "dc" lands on MD even though the table has a DC row, so the
    // District is counted as Maryland here, whatever the case.
    CorvelModule::UpdateProgressDisplays(QStringLiteral("W3X"), QStringLiteral("291"), QStringLiteral("K"), QString(),
                                         QString(), QString(), QString(), QStringLiteral("dc"), QString());
    EXPECT_EQ(currentPrefix(), QStringLiteral("K"));
    EXPECT_EQ(wasState(), QStringLiteral("MD"));
    EXPECT_EQ(ui.caption(), QStringLiteral("Varnoke Realtime Award Tracking: W3X"));
    EXPECT_TRUE(ui.DetailFrame.caption().startsWith(QStringLiteral("K (")));

    // Another entity's DC counts as it stands; an entity outside WAS moves the grid past its rows.
    CorvelModule::UpdateProgressDisplays(QStringLiteral("KH6X"), QStringLiteral("110"), QString(), QString(), QString(),
                                         QString(), QString(), QStringLiteral("DC"), QString());
    EXPECT_EQ(wasState(), QStringLiteral("DC"));
    EXPECT_EQ(currentPrefix(), QStringLiteral("K")); // no prefix: DXCC left alone
    // The state CT has a row, yet entity 230 does not count for WAS, so the grid moves past the
    // end. The prefix ZZ is unknown, which leaves no DXCC row either and takes the call out of the
    // caption.
    CorvelModule::UpdateProgressDisplays(QStringLiteral("DL1X"), QStringLiteral("230"), QStringLiteral("ZZ"), QString(),
                                         QString(), QString(), QString(), QStringLiteral("CT"), QString());
    EXPECT_TRUE(wasDisplay.eof());
    EXPECT_TRUE(display().eof());
    EXPECT_EQ(ui.caption(), QStringLiteral("Varnoke Realtime Award Tracking"));
    // A state with a quote finds nothing and breaks nothing.
    CorvelModule::UpdateProgressDisplays(QStringLiteral("W1X"), QStringLiteral("291"), QStringLiteral("K"), QString(),
                                         QString(), QString(), QString(), QStringLiteral("C'"), QString());
    EXPECT_TRUE(wasDisplay.eof());
    // The quote in the state must not stop the DXCC display, which still moves to K.
    EXPECT_EQ(currentPrefix(), QStringLiteral("K"));
}

} // namespace

namespace {

// The filter a cell gives selects the entity's QSOs on the band, unless
// invalid for the award or a "!" call, whatever the unset items hold.
TEST_F(AwardProgressWindowTest, ACellsFilterSelectsItsQSOs) {
    // This QSO has no QSL_Rcvd at all. In SQL a comparison with Null is not true, so a plain "not
    // equal to I" would lose it; the filter must keep it.
    testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCPrefix", "K"}, {"Band", "20M"}});
    testsupport::addQSO(db, {{"Call", "K1ABD"}, {"DXCCPrefix", "K"}, {"Band", "20M"}, {"QSL_Rcvd", "Y"}});
    // Three QSOs must drop out: this one for its invalid letter, the next for its "!" call, and
    // the last for being on 40M.
    testsupport::addQSO(db, {{"Call", "K1ABE"}, {"DXCCPrefix", "K"}, {"Band", "20M"}, {"QSL_Rcvd", "I"}});
    testsupport::addQSO(db, {{"Call", "!K1ABF"}, {"DXCCPrefix", "K"}, {"Band", "20M"}});
    testsupport::addQSO(db, {{"Call", "K1ABG"}, {"DXCCPrefix", "K"}, {"Band", "40M"}});
    AwardProgressUI& ui = awardProgressUI();
    display().findFirst(QStringLiteral("Prefix = 'K'"));
    ui.ProgressGrid.setCol(7);
    ui.ProgressGrid_DblClick();
    // Uses the filter as the criterion of a real query, so its syntax is tested along with its
    // choice. Sorting by call gives the result a fixed order to compare.
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"), logFilters.displayFilter, QStringLiteral("Call"));
    QStringList calls;
    for (; !qsos.eof(); qsos.moveNext())
        calls << qsos.value(QStringLiteral("Call")).toString();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("K1ABC"), QStringLiteral("K1ABD")}));
}

} // namespace

namespace {

// Stands in for the current QSO and refuses its fields whatever the argument, which leads
// SummaryCmd_Click to its refusal.
class RefusedQSO : public CurrentQSOLink {
public:
    bool ValidFields(bool) override { return false; }
};

// Summary with a current QSO whose items are not valid: the operator is sent
// to "Log QSOs" and told why, and the lock stays free.
TEST_F(AwardProgressWindowTest, SummaryWithAnInvalidQSOSaysWhy) {
    testsupport::DialogScript dialogs;
    RefusedQSO invalid;
    // Declared after the object it refers to, so it is destroyed first and does not outlive it.
    ScopedLink<CurrentQSOLink> qsoLink{invalid};
    // The starting value -1 is no tab, so the 0 found later must come from the click.
    shellNotices().showTab(-1);
    dialogs.answerMsgBox(platform::vbNo);
    awardProgressUI().SummaryCmd_Click();
    EXPECT_EQ(shellNotices().shownTab(), 0);
    // Fatal, because the lines below read the first call.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke: DXCC Progress Summary"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Before proceeding, correct the items on the Main window's "
                                                      "'Log QSOs' tab whose labels are flashing"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace
