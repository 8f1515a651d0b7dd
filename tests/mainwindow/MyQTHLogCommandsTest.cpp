// The my QTHs tab's commands on the Log Page Display's QSOs: Set and Clear
// myQTH ID, Filter, and the "My QTHs" report.
#include "QSORecordFixture.h"

#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHsTab.h"

namespace {

// Each test seeds the log's tables through withLog, then works the tab's controls and reads the
// result back from the stored rows with myQTHsByCall. Message boxes are answered in advance
// through dialogs, so an answer has to be queued before the click that raises its question.
class MyQTHLogCommandsTest : public QSORecordTest {
protected:
    // A started log with the myQTHs and the QSOs (call, myQTH ID) given.
    CorvelMain& withLog(const QStringList& ids, const QList<QPair<QString, QString>>& qsos) {
        CorvelMain& main = startOnNewLog();
        // The rows are written straight into the log's tables, so the tests don't depend on the
        // tab's own commands for adding myQTHs.
        dao::Recordset qths = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QTHs"));
        for (const QString& id : ids) {
            qths.addNew();
            qths.setValue(QStringLiteral("MYQTHID"), id);
            qths.update();
        }
        qths.close();
        dao::Recordset rows = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        // One counter gives both the date and the QSO number: the first QSO begins on 2023-06-01
        // and gets number 1, the second on 2023-06-02 with number 2. The increment comes after the
        // begin time is worked out.
        int day = 0;
        for (const auto& q : qsos) {
            // Complete, valid QSOs, so that the current one passes the command gate.
            const double begin = platform::ole::fromParts(2023, 6, 1 + day, 12, 0, 0);
            rows.addNew();
            rows.setValue(QStringLiteral("Call"), q.first);
            rows.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
            rows.setValue(QStringLiteral("DXCCPrefix"), QStringLiteral("K"));
            rows.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
            rows.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
            rows.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(begin));
            rows.setValue(QStringLiteral("QSO_End"), dao::Value::date(begin));
            rows.setValue(QStringLiteral("STATION_CALLSIGN"), QStringLiteral("K1ABC"));
            rows.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(++day));
            // An empty ID leaves the field unset, which myQTHsByCall later shows as "<null>" and
            // not as an empty text.
            if (!q.second.isEmpty())
                rows.setValue(QStringLiteral("MYQTHID"), q.second);
            rows.update();
        }
        rows.close();
        // The QTHs were added behind the module's own QTH recordset, so it is closed, opened again
        // on the same log and sorted by ID before a test uses the tab.
        CorvelModule::CloseQTHRecordset();
        CorvelModule::OpenQTHRecordset(corvelSetup().LogPathname.text());
        CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
        // Empty criteria show the whole log, so the QSOs just added are all in the display when a
        // test begins.
        Link<LogDisplayFilterLink>::current().FilterDisplay(QString(), QStringLiteral("Filter: None"), false);
        return main;
    }
    // Collects the stored IDs per call in row order, so a call logged twice yields a list of two
    // entries.
    static QMap<QString, QStringList> myQTHsByCall() {
        QMap<QString, QStringList> out;
        for (const auto& row : rows())
            out[row.at(QStringLiteral("Call"))] << row.at(QStringLiteral("MYQTHID"));
        return out;
    }
};

TEST_F(MyQTHLogCommandsTest, SetAndClearChangeOnlyTheDisplayedQSOsAndKeepTheFilter) {
    // Two QSOs share W1AW, one without an ID and one with "Old"; K2XX stays outside the filter and
    // must keep its value throughout.
    withLog({QStringLiteral("Home")}, {{QStringLiteral("W1AW"), QString()},
                                       {QStringLiteral("K2XX"), QStringLiteral("Old")},
                                       {QStringLiteral("W1AW"), QStringLiteral("Old")}});
    Link<LogDisplayFilterLink>::current().FilterDisplay(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QStringLiteral("W1AW")),
                                                  QStringLiteral("Filter: W1AW"), false);
    MyQTHsTab& tab = myQTHsTab();
    // The leading blank is deliberate: it shows up again in the question's double space and in the
    // stored value.
    tab.QTHFieldBox[0].setText(QStringLiteral(" Home"));

    // Answering No must leave both W1AW rows as they were.
    dialogs->answerMsgBox(platform::vbNo);
    tab.SetClrLogCmd[0].click();
    EXPECT_EQ(myQTHsByCall()[QStringLiteral("W1AW")], (QStringList{QStringLiteral("<null>"), QStringLiteral("Old")}));

    dialogs->answerMsgBox(platform::vbYes);
    tab.SetClrLogCmd[0].click();
    EXPECT_EQ(messages().last(), QStringLiteral("Set the myQTH ID in every QSO in the Log Page Display to  Home ?"));
    EXPECT_EQ(myQTHsByCall()[QStringLiteral("W1AW")], (QStringList{QStringLiteral(" Home"), QStringLiteral(" Home")}))
        << "the ID goes in untrimmed";
    EXPECT_EQ(myQTHsByCall()[QStringLiteral("K2XX")], QStringList{QStringLiteral("Old")});
    // The command rewrites rows that are on display, yet the filter's caption and its two QSOs
    // must survive.
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: W1AW"));
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 2);
    EXPECT_FALSE(corvelMain().MainCommandInProgress());

    dialogs->answerMsgBox(platform::vbYes);
    // Button 1 clears. The items go back to null and don't become empty text.
    tab.SetClrLogCmd[1].click();
    EXPECT_EQ(myQTHsByCall()[QStringLiteral("W1AW")], (QStringList{QStringLiteral("<null>"), QStringLiteral("<null>")}));

    // Refusals: an empty ID, an ID too long for QSOs, an empty display.
    tab.QTHFieldBox[0].setText(QString());
    dialogs->answerMsgBox(platform::vbOK);
    tab.SetClrLogCmd[0].click();
    EXPECT_EQ(messages().last(), QStringLiteral("The current myQTH ID is empty"));
    // 65 characters is one more than the 64 the command accepts.
    tab.QTHFieldBox[0].setText(QString(65, QLatin1Char('x')));
    dialogs->answerMsgBox(platform::vbOK);
    tab.SetClrLogCmd[0].click();
    EXPECT_EQ(messages().last(), QStringLiteral("MyQTH ID cannot be more than 64 characters in length"));
    // No QSO has this call, so the display is empty. Clear reports that, although the overlong ID
    // is still in the box.
    Link<LogDisplayFilterLink>::current().FilterDisplay(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QStringLiteral("N0NE")),
                                                  QStringLiteral("Filter: N0NE"), false);
    dialogs->answerMsgBox(platform::vbOK);
    tab.SetClrLogCmd[1].click();
    EXPECT_EQ(messages().last(), QStringLiteral("The Log Page Display is currently empty"));
}

TEST_F(MyQTHLogCommandsTest, FilterShowsTheShownMyQTHsQSOs) {
    // The stored ID is "HOME" and the box will say "Home": the filter has to match without regard
    // to case.
    withLog({QStringLiteral("Home")}, {{QStringLiteral("W1AW"), QStringLiteral("HOME")},
                                       {QStringLiteral("K2XX"), QStringLiteral("Car")}});
    MyQTHsTab& tab = myQTHsTab();
    // With blanks only the filter isn't applied, so both QSOs stay on display.
    tab.QTHFieldBox[0].setText(QStringLiteral("   "));
    tab.MyQTHCmd[1].click();
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 2) << "blanks only: nothing";
    tab.QTHFieldBox[0].setText(QStringLiteral("Home"));
    tab.MyQTHCmd[1].click();
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: QTHID=Home"));
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 1);
    EXPECT_EQ(logSession().display().lastFilter(), 30);
    // The QSO the filter made current is looked up at once.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_TRUE(qsoCommands().CallbookCmd.enabled());
}

// First the button's refusal without myQTHs, then the report's text, made directly from parallel
// lists of IDs and QSO counts and a total.
TEST_F(MyQTHLogCommandsTest, TheReportCountsTheDisplayedQSOsOfEachMyQTH) {
    withLog({}, {});
    dialogs->answerMsgBox(platform::vbOK);
    myQTHsTab().MyQTHCmd[2].click();
    EXPECT_EQ(messages().last(), QStringLiteral("No MyQTHs have been defined"));

    // The callsign is put in upper case, and each share is count over total: 40 of 100 gives
    // 40.0%. The longest ID, HOME, has 4 characters, so the heading keeps 6, just enough for "QTH
    // ID".
    const QStringList lines = CorvelModule::MyQTHsReportLines(
        QStringLiteral("k1abc"), QStringLiteral("2024-05-05"), {QStringLiteral("CAR"), QStringLiteral("HOME")}, {40, 60}, 100);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("K1ABC My QTHs Report 2024-05-05"), QString(), QString(),
                                  QStringLiteral("     #  QTH ID  QSOs       %"), QString(),
                                  QStringLiteral("     1  CAR       40   40.0%"),
                                  QStringLiteral("     2  HOME      60   60.0%")}));
    // The longest ID has 1 character, so the heading is cut to 3, "QTH". A total of 0 has no share
    // to work out, and a dash stands in its place.
    const QStringList narrow =
        CorvelModule::MyQTHsReportLines(QStringLiteral("K1ABC"), QString(), {QStringLiteral("A")}, {0}, 0);
    EXPECT_EQ(narrow[3], QStringLiteral("     #  QTH  QSOs       %")) << "the heading is cut to w + 2";
    EXPECT_EQ(narrow[5], QStringLiteral("     1  A       0       -")) << "no QSOs: no share";
}

} // namespace
