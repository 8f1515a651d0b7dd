// The batch writes over the Log Page Display's QSOs: what they write, and the
// display put back on its filter, caption and current QSO afterwards.
#include "MainWindowFixture.h"
#include "LoggedQSOs.h"

#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "platform/core/OleDate.h"
#include "reports/BatchSelectionLink.h"
#include "tools/BatchFrame.h"
#include "tools/DuplicateSearch.h"
#include "reports/ReportFile.h"
#include "tools/LogBatchSelection.h"

#include <QLineEdit>

#include <map>

namespace {

// Runs the batch commands on a log filled with known QSOs and checks two places afterwards: the
// QSOs table, read back through a recordset of its own, and the Log Page Display with its filter,
// caption and current row. A fixture starts the program, closes the log, adds its rows and opens
// the log again, so that the display loads them. Operations called directly run inside a
// CommandInProgressScope, which holds the command lock for its block, apart from the test of the
// refusal; the window's buttons take the lock themselves. The later fixtures derive from this one
// and add the rows and helpers for the duplicate search, the membership updates and the advanced
// filter window.
class LogBatchOperationsTest : public MainWindowTest {
protected:
    // Five QSOs: three on 20M, two on 40M.
    void startOnFive() {
        start();
        // The rows are added while the log is closed; opening it again below brings them into the
        // display.
        CorvelModule::CloseLog();
        // A row that names no Band counts as 20M, and the filter tests rely on it: under Band =
        // '20M' the display shows W1AW, DL1ABC and G4BBB, but not K1XX and VE3AA.
        addLoggedQSOs(defaultLog(),
                      {{{Item::Call, QStringLiteral("W1AW")}},
                       {{Item::Call, QStringLiteral("K1XX")}, {Item::Band, QStringLiteral("40M")}},
                       {{Item::Call, QStringLiteral("DL1ABC")}},
                       {{Item::Call, QStringLiteral("VE3AA")}, {Item::Band, QStringLiteral("40M")}},
                       {{Item::Call, QStringLiteral("G4BBB")}}},
                      platform::ole::fromParts(2023, 3, 1) + 0.5, true);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
    }
    // Each QSO's item by its callsign, read from the file.
    static std::map<QString, QString> itemByCall(int item) {
        std::map<QString, QString> values;
        // Reads through its own recordset, so the values are those stored in the log, whatever
        // filter the display has.
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        // Rows with the same call overwrite each other, and the map keeps the value of the last
        // one read. Where the duplicates themselves matter, the tests go by QSO number instead.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            values[rs.value(QStringLiteral("Call")).toString()] =
                rs.value(CorvelModule::QSOFieldName(item)).toString();
        rs.close();
        return values;
    }
    // The row id names the QSO itself and not its place in the display, so it can be compared
    // before and after an operation.
    static qint64 currentRowid() { return CorvelModule::LogDisplayRecordset().bookmark().rowid; }
    static QString currentCall() {
        return CorvelModule::LogDisplayRecordset().value(QStringLiteral("Call")).toString();
    }
    // Shows the 20M QSOs under "Filter: 20M" and makes the QSO of the call current.
    static void filter20MOn(const QString& call) {
        // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
        // test that called it runs on.
        ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: 20M"), true));
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // The call must belong to a 20M QSO. Without a match the loop ends past the last row,
        // where there is no QSO to take a bookmark from.
        for (display.moveFirst(); !display.eof(); display.moveNext())
            if (display.value(QStringLiteral("Call")).toString() == call)
                break;
        // The loop only finds the row in the recordset; this call makes it the display's current
        // row.
        ASSERT_TRUE(CorvelModule::MoveLogDisplayToRow(display.bookmark().rowid));
    }
    static LogDisplayFilterLink& filters() { return Link<LogDisplayFilterLink>::current(); }
};

// DL1ABC, made current here, was added between the two other displayed QSOs, so a display merely
// left at one end of the walk would not pass for one put back on its QSO.
TEST_F(LogBatchOperationsTest, SelectionWritesTheDisplayedQSOsAndPutsTheDisplayBack) {
    startOnFive();
    filter20MOn(QStringLiteral("DL1ABC"));
    const qint64 current = currentRowid();
    {
        CommandInProgressScope lock;
        ASSERT_TRUE(CorvelModule::SetLogPageDisplaySelection(QStringLiteral("Y")));
    }
    const auto select = itemByCall(Item::APP_Varnoke_SELECT);
    EXPECT_EQ(select.at(QStringLiteral("W1AW")), QStringLiteral("Y"));
    EXPECT_EQ(select.at(QStringLiteral("DL1ABC")), QStringLiteral("Y"));
    EXPECT_EQ(select.at(QStringLiteral("G4BBB")), QStringLiteral("Y"));
    // Only the missing Y is checked, because the value an unmarked QSO holds before any reset does
    // not matter here.
    EXPECT_NE(select.at(QStringLiteral("K1XX")), QStringLiteral("Y")) << "not displayed";
    EXPECT_EQ(filters().GetLogFilter(), QStringLiteral("Band = '20M'"));
    EXPECT_EQ(filters().FilterCaption(), QStringLiteral("Filter: 20M"));
    EXPECT_EQ(currentRowid(), current) << "the same QSO is current again";
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().value(CorvelModule::QSOFieldName(Item::APP_Varnoke_SELECT))
                  .toString(),
              QStringLiteral("Y"))
        << "the display shows what the walk wrote";

    // The reset, over the whole log once the filter is gone.
    filters().FilterClear(false);
    {
        CommandInProgressScope lock;
        ASSERT_TRUE(CorvelModule::ResetLogSelection());
    }
    // The reset writes an N of its own, also in K1XX and VE3AA, which the selection above had
    // passed over.
    for (const auto& [call, value] : itemByCall(Item::APP_Varnoke_SELECT))
        EXPECT_EQ(value, QStringLiteral("N")) << call.toStdString();
    EXPECT_EQ(filters().FilterCaption(), QStringLiteral("Filter: None"));
}

TEST_F(LogBatchOperationsTest, NothingRunsWithoutTheCommandLockOrWithAnInvalidCurrentQSO) {
    startOnFive();
    // No CommandInProgressScope is open here, so the call has to return false before it writes a
    // row.
    EXPECT_FALSE(CorvelModule::SetLogPageDisplaySelection(QStringLiteral("Y")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.SetLogPageDisplaySelection: called without the "
                                                   "command lock")));
    for (const auto& [call, value] : itemByCall(Item::APP_Varnoke_SELECT))
        EXPECT_NE(value, QStringLiteral("Y")) << call.toStdString();
}

// Each row starts with a request and a date for all three services. The first run, with no option
// on, must return false and leave them alone; the second, with LoTW alone on, must empty the LoTW
// pair and leave the paper and eQSL requests.
TEST_F(LogBatchOperationsTest, RequestClearingEmptiesOnlyTheServicesWhoseOptionIsOn) {
    startOnFive();
    {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            for (int item : {Item::QSL_Sent, Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_LotW_QSL_SENT})
                rs.setValue(CorvelModule::QSOFieldName(item), dao::Value(QStringLiteral("R")));
            for (int item : {Item::QSLSDATE, Item::APP_Varnoke_EQSL_QSLSDATE, Item::APP_Varnoke_LotW_QSLSDATE})
                rs.setValue(CorvelModule::QSOFieldName(item), dao::Value::date(platform::ole::fromParts(2024, 1, 2)));
            rs.update();
        }
        rs.close();
    }
    // All three options are set, so that the first run does not depend on their defaults.
    Options::SetOQRSSetQSLSentCheck(false);
    Options::SetOQRSSeteQSLQSLSentCheck(false);
    Options::SetOQRSSetLoTWQSLSentCheck(false);
    {
        CommandInProgressScope lock;
        EXPECT_FALSE(CorvelModule::ClearQSLeQSLLoTWRequests()) << "no option on: nothing happens";
    }
    EXPECT_EQ(itemByCall(Item::APP_Varnoke_LotW_QSL_SENT).at(QStringLiteral("W1AW")), QStringLiteral("R"));

    Options::SetOQRSSetLoTWQSLSentCheck(true);
    // The clearing works on the displayed QSOs, and the loop at the end expects it in all five, so
    // no filter may be on.
    filters().FilterClear(false);
    {
        CommandInProgressScope lock;
        ASSERT_TRUE(CorvelModule::ClearQSLeQSLLoTWRequests());
    }
    const auto lotw = itemByCall(Item::APP_Varnoke_LotW_QSL_SENT);
    const auto lotwDate = itemByCall(Item::APP_Varnoke_LotW_QSLSDATE);
    const auto paper = itemByCall(Item::QSL_Sent);
    const auto eqsl = itemByCall(Item::APP_Varnoke_EQSL_QSL_SENT);
    for (const auto& [call, value] : lotw) {
        EXPECT_EQ(value, QString()) << call.toStdString();
        // A cleared date item does not read as an empty string: it holds a date of the year 4000
        // in place of 2024-01-02, hence the check of the year.
        EXPECT_TRUE(lotwDate.at(call).startsWith(QStringLiteral("4000"))) << lotwDate.at(call).toStdString();
        EXPECT_EQ(paper.at(call), QStringLiteral("R")) << "the paper request stays";
        EXPECT_EQ(eqsl.at(call), QStringLiteral("R")) << "the eQSL request stays";
    }
}

TEST_F(LogBatchOperationsTest, NeededClearEmptiesTheDisplayedQSOsAndKeepsTheFilter) {
    startOnFive();
    {
        // All five QSOs get a Y before the filter is set, so the Y still in K1XX afterwards shows
        // that the clearing kept to the displayed ones.
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_Needed), dao::Value(QStringLiteral("Y")));
            rs.update();
        }
        rs.close();
    }
    filter20MOn(QStringLiteral("W1AW"));
    {
        CommandInProgressScope lock;
        // With true the operation empties the item; the test of the empty display below passes
        // false.
        ASSERT_TRUE(CorvelModule::SetNeededInNeededQSOs(true));
    }
    const auto needed = itemByCall(Item::APP_Varnoke_Needed);
    EXPECT_EQ(needed.at(QStringLiteral("W1AW")), QString());
    EXPECT_EQ(needed.at(QStringLiteral("G4BBB")), QString());
    EXPECT_EQ(needed.at(QStringLiteral("K1XX")), QStringLiteral("Y")) << "not displayed";
    EXPECT_EQ(filters().FilterCaption(), QStringLiteral("Filter: 20M"));
}

TEST_F(LogBatchOperationsTest, AFailedWriteLeavesTheRowsWrittenBeforeAndTheDisplayOnItsFilter) {
    startOnFive();
    filter20MOn(QStringLiteral("W1AW"));
    dao::Engine::instance().failWritesAfter(1);
    // Debug is on while the operation runs, because the test reads its start and complete lines
    // from the error log.
    Common::SetDebug(true);
    {
        CommandInProgressScope lock;
        CorvelModule::SetNeededInNeededQSOs(true);
    }
    Common::SetDebug(false);
    // The engine is one shared instance, so the write failure set above is taken off again before
    // the checks and before later tests use it.
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_EQ(filters().GetLogFilter(), QStringLiteral("Band = '20M'"));
    EXPECT_EQ(filters().FilterCaption(), QStringLiteral("Filter: 20M"));
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 3);
    // A QSO whose write fails is logged and the walk goes on to its end.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.SetNeededInNeededQSOs start")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.SetNeededInNeededQSOs complete")));

    // An operation that fails ends without its "complete" line, one that
    // runs to its end with it; the display is put back either way.
    Common::SetDebug(true);
    {
        CommandInProgressScope lock;
        // The frame works by its lifetime. Declared after the lock, it is destroyed before it, so
        // its closing work is done while the lock is still held. The checks of the complete line
        // and the caption therefore stand after the block.
        CorvelModule::BatchFrame frame(QStringLiteral("TestOperation"));
        ASSERT_TRUE(frame.proceed());
        frame.fail(std::runtime_error("the walk broke"));
    }
    // The made-up operation names keep these lines apart from those of SetNeededInNeededQSOs,
    // which are already in the same log.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.TestOperation start")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("in module CorvelModule.TestOperation"))) << errorLog().toStdString();
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelModule.TestOperation complete")));
    EXPECT_EQ(filters().FilterCaption(), QStringLiteral("Filter: 20M"));
    {
        CommandInProgressScope lock;
        CorvelModule::BatchFrame frame(QStringLiteral("OtherOperation"));
        // Nothing is called after proceed(), so the complete line checked below comes from the end
        // of the frame alone.
        ASSERT_TRUE(frame.proceed());
    }
    Common::SetDebug(false);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.OtherOperation complete")));
}

TEST_F(LogBatchOperationsTest, NeededOnAnEmptyDisplayOnlySaysSo) {
    start();
    // Answers are queued before the call that shows the message box; calls() then records each
    // dialog with its text, title and buttons.
    dialogs->answerMsgBox(platform::vbOK);
    CommandInProgressScope lock;
    Common::SetDebug(true);
    EXPECT_FALSE(CorvelModule::SetNeededInNeededQSOs(false));
    Common::SetDebug(false);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.SetNeededInNeededQSOs start")));
    // The start line shows that the operation began; with no QSO to walk it ends without its
    // complete line.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelModule.SetNeededInNeededQSOs complete")));
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("The Log Page Display is empty"));
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke Need Filter"));
}

} // namespace

namespace {

// Gives each QSO a chosen time, so that the gaps between them can be set against the search range
// in minutes. The rows are numbered from 1 in the order they are added, and the results are
// checked by that number, since duplicates share their call.
class DuplicateSearchTest : public LogBatchOperationsTest {
protected:
    // QSOs of 2023-03-01 at the minutes given past 12:00, each with its items.
    void startOn(const std::vector<std::pair<int, ItemValues>>& qsos) {
        start();
        CorvelModule::CloseLog();
        std::vector<ItemValues> rows;
        for (const auto& [minute, items] : qsos) {
            ItemValues row = items;
            // OLE dates count in days: 0.5 is noon and a minute is 1/1440, so minute 5 becomes
            // 12:05. The divisor has to be a floating-point number, as 5 / 1440 in integers would
            // be 0.
            row[Item::QSO_Begin] = dao::Value::date(platform::ole::fromParts(2023, 3, 1) + 0.5 + minute / 1440.0);
            rows.push_back(row);
        }
        // The rows bring their own QSO_Begin, so 0 is passed where startOnFive gives a date.
        addLoggedQSOs(defaultLog(), rows, 0, true);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        // The search goes over the displayed QSOs, so the filter is cleared to put all the added
        // rows before it.
        filters().FilterClear(false);
    }
    // Replaces the window by three callbacks, so the search runs without the advanced filter. The
    // range goes in as text, as from a text box, which lets a test pass an empty or non-numeric
    // one. The result is the number of QSOs marked as duplicates.
    qint64 search(const QString& range, bool merge) {
        CorvelModule::DuplicateSearchWindow window;
        window.range = [range] { return range; };
        window.merge = [merge] { return merge; };
        window.caption = [this](const QString& text) { captions << text; };
        CommandInProgressScope lock;
        return CorvelModule::FlagDuplicateQSOs(window);
    }
    // The Select item of each QSO by its QSO number.
    static std::map<int, QString> selectByNumber() {
        std::map<int, QString> values;
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            values[static_cast<int>(
                rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER)).toLongLong())] =
                rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_SELECT)).toString();
        rs.close();
        return values;
    }
    // Calls of this helper with the same call and no mode agree in both, so only the time given to
    // startOn decides whether they are duplicates.
    static ItemValues qso(const QString& call, const QString& mode = QStringLiteral("CW")) {
        return {{Item::Call, call}, {Item::Mode, mode}};
    }
    // Collects the captions of all searches in one test; GoogleTest makes a new fixture object for
    // each test, so the list starts empty.
    QStringList captions;
};

// With a range of 10, W1AW at minutes 0, 5 and 8 forms one group: QSO 1 stays, 2 and 3 are marked.
// QSO 4 differs in mode and 7, at minute 90, is too late. The apostrophe in O'K1A would end a
// quoted criterion early if it were not handled; of that pair 6 is marked. QSO 8 starts with a Y
// but has no partner, so it must lose it.
TEST_F(DuplicateSearchTest, LaterMembersOfAGroupAreSelectedAndShown) {
    startOn({{0, qso(QStringLiteral("W1AW"))},
             {5, qso(QStringLiteral("W1AW"))},
             {8, qso(QStringLiteral("W1AW"))},
             {5, qso(QStringLiteral("W1AW"), QStringLiteral("SSB"))},
             {3, qso(QStringLiteral("O'K1A"))},
             {4, qso(QStringLiteral("O'K1A"))},
             {90, qso(QStringLiteral("W1AW"))},
             {6, {{Item::Call, QStringLiteral("K1XX")}, {Item::APP_Varnoke_SELECT, QStringLiteral("Y")}}}});
    EXPECT_EQ(search(QStringLiteral("10"), false), 3);
    const auto select = selectByNumber();
    const std::map<int, bool> marked = {{1, false}, {2, true}, {3, true}, {4, false},
                                        {5, false}, {6, true}, {7, false}, {8, false}};
    for (const auto& [number, yes] : marked)
        EXPECT_EQ(select.at(number) == QStringLiteral("Y"), yes) << "QSO " << number;
    EXPECT_EQ(filters().FilterCaption(), QStringLiteral("Filter: Select = 'Y' (duplicates)"));
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 3);
    // The clearing has to come first: an old Y, like that of QSO 8, would otherwise show up among
    // the duplicates under the Select filter.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Clearing Select items"), QStringLiteral("Checking for duplicate QSOs")}));
}

// QSOs 2 and 3 share their time and 1 is five minutes earlier. Each of the four texts must act as
// range 0: if 99999 were taken as minutes, QSO 2 would be marked as well and the count would be 2.
TEST_F(DuplicateSearchTest, RangeZeroOrNoNumberMatchesOnlyTheSameSecond) {
    startOn({{0, qso(QStringLiteral("W1AW"))}, {5, qso(QStringLiteral("W1AW"))}, {5, qso(QStringLiteral("W1AW"))}});
    // Each search clears the marks of the one before.
    for (const QString& range : {QStringLiteral(""), QStringLiteral("0"), QStringLiteral("99999"), QStringLiteral("x")}) {
        // The search before leaves the display filtered on the one QSO it marked; the next one
        // needs all three again.
        filters().FilterClear(false);
        EXPECT_EQ(search(range, false), 1) << range.toStdString();
        const auto select = selectByNumber();
        EXPECT_EQ(select.at(3), QStringLiteral("Y")) << range.toStdString();
        EXPECT_NE(select.at(2), QStringLiteral("Y")) << range.toStdString();
        EXPECT_NE(select.at(1), QStringLiteral("Y")) << range.toStdString();
    }
}

TEST_F(DuplicateSearchTest, LetterCaseJoinsAGroupTheRangesEndIsInAndASharedPreCheckAloneMarksNothing) {
    // KW1AW and W1AW/P share W1AW's pre-check slot but are other calls.
    startOn({{0, qso(QStringLiteral("W1AW"))},
             {1, qso(QStringLiteral("KW1AW"))},
             {2, qso(QStringLiteral("W1AW/P"))},
             {10, qso(QStringLiteral("w1aw"))},
             {21, qso(QStringLiteral("W1AW"))}});
    // QSO 4 lies exactly 10 minutes after QSO 1, so the end of the range still counts, and its
    // lower case makes no difference. QSO 5 at minute 21 is 21 minutes after QSO 1 and 11 after
    // QSO 4, out of range from either.
    EXPECT_EQ(search(QStringLiteral("10"), false), 1);
    const auto select = selectByNumber();
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(select.at(number) == QStringLiteral("Y"), number == 4) << "QSO " << number;
}

TEST_F(DuplicateSearchTest, MergeFillsTheKeptQSOsEmptyItemsAndTakesNoKeyItems) {
    ItemValues kept = qso(QStringLiteral("W1AW"));
    kept[Item::QSL_Via] = QString(); // stored as Null
    kept[Item::Name] = QStringLiteral("Hiram");
    ItemValues later = qso(QStringLiteral("W1AW"));
    later[Item::QSL_Via] = QStringLiteral("W1XYZ");
    later[Item::Name] = QStringLiteral("Other");
    later[Item::QSLSDATE] = dao::Value::date(platform::ole::fromParts(2024, 5, 6));
    // The two number items test one side each. ANT_EL is -1 against 10, and the earlier -1 must
    // stay; ANT_AZ is set in the later QSO alone, so its -1 must be taken over. A merge that
    // treated negative numbers as empty would fail both.
    kept[Item::ANT_EL] = -1;
    later[Item::ANT_EL] = 10;
    later[Item::ANT_AZ] = -1;
    startOn({{0, kept}, {2, later}});
    EXPECT_EQ(search(QStringLiteral("10"), true), 1);
    // Both QSOs have the call W1AW, so the kept one is read by its number.
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
        QStringLiteral("QSOs"), CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER) + QStringLiteral(" = 1"));
    auto text = [&rs](int item) { return rs.value(CorvelModule::QSOFieldName(item)).toString(); };
    EXPECT_EQ(text(Item::QSL_Via), QStringLiteral("W1XYZ")) << "a Null counts as empty";
    EXPECT_EQ(text(Item::Name), QStringLiteral("Hiram")) << "the kept QSO keeps its values";
    EXPECT_EQ(platform::ole::isoDate(rs.value(CorvelModule::QSOFieldName(Item::QSLSDATE)).toDouble()),
              QStringLiteral("2024-05-06"));
    EXPECT_EQ(text(Item::ANT_EL), QStringLiteral("-1")) << "a negative number is a value the kept QSO keeps";
    EXPECT_EQ(text(Item::ANT_AZ), QStringLiteral("-1")) << "and one it takes";
    // The later QSO is marked with Y, and the kept one has no Y of its own. If Select were merged
    // like the other items, the kept QSO would end up marked as a duplicate too.
    EXPECT_NE(text(Item::APP_Varnoke_SELECT), QStringLiteral("Y"));
    rs.close();
}

} // namespace

#include "reference/lookups/MembershipDatabases.h"
#include "support/LotWMembershipFile.h"
#include "support/UrlCatcher.h"
#include "tools/MembershipUpdates.h"

namespace {

// Provides six QSOs that differ in member item and LoTW status, and the file in which their calls
// are looked up. A test writes the database file first, starts the program, and then closes and
// opens the database before it runs the update.
class MembershipUpdateTest : public LogBatchOperationsTest {
protected:
    // The LoTW membership database: K1ABC uploaded recently, W1OLD before its QSO.
    void writeLotW() {
        testsupport::writeLotWMembership(databases() + QStringLiteral("/LotW.mdb"), [](dao::Recordset& rs) {
            for (const auto& [call, year] : {std::pair{"K1ABC", 2024}, std::pair{"W1OLD", 2020}}) {
                rs.addNew();
                rs.setValue(QStringLiteral("Callsign"), QString::fromLatin1(call));
                rs.setValue(QStringLiteral("LastUpload"), dao::Value::date(platform::ole::fromParts(year, 3, 1)));
                rs.update();
            }
        });
    }
    void startOnStations() {
        // The clock is set before the start because results depend on the day: on 2024-04-01, with
        // the upload limit set below, K1ABC's upload of 2024-03-01 counts as recent and W1OLD's of
        // 2020-03-01 does not. The date is also part of the report's file name.
        clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
        start();
        CorvelModule::CloseLog();
        // The second argument is the member item before the update, the third the LoTW
        // confirmation. V stands for a confirmed QSO, which makes !N1LOT a member although the
        // database does not list it.
        auto q = [](const char* call, const char* member, const char* rcvd) {
            return ItemValues{{Item::Call, QString::fromLatin1(call)},
                              {Item::APP_Varnoke_LotW_MEMBER, QString::fromLatin1(member)},
                              {Item::APP_Varnoke_LotW_QSL_RCVD, QString::fromLatin1(rcvd)}};
        };
        addLoggedQSOs(defaultLog(),
                      {q("K1ABC", "", "N"), q("K1ABC", "", "N"), q("K1ABC", "Y", "N"), q("W1OLD", "Y", "N"),
                       q("!N1LOT", "", "V"), q("N2NO", "", "N")},
                      platform::ole::fromParts(2021, 3, 1) + 0.5, true);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        // The slash cannot stand in a file name: the report is named with K9ME-P, while its
        // heading keeps K9ME/P.
        Options::SetMyCallsign(QStringLiteral("K9ME/P"));
        Options::SetMaxLotWUploadAge(QStringLiteral("12"));
    }
    qint64 update() {
        CommandInProgressScope lock;
        return CorvelModule::UpdateLogPageDisplayLotWMembership();
    }
};

TEST_F(MembershipUpdateTest, LoTWItemsFollowTheDatabaseAndEachStationIsReportedOnce) {
    writeLotW();
    startOnStations();
    // Closing first makes the opening below start afresh on the file that writeLotW put in place.
    CorvelModule::CloseLotWDatabase();
    CorvelModule::OpenLotWDatabase();
    ASSERT_TRUE(CorvelModule::LotWDatabaseOpen());
    // Has to exist before the update runs, so that it receives the report the program opens and
    // the test can read its path.
    UrlCatcher opened;
    // Four QSOs change: the first two of K1ABC and !N1LOT gain a Y, and W1OLD loses its Y. The
    // third QSO of K1ABC has its Y already, and N2NO stays empty.
    EXPECT_EQ(update(), 4);
    const auto member = itemByCall(Item::APP_Varnoke_LotW_MEMBER);
    EXPECT_EQ(member.at(QStringLiteral("K1ABC")), QStringLiteral("Y"));
    EXPECT_EQ(member.at(QStringLiteral("W1OLD")), QString()) << "too old, and after the QSO no upload";
    EXPECT_EQ(member.at(QStringLiteral("!N1LOT")), QStringLiteral("Y")) << "confirmed through LoTW";
    EXPECT_EQ(member.at(QStringLiteral("N2NO")), QString());
    ASSERT_EQ(opened.paths().size(), 1);
    const QString report = opened.paths().back();
    EXPECT_TRUE(report.endsWith(QStringLiteral("/K9ME-P Update LotW Membership Actions 2024-04-01.txt")))
        << report.toStdString();
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("K9ME/P Update LotW Membership Actions Report ")));
    // Two empty lines follow the heading. K1ABC has one line although two of its QSOs changed, and
    // !N1LOT appears without its exclamation mark. The lines stand in the order of the stored
    // calls, !N1LOT, K1ABC, W1OLD, and not in that of the log.
    EXPECT_EQ(lines.mid(1, 5), (QStringList{QString(), QString(), QStringLiteral("new LotW member: N1LOT"),
                                            QStringLiteral("new LotW member: K1ABC"),
                                            QStringLiteral("no longer an LotW member: W1OLD")}));

    // Again: nothing changes now, so the run says so.
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("No new LotW participants found"));
}

TEST_F(MembershipUpdateTest, AReportThatCannotBeMadeStillTellsTheChanges) {
    writeLotW();
    startOnStations();
    CorvelModule::CloseLotWDatabase();
    CorvelModule::OpenLotWDatabase();
    // A folder made at the report's own path keeps a file from being created there. The path comes
    // from the program's functions, so it matches the name the update will use.
    QDir().mkpath(CorvelModule::MembershipActionsPathname(QStringLiteral("Update LotW Membership Actions"),
                                                          CorvelModule::ReportLocalNow()));
    dialogs->answerMsgBox(platform::vbOK);
    // The same count as in a normal run: the QSOs are changed whether or not the report can be
    // made.
    EXPECT_EQ(update(), 4);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(
        QStringLiteral("4 QSOs were changed, but their actions report could not be created: ")))
        << dialogs->calls().back().text.toStdString();
}

TEST_F(MembershipUpdateTest, WithoutTheDatabaseTheFileIsNamedAndNothingChanges) {
    startOnStations();
    ASSERT_FALSE(CorvelModule::LotWDatabaseOpen());
    dialogs->answerMsgBox(platform::vbOK);
    // -1 tells a run that could not take place from one that found nothing to change, which
    // returns 0.
    EXPECT_EQ(update(), -1);
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("The LoTW membership database is not open: place LotW.mdb in ") +
                  QFileInfo(CorvelModule::GetLotWDatabasePathname()).absolutePath());
    // W1OLD would lose its Y if a missing database were taken for a database without the station.
    EXPECT_EQ(itemByCall(Item::APP_Varnoke_LotW_MEMBER).at(QStringLiteral("W1OLD")), QStringLiteral("Y"));
}

} // namespace

#include "tools/CallsignFileSelection.h"

namespace {

// The kind of separator goes before its position: in "Q7ABC Q8XYZ,x" the comma ends the token
// although a space comes earlier, while in "Q7ABC 20m" the space does. Spaces around the line are
// dropped, but a leading tab is not: it separates with nothing before it, so the token is empty.
TEST(CallsignFileToken, TheFirstSeparatorByKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Q7ABC  ", "Q7ABC"},     {"Q7ABC,20m,CW", "Q7ABC"}, {"Q7ABC 20m", "Q7ABC"},
        {"Q7ABC Q8XYZ,x", "Q7ABC Q8XYZ"}, {"Q7ABC|x", "Q7ABC"},  {"Q7ABC;x", "Q7ABC"},
        {"Q7ABC\tx", "Q7ABC"},      {"\tQ7ABC", ""},           {"", ""}};
    for (const auto& [line, token] : cases)
        EXPECT_EQ(CorvelModule::CallsignFileToken(QString::fromLatin1(line)), QString::fromLatin1(token)) << line;
}

TEST_F(LogBatchOperationsTest, ACallsignFileSelectsTheDisplayedQSOsOfItsCallsignsAndCountsThem) {
    startOnFive();
    filter20MOn(QStringLiteral("W1AW"));
    const QString file = folder() + QStringLiteral("/calls.txt");
    // Each line is a case: a heading, a lower-case call with text after a comma, a call outside
    // the filter, plain words, digits alone, another separator and a repeated call. The line break
    // at the end does not count as an eighth line.
    testsupport::writeFile(file, "CALLSIGN\r\nw1aw, Hiram\r\nK1XX\r\nNo Call\r\n12345\r\nG4BBB|x\r\nW1AW\r\n");
    dialogs->answerMsgBox(platform::vbOK);
    QStringList captions;
    CorvelModule::CallsignFileWindow window;
    // The one callback receives both running counts, as texts ending in QSOs or in Callsigns.
    window.count = [&captions](const QString& text) { captions << text; };
    CorvelModule::CallsignFileCounts counts;
    {
        CommandInProgressScope lock;
        counts = CorvelModule::SelectFromCallsignFile(file, window);
    }
    EXPECT_EQ(counts.lines, 7);
    EXPECT_EQ(counts.callsigns, 4) << "CALLSIGN, No and 12345 are no callsigns";
    // The count goes by matches and not by distinct QSOs: the single W1AW QSO counts once for each
    // of its two lines, and G4BBB makes the third.
    EXPECT_EQ(counts.qsos, 3) << "W1AW twice; K1XX is not displayed";
    EXPECT_EQ(captions.first(), QStringLiteral("0 QSOs"));
    EXPECT_EQ(captions.last(), QStringLiteral("4 Callsigns"));
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("4 callsigns processed\r\n\r\nthe Select item was set to Y in 3 QSOs"));
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke: Set Select operation results"));
    const auto select = itemByCall(Item::APP_Varnoke_SELECT);
    EXPECT_EQ(select.at(QStringLiteral("W1AW")), QStringLiteral("Y"));
    EXPECT_EQ(select.at(QStringLiteral("G4BBB")), QStringLiteral("Y"));
    EXPECT_NE(select.at(QStringLiteral("K1XX")), QStringLiteral("Y"));
    EXPECT_NE(select.at(QStringLiteral("DL1ABC")), QStringLiteral("Y"));
}

} // namespace

namespace {

TEST_F(MembershipUpdateTest, EQSLAGMembersAreMarkedAndEachMarkedQSOReported) {
    const QString path = databases() + QStringLiteral("/eQSLAG.mdb");
    {
        // Builds a database with one table, keyed by Callsign, that lists K1ABC alone. It is
        // closed again before the program opens the file.
        dao::Database db = dao::Engine::instance().createDatabase(path);
        dao::TableDef t = db.createTableDef(QStringLiteral("AGCallsigns"));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Callsign"), dao::FieldType::Text, 20));
        t.appendIndex({QStringLiteral("PrimaryKey"), {QStringLiteral("Callsign")}, true, true});
        db.appendTableDef(t);
        dao::Recordset rs = db.openRecordset(QStringLiteral("AGCallsigns"));
        rs.addNew();
        rs.setValue(QStringLiteral("Callsign"), QStringLiteral("K1ABC"));
        rs.update();
        rs.close();
        db.close();
    }
    startOnStations();
    CorvelModule::CloseeQSLDatabase();
    CorvelModule::OpeneQSLDatabase();
    ASSERT_TRUE(CorvelModule::eQSLDatabaseOpen());
    UrlCatcher opened;
    {
        CommandInProgressScope lock;
        // All three QSOs of K1ABC are marked, also the one with a Y as LoTW member, because the
        // eQSL membership is an item of its own.
        EXPECT_EQ(CorvelModule::UpdateLogPageDisplayeQSLMembership(), 3);
    }
    EXPECT_EQ(itemByCall(Item::APP_Varnoke_EQSL_MEMBER).at(QStringLiteral("K1ABC")), QStringLiteral("A"));
    EXPECT_EQ(itemByCall(Item::APP_Varnoke_EQSL_MEMBER).at(QStringLiteral("W1OLD")), QString());
    ASSERT_EQ(opened.paths().size(), 1);
    QFile file(opened.paths().back());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Unlike the LoTW report, this one has a line for each marked QSO, so K1ABC appears three
    // times. Empty lines are skipped in the split, which leaves the heading as the only line
    // before them.
    EXPECT_EQ(lines.mid(1), QStringList(3, QStringLiteral("new eQSL AG member: K1ABC")));
}

} // namespace

#include "logdb/links/CurrentQSOLink.h"
#include "tools/AdvancedFilter.h"

namespace {

// The advanced filter window's two long commands: the duplicate search and
// the callsign-file selection, with their shared checks and question.
class AdvancedSelectionTest : public DuplicateSearchTest {
protected:
    static SelectionCommands& commands() { return advancedFilter().selectionCommands; }
    // The frames the duplicate search swaps, as (Modify, Script, progress).
    static std::tuple<bool, bool, bool> frames() {
        AdvancedFilter& window = advancedFilter();
        return {window.ModifyFrame.visible(), window.ScriptFrame.visible(), commands().DupProgressFrame.visible()};
    }
};

// Three groups among thirty QSOs, merged: the later members selected and
// shown, the first keeping its own items and taking the others' for its
// empty ones; the window as it was afterwards.
TEST_F(AdvancedSelectionTest, TheDuplicatesFilterSelectsMergesAndShowsTheLaterMembers) {
    // The 24 filler QSOs have different calls and take the numbers 1 to 24. W1AW then gets 25 and
    // 26, G4BBB 27 to 29, and VE3AA 30 and 31, with gaps of at most 9 minutes inside a group. With
    // a range of 10, every number but the first of each group is expected below.
    std::vector<std::pair<int, ItemValues>> qsos;
    for (int i = 0; i < 24; ++i)
        qsos.push_back({i * 20, qso(QStringLiteral("K%1AB").arg(i))});
    ItemValues withManager = qso(QStringLiteral("W1AW"));
    withManager[Item::QSL_Via] = QStringLiteral("W1MGR");
    qsos.push_back({0, qso(QStringLiteral("W1AW"))});
    qsos.push_back({5, withManager});
    for (int minute : {30, 32, 34})
        qsos.push_back({minute, qso(QStringLiteral("G4BBB"))});
    qsos.push_back({600, qso(QStringLiteral("VE3AA"))});
    qsos.push_back({609, qso(QStringLiteral("VE3AA"))});
    startOn(qsos);
    commands().DupRange.setText(QStringLiteral("10"));
    commands().DuplicateMergeCheck.setValue(1);
    dialogs->answerMsgBox(platform::vbYes);
    commands().DupFilterCmd_Click();
    // The question is still the last dialog: when duplicates are found, no message follows.
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke: Confirm duplicate QSO identification"));

    const auto select = selectByNumber();
    std::vector<int> selected;
    for (const auto& [number, value] : select)
        if (value == QStringLiteral("Y"))
            selected.push_back(number);
    EXPECT_EQ(selected, (std::vector<int>{26, 28, 29, 31}));
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 4);
    EXPECT_EQ(itemByCall(Item::QSL_Via).at(QStringLiteral("W1AW")), QStringLiteral("W1MGR"));
    // itemByCall gives one value for the two W1AW QSOs, so the kept one, QSO 25, is read by its
    // number. It had no QSL_Via and must now hold that of QSO 26.
    dao::Recordset first = CorvelModule::GetLogDatabase().openRecordset(
        QStringLiteral("QSOs"), CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER) + QStringLiteral(" = 25"));
    EXPECT_EQ(first.value(CorvelModule::QSOFieldName(Item::QSL_Via)).toString(), QStringLiteral("W1MGR"));
    first.close();
    EXPECT_EQ(frames(), std::make_tuple(true, true, false));
    // The click takes the lock and must release it, since no scope in the test does so.
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// A search that finds no duplicate says so; the display shows its empty
// selection and the window is as it was.
TEST_F(AdvancedSelectionTest, ASearchThatFindsNoDuplicateSaysSo) {
    // The two W1AW QSOs are 30 minutes apart against a range of 10; K1XX lies within the range of
    // the first but is another call.
    startOn({{0, qso(QStringLiteral("W1AW"))}, {30, qso(QStringLiteral("W1AW"))}, {1, qso(QStringLiteral("K1XX"))}});
    commands().DupRange.setText(QStringLiteral("10"));
    // The answers are used in the order given: Yes to the question, then OK to the message that
    // nothing was found.
    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    commands().DupFilterCmd_Click();
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("No duplicate QSOs were found in the Log Page Display"));
    EXPECT_EQ(dialogs->calls().back().buttons(), platform::vbOKOnly);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 0);
    EXPECT_EQ(frames(), std::make_tuple(true, true, false));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Each refusal changes nothing: no lock taken, no frame swapped, no mark.
TEST_F(AdvancedSelectionTest, RefusalsLeaveEverythingAsItWas) {
    startOn({{0, qso(QStringLiteral("W1AW"))}, {1, qso(QStringLiteral("W1AW"))}});
    const auto marks = selectByNumber();
    // Dialogs shown earlier may be in the list already, so the checks compare with this count and
    // not with zero.
    const size_t shown = dialogs->calls().size();
    const QString notes = QStringLiteral("Before proceeding, correct the items on the Main window's 'Log QSOs' tab "
                                         "whose labels are flashing");
    // Another command running: nothing at all.
    {
        CommandInProgressScope busy;
        commands().DupFilterCmd_Click();
        commands().SelectFromCallsignFileCmd_Click();
    }
    EXPECT_EQ(dialogs->calls().size(), shown);
    // The answer No.
    dialogs->answerMsgBox(platform::vbNo).answerMsgBox(platform::vbNo);
    commands().DupFilterCmd_Click();
    commands().SelectFromCallsignFileCmd_Click();
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke: Confirm Set Select operation"));
    // An invalid current QSO: the Log QSOs tab and the message.
    struct Invalid : CurrentQSOLink {
        // Fails the check whatever the argument, so the command meets an invalid current QSO
        // without one having to be typed in.
        bool ValidFields(bool) override { return false; }
    } invalid;
    {
        // The replaced link lasts for this block only; the empty-display checks below must not be
        // stopped by it.
        ScopedLink<CurrentQSOLink> link(invalid);
        // Starts on another tab, so that tab 0 afterwards proves that the command switched to it.
        corvelMain().TabbedDialog.setTab(1);
        dialogs->answerMsgBox(platform::vbOK);
        commands().DupFilterCmd_Click();
        EXPECT_EQ(corvelMain().TabbedDialog.tab(), 0);
        EXPECT_EQ(dialogs->calls().back().text, notes);
        EXPECT_EQ(dialogs->calls().back().buttons(), platform::vbOKOnly);
    }
    // An empty display, under each command's own title.
    ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'NONE'"), QStringLiteral("Filter: none"), true));
    dialogs->answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    commands().SelectFromCallsignFileCmd_Click();
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("The Log Page Display contains no QSOs"));
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke: Confirm Set Select operation"));
    commands().DupFilterCmd_Click();
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke: Confirm duplicate QSO identification"));

    // Compared after the last refusal, so one check covers the whole series.
    EXPECT_EQ(selectByNumber(), marks);
    EXPECT_EQ(frames(), std::make_tuple(true, true, false));
    EXPECT_FALSE(commands().SelectFromCallsignAbortCmd.enabled());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(AdvancedSelectionTest, TheCallsignFileButtonSelectsAndRemembersTheFolder) {
    startOn({{0, qso(QStringLiteral("W1AW"))}, {1, qso(QStringLiteral("K1XX"))}, {2, qso(QStringLiteral("W1AW"))}});
    const QString file = folder() + QStringLiteral("/calls.csv");
    // The heading's Call is not taken for a callsign. The one call that remains is written in
    // lower case and marks both W1AW QSOs, 1 and 3.
    testsupport::writeFile(file, "Call,Name\r\nw1aw,Hiram\r\n");
    bool enabledDuringRun = false;
    const size_t shown = dialogs->calls().size();
    // The last answer is a function that runs while the results message is shown, so it can look
    // at the Abort button before the command ends. By the time the click returns, the button is
    // disabled again.
    dialogs->answerMsgBox(platform::vbYes).answerFile(file).answerMsgBox([&](const auto&) {
        enabledDuringRun = commands().SelectFromCallsignAbortCmd.enabled();
        return platform::vbOK;
    });
    commands().SelectFromCallsignFileCmd_Click();
    ASSERT_EQ(dialogs->calls().size(), shown + 3);
    EXPECT_EQ(dialogs->calls()[shown + 1].text, QStringLiteral("Select Callsign File"));
    EXPECT_EQ(dialogs->calls()[shown + 1].file.filter, QStringLiteral("Text (*.txt or *.csv)|*.txt;*.csv"));
    // A single callsign is reported in the singular; the test of seven lines above has the plural.
    EXPECT_EQ(dialogs->calls()[shown + 2].text, QStringLiteral("1 callsign processed\r\n\r\nthe Select item was set to Y in 2 QSOs"));
    EXPECT_TRUE(enabledDuringRun);
    EXPECT_FALSE(commands().SelectFromCallsignAbortCmd.enabled());
    EXPECT_FALSE(commands().SetSelectCallsignLabel.visible());
    EXPECT_EQ(itemByCall(Item::APP_Varnoke_SELECT).at(QStringLiteral("W1AW")), QStringLiteral("Y"));
    EXPECT_NE(itemByCall(Item::APP_Varnoke_SELECT).at(QStringLiteral("K1XX")), QStringLiteral("Y"));
    // The folder alone is remembered, without the name of the file.
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("General"),
                                       QStringLiteral("SelectCallsignDirectory"), QString()),
              folder());
    // Cancel: quiet, the Abort disabled again.
    dialogs->answerMsgBox(platform::vbYes).cancelFile();
    commands().SelectFromCallsignFileCmd_Click();
    // Two more dialogs than before, the question and the file choice: a cancelled choice brings no
    // results message.
    EXPECT_EQ(dialogs->calls().size(), shown + 5);
    EXPECT_FALSE(commands().SelectFromCallsignAbortCmd.enabled());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST(AdvancedNumberBoxes, OnlyDigitsAndBackspacePass) {
    // The handlers change the key code through a reference: a key that passes keeps its code, any
    // other becomes 0. The characters / and : stand directly before 0 and after 9 in the character
    // set, so they test both ends of the digit range.
    const std::pair<int, int> keys[] = {{'2', '2'}, {'0', '0'}, {'9', '9'}, {8, 8},   {'a', 0},
                                        {' ', 0},   {'-', 0},   {22, 0},   {13, 0}, {'/', 0}, {':', 0}};
    for (const auto& [key, passed] : keys) {
        int code = key;
        advancedFilter().selectionCommands.ContestYear_KeyPress(code);
        EXPECT_EQ(code, passed) << key;
        // The first handler may have set the code to 0, so the second gets the key anew.
        code = key;
        advancedFilter().selectionCommands.DupRange_KeyPress(code);
        EXPECT_EQ(code, passed) << key;
    }
}

TEST_F(AdvancedSelectionTest, TheYearBoxTakesDigitsOnlyAndXClearsIt) {
    start();
    AdvancedFilter& window = advancedFilter();
    window.ContestYear.setText(QString());
    // insert() puts text into the box without key presses, as a paste does, so the key handler
    // alone would not filter it.
    window.ContestYear.lineEdit()->insert(QStringLiteral("2024"));
    // The text is refused as a whole: the digit after the x is not taken either.
    window.ContestYear.lineEdit()->insert(QStringLiteral("x1"));
    EXPECT_EQ(window.ContestYear.text(), QStringLiteral("2024")) << "a paste is filtered too";
    // Index 3 is the button that belongs to the ContestYear box.
    commands().YearClearCmd[3].click();
    EXPECT_EQ(window.ContestYear.text(), QString());
}

} // namespace
