// The IOTA, WAS, WPX, VUCC and Marathon tabs: their panels' filters, the
// Log Page Display filters of their cells (with the myQTHs that count),
// their tips and the Marathon's year prompts.
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/window/AwardReportsLink.h"
#include "logdb/LogDisplayNotices.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "awards/vucc/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "reference/ModeTable.h"
#include "reference/myqth/MyQTHModule.h"
#include "support/AwardWindowLinks.h"
#include "platform/forms/EventLoop.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"
#include "platform/forms/DefaultInstance.h"

#include <tuple>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>

#include "awards/was/WASModule.h"
#include "awards/wpx/WPXModule.h"

#include <cmath>

#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <tuple>

namespace {

using AwardDisplays::Award;

// Builds the tail that closes each expected log filter. It starts with a blank so that it can be
// appended straight to a condition, and arg() puts the item into both places:
// exclusion("WPXVerified") ends in "((WPXVerified Is Null) OR (WPXVerified <> 'I'))". The Null
// test is needed because in SQL a comparison with Null is not true, so QSOs without a value would
// otherwise drop out.
QString exclusion(const char* item) {
    return QStringLiteral(" AND (NOT CALL LIKE '!*') AND ((%1 Is Null) OR (%1 <> 'I'))").arg(QLatin1String(item));
}

// Writes one row through a recordset of its own. Cells not named are not set, which addMyQTHs uses
// to get empty flags; a cell that must hold an empty text has to be named with "". Names and
// values pass through fromLatin1.
void addRow(dao::Database& db, const char* table, std::initializer_list<std::pair<const char*, const char*>> cells) {
    dao::Recordset rs = db.openRecordset(QString::fromLatin1(table));
    rs.addNew();
    for (const auto& [field, value] : cells)
        rs.setValue(QString::fromLatin1(field), QString::fromLatin1(value));
    rs.update();
    rs.close();
}

// Replaces a selector's entries. newIndex() is the place of the entry just added, so the data must
// be set before the next addItem. Outside IOTA, where it is 0, SetUp passes the number of the
// award's column as data: WAS "20M" carries 7, and column 7 of the WAS grid is the 20M cell.
void fill(platform::forms::ComboBox& combo, std::initializer_list<std::pair<const char*, long>> entries) {
    combo.clear();
    for (const auto& [text, data] : entries) {
        combo.addItem(QString::fromLatin1(text));
        combo.setItemData(combo.newIndex(), data);
    }
}

// Gives each test a new log with a few rows per award, sorted displays bound to the tabs, short
// selector lists and cleared panel filters. The tests work the real panel controls of
// awardProgressUI() and then read the rows shown, the filter expression, the caption or the log
// filter that comes out.
class AwardTabsTest : public ::testing::Test, protected testsupport::AwardWindowLinks {
protected:
    // The order matters: options first, then the tables with their rows, then the sorted
    // recordsets opened on them, then the selectors. The panel filters are cleared last, because
    // clearing works on both the selectors and the bound rows.
    void SetUp() override {
        Options::resetNeutralStore();
        // The realtime options go by index: 0 is IOTA, 1 VUCC, 2 WAS and 3 WPX. The Marathon has
        // an option of its own.
        for (int i = 0; i < 4; ++i)
            Options::SetRealtimeProgressDisplayCheck(i, true);
        Options::SetMarathonProgressDisplayCheck(true);
        Options::SetTooltipsCheckbox(true);
        MarathonProgressTableDefinitions::Initialize();
        VUCCProgressTableDefinitions::Initialize();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/tabs.mdb"), {{"291", "K"}});
        IOTAModule::CreateIOTAProgressTable(db);
        // The three groups cover the cases the filters tell apart: EU-005 worked, EU-006 confirmed
        // but deleted (RSGB "D"), NA-001 unworked. RSGB is written as "" or " " for the groups
        // still valid, since the panel's term RSGB <> 'D' would not be true for a Null.
        addRow(db, "IOTAProgress", {{"GROUP", "EU-005"}, {"MIXED", "W"}, {"NAME", "Great Britain"}, {"RSGB", ""}});
        addRow(db, "IOTAProgress", {{"GROUP", "EU-006"}, {"MIXED", "C"}, {"NAME", "Gone"}, {"RSGB", "D"}});
        addRow(db, "IOTAProgress", {{"GROUP", "NA-001"}, {"MIXED", ""}, {"NAME", "Somewhere"}, {"RSGB", " "}});
        // Five states (the state list comes from reference data).
        Options::SetRealtimeProgressDisplayCheck(2, false);
        // The tests count on the five states added below being the whole table (shown(WAS).size()
        // is 5), so the creation must add no states of its own. The WAS option is off just for
        // this call and must be on again before the displays are used.
        WASModule::CreateWASProgressTable(db);
        Options::SetRealtimeProgressDisplayCheck(2, true);
        // The states are picked for the cell filters: AK and HI have DXCC numbers of their own (6
        // and 110), MD takes in DC as well, and CT stands for the plain case under 291. No status
        // cell is written, so the five count as unworked.
        for (const char* state : {"AK", "CT", "HI", "MD", "WA"})
            addRow(db, "WASProgress", {{"STATE", state}});
        WPXModule::CreateWPXProgressTable(db);
        // K1 has a 20 m cell and 2E0 has none, so a band filter separates them. K1 is added first
        // but is shown second, which also shows that the display's sort is at work.
        addRow(db, "WPXProgress", {{"PREFIX", "K1"}, {"MIXED", "W"}, {"M20", "W"}});
        addRow(db, "WPXProgress", {{"PREFIX", "2E0"}, {"MIXED", "C"}});
        VUCCModule::CreateVUCCProgressTable(db);
        // FN42 is confirmed, on 6 m too, while EM10 is worked and has a request on 23 cm. A filter
        // by status, by band or by square therefore gives a different list each time.
        addRow(db, "VUCCProgress", {{"GRID", "FN42"}, {"MIXED", "C"}, {"M6", "C"}});
        addRow(db, "VUCCProgress", {{"GRID", "EM10"}, {"MIXED", "W"}, {"CM23", "R"}});
        // The tests also look for the codes Z5 and 291, which no addRow here writes: they rely on
        // the table's creation to supply them. The row added below is a region, whose code joins a
        // DXCC number and a region by a dash.
        MarathonModule::CreateMarathonProgressTable(db);
        addRow(db, "MarathonProgress", {{"CODE", "206-IT9"}, {"NAME", "IT9"}, {"SORTNAME", "IT9"}});
        // Starts at Marathon and runs to the end of the enumeration, so it relies on IOTA, VUCC,
        // WAS and WPX standing after Marathon there. An award placed before it would get no rows
        // bound in this fixture.
        for (int a = AwardDisplays::Marathon; a < AwardDisplays::kAwardCount; ++a) {
            const auto award = static_cast<Award>(a);
            dao::Recordset rs = db.openRecordset(AwardDisplays::TableName(award), dao::RecordsetType::Dynaset);
            // In DAO a sort takes effect on a recordset opened from the one it is set on, not on
            // that one itself. That is why the display gets rs.openRecordset() and not rs.
            rs.setSort(AwardDisplays::SortText(award));
            AwardDisplays::SetProgressRecordset(award, rs.openRecordset());
        }
        AwardProgressUI& ui = awardProgressUI();
        fill(ui.IOTAProgressContFilterCombo, {{"ALL", 0}, {"EU", 0}});
        fill(ui.IOTAProgressCategoryFilterCombo, {{"ANY", 0}, {"HF", 0}});
        fill(ui.WASProgressBandFilterCombo, {{"ANY", 2}, {"20M", 7}});
        fill(ui.WASProgressModeFilterCombo, {{"MIXED", 18}, {"CW", 20}});
        fill(ui.WPXProgressBandFilterCombo, {{"ANY", 2}, {"20M", 8}});
        fill(ui.WPXProgressModeFilterCombo, {{"MIXED", 14}, {"CW", 16}});
        fill(ui.VUCCProgressBandFilterCombo, {{"ANY", 1}, {"6M", 2}});
        fill(ui.MarathonProgressBandFilterCombo, {{"ANY", 4}, {"20M", 10}});
        fill(ui.MarathonProgressModeFilterCombo, {{"MIXED", 17}, {"CW", 19}});
        // Puts each panel in the state the tests start from: the selectors on their first entry
        // and the status boxes as "All" leaves them. For WAS this includes Unworked, so its five
        // states show; for WPX it does not.
        IOTAModule::ClearIOTAProgressFilter();
        WASModule::ClearWASProgressFilter();
        WPXModule::ClearWPXProgressFilter();
        VUCCModule::ClearVUCCProgressFilter();
        MarathonModule::ClearMarathonProgressFilter();
    }
    // Undoes SetUp backwards: the displays are reset before the log they read is closed, and the
    // options go back to neutral last, so the next test does not inherit a changed option.
    void TearDown() override {
        MyQTHModule::ClearCache();
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    static dao::Recordset& display(Award award) { return AwardDisplays::DisplayRecordset(award); }
    // Makes the entry with this key the display's current one, which the double-click handlers
    // then take their key from. A failed ASSERT leaves this function but not the test that called
    // it, so the lines after the call still run, on whatever row is current.
    static void goTo(Award award, const QString& key) {
        display(award).findFirst(CorvelModule::CriteriaEquals(AwardDisplays::KeyField(award), key));
        ASSERT_FALSE(display(award).noMatch()) << key.toStdString();
    }
    // An empty text stands for a display that is on no entry, before the first or past the last.
    // The refilter test uses it to tell the Marathon's "none" from a jump to the first row.
    static QString current(Award award) {
        dao::Recordset& d = display(award);
        return d.eof() || d.bof() ? QString() : d.value(AwardDisplays::KeyField(award)).toString();
    }
    // Lists the keys in display order. It walks a clone, which has a position of its own, so the
    // entry the tab is on stays current and a test can call shown() between goTo() and current().
    // A closed or empty display gives an empty list before moveFirst is tried.
    static QStringList shown(Award award) {
        QStringList keys;
        if (!display(award).isOpen() || display(award).recordCount() == 0)
            return keys;
        dao::Recordset rows = display(award).clone();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            keys << rows.value(AwardDisplays::KeyField(award)).toString();
        return keys;
    }
    // Sets the listed boxes, clears the others and filters once. The numbers are 0 Unworked, 1
    // Worked, 2 Requested, 3 Confirmed, 4 Verified, 5 Unverified. The ignore flag is up while the
    // boxes change, so their clicks do not filter the half-set panel; FilterAgain then runs with
    // the flag down.
    static void tick(Award award, std::initializer_list<int> boxes) {
        auto& checks = AwardDisplays::StatusBoxes(award);
        CorvelModule::SetIgnoreProgressFilterFlag(true);
        for (int i : checks.indexes())
            checks[i].setValue(std::find(boxes.begin(), boxes.end(), i) != boxes.end() ? 1 : 0);
        CorvelModule::SetIgnoreProgressFilterFlag(false);
        AwardDisplays::FilterAgain(award);
    }
    // Three myQTHs, the later ones last: HOME (all awards), BOAT (none, its
    // IOTA and Marathon flags empty), O'X (WAS and VUCC).
    void addMyQTHs() {
        // The definition has to be appended before rows can be written to it. The myQTHs differ in
        // these rows alone, as the cache below gets the same four values for each, so a difference
        // between two awards' filters comes from the flags stored here.
        dao::TableDef qths = db.createTableDef(QStringLiteral("QTHs"));
        for (const char* f : {"MYQTHID", "WAS", "VUCC", "IOTAValid", "MarathonValid"})
            qths.appendField(dao::FieldInfo::make(QString::fromLatin1(f), dao::FieldType::Text, 64));
        db.appendTableDef(qths);
        addRow(db, "QTHs", {{"MYQTHID", "HOME"}, {"WAS", "Y"}, {"VUCC", "Y"}, {"IOTAValid", "Y"}, {"MarathonValid", "Y"}});
        // Leaves IOTAValid and MarathonValid unset, which is not the same as the "N" of the next
        // row: the filters of both awards still count BOAT, but leave O'X out.
        addRow(db, "QTHs", {{"MYQTHID", "BOAT"}, {"WAS", "N"}, {"VUCC", "N"}});
        addRow(db, "QTHs", {{"MYQTHID", "O'X"}, {"WAS", "Y"}, {"VUCC", "Y"}, {"IOTAValid", "N"}, {"MarathonValid", "N"}});
        logSession().display().bindMyQTHs(db.openRecordset(QStringLiteral("QTHs"), dao::RecordsetType::Dynaset));
        for (const char* id : {"HOME", "BOAT", "O'X"})
            MyQTHModule::AddToCache(QString::fromLatin1(id), true, true, true, true);
    }
    // Runs a double-click handler on the given column of the row that is current. The filter, its
    // caption and the shown tab are reset first, so a handler that does nothing leaves an empty
    // filter and tab -1 and cannot pass on the result of an earlier click.
    void doubleClick(platform::forms::DataGrid& grid, int column, void (AwardProgressUI::*handler)()) {
        logFilters.displayFilter.clear();
        logFilters.displayFilterCaption.clear();
        shellNotices().showTab(-1);
        grid.setCol(column);
        (awardProgressUI().*handler)();
    }
    // Members are destroyed in reverse order, and the declarations count on it: the ScopedLink
    // goes before the link object it refers to, and the database before the folder that holds its
    // file.
    MyQTHsLink qthLink;
    ScopedLink<MyQTHsLink> qthsLink{qthLink};
    testsupport::TempDir dir;
    dao::Database db;
};

// One long walk through the five panels. Each step starts from the selectors and boxes the step
// before left, so moving or removing a step changes what the later ones expect.
TEST_F(AwardTabsTest, PanelsFilterTheirRows) {
    AwardProgressUI& ui = awardProgressUI();
    // IOTA: deleted groups only with their box; a continent and a band
    // category exclude each other.
    ui.IOTAIncludeDeletedCheck.setValue(1);
    EXPECT_EQ(shown(AwardDisplays::IOTA), (QStringList{"EU-005", "EU-006", "NA-001"}));
    ui.IOTAIncludeDeletedCheck.setValue(0);
    EXPECT_EQ(shown(AwardDisplays::IOTA), (QStringList{"EU-005", "NA-001"}));
    ui.IOTAProgressCategoryFilterCombo.setListIndex(1);
    ui.IOTAProgressContFilterCombo.setListIndex(1);
    // The category was set first, so this click is the later choice and wins: the category falls
    // back to entry 0. Of the two groups still listed, EU-005 and NA-001, the continent EU keeps
    // the first.
    ui.IOTAProgressContFilterCombo_Click();
    EXPECT_EQ(ui.IOTAProgressCategoryFilterCombo.listIndex(), 0);
    EXPECT_EQ(shown(AwardDisplays::IOTA), (QStringList{"EU-005"}));
    EXPECT_EQ(ui.IOTAProgressFrame.caption(),
              QStringLiteral("IOTA Award Progress: 1 Group [Filter: by continent and progress]"));
    // The expression, term by term; an unworked cell is empty or blank.
    tick(AwardDisplays::IOTA, {0, 5});
    // The terms follow the panel: the continent EU, then boxes 0 and 5 joined by "or" on the MIXED
    // column, then the deleted groups shut out because their box is clear. The text is compared
    // character for character, brackets included.
    EXPECT_EQ(IOTAModule::GetIOTAProgressFilter(),
              QStringLiteral("(MID(GROUP,1,2)='EU') and (((MIXED = ' ') or (MIXED = '')) or (NOT (MIXED = 'V'))) "
                             "and (RSGB <> 'D')"));
    ui.IOTAProgressContFilterCombo.setListIndex(0);
    ui.IOTAProgressCategoryFilterCombo.setListIndex(1);
    ui.IOTAIncludeDeletedCheck.setValue(1);
    tick(AwardDisplays::IOTA, {1, 2, 3, 4});
    // With the category HF the status terms read the HF column and not MIXED. Worked stands for
    // two letters, W and Q. The continent term is gone because its selector is on ALL, and the
    // RSGB term because the deleted box is ticked.
    EXPECT_EQ(IOTAModule::GetIOTAProgressFilter(),
              QStringLiteral("((HF = 'W') or (HF = 'Q')) or (HF = 'R') or (HF = 'C') or (HF = 'V')"));
    ui.IOTAIncludeDeletedCheck.setValue(0);
    ui.IOTAProgressCategoryFilterCombo.setListIndex(0);
    tick(AwardDisplays::IOTA, {0});
    EXPECT_EQ(shown(AwardDisplays::IOTA), (QStringList{"NA-001"}));
    // No box: no group, and the caption counts none.
    tick(AwardDisplays::IOTA, {});
    // Without a box there is no status to test for, and leaving the term out would let every group
    // through. The expression is therefore FALSE, which no row meets.
    EXPECT_EQ(IOTAModule::GetIOTAProgressFilter(), QStringLiteral("FALSE"));
    EXPECT_TRUE(shown(AwardDisplays::IOTA).isEmpty());
    EXPECT_EQ(ui.IOTAProgressFrame.caption(),
              QStringLiteral("IOTA Award Progress: 0 Groups [Filter: no IOTA progress specified]"));
    tick(AwardDisplays::IOTA, {0, 1, 2, 3, 4});
    ui.IOTAProgressContFilterCombo.setListIndex(1);
    ui.IOTAProgressContFilterCombo_Click();

    // WPX: "All" leaves Unworked clear; a band puts the mode back on MIXED.
    EXPECT_EQ(shown(AwardDisplays::WPX), (QStringList{"2E0", "K1"}));
    ui.WPXProgressModeFilterCombo.setListIndex(1);
    ui.WPXProgressBandFilterCombo.setListIndex(1);
    // The mode was on CW before the band was chosen, and the band's click puts it back on entry 0.
    // With 20M the status is read from the 20 m cell, which K1 holds as "W" and 2E0 does not have.
    ui.WPXProgressBandFilterCombo_Click();
    EXPECT_EQ(ui.WPXProgressModeFilterCombo.listIndex(), 0);
    EXPECT_EQ(shown(AwardDisplays::WPX), (QStringList{"K1"}));
    EXPECT_EQ(ui.WPXProgressFrame.caption(), QStringLiteral("WPX Award Progress: 1 Prefix [Filter: by band and progress]"));

    // WAS: five states, none worked; Worked alone shows none.
    EXPECT_EQ(shown(AwardDisplays::WAS).size(), 5);
    tick(AwardDisplays::WAS, {1});
    EXPECT_TRUE(shown(AwardDisplays::WAS).isEmpty());
    EXPECT_EQ(ui.WASProgressFrame.caption(), QStringLiteral("WAS Award Progress: 0 States [Filter: by progress]"));

    // VUCC: Unworked is cleared at once; the grid box (any case, four
    // characters at least) narrows to its square.
    tick(AwardDisplays::VUCC, {0});
    // Box 0 was the one box ticked, and the VUCC panel takes it back. That leaves no status
    // chosen, so neither square shows.
    EXPECT_EQ(ui.VUCCProgressStatusCheck[0].value(), 0);
    EXPECT_TRUE(shown(AwardDisplays::VUCC).isEmpty());
    // Clearing Unworked runs its click: the box is saved and the tab filtered
    // again, before the filter is even handed back.
    CorvelModule::SetIgnoreProgressFilterFlag(true);
    // Unlike tick(), this does not filter afterwards. The call of GetVUCCProgressFilter below is
    // then the first to meet the ticked Unworked box, and the expression it returns already holds
    // just Worked (W or Q) and Confirmed (C).
    for (int box : {0, 1, 3})
        ui.VUCCProgressStatusCheck[box].setValue(1);
    CorvelModule::SetIgnoreProgressFilterFlag(false);
    EXPECT_EQ(VUCCModule::GetVUCCProgressFilter(), QStringLiteral("((MIXED = 'W') or (MIXED = 'Q')) or (MIXED = 'C')"));
    EXPECT_EQ(ui.VUCCProgressStatusCheck[0].value(), 0);
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("VUCCProgressStatus0"), QString()),
              QStringLiteral("0"));
    EXPECT_EQ(shown(AwardDisplays::VUCC), (QStringList{"EM10", "FN42"}));
    tick(AwardDisplays::VUCC, {1, 3});
    EXPECT_EQ(shown(AwardDisplays::VUCC), (QStringList{"EM10", "FN42"}));
    // Confirmed on 6m: the squares whose 6m cell reads "C".
    ui.VUCCProgressBandFilterCombo.setListIndex(1);
    tick(AwardDisplays::VUCC, {3});
    EXPECT_EQ(shown(AwardDisplays::VUCC), (QStringList{"FN42"}));
    tick(AwardDisplays::VUCC, {1, 3});
    // The same two boxes as before the band was chosen, now read from the M6 column in place of
    // MIXED.
    EXPECT_EQ(VUCCModule::GetVUCCProgressFilter(), QStringLiteral("((M6 = 'W') or (M6 = 'Q')) or (M6 = 'C')"));
    tick(AwardDisplays::VUCC, {2, 4, 5});
    EXPECT_EQ(VUCCModule::GetVUCCProgressFilter(), QStringLiteral("(M6 = 'R') or (M6 = 'V') or (NOT (M6= 'V'))"));
    ui.VUCCProgressBandFilterCombo.setListIndex(0);
    tick(AwardDisplays::VUCC, {1, 3});
    ui.VUCCProgressGridSquare.setText(QStringLiteral("fn42aa"));
    int enter = 13;
    // The handler takes the key by reference and sets it to 0 once Enter has been dealt with.
    // "fn42aa" is cut to its first four characters and goes into the expression as typed, 'fn42';
    // it still finds FN42 because the database compares text without regard to case.
    ui.VUCCProgressGridSquare_KeyPress(enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(shown(AwardDisplays::VUCC), (QStringList{"FN42"}));
    EXPECT_EQ(VUCCModule::GetVUCCProgressFilter(),
              QStringLiteral("(((MIXED = 'W') or (MIXED = 'Q')) or (MIXED = 'C')) and (GRID = 'fn42')"));
    ui.VUCCProgressGridSquare.setText(QStringLiteral("FN4"));
    // The last call left 0 in the variable, so it must be 13 again to count as Enter; the
    // assignment yields the variable itself and can be passed by reference. Three characters do
    // not name a square, so the grid term is dropped and both squares come back.
    ui.VUCCProgressGridSquare_KeyPress(enter = 13);
    EXPECT_EQ(shown(AwardDisplays::VUCC), (QStringList{"EM10", "FN42"}));
    int key = 'a';
    ui.VUCCProgressGridSquare_KeyPress(key);
    EXPECT_EQ(key, 'A');
    ui.VUCCProgressGridSquare.setText(QStringLiteral("FN42"));
    tick(AwardDisplays::VUCC, {});
    // The two terms are joined by "and", so with no box ticked the FALSE wins and FN42 is not
    // shown, although the grid box names it.
    EXPECT_EQ(VUCCModule::GetVUCCProgressFilter(), QStringLiteral("(FALSE) and (GRID = 'FN42')"));
    VUCCModule::UpdateVUCCAwardProgressCaption();
    EXPECT_EQ(ui.VUCCProgressFrame.caption(),
              QStringLiteral("VUCC Award Progress: 0 Grid Squares [Filter: by band, gridsquare, and progress]"));
    ui.VUCCProgressGridSquare.setText(QString());

    // Marathon: a band and a mode never together.
    ui.MarathonProgressModeFilterCombo.setListIndex(1);
    ui.MarathonProgressBandFilterCombo.setListIndex(1);
    // The mode was chosen first and gives way to the band. The handler moves the other selector
    // itself, so the guard has to be down again when it returns.
    ui.MarathonProgressBandFilterCombo_Click();
    EXPECT_EQ(ui.MarathonProgressModeFilterCombo.text(), QStringLiteral("MIXED"));
    EXPECT_FALSE(ui.MarathonSelectorGuard);
    EXPECT_TRUE(shown(AwardDisplays::Marathon).contains(QStringLiteral("Z5")));
    // The frame names the count and then the filter.
    EXPECT_TRUE(ui.MarathonProgressFrame.caption().endsWith(
        QStringLiteral(" low and nominal risk Countries and Zones [Filter: by band and progress]")))
        << ui.MarathonProgressFrame.caption().toStdString();
    // With no rows bound the count cannot be read: the year and the title alone.
    AwardDisplays::DisplayRecordset(AwardDisplays::Marathon).close();
    MarathonModule::UpdateMarathonAwardProgressCaption();
    EXPECT_EQ(ui.MarathonProgressFrame.caption(),
              QString::number(MarathonProgressTableDefinitions::GetMarathonYear()) +
                  QStringLiteral(" Marathon Award Progress"));
}

// A refilter keeps the entry shown when it still passes; one that no longer
// passes gives way to the first entry, but on the Marathon tab to none.
TEST_F(AwardTabsTest, ARefilterKeepsTheShownEntryOrLeavesTheMarathonOnNone) {
    // FN42 is the second of the two squares. If the refilter simply went to the first row, EM10
    // would be current here, so this shows that the entry is found again and not merely some entry
    // shown.
    goTo(AwardDisplays::VUCC, QStringLiteral("FN42"));
    tick(AwardDisplays::VUCC, {1, 3});
    EXPECT_EQ(current(AwardDisplays::VUCC), QStringLiteral("FN42"));
    tick(AwardDisplays::VUCC, {1}); // FN42 is "C": only EM10 stays
    EXPECT_EQ(current(AwardDisplays::VUCC), QStringLiteral("EM10"));

    {
        // Marks zone 5 as worked through a recordset of its own, in a block so that it is gone
        // before the display is filtered. A row has to be put in edit before its cells are set,
        // and update() writes it.
        dao::Recordset zone = db.openRecordset(QStringLiteral("MarathonProgress"), QStringLiteral("CODE = 'Z5'"));
        ASSERT_FALSE(zone.isEmpty());
        zone.edit();
        zone.setValue(QStringLiteral("MIXED"), QStringLiteral("W"));
        zone.update();
    }
    // Filters once so that the display holds the zone's new "W", and once more after goTo to see
    // that Z5 stays current. Boxes 0 and 1 let both Z5 (worked) and 291 (unworked) through.
    tick(AwardDisplays::Marathon, {0, 1});
    goTo(AwardDisplays::Marathon, QStringLiteral("Z5"));
    tick(AwardDisplays::Marathon, {0, 1});
    EXPECT_EQ(current(AwardDisplays::Marathon), QStringLiteral("Z5"));
    goTo(AwardDisplays::Marathon, QStringLiteral("291"));
    // Z5 still passes and is listed, yet the Marathon display does not move to it: with the
    // current entry filtered out it stands on no row, and current() gives an empty text.
    tick(AwardDisplays::Marathon, {1}); // 291 is not worked
    EXPECT_EQ(shown(AwardDisplays::Marathon), QStringList{QStringLiteral("Z5")});
    EXPECT_EQ(current(AwardDisplays::Marathon), QString());
}

// The Marathon grid shows the name, Mixed and the three mode groups before
// the twelve bands.
TEST_F(AwardTabsTest, TheMarathonGridShowsTheModeGroupsBeforeTheBands) {
    awardTab(AwardDisplays::Marathon).formatGrid();
    platform::forms::DataGrid& grid = awardProgressUI().MarathonProgressGrid;
    // Table fields in the order they should stand on screen. The mode groups are fields 18 to 20,
    // behind the bands 5 to 16 in the table, but take positions 2 to 4. These 17 fields and the
    // four hidden ones below make up the fields 0 to 20.
    const int fields[] = {1, 3, 18, 19, 20, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int position = 0; position < static_cast<int>(std::size(fields)); ++position) {
        EXPECT_EQ(grid.columnPosition(fields[position]), position) << fields[position];
        EXPECT_TRUE(grid.columnVisible(fields[position])) << fields[position];
    }
    for (int hidden : {0, 2, 4, 17})
        EXPECT_FALSE(grid.columnVisible(hidden)) << hidden;
    // The name to the left, narrowed below its 16 characters; the letters to
    // the right.
    EXPECT_TRUE(grid.columnAlignment(1) & Qt::AlignLeft);
    // The column width is in twips and the font metrics are in pixels, so the limit of 16 letters
    // is converted before the two are compared.
    const QFontMetrics metrics(QApplication::font());
    EXPECT_LT(grid.columnWidth(1), platform::forms::pixelsToTwipsX(16 * metrics.horizontalAdvance(QLatin1Char('A'))));
    for (int status : {3, 5, 16, 18, 20})
        EXPECT_TRUE(grid.columnAlignment(status) & Qt::AlignRight) << status;
    EXPECT_EQ(grid.columnCaption(18).trimmed(), QStringLiteral("Phone"));
}

// The WAS grid reads State in its first pane, then Mixed, the seven modes,
// the bands and Sat in its second; NOBAND, EME and NOMODE stay hidden; each
// column is as wide as its caption after three blanks or its field's text,
// whichever is wider; neither pane has the scroll bar it should not, the
// operator resizes neither a pane nor a column, tips float after 100 ms,
// and a second layout changes nothing (no third pane).
TEST_F(AwardTabsTest, TheWASGridShowsTheStateAloneAndThenTheModesBeforeTheBands) {
    using platform::forms::DataGrid;
    DataGrid& grid = awardProgressUI().WASProgressGrid;
    const QStringList expected{"State", "|", "Mixed", "Phone", "CW",   "RTTY", "Digi",  "SSTV", "FT8",
                               "FT4",   "160m", "80m",  "40m",   "30m",  "20m",  "17m",  "15m",
                               "12m",   "10m",  "6m",   "2m",    "1.25m", "70cm", "Sat"};
    const QFontMetrics m(QApplication::font());
    // The second pass lays out a grid that is already laid out. If formatGrid added its split
    // again, the count would be 3; if it moved columns from where they stand, the order read below
    // would differ.
    for (int pass = 0; pass < 2; ++pass) {
        awardTab(AwardDisplays::WAS).formatGrid();
        EXPECT_EQ(grid.splitCount(), 2) << pass;
        QStringList shown;
        for (int split = 0; split < 2; ++split) {
            // The loop goes by place on screen, and logicalIndex() turns the place into the
            // table's field. The list therefore holds the columns as the operator reads them, with
            // "|" added where the second pane starts.
            QHeaderView* header = grid.splitView(split)->horizontalHeader();
            if (split == 1)
                shown << QStringLiteral("|");
            for (int v = 0; v < header->count(); ++v)
                if (!header->isSectionHidden(header->logicalIndex(v)))
                    shown << grid.columnCaption(header->logicalIndex(v)).trimmed();
        }
        EXPECT_EQ(shown, expected) << pass;
        QHeaderView* header = grid.splitView(1)->horizontalHeader();
        for (int hidden : {2, 17, 18})
            EXPECT_TRUE(header->isSectionHidden(hidden)) << hidden;
        // The width the layout should reach: the wider of the caption after three blanks and the
        // sample text. State is measured in the first pane and the other fields in the second, and
        // two pixels of difference are allowed.
        const auto wide = [&](int field, const char* caption, const char* text) {
            const int want = std::max(m.horizontalAdvance(QStringLiteral("   ") + QLatin1String(caption)),
                                      m.horizontalAdvance(QLatin1String(text)));
            EXPECT_NEAR(grid.splitView(field == 0 ? 0 : 1)->horizontalHeader()->sectionSize(field), want, 2) << caption;
        };
        wide(0, "State", "AA");
        wide(20, "CW", "A");
        wide(1, "Mixed", "A");
        EXPECT_EQ(grid.splitScrollBars(0), DataGrid::ScrollBars::None);
        EXPECT_EQ(grid.splitScrollBars(1), DataGrid::ScrollBars::Vertical);
        EXPECT_FALSE(grid.splitAllowSizing(0));
        EXPECT_FALSE(grid.columnAllowSizing(0, 0));
        for (int column : {1, 20, 16})
            EXPECT_FALSE(grid.columnAllowSizing(column, 1)) << column;
        EXPECT_EQ(grid.cellTipDelay(), 100);
    }
}

// Reopening the WAS or WPX display keeps its filter and binds the new rows
// to the tab, leaving the caption as it was; nothing while untracked.
TEST_F(AwardTabsTest, RefreshReopensTheWASAndWPXDisplaysKeepingTheirFilter) {
    AwardProgressUI& ui = awardProgressUI();
    // The boxes are chosen so that each display starts with rows: the WAS states are all unworked,
    // so box 0 shows them, and the two WPX prefixes have letters that boxes 1 to 4 cover. A
    // refresh that lost its rows or its filter would then be noticed.
    const struct {
        Award award;
        void (*refresh)();
        platform::forms::Frame& frame;
        int realtime;
        std::initializer_list<int> boxes;
    } cases[] = {{AwardDisplays::WAS, WASModule::RefreshWASProgress, ui.WASProgressFrame, 2, {0}},
                 {AwardDisplays::WPX, WPXModule::RefreshWPXProgress, ui.WPXProgressFrame, 3, {1, 2, 3, 4}}};
    for (const auto& c : cases) {
        tick(c.award, c.boxes);
        const QStringList before = shown(c.award);
        ASSERT_FALSE(before.isEmpty());
        const QString filter = AwardDisplays::ProgressRecordset(c.award).filter();
        ASSERT_FALSE(filter.isEmpty());
        // A text no module would write: if the refresh redrew the caption, this would be gone.
        c.frame.setCaption(QStringLiteral("as it was"));
        // Keeps hold of the recordset bound before the refresh. It must be closed afterwards,
        // while the display and the tab's position both stand on the new one.
        dao::Recordset old = display(c.award);
        c.refresh();
        EXPECT_FALSE(old.isOpen());
        EXPECT_TRUE(AwardDisplays::ProgressPosition(c.award).recordset() == display(c.award));
        EXPECT_EQ(shown(c.award), before);
        EXPECT_EQ(AwardDisplays::ProgressRecordset(c.award).filter(), filter);
        EXPECT_EQ(c.frame.caption(), QStringLiteral("as it was"));
        // With the award untracked the same call must leave the recordset open and bound. The
        // option goes on again at the end of the pass, so the case leaves the options as it found
        // them.
        Options::SetRealtimeProgressDisplayCheck(c.realtime, false);
        old = display(c.award);
        c.refresh();
        EXPECT_TRUE(old.isOpen());
        Options::SetRealtimeProgressDisplayCheck(c.realtime, true);
    }
}

// "All" and removing the filter leave the frame caption without filter text,
// even when "All" moves a selector (whose handler builds the filter again);
// without a log neither does anything, and with the award untracked removing
// still forgets the text.
TEST_F(AwardTabsTest, AllAndRemovingLeaveTheWASCaptionWithoutFilterText) {
    AwardProgressUI& ui = awardProgressUI();
    const QString plain = QStringLiteral("WAS Award Progress: 5 States");
    // Moves the band off entry 0, so that "All" has to move it back. That move runs the selector's
    // handler, which builds a filter text again; the plain caption after the click shows that the
    // text does not survive.
    ui.WASProgressBandFilterCombo.setListIndex(1);
    tick(AwardDisplays::WAS, {0});
    ASSERT_EQ(ui.WASProgressFrame.caption(), plain + QStringLiteral(" [Filter: by band and progress]"));
    ui.ClearWASProgressFilterCmd.onClick();
    EXPECT_EQ(ui.WASProgressBandFilterCombo.listIndex(), 0);
    EXPECT_EQ(ui.WASProgressFrame.caption(), plain);

    tick(AwardDisplays::WAS, {1});
    ASSERT_TRUE(shown(AwardDisplays::WAS).isEmpty());
    // With the log closed both calls must leave things as they were: no state shown, and the
    // caption still with its count of 0 and its filter text.
    CorvelModule::SetLogOpen(false);
    WASModule::RemoveWASProgressFilter();
    WASModule::UpdateWASAwardProgressCaption();
    EXPECT_TRUE(shown(AwardDisplays::WAS).isEmpty());
    EXPECT_EQ(ui.WASProgressFrame.caption(), QStringLiteral("WAS Award Progress: 0 States [Filter: by progress]"));
    CorvelModule::SetLogOpen(true);
    // Now the five states return. The caption already counts them but keeps the old filter text
    // until UpdateWASAwardProgressCaption runs below.
    WASModule::RemoveWASProgressFilter();
    EXPECT_EQ(shown(AwardDisplays::WAS).size(), 5);
    EXPECT_EQ(ui.WASProgressFrame.caption(), QStringLiteral("WAS Award Progress: 5 States [Filter: by progress]"))
        << "removing does not redraw the caption";
    WASModule::UpdateWASAwardProgressCaption();
    EXPECT_EQ(ui.WASProgressFrame.caption(), plain);

    tick(AwardDisplays::WAS, {1});
    // Untracked, the removal leaves the rows filtered, so the count stays 0, but the text is
    // forgotten: the caption drawn afterwards has no filter part.
    Options::SetRealtimeProgressDisplayCheck(2, false);
    WASModule::RemoveWASProgressFilter();
    Options::SetRealtimeProgressDisplayCheck(2, true);
    EXPECT_TRUE(shown(AwardDisplays::WAS).isEmpty());
    WASModule::UpdateWASAwardProgressCaption();
    EXPECT_EQ(ui.WASProgressFrame.caption(), QStringLiteral("WAS Award Progress: 0 States"));
}

// The WPX grid keeps its one pane, which the operator can neither split nor
// resize, nor any column of it; 60m stands between 80m and 40m, and tips
// float after 100 ms.
TEST_F(AwardTabsTest, TheWPXGridKeepsItsOnePane) {
    platform::forms::DataGrid& grid = awardProgressUI().WPXProgressGrid;
    QHeaderView* header = grid.tableView()->horizontalHeader();
    // Run twice, because laying out a finished grid must again give one pane and the same order of
    // columns.
    for (int pass = 0; pass < 2; ++pass) {
        awardTab(AwardDisplays::WPX).formatGrid();
        EXPECT_EQ(grid.splitCount(), 1);
        EXPECT_FALSE(grid.splitAllowSizing(0));
        QStringList shown;
        for (int v = 0; v < header->count(); ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                shown << grid.columnCaption(header->logicalIndex(v)).trimmed();
        EXPECT_EQ(shown, (QStringList{"Prefix", "Mixed", "SSB", "CW", "Digi", "160m", "80m", "60m", "40m", "30m",
                                      "20m", "17m", "15m", "12m", "10m", "6m"}));
        for (int column : {0, 1, 5, 17})
            EXPECT_FALSE(grid.columnAllowSizing(column)) << column;
        EXPECT_EQ(grid.cellTipDelay(), 100);
        // As wide as the caption after three blanks, or as the field's letters:
        // eight for the prefix, one for a status; the prefix left, the rest centred.
        const QFontMetrics m(QApplication::font());
        // The letters' width is taken with fractions and rounded after the multiplication. For the
        // prefix's eight letters, rounding each letter first could move the sum by several pixels,
        // more than the two allowed.
        const QFontMetricsF mf(QApplication::font());
        for (const auto& [field, caption, letters] :
             {std::tuple{0, "Prefix", 8}, std::tuple{1, "Mixed", 1}, std::tuple{5, "60m", 1}, std::tuple{16, "CW", 1}}) {
            const int want = std::max(m.horizontalAdvance(QStringLiteral("   ") + QLatin1String(caption)),
                                      static_cast<int>(std::lround(letters * mf.horizontalAdvance(QLatin1Char('A')))));
            EXPECT_NEAR(header->sectionSize(field), want, 2) << caption;
        }
        EXPECT_TRUE(grid.columnAlignment(0) & Qt::AlignLeft);
        EXPECT_EQ(grid.columnAlignment(15), Qt::AlignCenter);
    }
}

// The VUCC grid reads Grid, Mixed, the six bands and Sat; a status column is
// as wide as its caption after three blanks or one letter, the Grid column
// as its caption or four letters A, half as wide again while the cells are
// bold.
TEST_F(AwardTabsTest, TheVUCCGridColumnsAreAsWideAsTheirCaptionsOrTheirLetters) {
    platform::forms::DataGrid& grid = awardProgressUI().VUCCProgressGrid;
    QHeaderView* header = grid.tableView()->horizontalHeader();
    const QFontMetrics m(QApplication::font());
    // As in the layout, a column gets the wider of its caption and its letters. The caption "Grid
    // " carries three blanks of its own at the end, and these count in the width on top of the
    // three put in front.
    const auto wide = [&](int field, const char* caption, double letters) {
        const int want = std::max(m.horizontalAdvance(QStringLiteral("   ") + QLatin1String(caption)),
                                  static_cast<int>(std::lround(letters * m.horizontalAdvance(QLatin1Char('A')))));
        EXPECT_NEAR(header->sectionSize(field), want, 2) << caption << " " << letters;
    };
    for (const bool bold : {false, true}) {
        // The option has to be set before formatGrid, which reads it for the width of the Grid
        // column: four letters, or 4 * 1.5 = 6 when bold. The status columns are expected at one
        // letter either way.
        Options::SetDisplayRATBoldCheck(bold);
        awardTab(AwardDisplays::VUCC).formatGrid();
        QStringList shown;
        for (int v = 0; v < header->count(); ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                shown << grid.columnCaption(header->logicalIndex(v));
        EXPECT_EQ(shown, (QStringList{"Grid   ", "Mixed", "6m", "2m", "1.25m", "70cm", "33cm", "23cm", "Sat"}));
        wide(0, "Grid   ", bold ? 6 : 4);
        wide(1, "Mixed", 1);
        wide(2, "6m", 1);
        wide(8, "Sat", 1);
        EXPECT_TRUE(grid.columnAlignment(0) & Qt::AlignLeft);
        EXPECT_EQ(grid.columnAlignment(3), Qt::AlignCenter);
    }
    Options::SetDisplayRATBoldCheck(false);
}

// A filter the database refuses is said with the award's name, and the
// tab shows every row.
TEST_F(AwardTabsTest, ARefusedFilterNamesItsAward) {
    // A field the tables do not have makes the database refuse the expression. The two cases go
    // through the same steps with their own award's filter function and message.
    const struct {
        Award award;
        void (*filter)(const QString&);
        const char* text;
    } cases[] = {{AwardDisplays::VUCC, VUCCModule::FilterVUCCProgress, "Invalid VUCC progress Filter expression"},
                 {AwardDisplays::Marathon, MarathonModule::FilterMarathonProgress,
                  "Invalid Marathon progress Filter expression"}};
    for (const auto& c : cases) {
        // A new script for each award, so that the count of one call means one message for this
        // filter. The answer has to be there before the filter runs.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        c.filter(QStringLiteral("(NoSuchField = 'x')"));
        ASSERT_EQ(dialogs.calls().size(), 1u) << c.text;
        EXPECT_EQ(dialogs.calls()[0].text, QLatin1String(c.text));
        EXPECT_EQ(AwardDisplays::DisplayRecordset(c.award).recordCount(),
                  AwardDisplays::ProgressRecordset(c.award).recordCount())
            << c.text;
    }
}

// While a deferred refresh lives, a display's refilter waits: an inner
// scope's end leaves it to the outermost, whose end filters every held
// display, also when it ends by an exception.
TEST_F(AwardTabsTest, DeferredRefreshFiltersTheHeldDisplaysWhenTheOutermostEnds) {
    // Both scopes are open when Worked is ticked. The end of the inner one must not filter, so the
    // five states still show, and the end of the outer one does, after which none is left because
    // no state is worked.
    EXPECT_EQ(shown(AwardDisplays::WAS).size(), 5);
    {
        AwardDisplays::DeferredProgressRefresh outer;
        {
            AwardDisplays::DeferredProgressRefresh inner;
            tick(AwardDisplays::WAS, {1});
        }
        EXPECT_EQ(shown(AwardDisplays::WAS).size(), 5);
        EXPECT_TRUE(AwardDisplays::DeferredProgressRefresh::holdDetail());
    }
    EXPECT_TRUE(shown(AwardDisplays::WAS).isEmpty());
    EXPECT_FALSE(AwardDisplays::DeferredProgressRefresh::holdFilter(AwardDisplays::WAS));

    AwardProgressUI& ui = awardProgressUI();
    EXPECT_EQ(shown(AwardDisplays::WPX), (QStringList{"2E0", "K1"}));
    // The scope is destroyed while the exception unwinds, so the held WPX refilter has already run
    // when the handler is entered. Inside the scope the 20M choice changes nothing on screen;
    // afterwards K1 alone is left.
    try {
        AwardDisplays::DeferredProgressRefresh scope;
        ui.WPXProgressBandFilterCombo.setListIndex(1);
        ui.WPXProgressBandFilterCombo_Click();
        EXPECT_EQ(shown(AwardDisplays::WPX), (QStringList{"2E0", "K1"}));
        throw std::runtime_error("the loop failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(shown(AwardDisplays::WPX), (QStringList{"K1"}));
}

// A display filtered directly while its refilter is held has what it
// shows: the scope's end does not filter it once more (a save's realtime
// refilters after its award updates).
TEST_F(AwardTabsTest, ADisplayFilteredWhileItsRefilterIsHeldIsNotFilteredAgain) {
    EXPECT_EQ(shown(AwardDisplays::WAS).size(), 5);
    {
        // The boxes ask for Worked alone, which no state meets, while the direct call with an
        // empty filter shows all five. The two results differ, so five states after the scope's
        // end prove that the held refilter was dropped and not just run earlier.
        AwardDisplays::DeferredProgressRefresh scope(AwardDisplays::DeferredProgressRefresh::Spots::Sent);
        tick(AwardDisplays::WAS, {1});
        WASModule::FilterWASProgress(QString());
        EXPECT_EQ(shown(AwardDisplays::WAS).size(), 5);
        EXPECT_FALSE(AwardDisplays::DeferredProgressRefresh::holding()) << "the spots are not held";
    }
    EXPECT_EQ(shown(AwardDisplays::WAS).size(), 5) << "filtered again when the scope ended";
    // Outside the scope an ordinary refilter goes by the boxes again, which still ask for Worked
    // alone, and the display empties.
    AwardDisplays::FilterAgain(AwardDisplays::WAS);
    EXPECT_TRUE(shown(AwardDisplays::WAS).isEmpty());
}

// Checks the whole chain of a double-click: the key of the current row and the column make the
// condition, the award adds its exclusions and start date, and the Log Page Display gets the
// filter and a caption. The entries are made current first, since the handlers read the key from
// there.
TEST_F(AwardTabsTest, CellDoubleClicksFilterTheLogPageDisplay) {
    AwardProgressUI& ui = awardProgressUI();
    goTo(AwardDisplays::IOTA, QStringLiteral("EU-005"));
    goTo(AwardDisplays::WPX, QStringLiteral("K1"));
    goTo(AwardDisplays::VUCC, QStringLiteral("FN42"));
    goTo(AwardDisplays::Marathon, QStringLiteral("291"));
    // The award start dates kept off the begin index by a unary plus.
    const QString iotaTail = QStringLiteral(" and (+QSO_BEGIN >= #1945-11-15#)");
    // A QSO can carry up to four grid squares, so the square is looked for in four items. The
    // pattern ends in "*" because the log may hold longer locators: 'FN42*' also meets FN42aa.
    const QString vuccGrid = QStringLiteral(
        "((GRIDSQUARE like 'FN42*')or(APP_Varnoke_Grid2 like 'FN42*')or(APP_Varnoke_Grid3 like 'FN42*')or"
        "(APP_Varnoke_Grid4 like 'FN42*')) and (+QSO_BEGIN >= #1983-01-01#)");
    const QString year = QString::number(MarathonProgressTableDefinitions::GetMarathonYear());
    // The expected texts are compared exactly, blanks included. Where the caption differs from the
    // plain condition it is spelled out: VUCC uses other item names there and omits the start
    // date, and a Digital cell without modes says so in words in place of FALSE.
    struct Case {
        platform::forms::DataGrid* grid;
        void (AwardProgressUI::*handler)();
        int column;
        QString filter, caption; // caption "" for "Filter: " and the filter
    } cases[] = {
        {&ui.IOTAProgressGrid, &AwardProgressUI::IOTAProgressGrid_DblClick, 1,
         "(IOTA = 'EU-005')" + exclusion("IOTAVerified") + iotaTail, "Filter: (IOTA = 'EU-005')"},
        {&ui.IOTAProgressGrid, &AwardProgressUI::IOTAProgressGrid_DblClick, 4,
         "((IOTA = 'EU-005')) and (Freq<50)" + exclusion("IOTAVerified") + iotaTail,
         "Filter: ((IOTA = 'EU-005')) and (Freq<50)"},
        {&ui.IOTAProgressGrid, &AwardProgressUI::IOTAProgressGrid_DblClick, 5,
         "((IOTA = 'EU-005')) and (Freq>=50)" + exclusion("IOTAVerified") + iotaTail, ""},
        {&ui.WPXProgressGrid, &AwardProgressUI::WPXProgressGrid_DblClick, 8,
         "(PFX = 'K1') and (Band = '20M')" + exclusion("WPXVerified"), "Filter: (PFX = 'K1') and (Band = '20M')"},
        {&ui.WPXProgressGrid, &AwardProgressUI::WPXProgressGrid_DblClick, 15,
         "(PFX = 'K1') and (Mode = 'SSB')" + exclusion("WPXVerified"), ""},
        {&ui.WPXProgressGrid, &AwardProgressUI::WPXProgressGrid_DblClick, 17, "FALSE" + exclusion("WPXVerified"),
         "Filter: no modes count for Digital"},
        {&ui.VUCCProgressGrid, &AwardProgressUI::VUCCProgressGrid_DblClick, 3,
         vuccGrid + " and (Band = '2M')  and (PROP_MODE <> 'SAT')" + exclusion("VUCCVerified"),
         "Filter: (Gridquare = 'FN42') and (Band = '2M')  and (PropMode <> 'SAT')"},
        {&ui.VUCCProgressGrid, &AwardProgressUI::VUCCProgressGrid_DblClick, 8,
         vuccGrid + " and (PROP_MODE = 'SAT')" + exclusion("VUCCVerified"),
         "Filter: (Gridquare = 'FN42') and (PropMode = 'SAT')"},
        {&ui.MarathonProgressGrid, &AwardProgressUI::MarathonProgressGrid_DblClick, 10,
         "(DXCCID = '291') and (Band = '20M') and (QSO_BEGIN >=#" + year + "-01-01#)" + exclusion("QSL_RCVD"), ""},
        {&ui.MarathonProgressGrid, &AwardProgressUI::MarathonProgressGrid_DblClick, 3,
         "(DXCCID = '291') and (QSO_BEGIN >= #" + year + "-01-01#)" + exclusion("QSL_RCVD"), ""},
    };
    for (const Case& c : cases) {
        doubleClick(*c.grid, c.column, c.handler);
        EXPECT_EQ(logFilters.displayFilter.toStdString(), c.filter.toStdString()) << c.column;
        QString caption = c.caption;
        // For the cases with an empty caption the expected one is made from the filter: cut before
        // the exclusions, which also drops the IOTA start date behind them, with "Filter: " put in
        // front. Thus "(PFX = 'K1') and (Mode = 'SSB')" is what remains for column 15 of WPX.
        if (caption.isEmpty()) {
            caption = c.filter;
            caption.truncate(caption.indexOf(QStringLiteral(" AND (NOT CALL")));
            caption.prepend(QStringLiteral("Filter: "));
        }
        EXPECT_EQ(logFilters.displayFilterCaption.toStdString(), caption.toStdString()) << c.column;
        // doubleClick() set the tab to -1, so a 0 here comes from the handler, which brings up the
        // Log Page Display.
        EXPECT_EQ(shellNotices().shownTab(), 0);
    }
    // A prefix holding an apostrophe stays one literal of the condition.
    WPXModule::ShowWPXCellInLog(1, QStringLiteral("O'1"));
    // The apostrophe is doubled, as SQL asks inside a literal. Undoubled, the literal would end
    // after the O and the rest would break the condition.
    EXPECT_EQ(logFilters.displayFilter, QStringLiteral("(PFX = 'O''1')") + exclusion("WPXVerified"));
    // Columns without a condition filter nothing.
    for (auto [grid, handler, column] : {std::tuple{&ui.IOTAProgressGrid, &AwardProgressUI::IOTAProgressGrid_DblClick, 2},
                                         std::tuple{&ui.MarathonProgressGrid, &AwardProgressUI::MarathonProgressGrid_DblClick, 4}}) {
        // Neither the reset filter nor tab -1 has changed, so the handler left before it touched
        // the log display, and did not send an empty filter that would show the whole log.
        doubleClick(*grid, column, handler);
        EXPECT_TRUE(logFilters.displayFilter.isEmpty());
        EXPECT_EQ(shellNotices().shownTab(), -1);
    }
    // Marathon zones and regions.
    EXPECT_EQ(MarathonModule::GetMarathonCodeFilter(QStringLiteral("Z5")), QStringLiteral("(CQZ = '5')"));
    EXPECT_EQ(MarathonModule::GetMarathonCodeFilter(QStringLiteral("206-IT9")),
              QStringLiteral("(APP_Varnoke_REGION = 'IT9')"));
}

TEST_F(AwardTabsTest, WASCellsFollowTheStateRules) {
    AwardProgressUI& ui = awardProgressUI();
    const QString suffix = exclusion("WASVerified");
    // Each case joins up to four terms in a fixed order: the entity, the state, the QRP limit if
    // the option is on, and the column's band or mode. Column 16 with QRP gives the power term
    // (above 0, at most 5) and then satellite; columns 0 and 1 add nothing.
    struct Case {
        const char* state;
        int column;
        bool qrp;
        QString filter;
    } cases[] = {
        {"MD", 1, false, "(DXCCID='291') and ((STATE='MD') or (STATE='DC'))"},
        {"AK", 0, false, "(DXCCID='6') and (STATE='AK')"},
        {"HI", 7, false, "(DXCCID='110') and (STATE='HI') and (Band = '20M')"},
        {"CT", 16, true, "(DXCCID='291') and (STATE='CT') and (TX_Power>0) and (TX_Power<=5) and (PROP_MODE = 'SAT')"},
        {"CT", 19, false, "(DXCCID='291') and (STATE='CT') and (MODE IN ('SSB', 'AM', 'FM', 'DIGVOICE'))"},
        // The RTTY column counts the mode RTTY alone, whatever the mode table flags.
        {"CT", 21, false, "(DXCCID='291') and (STATE='CT') and (Mode = 'RTTY')"},
    };
    for (const Case& c : cases) {
        Options::SetWASQRPCheck(c.qrp);
        goTo(AwardDisplays::WAS, QString::fromLatin1(c.state));
        // A double-click counts only after a click on a cell, since a click on a heading switches
        // it off, as shown further down. The click here stands for the first half of the
        // operator's double-click.
        ui.WASProgressGrid_Click();
        doubleClick(ui.WASProgressGrid, c.column, &AwardProgressUI::WASProgressGrid_DblClick);
        EXPECT_EQ(logFilters.displayFilter.toStdString(), (c.filter + suffix).toStdString()) << c.state << c.column;
        EXPECT_EQ(logFilters.displayFilterCaption, QStringLiteral("Filter: ") + c.filter);
    }
    Options::SetWASQRPCheck(false);
    // The band and mode conditions themselves: a column that names no band
    // or mode gives an empty comparison, and the band condition is logged.
    const QString errorLog = Common::ErrorLogPathname();
    // The conditions are traced to the error log while debugging is on, so the log is moved to the
    // test's own folder. The old path was saved first and goes back in after the reading, so that
    // later reports do not land in a folder about to be deleted.
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    Common::SetDebug(true);
    EXPECT_EQ(WASModule::GetWASBandFilter(14), QStringLiteral("(Band = '1.25M')"));
    // Column 2 is not a band, so the name is empty and the condition compares with ''. The same
    // goes for mode column 18, and for columns 2 and 14 on the WPX tab.
    EXPECT_EQ(WASModule::GetWASBandFilter(2), QStringLiteral("(Band = '')"));
    EXPECT_EQ(WASModule::GetWASModeFilter(25), QStringLiteral("(Mode = 'FT4')"));
    EXPECT_EQ(WASModule::GetWASModeFilter(18), QStringLiteral("(Mode = '')"));
    // The WPX tab's conditions alike.
    EXPECT_EQ(WPXModule::GetWPXBandFilter(5), QStringLiteral("(Band = '60M')"));
    EXPECT_EQ(WPXModule::GetWPXBandFilter(2), QStringLiteral("(Band = '')"));
    EXPECT_EQ(WPXModule::GetWPXModeFilterInfo(15), QStringLiteral("(Mode = 'SSB')"));
    EXPECT_EQ(WPXModule::GetWPXModeFilterInfo(16), QStringLiteral("(Mode = 'CW')"));
    EXPECT_EQ(WPXModule::GetWPXModeFilterInfo(14), QStringLiteral("(Mode = '')"));
    Common::SetDebug(false);
    {
        QFile log(Common::ErrorLogPathname());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("   GetWASBandFilter = (Band = '1.25M')")));
        EXPECT_TRUE(text.contains(QStringLiteral("WASModule.GetWASModeFilter")));
        EXPECT_TRUE(text.contains(QStringLiteral("   GetWPXBandFilter = (Band = '60M')")));
        EXPECT_TRUE(text.contains(QStringLiteral("WPXModule.GetWPXModeFilterInfo")));
    }
    Common::Initialize(errorLog);
    // Digital without any WAS digital mode shows nothing.
    CorvelModule::ResetModeTableState();
    // The mode table was just reset, so no mode is flagged as digital for WAS. The condition
    // becomes FALSE, with the exclusions still behind it, and the log display shows no QSO where a
    // missing term would show those of every mode.
    doubleClick(ui.WASProgressGrid, 22, &AwardProgressUI::WASProgressGrid_DblClick);
    EXPECT_EQ(logFilters.displayFilter, QStringLiteral("FALSE") + suffix);
    EXPECT_EQ(logFilters.displayFilterCaption, QStringLiteral("Filter: no modes count for Digital"));
    // After a heading click a double-click does nothing, until a cell is clicked.
    ui.WASProgressGrid_HeadClick();
    // The heading click leaves a mark that the double-click obeys, and the filter stays as
    // doubleClick() reset it. The cell click that follows takes the mark away.
    doubleClick(ui.WASProgressGrid, 1, &AwardProgressUI::WASProgressGrid_DblClick);
    EXPECT_TRUE(logFilters.displayFilter.isEmpty());
    ui.WASProgressGrid_Click();
    doubleClick(ui.WASProgressGrid, 1, &AwardProgressUI::WASProgressGrid_DblClick);
    EXPECT_FALSE(logFilters.displayFilter.isEmpty());
    // The tip names the state.
    const int ct = static_cast<int>(shown(AwardDisplays::WAS).indexOf(QStringLiteral("CT")));
    // The tips take a row of the display and a column, so the row of CT is looked up in the sorted
    // list. A tip opens with the cell's text: "CT" in column 0, and nothing before the dash in the
    // 20 m cell, which is unworked.
    EXPECT_EQ(ui.WASProgressGrid_FetchCellTips(ct, 0), QStringLiteral("CT - Connecticut"));
    EXPECT_EQ(ui.WASProgressGrid_FetchCellTips(ct, 7),
              QStringLiteral(" - Connecticut is not worked on 20m; double-click to filter the Log Page Display"));
}

TEST_F(AwardTabsTest, OnlyTheMyQTHsThatCountRestrictTheFilter) {
    AwardProgressUI& ui = awardProgressUI();
    // The myQTHs have to be in place before the double-clicks, which read them to build the last
    // term. The other tests have none, so their filters end without it.
    addMyQTHs();
    goTo(AwardDisplays::WAS, QStringLiteral("CT"));
    doubleClick(ui.WASProgressGrid, 1, &AwardProgressUI::WASProgressGrid_DblClick);
    // HOME and O'X are flagged "Y" for WAS and BOAT "N". The list runs from the myQTH added last
    // to the first, and the apostrophe in O'X is doubled so that the name stays one literal.
    EXPECT_TRUE(logFilters.displayFilter.endsWith(QStringLiteral(" AND MYQTHID in ('O''X','HOME')")))
        << logFilters.displayFilter.toStdString();
    EXPECT_FALSE(logFilters.displayFilterCaption.contains(QStringLiteral("MYQTHID")));
    // IOTA and the Marathon count a myQTH with an empty flag.
    goTo(AwardDisplays::IOTA, QStringLiteral("EU-005"));
    doubleClick(ui.IOTAProgressGrid, 0, &AwardProgressUI::IOTAProgressGrid_DblClick);
    EXPECT_TRUE(logFilters.displayFilter.endsWith(QStringLiteral(" AND MYQTHID in ('BOAT','HOME')")));
    goTo(AwardDisplays::Marathon, QStringLiteral("Z5"));
    doubleClick(ui.MarathonProgressGrid, 1, &AwardProgressUI::MarathonProgressGrid_DblClick);
    EXPECT_TRUE(logFilters.displayFilter.endsWith(QStringLiteral(" AND MYQTHID in ('BOAT','HOME')")));
    // WPX has no myQTH term.
    goTo(AwardDisplays::WPX, QStringLiteral("K1"));
    // The three myQTHs are still there, so a missing term is due to the award and not to an empty
    // list.
    doubleClick(ui.WPXProgressGrid, 1, &AwardProgressUI::WPXProgressGrid_DblClick);
    EXPECT_FALSE(logFilters.displayFilter.contains(QStringLiteral("MYQTHID")));
}

// myQTHs kept without the award flags: WAS reports the failure and leaves
// the Log Page Display alone; IOTA leaves such a myQTH out and filters.
TEST_F(AwardTabsTest, AMyQTHWhoseFlagCannotBeReadStopsOnlyTheAwardsThatSaySo) {
    AwardProgressUI& ui = awardProgressUI();
    // The table has the names and no flag columns at all, so reading a flag fails. That differs
    // from the empty flag of BOAT in the test above, which can be read and is counted by IOTA and
    // the Marathon.
    dao::TableDef qths = db.createTableDef(QStringLiteral("QTHs"));
    qths.appendField(dao::FieldInfo::make(QStringLiteral("MYQTHID"), dao::FieldType::Text, 64));
    db.appendTableDef(qths);
    addRow(db, "QTHs", {{"MYQTHID", "HOME"}});
    addRow(db, "QTHs", {{"MYQTHID", "BOAT"}});
    logSession().display().bindMyQTHs(db.openRecordset(QStringLiteral("QTHs"), dao::RecordsetType::Dynaset));
    for (const char* id : {"HOME", "BOAT"})
        MyQTHModule::AddToCache(QString::fromLatin1(id), true, true, true, true);
    // Counts the failures logged under the handler's name. A log that cannot be opened, as before
    // its first entry, counts as 0. The test compares the count before and after, since the log
    // may already hold such entries.
    const auto reports = [] {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly)
                   ? static_cast<int>(QString::fromUtf8(file.readAll()).count(QStringLiteral("WASProgressGrid_DblClick")))
                   : 0;
    };
    const int reported = reports();
    goTo(AwardDisplays::WAS, QStringLiteral("CT"));
    doubleClick(ui.WASProgressGrid, 1, &AwardProgressUI::WASProgressGrid_DblClick);
    EXPECT_TRUE(logFilters.displayFilter.isEmpty()) << logFilters.displayFilter.toStdString();
    // Exactly one more entry, and the filter still empty from doubleClick(): the WAS handler
    // stopped before it changed the log display.
    EXPECT_EQ(reports(), reported + 1);
    goTo(AwardDisplays::IOTA, QStringLiteral("EU-005"));
    doubleClick(ui.IOTAProgressGrid, 0, &AwardProgressUI::IOTAProgressGrid_DblClick);
    // The award's own condition stands, and since both myQTHs were left out there is no MYQTHID
    // term; an empty list would not be a valid one.
    EXPECT_TRUE(logFilters.displayFilter.startsWith(QStringLiteral("(IOTA = 'EU-005')")));
    EXPECT_FALSE(logFilters.displayFilter.contains(QStringLiteral("MYQTHID")));
}

TEST_F(AwardTabsTest, CellTipsExplainTheirCells) {
    AwardProgressUI& ui = awardProgressUI();
    // With the deleted groups shown EU-006 is row 1 and NA-001 row 2. Without them the rows would
    // move up and the tips below would speak of other groups.
    ui.IOTAIncludeDeletedCheck.setValue(1);
    ASSERT_EQ(shown(AwardDisplays::IOTA), (QStringList{"EU-005", "EU-006", "NA-001"}));
    // IOTA rows: EU-005, EU-006, NA-001.
    EXPECT_EQ(ui.IOTAProgressGrid_FetchCellTips(2, 4), QStringLiteral(" - Somewhere is unworked for HF"));
    EXPECT_EQ(ui.IOTAProgressGrid_FetchCellTips(1, 2), QStringLiteral("D - Gone status is deleted"));
    // A cell with a status offers the double-click, while the unworked HF cell and the RSGB column
    // above do not. The letter in front is the cell's own, here the "C" written for MIXED in
    // SetUp.
    EXPECT_EQ(ui.IOTAProgressGrid_FetchCellTips(1, 1),
              QStringLiteral("C - Gone is confirmed for Mixed; double-click to filter the Log Page Display"));
    // WPX rows: 2E0, K1.
    EXPECT_EQ(ui.WPXProgressGrid_FetchCellTips(1, 0), QStringLiteral("K1 - WPX Prefix"));
    EXPECT_EQ(ui.WPXProgressGrid_FetchCellTips(1, 8),
              QStringLiteral("W - K1 is worked on 20m; double-click to filter the Log Page Display"));
    // VUCC rows: EM10, FN42.
    EXPECT_EQ(ui.VUCCProgressGrid_FetchCellTips(0, 7),
              QStringLiteral("R - Grid EM10 is worked on 23cm and confirmation has been requested; double-click to "
                             "filter the Log Page Display"));
    EXPECT_EQ(ui.VUCCProgressGrid_FetchCellTips(1, 0), QStringLiteral("FN42 - Maidenhead grid square"));
    Options::SetTooltipsCheckbox(false);
    // The same cell as above, which had a tip a moment ago, so the empty text is due to the option
    // alone.
    EXPECT_EQ(ui.VUCCProgressGrid_FetchCellTips(0, 7), QString());
}

TEST_F(AwardTabsTest, PanelControlsExplainWhatTheyShow) {
    AwardProgressUI& ui = awardProgressUI();
    // One box of each award, at a different index where possible, so that both the award's own
    // noun and the wording of each of the six statuses are covered. The boxes share the numbering
    // that tick() uses.
    const struct {
        platform::forms::Control& control;
        const char* tip;
    } cases[] = {
        {ui.ProgressStatusCheck[0], "click to show entities that have not been worked"},
        {ui.WAZProgressStatusCheck[1], "click to show CQ zones that have been worked, but not requested or confirmed"},
        {ui.WASProgressStatusCheck[2], "click to show US States that have been worked and requested, but not confirmed"},
        {ui.WPXProgressStatusCheck[3], "click to show WPX prefixes that have been confirmed but not verified"},
        {ui.IOTAProgressStatusCheck[4], "click to show IOTA groups that have been worked, confirmed, and verified"},
        {ui.VUCCProgressStatusCheck[5], "click to show grid squares that have not been verified"},
        {ui.MarathonProgressStatusCheck[1], "click to show Marathon countries and zones that have been worked"},
        {ui.WAZProgressReportCmd, "click to generate a report showing the CQ zones matching the Progress Filter"},
        {ui.IncludeDeletedCheck, "when checked, include deleted DXCC entities"},
        {ui.IOTAIncludeDeletedCheck, "when checked, include deleted IOTA Groups"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.control.toolTipText(), QString::fromLatin1(c.tip));
    // The Marathon panel is one row: All, Submission, Report.
    EXPECT_EQ(ui.MarathonProgressSubmissionCmd.top(), ui.ClearMarathonProgressFilterCmd.top());
    EXPECT_EQ(ui.MarathonProgressReportCmd.top(), ui.ClearMarathonProgressFilterCmd.top());
    EXPECT_GT(ui.MarathonProgressSubmissionCmd.left(), ui.ClearMarathonProgressFilterCmd.left());
    EXPECT_GT(ui.MarathonProgressReportCmd.left(), ui.MarathonProgressSubmissionCmd.left());
}

TEST_F(AwardTabsTest, KeysJumpByTheirTabsRules) {
    AwardProgressUI& ui = awardProgressUI();
    // Each grid has its own idea of a useful key: WPX jumps on a digit, the others here on a
    // letter in either case. The Marathon searches the name and not the code, so 'k' finds the
    // entry whose NAME is K.
    ui.WPXProgressGrid_KeyPress('2');
    EXPECT_EQ(current(AwardDisplays::WPX), QStringLiteral("2E0"));
    ui.WPXProgressGrid_KeyPress('K'); // letters do nothing here
    EXPECT_EQ(current(AwardDisplays::WPX), QStringLiteral("2E0"));
    ui.IOTAProgressGrid_KeyPress('n');
    EXPECT_EQ(current(AwardDisplays::IOTA), QStringLiteral("NA-001"));
    ui.WASProgressGrid_KeyPress('w');
    EXPECT_TRUE(current(AwardDisplays::WAS).startsWith(QLatin1Char('W')));
    ui.MarathonProgressGrid_KeyPress('k');
    EXPECT_EQ(display(AwardDisplays::Marathon).value(QStringLiteral("NAME")).toString(), QStringLiteral("K"));
}

TEST_F(AwardTabsTest, MarathonYearsAreAskedAndChecked) {
    AwardProgressUI& ui = awardProgressUI();
    testsupport::DialogScript dialogs;
    ui.MarathonReportShift = 2; // Ctrl
    // Three ways to be refused: too early, too late and not a number. The script answers in the
    // order of asking, first the input and then the message, and after each round the command must
    // be over.
    for (const char* typed : {"1899", "2999", "abc"}) {
        dialogs.answerInput(QString::fromLatin1(typed)).answerMsgBox(platform::vbOK);
        ui.MarathonProgressReportCmd_Click();
        EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Invalid year")) << typed;
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    // The year is asked, and refused, with the main window free.
    bool heldWhileAsked = true;
    // The answer is a function, so it runs while the message is on screen and can see whether a
    // command is in progress then. The variable starts as true: if the message never came, the
    // check below would fail.
    dialogs.answerInput(QStringLiteral("abc")).answerMsgBox([&heldWhileAsked](const platform::ScriptedDialogs::Call&) {
        heldWhileAsked = logSession().lock().commandInProgress();
        return platform::vbOK;
    });
    ui.MarathonProgressReportCmd_Click();
    EXPECT_FALSE(heldWhileAsked);
    const size_t before = dialogs.calls().size();
    // An empty answer is taken as giving up: the prompt is the one new call, with no "Invalid
    // year" after it.
    dialogs.answerInput(QString());
    ui.MarathonProgressReportCmd_Click();
    EXPECT_EQ(dialogs.calls().size(), before + 1); // the prompt alone
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Report progress for what year?"));

    // Submission with a filtered log: asked; No keeps the filter.
    ui.MarathonSubmissionShift = 2;
    logFilters.displayFilter = QStringLiteral("(Band = '20M')");
    // Three answers in the order they are used: No to removing the log's filter, a bad year, and
    // the message about it. The bad year ends the command before a submission is made, so the
    // filter seen below is the one the No kept.
    dialogs.answerMsgBox(platform::vbNo).answerInput(QStringLiteral("abc")).answerMsgBox(platform::vbOK);
    ui.MarathonProgressSubmissionCmd_Click();
    EXPECT_EQ(logFilters.displayFilter, QStringLiteral("(Band = '20M')"));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("CQ DX Marathon Submission"));
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Invalid year"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// The Marathon's report and submission show the log grid again at their
// end, also after a failure, and free the main window.
struct FailingMarathonReports : AwardReportsLink {
    // Stands in for a report that fails halfway. The submission generates the Marathon report
    // through this link, so the exception reaches it from inside its command.
    bool GenerateMarathonReport(int, bool, bool, int, QString&) override { throw std::runtime_error("disk full"); }
};

TEST_F(AwardTabsTest, MarathonReportAndSubmissionShowTheLogGridAgain) {
    AwardProgressUI& ui = awardProgressUI();
    testsupport::DialogScript dialogs;
    // An empty filter and unshifted commands keep both from asking anything, which the last check
    // relies on: a prompt would show up among the dialog calls.
    logFilters.displayFilter.clear();
    const int before = logDisplayNotices().logGridShows();
    ui.MarathonReportShift = 0;
    ui.MarathonProgressReportCmd_Click();
    EXPECT_EQ(logDisplayNotices().logGridShows(), before + 1);

    FailingMarathonReports failing;
    // The link points at a local object, so it is set back to null right after the click and
    // before the checks. The year is put into the setup form beforehand, as the unshifted
    // submission does not ask for it.
    Link<AwardReportsLink>::install(&failing);
    ui.MarathonSubmissionShift = 0;
    marathonSetup().MarathonYear.setText(QString::number(platform::Clock::current().nowUtc().date().year()));
    ui.MarathonProgressSubmissionCmd_Click();
    Link<AwardReportsLink>::install(nullptr);
    // One show from the report and one from the failed submission. The count going up the second
    // time, and the lock being free, show that the closing steps run although the report threw.
    EXPECT_EQ(logDisplayNotices().logGridShows(), before + 2);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace

// Takes the two table reports through success, nothing ticked, nothing matching and a file that
// cannot be written. The URL catcher keeps the path of each report opened, so the number of paths
// tells whether a step produced one.
TEST_F(AwardTabsTest, TheWASAndWPXTableReportsNumberTheShownKeysUnderThePanelsChoice) {
    AwardProgressUI& ui = awardProgressUI();
    testsupport::DialogScript dialogs;
    UrlCatcher catcher;
    Options::SetMyCallsign(QStringLiteral("w1aw/4"));
    // The lines of the report just opened, the file removed.
    auto opened = [&catcher]() {
        // Reads the newest report and deletes it, so that the report folder does not fill up. If
        // nothing was opened, or the file cannot be read, the list is empty and the size checks
        // after the call stop the test before a line is indexed.
        if (catcher.paths().isEmpty())
            return QStringList();
        QFile file(catcher.paths().back());
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        file.remove();
        return text.split(QStringLiteral("\r\n"));
    };
    // Makes the expected lines: three blanks, the number right-aligned in four places, a colon and
    // a blank. The first key AK gives "      1: AK".
    auto numbered = [](const QStringList& keys) {
        QStringList lines;
        for (int i = 0; i < keys.size(); ++i)
            lines << QStringLiteral("   %1: ").arg(i + 1, 4) + keys[i];
        return lines;
    };

    // WAS with ANY and MIXED: no band or mode line.
    const QStringList states = shown(AwardDisplays::WAS);
    ASSERT_FALSE(states.isEmpty());
    ui.WASProgressReportCmd_Click();
    ASSERT_EQ(catcher.paths().size(), 1);
    // The call is "w1aw/4": the slash cannot stand in a file name and becomes a dash there, while
    // the heading in the file has the call in capitals with its slash.
    EXPECT_TRUE(catcher.paths().back().startsWith(CorvelModule::ReportFolderName() + QStringLiteral("/w1aw-4 WAS Progress ")))
        << catcher.paths().back().toStdString();
    QStringList lines = opened();
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("W1AW/4 WAS Progress "))) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1, 4), (QStringList{QString(), QStringLiteral("Status = Unworked or Worked or Requested or "
                                                                     "Confirmed or Verified"),
                                           QString(), QString()}));
    // The text ends with a line break, so splitting it leaves one empty line at the end, which is
    // added to the expected list.
    EXPECT_EQ(lines.mid(5), numbered(states) << QString());

    // WPX on 20 m, Unverified alone: the band line, then the shown prefixes.
    ui.WPXProgressBandFilterCombo.setListIndex(1);
    tick(AwardDisplays::WPX, {5});
    const QStringList prefixes = shown(AwardDisplays::WPX);
    ASSERT_FALSE(prefixes.isEmpty());
    ui.WPXProgressReportCmd_Click();
    ASSERT_EQ(catcher.paths().size(), 2);
    lines = opened();
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("W1AW/4 WPX Progress ")));
    EXPECT_EQ(lines.mid(1, 5), (QStringList{QString(), QStringLiteral("Band = 20M"), QStringLiteral("Status = Unverified"),
                                           QString(), QString()}));
    EXPECT_EQ(lines.mid(6), numbered(prefixes) << QString());

    // Nothing ticked, or nothing shown: told, and no file.
    tick(AwardDisplays::WPX, {});
    dialogs.answerMsgBox(platform::vbOK);
    ui.WPXProgressReportCmd_Click();
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No status boxes checked in the WPX Award Progress Filter panel"));
    EXPECT_EQ(dialogs.calls().back().title, CorvelModule::GetProgramName());
    // Applies FALSE directly and leaves the boxes ticked. The command therefore gets past the
    // check for boxes and meets the empty display, which has a message of its own. WPX needs a box
    // ticked again first, because its boxes were cleared above.
    WASModule::FilterWASProgress(QStringLiteral("FALSE"));
    dialogs.answerMsgBox(platform::vbOK);
    ui.WASProgressReportCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No WAS States match the specified criteria"));
    tick(AwardDisplays::WPX, {1});
    WPXModule::FilterWPXProgress(QStringLiteral("FALSE"));
    dialogs.answerMsgBox(platform::vbOK);
    ui.WPXProgressReportCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No WPX Prefixes match the specified criteria"));
    EXPECT_EQ(dialogs.calls().back().title, CorvelModule::GetProgramName());
    EXPECT_EQ(catcher.paths().size(), 2);
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // A report that cannot be written goes to the error log under its own
    // name; nothing is opened or said, and the pointer is the default again
    // whatever it was before.
    tick(AwardDisplays::WPX, {1, 2, 3, 4, 5});
    ASSERT_FALSE(shown(AwardDisplays::WPX).isEmpty());
    const QString today = platform::ole::isoDate(
        platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime()));
    // A folder with the very name of today's report: a file of that name cannot be opened for
    // writing, so the report must fail. The date is the local one, as in the report's own file
    // name.
    const QString blocked =
        CorvelModule::ReportFolderName() + QStringLiteral("/w1aw-4 WPX Progress ") + today + QStringLiteral(".txt");
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QString errorLog = Common::ErrorLogPathname();
    Common::Initialize(dir.path() + QStringLiteral("/ReportErrorLog.txt"));
    const size_t told = dialogs.calls().size();
    // Sets the hourglass beforehand, so that the default pointer seen afterwards must come from
    // the command's closing steps and is not simply how it was.
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    ui.WPXProgressReportCmd_Click();
    QFile log(Common::ErrorLogPathname());
    const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    // The saved path and the folder are put back before the checks, so neither outlives the test
    // if a check fails. The log was read just above, while its own path was still set.
    Common::Initialize(errorLog);
    QDir(blocked).removeRecursively();
    EXPECT_TRUE(logged.contains(QStringLiteral("WPXModule.GenerateWPXProgressTableReport"))) << logged.toStdString();
    EXPECT_EQ(catcher.paths().size(), 2);
    EXPECT_EQ(dialogs.calls().size(), told);
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// The IOTA list: each shown group with its name, under the continent and
// category chosen, the statuses ticked (not "Unverified") and whether deleted
// groups are in.
TEST_F(AwardTabsTest, TheIOTATableReportNamesEachShownGroup) {
    AwardProgressUI& ui = awardProgressUI();
    testsupport::DialogScript dialogs;
    UrlCatcher catcher;
    Options::SetMyCallsign(QStringLiteral("w1aw/4"));
    // Keeps the two changes from filtering the tab on their own; tick() below filters once for
    // both and the boxes.
    CorvelModule::SetIgnoreProgressFilterFlag(true);
    ui.IOTAIncludeDeletedCheck.setValue(1);
    ui.IOTAProgressContFilterCombo.setListIndex(1); // EU
    CorvelModule::SetIgnoreProgressFilterFlag(false);
    tick(AwardDisplays::IOTA, {0, 1, 3, 5});
    ASSERT_EQ(shown(AwardDisplays::IOTA), (QStringList{"EU-005", "EU-006"}));
    ui.IOTAProgressReportCmd_Click();
    ASSERT_EQ(catcher.paths().size(), 1);
    EXPECT_TRUE(catcher.paths().back().startsWith(CorvelModule::ReportFolderName() + QStringLiteral("/w1aw-4 IOTA Progress ")))
        << catcher.paths().back().toStdString();
    QFile file(catcher.paths().back());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    file.remove();
    ASSERT_GE(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("W1AW/4 IOTA Progress "))) << lines[0].toStdString();
    // Boxes 0, 1 and 3 are named in the status line and box 5 is left out. EU-005 is "W" and
    // EU-006 is "C", and the latter is in because of the deleted box. Two blanks part the group
    // from its name, and the last empty line follows the final line break.
    EXPECT_EQ(lines.mid(1), (QStringList{QString(), QStringLiteral("Continent = EU"),
                                         QStringLiteral("Status = Unworked or Worked or Confirmed"),
                                         QStringLiteral("Deleted Groups Included"), QString(), QString(),
                                         QStringLiteral("      1: EU-005  Great Britain"),
                                         QStringLiteral("      2: EU-006  Gone"), QString()}));

    // "Unverified" alone counts as nothing ticked.
    tick(AwardDisplays::IOTA, {5});
    dialogs.answerMsgBox(platform::vbOK);
    ui.IOTAProgressReportCmd_Click();
    ASSERT_FALSE(dialogs.calls().empty());
    // Groups do show with this box alone, since neither is "V", yet the report refuses. The check
    // goes by the statuses it can name and not by the rows on screen.
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No status boxes checked in the IOTA Award Progress Filter panel"));
    EXPECT_EQ(catcher.paths().size(), 1);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

namespace {

// The DXCC status boxes and the two "include deleted" boxes keep their
// states under their own keys, as "0" or "1" (never "False").
TEST(AwardFilterBoxSavers, EachBoxWritesItsStateUnderItsKey) {
    // This test has no fixture and so no log. The flag keeps the box clicks from filtering while
    // they still save their state.
    CorvelModule::SetIgnoreProgressFilterFlag(true);
    AwardProgressUI& ui = awardProgressUI();
    const auto stored = [](const char* key) {
        // The fallback is a text no box would write, so a key that was not saved shows up as
        // "<absent>" and cannot pass for "0".
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                        QString::fromLatin1(key), QStringLiteral("<absent>"));
    };
    const struct {
        platform::forms::CheckBox* box;
        const char* key;
    } boxes[] = {
        {&ui.ProgressStatusCheck[5], "ProgressStatus5"},
        {&ui.ProgressStatusCheck[0], "ProgressStatus0"},
        {&ui.IncludeDeletedCheck, "IncludeDeleted"},
        {&ui.IOTAIncludeDeletedCheck, "IncludeIOTADeleted"},
    };
    for (const auto& b : boxes) {
        // Ticks first and clears second, so that the "0" is written by a real change of the box
        // and replaces a "1" already stored under the key.
        for (int value : {1, 0}) {
            b.box->setValue(value);
            EXPECT_EQ(stored(b.key), QString::number(value)) << b.key;
        }
    }
    EXPECT_EQ(ui.ProgressStatusCheck[5].caption(), QStringLiteral("Unverified"));
    EXPECT_EQ(ui.ProgressStatusCheck[0].caption(), QStringLiteral("Unworked"));
    CorvelModule::SetIgnoreProgressFilterFlag(false);
    // The forms were made without the fixture and their boxes were changed here, so they are
    // destroyed and the next use makes new ones. The reference ui must not be used after this.
    platform::forms::destroyDefaultInstances();
}

} // namespace
