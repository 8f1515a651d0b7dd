// The Club Log channel: the real-time request on the wire, the answers it
// tells apart, the checks made before anything is sent, and the ends of a
// request that gets no answer.
#include "online/clublog/ClubLogFixture.h"

#include "logdb/logfile/LogSession.h"
#include "platform/core/Error.h"
#include "platform/forms/Timer.h"

#include <QTimer>

namespace clublogtest {
namespace {

TEST(ClubLogReplies, EachAnswerOfTheRealtimeInterfaceHasItsResultAndMessage) {
    const QString denied = s("Login rejected; check the email address and password specified in the Club Log panel "
                             "on the QSL Configuration window's Club Log tab");
    // Accepted answers give 1 and the rest 0, and the message differs between them. A bare OK, in
    // either case and with or without its line end, leaves no message; the other accepted answers
    // keep their text untouched, line end and trailing blanks included. Refused ones lose their
    // control characters without a blank in their place, so "bad\tdate\n" becomes "baddate". " OK"
    // with a leading blank does not count as OK.
    const struct {
        const char* reply;
        int result;
        QString message;
    } cases[] = {
        {"OK", 1, QString()},
        {"ok\r\n", 1, QString()},
        {"Dupe\r\n", 1, s("Dupe\r\n")},
        {"Modified", 1, s("Modified")},
        {"Updated QSO  ", 1, s("Updated QSO  ")},
        {"upload DENIED whatever follows", 0, denied},
        {"ReJected: bad\tdate\n", 0, s("ReJected: baddate")},
        {"Dropped QSO: no such entity\r\n", 0, s("Dropped QSO: no such entity")},
        {"<html>oops</html>", 0, s("<html>oops</html>")},
        {"", 0, QString()},
        {" OK", 0, s(" OK")},
    };
    for (const auto& c : cases) {
        // Starting from a stale text shows that the message is overwritten even where the expected
        // one is empty.
        QString message = s("stale");
        EXPECT_EQ(ClubLogModule::ClassifyRealtimeReply(s(c.reply), message), c.result) << c.reply;
        EXPECT_EQ(message, c.message) << c.reply;
    }
}

TEST(ClubLogReplies, RepliesAreReadAsUtf8WhenTheyAreElseAsWindows1252) {
    EXPECT_EQ(ClubLogModule::DecodeReply(QByteArray("Dupe: \xc3\xa9t\xc3\xa9")), s("Dupe: été"));
    // A lone E9 byte followed by "t" is not valid UTF-8, so the whole reply is read as
    // Windows-1252, where 80 is the euro sign.
    EXPECT_EQ(ClubLogModule::DecodeReply(QByteArray("Dupe: \xe9t\xe9 \x80")), s("Dupe: été €"));
}

TEST(ClubLogReplies, OnlyFortyLowerCaseHexDigitsAreAnApplicationKey) {
    // The refused keys each break one condition: upper case letters, 39 digits instead of 40, the
    // right length with a "g" in it, and no text at all.
    EXPECT_TRUE(ClubLogModule::IsApplicationKey(FakeClubLog::kApplicationKey));
    EXPECT_FALSE(ClubLogModule::IsApplicationKey(FakeClubLog::kApplicationKey.toUpper()));
    EXPECT_FALSE(ClubLogModule::IsApplicationKey(FakeClubLog::kApplicationKey.left(39)));
    EXPECT_FALSE(ClubLogModule::IsApplicationKey(FakeClubLog::kApplicationKey.left(39) + s("g")));
    EXPECT_FALSE(ClubLogModule::IsApplicationKey(QString()));
}

TEST_F(ClubLogTest, TheRealtimeRequestCarriesEveryValueEncodedAndNoSecretReachesTheLog) {
    fake.answer(s("/realtime.php"), FakeClubLog::kDupe);
    QString message;
    // The record ends in a blank and a carriage return on purpose: both must survive into the
    // body, as %20 and %0D.
    EXPECT_EQ(ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message), 1);
    EXPECT_EQ(message, s("Dupe\r\n"));
    ASSERT_EQ(fake.attempts(s("/realtime.php")), 1);
    const FakeClubLog::Request r = fake.requests(s("/realtime.php")).front();
    EXPECT_EQ(r.method, QByteArray("POST"));
    // Blanks must become %20 and a plus sign %2B, because a form decoder reads a bare plus as a
    // blank. An ampersand or equals sign left bare in the password would split the field in two.
    // The body also ends with an ampersand after the last value.
    EXPECT_EQ(r.body, QByteArray("email=op%2Blog%40example.org&password=pa%20ss%26w%3Drd%2B&callsign=K1ABC&api=") +
                          FakeClubLog::kApplicationKey.toLatin1() +
                          QByteArray("&adif=%3CCALL%3A4%3EW1AW%20%3CEOR%3E%20%0D&"));
    EXPECT_EQ(r.header("Accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // Decoding the field again proves that the receiver gets the plus sign back, not a blank.
    EXPECT_EQ(field(r.body, "email"), s("op+log@example.org"));

    const QString log = errorLog();
    EXPECT_TRUE(log.contains(s("ClubLogModule.SendQSO: SendQSO = 1"))) << log.toStdString();
    // The state handler's lines: each state with its name, then what it means.
    for (const char* line : {"ClubLogModule.HandleInetStateChange, theState = 3(Connecting), OperationCompleted = False",
                             "ClubLogModule.HandleInetStateChange: connecting to Club Log host",
                             "ClubLogModule.HandleInetStateChange: successfully sent request to Club Log",
                             "ClubLogModule.HandleInetStateChange: received response from Club Log",
                             "ClubLogModule.HandleInetStateChange, theState = 12(Response Completed), "
                             "OperationCompleted = False",
                             "ClubLogModule.HandleInetStateChange: response completed"})
        EXPECT_TRUE(log.contains(s(line))) << line << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(FakeClubLog::kApplicationKey)) << log.toStdString();
    // The password is looked for in its encoded form here and in plain form on the next line,
    // since either would give it away.
    EXPECT_FALSE(log.contains(s("ss%26w"))) << log.toStdString();
    EXPECT_FALSE(log.contains(s("pa ss&w=rd+"))) << log.toStdString();
}

TEST_F(ClubLogTest, NothingIsSentWithoutAWellFormedApplicationKey) {
    // The three keys are missing, in upper case and too short. All of them get the same message,
    // and the attempt count after the loop shows that the check comes before any traffic.
    for (const QString& key : {QString(), FakeClubLog::kApplicationKey.toUpper(), s("1234")}) {
        setService("ClubLogAPIKey", key);
        QString message;
        EXPECT_EQ(ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message), 0) << key.toStdString();
        EXPECT_EQ(message, s("Club Log needs its application key: set Services\\ClubLogAPIKey in the settings"));
    }
    EXPECT_EQ(fake.attempts(s("/realtime.php")), 0);
}

TEST_F(ClubLogTest, ASecondRequestWhileOneIsPendingIsRefusedAndTheFirstKeepsItsOwnAnswer) {
    // The answer is held back for 300 ms, so the call made by the timer at 50 ms falls inside the
    // wait of the first one. That works because SendQSO keeps the event loop running while it
    // waits.
    fake.answer(s("/realtime.php"), FakeClubLog::kDupe, 200, 300);
    // A value that SendQSO does not return in these tests, so a timer that never fired cannot pass
    // for a refusal.
    int second = -2;
    QString secondMessage;
    QTimer::singleShot(50, [&] { second = ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>G3AA <EOR> \r"), secondMessage); });
    QString message;
    EXPECT_EQ(ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message), 1);
    EXPECT_EQ(message, s("Dupe\r\n"));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(secondMessage, s("a Club Log request is already in progress"));
    // One attempt for two calls: the refused one never reached the server.
    EXPECT_EQ(fake.attempts(s("/realtime.php")), 1);
}

TEST_F(ClubLogTest, ARequestWithoutAnswerOrConnectionEndsWithItsOwnText) {
    // Connected, then silent past the limit: no reply, and no retry.
    Online::RequestChannel::Timing quick = ClubLogModule::ClubLogChannel().timing();
    // All three limits are lowered together, so whichever phase the request is in when the server
    // falls silent, it runs out after 150 ms, well before the answer due at 1500 ms.
    quick.startMs = quick.connectingMs = quick.transferMs = 150;
    ClubLogModule::ClubLogChannel().SetTiming(quick);
    fake.answer(s("/realtime.php"), FakeClubLog::kOK, 200, 1500);
    QString message;
    // A request that was sent but not answered gives -1, unlike the 0 of a refused or failed one.
    // The caller can thus tell that Club Log may have received the QSO.
    EXPECT_EQ(ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message), -1);
    EXPECT_EQ(message, fake.baseURL().prepend(s("no response from ")) + s("/realtime.php after 0 connection retries"));
    EXPECT_EQ(fake.attempts(s("/realtime.php")), 1);

    // Nobody listening: refused, with the address it could not reach.
    fake.stop();
    // A refused connection is a definite failure, so the result is 0 and not -1, and the message
    // replaces the one left by the call before.
    EXPECT_EQ(ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message), 0);
    EXPECT_EQ(message, s("error 12029: unable to connect to ") + fake.baseURL() + s("/realtime.php"));
    const QString log = errorLog();
    const QString error = s("ClubLogModule.HandleInetStateChange: error 12029: unable to connect to ") + fake.baseURL() +
                          s("/realtime.php");
    // The state's name must be logged before the explanation of the error. The first test is
    // needed because indexOf gives -1 for a missing text, which would count as earlier than any
    // position; a missing explanation fails the comparison by itself.
    EXPECT_TRUE(log.indexOf(s("ClubLogModule.HandleInetStateChange: icError")) >= 0 &&
                log.indexOf(s("ClubLogModule.HandleInetStateChange: icError")) < log.indexOf(error))
        << log.toStdString();
}

// The cancel made at the time-out throws here. The exception has to be logged and swallowed there,
// because if it escaped or cut the clean-up short, SendQSO would wait on or the channel would stay
// busy.
TEST_F(ClubLogTest, ATimeOutWhoseCancelFailsIsReportedAndStillEndsTheRequest) {
    Online::RequestChannel& channel = ClubLogModule::ClubLogChannel();
    Online::RequestChannel::Timing quick = channel.timing();
    quick.startMs = quick.connectingMs = quick.transferMs = 150;
    channel.SetTiming(quick);
    fake.answer(s("/realtime.php"), FakeClubLog::kOK, 200, 1500);
    channel.onTimeOutCancel = [] { throw platform::Error(5, s("Invalid procedure call or argument")); };
    QString message;
    const int result = ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message);
    // The hook sits on the channel that later requests share, so it is taken off before the
    // results are checked.
    channel.onTimeOutCancel = nullptr;
    EXPECT_EQ(result, -1);
    // The caller gets the ordinary time-out text; the failed cancel shows up in the error log
    // alone.
    EXPECT_EQ(message, fake.baseURL().prepend(s("no response from ")) + s("/realtime.php after 0 connection retries"));
    const QString log = errorLog();
    // Exactly once: a time-out timer left running would report the failure again at its next tick.
    EXPECT_EQ(log.count(s("program error 5 in module ClubLogModule.DownloadTimedOut: Invalid procedure call or argument")), 1)
        << log.toStdString();
    // A channel still marked busy would refuse the next request as already in progress.
    EXPECT_FALSE(channel.Busy());
    EXPECT_FALSE(ClubLogModule::ClubLogTimeoutTimer().enabled());
}

// Two places of failure are tried in turn, the state handler and the request's own steps. Both
// must end the call with 0 and a message naming the procedure that failed, and must leave the
// channel usable.
TEST_F(ClubLogTest, AFailureInTheStateHandlerEndsTheWaitingRequestWithItsOwnText) {
    fake.answer(s("/realtime.php"), FakeClubLog::kOK);
    Online::RequestChannel& channel = ClubLogModule::ClubLogChannel();
    // The handler fails as it reads the completed reply.
    channel.onHandlerStep = [](int step) {
        // The other steps pass untouched, so the request gets as far as its reply before it fails.
        // The error log names the same number as the state reached.
        if (step == 31)
            throw platform::Error(35764, s("Still executing last request"));
    };
    // Set beforehand, so that finding it cleared afterwards can be put down to the handler.
    logSession().lock().SetCommandInProgress(true);
    QString message;
    const int result = ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message);
    channel.onHandlerStep = nullptr;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(message, s("Varnoke error in ClubLogModule.HandleInetStateChange: Still executing last request"));
    EXPECT_FALSE(logSession().lock().commandInProgress()) << "cleared although the caller has not finished";
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(s("ClubLogModule.HandleInetStateChange, State = 31"))) << log.toStdString();
    // The channel carries the next request as before.
    EXPECT_EQ(ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message), 1);

    // A failure of the request's own steps: reported with the control's last
    // answer, the timer stopped, and told as the result's message.
    channel.onSend = [] { throw platform::Error(7, s("Out of memory")); };
    // This failure arises in SendQSO itself, so the message names that procedure instead of the
    // state handler.
    EXPECT_EQ(ClubLogModule::SendQSO(s("K1ABC"), s("<CALL:4>W1AW <EOR> \r"), message), 0);
    channel.onSend = nullptr;
    EXPECT_EQ(message, s("Varnoke error in ClubLogModule.SendQSO: Out of memory"));
    EXPECT_TRUE(errorLog().contains(s("ClubLogModule.SendQSO error hander, response code = ")));
    EXPECT_FALSE(ClubLogModule::ClubLogTimeoutTimer().enabled());
    EXPECT_FALSE(channel.Busy());
}

} // namespace
} // namespace clublogtest
