// The QSL aging report: outstanding card requests that awards still need,
// their age in weeks, the selection and expiry marks, and the summary of
// requested progress cells above them.
#include "ReportFakes.h"
#include "WAZReportLog.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/OleDate.h"
#include "reports/DXCCSummary.h"
#include "reports/QSLAgingReport.h"
#include "reports/QSLAgingSummary.h"
#include "reports/QSLAgingWeeks.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Turns the plain literals of the case tables into QString, one character per byte.
QString t(const char* text) { return QString::fromLatin1(text); }

// The sent day itself is not counted, while today is. From Saturday 5 December to Monday 28
// December 2026 the Sundays are the 6th, 13th, 20th and 27th, which makes 4. A sent date after
// today gives 0 here, not a negative number.
TEST(QSLAgingWeeks, CountsTheSundaysAfterTheSentDate) {
    const struct {
        QDate sent, today;
        qint64 sundays;
    } cases[] = {
        {QDate(2026, 12, 26), QDate(2026, 12, 27), 1},  // Saturday, then Sunday
        {QDate(2026, 12, 20), QDate(2026, 12, 26), 0},  // Sunday, then the next Saturday
        {QDate(2026, 12, 20), QDate(2026, 12, 27), 1},  // Sunday to Sunday
        {QDate(2026, 12, 28), QDate(2026, 12, 28), 0},  // the same day
        {QDate(2026, 12, 29), QDate(2026, 12, 28), 0},  // not yet
        {QDate(2026, 12, 5), QDate(2026, 12, 28), 4},
        {QDate(100, 1, 1), QDate(9999, 12, 31), 516557}, // far beyond 16 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorvelModule::SundaysBetween(c.sent, c.today), c.sundays) << c.sent.toString().toStdString();
    // AgingWeeks caps the count at 999, which fits a three-character column. The dates here are
    // about 100,000 weeks apart.
    EXPECT_EQ(CorvelModule::AgingWeeks(QDate(100, 1, 1), QDate(2026, 12, 28)), 999);
}

// An age that cannot be told is -1 with the text "  ?", and that includes a sent date in the
// future, which still shows its date. Only calendar days matter: with now at noon, a card sent at
// 01:00 the same day has age 0 and not an unknown one.
TEST(QSLAgingWeeks, ASentDateGivesTheDateColumnAndTheAge) {
    const double now = platform::ole::fromParts(2026, 12, 28, 12, 0);
    const struct {
        const char* name;
        dao::Value sent;
        const char* date;
        const char* weeks;
        int age;
    } cases[] = {
        {"a stored date", dao::Value::date(platform::ole::fromDate(2026, 12, 5)), "05-Dec-2026", "4", 4},
        {"a date as text", dao::Value(t("2026-12-05")), "05-Dec-2026", "4", 4},
        {"earlier today", dao::Value::date(platform::ole::fromParts(2026, 12, 28, 1, 0)), "28-Dec-2026", "0", 0},
        {"the empty-date value", dao::Value::date(platform::ole::kNoDate), "", "  ?", -1},
        {"a later date", dao::Value::date(platform::ole::fromDate(2027, 2, 1)), "01-Feb-2027", "  ?", -1},
        {"no date", dao::Value(), "", "  ?", -1},
        {"text that is no date", dao::Value(t("soon")), "", "  ?", -1},
        {"more than 999 weeks", dao::Value::date(platform::ole::fromDate(1900, 1, 1)), "01-Jan-1900", "999", 999},
        {"more than 32767 weeks", dao::Value::date(platform::ole::fromDate(101, 1, 1)), "01-Jan-0101", "999", 999},
    };
    for (const auto& c : cases) {
        const CorvelModule::AgingAge age = CorvelModule::AgingOfSentDate(c.sent, now);
        EXPECT_EQ(age.dateText, t(c.date)) << c.name;
        EXPECT_EQ(age.weeksText, t(c.weeks)) << c.name;
        EXPECT_EQ(age.weeks, c.age) << c.name;
    }
}

// The tests add QSOs, show the log, run the report, and then read letters and selection marks back
// with itemOf. Whether a request is needed depends on the progress cells and award checks set
// here: entity 291 still has gaps, while 230 is verified in each band and mode column listed.
class QSLAgingTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(t("w1aw/4"));
        // The progress tables must exist before setRow can write cells to them.
        testsupport::addAwardProgressTables(db);
        // Entity 291 is worked, requested on 20 m and in CW; 230 is verified.
        setRow("Progress", "CountryCode", "291", {{"CountryStatus", "W"}, {"M20", "R"}, {"CW", "R"}, {"M40", "R"}});
        std::vector<std::pair<const char*, const char*>> verified = {{"Prefix", "DL"}, {"CountryStatus", "V"}};
        for (const char* f : {"M160", "M80", "M40", "M30", "M20", "M17", "M15", "M12", "M10", "M6", "M2", "PHONE",
                              "CW", "RTTY"})
            verified.push_back({f, "V"});
        setRow("Progress", "CountryCode", "230", verified);
        // The date in the pathname is fixed, so an earlier test's report would have this very
        // name. Left in place, it would break the check that an empty display writes no file.
        QFile::remove(reportPath());
        // These checks decide which DXCC columns count. With M20, M40 and CW requested for 291,
        // the summary shows 2 entity-bands and 1 entity-mode.
        for (int field : {5, 7, 15})
            Options::SetAwardCheck(field, true); // 40 m, 20 m, CW
    }
    // A test that never showed the log has no display recordset open, so one is opened before the
    // base TearDown runs. The award display state is reset so that it does not reach the next
    // test.
    void TearDown() override {
        if (!CorvelModule::LogDisplayRecordset().isOpen())
            showLog();
        AwardDisplays::ResetAwardDisplayState();
        WAZReportLogTest::TearDown();
    }

    // Writes one cell per call, all to the row whose key field equals key. Cells that are not
    // listed are not touched by this call.
    void setRow(const char* table, const char* keyField, const char* key,
                const std::vector<std::pair<const char*, const char*>>& cells) {
        for (const auto& [field, value] : cells)
            testsupport::setProgressCell(db, t(table), t(keyField), t(key), t(field), t(value));
    }

    // Outstanding requests in no begin order: two that DXCC needs, one from
    // an entity verified everywhere, and cards that are answered or unsent.
    void addRequests() {
        // Sent on 5 December 2026, this card is exactly 4 weeks old on the report day, which makes
        // it the boundary case: expired at an age of 3, not at 4. Its LotW letter is already Y,
        // which a later mark must leave alone.
        add({{"Call", "K1ABC"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2026-01-05 10:00"},
             {"DXCCPrefix", "K"}, {"DXCCID", "291"}, {"State", "CO"}, {"CQZ", "4"}, {"PFX", "K1"},
             {"QSL_Sent", "Y"}, {"QSL_Rcvd", "R"}, {"QSLSDATE", "2026-12-05"},
             {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"Comment", "via bureau"}});
        // The sent date lies far in the future, so the request has no age. It can be listed as
        // needed but does not expire. It also has the oldest begin date, so it is handled first.
        add({{"Call", "K2ABCDEFGH/MM"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSO_Begin", "2024-03-01 08:30"},
             {"DXCCPrefix", "K"}, {"DXCCID", "291"}, {"QSL_Sent", "Y"}, {"QSL_Rcvd", "R"},
             {"QSLSDATE", "4000-01-01"}});
        // Entity 230 is verified, so no award needs this card and it is neither listed nor
        // selected. At several hundred weeks it is nevertheless past each expiry age the tests
        // use.
        add({{"Call", "DL1XX"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2025-06-01 18:00"},
             {"DXCCPrefix", "DL"}, {"DXCCID", "230"}, {"QSL_Sent", "Y"}, {"QSL_Rcvd", "R"},
             {"QSLSDATE", "2020-01-04"}});
        // Already answered, QSL_Rcvd being Y, so it is not outstanding however old the sent date
        // is.
        add({{"Call", "K3ANS"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2025-01-01 00:00"},
             {"DXCCPrefix", "K"}, {"DXCCID", "291"}, {"QSL_Sent", "Y"}, {"QSL_Rcvd", "Y"},
             {"QSLSDATE", "2020-01-04"}});
        // QSL_Sent is N, so there is no request to age, although QSL_Rcvd is R and a sent date is
        // stored.
        add({{"Call", "K4NOT"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2025-01-02 00:00"},
             {"DXCCPrefix", "K"}, {"DXCCID", "291"}, {"QSL_Sent", "N"}, {"QSL_Rcvd", "R"},
             {"QSLSDATE", "2020-01-04"}});
        showLog();
    }
    QString reportPath() const {
        return CorvelModule::ReportFolderName() + t("/w1aw-4 QSL Aging 2026-12-28.txt");
    }
};

// A name that matches no item gives -1, an empty heading and width 0. Otherwise the width is 16 or
// the heading's length if that is greater: the 19 characters of "A heading of twenty" give 19. An
// ordinary field is headed by the text as entered, hence the small "comment", while a user-defined
// one takes its caption and may be blank.
TEST_F(QSLAgingTest, TheOptionalItemIsMatchedInAnyCaseAndHeadedByItsCaption) {
    Options::SetUDFCaption(2, t("Bureau"));
    Options::SetUDFCaption(3, t("A heading of twenty"));
    const struct {
        const char* combo;
        int item;
        const char* heading;
        int width;
    } cases[] = {
        {"", -1, "", 0},
        {"no such item", -1, "", 0},
        {"comment", Item::Comment, "comment", 16},
        {"APP_Varnoke_User_Defined_2", Item::APP_Varnoke_USER_DEFINED_2, "Bureau", 16},
        {"app_varnoke_user_defined_3", Item::APP_Varnoke_USER_DEFINED_3, "A heading of twenty", 19},
        {"app_varnoke_user_defined_4", Item::APP_Varnoke_USER_DEFINED_4, "", 16},
    };
    for (const auto& c : cases) {
        const CorvelModule::AgingOptionalItem found = CorvelModule::FindAgingOptionalItem(t(c.combo));
        EXPECT_EQ(found.item, c.item) << c.combo;
        EXPECT_EQ(found.heading, t(c.heading)) << c.combo;
        EXPECT_EQ(found.width, c.width) << c.combo;
    }
}

// A cell counts only if it is requested and its column is tracked; the verified cells of entity
// 230 add nothing. Entity 291 counts as a missing entity although its CountryStatus is W.
TEST_F(QSLAgingTest, TheSummaryCountsRequestedCellsOfTrackedColumnsOnly) {
    // Nothing tracked beyond DXCC: one block.
    EXPECT_EQ(CorvelModule::QSLAgingSummaryLines(),
              (QStringList{t("   missing DXCC entities:          1"), t("   missing DXCC entity-bands:      2"),
                           t("   missing DXCC entity-modes:      1"), QString()}));

    // An award gets its block as soon as its display is on, even if all its counts are 0, as the
    // WAS block shows. WAZ has a display check of its own, set after the loop.
    for (int award : {0, 1, 2, 3})
        Options::SetRealtimeProgressDisplayCheck(award, true);
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetWAZMixedCheck(true);
    Options::SetWAZBandCheck(7, true);
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 16), true);
    // One VUCC column is tracked. FN42 is requested in MIXED, M6 and M2, yet only one grid-band is
    // counted.
    Options::SetVUCCBandCheck(2, true);
    // Only this WPX band is tracked. The requested MIXED and M40 cells of K1 are left out, so the
    // block shows 0 prefixes and 1 prefix-band.
    Options::SetWPXBandCheck(5, true); // 20 m, column 8
    setRow("IOTAProgress", "GROUP", "EU-005", {{"MIXED", "R"}});
    // The C cell is confirmed and not requested, so of the two IOTA groups only EU-005 counts.
    setRow("IOTAProgress", "GROUP", "NA-001", {{"MIXED", "C"}});
    setRow("VUCCProgress", "GRID", "FN42", {{"MIXED", "R"}, {"M6", "R"}, {"M2", "R"}});
    setRow("WASProgress", "STATE", "CO", {{"MIXED", "R"}, {"M20", "R"}});
    QString bandModes(88, QLatin1Char(' '));
    // GetIndex counts from 1 and QString from 0, hence the subtraction. Two cells are requested,
    // but only the one for 7 and 16 has its check set, so the summary counts 1.
    bandModes[WAZStatusString::GetIndex(7, 16) - 1] = QLatin1Char('R');
    bandModes[WAZStatusString::GetIndex(8, 16) - 1] = QLatin1Char('R');
    setRow("WAZProgress", "ZONE", "5", {{"MIXED", "R"}, {"M20", "R"}, {"M15", "R"}});
    dao::Recordset zones = db.openRecordset(t("WAZProgress"));
    // The row of zone 5 must already exist, which the setRow call before it sees to. The BandModes
    // string is then written as a whole between edit() and update(), and without update() the
    // change would be lost.
    zones.findFirst(t("ZONE='5'"));
    zones.edit();
    zones.setValue(t("BandModes"), bandModes);
    zones.update();
    zones.close();
    setRow("WPXProgress", "PREFIX", "K1", {{"MIXED", "R"}, {"M20", "R"}, {"M40", "R"}});
    // The WAZ tab shows zone 14 only; the summary still reads every row.
    dao::Recordset waz = WAZModule::GetWAZProgressRecordset();
    waz.setFilter(t("ZONE='14'"));

    const QStringList lines = CorvelModule::QSLAgingSummaryLines();
    // The recordset is shared with the WAZ tab, so the summary has to leave the tab's filter as it
    // found it.
    EXPECT_EQ(waz.filter(), t("ZONE='14'"));
    // Each block ends with an empty string, which becomes the blank line between blocks. The
    // zone-band-modes label has no colon, and the text must match exactly.
    const QStringList expected{
        t("   missing DXCC entities:          1"), t("   missing DXCC entity-bands:      2"),
        t("   missing DXCC entity-modes:      1"), QString(),
        t("   missing IOTA groups:            1"), QString(),
        t("   missing VUCC grid-bands:        1"), QString(),
        t("   missing WAS states:             0"), t("   missing WAS state-bands:        0"),
        t("   missing WAS state-modes:        0"), QString(),
        t("   missing WAZ zones:              1"), t("   missing WAZ zone-bands:         1"),
        t("   missing WAZ zone-modes:         0"), t("   missing WAZ zone-band-modes     1"), QString(),
        t("   missing WPX prefixes:           0"), t("   missing WPX prefix-bands:       1"),
        t("   missing WPX prefix-modes:       0"), QString()};
    EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('|')).toStdString();
}

TEST_F(QSLAgingTest, AnsweringNoListsTheNeededRequestsOldestFirstAndMarksNothing) {
    // At 3 weeks both K1ABC, with 4, and DL1XX would be expired. Their unchanged letters at the
    // end are thus due to the answer No and not to their age.
    Options::SetExpirationAge(t("3"));
    Options::SetAgingFieldNameCombo(t("Comment"));
    Options::SetRealtimeProgressDisplayCheck(2, true); // the State column
    addRequests();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbNo);
    CorvelModule::GenerateQSLAgingReport();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // The question quotes the expiration age from the options and is the only dialog of the run.
    // Answering No skips the marking but not the report.
    EXPECT_EQ(dialogs.calls()[0].text, t("Mark as 'expired' all QSOs in the Log Page Display having QSL cards "
                                         "outstanding for more than 3 weeks?"));
    ASSERT_EQ(desktop.paths(), QStringList{reportPath()});
    wazreports::expectGolden(wazreports::readAll(reportPath()), t("qsl-aging.txt"));
    // Listed QSOs are selected; the one no award needs and those not
    // outstanding are not, and no letter changed.
    for (const auto& [call, select] : {std::pair{"K1ABC", "Y"}, {"K2ABCDEFGH/MM", "Y"}, {"DL1XX", ""},
                                       {"K3ANS", ""}, {"K4NOT", ""}}) {
        EXPECT_EQ(itemOf(call, "APP_Varnoke_SELECT"), t(select)) << call;
    }
    // Both requests are older than 3 weeks and still carry R.
    EXPECT_EQ(itemOf("K1ABC", "QSL_Rcvd"), t("R"));
    EXPECT_EQ(itemOf("DL1XX", "QSL_Rcvd"), t("R"));
}

TEST_F(QSLAgingTest, AnsweringYesMarksTheExpiredRequestsListedOrNot) {
    // With a limit of 4 weeks, K1ABC stands exactly on it and DL1XX far beyond.
    Options::SetExpirationAge(t("4"));
    addRequests();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbYes);
    CorvelModule::GenerateQSLAgingReport();
    // Exactly 4 weeks is not expired; more than 4 is, needed or not.
    EXPECT_EQ(itemOf("K1ABC", "QSL_Rcvd"), t("R"));
    EXPECT_EQ(itemOf("DL1XX", "QSL_Rcvd"), t("X"));
    // The mark covers all three received letters. DL1XX has neither an eQSL nor a LotW
    // confirmation, so both become X along with the card's.
    EXPECT_EQ(itemOf("DL1XX", "APP_Varnoke_EQSL_QSL_RCVD"), t("X"));
    EXPECT_EQ(itemOf("DL1XX", "APP_Varnoke_LotW_QSL_RCVD"), t("X"));
    // Expiry and selection are independent: this request is marked as expired but not selected,
    // because no award needs it.
    EXPECT_EQ(itemOf("DL1XX", "APP_Varnoke_SELECT"), t(""));
    EXPECT_EQ(itemOf("K2ABCDEFGH/MM", "QSL_Rcvd"), t("R")); // no age
    EXPECT_EQ(itemOf("K4NOT", "QSL_Rcvd"), t("R"));
    EXPECT_EQ(desktop.paths().size(), 1);
}

TEST_F(QSLAgingTest, AMarkConfirmedElsewhereKeepsThatLetter) {
    // One week less than the age of K1ABC, so its card does expire this time.
    Options::SetExpirationAge(t("3"));
    addRequests();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbYes);
    CorvelModule::GenerateQSLAgingReport();
    EXPECT_EQ(itemOf("K1ABC", "QSL_Rcvd"), t("X"));
    // LotW has already confirmed this QSO, and replacing Y by X would lose that confirmation. The
    // eQSL letter has nothing to keep and becomes X.
    EXPECT_EQ(itemOf("K1ABC", "APP_Varnoke_LotW_QSL_RCVD"), t("Y"));
    EXPECT_EQ(itemOf("K1ABC", "APP_Varnoke_EQSL_QSL_RCVD"), t("X"));
    // A needed request stays selected even when the same run marks it as expired.
    EXPECT_EQ(itemOf("K1ABC", "APP_Varnoke_SELECT"), t("Y"));
}

// A spot collector whose notification cannot be opened: the recompute fails.
class FailingSibling final : public SiblingProgressLink {
public:
    // Only the first call throws. The recompute for the new mark fails, while the later one, made
    // after the letters are put back, gets through.
    void StartPelvatchProgressUpdate() override {
        if (++starts == 1)
            throw std::runtime_error("the notification cannot be opened");
    }
    int starts = 0;
};

TEST_F(QSLAgingTest, AMarkWhoseRecomputeFailsIsTakenBackAndEndsTheRun) {
    // At 4 weeks DL1XX is the only request to be marked, so the failure must strike while that QSO
    // is being handled, as the log entries below confirm.
    Options::SetExpirationAge(t("4"));
    // With automatic recomputing on, a mark leads to a progress update, and that is what reaches
    // the failing sibling.
    Options::SetAutoProgressRecomputeCheck(true);
    addRequests();
    FailingSibling sibling;
    // Declared after the sibling, so the link is taken down before the object it points to is
    // destroyed.
    ScopedLink<SiblingProgressLink> installed{sibling};
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    // The rebuild from the letters put back runs; this log's Progress has no
    // row of the prefix, which the rebuild tells.
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    CorvelModule::GenerateQSLAgingReport();
    EXPECT_EQ(itemOf("DL1XX", "QSL_Rcvd"), t("R"));
    // The letter was empty before the mark, so taking the mark back means empty again and not R.
    EXPECT_EQ(itemOf("DL1XX", "APP_Varnoke_EQSL_QSL_RCVD"), t(""));
    EXPECT_TRUE(desktop.paths().isEmpty());
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The log entry names the routine and the state it had reached, followed by the call and sent
    // date of the QSO in hand, which tells an operator which record stopped the run.
    EXPECT_TRUE(text.contains(t("CorvelModule.GenerateQSLAgingReport, State = 118"))) << text.toStdString();
    EXPECT_TRUE(text.contains(t("  theCall      = DL1XX"))) << text.toStdString();
    EXPECT_TRUE(text.contains(t("  QSL_DateSent = 2020-01-04"))) << text.toStdString();
}

TEST_F(QSLAgingTest, AnAbortKeepsTheRowsAndMarksSoFarAndStillOpensTheReport) {
    // At 1 week both DL1XX and K1ABC would be marked if the run reached them. Their untouched
    // letters and selection therefore show where it stopped.
    Options::SetExpirationAge(t("1"));
    addRequests();
    // Aborted once the first of the three selected QSOs (K2..., then DL1XX,
    // then K1ABC) is handled.
    reportfakes::AbortAt abort(300);
    ScopedLink<LogReportLink> installed{abort};
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbYes);
    CorvelModule::GenerateQSLAgingReport();
    // An abort is not treated as a failure: what has been written so far is closed and opened for
    // the operator.
    EXPECT_EQ(desktop.paths(), QStringList{reportPath()});
    const QByteArray text = wazreports::readAll(reportPath());
    EXPECT_TRUE(text.contains("K2ABCDEFGH/MM")) << text.constData();
    EXPECT_FALSE(text.contains("K1ABC")) << text.constData();
    EXPECT_EQ(itemOf("K2ABCDEFGH/MM", "APP_Varnoke_SELECT"), t("Y"));
    EXPECT_EQ(itemOf("DL1XX", "QSL_Rcvd"), t("R"));
    EXPECT_EQ(itemOf("K1ABC", "APP_Varnoke_SELECT"), t(""));
}

TEST_F(QSLAgingTest, NothingOutstandingIsToldAndTheFileIsNotOpened) {
    // The age is not a number, and the run still ends normally. Its single dialog is the closing
    // notice, so no question about marking comes up.
    Options::SetExpirationAge(t("not a number"));
    add({{"Call", "K3ANS"}, {"QSO_Begin", "2025-01-01 00:00"}, {"DXCCID", "291"}, {"QSL_Sent", "Y"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    // The DXCC summary window, when loaded, shows the hourglass with the
    // main window while the report runs, and the default pointer after.
    QWidget* summary = dxccSummary().window();
    bool summaryBusy = false;
    // The handler runs while the message is up, in the middle of the report, and so can catch the
    // busy pointer. It holds references to locals, which must stay alive until the report returns.
    dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
        summaryBusy = summary->cursor().shape() == Qt::WaitCursor;
        return platform::vbOK;
    });
    CorvelModule::GenerateQSLAgingReport();
    EXPECT_TRUE(summaryBusy);
    EXPECT_NE(summary->cursor().shape(), Qt::WaitCursor);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, t("There are no needed QSLs outstanding"));
    EXPECT_EQ(dialogs.calls()[0].title, t("Varnoke QSL Aging Report"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The heading and the summary are written before it turns out that nothing is outstanding, so
    // the file exists although it is not opened. Lines end in CR LF.
    EXPECT_EQ(wazreports::readAll(reportPath()),
              QByteArray("W1AW/4 QSL aging analysis @ 28-Dec-2026\r\n\r\n"
                         "   missing DXCC entities:          1\r\n"
                         "   missing DXCC entity-bands:      2\r\n"
                         "   missing DXCC entity-modes:      1\r\n\r\n"));
}

// A report file that cannot be written: the failure with its state in the
// error log, the operator told, nothing opened.
TEST_F(QSLAgingTest, AFileThatCannotBeWrittenIsLoggedAndTold) {
    addRequests();
    QFile::remove(reportPath());
    // A folder at the report's own pathname makes opening it for output fail. The file of that
    // name has to go first, or the folder could not be made.
    ASSERT_TRUE(QDir().mkpath(reportPath()));
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    CorvelModule::GenerateQSLAgingReport();
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // folder would stay. The QFile::remove in SetUp does not delete folders, so later tests would
    // run into it.
    QDir().rmdir(reportPath());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, t("Unable to open the file ") + reportPath() +
                                           t(" for output; a QSL aging report cannot be generated"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString errors = QString::fromUtf8(log.readAll());
    // Error 75 is Visual Basic's path/file access error, so a failed open is logged under the
    // number that language would give.
    EXPECT_TRUE(errors.contains(t("program error 75 in module CorvelModule.GenerateQSLAgingReport, State = 2")))
        << errors.toStdString();
    // The entry also lists the working values of the run. Only the presence of the Age line is
    // checked, not its value.
    EXPECT_TRUE(errors.contains(t("  Age          = "))) << errors.toStdString();
}

TEST_F(QSLAgingTest, AnEmptyDisplayWritesNothing) {
    // The log is shown without a single QSO. Unlike a log with nothing outstanding, this leaves no
    // file at all, not even the heading and summary.
    showLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    CorvelModule::GenerateQSLAgingReport();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(QFile::exists(reportPath()));
}

} // namespace
