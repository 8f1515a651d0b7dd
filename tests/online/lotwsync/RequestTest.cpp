// The requests of LoTW's reports: the account, the filter question and the
// stamps checked; the query as LoTW receives it from a fake service on this
// computer; manual mode with its masked address; and the QSL tab's online
// confirmation command for each destination.
#include "logdb/logfile/LogSession.h"
#include "LoTWReportFixture.h"

#include "common/Settings.h"
#include "platform/sys/Clipboard.h"
#include "support/FakeHttpService.h"

#include <QMutex>
#include <QMutexLocker>

#include <stdexcept>

namespace lotwsynctest {
namespace {

// The LoTWBaseURL setting points the requests at a fake service inside the test. A test sets
// options and stamps, scripts the dialog answers, runs syncQSOs or syncQSLs and then looks at the
// addresses received, the messages, the log and the command lock. The service's handler and the
// test share reply and replyStatus, both under the mutex.
class RequestTest : public LoTWReportTest {
protected:
    void SetUp() override {
        LoTWReportTest::SetUp();
        Common::SaveSetting(s("Varnoke"), s("Services"), s("LoTWBaseURL"), lotw.baseURL());
        // The blanks around the name, and the & and the blank in the password, are there to be
        // dealt with: the query must carry k1abc and p%26ss%20word.
        Options::SetLotWName(s(" k1abc "));
        Options::SetLotWPassword(s("p&ss word"));
        addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
        showLog();
    }
    void TearDown() override {
        // The setting is stored outside the fixture and would go on naming this service after it
        // has gone.
        Common::SaveSetting(s("Varnoke"), s("Services"), s("LoTWBaseURL"), QString());
        LoTWReportTest::TearDown();
    }
    // The report the fake LoTW answers with, and the report requests it
    // received (each after its access check, a HEAD of the same address).
    void serve(const QByteArray& body, int status = 200) {
        QMutexLocker lock(&mutex);
        reply = body;
        replyStatus = status;
    }
    // The list grows over the whole test, so a later count includes the requests made before it.
    QList<QByteArray> targets() const {
        QList<QByteArray> gets;
        for (const FakeHttpService::Request& r : lotw.requests())
            if (r.method == "GET")
                gets << r.target;
        return gets;
    }
    void syncQSOs(bool full = false, bool select = false) {
        // The lock is taken here so that finding it released afterwards shows the request itself
        // ended the command, whether it succeeded, was refused or failed.
        logSession().lock().SetCommandInProgress(true);
        ADIF::CheckLotWQSOs(full, select);
    }
    void syncQSLs(bool full = false) {
        logSession().lock().SetCommandInProgress(true);
        QString query;
        ADIF::CheckLotWQSLs(full, query);
    }
    // One QSO that matches the W1AW contact logged in SetUp, not yet confirmed (QSL_RCVD is N).
    // Its header stamp, 2024-03-09 10:11:12, is what the next request for QSOs should start from.
    static QByteArray acceptedReport() {
        return (s("ARRL Logbook of the World Status Report\r\n") +
                tag("APP_LoTW_LASTQSORX", s("2024-03-09 10:11:12")) + tag("APP_LoTW_NUMREC", s("1")) +
                s("\r\n<eoh>\r\n") + tag("STATION_CALLSIGN", s("K1ABC")) + tag("CALL", s("W1AW")) +
                tag("BAND", s("20M")) + tag("MODE", s("CW")) + tag("QSO_DATE", s("20240305")) +
                tag("TIME_ON", s("1200")) + tag("QSL_RCVD", s("N")) + s("<eor>\r\n"))
            .toUtf8();
    }

    // The mutex and the reply are declared before the service because its handler uses them.
    // Members are destroyed in reverse order, so the service goes first.
    QMutex mutex;
    QByteArray reply;
    int replyStatus = 200;
    FakeHttpService lotw{[this](const FakeHttpService::Request& request) {
        QMutexLocker lock(&mutex);
        // Any other path gets a 404, so a wrongly built address fails instead of being answered
        // with the report.
        if (request.path != QLatin1String("/lotwuser/lotwreport.adi"))
            return FakeHttpService::Reply{404, "no such page"};
        return FakeHttpService::Reply{replyStatus, reply, 0, "application/x-arrl-adif"};
    }};
};

TEST_F(RequestTest, AnAcceptedQSOReportIsAskedSinceTheStampWithEveryValueEscapedAndApplied) {
    CorvelModule::UpdateLogSetting(s("LotWGetQSODate"), s("2024-03-05 07:08:09"));
    Options::SetLotWOpCallsign(s("  K1ABC "));
    serve(acceptedReport());
    syncQSOs();
    // An ASSERT, since the next check reads the first element.
    ASSERT_EQ(targets().size(), 1);
    // The hex digits of the escapes in either case.
    EXPECT_EQ(QString::fromLatin1(targets()[0]).toLower(), QString::fromLatin1("/lotwuser/lotwreport.adi?login=k1abc&password=p%26ss%20word&qso_query=1&"
                                       "qso_qsl=no&qso_withown=yes&qso_qsorxsince=2024-03-05%2007%3a08%3a09&"
                                       "qso_owncall=K1ABC").toLower());
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s("Y"));
    // The stamp moves on to the one in the report's header, while the stamp the request was made
    // with stays available as the previous one.
    EXPECT_EQ(CorvelModule::GetLogSetting(s("LotWGetQSODate")), s("2024-03-09 10:11:12"));
    EXPECT_EQ(ADIF::GetPreviousLoTWQSODateTimeStamp(), s("2024-03-05 07:08:09"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(errorLog().contains(s("p&ss"))) << "the password is never logged";
}

// Neither stamp is set here, so a full request must not depend on one. No operator callsign is set
// either, and the queries end at the date with no qso_owncall after it.
TEST_F(RequestTest, CtrlAsksForEverythingSince1900AndAConfirmationRequestAsksWithDetail) {
    serve(acceptedReport());
    syncQSOs(true);
    syncQSLs(true);
    ASSERT_EQ(targets().size(), 2);
    EXPECT_TRUE(targets()[0].endsWith("&qso_query=1&qso_qsl=no&qso_withown=yes&qso_qsorxsince=1900-01-01"));
    EXPECT_TRUE(targets()[1].endsWith("&qso_query=1&qso_qsl=yes&qso_withown=yes&qso_qsldetail=yes&"
                                      "qso_qslsince=1900-01-01"));
}

// Each step repairs what the last refusal complained of, so the checks are reached in turn:
// username, password, then the stamp. Not one of them may let a request through.
TEST_F(RequestTest, RefusalsSayWhatIsMissingAndAskNothingOfLoTW) {
    Options::SetLotWName(s("   "));
    dialogs.answerMsgBox(platform::vbOK);
    syncQSOs(false, true);
    EXPECT_EQ(messages().last(), s("Specify your LotW Username in the QSL Configuration window's LotW tab"));
    EXPECT_TRUE(ADIF::GetSelectOnLotWQSOSync()) << "set even when the request stops";
    Options::SetLotWName(s("k1abc"));
    Options::SetLotWPassword(QString());
    dialogs.answerMsgBox(platform::vbOK);
    syncQSLs();
    EXPECT_EQ(messages().last(), s("Specify your LotW Password in the QSL Configuration window's LoTW tab"));
    Options::SetLotWPassword(s("pw"));
    // No stamp (a confirmation stamp of blanks counts as none): its editor
    // opens in place of a message, and the request stops there.
    const qsizetype said = messages().size();
    syncQSOs();
    EXPECT_EQ(notices.stampsAsked(Online::ServiceNotices::Stamp::AcceptedQSOs), 1);
    // The choice belongs to the latest request: the first call set it to true, and this one, made
    // without it, sets it back.
    EXPECT_FALSE(ADIF::GetSelectOnLotWQSOSync());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("  "));
    syncQSLs();
    EXPECT_EQ(notices.stampsAsked(Online::ServiceNotices::Stamp::Confirmations), 1);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(messages().size(), said) << messages().join('|').toStdString();
    EXPECT_TRUE(targets().isEmpty());
    // Blanks are treated differently for the two stamps: here, for QSOs, they are an invalid date
    // with a message, whereas for confirmations above they counted as no stamp.
    CorvelModule::UpdateLogSetting(s("LotWGetQSODate"), s("   "));
    dialogs.answerMsgBox(platform::vbOK);
    syncQSOs();
    EXPECT_EQ(messages().last(), s("The date-and-time of last LoTW QSO synchronization shown beneath the 'Sync LoTW "
                                   "QSOs' button is invalid; double-click the date-and-time to correct it"));
    CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("not a date"));
    dialogs.answerMsgBox(platform::vbOK);
    syncQSLs();
    EXPECT_EQ(messages().last(), s("The date-and-time of last LoTW QSL synchronization shown beneath the 'Sync LoTW "
                                   "QSLs' button is invalid; double-click the date-and-time to correct it"));
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// An unexpected error is logged with the step the request had reached, and
// the request ends as after a refusal.
TEST_F(RequestTest, AnErrorIsLoggedWithTheStepItStoppedAt) {
    // Valid stamps, so that the manual cases get past the stamp check and only stop at the message
    // with the query.
    CorvelModule::UpdateLogSetting(s("LotWGetQSODate"), s("2024-01-01 00:00:00"));
    CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("2024-01-01 00:00:00"));
    struct Case {
        bool confirmations;
        const char* name;
        const char* password;
        bool manual;
        const char* trace;
    };
    // The number after State is the step reached when the message was due: 1 for the name, 2 for
    // the password, and 9 or 7 for the manual query of QSOs or confirmations. Adding or moving a
    // step in either request changes these.
    const Case cases[] = {
        {false, "k1abc", "pw", true, "ADIF.CheckLotWQSOs, State = 9"},
        {true, "k1abc", "pw", true, "ADIF.CheckLotWQSLs, State = 7"},
        {true, " ", "pw", false, "ADIF.CheckLotWQSLs, State = 1"},
        {false, "k1abc", "", false, "ADIF.CheckLotWQSOs, State = 2"},
    };
    for (const Case& c : cases) {
        Options::SetLotWName(s(c.name));
        Options::SetLotWPassword(s(c.password));
        Options::SetManualQueryCheck(c.manual);
        // Throws from inside the message box, so the error strikes at the first message each case
        // would show.
        dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call&) -> int {
            throw std::runtime_error("the message could not be shown");
        });
        if (c.confirmations)
            syncQSLs();
        else
            syncQSOs();
        EXPECT_TRUE(errorLog().contains(s(c.trace))) << c.trace;
        EXPECT_FALSE(logSession().lock().commandInProgress()) << c.trace;
    }
    EXPECT_TRUE(targets().isEmpty());
}

// Cancel sends nothing and releases the command. Yes clears the filter once and goes on with the
// request.
TEST_F(RequestTest, AFilteredDisplayIsClearedOrKeptOrTheRequestCancelled) {
    filters.displayFilter = s("Call = 'W1AW'");
    dialogs.answerMsgBox(platform::vbCancel);
    syncQSOs(true);
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    dialogs.answerMsgBox(platform::vbYes);
    serve(acceptedReport());
    syncQSOs(true);
    EXPECT_EQ(filters.filterClears, 1);
    EXPECT_EQ(dialogs.calls().back().buttons(), platform::vbYesNoCancel);
}

TEST_F(RequestTest, AFailedDownloadIsToldAndEndsTheSynchronisation) {
    CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("2024-01-01 00:00:00"));
    // (An error page of another status goes to the browser instead.)
    serve("<html>no such report</html>", 404);
    dialogs.answerMsgBox(platform::vbOK);
    syncQSLs();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(s("Unable to download from LotW: ")));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_GT(window.unloads, 0);
    // A failed download must not move the stamp, or the confirmations since then would be skipped
    // next time.
    EXPECT_EQ(CorvelModule::GetLogSetting(s("LotWGetQSLDate")), s("2024-01-01 00:00:00"));
}

// In manual mode nothing is sent. The query goes to the clipboard and into the message with the
// password masked, and the operator puts the downloaded report where the import looks for it.
TEST_F(RequestTest, WithoutInternetTheOperatorGetsTheMaskedQueryAndPlacesTheReport) {
    Options::SetManualQueryCheck(true);
    dialogs.answerMsgBox(platform::vbCancel);
    syncQSOs(true);
    const QString url = platform::sys::clipboardText();
    EXPECT_TRUE(url.contains(s("password=********&qso_query=1"))) << url.toStdString();
    EXPECT_FALSE(url.contains(s("p%26ss")));
    EXPECT_TRUE(messages().last().startsWith(s("Perform the LotW query: ") + url + s("\r\n\r\n(URL is in Windows "
                                                                                     "Clipboard)")));
    EXPECT_EQ(dialogs.calls().back().title, s("Varnoke Sync LotW QSOs (no internet)"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_TRUE(targets().isEmpty());

    // OK before the file is in place: the import tells it is missing.
    const QString placed = databases("LotW_QSOs_ADI.txt");
    // Makes sure that no report is in place; the two answers below are for the instructions and
    // then for the message that the file is missing.
    QFile::remove(placed);
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    syncQSOs(true);
    EXPECT_TRUE(messages().last().startsWith(s("LotW did not respond to the request for QSOs (no file)")))
        << messages().last().toStdString();
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // The file the message names, placed: imported.
    testsupport::writeFile(placed, acceptedReport());
    dialogs.answerMsgBox(platform::vbOK);
    syncQSOs(true);
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s("Y"));
    EXPECT_TRUE(targets().isEmpty());
}

TEST_F(RequestTest, TheOnlineCommandStartsTheDestinationsSynchronisation) {
    serve(acceptedReport());
    CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("2024-01-01 00:00:00"));
    struct Case {
        int destination;
        qint16 shift;
        bool filtered;
        int answer;
        const char* caption;
        // The total of requests received so far, not those of this case: the cancelled second case
        // leaves it at 1 and the third brings it to 2.
        int requests;
    } cases[] = {
        {QSLTabLink::kQSLModeLotW, 2, false, 0, "LotW Sync QSLs: 1 QSL processed, 0 log entries updated, 0 errors", 1},
        {QSLTabLink::kQSLModeLotW, 0, true, platform::vbCancel, "", 1},
        {QSLTabLink::kQSLModeLotW, 1, true, platform::vbNo, "LotW Sync QSLs: 1 QSL processed, 0 log entries updated, 0 errors", 2},
        {QSLTabLink::kQSLModeClubLog, 0, true, 0, "Club Log operations for K1ABC", 2},
        // No logbook selected: the caption says where to select one.
        {QSLTabLink::kQSLModeQRZ, 0, false, 0, "QRZ operations: no logbook selected (QSL Configuration, QRZ tab)", 2},
    };
    Options::SetClubLogCallsign(s("K1ABC"));
    for (const Case& c : cases) {
        tab.qslMode = c.destination;
        // Emptied for each case, so that the cancelled one can be seen to set no caption.
        notices.setOperationCaption(QString());
        filters.displayFilter = c.filtered ? s("Call = 'W1AW'") : QString();
        const int clears = filters.filterClears;
        if (c.answer)
            dialogs.answerMsgBox(c.answer);
        if (c.destination != QSLTabLink::kQSLModeLotW)
            dialogs.answerMsgBox(platform::vbOK); // "not available in this version"
        logSession().lock().SetCommandInProgress(true);
        ADIF::ProcessOnlineQSL(c.shift);
        EXPECT_EQ(notices.operationCaption(), s(c.caption)) << c.destination << " " << c.shift;
        EXPECT_EQ(targets().size(), c.requests) << c.destination << " " << c.shift;
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_TRUE(notices.destinationsEnabled());
        if (c.destination == QSLTabLink::kQSLModeClubLog) {
            EXPECT_EQ(filters.filterClears, clears + 1) << "Club Log clears the filter without asking";
        }
    }
    EXPECT_TRUE(targets()[0].endsWith("qso_qslsince=1900-01-01")) << "Ctrl: everything";
    // The second request comes from the third case, since the cancelled one sent none. A shift of
    // 1 is not taken for Ctrl, and the stamp set at the start still stands after the first
    // synchronisation.
    EXPECT_TRUE(targets()[1].toLower().endsWith("qso_qslsince=2024-01-01%2000%3a00%3a00"));
}

} // namespace
} // namespace lotwsynctest
