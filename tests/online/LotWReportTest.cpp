// The LoTW report download: the access check that LoTW answers, the
// download, LoTW's refusals, and what a failure leaves behind.
#include "logdb/logfile/LogSession.h"
#include "OnlineFixture.h"

#include "awards/LotWUpdateForm.h"
#include "online/lotw/LotWReport.h"

#include "platform/net/Download.h"

#include <QFile>
#include <QTimer>

namespace {

// One header closed by <eoh> and one QSO closed by <eor>. The tests compare the saved file with
// this byte for byte, so a download that changed line ends or appended to an old file would fail
// them.
const QByteArray kReport = "ARRL Logbook of the World Status Report\n<PROGRAMID:4>LoTW\n<eoh>\n"
                           "<CALL:5>W1AW <BAND:3>20M <MODE:2>CW <eor>\n";

// Each test sets the server's behaviour with serve() or lotwHandler, runs download(), then reads
// the message boxes, the requests that arrived and the two files. download() comes back only when
// the run has ended, so the checks after it need no wait of their own.
class LotWReportTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        reportFile = dir.file(QStringLiteral("LotW_QSLs_ADI.txt"));
        resultsFile = dir.file(QStringLiteral("LotW_QSLs_ADI_results.txt"));
        // As the synchronisations show the window before they call.
        OnlineQSLSync& window = onlineQSLSync();
        window.AbortCmd.setEnabled(true);
        window.AbortCmd.setVisible(false);
        window.show();
        // Raised here so that expectFailed() means something: only a run that lowers the flag
        // itself can pass that check.
        logSession().lock().SetCommandInProgress(true);
    }

    // The delay and the fixed status 200 apply to HEAD, the access check; status and body go to
    // the GET alone. So serve(404, "none") tests a download that is refused after a check that
    // succeeded. A second call replaces the answers for later requests, as the fixture's server
    // looks lotwHandler up at each one.
    void serve(int status, const QByteArray& body, int headDelayMs = 0) {
        lotwHandler = [status, body, headDelayMs](const FakeHttpService::Request& r) {
            if (r.method == "HEAD")
                return FakeHttpService::Reply{200, {}, headDelayMs};
            return FakeHttpService::Reply{status, body};
        };
    }

    // The query goes in as a variable because GetLotWReport may change it; lastQuery keeps what it
    // became, such as the "&" put in front of a query that came without one.
    void download(QString query = QStringLiteral("&qso_query=1&qso_qsl=yes"), qint16 action = 3, bool first = false) {
        LOTW::GetLotWReport(query, reportFile, resultsFile, action, first);
        lastQuery = query;
    }

    // The download ended through the failure path.
    void expectFailed() {
        EXPECT_FALSE(onlineQSLSync().isLoaded());
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }

    QString reportFile, resultsFile, lastQuery;
};

} // namespace

TEST_F(LotWReportTest, ChecksAccessThenDownloadsWithTheCredentialsMasked) {
    serve(200, kReport);
    // The old text must be gone afterwards, not merely followed by the new report.
    testsupport::writeFile(reportFile, "an old report");
    download(QStringLiteral("qso_query=1&qso_qslsince=2024-01-31%2017:05:00"));
    EXPECT_EQ(lastQuery, QStringLiteral("&qso_query=1&qso_qslsince=2024-01-31%2017:05:00"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_EQ(requestLines(*lotw), (QStringList{"HEAD /lotwuser/lotwreport.adi", "GET /lotwuser/lotwreport.adi"}));
    const FakeHttpService::Request get = lotw->requests().last();
    EXPECT_EQ(get.query.queryItemValue("login"), "K1ABC");
    // The stored password is " s3cr&t=pw " with a blank at each end. Sent raw, its "&" and "="
    // would split the query into other items, so finding it whole here shows that it was escaped
    // on the way.
    EXPECT_EQ(get.query.queryItemValue("password", QUrl::FullyDecoded), "s3cr&t=pw"); // trimmed, escaped
    EXPECT_EQ(get.query.queryItemValue("qso_qslsince", QUrl::FullyDecoded), "2024-01-31 17:05:00");
    EXPECT_EQ(lotw->requests().first().target, get.target); // the check asks for the same address
    EXPECT_EQ(contents(reportFile), kReport);
    const QString log = errorLog();
    EXPECT_TRUE(log.contains("password=********")) << log.toStdString();
    // Searching for the first letters only catches the password raw as well as escaped, since
    // escaping changes the "&" and "=" but not these.
    EXPECT_FALSE(log.contains("s3cr")) << log.toStdString();
}

TEST_F(LotWReportTest, UnreachableLoTWIsToldOnceWithoutWaiting) {
    lotw->stop();
    expectBoxes(1);
    download();
    EXPECT_EQ(messages(), QStringList{"Unable to connect to LotW"});
    EXPECT_EQ(dialogs.calls().front().title, "Varnoke");
    expectFailed();
}

TEST_F(LotWReportTest, NoAnswerWithinTheMinuteEndsTheWait) {
    // The answer to the check is held back for 20 seconds, while the fixture cut each pass of the
    // wait to 2 ms, so the counted minute runs out long before the answer comes. No GET may
    // follow.
    serve(200, kReport, 20000);
    expectBoxes(1);
    download();
    EXPECT_EQ(messages(), QStringList{"Unable to download from LotW: no response from LotW after 60 seconds"});
    EXPECT_EQ(onlineQSLSync().Info2.caption(), "Attempting to access LotW (0 seconds remaining)");
    EXPECT_EQ(requestLines(*lotw), QStringList{"HEAD /lotwuser/lotwreport.adi"});
    expectFailed();
}

TEST_F(LotWReportTest, ALaterFailureOfTheCheckIsToldOnce) {
    // The control's own limit ends the request while the wait runs.
    platform::net::InetControl::setMillisecondsPerSecond(2);
    // Two limits race here. The control's second is cut to 2 ms and each pass of the wait is
    // stretched from the fixture's 2 ms to 20 ms, so that the control's time-out arrives while the
    // countdown still runs. With short passes the countdown could end first and give the other
    // message. TearDown() resets both speeds.
    LOTW::SetWaitPassMs(20);
    serve(200, kReport, 20000);
    expectBoxes(1);
    download();
    EXPECT_EQ(messages(),
              QStringList{"Attempt to connect to LotW failed: ResponseInfo = The request has timed out. (12002)"});
    expectFailed();
}

TEST_F(LotWReportTest, AbortDuringTheWaitEndsItSilently) {
    serve(200, kReport, 20000);
    // Abort as soon as the wait shows it and the request has reached the
    // server, however busy the machine.
    QTimer abort;
    // The timer can fire only while download() processes events, which puts the click in the
    // middle of the wait.
    abort.setInterval(1);
    QObject::connect(&abort, &QTimer::timeout, [this, &abort] {
        if (onlineQSLSync().AbortCmd.visible() && !requestLines(*lotw).isEmpty()) {
            // Stopped before the click, so that events handled during the click cannot bring a
            // second one.
            abort.stop();
            onlineQSLSync().AbortCmd.click();
        }
    });
    abort.start();
    download();
    // No box was scripted either: an abort is the user's own wish and is not reported back.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(requestLines(*lotw), QStringList{"HEAD /lotwuser/lotwreport.adi"});
    expectFailed();
}

// LoTW answers the check and then takes its time over the report: Abort is
// hidden once LoTW is found accessible, and the report is waited for to its
// end and handed on.
TEST_F(LotWReportTest, AfterTheCheckAbortIsHiddenAndTheReportIsWaitedFor) {
    // Here the check is answered at once and the report after 400 ms, the reverse of serve() with
    // a delay. That leaves the timer below time to look at the window during the download.
    lotwHandler = [](const FakeHttpService::Request& r) {
        return r.method == "HEAD" ? FakeHttpService::Reply{200, {}} : FakeHttpService::Reply{200, kReport, 400};
    };
    int looks = 0;
    bool abortShown = false;
    QString info2;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // A look counts only once the GET, the second request, has reached the server and while
        // the window is loaded. Earlier ticks fall into the check, when Abort may still be shown.
        if (requestLines(*lotw).size() != 2 || !onlineQSLSync().isLoaded())
            return;
        ++looks;
        // Kept once true, so a single sighting of Abort fails the test whatever the later looks
        // find.
        abortShown = abortShown || onlineQSLSync().AbortCmd.visible();
        info2 = onlineQSLSync().Info2.caption();
    });
    watch.start();
    download();
    watch.stop();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_GT(looks, 0) << "the window was looked at while the report was on its way";
    EXPECT_FALSE(abortShown);
    EXPECT_EQ(info2, "LotW is accessible; downloading QSO information");
    EXPECT_EQ(requestLines(*lotw), (QStringList{"HEAD /lotwuser/lotwreport.adi", "GET /lotwuser/lotwreport.adi"}));
    EXPECT_EQ(contents(reportFile), kReport);
}

TEST_F(LotWReportTest, LoTWsRefusalsHaveTheirOwnEndings) {
    // The download abuse detector: three paragraphs, no retry, even in a series.
    serve(400, "abuse");
    expectBoxes(1);
    // UpdateEach is the action whose plain failures are retried, as the series test below shows,
    // so it is the one that can prove that this refusal is not.
    download(QStringLiteral("&x=1"), LOTW::LotWAction::UpdateEach, true);
    ASSERT_EQ(messages().size(), 1);
    // Two blank lines between paragraphs split the text into three pieces.
    EXPECT_EQ(messages()[0].split(QStringLiteral("\r\n\r\n")).size(), 3);
    EXPECT_TRUE(messages()[0].startsWith("Your actions have triggered LoTW's Download Abuse Detector\r\n\r\n"));
    EXPECT_EQ(dialogs.calls()[0].title, "Varnoke Sync LoTW QSLs");
    // One HEAD and one GET; a retry would have added to them.
    EXPECT_EQ(lotw->requests().size(), 2);

    // Another error status: LoTW's own page, shown from the saved copy.
    serve(503, "<html>LoTW is down for maintenance</html>");
    // Each further run starts with the window shown, as SetUp() left it for the first.
    onlineQSLSync().show();
    download();
    // messages() counts from the start of the test, so this is still the one box of the first run.
    EXPECT_EQ(messages().size(), 1); // the note is the non-modal message window
    EXPECT_TRUE(Message::instance().visible());
    EXPECT_EQ(Message::instance().Display.text().trimmed(),
              "Unable to download from LoTW; see the error message displayed in your web browser");
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_TRUE(desktop.urls[0].isLocalFile());
    // The page is read back through the address that the desktop was handed, so the copy must
    // still exist after the download has ended.
    EXPECT_EQ(contents(desktop.urls[0].toLocalFile()), "<html>LoTW is down for maintenance</html>");
    EXPECT_FALSE(errorLog().contains("s3cr"));

    serve(404, "none");
    onlineQSLSync().show();
    expectBoxes(1);
    download();
    EXPECT_EQ(messages().last(), "Unable to download from LotW: resource not found");
    expectFailed();
}

TEST_F(LotWReportTest, ASeriesChecksOnceWritesOneHeadAndRetriesAtOnce) {
    lotWUpdateForm().show();
    serve(200, kReport);
    testsupport::writeFile(resultsFile, "earlier results\r\n");
    download(QStringLiteral("&qso_callsign=W1AW"), LOTW::LotWAction::UpdateEach, true);
    // The first QSO of a series has the check and the download: one HEAD, one GET.
    EXPECT_EQ(requestLines(*lotw).size(), 2);
    // Closed before it is read, so that the whole head has reached the file.
    ADIF::CloseSyncResultsFile();
    const QString head = QString::fromUtf8(contents(resultsFile));
    // The earlier text stays in front: the series adds its head to the file instead of starting it
    // anew.
    EXPECT_TRUE(head.startsWith("earlier results\r\n\r\nUpdate from LoTW  ")) << head.toStdString();
    EXPECT_TRUE(head.contains("Station Call    Result\r\n\r\n"));

    // The next QSO: no check, the report file is not deleted first, and a
    // plain failure is tried three more times before it is told.
    testsupport::writeFile(reportFile, "the previous QSO's report");
    serve(404, "none");
    expectBoxes(1);
    download(QStringLiteral("&qso_callsign=K1XX"), LOTW::LotWAction::UpdateEach, false);
    // mid(2) drops the two requests of the first QSO. What remains is one try and three retries, 1
    // + 3 = 4 GETs, with no HEAD among them because first is false.
    EXPECT_EQ(requestLines(*lotw).mid(2), QStringList(4, "GET /lotwuser/lotwreport.adi"));
    EXPECT_EQ(messages(), QStringList{"Unable to download from LotW: resource not found"});
    EXPECT_EQ(contents(reportFile), "the previous QSO's report");
    EXPECT_FALSE(lotWUpdateForm().AbortCmd.enabled());
}

TEST_F(LotWReportTest, DuringSyncAllTheSharedResultsFileStays) {
    serve(200, kReport);
    testsupport::writeFile(resultsFile, "Sync All so far\r\n");
    SyncAll::SetInProgress(true);
    download();
    // With Sync All in progress the results file belongs to the whole run, so a single download
    // must leave it alone.
    EXPECT_EQ(contents(resultsFile), "Sync All so far\r\n");
    SyncAll::SetInProgress(false);
    download();
    // Outside Sync All the same call removes the file, and contents() gives "<absent>" for a file
    // it cannot open.
    EXPECT_EQ(contents(resultsFile), "<absent>");
}

TEST_F(LotWReportTest, AnAddressThatCannotCarryTheCredentialsIsRefused) {
    // Written over the address that SetUp() stored. The download looks the setting up when it
    // runs, so nothing has to be restarted.
    setService("LoTWBaseURL", QStringLiteral("ftp://lotw.example"));
    expectBoxes(1);
    download();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Unable to connect to LotW: the address in the setting")) << messages()[0].toStdString();
    // The refusal comes before the access check, so not even a HEAD goes out with the credentials.
    EXPECT_EQ(lotw->requestCount(), 0);
    expectFailed();
}
