// The callsign filter, the previous QSOs of a callsign and their one pass
// (harvest, summary, duplicates, sibling items, comments), and the
// callsign's band and mode progress.
#include "MainWindowFixture.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "capture/Capture.h"
#include "common/Options.h"
#include "interop/dde/DDEServer.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/commands/CallsignProgress.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/shared/PrevQSOFilter.h"
#include "platform/core/OleDate.h"
#include "reports/QSOComments.h"

#include <map>
#include <set>

namespace {

// A QSO of the test logs: its callsign, start and the items it sets.
struct LoggedQSO {
    QString call;
    // Start and end time alike, as an OLE date: startOnLog writes it to both QSO_Begin and
    // QSO_End.
    double begin;
    // Keyed by Item number. The values are text even for a number such as the frequency "7.150",
    // and they replace the defaults that startOnLog writes first.
    std::map<int, QString> items;
};

// The default hour is noon, so a test that gives only a date logs its QSO at 12:00, and the
// expected comment lines below rely on that.
double at(int year, int month, int day, int hour = 12, int minute = 0) {
    return platform::ole::fromParts(year, month, day, hour, minute, 0);
}

class PrevQSOsTest : public MainWindowTest {
protected:
    // Starts the main window, then fills the default log through its own database connection while
    // the program has it closed, and opens it again so that the program reads the finished
    // records. It calls start() itself, so a test uses this in place of start().
    CorvelMain& startOnLog(const std::vector<LoggedQSO>& qsos) {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        // QSO numbers run 1, 2, 3 in list order, whatever the dates are.
        int number = 0;
        for (const LoggedQSO& q : qsos) {
            rs.addNew();
            // Writes one item into the record being added, under its column name, so it is of use
            // only between addNew and update.
            auto set = [&](int item, const dao::Value& v) { rs.setValue(CorvelModule::QSOFieldName(item), v); };
            set(Item::Call, q.call);
            set(Item::Band, QStringLiteral("20M"));
            set(Item::Mode, QStringLiteral("CW"));
            set(Item::Freq, 14.025);
            set(Item::QSO_Begin, dao::Value::date(q.begin));
            set(Item::QSO_End, dao::Value::date(q.begin));
            set(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
            set(Item::APP_Varnoke_QSO_NUMBER, ++number);
            // Must follow the defaults, because the later write to a column wins: a QSO that sets
            // only CONTEST_ID stays on 20M in CW at 14.025, while one with Band, Mode and Freq
            // moves to 40M SSB.
            for (const auto& [item, value] : q.items)
                set(item, value);
            rs.update();
        }
        // The recordset and then the database are closed before OpenLog takes up the same file.
        rs.close();
        db.close();
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        return main;
    }
    // The callsigns the Log Page Display shows.
    static std::multiset<QString> shownCalls() {
        // A multiset ignores the display's order but keeps duplicates, so a record shown twice
        // would fail the comparison.
        std::multiset<QString> calls;
        // A clone has a current record of its own, so walking it leaves the display's selected QSO
        // where it is.
        dao::Recordset walk = logPageDisplay().LogPosition.recordset().clone();
        for (walk.moveFirst(); !walk.eof(); walk.moveNext())
            calls.insert(walk.value(QStringLiteral("Call")).toString());
        return calls;
    }
};

// Seven of the ten callsigns are forms of N0CALL, with a prefix, a suffix, both, or a leading "!".
// XN0CALL and N0CALLX/P contain the same letters without a slash between, and must stay out, as
// must W1AW.
TEST_F(PrevQSOsTest, TheCallsignFilterShowsThePortableAndIgnoredForms) {
    startOnLog({{"N0CALL", at(2023, 1, 1), {}},       {"VE3/N0CALL", at(2023, 1, 2), {}},
                {"N0CALL/P", at(2023, 1, 3), {}},     {"VE3/N0CALL/P", at(2023, 1, 4), {}},
                {"!N0CALL", at(2023, 1, 5), {}},      {"!N0CALL/P", at(2023, 1, 6), {}},
                {"!VE3/N0CALL", at(2023, 1, 7), {}},  {"XN0CALL", at(2023, 1, 8), {}},
                {"N0CALLX/P", at(2023, 1, 9), {}},    {"W1AW", at(2023, 1, 10), {}}});
    // A named variable, because FilterCall writes back to it: the "!" is removed and the case
    // kept, while the caption shows the callsign in capitals.
    QString typed = QStringLiteral("!n0call");
    CorvelModule::FilterCall(typed);
    EXPECT_EQ(typed, QStringLiteral("n0call"));
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: Call=N0CALL"));
    EXPECT_EQ(shownCalls(), (std::multiset<QString>{"N0CALL", "VE3/N0CALL", "N0CALL/P", "VE3/N0CALL/P", "!N0CALL",
                                                    "!N0CALL/P", "!VE3/N0CALL"}));
    // A pattern: only the pattern and the pattern marked ignored.
    QString pattern = QStringLiteral("N0*");
    CorvelModule::FilterCall(pattern);
    EXPECT_EQ(CorvelModule::GetLogFilter(), QStringLiteral("Call LIKE 'N0*' or Call LIKE '!N0*'"));
    // The pattern is anchored at the start, so VE3/N0CALL drops out and N0CALLX/P, refused by the
    // callsign filter above, now comes in.
    EXPECT_EQ(shownCalls(), (std::multiset<QString>{"N0CALL", "N0CALL/P", "N0CALLX/P", "!N0CALL", "!N0CALL/P"}));
}

TEST_F(PrevQSOsTest, OnePassHarvestsSummarisesAndCounts) {
    // Gives the nested braces a definite map type, so that they can stand inside the list of QSOs.
    auto items = [](std::map<int, QString> m) { return m; };
    startOnLog({
        {"VE3/N0CALL", at(2021, 5, 1), items({{Item::Name, "Old Name"}, {Item::GRIDSQUARE, "FN03"}})},
        {"N0CALL", at(2022, 5, 1),
         items({{Item::GRIDSQUARE, "EM00"}, {Item::QTH, "Home"}, {Item::QSL_Rcvd, "Y"}, {Item::Comment, "first"}})},
        {"N0CALL/P", at(2023, 5, 1), items({{Item::Comment, "second"}, {Item::QSL_Rcvd, "R"}})},
        {"VE3/N0CALL", at(2023, 6, 2, 14, 5), items({{Item::Band, "40M"}, {Item::Mode, "SSB"}, {Item::Freq, "7.150"}})},
        {"W1AW", at(2023, 7, 1), items({{Item::Name, "Hiram"}})},
    });
    Options::SetDisplayPrevCommentsCheck(true);
    // The duplicate count compares against the Capture window, so its callsign, mode and band are
    // set before the filter runs.
    capture().Callsign.setText(QStringLiteral("n0call/p"));
    if (capture().Mode.listCount() == 0)
        capture().Mode.addItem(QStringLiteral("CW"));
    for (int i = 0; i < capture().Mode.listCount(); ++i)
        if (capture().Mode.list(i) == QLatin1String("CW"))
            capture().Mode.setListIndex(i);
    // Stops here if CW could not be selected, since the duplicate count expected below depends on
    // it.
    ASSERT_EQ(capture().Mode.text(), QStringLiteral("CW"));
    capture().SetCaptureBand(QStringLiteral("20m"));

    // The first callsign selects the QSOs and the second is the very callsign worked. The third
    // argument asks for the sibling items to be written, and the fourth ignores contest mode.
    CorvelModule::FilterPrevQSOs(QStringLiteral("N0CALL"), QStringLiteral("VE3/N0CALL"), true, false);
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 4);
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: Previous QSOs with N0CALL"));
    // Name from any form (only the oldest has one), the grid only from the very callsign.
    EXPECT_TRUE(CorvelModule::GetPrevQSOValid());
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Call), QStringLiteral("N0CALL"));
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Name), QStringLiteral("Old Name"));
    // The newer grid EM00 was logged under plain N0CALL, so the 2021 grid of VE3/N0CALL is taken
    // instead. For the same reason the QTH "Home" stays empty and N0CALL's card confirms nothing
    // here.
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::GRIDSQUARE), QStringLiteral("FN03"));
    EXPECT_TRUE(CorvelModule::GetPrevQSOField(Item::QTH).isEmpty());
    EXPECT_FALSE(CorvelModule::GetPrevQSOGridConfirmed());
    // The newest previous QSO, for the Capture window and the sibling.
    EXPECT_TRUE(CorvelModule::GetLastQSOInfo().contains(QStringLiteral(" at 1405Z on 7.150 in SSB")))
        << CorvelModule::GetLastQSOInfo().toStdString();
    DDEServer& dde = ddeServer();
    EXPECT_EQ(dde.LastQSOBand.text(), QStringLiteral("40M"));
    EXPECT_EQ(dde.LastQSOMode.text(), QStringLiteral("SSB"));
    EXPECT_EQ(dde.LastQSOCount.text(), QStringLiteral("4"));
    // Three of the four QSOs are on 20M in CW, but only one has the callsign N0CALL/P that stands
    // in the Capture window.
    EXPECT_EQ(dde.DupCount.text(), QStringLiteral("1")) << "N0CALL/P on 20M in CW";
    // The comments, oldest first, one line each.
    EXPECT_EQ(qsoComments().Display.text().toStdString(),
              "2022-05-01 @ 12:00 > first (N0CALL)\n2023-05-01 @ 12:00 > second (N0CALL/P)\n");
    EXPECT_TRUE(qsoComments().window()->isVisible());

    // The very callsign N0CALL: its grid is confirmed by its card; a newer
    // value always wins.
    CorvelModule::FilterPrevQSOs(QStringLiteral("N0CALL"), QStringLiteral("N0CALL"), false, false);
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::GRIDSQUARE), QStringLiteral("EM00"));
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::QTH), QStringLiteral("Home"));
    EXPECT_TRUE(CorvelModule::GetPrevQSOGridConfirmed());
    EXPECT_EQ(dde.LastQSOCount.text(), QStringLiteral("4")) << "written on a sibling's request only";

    // No previous QSO: nothing harvested, no summary, no duplicate, no comments.
    CorvelModule::FilterPrevQSOs(QStringLiteral("K9NONE"), QStringLiteral("K9NONE"), true, false);
    EXPECT_FALSE(CorvelModule::GetPrevQSOValid());
    EXPECT_TRUE(CorvelModule::GetLastQSOInfo().isEmpty());
    EXPECT_EQ(dde.DupCount.text(), QStringLiteral("0"));
    EXPECT_TRUE(dde.LastQSOCount.text().isEmpty());
    EXPECT_FALSE(qsoComments().window()->isVisible());
}

TEST_F(PrevQSOsTest, ContestModeKeepsTheContestsQSOsOfTheCurrentYear) {
    auto contest = [](const char* id) { return std::map<int, QString>{{Item::CONTEST_ID, id}}; };
    startOnLog({{"N0CALL", at(2022, 12, 31, 23, 0), contest("CQ-WW-CW")},
                {"N0CALL", at(2023, 12, 31, 23, 0), contest("CQ-WW-CW")},
                {"N0CALL/P", at(2023, 6, 1), contest("CQ-WW-CW")},
                {"N0CALL", at(2023, 6, 2), contest("ARRL-DX")},
                {"N0CALL", at(2024, 1, 1, 0, 0), contest("CQ-WW-CW")},
                {"N0CALL", at(2023, 3, 3), contest("O'Brien")}});
    // The contest year comes from this clock. It is set after startOnLog, which advances the clock
    // itself.
    clock.setUtc(QDateTime(QDate(2023, 8, 1), QTime(12, 0), Qt::UTC));
    Options::SetContestOptionCheck(0, true);
    Options::SetContestNameCombo(QStringLiteral("CQ-WW-CW"));
    CorvelModule::FilterPrevQSOs(QStringLiteral("N0CALL"), QStringLiteral("N0CALL"), false, false);
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: CQ-WW-CW QSOs with N0CALL"));
    // Of the four CQ-WW-CW QSOs, those of 1 June and 31 December 2023 remain. The second is later
    // than the clock's 1 August, so the limit is the calendar year and not the present moment.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 2) << "31 Dec 23:00 in, 1 Jan 00:00 out";
    // An apostrophe in the contest ID: the Like form, "?" in its place.
    Options::SetContestNameCombo(QStringLiteral("O'Brien"));
    CorvelModule::FilterPrevQSOs(QStringLiteral("N0CALL"), QStringLiteral("N0CALL"), false, false);
    // In a Like pattern "?" matches any single character, so O?Brien finds O'Brien without an
    // apostrophe ending the quoted text early.
    EXPECT_TRUE(CorvelModule::GetLogFilter().contains(QStringLiteral("Contest_ID LIKE 'O?Brien'")));
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 1);
    // Ignoring contest mode: the ordinary filter.
    CorvelModule::FilterPrevQSOs(QStringLiteral("N0CALL"), QStringLiteral("N0CALL"), false, true);
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: Previous QSOs with N0CALL"));
    // All six QSOs return, whatever their contest or year, N0CALL/P among them.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 6);
}

TEST_F(PrevQSOsTest, ACallsignProgressCellOnlyRises) {
    start();
    // A progress string of 44 blanks, with no cell raised yet.
    const QString blank = QString(44, QLatin1Char(' '));
    // Trims the whole string, not one cell, so a letter written to a second place would also fail
    // the comparison.
    auto cell = [](const QString& status) { return status.trimmed(); };
    // One update: the cell's letter before, the band, the card, sent, LoTW and eQSL statuses, and
    // the letter expected after. An empty letter stands for a blank cell.
    struct Case {
        const char *before, *band, *card, *sent, *lotw, *eqsl, *after;
        bool countEQSL;
    } cases[] = {
        {"", "20M", "Y", "", "", "", "F", false},   // card confirms
        {"V", "20M", "Y", "", "", "", "V", false},  // never lowered
        {"F", "20M", "", "", "V", "", "V", false},  // LoTW verifies
        {"", "20M", "R", "N", "", "", "W", false},  // requested without a card sent: worked
        {"", "20M", "R", "Y", "", "", "R", false},
        {"", "20M", "V", "", "I", "", "", false},   // an invalid status raises nothing
        {"", "20M", "X", "", "X", "", "", false},   // level 0
        {"", "20M", "", "", "", "Y", "W", false},   // eQSL not counted
        {"", "20M", "", "", "", "Y", "F", true},
        {"", "20M", "", "", "", "S", "W", true},    // eQSL "S" never counts
        {"M", "20M", "E", "", "", "", "M", false},
        {"C", "20M", "", "", "", "", "W", false},   // a letter outside the table ranks 0
        {"", "60M", "Y", "", "", "", "", false},    // a band without a cell
    };
    for (const Case& c : cases) {
        Options::SetCounteQSLCheck(c.countEQSL);
        // 7 and 15 address the cell for 20M in CW. A row with an earlier letter starts from it:
        // "V" with a card "Y" stays "V", though the same card raises a blank cell to "F".
        const QString before =
            *c.before ? StatusString::SetProgress(blank, 7, 15, QString::fromLatin1(c.before)) : blank;
        const QString after = CorvelModule::UpdateCallsignProgress(
            QString::fromLatin1(c.band), QStringLiteral("CW"), QString::fromLatin1(c.card), QString::fromLatin1(c.sent),
            QString::fromLatin1(c.lotw), QString::fromLatin1(c.eqsl), before);
        EXPECT_EQ(cell(after), QString::fromLatin1(c.after)) << c.before << " " << c.card << c.lotw << c.eqsl;
        // Checks the position as well as the letter. Rows that expect a blank result are already
        // settled by the trimmed comparison.
        if (*c.after)
            EXPECT_EQ(StatusString::GetProgress(after, 7, 15), QString::fromLatin1(c.after));
    }
    // A string too short to hold the cells comes back unchanged, although this card would raise a
    // blank 20M CW cell to "F".
    EXPECT_EQ(CorvelModule::UpdateCallsignProgress(QStringLiteral("20M"), QStringLiteral("CW"), QStringLiteral("Y"),
                                                   QString(), QString(), QString(), QStringLiteral("short")),
              QStringLiteral("short"));
}

} // namespace
