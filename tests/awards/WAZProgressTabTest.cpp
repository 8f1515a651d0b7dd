// The WAZ tab: its filter panel, the Log Page Display filters of its cells
// and detail cells, its tips, the zone jump and the Report button's guards.
#include "support/WAZTabFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/waz/WAZModule.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QRegularExpression>
#include <QUrl>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each filter that the tab sends to the Log Page Display ends with this text, even the filter
// FALSE. It drops calls that begin with "!" and QSOs whose WAZVerified is I. The Null test is
// needed because in SQL a comparison with Null is not true, so QSOs without a WAZVerified value
// would drop out as well.
const QString kWAZExclusion =
    QStringLiteral(" AND (NOT CALL LIKE '!*') AND ((WAZVerified Is Null) OR (WAZVerified <> 'I'))");

// The filter as it reaches the Log Page Display: the award's start dates
// kept off the begin index by a unary plus (the caption shows them as written).
QString sent(const QString& filter) { return QString(filter).replace(QStringLiteral("(QSO_BEGIN"), QStringLiteral("(+QSO_BEGIN")); }

// Answers that the current QSO is invalid, whatever the argument. The Report test puts it in place
// of the current-QSO link, so that the Report command meets its refusal without a QSO being
// entered.
class InvalidQSO : public CurrentQSOLink {
public:
    bool ValidFields(bool) override { return false; }
};

// Starts each test from the same forty zones with two of them marked, so that a status, band or
// mode in a filter tells zone 5 from zone 14. The marks go into MIXED, M20 and one position of
// BandModes; the mode columns are left unset here.
class WAZProgressTabTest : public testsupport::WAZTabTest {
protected:
    // Zone 5: 20m SSB worked; zone 14: 20m CW confirmed.
    void SetUp() override {
        WAZTabTest::SetUp();
        setZone(5, {{"MIXED", "W"}, {"M20", "W"}});
        setZone(14, {{"MIXED", "C"}, {"M20", "C"}});
        // BandModes is one text of 88 characters, a letter for each pair of band and mode: eleven
        // bands in a row for each of eight modes. The position counts from 1 as (band column - 2)
        // + 11 x (mode column - 15), so 20m SSB is 5 and 20m CW is 5 + 11 = 16.
        QString five(88, QLatin1Char(' '));
        five[5 - 1] = QLatin1Char('W'); // (20m 7 - 2) + 11 x (SSB 15 - 15)
        // The byte array from toLatin1 lives until the end of this statement, which covers the
        // call. The pair holds just a pointer into it, so the list must not be kept for later use.
        setZone(5, {{"BandModes", five.toLatin1().constData()}});
        QString fourteen(88, QLatin1Char(' '));
        fourteen[16 - 1] = QLatin1Char('C'); // (20m 7 - 2) + 11 x (CW 16 - 15)
        setZone(14, {{"BandModes", fourteen.toLatin1().constData()}});
        showTable();
        ASSERT_EQ(display().recordCount(), 40);
    }
    void setZone(int zone, std::initializer_list<std::pair<const char*, const char*>> cells) {
        testsupport::setWAZZone(db, zone, cells);
    }
    // Returned by reference, so a move or a find through it changes the current zone of the tab
    // itself. That is how goTo selects a zone.
    static dao::Recordset& display() { return AwardDisplays::DisplayRecordset(AwardDisplays::WAZ); }
    static QString currentZone() {
        return display().eof() || display().bof() ? QString() : display().value(QStringLiteral("ZONE")).toString();
    }
    // The shown row of a zone (the zones in ascending order).
    static int rowOf(int zone) {
        // The rows are counted in a clone, which has a position of its own, so looking up a row
        // leaves the current zone where it was. A zone that is filtered away gives -1.
        int row = 0;
        dao::Recordset rows = display().clone();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row)
            if (rows.value(QStringLiteral("ZONE")).toString() == QString::number(zone))
                return row;
        return -1;
    }
    static void goTo(int zone) {
        display().findFirst(QStringLiteral("ZONE = '") + QString::number(zone) + QLatin1Char('\''));
    }
};

// The mode fields 15 to 20 stand between Mixed and the band fields, so a column's place on screen
// differs from its field number. Field 3, 160m, for example, is at position 8.
TEST_F(WAZProgressTabTest, TheGridShowsTheZoneTheModesThenTheBandsAsWideAsTheirCaptionsOrFields) {
    awardTab(AwardDisplays::WAZ).formatGrid();
    platform::forms::DataGrid& grid = awardProgressUI().WAZProgressGrid;
    const struct {
        int field;
        const char* caption;
    } shown[] = {{0, "Zone"},  {1, "Mixed"}, {15, "SSB"}, {16, "CW"},  {17, "RTTY"}, {18, "AM"},
                 {19, "SSTV"}, {20, "DIGI"}, {3, "160m"}, {4, "80m"},  {5, "40m"},   {6, "30m"},
                 {7, "20m"},   {8, "17m"},   {9, "15m"},  {10, "12m"}, {11, "10m"},  {12, "6m"}};
    const QFontMetrics metrics(QApplication::font());
    const QHeaderView* header = grid.tableView()->horizontalHeader();
    for (int position = 0; position < static_cast<int>(std::size(shown)); ++position) {
        const auto& c = shown[position];
        EXPECT_TRUE(grid.columnVisible(c.field)) << c.caption;
        EXPECT_EQ(grid.columnPosition(c.field), position) << c.caption;
        EXPECT_EQ(grid.columnCaption(c.field), QLatin1String(c.caption));
        EXPECT_EQ(grid.columnAlignment(c.field) & Qt::AlignHorizontal_Mask,
                  c.field == 0 ? Qt::AlignLeft : Qt::AlignHCenter)
            << c.caption;
        // The ZONE field holds two characters, a status one.
        const int chars = c.field == 0 ? 2 : 1;
        // The width is the larger of the caption behind three blanks and as many letters A as the
        // field holds characters. For the zone that is "   Zone" against "AA", for 40m "   40m"
        // against a single "A".
        EXPECT_EQ(header->sectionSize(c.field),
                  std::max(metrics.horizontalAdvance(QStringLiteral("   ") + QLatin1String(c.caption)),
                           metrics.horizontalAdvance(QString(chars, QLatin1Char('A')))))
            << c.caption;
    }
    for (int hidden : {2, 13, 14, 21, 22, 23}) // NOBAND, M2, NOMODE, SAT, EME, BandModes
        EXPECT_FALSE(grid.columnVisible(hidden)) << hidden;
    // The zones by number: 1 to 40, 2 after 1 and 10 after 9.
    for (int zone = 1; zone <= 40; ++zone)
        EXPECT_EQ(rowOf(zone), zone - 1) << zone;
}

TEST_F(WAZProgressTabTest, ThePanelFiltersTheZonesAndSaysHow) {
    AwardProgressUI& ui = awardProgressUI();
    // Each case sets the status boxes and the two selectors and names the zones that remain. Box 1
    // stands for worked and box 3 for confirmed. With 20m and CW selected, box 1 finds nothing,
    // because zone 14 is confirmed there and zone 5 has that position blank.
    struct Case {
        std::initializer_list<int> boxes;
        int band, mode; // selector entries
        QStringList zones;
        QString caption;
    } cases[] = {
        {{1}, 0, 0, {"5"}, "WAZ Award Progress: 1 Zone [Filter: by progress]"},
        {{1, 3}, 0, 0, {"5", "14"}, "WAZ Award Progress: 2 Zones [Filter: by progress]"},
        {{3}, 1, 0, {"14"}, "WAZ Award Progress: 1 Zone [Filter: by band and progress]"},
        {{1}, 1, 1, {"5"}, "WAZ Award Progress: 1 Zone [Filter: by band and mode and progress]"},
        {{1}, 1, 2, {}, "WAZ Award Progress: 0 Zones [Filter: by band and mode and progress]"},
        {{3}, 1, 2, {"14"}, "WAZ Award Progress: 1 Zone [Filter: by band and mode and progress]"},
        {{}, 0, 0, {}, "WAZ Award Progress: 0 Zones [Filter: no WAZ progress specified]"},
    };
    for (const Case& c : cases) {
        tick(c.boxes);
        ui.WAZProgressBandFilterCombo.setListIndex(c.band);
        ui.WAZProgressModeFilterCombo.setListIndex(c.mode);
        ui.WAZProgressFilterCombo_Click();
        QStringList zones;
        if (display().recordCount() > 0) {
            dao::Recordset rows = display().clone();
            for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                zones << rows.value(QStringLiteral("ZONE")).toString();
        }
        EXPECT_EQ(zones, c.zones) << c.caption.toStdString();
        EXPECT_EQ(ui.WAZProgressFrame.caption(), c.caption);
        EXPECT_EQ(ui.WAZDetailFrame.visible(), !c.zones.isEmpty());
    }
    // "All" shows every zone again under the plain caption.
    WAZModule::ClearWAZProgressFilter();
    EXPECT_EQ(ui.WAZProgressFrame.caption(), QStringLiteral("WAZ Award Progress: 40 Zones"));
}

TEST_F(WAZProgressTabTest, DoubleClicksFilterTheLogPageDisplay) {
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    // Columns 0 and 1 give a condition on the zone alone. A band or mode column adds its own
    // condition and takes the begin date from that band or mode, 1973 for 20m and 1945 for SSB.
    struct Case {
        int zone, column;
        QString filter, caption;
    } cases[] = {
        {14, 1, "(CQZ = '14') and (QSO_BEGIN >= #1945-11-14#)", ""},
        {5, 7, "(CQZ = '5') and (Band = '20M') and (QSO_BEGIN >=#1973-01-01#)", ""},
        {5, 15, "(CQZ = '5') and (Mode = 'SSB') and (QSO_BEGIN >=#1945-11-14#)", ""},
        {5, 0, "(CQZ = '5') and (QSO_BEGIN >= #1945-11-14#)", ""},
        // No mode of the (empty) mode table counts as WAZ RTTY.
        {5, 17, "FALSE", "Filter: no modes count for RTTY"},
    };
    for (const Case& c : cases) {
        goTo(c.zone);
        logFilters.displayFilter.clear();
        shellNotices().showTab(-1);
        ui.WAZProgressGrid.setCol(c.column);
        ui.WAZProgressGrid_DblClick();
        // The filter sent has a unary plus before QSO_BEGIN while the caption shows it without.
        // FALSE has no date to change, and it still gets the exclusion added.
        EXPECT_EQ(logFilters.displayFilter, sent(c.filter) + kWAZExclusion);
        EXPECT_EQ(logFilters.displayFilterCaption,
                  c.caption.isEmpty() ? QStringLiteral("Filter: ") + c.filter : c.caption);
        EXPECT_EQ(shellNotices().shownTab(), 0);
    }
    // A hidden column filters nothing.
    logFilters.displayFilter.clear();
    ui.WAZProgressGrid.setCol(23);
    ui.WAZProgressGrid_DblClick();
    EXPECT_TRUE(logFilters.displayFilter.isEmpty());

    // With the mouse on zone 14's Mixed cell.
    ui.AwardTab.setTab(5);
    QTableView* view = ui.WAZProgressGrid.tableView();
    const QRect cell = view->visualRect(view->model()->index(rowOf(14), 1));
    ASSERT_TRUE(cell.isValid());
    // Zone 5 and column 23 are still current here. The filter expected for zone 14, without a band
    // or mode, therefore shows that the mouse moved both the row and the column before the
    // double-click was handled.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(logFilters.displayFilter, QStringLiteral("(CQZ = '14') and (+QSO_BEGIN >= #1945-11-14#)") + kWAZExclusion);
    ui.AwardTab.setTab(0);
    ui.hide();
}

// The panel's expression, term by term; an unworked cell is also an empty
// or absent text.
TEST_F(WAZProgressTabTest, ThePanelsExpressionTestsTheColumnOfItsBandAndMode) {
    AwardProgressUI& ui = awardProgressUI();
    // Builds the LIKE pattern for one position of BandModes. A question mark matches any single
    // character, so the other 87 places are free. For 20M and CW the letter stands at 16, behind
    // fifteen question marks.
    const auto pattern = [](int position, char letter) {
        QString p(88, QLatin1Char('?'));
        p[position - 1] = QLatin1Char(letter);
        return p;
    };
    // Refills a selector with texts and the column numbers behind them. newIndex names the entry
    // added last, so the data must be set before the next addItem.
    const auto fill = [](platform::forms::ComboBox& combo, std::initializer_list<std::pair<const char*, long>> items) {
        combo.clear();
        for (const auto& [text, data] : items) {
            combo.addItem(QString::fromLatin1(text));
            combo.setItemData(combo.newIndex(), data);
        }
    };
    fill(ui.WAZProgressBandFilterCombo, {{"ANY", 2}, {"160M", 3}, {"40M", 5}, {"20M", 7}});
    fill(ui.WAZProgressModeFilterCombo, {{"MIXED", 14}, {"SSB", 15}, {"CW", 16}, {"SSTV", 19}});
    // Any band (2) with any mode (14) tests MIXED. A band alone tests its band field, a mode alone
    // its mode field, and both together a position of BandModes. Several boxes are joined with OR.
    // Box 1 covers Q as well as W, and box 5 negates the test for V.
    struct Case {
        std::initializer_list<int> boxes;
        int band, mode; // selector entries
        QString expression;
    } cases[] = {
        {{5}, 0, 0, "(NOT (MIXED = 'V'))"},
        {{1}, 0, 0, "((MIXED = 'W') or (MIXED = 'Q'))"},
        {{0}, 0, 0, "(MIXED = ' ') OR (MIXED = '') OR (MIXED Is Null)"},
        {{2, 4}, 2, 0, "(M40 = 'R') or (M40 = 'V')"},
        {{1, 3}, 3, 0, "((M20 = 'W') OR (M20 = 'Q')) or (M20 = 'C')"},
        {{0}, 0, 3, "(SSTV = ' ') OR (SSTV = '') OR (SSTV Is Null)"},
        {{3}, 3, 2, "(BandModes LIKE '" + pattern(16, 'C') + "')"},
        {{5}, 1, 1, "(NOT (BandModes LIKE '" + pattern(1, 'V') + "'))"},
        {{}, 0, 0, "FALSE"},
    };
    for (const Case& c : cases) {
        tick(c.boxes);
        ui.WAZProgressBandFilterCombo.setListIndex(c.band);
        ui.WAZProgressModeFilterCombo.setListIndex(c.mode);
        EXPECT_EQ(WAZModule::GetWAZProgressFilter(), c.expression)
            << ui.WAZProgressBandFilterCombo.text().toStdString() << " " << ui.WAZProgressModeFilterCombo.text().toStdString();
    }
}

TEST_F(WAZProgressTabTest, TheDetailGridShowsTheZoneAndFiltersItsCells) {
    AwardProgressUI& ui = awardProgressUI();
    goTo(5);
    WAZModule::UpdateWAZDetailGrid();
    EXPECT_EQ(ui.WAZDetailFrame.caption(), QStringLiteral("CQ Zone 5 Progress Details"));
    // The grid's columns and rows follow the field numbers. The column is the band field - 2, so
    // 20m (7) is column 5; the row is the mode field - 14, so SSB (15) is row 1 and the digital
    // modes (20) are row 6.
    EXPECT_EQ(ui.WAZDetailGrid.textMatrix(0, 5), QStringLiteral("20m"));
    EXPECT_EQ(ui.WAZDetailGrid.textMatrix(6, 0), QStringLiteral("DIGITAL"));
    EXPECT_EQ(ui.WAZDetailGrid.textMatrix(1, 5), QStringLiteral("W"));
    EXPECT_EQ(ui.WAZDetailGrid.textMatrix(2, 5), QString());

    struct Case {
        int row, col;
        QString filter; // "" for nothing
    } cases[] = {
        {0, 5, "(CQZ = '5') and (Band = '20M') and (QSO_BEGIN >=#1973-01-01#)"},
        {1, 5, "(CQZ = '5') and (Band = '20M') and (Mode = 'SSB') and (QSO_BEGIN >=#1973-01-01#)"},
        {1, 0, "(CQZ = '5') and (Mode = 'SSB') and (QSO_BEGIN >=#1945-11-14#)"},
        {2, 5, ""}, // unworked
        {0, 0, ""}, // the corner
    };
    for (const Case& c : cases) {
        logFilters.displayFilter.clear();
        ui.WAZDetailGrid.setCurrentCell(c.row, c.col);
        ui.WAZDetailGrid_DblClick();
        EXPECT_EQ(logFilters.displayFilter, c.filter.isEmpty() ? QString() : sent(c.filter) + kWAZExclusion)
            << c.row << "," << c.col;
    }
    // The RTTY heading without RTTY modes shows nothing rather than every mode.
    ui.WAZDetailGrid.setCurrentCell(3, 0);
    ui.WAZDetailGrid_DblClick();
    EXPECT_EQ(logFilters.displayFilter, QStringLiteral("FALSE") + kWAZExclusion);

    // No zone current: the heading's filter has no zone condition.
    display().moveLast();
    // One step beyond the last row leaves the forty rows in place but none of them current, which
    // is a different state from the empty recordset tested below.
    display().moveNext();
    ui.WAZDetailGrid.setCurrentCell(0, 5);
    ui.WAZDetailGrid_DblClick();
    EXPECT_EQ(logFilters.displayFilter,
              QStringLiteral("(Band = '20M') and (+QSO_BEGIN >=#1973-01-01#)") + kWAZExclusion);
    WAZModule::UpdateWAZDetailGrid();
    EXPECT_EQ(ui.WAZDetailFrame.caption(), QStringLiteral("No entry selected in WAZ Award Progress table"));
    EXPECT_FALSE(ui.WAZDetailFrame.enabled());
    EXPECT_EQ(ui.WAZDetailGrid.textMatrix(1, 5), QStringLiteral(" ")); // a blank where zone 5's W was

    // A filter that leaves no zone: the frame and grid keep what they showed.
    goTo(5);
    WAZModule::UpdateWAZDetailGrid();
    // With no box ticked the filter is FALSE, so no row remains. In that state UpdateWAZDetailGrid
    // changes nothing, whereas with rows present and none current it blanks the grid and disables
    // the frame.
    tick({}, true);
    ASSERT_EQ(display().recordCount(), 0);
    WAZModule::UpdateWAZDetailGrid();
    EXPECT_EQ(ui.WAZDetailFrame.caption(), QStringLiteral("CQ Zone 5 Progress Details"));
    EXPECT_EQ(ui.WAZDetailGrid.textMatrix(1, 5), QStringLiteral("W"));
}

TEST_F(WAZProgressTabTest, PickingARowPaintsTheDetailOtherMovesDoNot) {
    AwardProgressUI& ui = awardProgressUI();
    goTo(5);
    WAZModule::UpdateWAZDetailGrid();
    goTo(14); // moved by code: the detail stays on zone 5
    EXPECT_EQ(ui.WAZDetailFrame.caption(), QStringLiteral("CQ Zone 5 Progress Details"));
    // After a key press the next move counts as the user's, so goTo now paints the detail. The
    // flag is down again afterwards, and later moves by code do not paint.
    ui.WAZProgressGrid_KeyDown(40);
    goTo(14);
    EXPECT_EQ(ui.WAZDetailFrame.caption(), QStringLiteral("CQ Zone 14 Progress Details"));
    EXPECT_FALSE(ui.WAZProgressGridNavigated);

    // A mouse click on another zone's row paints that zone at once.
    ui.show();
    QTableView* view = ui.WAZProgressGrid.tableView();
    const QModelIndex cell = view->model()->index(rowOf(5), 0);
    // The cell is brought into view first, and its rectangle is read after the scroll, so that the
    // click lands on a row that is drawn.
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    EXPECT_EQ(currentZone(), QStringLiteral("5"));
    EXPECT_EQ(ui.WAZDetailFrame.caption(), QStringLiteral("CQ Zone 5 Progress Details"));
    ui.hide();
}

TEST_F(WAZProgressTabTest, CellTipsExplainTheCell) {
    AwardProgressUI& ui = awardProgressUI();
    Options::SetTooltipsCheckbox(true);
    ui.WAZProgressGrid.refresh();
    const int zone14 = rowOf(14), zone5 = rowOf(5);
    // A tip opens with the cell's letter, so the unworked CW cell starts with a blank. Row -1 with
    // column -1 stands for the table as a whole and has a general tip, while row -1 with a real
    // column has none.
    const struct {
        int row, column;
        QString tip;
    } cases[] = {
        {zone14, 7, "C - CQ Zone 14 is confirmed on 20m; double-click to filter the Log Page Display"},
        {zone5, 1, "W - CQ Zone 5 is worked for Mixed; double-click to filter the Log Page Display"},
        {zone5, 16, " - CQ Zone 5 is not worked in CW; double-click to filter the Log Page Display"},
        {zone14, 0, "14 - CQ Zone"},
        {-1, -1, "WAZ Award Progress table: click to select an entry, double-click a cell to filter the Log Page "
                 "Display"},
        {-1, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui.WAZProgressGrid_FetchCellTips(c.row, c.column), c.tip) << c.row << "," << c.column;
    // Field 5 is 40m. A Q gives no tip, although the filter panel counts Q as worked. The refresh
    // lets the grid take in the row that was changed in the database.
    setZone(14, {{"M40", "Q"}});
    ui.WAZProgressGrid.refresh();
    EXPECT_EQ(ui.WAZProgressGrid_FetchCellTips(zone14, 5), QString());
    Options::SetTooltipsCheckbox(false);
    EXPECT_EQ(ui.WAZProgressGrid_FetchCellTips(zone14, 7), QString());
}

TEST_F(WAZProgressTabTest, ADigitJumpsToTheFirstZoneStartingWithIt) {
    AwardProgressUI& ui = awardProgressUI();
    ui.WAZProgressGrid_KeyPress('7');
    EXPECT_EQ(currentZone(), QStringLiteral("7"));
    ui.WAZProgressGrid_KeyPress('A');
    EXPECT_EQ(currentZone(), QStringLiteral("7"));
    // Zone 4 filtered away: "4" finds 40.
    tick({0, 1, 2, 3, 4});
    // The panel's expression is a chain of OR terms. AND binds tighter than OR, so without the
    // brackets the zone condition would apply to the last term alone and the unworked zone 4 would
    // stay in the table.
    WAZModule::FilterWAZProgress(QLatin1Char('(') + WAZModule::GetWAZProgressFilter() +
                                 QStringLiteral(") AND (ZONE <> '4')"));
    ui.WAZProgressGrid_KeyPress('4');
    EXPECT_EQ(currentZone(), QStringLiteral("40"));
}

TEST_F(WAZProgressTabTest, TheReportWaitsForTheMainWindowAndAValidQSO) {
    AwardProgressUI& ui = awardProgressUI();
    // Records the message boxes and answers them. An answer has to be given before the click,
    // because the box is asked for while the click handler runs.
    testsupport::DialogScript dialogs;
    // Another command runs: nothing, no message.
    logSession().lock().SetCommandInProgress(true);
    ui.WAZProgressReportCmd_Click();
    EXPECT_EQ(dialogs.calls().size(), 0u);
    logSession().lock().SetCommandInProgress(false);

    // An invalid QSO: "Log QSOs" and the message; the lock is left free.
    InvalidQSO invalid;
    {
        ScopedLink<CurrentQSOLink> qsoLink{invalid};
        shellNotices().showTab(-1);
        dialogs.answerMsgBox(platform::vbYes);
        ui.WAZProgressReportCmd_Click();
        EXPECT_EQ(shellNotices().shownTab(), 0);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Varnoke: WAZ Progress Report"));
        EXPECT_TRUE(dialogs.calls().back().text.startsWith(QStringLiteral("Before proceeding, correct the items")));
    }
    // No box ticked: said, nothing written, the lock released.
    tick({});
    dialogs.answerMsgBox(platform::vbOK);
    ui.WAZProgressReportCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("No status boxes checked in the WAZ Award Progress Filter panel"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace

TEST_F(WAZProgressTabTest, TheReportListsTheShownZonesAndOpensIt) {
    AwardProgressUI& ui = awardProgressUI();
    UrlCatcher catcher;
    // The call contains a slash, which a file name cannot hold; the heading inside the report
    // shows it unchanged.
    Options::SetMyCallsign(QStringLiteral("W1AW/4"));
    // Worked and confirmed leave zones 5 and 14. The report lists what the filter leaves, so the
    // filter is applied before the click.
    tick({1, 3});
    WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
    ui.WAZProgressReportCmd_Click();
    ASSERT_EQ(catcher.paths().size(), 1);
    const QString path = catcher.paths().front();
    EXPECT_TRUE(path.startsWith(CorvelModule::ReportFolderName()));
    EXPECT_TRUE(path.contains(QStringLiteral(" WAZ Progress "))) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    // The report is removed before its lines are checked, so a failed check leaves no file behind.
    QFile::remove(path);
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("W1AW/4 WAZ Progress Report ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Status: Worked, Confirmed")));
    // The heading is found by its form, so the checks do not depend on how many lines stand above
    // it. The zones follow directly below.
    const int head = static_cast<int>(lines.indexOf(QRegularExpression(QStringLiteral("^Zone +Mixed +SSB .*6m$"))));
    ASSERT_GE(head, 0);
    EXPECT_TRUE(lines[head + 1].startsWith(QStringLiteral("5 ")));
    EXPECT_TRUE(lines[head + 2].startsWith(QStringLiteral("14 ")));
    EXPECT_TRUE(lines[head + 2].contains(QStringLiteral(" C ")));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

