// SQL filters with comments and tokens, the saved filters and sorts, and the
// fixed filter builders of the Log Page Display.
#include <QTimeZone>
#include "MainWindowFixture.h"

#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilterBuilders.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageSQLFilters.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"
#include "tools/AdvancedFilter.h"

namespace {

// Seeds the default log with three known QSOs, drives the filter and sort functions of
// CorvelModule directly, and compares the SQL in force, the caption of the filter frame and the
// rows left in the display's recordset. Input reaches those functions mostly through controls, the
// Filter panel's textbox and the fields of the AdvancedFilter window, so a test fills the controls
// first and calls the function afterwards. The expected row counts all rest on the bands, modes
// and start times that startOnLog() writes. Choices that are kept between calls are read back
// through stored().
class LogPageSQLFilterTest : public MainWindowTest {
protected:
    // Writes the QSOs into the log file between CloseLog() and OpenLog(), so the display is filled
    // from a log that already holds them. A test calls this before it sets a filter, because the
    // log is reopened here.
    CorvelMain& startOnLog() {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        const struct {
            const char *call, *band, *mode;
            double freq;
        } qsos[] = {{"K1AA", "160M", "SSB", 1.85}, {"K1BB", "20M", "JT65A", 14.076}, {"K1CC", "40M", "CW", 7.02}};
        // Counts minutes, not days: it is added to the 30 of 14:30, so the QSOs begin at 14:30,
        // 14:31 and 14:32 on 5 March 2024. The row counts of the QSO begin and Since tests depend
        // on these three times.
        int day = 0;
        for (const auto& q : qsos) {
            const double begin = platform::ole::fromParts(2024, 3, 5, 14, 30 + day++, 0);
            rs.addNew();
            auto set = [&](int item, const dao::Value& v) { rs.setValue(CorvelModule::QSOFieldName(item), v); };
            set(Item::Call, QString::fromLatin1(q.call));
            set(Item::Band, QString::fromLatin1(q.band));
            set(Item::Mode, QString::fromLatin1(q.mode));
            set(Item::DXCCID, QStringLiteral("291"));
            set(Item::DXCCPrefix, QStringLiteral("K"));
            set(Item::Freq, q.freq);
            set(Item::QSO_Begin, dao::Value::date(begin));
            set(Item::QSO_End, dao::Value::date(begin));
            set(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
            rs.update();
        }
        rs.close();
        db.close();
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        return main;
    }
    static QString filter() { return CorvelModule::GetLogFilter(); }
    static QString caption() { return logPageDisplay().FilterFrame.caption(); }
    // Counts the rows of the recordset behind the display, so a filter that is only stored as text
    // but not applied is noticed.
    static int shown() { return logPageDisplay().LogPosition.recordset().recordCount(); }
};

TEST_F(LogPageSQLFilterTest, ExpandQueryRemovesCommentsAndReplacesTokens) {
    startOnLog();
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFCaption0"), QStringLiteral("ref"));
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFCaption1"), QStringLiteral(" REF2 "));
    platform::forms::TextBox& box = logPageDisplay().FilterField;
    using CorvelModule::ExpandQuery;
    // A comment runs from // to the next //, and to the double backslash only if no closing //
    // follows. In the third case the backslashes are therefore passed over and the text up to the
    // second // goes, leaving " b //", whose single // has no closer and stays. A blank textbox
    // gives entity 0. USER_ names match their captions trimmed and in either case, and as whole
    // names: USER_REF2 must become field 1, not field 0 followed by a 2.
    const struct {
        const char *box, *text, *expanded;
    } cases[] = {
        {"n0call", "Call = '<filtertextbox>'", "Call = 'n0call'"},
        {"", "Band = '20M' //the band//", "Band = '20M' "},
        {"", "// a \\\\ x // b //", " b //"},
        {"", "Mode = 'CW' // no closer", "Mode = 'CW' // no closer"},
        {"", "Band = 'x' // to the backslashes \\\\ and on", "Band = 'x'  and on"},
        {"  ", "DXCCID = '<FILTERTEXTBOXDXCCID>'", "DXCCID = '0'"},
        {"", "USER_REF2 = 'a' and user_ref = 'b'", "APP_VARNOKE_USER_DEFINED_1 = 'a' and APP_VARNOKE_USER_DEFINED_0 = 'b'"},
        {"", "USER_NOPE = '<OTHER>'", "USER_NOPE = '<OTHER>'"},
        {"<FILTERTEXTBOX>", "<FILTERTEXTBOX>", "<FILTERTEXTBOX>"},
    };
    for (const auto& c : cases) {
        box.setText(QString::fromLatin1(c.box));
        EXPECT_EQ(ExpandQuery(QString::fromLatin1(c.text)), QString::fromLatin1(c.expanded)) << c.text;
    }
    // A token that comes in with the textbox is expanded too, whereas the last case of the table
    // shows that the textbox's own token is not replaced a second time.
    box.setText(QStringLiteral("<PHONEMODES>"));
    EXPECT_EQ(ExpandQuery(QStringLiteral("Mode IN <FILTERTEXTBOX>")),
              QStringLiteral("Mode IN ") + CorvelModule::DXCCPhoneModeList());
    EXPECT_EQ(ExpandQuery(QStringLiteral("deleted_entity")), CorvelModule::GetDeletedEntityExpression());

    // Applied: a rejected expression is told through the result only.
    EXPECT_TRUE(CorvelModule::FilterSQLExpression(QStringLiteral("Band = '160M' // lowest //")));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(caption(), QStringLiteral("Filter: Band = '160M' "));
    // The incomplete expression does not leave the 160M filter standing: the display falls back to
    // all three QSOs and the caption to None.
    EXPECT_FALSE(CorvelModule::FilterSQLExpression(QStringLiteral("Band = ")));
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(caption(), QStringLiteral("Filter: None"));
}

TEST_F(LogPageSQLFilterTest, SavedSortsAreBuiltStoredAndSelected) {
    // The sort buttons validate the current QSO: its start lies in the past.
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(0, 0), Qt::UTC));
    // The clock has to be moved before this call; the Since test shows it starting at 1 January
    // 2024, which is earlier than the seeded QSOs of March.
    startOnLog();
    AdvancedFilter& window = advancedFilter();
    for (const char* name : {"Band", "Call", "QSO_Begin"})
        for (int i = 0; i < 3; ++i)
            window.SortFieldCombo[i].addItem(QString::fromLatin1(name));
    // Clearing the selection first means that a name missing from the list, such as the empty one
    // picked for the middle field, leaves the combo with nothing selected.
    auto pick = [&](int item, const char* name) {
        window.SortFieldCombo[item].setListIndex(-1);
        for (int i = 0; i < window.SortFieldCombo[item].listCount(); ++i)
            if (window.SortFieldCombo[item].list(i) == QLatin1String(name))
                window.SortFieldCombo[item].setListIndex(i);
    };
    pick(0, "Band");
    window.SortDescendingButton[0].setValue(true);
    pick(1, "");
    pick(2, "Call");
    // Joins the three sort fields into slot 1. The middle field has no selection and is skipped
    // without leaving a stray comma, and DESC goes only to the first field, whose descending
    // button is set.
    CorvelModule::UpdateAdvancedSort(1);
    EXPECT_EQ(window.AdvancedSort[1].text(), QStringLiteral("Band DESC, Call"));
    EXPECT_EQ(stored("SQLFilters", "SQLSort1"), QStringLiteral("Band DESC, Call"));

    // The User button without a selected slot sorts by the QSO start, saying
    // so; selecting the slot while the User sort is in force sorts the display.
    dialogs->answerMsgBox(platform::vbOK);
    logPageDisplay().SortAdvancedButton.setValue(true);
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("QSO_Begin"));
    window.AdvancedSortSelect[1].setValue(true);
    EXPECT_EQ(stored("SQLFilters", "SQLSortIndex"), QStringLiteral("1"));
    EXPECT_EQ(CorvelModule::GetCurrentAdvancedSort(), QStringLiteral("Band DESC, Call"));
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("Band DESC, Call"));
    // Typing into the selected slot takes the selection off: no sort, stored -1.
    int key = 'X';
    window.AdvancedSort[1].setText(QStringLiteral("Call"));
    // The key handler is called by hand after setText(), since it is the typing, not the changed
    // text alone, that this step exercises.
    window.AdvancedSort[1].onKeyUp(key, 0);
    EXPECT_EQ(stored("SQLFilters", "SQLSort1"), QStringLiteral("Call"));
    EXPECT_EQ(stored("SQLFilters", "SQLSortIndex"), QStringLiteral("-1"));
    EXPECT_TRUE(CorvelModule::GetCurrentAdvancedSort().isEmpty());
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("Band DESC, Call")) << "the sort stays";

    // A filter's text and caption are stored as they change.
    window.SQLquery[3].setText(QStringLiteral("Band = '20M'"));
    window.SQLCaption[3].setText(QStringLiteral("twenty"));
    EXPECT_EQ(stored("SQLFilters", "SQLQuery3"), QStringLiteral("Band = '20M'"));
    EXPECT_EQ(stored("SQLFilters", "SQLCaption3"), QStringLiteral("twenty"));
}

TEST_F(LogPageSQLFilterTest, BandAndModeFiltersJoinTheCheckedBoxes) {
    startOnLog();
    AdvancedFilter& window = advancedFilter();
    // Box 1 stands for 160M and box 5 for 20M, as the filter below shows; K1AA and K1BB match,
    // K1CC on 40M does not.
    window.BandCheck[1].setValue(1);
    window.BandCheck[5].setValue(1);
    window.BandCheck[3].setValue(2); // greyed: unchecked
    CorvelModule::FilterBand();
    EXPECT_EQ(filter(), QStringLiteral("(Band = '160M') OR (Band = '20M')"));
    EXPECT_EQ(caption(), QStringLiteral("Filter: Band = 160M, 20M"));
    EXPECT_EQ(shown(), 2);
    // With all 17 boxes checked the caption says "all" instead of listing the bands.
    for (int i = 1; i <= 17; ++i)
        window.BandCheck[i].setValue(1);
    CorvelModule::FilterBand();
    EXPECT_EQ(caption(), QStringLiteral("Filter: Band = all"));
    EXPECT_EQ(shown(), 3);
    for (int i = 1; i <= 17; ++i)
        window.BandCheck[i].setValue(0);
    CorvelModule::FilterBand();
    // No checked box means no QSO at all, not an absent filter, so the expression is the constant
    // FALSE.
    EXPECT_EQ(filter(), QStringLiteral("FALSE"));
    EXPECT_EQ(caption(), QStringLiteral("Filter: Band = none"));

    window.ModeCheck[1].setValue(1);  // SSB
    window.ModeCheck[21].setValue(1); // JT65, a family
    CorvelModule::FilterMode();
    // SSB is compared exactly, but a family is matched by its beginning, which is how the JT65 box
    // finds K1BB, logged as JT65A.
    EXPECT_EQ(filter(), QStringLiteral("(Mode = 'SSB') OR (Mode LIKE 'JT65*')"));
    EXPECT_EQ(caption(), QStringLiteral("Filter: Mode = SSB, JT65"));
    EXPECT_EQ(shown(), 2);
}

TEST_F(LogPageSQLFilterTest, TheQSOBeginWindowFollowsTheFinestPartTyped) {
    startOnLog();
    // The upper bound is the lower one plus one unit of the finest part given: a day, an hour, a
    // minute. Zero minutes count as not given, so 14:00 spans the hour to 15:00. With seconds both
    // bounds are equal, and 14:31:15 meets no QSO. The 14:30 window shows two because the QSO at
    // 14:31:00 lies exactly on its upper bound.
    const struct {
        const char *typed, *lower, *upper;
        int shown;
    } cases[] = {
        {"2024-03-05", "2024-03-05 00:00:00", "2024-03-06 00:00:00", 3},
        {"2024-03-05 14:00", "2024-03-05 14:00:00", "2024-03-05 15:00:00", 3},
        {"2024-03-05 14:30", "2024-03-05 14:30:00", "2024-03-05 14:31:00", 2}, // both bounds belong
        {"2024-03-05 14:31:15", "2024-03-05 14:31:15", "2024-03-05 14:31:15", 0},
    };
    for (const auto& c : cases) {
        logPageDisplay().FilterField.setText(QString::fromLatin1(c.typed));
        CorvelModule::FilterQSOBegin();
        EXPECT_EQ(filter(), QStringLiteral("QSO_Begin between #%1# and #%2#").arg(c.lower, c.upper)) << c.typed;
        EXPECT_EQ(shown(), c.shown) << c.typed;
    }
    EXPECT_TRUE(caption().startsWith(QStringLiteral("Filter: QSO begin = ")));
    dialogs->answerMsgBox(platform::vbOK);
    logPageDisplay().FilterField.setText(QStringLiteral("soon"));
    CorvelModule::FilterQSOBegin();
    EXPECT_EQ(messages().last(), QStringLiteral("The Filter panel textbox does not contain a legal date: soon"));
}

TEST_F(LogPageSQLFilterTest, SinceStoresItsMomentAndContestNeedsNoName) {
    startOnLog();
    // With true the function works from the stored moment, with false from the textbox.
    CorvelModule::FilterSince(true); // nothing stored: nothing happens
    EXPECT_TRUE(filter().isEmpty());
    logPageDisplay().FilterField.setText(QStringLiteral("2024-03-05 14:31"));
    CorvelModule::FilterSince(false);
    // The year 4000 serves as an open end, so the QSOs at 14:31 and 14:32 are shown.
    EXPECT_EQ(filter(), QStringLiteral("QSO_Begin between #2024-03-05 14:31:00# and #4000-01-01 00:00:00#"));
    EXPECT_EQ(shown(), 2);
    // What is stored is the time of the call, not the moment typed into the textbox, and the
    // button's tip ends with that same time.
    const QString now = stored("Configuration", "SinceDateTime"); // the clock's UTC now
    EXPECT_TRUE(now.startsWith(QStringLiteral("2024-01-01 00:00:"))) << now.toStdString();
    EXPECT_TRUE(logPageDisplay().FilterSinceCmd.toolTipText().endsWith(now + QStringLiteral(" Z")));

    advancedFilter().ContestYear.setText(QStringLiteral("2024"));
    CorvelModule::FilterContest();
    EXPECT_EQ(filter(), QStringLiteral("(LEN(CONTEST_ID)>0) and (YEAR(QSO_BEGIN)='2024')"));
    EXPECT_EQ(caption(), QStringLiteral("Filter: any contest in 2024"));
    // None of the seeded QSOs sets CONTEST_ID, so the length test leaves nothing although the year
    // matches.
    EXPECT_EQ(shown(), 0);
    // Values from outside are literals: an apostrophe stays inside.
    CorvelModule::FilterDXCCPrefix(QStringLiteral("K' OR 'a'='a"));
    // Taken as SQL, the OR 'a'='a' part would be true for each row and show all three QSOs. A
    // valid filter with no rows proves that the whole text was compared as one prefix.
    EXPECT_FALSE(CorvelModule::GetFilterDisplayBadFilter());
    EXPECT_EQ(shown(), 0);
    CorvelModule::FilterBroken();
    EXPECT_FALSE(filter().contains(QStringLiteral("MYQTHID"))) << "a log without myQTHs";
    EXPECT_FALSE(CorvelModule::GetFilterDisplayBadFilter());
}

} // namespace
