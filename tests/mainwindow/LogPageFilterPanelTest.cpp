// The filter panel's commands and the filter text box's keys: the last
// filter code each command records, Enter repeating the last kind with the
// box's new text, bare clears, the DXCC button's prefix and lookup forms,
// the SQL filters' codes and the navigation keys.
#include "MainWindowFixture.h"
#include "LoggedQSOs.h"

#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LotWFilter.h"
#include "reference/lookups/MembershipDatabases.h"
#include "reference/myqth/MyQTHsTab.h"
#include "support/TempDir.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "platform/forms/Keys.h"
#include "tools/AdvancedFilter.h"

namespace {

class LogPageFilterPanelTest : public MainWindowTest {
protected:
    // The program on a log of four QSOs (W1AW twice, a VE3), past its
    // deferred start, on the newest QSO.
    CorvelMain& startOnLog() {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        const ItemValues canada{{Item::Call, QStringLiteral("VE3AA")},
                                {Item::DXCCID, QStringLiteral("1")},
                                {Item::DXCCPrefix, QStringLiteral("VE")}};
        addLoggedQSOs(defaultLog(),
                      {{{Item::Call, QStringLiteral("W1AW")}}, {{Item::Call, QStringLiteral("K1XX")}}, canada,
                       {{Item::Call, QStringLiteral("W1AW/4")}}},
                      platform::ole::fromParts(2023, 3, 1) + 0.5, true);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        return main;
    }
    static LogPageDisplay& lpd() { return logPageDisplay(); }
    static int shown() { return lpd().LogPosition.recordset().recordCount(); }
    static QString caption() { return lpd().FilterFrame.caption(); }
    static QString filter() { return CorvelModule::GetLogFilter(); }
    static int press(int keyAscii) {
        lpd().FilterField_KeyPress(keyAscii);
        return keyAscii;
    }
    static void type(const char* text) { lpd().FilterField.setText(QString::fromLatin1(text)); }
};

TEST_F(LogPageFilterPanelTest, CommandsRecordTheirCodeAndEnterRepeatsTheLastKind) {
    startOnLog();
    ASSERT_EQ(shown(), 4);
    EXPECT_EQ(lpd().GetLastFilter(), 0);
    type("W1AW");
    EXPECT_EQ(press(13), 0) << "Enter is consumed";
    EXPECT_EQ(shown(), 4) << "with code 0 Enter filters nothing";

    // Ctrl+C: the callsign in its portable forms; then Enter with each new callsign.
    EXPECT_EQ(press(3), 0);
    EXPECT_EQ(lpd().GetLastFilter(), 1);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(lpd().GetFilterTextboxContentsSelected());
    EXPECT_EQ(lpd().FilterField.selLength(), 4) << "the callsign selected for the next typing";
    type("VE3AA");
    press(13);
    EXPECT_EQ(shown(), 1);
    type("2023-03-03");
    press(13);
    EXPECT_EQ(lpd().GetLastFilter(), 1) << "Enter repeats the Call filter, even on a date";
    EXPECT_EQ(shown(), 0);

    // The date commands: Ctrl+U (QSO begin within the day), the Since button.
    type("2023-03-02");
    press(21);
    EXPECT_EQ(lpd().GetLastFilter(), 10);
    EXPECT_EQ(shown(), 1);
    type("2023-03-03");
    lpd().FilterSinceCmd_Click();
    EXPECT_EQ(lpd().GetLastFilter(), 11);
    EXPECT_EQ(shown(), 2);
    // Since with no date in the box: a bare clear.
    type("soon");
    lpd().FilterSinceCmd_Click();
    EXPECT_EQ(lpd().GetLastFilter(), 0);
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(caption(), QStringLiteral("Filter: None "));

    // The filters that take no text empty the box and select nothing.
    const struct {
        void (LogPageDisplay::*click)();
        int code;
        const char* filterStart;
    } plain[] = {
        {&LogPageDisplay::FilterSelectCmd_Click, 8, "APP_Varnoke_SELECT"},
        {&LogPageDisplay::FilterLotWCmd_Click, 5, "APP_Varnoke_LOTW_QSL_SENT='U'"},
        {&LogPageDisplay::FilterBrokenCmd_Click, 4, "(Call='')"},
    };
    for (const auto& c : plain) {
        type("K1XX");
        (lpd().*c.click)();
        EXPECT_EQ(lpd().GetLastFilter(), c.code) << c.filterStart;
        EXPECT_TRUE(filter().startsWith(QString::fromLatin1(c.filterStart), Qt::CaseInsensitive))
            << filter().toStdString();
        EXPECT_TRUE(lpd().FilterField.text().isEmpty()) << c.filterStart;
        EXPECT_FALSE(lpd().GetFilterTextboxContentsSelected()) << c.filterStart;
        EXPECT_FALSE(corvelMain().MainCommandInProgress()) << "the bracket is released";
    }
    EXPECT_EQ(press(24), 0) << "Ctrl+X clears";
    EXPECT_EQ(lpd().GetLastFilter(), 0);
    EXPECT_EQ(shown(), 4);

    EXPECT_FALSE(errorLog().contains(QStringLiteral("program error"))) << errorLog().toStdString();
    // A command does nothing while another runs.
    corvelMain().SetCommandInProgress(true);
    type("W1AW");
    lpd().FilterCallCmd_Click();
    EXPECT_EQ(shown(), 4);
    corvelMain().SetCommandInProgress(false);
}

TEST_F(LogPageFilterPanelTest, CallAndDXCCTakeTheCurrentQSOWhenTheBoxIsEmpty) {
    startOnLog();
    // Call with an empty box: the current QSO's callsign, the box stays empty.
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW/4"));
    lpd().FilterCallCmd_Click();
    EXPECT_EQ(lpd().GetLastFilter(), 1);
    EXPECT_EQ(shown(), 1) << "W1AW/4 as typed: its own portable forms";
    EXPECT_TRUE(lpd().FilterField.text().isEmpty());

    // DXCC with an empty box: the current QSO's prefix, the last code kept.
    lpd().FilterDXCCCmd_Click();
    EXPECT_EQ(caption(), QStringLiteral("Filter: DXCC=K"));
    EXPECT_EQ(lpd().GetLastFilter(), 1);

    // A text with "-", or a Ctrl-press, is a prefix: "~" dropped, no lookup.
    type("~ve");
    lpd().FilterDXCCCmd.onMouseDown(1, 2, 0, 0);
    lpd().FilterDXCCCmd_Click();
    EXPECT_EQ(caption(), QStringLiteral("Filter: DXCC=VE"));
    EXPECT_EQ(lpd().GetLastFilter(), 3);
    EXPECT_EQ(shown(), 1);
    lpd().FilterDXCCCmd.onMouseDown(1, 3, 0, 0); // Ctrl with Shift: no prefix form
    type("KG4");
    lpd().FilterDXCCCmd_Click();
    EXPECT_EQ(caption(), QStringLiteral("Filter: DXCC=KG4")) << "KG4 stands for itself";
    // A callsign the resolver does not know is its own prefix.
    type("QQ0QQ");
    lpd().FilterDXCCCmd_Click();
    EXPECT_EQ(caption(), QStringLiteral("Filter: DXCC=QQ0QQ"));
    // The prefix is a value, never text of the expression.
    type("x'-y");
    lpd().FilterDXCCCmd_Click();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(caption(), QStringLiteral("Filter: DXCC=X'-Y"));
}

// The my QTHs tab's filter records code 30; Enter in the box then filters
// on the myQTH the tab shows now.
TEST_F(LogPageFilterPanelTest, EnterRepeatsTheMyQTHFilterOfTheTab) {
    startOnLog();
    myQTHsTab().QTHFieldBox[0].setText(QStringLiteral("HOME"));
    myQTHsTab().FilterQTHCmd();
    EXPECT_EQ(lpd().GetLastFilter(), 30);
    EXPECT_EQ(caption(), QStringLiteral("Filter: QTHID=HOME"));
    myQTHsTab().QTHFieldBox[0].setText(QStringLiteral("PORTABLE"));
    EXPECT_EQ(press(13), 0);
    EXPECT_EQ(caption(), QStringLiteral("Filter: QTHID=PORTABLE"));
    EXPECT_EQ(lpd().GetLastFilter(), 30);
}

// A Ctrl-click on Date hands the typed moment to the Advanced Filter window
// in the display format of QSO times, and filters on the window's range.
TEST_F(LogPageFilterPanelTest, ACtrlClickOnDateGivesTheWindowTheShownForm) {
    startOnLog();
    AdvancedFilter& window = advancedFilter();
    window.DateFilterKind[0].setValue(true);
    window.DateFilterTolerance.setText(QStringLiteral("60"));
    type("2023-03-03 12:00");
    lpd().FilterDateCmd.onMouseDown(1, 2, 0, 0);
    lpd().FilterDateCmd_Click();
    const QString shownForm =
        PanelFormat::FormatDateText(QStringLiteral("2023-03-03 12:00"), ItemValueRules::DateTimeDisplayFormat());
    EXPECT_EQ(window.DateFilterCenter.text(), shownForm);
    EXPECT_NE(shownForm, QStringLiteral("2023-03-03 12:00"));
    EXPECT_EQ(lpd().GetLastFilter(), 2);
    EXPECT_EQ(shown(), 1) << "VE3AA, at noon on the 3rd";
}

TEST_F(LogPageFilterPanelTest, SQLFiltersRecordACodeOnlyWhenTheyUseTheBox) {
    startOnLog();
    AdvancedFilter& window = advancedFilter();
    window.SQLquery[0].setText(QStringLiteral("Call = '<FILTERTEXTBOX>'"));
    window.SQLCaption[0].setText(QStringLiteral("by call"));
    window.SQLquery[5].setText(QStringLiteral("DXCCPrefix = 'VE'"));
    EXPECT_EQ(lpd().FilterSQLCmd[0].caption(), QStringLiteral("by call")) << "the button follows the caption";

    type("K1XX");
    int key = '1';
    lpd().FilterField_KeyDown(key, platform::forms::keys::CtrlMask); // Ctrl+1: SQL filter 0
    EXPECT_EQ(lpd().GetLastFilter(), 12);
    EXPECT_EQ(shown(), 1);
    type("W1AW");
    press(13);
    EXPECT_EQ(lpd().GetLastFilter(), 12);
    EXPECT_EQ(shown(), 1) << "Enter applies SQL filter 0 with the new text";

    lpd().FilterSQLCmd_Click(5);
    EXPECT_EQ(lpd().GetLastFilter(), 0) << "no <FILTERTEXTBOX>: no code";
    EXPECT_EQ(shown(), 1);
    press(13);
    EXPECT_EQ(filter(), QStringLiteral("DXCCPrefix = 'VE'")) << "Enter does nothing";

    // A Ctrl-press on an SQL button opens the window instead of filtering.
    lpd().FilterSQLCmd[2].onMouseDown(1, 2, 0, 0);
    lpd().FilterSQLCmd_Click(0);
    EXPECT_EQ(filter(), QStringLiteral("DXCCPrefix = 'VE'"));
    EXPECT_TRUE(window.visible());
}

TEST_F(LogPageFilterPanelTest, NavigationKeysMoveTheQSOAndKeepTheBox) {
    startOnLog();
    namespace keys = platform::forms::keys;
    auto down = [](int key, int shift) {
        lpd().FilterField_KeyDown(key, shift);
        return key;
    };
    const int last = lpd().LogPosition.recordset().absolutePosition();
    EXPECT_EQ(down(keys::Prior, 0), 0);
    EXPECT_EQ(lpd().LogPosition.recordset().absolutePosition(), last - 1);
    EXPECT_EQ(down(keys::Home, keys::CtrlMask), 0);
    EXPECT_EQ(lpd().LogPosition.recordset().absolutePosition(), 0);
    EXPECT_EQ(down(keys::Next, keys::ShiftMask), 0);
    EXPECT_EQ(lpd().LogPosition.recordset().absolutePosition(), 1);
    type("W1AW");
    lpd().FilterField.setSelStart(2);
    EXPECT_EQ(down(keys::End, 0), 0) << "End alone moves the caret only";
    EXPECT_EQ(lpd().FilterField.selStart(), 4);
    EXPECT_EQ(lpd().LogPosition.recordset().absolutePosition(), 1);
    EXPECT_EQ(down(keys::End, keys::ShiftMask), keys::End) << "Shift+End is the box's own";

    // A right press on "X" clears, sorts by time and goes to the newest QSO.
    lpd().FilterClearCmd.onMouseDown(2, 0, 0, 0);
    EXPECT_TRUE(lpd().SortUTCButton.value());
    EXPECT_EQ(lpd().LogPosition.recordset().absolutePosition(), 3);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW/4"));
}

TEST_F(LogPageFilterPanelTest, TheLotWScanSelectsQSOsTheStationCouldHaveConfirmed) {
    startOnLog();
    // The membership database: W1AW uploaded after the 3rd, VE3AA on the 3rd
    // before noon (the QSO's begin), K1XX never.
    testsupport::TempDir dir;
    const QString members = dir.file(QStringLiteral("LotW.mdb"));
    {
        dao::Database db = dao::Engine::instance().createDatabase(members);
        dao::TableDef t = db.createTableDef(QStringLiteral("Callsigns"));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Callsign"), dao::FieldType::Text, 20));
        t.appendField(dao::FieldInfo::make(QStringLiteral("LastUpload"), dao::FieldType::Text, 30));
        t.appendIndex({QStringLiteral("PrimaryKey"), {QStringLiteral("Callsign")}, true, true});
        db.appendTableDef(t);
        dao::Recordset rs = db.openRecordset(QStringLiteral("Callsigns"));
        for (const auto& [call, upload] : {std::pair{"W1AW", "2023-03-10 00:00:00"},
                                           std::pair{"W1AW/4", "2023-03-10 00:00:00"},
                                           std::pair{"VE3AA", "2023-03-03 11:00:00"}}) {
            rs.addNew();
            rs.setValue(QStringLiteral("Callsign"), QString::fromLatin1(call));
            rs.setValue(QStringLiteral("LastUpload"), QString::fromLatin1(upload));
            rs.update();
        }
        rs.close();
        db.close();
    }
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("LotWDatabase"),
                        QStringLiteral("LotWDatabasePathname"), members);
    CorvelModule::CloseLotWDatabase();
    CorvelModule::OpenLotWDatabase();
    ASSERT_TRUE(CorvelModule::LotWDatabaseOpen());

    // The newest W1AW is confirmed already; a stale mark on K1XX goes.
    dao::Recordset& log = CorvelModule::LogRecordset();
    auto setItem = [&](const char* call, int item, const char* value) {
        dao::Recordset rows = log.openRecordset();
        rows.findFirst(QStringLiteral("Call = '") + QString::fromLatin1(call) + QLatin1Char('\''));
        rows.edit();
        rows.setValue(CorvelModule::QSOFieldName(item), QString::fromLatin1(value));
        rows.update();
        rows.close();
    };
    setItem("W1AW/4", Item::APP_Varnoke_LotW_QSL_RCVD, "Y");
    setItem("K1XX", Item::APP_Varnoke_SELECT, "Y");

    // Shift alone, or Ctrl with Alt: the plain filter.
    for (qint16 shift : {1, 6}) {
        CorvelModule::FilterLotW(shift);
        EXPECT_EQ(filter(), QStringLiteral("APP_Varnoke_LOTW_QSL_SENT='U'")) << shift;
    }
    corvelMain().SetCommandInProgress(true);
    CorvelModule::FilterLotW(2);
    corvelMain().SetCommandInProgress(false);
    EXPECT_EQ(filter(), QStringLiteral("APP_Varnoke_Select = 'Y'"));
    EXPECT_EQ(caption(), QStringLiteral("Filter: QSOs unconfirmed via LotW with stations that subsequently uploaded to LotW"));
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_TRUE(lpd().SortCallButton.value());
    // Sorted by callsign, although the display before the scan (the plain
    // filter) showed no QSO to re-sort.
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("Call"));
    // With Alt only QSOs an award still needs count: W1AW's entity is not
    // confirmed yet; once it is, no award the log pursues needs the QSO.
    auto scanNeeded = [] {
        corvelMain().SetCommandInProgress(true);
        CorvelModule::FilterLotW(4);
        corvelMain().SetCommandInProgress(false);
    };
    // DXCC pursued by entity alone here.
    for (int box = 3; box <= 17; ++box)
        Options::SetAwardCheck(box, false);
    scanNeeded();
    EXPECT_EQ(shown(), 1);
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), QStringLiteral("291")));
    ASSERT_FALSE(progress.noMatch());
    progress.edit();
    progress.setValue(QStringLiteral("CountryStatus"), QStringLiteral("F"));
    progress.update();
    scanNeeded();
    EXPECT_EQ(shown(), 0);
    CorvelModule::CloseLotWDatabase();
}

} // namespace

namespace {

// The advanced filter window's SQL filters seen from the main window: each
// edit names its button, the Filter buttons filter the display (Ctrl alone
// refines), and a filter file restored brings the buttons back as saved.
TEST_F(LogPageFilterPanelTest, TheAdvancedWindowsFiltersDriveTheMainWindow) {
    startOnLog();
    AdvancedFilter& window = advancedFilter();
    SQLFilterBanks& banks = window.sqlFilterBanks;
    window.show();
    banks.SQLCaption[1].setText(QStringLiteral("20m"));
    banks.SQLquery[1].setText(QStringLiteral("Call = 'W1AW' or Call = 'K1XX'"));
    banks.SQLquery[2].setText(QStringLiteral("Call = 'W1AW' or Call = 'VE3AA'"));
    EXPECT_EQ(logPageDisplay().FilterSQLCmd[1].caption(), QStringLiteral("20m"));
    EXPECT_EQ(logPageDisplay().FilterSQLCmd[1].toolTipText(), QStringLiteral("Call = 'W1AW' or Call = 'K1XX'"));

    banks.SQLFilterCmd_MouseDown(1, 1, 0);
    banks.SQLFilterCmd_Click(1);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(caption(), QStringLiteral("Filter: Call = 'W1AW' or Call = 'K1XX'"));
    banks.SQLFilterCmd_MouseDown(2, 1, 2);
    banks.SQLFilterCmd_Click(2);
    EXPECT_EQ(shown(), 1) << "Ctrl alone refines";
    banks.SQLFilterCmd_MouseDown(2, 1, 3);
    banks.SQLFilterCmd_Click(2);
    EXPECT_EQ(shown(), 2) << "Ctrl+Shift filters afresh";

    // Saved, changed, restored.
    const QString path = folder() + QStringLiteral("/mine.txt");
    dialogs->answerFile(path);
    banks.SaveSQLFiltersCmd_Click();
    banks.SQLCaption[1].setText(QStringLiteral("changed"));
    banks.SQLquery[1].setText(QStringLiteral("Call = 'X'"));
    dialogs->answerFile(path);
    banks.RestoreSQLFiltersCmd_Click();
    EXPECT_EQ(logPageDisplay().FilterSQLCmd[1].caption(), QStringLiteral("20m"));
    EXPECT_EQ(logPageDisplay().FilterSQLCmd[1].toolTipText(), QStringLiteral("Call = 'W1AW' or Call = 'K1XX'"));
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("SQLFilters"),
                                       QStringLiteral("SQLQuery1"), QString()),
              QStringLiteral("Call = 'W1AW' or Call = 'K1XX'"));

    // A restored text that is no filter expression reaches the log only
    // through the filter translator: refused, the log untouched.
    testsupport::writeFile(path, QByteArrayLiteral("bad\r\nCall = 'W1AW'; DELETE FROM QSOs\r\n"));
    dialogs->answerFile(path);
    banks.RestoreSQLFiltersCmd_Click();
    EXPECT_EQ(banks.SQLquery[0].text(), QStringLiteral("Call = 'W1AW'; DELETE FROM QSOs"));
    const auto before = dialogs->calls().size();
    dialogs->answerMsgBox(platform::vbOK);
    banks.SQLFilterCmd_MouseDown(0, 1, 0);
    banks.SQLFilterCmd_Click(0);
    ASSERT_EQ(dialogs->calls().size(), before + 1);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("filter"), Qt::CaseInsensitive)) << messages().last().toStdString();
    logPageDisplay().FilterClear(false);
    EXPECT_EQ(shown(), 4) << "no QSO deleted";
    window.hide();
}

} // namespace
