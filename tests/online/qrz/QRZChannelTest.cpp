// The QRZ logbook's channel: the insert's decoding, its request on the wire,
// its ends (reply, no reply, time-out, abort, a request already pending),
// and the single-QSO upload and deletion built on it.
#include "QRZFixture.h"
#include "online/ServiceNotices.h"

#include "platform/core/Error.h"

#include <QTimer>

namespace qrztest {
namespace {

// DecodeInsertReply works on the text alone, so no logbook is needed. A blank reply gives
// NoResponse and a REASON is returned as it stands; both leave the last log ID alone. Otherwise
// the LOGID decides: with none, or an empty one, the result is No LogID and the last ID is
// cleared.
TEST(QRZDecodeTest, AnInsertReplyGivesItsResultAndLogID) {
    struct Case {
        const char* reply;
        const char* result;
        const char* lastLogId; // before: "old"
    };
    // Upper and lower case count differently for the parts of a reply. In
    // "result=ok&logid=125&count=1" the log ID is found, so 125 is kept, but the ok is not
    // recognised and the result is empty. A lower-case reason is not seen either, which leaves
    // that reply at No LogID.
    const Case cases[] = {
        {"RESULT=OK&LOGID=123&COUNT=1", "Inserted", "123"},
        {"RESULT=REPLACE&LOGID=124&COUNT=1", "Replaced", "124"},
        {"RESULT=OK&COUNT=1", "No LogID", ""},
        {"RESULT=OK&LOGID=&COUNT=1", "No LogID", ""},
        {"RESULT=FAIL&REASON=Unable to add QSO to database: duplicate&EXTENDED=",
         "Unable to add QSO to database: duplicate", "old"},
        {"RESULT=AUTH&REASON=invalid api key", "invalid api key", "old"},
        {"STATUS=FAIL&REASON=wrong", "wrong", "old"},
        {"RESULT=FAIL&COUNT=0", "No LogID", ""},
        {"result=ok&logid=125&count=1", "", "125"},
        {"RESULT=FAIL&reason=lower", "No LogID", ""},
        {"LOGID=126", "", "126"},
        {"   \r\n ", "NoResponse", "old"},
        {"<html>Service unavailable</html>", "No LogID", ""},
    };
    for (const Case& c : cases) {
        // Passed in and changed in place, so it starts at "old" for each reply; an ID that was
        // kept can then be told from one that was cleared.
        QString last = s("old");
        EXPECT_EQ(QRZModule::DecodeInsertReply(s(c.reply), last), s(c.result)) << c.reply;
        EXPECT_EQ(last, s(c.lastLogId)) << c.reply;
    }
}

TEST_F(QRZTest, AnInsertGoesAsTheLogbooksFormAndItsAnswerIsDecoded) {
    // The comment holds the characters that have a meaning in a form: & and = separate fields, +
    // stands for a space and % starts an escape. If they were not encoded, the record would arrive
    // split or altered.
    const QString record = QRZModule::QRZADIF(qso({{Item::Comment, "a&b=c+d 100%"}}));
    EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), record), s("Inserted"));
    ASSERT_EQ(fake.attempts(), 1);
    const QUrlQuery form = fake.form(0);
    EXPECT_EQ(form.queryItemValue(s("KEY"), QUrl::FullyDecoded), s(kKey));
    EXPECT_EQ(form.queryItemValue(s("ACTION")), s("INSERT"));
    EXPECT_EQ(form.queryItemValue(s("OPTION")), s("REPLACE"));
    EXPECT_EQ(form.queryItemValue(s("ADIF"), QUrl::FullyDecoded), record) << fake.body(0).toStdString();
    // The four are KEY, ACTION, OPTION and ADIF. A comment that broke out of its field would add a
    // fifth.
    EXPECT_EQ(form.queryItems().size(), 4) << "the comment's & and = stay inside the ADIF value";
    const FakeHttpService::Request request = fake.http().requests().at(0);
    EXPECT_TRUE(request.header("User-Agent").startsWith("Varnoke/"));
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(QRZModule::LastInsertLogID(), s("123"));
    // The debug lines describe the request, and this log is a plain file, so the key must not
    // appear in it.
    EXPECT_FALSE(errorLog().contains(s(kKey))) << "the key is masked in the debug lines";
    EXPECT_TRUE(errorLog().contains(s("QRZModule.SendQSO: initiating upload to ")));
    // One line from each stage of the transfer, which shows that the state handler was called
    // along the way and not just at the end.
    for (const char* line : {"QRZModule.HandleInetStateChange, theState = 3(Connecting), OperationCompleted = False",
                             "QRZModule.HandleInetStateChange: connecting to QRZ host",
                             "QRZModule.HandleInetStateChange: receiving response from QRZ",
                             "QRZModule.HandleInetStateChange: response completed"})
        EXPECT_TRUE(errorLog().contains(s(line))) << line << "\n" << errorLog().toStdString();

    struct Case {
        FakeQrzLogbook::Insert answer;
        const char* result;
    };
    // The HTML page shows how the channel and the decoder divide the work. Decoded by itself, such
    // a page gives No LogID; over the channel its 503 status is judged before the text, so the
    // result names the status.
    const Case cases[] = {
        {FakeQrzLogbook::Insert::Replace, "Replaced"},
        {FakeQrzLogbook::Insert::Duplicate, "Unable to add QSO to database: duplicate"},
        {FakeQrzLogbook::Insert::Auth, "invalid api key"},
        {FakeQrzLogbook::Insert::LowerCase, ""},
        {FakeQrzLogbook::Insert::Empty, "NoResponse"},
        {FakeQrzLogbook::Insert::Html, "QRZ's reply could not be read (HTTP status 503, service unavailable)"},
        {FakeQrzLogbook::Insert::NoLogId, "No LogID"},
    };
    for (const Case& c : cases) {
        fake.setInsert(c.answer, s("777"));
        EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), record), s(c.result)) << c.result;
    }
    // A channel left busy would refuse the next request, so it must be free again after failed
    // inserts too.
    EXPECT_FALSE(QRZModule::Channel().Busy());
}

TEST_F(QRZTest, AnInsertEndsWithoutAReplyAsTimeOutAbortedOrNoResponse) {
    const QString record = QRZModule::QRZADIF(qso());
    // Connected, then silent past the transfer time: no retry.
    fake.setDelayMs(3000);
    EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), record), s("TimeOut"));
    EXPECT_EQ(fake.attempts(), 1);

    // The long operations' Abort while the logbook is silent.
    QTimer::singleShot(100, [] { CorvelModule::SetAbortLogReport(); });
    EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), record), s("Aborted"));
    // The abort is a flag of the whole program, so it is cleared before the sends that follow.
    CorvelModule::ClearAbortLogReport();

    // A second request while one waits is refused at once; the first keeps
    // its own answer.
    fake.setDelayMs(300);
    QString second;
    // This call runs inside the first SendQSO, from the events handled while that one waits. It
    // therefore has to return without waiting itself, and must leave the pending request's reply
    // alone.
    QTimer::singleShot(50, [&] { second = QRZModule::SendQSO(s("K1ABC"), s(kKey), record); });
    EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), record), s("Inserted"));
    EXPECT_EQ(second, s("a QRZ logbook request is already in progress"));

    // Nobody listening.
    fake.http().stop();
    EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), record), s("NoResponse"));
    // The line end is part of the text looked for, so that a longer line beginning with icError
    // does not match. Both forms of line end are accepted.
    EXPECT_TRUE(errorLog().contains(s("QRZModule.HandleInetStateChange: icError\n")) ||
                errorLog().contains(s("QRZModule.HandleInetStateChange: icError\r\n")));
    EXPECT_TRUE(errorLog().contains(s("QRZModule.HandleInetStateChange: error 12029: unable to connect to QRZ")))
        << errorLog().toStdString();
}

TEST_F(QRZTest, AFailureInTheStateHandlerEndsTheWaitingInsertWithoutALogID) {
    const QString record = QRZModule::QRZADIF(qso());
    // The handler fails once the logbook has been reached.
    QRZModule::Channel().onHandlerStep = [](int step) {
        if (step == 1 + 6)
            throw platform::Error(5, s("Invalid procedure call or argument"));
    };
    // Set as a command in progress would have it, to see what the handler's error path does with
    // the lock.
    session.lock().SetCommandInProgress(true);
    const QString result = QRZModule::SendQSO(s("K1ABC"), s(kKey), record);
    // The channel outlives this test, so the hook is removed before the first check. Otherwise the
    // last insert below would fail in the same way.
    QRZModule::Channel().onHandlerStep = nullptr;
    // The handler's error text takes the place of the logbook's reply. It holds neither a REASON
    // nor a LOGID, so it decodes to No LogID and clears the last log ID, as an unknown reply
    // would.
    EXPECT_EQ(result, s("No LogID"));
    EXPECT_EQ(QRZModule::LastInsertLogID(), QString());
    EXPECT_FALSE(session.lock().commandInProgress()) << "cleared although the caller has not finished";
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(s("QRZModule.HandleInetStateChange, State = 7"))) << log.toStdString();
    for (const char* line : {"QRZModule.SendQSO: begin", "QRZModule.SendQSO: upload initiated",
                             "QRZModule.SendQSO: TrimmedResponse = Varnoke error in "
                             "QRZModule.HandleInetStateChange: Invalid procedure call or argument"})
        EXPECT_TRUE(log.contains(s(line))) << line << "\n" << log.toStdString();
    // The failure must not leave the channel busy or its state half set: the next insert works as
    // usual.
    EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), record), s("Inserted"));
}

// An unknown callsign gives an empty key and no error, and the callers treat that as a logbook
// without a key.
TEST_F(QRZTest, TheLogbookKeyIsFoundByStationCallsign) {
    EXPECT_EQ(QRZModule::LogbookKey(s("k1abc")), s(kKey));
    EXPECT_EQ(QRZModule::LogbookKey(s("W1XYZ")), s("OTHER-KEY"));
    EXPECT_EQ(QRZModule::LogbookKey(s("K9NO")), QString());

    // Two logbooks whose callsigns differ in case only: each keeps its key,
    // and the QSO being logged goes with the selected one's.
    CorvelModule::CreateUpdateLogSetting(s("QRZLogKeys"), s("<K1ABC|KEY-A><k1abc|KEY-B>"));
    // An exact match wins, so k1abc finds KEY-B although K1ABC comes first in the list. K1Abc
    // matches neither exactly, and the comparison without regard to case then takes the first
    // entry, KEY-A.
    EXPECT_EQ(QRZModule::LogbookKey(s("k1abc")), s("KEY-B"));
    EXPECT_EQ(QRZModule::LogbookKey(s("K1ABC")), s("KEY-A"));
    EXPECT_EQ(QRZModule::LogbookKey(s("K1Abc")), s("KEY-A"));
    // The QSO's station is K1ABC but the selection is k1abc. The key is looked up with the
    // selection's own text, so KEY-B is sent and not the key that the QSO's callsign would find.
    Options::SetQRZLogbookStationCallsignCombo(s("k1abc"));
    const int before = fake.attempts();
    QRZModule::UploadLoggedQSO(qso({{Item::STATION_CALLSIGN, "K1ABC"}}));
    ASSERT_EQ(fake.attempts(), before + 1);
    EXPECT_EQ(fake.form(before).queryItemValue(s("KEY")), s("KEY-B"));
}

// This overload gets the logbook as an argument and returns a text, empty on failure. It compares
// the stations without regard to case, unlike the overload for the QSO being logged.
TEST_F(QRZTest, TheUploadOfALoggedQSOChecksItThenRecordsTheLogbooksAnswer) {
    struct Case {
        const char* what;
        const char* selected;
        const char* station;
        const char* call;
        bool bangAllowed;
        bool sent;
        const char* result;
        const char* message;
    };
    // Each of the first three cases breaks one condition and gets its own message. A missing key
    // is quieter: nothing is sent and no message appears, and the error log alone tells of it.
    const Case cases[] = {
        {"no logbook selected", "", "K1ABC", "W1AW", false, false, "",
         "Can't upload to QRZ: no QRZ Logbook is selected on the QSL Configuration window's QRZ tab"},
        {"another station", "K1ABC", "W1XYZ", "W1AW", false, false, "",
         "Can't upload to QRZ: QSO's Station Callsign item W1XYZ doesn't match the QRZ Logbook K1ABC selected on the "
         "QSL Configuration window's QRZ tab"},
        {"a ! call while such uploads are off", "K1ABC", "K1ABC", "!W1AW", false, false, "",
         "Can't upload to QRZ: callsigns that begin with ! are not enabled for upload"},
        {"a ! call while they are on", "K1ABC", "K1ABC", "!W1AW", true, true, "QSO inserted", ""},
        {"a logbook without a key", "K9NO", "K9NO", "W1AW", false, false, "", ""},
        {"the station's QSO, any case", "K1ABC", "k1abc", "W1AW", false, true, "QSO inserted", ""},
    };
    for (const Case& c : cases) {
        clearMessage();
        const int before = fake.attempts();
        Options::SetQRZLogbookStationCallsignCombo(s(c.selected));
        Options::SetUploadCallsignExclamationQSOs(c.bangAllowed);
        const QSORecord q = qso({{Item::STATION_CALLSIGN, c.station}, {Item::Call, c.call}});
        EXPECT_EQ(QRZModule::UploadLoggedQSO(q, s(c.selected)), s(c.result)) << c.what;
        EXPECT_EQ(fake.attempts() - before, c.sent ? 1 : 0) << c.what;
        EXPECT_EQ(message(), s(c.message)) << c.what;
    }
    EXPECT_TRUE(errorLog().contains(s("QRZModule.UploadQSO: no QRZ Key in K9NO")));
    EXPECT_EQ(QRZModule::GetLastQRZLogID(), s("123"));
    // The stamp is the time of the test run, so the check covers just the start of the year.
    EXPECT_TRUE(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")).startsWith(s("20"))) << "stamped";
    EXPECT_NE(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")), s("1900-01-01"));

    // A refusal and a time-out are told, and nothing is stamped.
    CorvelModule::UpdateQRZLogSetting(s("QRZUploadDate"), s("1900-01-01"));
    fake.setInsert(FakeQrzLogbook::Insert::Duplicate);
    EXPECT_EQ(QRZModule::UploadLoggedQSO(qso(), s("K1ABC")), QString());
    EXPECT_EQ(message(), s("Upload of QSO to QRZ Log did not succeed: Unable to add QSO to database: duplicate"));
    fake.setDelayMs(3000);
    EXPECT_EQ(QRZModule::UploadLoggedQSO(qso(), s("K1ABC")), QString());
    EXPECT_EQ(message(), s("Upload of QSO to QRZ Log timed out"));
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")), s("1900-01-01"));
}

// The QSO being logged is held to its Station Callsign as it stands.
TEST_F(QRZTest, TheCurrentQSOsUploadRefusesAStationItemNotExactlyTheLogbooks) {
    struct Case {
        const char* what;
        const char* selected;
        const char* station;
        bool sent;
        const char* message;
    };
    // With k1abc in both places the selection becomes K1ABC and the item stays k1abc, so the two
    // differ and the upload is refused. The text "k9no " becomes K9NO and matches, and that case
    // stops later, at the missing key.
    const Case cases[] = {
        {"no logbook selected", "  ", "K1ABC", false,
         "Can't upload to QRZ: no QRZ Logbook selected on the QSL Configuration window's QRZ tab"},
        {"the logbook's callsign in lower case", "k1abc", "k1abc", false,
         "Can't upload to QRZ: QSO's Station Callsign item k1abc doesn't match the QRZ Logbook K1ABC specified on "
         "the QSL Configuration window's QRZ tab"},
        {"an empty station item", "K1ABC", "", false,
         "Can't upload to QRZ: QSO's Station Callsign item  doesn't match the QRZ Logbook K1ABC specified on the "
         "QSL Configuration window's QRZ tab"},
        {"the logbook's callsign", "K1ABC", "K1ABC", true, ""},
        {"a logbook without a key", "k9no ", "K9NO", false, ""},
    };
    for (const Case& c : cases) {
        clearMessage();
        const int before = fake.attempts();
        Options::SetQRZLogbookStationCallsignCombo(s(c.selected));
        EXPECT_EQ(QRZModule::UploadLoggedQSO(qso({{Item::STATION_CALLSIGN, c.station}})), c.sent) << c.what;
        EXPECT_EQ(fake.attempts() - before, c.sent ? 1 : 0) << c.what;
        EXPECT_EQ(message(), s(c.message)) << c.what;
    }
    // The missing key is only logged, naming the selector's text as it stands.
    EXPECT_TRUE(errorLog().contains(s("QRZModule.UploadCurrentQSO: no QRZ Key in k9no ")));
}

TEST_F(QRZTest, TheUploadDateShowsOnTheQSLTabWhileQRZIsTheDestination) {
    // Set before the upload, because the date is passed to the QSL tab as part of the upload and
    // only for the destination chosen at that time.
    Link<QSLTabLink>::current().qslMode = QSLTabLink::kQSLModeQRZ;
    EXPECT_EQ(QRZModule::UploadLoggedQSO(qso(), s("K1ABC")), s("QSO inserted"));
    EXPECT_EQ(Online::serviceNotices().uploadInfo(0),
              CorvelModule::SettingDateText(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")), true));
}

// Covers the checks before a deletion, its request and its result. A deletion cannot be taken
// back, so anything doubtful about the logbook, the station, the key or the log ID stops it before
// a request goes out.
TEST_F(QRZTest, ADeletionSendsOnlyADigitsLogIDOfTheSelectedLogbook) {
    struct Case {
        const char* what;
        const char* selected;
        const char* station;
        const char* logId;
        FakeQrzLogbook::Delete answer;
        bool sent;
        const char* result;
        const char* message;
    };
    // The log ID is trimmed, so " 55 " is sent as 55, and it must then consist of digits.
    // "55&ACTION=INSERT" is stopped with a message. A refusal or an empty reply from the logbook
    // shows in the result alone, without a message.
    const Case cases[] = {
        {"no logbook", "", "K1ABC", "55", FakeQrzLogbook::Delete::Ok, false, "ConfigError",
         "Can't delete QSO from QRZ: no QRZ Logbook selected on the QSL Configuration window's QRZ tab"},
        {"an empty station", "K1ABC", "", "55", FakeQrzLogbook::Delete::Ok, false, "StationCallsignMismatch",
         "Can't delete QSO from QRZ: QSO's Station Callsign item  doesn't match QRZ Logbook specified on the QSL "
         "Configuration window's QRZ tab"},
        {"no key", "K9NO", "K9NO", "55", FakeQrzLogbook::Delete::Ok, false, "ConfigError",
         "Can't delete QSO from QRZ: no QRZ Key specified"},
        {"an ID that would add parameters", "K1ABC", "K1ABC", "55&ACTION=INSERT", FakeQrzLogbook::Delete::Ok, false,
         "ConfigError", "Can't delete QSO from QRZ: its QRZ log ID 55&ACTION=INSERT is not a number"},
        {"deleted", "K1ABC", "k1abc", " 55 ", FakeQrzLogbook::Delete::Ok, true, "Deleted", ""},
        {"refused", "K1ABC", "K1ABC", "56", FakeQrzLogbook::Delete::NotFound, true, "Failed", ""},
        {"an empty reply", "K1ABC", "K1ABC", "57", FakeQrzLogbook::Delete::Empty, true, "NoResponse", ""},
    };
    for (const Case& c : cases) {
        clearMessage();
        const int before = fake.attempts();
        fake.setDelete(c.answer);
        const QSORecord q = qso({{Item::STATION_CALLSIGN, c.station}});
        EXPECT_EQ(QRZModule::DeleteQRZQSO(q, s(c.selected), s(c.logId)), s(c.result)) << c.what;
        // An ASSERT and not an EXPECT, because the block below reads the last request and would
        // look at the wrong one, or at none, if nothing had been sent.
        ASSERT_EQ(fake.attempts() - before, c.sent ? 1 : 0) << c.what;
        EXPECT_EQ(message(), s(c.message)) << c.what;
        if (c.sent) {
            const QUrlQuery form = fake.form(fake.attempts() - 1);
            EXPECT_EQ(form.queryItemValue(s("ACTION")), s("DELETE")) << c.what;
            EXPECT_EQ(form.queryItemValue(s("LOGIDS")), s(c.logId).trimmed()) << c.what;
            EXPECT_FALSE(fake.http().requests().last().header("User-Agent").startsWith("Varnoke/")) << c.what;
        }
    }
    // The deletion's own debug line, and the inserts' again once it is over.
    EXPECT_TRUE(errorLog().contains(s("DeleteQRZQSO: delete initiated"))) << errorLog().toStdString();
    // The log keeps growing, so its length is noted and the checks look at the lines added after
    // it. The earlier deletions have left their own DeleteQRZQSO lines before that point.
    const qsizetype logged = errorLog().size();
    // Inserts and deletions share one channel, so the deletion's label for the debug lines must be
    // gone once it has ended.
    EXPECT_EQ(QRZModule::SendQSO(s("K1ABC"), s(kKey), QRZModule::QRZADIF(qso())), s("Inserted"));
    EXPECT_TRUE(errorLog().mid(logged).contains(s("QRZModule.SendQSO: initiating upload to ")));
    EXPECT_FALSE(errorLog().mid(logged).contains(s("DeleteQRZQSO")));
    fake.setDelayMs(3000);
    EXPECT_EQ(QRZModule::DeleteQRZQSO(qso(), s("K1ABC"), s("58")), s("TimeOut"));
    EXPECT_EQ(message(), s("Can't delete QSO due to timeout while connecting to QRZ"));

    // A failed status or a reply cut short deletes nothing, whatever it says.
    for (const qsizetype declared : {qsizetype(-1), qsizetype(60)}) {
        // Replaces the fake logbook's own handling of requests, the long silence set above
        // included, so the result is Failed and not TimeOut.
        fake.http().setHandler([declared](const FakeHttpService::Request&) {
            FakeHttpService::Reply reply{declared < 0 ? 500 : 200, "RESULT=OK&COUNT=1", 0, "text/plain"};
            reply.declaredLength = declared;
            return reply;
        });
        EXPECT_EQ(QRZModule::DeleteQRZQSO(qso(), s("K1ABC"), s("59")), s("Failed")) << declared;
    }
}

} // namespace
} // namespace qrztest
