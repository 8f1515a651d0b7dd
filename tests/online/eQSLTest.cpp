// The eQSL client against a fake eQSL service: uploads, the inbox
// synchronisation into a log, and what a bad page or file leaves behind.
#include "awards/marathon/MarathonSetup.h"
#include "logdb/logfile/LogSession.h"
#include "eQSLFixture.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/ShellNotices.h"
#include "logdb/session/RowChangeWork.h"

#include "awards/AwardModules.h"
#include "logdb/logfile/LogFile.h"
#include "online/ADIFFields.h"
#include "online/OnlineQSLSync.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "platform/forms/DefaultInstance.h"

#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "support/DiskFull.h"

#include <QScopeGuard>

#include <QElapsedTimer>
#include <QTimer>
#include <QUrlQuery>

#include <atomic>
#include <memory>
#include <tuple>

using namespace DXQSLModule;

namespace {

// Reads a whole file as UTF-8. A file that can't be opened gives an empty string, so a missing
// results file shows up as a failed text check and doesn't stop the test.
QString textOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Fixture that serves the three requests of a synchronisation: the access check at /qslcard, the
// inbox page, and the ADIF file that page links to; other paths get a 404. The handler reads
// accessStatus, accessTitle, page and file when a request arrives, so a test changes what eQSL
// says by assigning them before it calls sync(), without a new handler.
class eQSLInboxTest : public eQSLTest {
protected:
    void SetUp() override {
        eQSLTest::SetUp();
        eqslHandler = [this](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
            if (r.path == "/qslcard")
                return {accessStatus, "<HTML><TITLE>" + accessTitle + "</TITLE></HTML>"};
            if (r.path == "/qslcard/DownloadInbox.cfm")
                return {200, page};
            if (r.path == "/qslcard/downloadedfiles/K1ABC.adi")
                return {200, file};
            return {404, "<HTML><TITLE>404 Not Found</TITLE></HTML>"};
        };
        // This date is the value the log's stamp takes after a complete synchronisation. The
        // announced count is only shown to the operator: many tests keep "3 records" here and
        // serve a file with one.
        page = builtPage("There were 3 records", "05-Mar-2024 at 17:42");
    }
    // Builds the page with the parts the client looks for: the sentence that the file was built,
    // an optional count, the newest upload's date before a "Z", and the link to the file. Two
    // other links come before the .adi link, so taking the first link on the page would fetch the
    // wrong address. The link is relative and resolves to /qslcard/downloadedfiles/K1ABC.adi.
    static QByteArray builtPage(const QByteArray& count, const QByteArray& newest) {
        return "<HTML><BODY><A HREF=\"/elsewhere\">x</A> Your ADIF log file has been built. " + count +
               " since last time. The last one was uploaded on " + newest +
               "Z<BR><A HREF=\"help.cfm\">help</A> <A HREF=\"downloadedfiles/K1ABC.adi\">.ADI file</A></BODY></HTML>";
    }
    // Sync eQSL QSLs as the QSL tab starts it, to its end.
    bool sync(bool whole = false) {
        // The lock must be set before the call, because its release is what waitUnlocked() waits
        // for.
        logSession().lock().SetCommandInProgress(true);
        // The result is true when a file download was left running, and false when everything was
        // over within the call, as with an empty display or an inbox saved by hand.
        const bool running = eQSL::DownloadInbox(whole);
        waitUnlocked();
        return running;
    }
    // The files of a synchronisation beside its inbox file, in the program's folder.
    static QString programFile(const char* name) {
        return platform::sys::joinPath(platform::sys::programFolder(), QLatin1String(name));
    }
    // The results file is named after the inbox file with "_results" added, so eQSLInbox.txt gives
    // eQSLInbox_results.txt.
    static QString results() { return textOf(programFile("eQSLInbox_results.txt")); }

    int accessStatus = 200;
    QByteArray accessTitle = "eQSL.cc Home";
    QByteArray page;
    QByteArray file;
};

} // namespace

TEST(eQSLUploadText, FieldsAndTheUploadRecord) {
    // This test has no fixture, so it resets the options itself, here and again at its end, to
    // keep its nickname and QTH choice out of other tests.
    Options::resetNeutralStore();
    CorvelModule::InitializeQSOTableDefinitions();
    EXPECT_EQ(ADIFField("CALL", "K1ABC"), "<CALL:5>K1ABC ");
    // A "<" would read as the start of a tag, so it is dropped before the length is counted: "a<b"
    // becomes "ab" with length 2.
    EXPECT_EQ(ADIFField("QSLMSG", "a<b"), "<QSLMSG:2>ab ");
    // When nothing is left of the value, the whole field is left out; no field of length 0 is
    // written.
    EXPECT_EQ(ADIFField("QSLMSG", "<<"), "");
    // Blanks are part of the value and are counted, so " x " has length 3.
    EXPECT_EQ(ADIFField("ProgramID", " x "), "<ProgramID:3> x  ");
    EXPECT_EQ(StripCRLF("a\r\nb"), "ab");
    Options::SeteQSLNickname(QStringLiteral(" Home "));
    // The arguments are normalised on the way: "!W1AW " loses its mark and blank, 09:05:59 is cut
    // to 0905 and not rounded up, "psk" becomes PSK31, and empty arguments leave no field. The QTH
    // passed here is ignored while the nickname check is off, so the option's " Home " is used,
    // trimmed to 4 characters.
    const QString text = MakeEQSL(" !W1AW ", "2024-03-05 09:05:59", "psk", "", "20M", "14.070", "599", "", "", "home qth",
                                  "", "");
    const QStringList lines = text.split(u'\r');
    ASSERT_EQ(lines.size(), 7); // six lines, each ended by CR alone
    EXPECT_EQ(lines[0], "ADIF for eQSL");
    // The text between the two ends changes from run to run, so only the ends are compared.
    EXPECT_TRUE(lines[1].startsWith("created by Varnoke ") && lines[1].endsWith(" UTC"));
    EXPECT_EQ(lines[4], "<EOH> ");
    EXPECT_EQ(lines[5], "<CALL:4>W1AW <TIME_ON:4>0905 <QSO_DATE:8>20240305 <MODE:5>PSK31 <BAND:3>20M <FREQ:6>14.070 "
                        "<RST_SENT:3>599 <APP_EQSL_QTH_NICKNAME:4>Home <EOR> ");
    EXPECT_FALSE(text.contains('\n'));
    // With the check on, the QTH passed by the caller takes the place of the "Home" nickname. The
    // same call shows that a time without seconds is accepted and that the submode FT4 is sent as
    // the mode in place of MFSK.
    Options::SetUseMyQTHeQSLNicknameCheck(true);
    EXPECT_TRUE(MakeEQSL("W1AW", "2024-03-05 09:05", "MFSK", "FT4", "20M", "", "", "", "", "home qth", "", "")
                    .contains("<MODE:3>FT4 <BAND:3>20M <APP_EQSL_QTH_NICKNAME:8>home qth <EOR> "));
    Options::resetNeutralStore();
}

TEST_F(eQSLTest, AnUploadIsClassifiedByItsReplyAndCarriesTheAccountInItsBody) {
    QByteArray reply;
    // The handler refers to the local reply, so assigning that variable is enough to change what
    // the next upload gets.
    eqslHandler = [&reply](const FakeHttpService::Request&) { return FakeHttpService::Reply{200, reply}; };
    struct Case {
        const char* reply;
        // 1 stands for accepted and 0 for refused. A duplicate counts as accepted, since eQSL
        // already holds the QSO, and the match is case-sensitive: "result:" in lower case gives 0.
        qint16 result;
    } cases[] = {{"<BODY>Result: 1 out of 1 records added</BODY>", 1},
                 {"Bad record: Duplicate", 1},
                 {"Result: 1 out of 1 records added Bad record: Duplicate", 1},
                 {"result: 1 out of 1 records added", 0},
                 {"JRun Servlet Error", 0},
                 {"<HTML><BODY>\r\nError: no such user\r\n</BODY></HTML>", 0}};
    for (const Case& c : cases) {
        reply = c.reply;
        QString got;
        EXPECT_EQ(eQSL::SendeQSL("<CALL:4>W1AW \r", " K1ABC ", "pa&ss", got), c.result) << c.reply;
        // The caller gets the page unchanged, also on a refusal, so that it can take the reason
        // out of it.
        EXPECT_EQ(got, QLatin1String(c.reply));
    }
    // A failed status or a reply cut short adds nothing, whatever it says.
    FakeHttpService::Reply failed{500, "Result: 1 out of 1 records added", 0, "text/html"};
    eqslHandler = [&failed](const FakeHttpService::Request&) { return failed; };
    // Both replies carry the text that otherwise means success. The first is refused for its
    // status alone; the second has status 200 but declares 80 bytes while its text has only 32, so
    // it counts as cut short.
    for (const auto& [status, declared, why] :
         {std::tuple{500, qsizetype(-1), "(HTTP status 500, internal server error)"},
          std::tuple{200, qsizetype(80), "(HTTP status 200, cut short after 32 of its 80 bytes)"}}) {
        failed.status = status;
        failed.declaredLength = declared;
        QString got;
        EXPECT_EQ(eQSL::SendeQSL("<CALL:4>W1AW \r", " K1ABC ", "pa&ss", got), 0) << why;
        EXPECT_TRUE(got.endsWith(QLatin1String("'s reply could not be read ") + QLatin1String(why))) << got.toStdString();
    }
    // This is the request of the last round above, so the record and account checked below are the
    // ones passed there.
    const FakeHttpService::Request post = eqsl->requests().last();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/qslcard/ImportADIF.cfm");
    EXPECT_EQ(post.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post.header("Accept"), "text/html, */*");
    // The "&" of the password must travel as %26, or it would end the field and the account would
    // be wrong. The blanks around the user name are sent as they were passed, so trimming is up to
    // the caller.
    EXPECT_TRUE(post.body.startsWith("ADIFData=%3CCALL%3a4%3EW1AW%20%0D&EQSL_USER=%20K1ABC%20&EQSL_PSWD=pa%26ss&"))
        << post.body.toStdString();
    // The log holds the encoded body, so the encoded form of the password is the one to search
    // for.
    EXPECT_FALSE(errorLog().contains("pa%26ss")) << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains("EQSL_PSWD=********"));
    // The debug log follows the upload by its own name: its address, its body (masked), its start.
    const QString log = errorLog();
    // Eight uploads have been logged by now, so the search starts from the last one. Each later
    // search begins where the one before it found its text, which proves the order of the entries
    // as well as their presence.
    const qsizetype started = log.lastIndexOf("eQSL.SendEQSL: initiating upload to http");
    const qsizetype params = log.indexOf("   Params = ADIFData=", started);
    EXPECT_GE(started, 0) << log.toStdString();
    EXPECT_TRUE(log.mid(started, params - started).contains("/qslcard/ImportADIF.cfm"));
    EXPECT_GT(log.indexOf("eQSL.SendEQSL: upload initiated", params), params);
    // The reply's arrival, piece by piece, and its end.
    const qsizetype completed = log.indexOf("eQSL.HandleInetStateChange: icResponseCompleted", params);
    EXPECT_GT(completed, params);
    EXPECT_GT(log.indexOf("eQSL.HandleInetStateChange: upload complete", completed), completed);

    // The reply variable still holds the last case of the table, the "no such user" page, and the
    // next upload is refused with that text.
    eqslHandler = [&reply](const FakeHttpService::Request&) { return FakeHttpService::Reply{200, reply}; };
    // The one-QSO upload tells why eQSL refused it: the text of the page's body.
    QSORecord q;
    q[Item::Call] = "W1AW";
    q[Item::QSO_Begin] = "2024-03-05 09:05:00";
    // The lower-case station callsign still has to match the K1ABC account, because the station
    // check is switched on just below.
    q[Item::STATION_CALLSIGN] = "k1abc";
    Options::SetUploadEQSLUserOnlyCheck(true);
    expectBoxes(1);
    EXPECT_FALSE(SendeQSLCard(q, QString(), true));
    EXPECT_EQ(messages().last(), "Attempt to upload QSO to eQSL failed: Error: no such user");
    // The same QSO is accepted once the page says so, and a success shows no box.
    reply = "Result: 1 out of 1 records added";
    EXPECT_TRUE(SendeQSLCard(q, QString(), false));
    q[Item::STATION_CALLSIGN] = "W9XYZ";
    expectBoxes(1); // shown also when the caller asked for no messages
    EXPECT_FALSE(SendeQSLCard(q, QString(), false));
    EXPECT_EQ(messages().last(), "QSO not uploaded: station callsign doesn't match eQSL username (K1ABC)");
    // Without a password the upload ends with false, and since no messages were asked for, no box
    // appears.
    Options::SeteQSLPassword(QString());
    EXPECT_FALSE(SendeQSLCard(q, QString(), false)); // silent
}

TEST_F(eQSLTest, NoReplyWithinTheLimitIsATimeOut) {
    eqslHandler = [](const FakeHttpService::Request&) { return FakeHttpService::Reply{200, "late", 5000}; };
    // The limit is shortened for the test only; the reply text goes on naming 60 seconds, whatever
    // limit is set.
    eQSL::SetUploadLimitMs(300);
    QString reply;
    // A time-out has its own result, -1, apart from the 0 of a refusal, which lets the caller word
    // its message differently, as the box below shows.
    EXPECT_EQ(eQSL::SendeQSL("x", "K1ABC", "p", reply), -1);
    EXPECT_EQ(reply, "no response from eQSL after 60 seconds");
    QSORecord q;
    q[Item::QSO_Begin] = "2024-03-05 09:05:00";
    expectBoxes(1);
    EXPECT_FALSE(SendeQSLCard(q, QString(), true));
    EXPECT_EQ(messages().last(), "Attempt to upload QSO eQSL time out");
}

// Follows one synchronisation from the requests to the display. The three QSOs cover the cases of
// a card: W1AW holds nothing yet, JA1XYZ is known as an AG member but isn't confirmed, and F5ABC
// already holds all its card brings. Hence 3 processed but 2 updated.
TEST_F(eQSLInboxTest, TheInboxConfirmsLoggedQSOsAndMovesTheStamp) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    addQSO("JA1XYZ", "15M", "FT4", "2024-03-02 11:30:00", {{Item::APP_Varnoke_EQSL_MEMBER, "A"}});
    addQSO("F5ABC", "40M", "SSB", "2024-03-03 12:00:00",
           {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}, {Item::APP_Varnoke_EQSL_MEMBER, "A"}});
    display();
    CorvelModule::UpdateLogSetting("eQSLGetQSLDate", "2024-03-01 17:42:09");
    // The cards needn't repeat the log exactly. W1AW's time is five minutes off and has no
    // seconds, JA1XYZ's has six digits, and its MFSK with submode FT4 has to match the mode FT4 in
    // the log.
    file = inbox(record("W1AW", "20240301", "1005", "20M", "CW", "<APP_EQSL_AG:1>Y ") +
                 record("JA1XYZ", "20240302", "113000", "15M", "MFSK", "<SUBMODE:3>FT4 ") +
                 record("F5ABC", "20240303", "1200", "40M", "SSB"));
    Options::SeteQSLNickname(QStringLiteral(" Home "));
    // The counter may already have moved before this test, so only its increase is checked later.
    const int sortClears = logDisplayNotices().sortButtonClears();
    // The call returns once the inbox file's download has started; the
    // file's events apply it and release the main window.
    logSession().lock().SetCommandInProgress(true);
    // DownloadInbox is called directly here, not through sync(), because the state between its
    // return and the end of the download is what the next lines check.
    EXPECT_TRUE(eQSL::DownloadInbox(false));
    EXPECT_TRUE(logSession().lock().commandInProgress());
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "");
    waitUnlocked();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // The requests: the check, the page (with the account and the stamp), the file.
    ASSERT_EQ(requestLines(*eqsl), (QStringList{"GET /qslcard", "GET /qslcard/DownloadInbox.cfm",
                                                "GET /qslcard/downloadedfiles/K1ABC.adi"}));
    // Request 0 is the access check, so the page request with the account and the stamp is number
    // 1.
    const QUrlQuery query = eqsl->requests()[1].query;
    EXPECT_EQ(query.queryItemValue("Username"), "K1ABC");
    EXPECT_EQ(query.queryItemValue("Password", QUrl::FullyDecoded), "eq&pass word");
    EXPECT_EQ(query.queryItemValue("QTHNickname"), "Home");
    // The stamp's seconds are cut, so 17:42:09 asks from 17:42. Rounding up could have skipped
    // cards that arrived within that minute.
    EXPECT_EQ(query.queryItemValue("RCVDSINCE"), "202403011742");
    EXPECT_FALSE(errorLog().contains("eq%26pass")) << errorLog().toStdString();
    // The inbox file as received.
    EXPECT_EQ(contents(programFile("eQSLInbox.txt")), file);
    // The QSOs: received, membership from the AG mark, today as received date.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_MEMBER), "A");
    // The year 4000 again stands for "no date", so any other year shows that a received date was
    // set.
    EXPECT_NE(item("W1AW", Item::APP_Varnoke_EQSL_QSLRDATE).left(4), "4000");
    EXPECT_EQ(item("JA1XYZ", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    EXPECT_EQ(item("JA1XYZ", Item::APP_Varnoke_EQSL_MEMBER), "Y"); // its newest card is not AG
    EXPECT_EQ(item("F5ABC", Item::APP_Varnoke_EQSL_QSLRDATE).left(4), "4000"); // already held everything
    // The new stamp is the newest upload's date from the inbox page, with seconds 00. It is
    // neither the current time nor the date of a QSO.
    EXPECT_EQ(setting("eQSLGetQSLDate"), "2024-03-05 17:42:00");
    EXPECT_EQ(notices.operationCaption(), "eQSL Sync QSLs: 3 QSLs processed for K1ABC, 2 log entries updated, 0 errors");
    EXPECT_EQ(logSession().display().lastFilter(), 29);
    // The display: the QSOs confirmed via eQSL, newest received last, shown
    // on the Log QSOs tab before the QSL tab comes back.
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    EXPECT_EQ(filters.displayFilterCaption, "Filter: confirmed via eQSL");
    EXPECT_EQ(filters.sortedBy.value(filters.sortedBy.size() - 1), "APP_Varnoke_EQSL_QSLRDATE");
    EXPECT_EQ(logDisplayNotices().sortCaption(), "Sort: eQSL Date Rcvd");
    EXPECT_EQ(logDisplayNotices().sortButtonClears(), sortClears + 1);
    EXPECT_EQ(shellNotices().shownTab(), 1);
    EXPECT_TRUE(shellNotices().reportFilterOnTabSelect());
    // After a success the progress window is unloaded; after an error it stays open with its OK
    // button, as the test of bad pages shows.
    EXPECT_FALSE(onlineQSLSync().isLoaded());
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // Ctrl: the whole inbox, without RCVDSINCE; a descending order sorts the newest first.
    logSession().display().setChronOrderDescending(true);
    sync(true);
    logSession().display().setChronOrderDescending(false);
    // The first run made requests 0 to 2, so this run's access check is number 3 and its page
    // request number 4.
    EXPECT_FALSE(eqsl->requests()[4].query.hasQueryItem("RCVDSINCE"));
    EXPECT_EQ(filters.sortedBy.value(filters.sortedBy.size() - 1), "APP_Varnoke_EQSL_QSLRDATE Desc");
}

TEST_F(eQSLInboxTest, TheSynchronisationShowsItsProgressThroughTheProgressWindowsLink) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    display();
    CorvelModule::UpdateLogSetting("eQSLGetQSLDate", "2024-03-01 17:42:09");
    file = inbox(record("W1AW", "20240301", "1005", "20M", "CW"));
    // The link and the notices take the place of the progress window, so the whole synchronisation
    // can run, and its progress be read, without a form being created. Both are installed by
    // scoped objects and leave with the test.
    OnlineQSLSyncLink progress;
    const ScopedLink<OnlineQSLSyncLink> installed(progress);
    Online::SyncWindowNotices progressTold;
    const Online::ScopedSyncWindowNotices progressToldScope(progressTold);
    EXPECT_TRUE(sync());
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    EXPECT_TRUE(progressTold.caption().startsWith("Varnoke: synchronizing with ")) << progressTold.caption().toStdString();
    // The progress counts as loaded although it was never put on show, and at the end no cancel
    // handle is left behind.
    EXPECT_TRUE(progress.loaded);
    EXPECT_FALSE(progress.shown);
    EXPECT_FALSE(progressTold.inFront());
    EXPECT_FALSE(progressTold.cancelHandle());
    // The window itself was never made.
    EXPECT_FALSE(platform::forms::hasDefaultInstance<OnlineQSLSync>());
}

TEST_F(eQSLInboxTest, TheSynchronisationWaitsForTheDisplaysPendingRowChangeWork) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    display();
    file = inbox(record("W1AW", "20240301", "1005", "20M", "CW"));
    // The row-change work is due for three more looks; nothing is asked of
    // eQSL (nor of the operator) before it has run.
    int looks = 0;
    QStringList askedWhilePending;
    // The query answers "pending" to looks 0, 1 and 2 and "done" to the fourth one, which is why
    // at least 4 looks are expected. Each pending look also records the requests and messages so
    // far; one entry would mean the synchronisation had not waited.
    RowChangeWork::setPendingQuery([&] {
        if (looks++ >= 3)
            return false;
        askedWhilePending << requestLines(*eqsl) << messages();
        return true;
    });
    // The query refers to local variables, so it must be gone before they are. The guard is
    // declared after them and therefore runs first, also when the test ends early.
    const auto restore = qScopeGuard([] { RowChangeWork::setPendingQuery(nullptr); });
    EXPECT_TRUE(sync());
    EXPECT_GE(looks, 4);
    EXPECT_TRUE(askedWhilePending.isEmpty()) << askedWhilePending.join('|').toStdString();
    // Once the work is done, the usual three requests follow, so the wait delays the
    // synchronisation but doesn't cancel it.
    EXPECT_EQ(requestLines(*eqsl), (QStringList{"GET /qslcard", "GET /qslcard/DownloadInbox.cfm",
                                                "GET /qslcard/downloadedfiles/K1ABC.adi"}));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    marathonSetup().MarathonYear.setText(QString());
}

// Sends eight records, each with its own fate: W1AW is confirmed, N1SWL goes into the separate SWL
// list, and the other six are errors. The record without a call is an error in spite of its SWL
// mark, so the caption counts one SWL QSL, not two.
TEST_F(eQSLInboxTest, RecordsThatMatchNothingOrCannotBeUsedAreReported) {
    addQSO("W1AW", "20M", "JT65B", "2024-03-01 10:00:00");
    addQSO("K2X", "20M", "CW", "2024-03-01 10:20:00");
    addQSO("K2X", "20M", "CW", "2024-03-01 10:30:00");
    addQSO("K3Y", "20M", "CW", "2024-03-01 12:00:59");
    display();
    // An empty setting works as a window of 0 minutes, and the messages below name that 0.
    Options::SeteQSLMatchMins(QString());
    file = inbox(record("W1AW", "20240301", "1000", "20M", "JT65") +                      // by its first four letters
                 record("K2X", "20240301", "1000", "20M", "CW") +                         // 20 and 30 minutes away
                 record("K3Y", "20240301", "1201", "20M", "CW") +                         // the next minute, window 0
                 record("N1SWL", "19290301", "1000", "20M", "CW", "<APP_EQSL_SWL:1>Y ") + // SWL, dated 1929
                 record("", "20240301", "1000", "20M", "CW", "<APP_EQSL_SWL:1>Y ") +      // no call
                 record("N5OLD", "19290301", "1000", "20M", "CW") + record("N6BAD", "20240301", "2575", "20M", "CW") +
                 record("N7NOT", "20240301", "1000", "20M", "CW"));
    sync();
    const QString r = results();
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    // K2X has two candidates, 20 and 30 minutes away from the card's 10:00; the message names the
    // nearer one.
    EXPECT_TRUE(r.contains("Error: no matching QSO within 0 minute time window; closest match: 2024-03-01 10:20:00"));
    // Times are compared by the minute: 12:00:59 is one second before the card's 12:01 but lies in
    // another minute, so a window of 0 rejects it.
    EXPECT_TRUE(r.contains("Error: no matching QSO within 0 minute time window; closest match: 2024-03-01 12:00:59"));
    EXPECT_TRUE(r.contains("Error: missing Callsign"));
    EXPECT_TRUE(r.contains("Error: start date is earlier than 1930"));
    // The time 2575 has no such hour or minute, so the record is reported and never searched for
    // in the log.
    EXPECT_TRUE(r.contains("Error: invalid start date"));
    EXPECT_TRUE(r.contains("Error: no QSO matching callsign, band, and mode"));
    EXPECT_TRUE(r.contains("Received eQSLs for K1ABC\r\n")); // the inbox header heads the errors
    const QString swl = textOf(programFile("eQSLInbox_SWL.txt"));
    // The limit of 1930 holds for confirmations but not for SWL reports: this one is listed with
    // its date in 1929.
    EXPECT_TRUE(swl.startsWith("eQSL SWL Reports\r\n\r\n     1. SWL report from N1SWL at 1929-03-01 10:00:00 on 20M in CW"))
        << swl.toStdString();
    EXPECT_EQ(notices.operationCaption(),
              "eQSL Sync QSLs: 8 QSLs (1 SWL QSL) processed for K1ABC, 1 log entry updated, 6 errors");
    EXPECT_EQ(setting("eQSLGetQSLDate"), "2024-03-05 17:42:00"); // every record was read and reported
}

// W1AW is held as an AG member's QSO that isn't confirmed, and F5ABC is confirmed already. Both
// must end with low Marathon risk, but only W1AW brings new confirmations, so the notes on needed
// items concern it alone.
TEST_F(eQSLInboxTest, ACardNotesNewDXCCConfirmationsAndAnAGMembersQSOBecomesLowMarathonRisk) {
    MarathonProgressTableDefinitions::Initialize();
    Options::SetMarathonConfirmedLowRiskCheck(true);
    Options::SetMarathonProgressDisplayCheck(true);
    Options::SetCounteQSLCheck(true);
    Options::SetAwardCheck(15, true); // CW
    Options::SetAwardCheck(7, true);  // 20M
    {
        // One progress row for entity 291. Its 20 m column, at W, still counts as needed, while
        // its CW column, at F, counts as confirmed, so the card's note may name the entity and 20M
        // but not CW.
        dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"));
        rs.addNew();
        rs.setValue(QStringLiteral("CountryCode"), dao::Value(QStringLiteral("291")));
        rs.setValue(QStringLiteral("Prefix"), dao::Value(QStringLiteral("K")));
        rs.setValue(QStringLiteral("M20"), dao::Value(QStringLiteral("W")));
        rs.setValue(QStringLiteral("CW"), dao::Value(QStringLiteral("F")));
        rs.update();
        rs.close();
    }
    // The recordset is opened after the row was saved and the first one closed, so the program
    // starts with the row in it.
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    // The year the Marathon setup tracks, not this one.
    const QString year = QStringLiteral("2023");
    // The risk is only of interest for the year being tracked, so the QSOs and the cards are dated
    // in this same year.
    marathonSetup().MarathonYear.setText(year);
    // An AG member's QSO, not yet confirmed, on a band still needed for the entity.
    addQSO("W1AW", "20M", "CW", year + "-03-05 12:00:00",
           {{Item::DXCCID, "291"}, {Item::APP_Varnoke_EQSL_MEMBER, "A"}, {Item::QSL_Rcvd, "I"}});
    // Confirmed already by an AG member: only the risk changes.
    addQSO("F5ABC", "40M", "SSB", year + "-03-05 13:00:00",
           {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}, {Item::APP_Varnoke_EQSL_MEMBER, "A"}});
    display();
    const QByteArray date = (year + "0305").toUtf8();
    file = inbox(record("W1AW", date, "1200", "20M", "CW") +
                 record("F5ABC", date, "1300", "40M", "SSB", "<APP_EQSL_AG:1>Y "));
    sync();
    const QString r = results();
    for (const char* call : {"W1AW", "F5ABC"}) {
        EXPECT_EQ(item(call, Item::MarathonCountryRisk), "L") << call;
        EXPECT_EQ(item(call, Item::MarathonZoneRisk), "L") << call;
    }
    EXPECT_EQ(r.count("Setting Marathon Country and Zone Risk to Low"), 2) << r.toStdString();
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    // The card without the AG mark takes the membership from A to Y, yet the risk above is low: it
    // was the membership held in the log that counted.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_MEMBER), "Y"); // this card is not AG
    // The entity and the 20 m column were still needed, CW was confirmed already.
    EXPECT_TRUE(r.contains(": entity, 20M [QSO's QSL Rcvd item is set to 'Ignore or Invalid']")) << r.toStdString();
    EXPECT_FALSE(r.contains("no new confirmations of anything needed"));
    // F5ABC's risk changed too, but a change of risk alone isn't counted as an updated log entry,
    // so the caption says 1.
    EXPECT_EQ(notices.operationCaption(), "eQSL Sync QSLs: 2 QSLs processed for K1ABC, 1 log entry updated, 0 errors");
}

// Covers two reasons for keeping the stamp: a search limited by the display's filter, and a file
// that is cut off. If the stamp moved, the next request would start after the cards that were
// missed and they would never be asked for again.
TEST_F(eQSLInboxTest, TheStampStaysWhenNotEveryConfirmationWasApplied) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    addQSO("K2X", "40M", "CW", "2024-03-01 10:00:00");
    // The display shows only 20 m: the 40 m card finds no QSO there.
    display(QStringLiteral("Band = '20M'"));
    file = inbox(record("W1AW", "20240301", "1000", "20M", "CW") + record("K2X", "20240301", "1000", "40M", "CW"));
    sync();
    // The card that did find its QSO is applied; only the stamp is held back.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    EXPECT_EQ(setting("eQSLGetQSLDate"), "");
    EXPECT_TRUE(results().contains("the date of the last synchronization was not advanced because QSOs were searched only "
                                   "among the QSOs the Log Page Display's filter shows"));

    // A file that ends inside a record.
    display();
    // The second record stops after its band without an end-of-record tag, so what was cut off
    // can't be known.
    file = inbox(record("W1AW", "20240301", "1000", "20M", "CW") + "<CALL:4>K2X <BAND:3>40M");
    sync();
    EXPECT_EQ(setting("eQSLGetQSLDate"), "");
    EXPECT_TRUE(results().contains("because the inbox file ends inside a record"));
}

// A write to the log that fails (here as a full disk fails) stops the
// inbox's import at once: the QSOs confirmed before it stay, the counts are
// the log's, one box says why, and the stamp stays.
TEST_F(eQSLInboxTest, AFailedWriteStopsTheImportAtOnceWithTheLogsCountsAndTheStampKept) {
    // The five QSOs and their cards match exactly, so the failed write is the only thing that can
    // end the import.
    const char* const calls[] = {"W1AW", "DL1ABC", "JA1XYZ", "F5ABC", "G4XYZ"};
    QByteArray records;
    for (const char* call : calls) {
        addQSO(call, "20M", "CW", "2024-03-01 10:00:00");
        records += record(call, "20240301", "1000", "20M", "CW");
    }
    display();
    CorvelModule::UpdateLogSetting("eQSLGetQSLDate", "2024-03-01 17:42:09");
    file = inbox(records);
    // Every turn of the loop yields; the disk fills once the second record
    // is applied.
    platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    const auto restore = qScopeGuard([] { platform::forms::TimeSlicedYield::setDefaultSliceMs(-1); });
    // Lets two records be written in full; the write of the third one fails.
    const testsupport::DiskFullAfterRecords full(2, dialogs);
    sync();

    // The count includes the record whose write failed: two applied plus one begun gives 3, and
    // records 4 and 5 were never looked at.
    EXPECT_EQ(ADIF::importState().ProcessedCount, 3) << "stopped at once";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(item(calls[i], Item::APP_Varnoke_EQSL_QSL_RCVD), i < 2 ? "Y" : "") << calls[i];
    EXPECT_EQ(setting("eQSLGetQSLDate"), "2024-03-01 17:42:09");
    // The third record is neither an update nor an error of the card itself, so the caption shows
    // 2 and 0 beside the 3.
    EXPECT_EQ(notices.operationCaption(), "eQSL Sync QSLs: 3 QSLs processed for K1ABC, 2 log entries updated, 0 errors");
    // A failed write gives one box, not one for each remaining record. The check has to stop the
    // test here, because first() needs a message to return.
    ASSERT_EQ(messages().size(), 1) << messages().join('|').toStdString();
    const QString said = messages().first();
    EXPECT_TRUE(said.startsWith("The eQSL synchronization stopped at record 3: the log ")) << said.toStdString();
    EXPECT_TRUE(said.contains("could not be written: the disk holding it is full")) << said.toStdString();
    // The 5 are the QSOs logged before the run, since confirmations change QSOs but add none.
    EXPECT_TRUE(said.contains("The log holds 5 QSOs, 2 of them updated from the eQSL inbox; nothing of the records after "
                              "them went into the log. The date of the last synchronization was not advanced"))
        << said.toStdString();
    EXPECT_TRUE(results().contains("the date of the last synchronization was not advanced because the synchronization "
                                   "stopped at record 3: the log could not be written: the disk holding it is full"))
        << results().toStdString();
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Each case ends the synchronisation at a different point. The first five are settled by the page
// alone and serve no file; the last three have a good page but a file for another call, with a
// wrong program tag, or without an ADIF header. The outcome is the same: a message in the window,
// the lock released, and neither the QSO nor the stamp touched.
TEST_F(eQSLInboxTest, PagesAndFilesThatAreNoInbox) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    display();
    struct Case {
        QByteArray page;
        QByteArray file;
        // Only the start of the status line is compared, because some messages go on with the
        // address that was asked.
        const char* status;
    } cases[] = {
        {"You have no log entries. Your ADIF log file has been built", {}, "You have no new eQSL confirmations"},
        {"<HTML>Error: Bad password<BR></HTML>", {}, "Error message from eQSL:  Bad password"},
        {"<HTML>Something else</HTML>", {}, "Unable to find eQSL Inbox URL or error message in "},
        {builtPage("", "05/Mar/2024 at 17:42"), {}, "invalid or missing timestamp: 05/Mar/2024 17:42"},
        {"Your ADIF log file has been built. The last one was uploaded on 05-Mar-2024 at 17:42Z HREF=\"only.adi\"", {},
         "Unable to find eQSL Inbox URL in "},
        {builtPage("", "05-Mar-2024 at 17:42"), inbox(record("W1AW", "20240301", "1000", "20M", "CW"), "K9ZZZ"),
         "downloaded eQSL inbox did not contain QSOs for K1ABC; synchronization cannot be accomplished"},
        {builtPage("", "05-Mar-2024 at 17:42"), inbox({}, "K1ABC", "Another Program 1.0xx"),
         "downloaded eQSL inbox lacks correct PROGRAMID tag; synchronization cannot be accomplished"},
        {builtPage("", "05-Mar-2024 at 17:42"), "<html>an error page</html>",
         "downloaded eQSL inbox did not contain a valid ADIF header; synchronization cannot be accomplished"},
    };
    for (const Case& c : cases) {
        page = c.page;
        file = c.file;
        sync();
        EXPECT_TRUE(onlineQSLSync().Info1.caption().startsWith(QLatin1String(c.status)))
            << c.status << " | " << onlineQSLSync().Info1.caption().toStdString();
        // The window stays open with its OK button, so the operator can read the message before
        // closing it.
        EXPECT_TRUE(onlineQSLSync().OKCmd.visible());
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "");
        EXPECT_EQ(setting("eQSLGetQSLDate"), "");
    }
    // The shown address never carries the password.
    EXPECT_FALSE(onlineQSLSync().Info1.caption().contains("eq%26pass"));

    // An error page for the access check.
    accessStatus = 404;
    // The page left over from the last case is a good one, so the message below can only come from
    // the failed access check.
    accessTitle = "404 Not Found";
    sync();
    EXPECT_EQ(onlineQSLSync().Info1.caption(),
              "eQSL is not accessible, synchronization cannot be accomplished: error while connecting to eQSL");
}

// While the inbox file downloads, the first status line names what comes,
// by the count the inbox page announced; an empty Log Page Display asks
// nothing of eQSL and says nothing.
TEST_F(eQSLInboxTest, TheDownloadsStatusLineNamesTheAnnouncedCount) {
    // The log is still empty here, so the display has no QSO that a card could confirm.
    display();
    logSession().lock().SetCommandInProgress(true);
    // With nothing to match, the call returns false and has already released the lock itself, so
    // there is nothing to wait for.
    EXPECT_FALSE(eQSL::DownloadInbox(false));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(eqsl->requestCount(), 0);
    EXPECT_TRUE(messages().isEmpty());

    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    display();
    file = inbox(record("W1AW", "20240301", "1000", "20M", "CW"));
    // A count of 1 gives the singular "QSO", and a page without a count gives a line without a
    // number. The file holds one record in each case, so the 57 can only come from the page.
    const struct {
        QByteArray count;
        const char* status;
    } cases[] = {
        {"There were 57 records", "Downloading 57 QSOs from eQSL inbox for K1ABC "},
        {"There were 1 record", "Downloading 1 QSO from eQSL inbox for K1ABC "},
        {"", "Downloading eQSL inbox for K1ABC"},
    };
    for (const auto& c : cases) {
        page = builtPage(c.count, "05-Mar-2024 at 17:42");
        // The call isn't made through sync(), because the status line has to be read after the
        // download has started but before the wait lets the file arrive and replace the text.
        logSession().lock().SetCommandInProgress(true);
        ASSERT_TRUE(eQSL::DownloadInbox(false));
        EXPECT_EQ(onlineQSLSync().Info1.caption(), c.status);
        // The run must finish before the next case changes the page and sets the lock again.
        waitUnlocked();
    }
}

// If the end of the header were looked for in each piece alone, it would not be found here and the
// file would be turned away as having no ADIF header.
TEST_F(eQSLInboxTest, AHeaderSplitBetweenTwoPiecesIsFound) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    display();
    // "<EOH>" across the 1024-byte pieces the file is read in.
    QByteArray head = "eQSL.cc generated ADIF\r\nReceived eQSLs for K1ABC\r\n<PROGRAMID:21>eQSL.cc DownloadInBox\r\n";
    // Padding the header to 1022 bytes puts "<E" at the end of the first 1024-byte piece and "OH>"
    // at the start of the second.
    head += QByteArray(1022 - head.size(), ' ');
    file = head + "<EOH>\r\n" + record("W1AW", "20240301", "1000", "20M", "CW");
    sync();
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
}

TEST_F(eQSLInboxTest, AnInboxSavedByHandIsProcessedWithTheTypedDate) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    display();
    // With this option the operator picks a file that was downloaded by other means, and eQSL
    // itself isn't contacted.
    Options::SetManualeQSLDownloadCheck(true);
    const QString saved = dir.file(QStringLiteral("saved inbox.txt"));
    testsupport::writeFile(saved, inbox(record("W1AW", "20240301", "1000", "20M", "CW")));
    // The answers are laid ready before the call, since the file dialog and the date prompt both
    // come up while it runs.
    dialogs.answerFile(saved);
    dialogs.answerInput(QStringLiteral("2024-03-10"));
    // False here means that no download was left running, not that it failed: the file has been
    // applied by the time the call returns.
    EXPECT_FALSE(sync());
    EXPECT_EQ(eqsl->requestCount(), 0);
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "Y");
    // A file picked by hand has no inbox page to give the newest date, so the typed one becomes
    // the stamp, at midnight.
    EXPECT_EQ(setting("eQSLGetQSLDate"), "2024-03-10 00:00:00");
    // The folder of the chosen file is remembered in the settings.
    EXPECT_EQ(Common::GetStringSetting("Varnoke", "ADIF", "eQSLInboxDirectory", QString()), dir.path());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("saved inbox_results.txt"))));
    // Cancelling the file dialog ends it without a word.
    dialogs.cancelFile();
    EXPECT_FALSE(sync());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// The inbox file's download runs on after the call, and the window's Abort
// ends it at once: nothing is applied, the stamp stays, the main window is
// released, and a Sync All run hears that its step is over (its wait has no
// limit of its own).
TEST_F(eQSLInboxTest, AnInboxFileThatDoesNotArriveIsGivenUpAtAbort) {
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00");
    display();
    file = inbox(record("W1AW", "20240301", "1000", "20M", "CW"));
    // The fixture's handler is copied before it is replaced, so the wrapper can give the normal
    // replies and delay only the inbox file.
    const auto handler = eqslHandler;
    // Set once the inbox file is asked for (on the service's thread).
    auto inboxAsked = std::make_shared<std::atomic<bool>>(false);
    eqslHandler = [handler, inboxAsked](const FakeHttpService::Request& r) {
        FakeHttpService::Reply reply = handler(r);
        if (r.path.endsWith(QLatin1String(".adi"))) {
            reply.delayMs = 10000;
            *inboxAsked = true;
        }
        return reply;
    };
    const QString syncAllFile = dir.file(QStringLiteral("SyncAll.txt"));
    // The Sync All state and its results file belong to the whole program, and a failed ASSERT
    // leaves the test early, so the guard clears both in any case.
    const auto restore = qScopeGuard([] {
        SyncAll::SetInProgress(false);
        ADIF::CloseSyncResultsFile();
    });
    for (const bool syncAll : {false, true}) {
        SCOPED_TRACE(syncAll);
        QElapsedTimer took;
        took.start();
        SyncAll::SetInProgress(syncAll);
        // Clears a completion signalled earlier; otherwise the check at the end could pass on an
        // old signal.
        SyncAll::ClearOperationComplete();
        if (syncAll)
            ASSERT_TRUE(ADIF::OpenSyncResultsFile(syncAllFile, false));
        // Abort once the inbox file's download is under way, however long
        // the requests before it take.
        *inboxAsked = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&poll, inboxAsked] {
            if (!*inboxAsked)
                return;
            // The timer stops before the click, so the abort is given once even if handling it
            // lets further timer events through.
            poll.stop();
            onlineQSLSync().AbortCmd_Click();
        });
        poll.start();
        EXPECT_TRUE(sync());
        // The file would take 10000 ms to arrive, so an end within 5000 ms shows that the abort
        // cut the wait short.
        EXPECT_LT(took.elapsed(), 5000);
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_EQSL_QSL_RCVD), "");
        EXPECT_EQ(setting("eQSLGetQSLDate"), "");
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(onlineQSLSync().Info1.caption(), "eQSL inbox synchronization has been aborted");
        // The completion is signalled only when the step belongs to a Sync All run, so the
        // expected value is the loop variable itself.
        EXPECT_EQ(SyncAll::OperationComplete(), syncAll);
        if (syncAll)
            ADIF::CloseSyncResultsFile();
    }
}
