// LoTW's queue delay shown on the QSL tab, how LoTW's modes match the
// logged ones, and the Authenticity Guaranteed value of the exports.
#include <QTest>
#include "OnlineFixture.h"

#include "adif/export/ExportServices.h"
#include "common/Timers.h"
#include "common/Utc.h"
#include "online/lotw/LotWModeFamilies.h"
#include "online/lotw/LotWQueueStatus.h"
#include "platform/core/Clock.h"
#include "platform/sys/Paths.h"

namespace {

class LotWQueueStatusTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The time stands still at 18:10 UTC, so a page stamped 17:00:00 is exactly 70 minutes old
        // on any machine.
        clock = std::make_unique<platform::ManualClock>(QDateTime(QDate(2024, 3, 5), QTime(18, 10, 0), Qt::UTC));
        platform::Clock::install(clock.get());
        // A HEAD gets an empty 200 and is not counted, so pages counts the downloads of the page
        // alone. The status and page are read from the fixture at the time of the request, which
        // lets a test change them between two calls.
        lotwHandler = [this](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
            if (r.method == "HEAD")
                return {200, {}};
            ++pages;
            return {status, page};
        };
    }
    // The manual clock is uninstalled here, before the fixture's members are destroyed; otherwise
    // the installed pointer would outlast the clock it points to. It stays in place while the base
    // class tears down.
    void TearDown() override {
        OnlineTest::TearDown();
        platform::Clock::install(nullptr);
    }
    // Builds the one table row that holds both values: the time in the left cell, the delay in the
    // right one in the form "(0d 01h 05m 30s ago)".
    static QByteArray statusPage(const QByteArray& time, const QByteArray& delay) {
        return "<html><body><div id=\"content\"><table><tr><td class=\"processing_left\">" + time +
               "</td><td class=\"processing_right\">(" + delay + " ago)</td></tr></table></div></body></html>\n";
    }
    std::unique_ptr<platform::ManualClock> clock;
    QByteArray page;
    int status = 200;
    int pages = 0;
};

} // namespace

TEST(LotWModes, FamiliesCoverTheirMembersOnly) {
    struct Case {
        const char* lotw;
        const char* logged;
        bool match;
    } cases[] = {
        {"PSK", "PSK31", true},       {"PSK", "QPSK250", true},      {"PSK", "8PSK125", true},
        {"PSK", "PSKHELL", false},    {"HELL", "PSKHELL", true},     {"MFSK", "FT4", true},
        {"MFSK", "FT8", false},       {"FT8", "FT8", true},          {"JT4", "JT4G", true},
        {"JT4", "JT44", true},        {"JT4", "JT4AB", false},       {"JT65", "JT65B", true},
        {"JT65", "JT65B2", false},    {"JT9", "JT9-1", true},        {"AMTOR", "TOR", true},
        {"TOR", "AMTOR", false},      {"DIGITALVOICE", "DSTAR", true}, {"DIGVOICE", "DIGITALVOICE", false},
        {"THROB", "THRBX1", true},    {"THROB", "THROBX2", true},    {"cw", "CW", false},
        {"SSB", "USB", false},        {"DYNAMIC", "VARA HF", true},
    };
    // The first argument is LoTW's mode and the second the logged one, and the order matters:
    // AMTOR accepts a logged TOR, but TOR does not accept AMTOR. Case counts too, as "cw" does not
    // match "CW". After JT4 one more character is accepted (JT4G, JT44), but not two (JT4AB).
    for (const Case& c : cases)
        EXPECT_EQ(LOTW::SearchModeMatch(QLatin1String(c.lotw), QLatin1String(c.logged)), c.match) << c.lotw << " " << c.logged;
    for (const char* accepted : {"", "SAT", "EME", "GWAVE", "LOS"})
        EXPECT_TRUE(LOTW::LoTWAcceptsPropMode(QLatin1String(accepted))) << accepted;
    // The comparison is exact: lower case or a leading blank is enough for a refusal, while an
    // empty mode is accepted above.
    for (const char* refused : {"sat", " SAT", "INTERNET", "ECH", "IRL", "RPT"})
        EXPECT_FALSE(LOTW::LoTWAcceptsPropMode(QLatin1String(refused))) << refused;
}

TEST(eQSLAGValue, OnlyAConfirmedQSOSaysSomething) {
    struct Case {
        const char* rcvd;
        const char* member;
        const char* value;
    } cases[] = {{"V", "A", "Y"}, {"Y", "Y", "N"}, {"Y", "N", "U"}, {"Y", "", "U"},  {"R", "A", "U"},
                 {"", "A", "U"},  {"y", "A", "U"}, {"Y", "a", "U"}, {"I", "A", "U"}};
    // The function takes the member value first and the received status second, the reverse of the
    // table's columns. The lower-case rows "y" and "a" give "U" like an unknown value.
    for (const Case& c : cases)
        EXPECT_EQ(eQSL::GetEQSLAGValue(QLatin1String(c.member), QLatin1String(c.rcvd)), QLatin1String(c.value))
            << c.rcvd << "/" << c.member;
}

TEST(LotWQueueDelay, TheDelayAsTheLabelShowsIt) {
    EXPECT_EQ(LOTW::FormatQueueDelay(0, 1, 5, 30), "1h 5m 30s");
    EXPECT_EQ(LOTW::FormatQueueDelay(0, 1, 0, 30), "1h 30s");
    EXPECT_EQ(LOTW::FormatQueueDelay(0, 1, 5, 0), "1h 5m");
    EXPECT_EQ(LOTW::FormatQueueDelay(0, 0, 5, 0), "5m");
    EXPECT_EQ(LOTW::FormatQueueDelay(0, 0, 0, 0), "0s");
    // From one day on, the delay is a single number of hours: 2 days and 3 hours are 2 * 24 + 3 =
    // 51, and 1 day and 30 minutes are 24 + 30 / 60 = 24.5. The locale's decimal point stays even
    // when no digit follows it.
    EXPECT_EQ(LOTW::FormatQueueDelay(2, 3, 0, 0), QStringLiteral("51") + QLocale::system().decimalPoint() + " hours");
    EXPECT_EQ(LOTW::FormatQueueDelay(1, 0, 30, 0), QStringLiteral("24") + QLocale::system().decimalPoint() + "5 hours");
}

TEST_F(LotWQueueStatusTest, TheDelayIsShownUntilTheStatusIsOld) {
    page = statusPage("2024-03-05 17:00:00", "0d 01h 05m 30s");
    LOTW::GetQueueDuration();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(notices.uploadInfo(3), "1h 5m 30s");
    EXPECT_EQ(notices.uploadInfoTip(3),
              "on 2024-03-05 @ 17:00:00, the estimated LoTW Queue processing delay was 1h 5m 30s");
    EXPECT_EQ(Timers::instance().minutesLeft(), -5); // 70 minutes old
    // The access check's HEAD is not waited for, so it can reach the service after the GET.
    for (int waited = 0; lotw->requestCount() < 2 && waited < 5000; waited += 10)
        QTest::qWait(10);
    QStringList lines = requestLines(*lotw);
    // The two requests can arrive in either order, so they are sorted before the comparison; "GET"
    // then comes before "HEAD".
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"GET /logbook-queue-status", "HEAD /logbook-queue-status"}));
    EXPECT_TRUE(QFile::exists(platform::sys::joinPath(platform::sys::programFolder(), "Databases/LoTW Queue.htm")));
    // The timers are a shared instance that outlives this test, so this one is not left enabled
    // for the tests that follow.
    Timers::instance().LoTWQueueDelayTimer.setEnabled(false);
}

TEST_F(LotWQueueStatusTest, AMissingPageIsAskedAboutAndABadOneIsTold) {
    status = 404;
    page = "none";
    // Yes twice, then No: three downloads, the retry note counting.
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo);
    LOTW::GetQueueDuration();
    EXPECT_EQ(pages, 3);
    // Index 1 is the second question, asked after the first retry has failed, hence "retries: 1".
    EXPECT_EQ(messages()[1], "LoTW's Queue Status Page is not available (unsuccessful retries: 1); try again?");
    EXPECT_EQ(messages()[2], "LoTW's Queue Status Page is not available (unsuccessful retries: 2); try again?");
    // After a No the last progress note stays on the label, whereas giving up after five downloads
    // clears it.
    EXPECT_EQ(notices.uploadInfo(3), "downloading 2");

    // Five Yes: no sixth download, and the failure is told.
    pages = 0;
    for (int i = 0; i < 5; ++i)
        dialogs.answerMsgBox(platform::vbYes);
    // One box beyond the five answers is expected: the failure text checked below.
    expectBoxes(1);
    LOTW::GetQueueDuration();
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(messages().last(), "Varnoke cannot download the LoTW Queue status: resource not found");
    EXPECT_EQ(notices.uploadInfo(3), "");

    // An error page from LoTW: the queue page itself is opened in the browser.
    status = 503;
    page = "<html>LoTW is down for maintenance</html>";
    const size_t shown = dialogs.calls().size();
    LOTW::GetQueueDuration();
    EXPECT_EQ(dialogs.calls().size(), shown); // the note is the non-modal message window
    EXPECT_EQ(Message::instance().Display.text().trimmed(),
              "Unable to download the LoTW Queue status; see the error message displayed in your web browser");
    ASSERT_FALSE(desktop.urls.isEmpty());
    EXPECT_EQ(desktop.urls.last().toString(), LOTW::LoTWQueueStatusURL());
    EXPECT_EQ(notices.uploadInfo(3), "");

    // The download now succeeds but the page has no processing cells, so it is the reading of the
    // page that fails; the HTML goes to the error log.
    status = 200;
    page = "<html><body>maintenance</body></html>";
    expectBoxes(1);
    LOTW::GetQueueDuration();
    EXPECT_TRUE(messages().last().startsWith("Unable to extract LoTW status from file: \r\n"));
    EXPECT_TRUE(errorLog().contains("LotW.GetQueueDuration theHTML = <html><body>maintenance</body></html>"));
}
