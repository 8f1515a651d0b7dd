// The eQSL upload of the QSL queue: one request per entry in callsign
// order, the HTML report, the warning of entries of another station, and
// the completion of the accepted entries.
#include "logdb/logfile/LogSession.h"
#include "OnlineFixture.h"
#include "TestQueue.h"

#include "logdb/qso/QSOEditState.h"
#include "online/eqsl/eQSLClient.h"
#include "platform/sys/Paths.h"

#include <QUrlQuery>

namespace {

// Fixture that plays eQSL by the call found in each posted record: DUPE is answered as a
// duplicate, OOPS with an error page, SLOW after 5000 ms, and other calls as added. The decoded
// records gather in uploads in order of arrival, so a test can check both how many requests were
// made and their order.
class eQSLQueueUploadTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        eQSL::ReseteQSLState();
        // The name is stored with a trailing blank while the entries say plain K1ABC; the two
        // still have to match when the station check is on.
        Options::SeteQSLName(QStringLiteral("K1ABC "));
        Options::SeteQSLPassword(QStringLiteral("secret"));
        queue = std::make_unique<TestQueue>(dir.file(QStringLiteral("queue.db")));
        link = std::make_unique<ScopedLink<QSLQueueLink>>(*queue);
        eqslHandler = [this](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
            // The body is a URL-encoded form; full decoding turns %3C back into "<", so the tags
            // can be searched as plain text.
            const QString adif = QUrlQuery(QString::fromLatin1("x=1&" + r.body)).queryItemValue("ADIFData", QUrl::FullyDecoded);
            uploads << adif;
            if (adif.contains("<CALL:4>DUPE"))
                return {200, "<HTML><BODY>Bad record: Duplicate</BODY></HTML>"};
            if (adif.contains("<CALL:4>OOPS"))
                return {200, "<HTML><BODY>\r\nError: <script>alert(1)</script>\r\n</BODY></HTML>"};
            if (adif.contains("<CALL:4>SLOW"))
                return {200, "late", 5000};
            return {200, "<HTML><BODY>Result: 1 out of 1 records added</BODY></HTML>"};
        };
    }
    void TearDown() override {
        // The link was made on the queue object, so it is undone before that object is destroyed.
        link.reset();
        queue.reset();
        // Takes back the short limit of the time-out test, which would otherwise carry over into
        // later uploads.
        eQSL::SetUploadLimitMs(0);
        OnlineTest::TearDown();
    }
    QMap<QString, QString> entry(const QString& call, const QString& station = QStringLiteral("K1ABC")) {
        return {{"CALL", call}, {"MODE", "CW"}, {"BAND", "20M"}, {"STATION_CALLSIGN", station}, {"ENABLED", "Y"},
                {"MYQTHID", "Home QTH"}};
    }
    // A report that can't be opened reads as empty: the checks for a text then fail, but a check
    // that a text is absent would pass.
    static QString report() {
        QFile f(platform::sys::joinPath(platform::sys::programFolder(), "eqsl.htm"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    std::unique_ptr<TestQueue> queue;
    std::unique_ptr<ScopedLink<QSLQueueLink>> link;
    QStringList uploads;
};

} // namespace

TEST_F(eQSLQueueUploadTest, EveryEnabledEntryIsUploadedAndTheReportSaysHowItWent) {
    queue->add(entry("W1AW"), "2024-03-05 07:03:09");
    queue->add(entry("DUPE"), "2024-03-05 08:00:00");
    queue->add(entry("OOPS"), "2024-03-05 09:00:00");
    // AAOFF sorts before the other calls, so if it were sent it would be uploads[0] and the count
    // would be 4.
    auto off = entry("AAOFF");
    off["ENABLED"] = "N";
    queue->add(off, "2024-03-05 10:00:00");
    Options::SetUseMyQTHeQSLNicknameCheck(true);
    logSession().lock().SetCommandInProgress(true);
    DXQSLModule::SendeQSLCards();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_EQ(uploads.size(), 3);
    EXPECT_TRUE(uploads[0].contains("<CALL:4>DUPE ")); // callsign order
    EXPECT_TRUE(uploads[0].contains("<APP_EQSL_QTH_NICKNAME:8>home qth "));
    // A QSL_DATE in the year 4000 stands for "no date"; an accepted entry gets a real one, a
    // refused entry keeps it.
    EXPECT_NE(queue->value("W1AW", "QSL_DATE").left(4), "4000");
    EXPECT_NE(queue->value("DUPE", "QSL_DATE").left(4), "4000"); // a duplicate is a success
    EXPECT_EQ(queue->value("OOPS", "QSL_DATE").left(4), "4000");
    // Two entries were accepted, yet the completion runs once for the whole upload, not once for
    // each entry.
    EXPECT_EQ(queue->completions, 1);
    const QString html = report();
    // A refused entry changes the heading; the time-out run in the next test is still headed
    // "Upload Report".
    EXPECT_TRUE(html.contains("Problem Report @ ")) << html.toStdString();
    // eQSL's reply is text in the report, never markup.
    EXPECT_TRUE(html.contains("OOPS at 2024-03-05 09:00:00 on 20M CW - Error: &lt;script&gt;alert(1)\r\n"));
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_TRUE(html.contains("<B>2 QSOs were successfully uploaded to eQSL </B><BR>\r\n"));
    EXPECT_TRUE(html.contains("<B>1 QSO was not successfully uploaded to eQSL</B>\r\n"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    ASSERT_FALSE(desktop.urls.isEmpty());
    EXPECT_TRUE(desktop.urls.last().toLocalFile().endsWith("eqsl.htm")) << desktop.urls.last().toString().toStdString();
}

// In callsign order the run skips N1OTH and N2OTH, which belong to W9XYZ, sends SLOW, and stops
// there before W1AW.
TEST_F(eQSLQueueUploadTest, OtherStationsAreSkippedAndATimeOutEndsTheRun) {
    queue->add(entry("N1OTH", "W9XYZ"), "2024-03-05 06:00:00");
    queue->add(entry("N2OTH", "W9XYZ"), "2024-03-05 06:30:00");
    queue->add(entry("SLOW"), "2024-03-05 07:00:00");
    queue->add(entry("W1AW"), "2024-03-05 08:00:00");
    Options::SetUploadEQSLUserOnlyCheck(true);
    // SLOW answers after 5000 ms, far beyond this limit.
    eQSL::SetUploadLimitMs(300);
    // The box is titled with the program's name as it is running, not a
    // fixed product name.
    CorvelModule::SetProgramName(QStringLiteral("Varnoke Contest"));
    // The time-out is the one message box; the warning about other stations is a form of its own
    // and isn't counted here.
    expectBoxes(1);
    DXQSLModule::SendeQSLCards();
    CorvelModule::SetProgramName(QStringLiteral("Varnoke"));
    EXPECT_EQ(messages().last(), "Attempt to upload a QSO to eQSL time out; abandoning the upload operation");
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Varnoke Contest"));
    EXPECT_EQ(uploads.size(), 1); // W1AW is not tried after the time-out
    platform::forms::Form* warning = platform::forms::Forms::find(QStringLiteral("eQSLUploadWarning"));
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->visible());
    // Nothing was accepted, so there was nothing to complete.
    EXPECT_EQ(queue->completions, 0);
    const QString html = report();
    EXPECT_TRUE(html.contains("<B>0 QSOs were successfully uploaded to eQSL </B><BR>"));
    EXPECT_TRUE(html.contains("Upload Report @ "));
}
