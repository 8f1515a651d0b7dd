// The services' kit: the request channel over a transfer control, the QSO
// uploader's loop and the download of confirmations since a stamp.
#include "OnlineFixture.h"

#include "online/ConfirmationDownloader.h"
#include "online/QSOFileUploader.h"
#include "online/QSOUploader.h"
#include "online/RequestChannel.h"
#include "platform/forms/Timer.h"

#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(MaskCredentials, EveryCredentialAServiceCarriesIsMasked) {
    // The mask has eight asterisks whatever the length, so "pw" and "s%26t" look alike. A value
    // runs to the next "&" or the end of the text, and an escaped "%26" does not end it. Names
    // match in any case and keep their own spelling, as "Password" and "KEY" show.
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"https://h/realtime.php?email=a@b&password=pw&api=0123abcd&callsign=K1ABC",
         "https://h/realtime.php?email=a@b&password=********&api=********&callsign=K1ABC"},
        {"ADIFData=x&EQSL_USER=K1ABC&EQSL_PSWD=s%26t&", "ADIFData=x&EQSL_USER=K1ABC&EQSL_PSWD=********&"},
        {"KEY=ABCD-1234&ACTION=INSERT", "KEY=********&ACTION=INSERT"},
        {"https://h/api?Password=X&api_key=Y", "https://h/api?Password=********&api_key=********"},
        // Names that only end in a credential's name stay.
        {"monkey=1&passwords=2", "monkey=1&passwords=2"},
        // A multipart/form-data body: the parts of those names, whatever their value holds.
        {"--01\r\nContent-Disposition: form-data; name=\"file\"; filename=\"key\"\r\nContent-Type: text/plain\r\n\r\n"
         "<CALL:4>W1AW password=x\r\n--01\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\na@b\r\n"
         "--01\r\nContent-Disposition: form-data; name=\"password\"\r\n\r\np&w=d --x\r\n"
         "--01\r\ncontent-disposition: form-data; name=\"API\"\r\n\r\n0123\r\n--01--\r\n",
         "--01\r\nContent-Disposition: form-data; name=\"file\"; filename=\"key\"\r\nContent-Type: text/plain\r\n\r\n"
         "<CALL:4>W1AW password=x\r\n--01\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\na@b\r\n"
         "--01\r\nContent-Disposition: form-data; name=\"password\"\r\n\r\n********\r\n"
         "--01\r\ncontent-disposition: form-data; name=\"API\"\r\n\r\n********\r\n--01--\r\n"},
    };
    // In the multipart case the password "p&w=d --x" is masked whole, since a part ends at its
    // boundary and not at an "&". The "password=x" inside the file part and the file name "key"
    // stay, because only the name of a part decides.
    for (const auto& c : cases)
        EXPECT_EQ(Online::MaskCredentials(QString::fromLatin1(c.text)), QString::fromLatin1(c.masked)) << c.text;
}

// Joins a channel to a real transfer control and timer, talking to the fake eQSL service.
class RequestChannelTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The channel learns of progress and expiry only through these two callbacks. Without them
        // Send() would hear neither the reply nor the time-out.
        control.onStateChanged = [this](int state) { channel.StateChanged(state); };
        timer.onTimer = [this] { channel.TimedOut(); };
        timer.setEnabled(false);
    }
    // The address carries a password on purpose, so that the checks of the log have something to
    // find if masking fails.
    Online::RequestChannel::Outcome send(const QString& path) {
        return channel.Send(eqsl->baseURL() + path + QStringLiteral("?user=K1ABC&password=pw"), QStringLiteral("GET"));
    }

    platform::net::InetControl control;
    platform::forms::Timer timer{0, false};
    // Built from the control and the timer, which must therefore be declared before it and outlive
    // it.
    Online::RequestChannel channel{control, timer, QStringLiteral("Test.Channel")};
};

TEST_F(RequestChannelTest, ARequestEndsWithItsReplyItsTimeOutOrAnAbort) {
    using End = Online::RequestChannel::End;
    eqslHandler = [](const FakeHttpService::Request& r) {
        if (r.path == QLatin1String("/slow"))
            return FakeHttpService::Reply{200, "late", 3000};
        return FakeHttpService::Reply{200, "Result: 1 out of 1 records added"};
    };
    // The third value is the transfer time, 150 ms, far below the 3000 ms that /slow takes. The
    // fourth allows connection retries, so the count of 0 for the late reply shows that none was
    // used although some were permitted.
    channel.SetTiming({2000, 2000, 150, 4, true, 2});

    const auto done = send(QStringLiteral("/fast"));
    EXPECT_EQ(done.end, End::Completed);
    EXPECT_EQ(done.reply, "Result: 1 out of 1 records added");
    EXPECT_EQ(done.code, 200);
    // A finished request leaves the channel idle and the timer off; a timer left running could end
    // the next request too early.
    EXPECT_FALSE(channel.Busy());
    EXPECT_FALSE(timer.enabled());

    // Connected, then silent past the transfer time: no connection retry.
    const auto late = send(QStringLiteral("/slow"));
    EXPECT_EQ(late.end, End::TimedOut);
    EXPECT_EQ(late.retries, 0);
    // One request for /fast and one for /slow: a request sent again after the time-out would make
    // it three.
    EXPECT_EQ(eqsl->requestCount(), 2);

    // Send() does not return until the request ends, so the abort is scheduled beforehand. 50 ms
    // falls inside the transfer time of 150 ms, so the abort comes before the time-out.
    QTimer::singleShot(50, [this] { channel.Abort(); });
    EXPECT_EQ(send(QStringLiteral("/slow")).end, End::Aborted);

    eqsl->stop();
    const auto refused = send(QStringLiteral("/fast"));
    EXPECT_EQ(refused.end, End::Failed);
    EXPECT_NE(refused.code, 0);

    // The debug lines never show the password.
    EXPECT_TRUE(errorLog().contains(QLatin1String("Test.Channel: initiating GET to")));
    EXPECT_FALSE(errorLog().contains(QLatin1String("password=pw")));
}

// Only a whole answer of a success status is one a service's reply may be
// taken from; every other says its status and what was wrong, and a reply
// cut short of its length is told as such, a piece sink's too.
TEST_F(RequestChannelTest, AnAnswerIsTakenOnlyWhenItsStatusIsSuccessAndItsBodyWhole) {
    eqslHandler = [](const FakeHttpService::Request& r) {
        // The error statuses carry the same body as the success, so the text alone cannot tell
        // them apart and only the status can.
        FakeHttpService::Reply reply{200, "Result: 1 out of 1 records added", 0, "text/plain"};
        if (r.path == QLatin1String("/500"))
            reply.status = 500;
        else if (r.path == QLatin1String("/502"))
            reply.status = 502;
        else if (r.path == QLatin1String("/short"))
            reply.declaredLength = reply.body.size() + 100;
        return reply;
    };
    channel.SetTiming({2000, 2000, 2000, 0, true, 2});
    const struct {
        const char* path;
        bool succeeded, cutShort;
        const char* fault;
    } cases[] = {
        {"/whole", true, false, ""},
        {"/500", false, false, "HTTP status 500, internal server error"},
        {"/502", false, false, "HTTP status 502, bad gateway"},
        {"/short", false, true, "HTTP status 200, cut short after 32 of its 132 bytes"},
    };
    // The cases run twice, first with the body gathered in the outcome, then handed piece by piece
    // to a sink. Status, byte count and fault must not depend on which.
    for (bool sink : {false, true}) {
        QByteArray sunk;
        if (sink)
            channel.pieceSink = [&sunk](const QByteArray& piece) { sunk += piece; };
        for (const auto& c : cases) {
            sunk.clear();
            const auto outcome = send(QLatin1String(c.path));
            // Completed says only that the exchange ended, also for a 500 or a short body. Callers
            // have to ask Succeeded() before they use the reply.
            EXPECT_EQ(outcome.end, Online::RequestChannel::End::Completed) << c.path;
            EXPECT_EQ(sink ? sunk : outcome.reply, QByteArray("Result: 1 out of 1 records added")) << c.path;
            EXPECT_EQ(outcome.received, 32) << c.path;
            EXPECT_EQ(outcome.Succeeded(), c.succeeded) << c.path << " sink " << sink;
            EXPECT_EQ(outcome.cutShort, c.cutShort) << c.path << " sink " << sink;
            EXPECT_EQ(Online::ReplyFault(outcome), QLatin1String(c.fault)) << c.path;
        }
        // The sink holds a reference to sunk, which ends with this pass of the loop; a later
        // Send() through it would write to a destroyed array.
        channel.pieceSink = nullptr;
    }
    // This outcome supplies only the status for the messages below. What is wrong with the reply
    // is judged from the text passed beside it: empty, a page, or control characters.
    const auto whole = send(QStringLiteral("/whole"));
    EXPECT_EQ(Online::UnreadableReply(QStringLiteral("eQSL"), whole, QString()),
              QStringLiteral("eQSL's reply could not be read (HTTP status 200, an empty reply)"));
    EXPECT_EQ(Online::UnreadableReply(QStringLiteral("eQSL"), whole, QStringLiteral("<!DOCTYPE html><p>x")),
              QStringLiteral("eQSL's reply could not be read (HTTP status 200, an HTML page)"));
    EXPECT_EQ(Online::UnreadableReply(QStringLiteral("eQSL"), whole, QStringLiteral("\x01\x02")),
              QStringLiteral("eQSL's reply could not be read (HTTP status 200, not text)"));
    // Tab and line ends count as plain text. The loop below has the opposites: nothing, only white
    // space, a tag at the start or further in, and another control character.
    EXPECT_TRUE(Online::IsPlainReply(QStringLiteral("Rejected: bad\tdate\r\n")));
    for (const char* text : {"", "  \r\n", "<html><body>x</body></html>", "Error <body>x", "a\x01 b"})
        EXPECT_FALSE(Online::IsPlainReply(QString::fromLatin1(text))) << text;

    // Nobody listening: a transport failure, no answer at all.
    eqsl->stop();
    const auto refused = send(QStringLiteral("/whole"));
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_TRUE(Online::ReplyFault(refused).startsWith(QLatin1String("error 12029"))) << Online::ReplyFault(refused).toStdString();
}

// A port whose connections never complete: a listening socket whose one
// place in the queue is taken by a connection nobody accepts, so that later
// connection attempts wait unanswered.
class FullListener {
public:
    FullListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the system picks a free one, and no fixed port can collide with
        // another program.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&at), size);
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
        // getsockname() has filled in the port that was picked, and the fillers below connect to
        // the same address.
        port_ = ntohs(at.sin_port);
        // Two connections are started, one more than the queue has room for.
        for (int& filler : fillers_) {
            // Non-blocking, because a connect() to the full queue would otherwise hold up the
            // constructor itself.
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&at), size);
        }
    }
    // The fillers stay open until here: closing one earlier could free its place and let a later
    // connection through.
    ~FullListener() {
        for (int filler : fillers_)
            ::close(filler);
        ::close(listener_);
    }
    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    int fillers_[2] = {-1, -1};
    quint16 port_ = 0;
};

TEST_F(RequestChannelTest, ATimeOutBeforeTheConnectionRetriesUpToTheLimit) {
    FullListener silent;
    // The fourth value allows two retries. Each attempt ends unanswered after its 100 ms.
    channel.SetTiming({100, 100, 100, 2, true, 2});
    const auto outcome = channel.Send(QStringLiteral("http://127.0.0.1:") + QString::number(silent.port()) +
                                          QStringLiteral("/realtime.php?api=0123abcd"),
                                      QStringLiteral("GET"));
    EXPECT_EQ(outcome.end, Online::RequestChannel::End::TimedOut);
    EXPECT_EQ(outcome.retries, 2);
    // The first attempt and two retries each write their line: 1 + 2 = 3.
    EXPECT_EQ(errorLog().count(QLatin1String("Test.Channel: initiating GET to")), 3);
    EXPECT_FALSE(errorLog().contains(QLatin1String("0123abcd")));
}

// An uploader whose service answers from a list, one answer per QSO.
class ListUploader final : public Online::QSOUploader {
public:
    explicit ListUploader(std::vector<Online::UploadResult> answers) : answers_(std::move(answers)) {}
    bool Available() const override { return true; }
    std::function<void()> onSend;

protected:
    // Running past the end of the list throws, which plays a service that fails in the middle of
    // an upload. onSend runs before the answer is given, so an Abort() made in it meets a QSO
    // already on its way.
    Online::UploadReply Send(const QSORecord& qso) override {
        if (onSend)
            onSend();
        if (next_ >= answers_.size())
            throw std::runtime_error("the service went away");
        return {answers_[next_++], qso[Item::Call], QString()};
    }

private:
    std::vector<Online::UploadResult> answers_;
    size_t next_ = 0;
};

// Writes each call as a line with the number of the result: 1 accepted, 0 refused, -1 no reply.
// The order of the calls can then be compared as one list.
struct Seen final : Online::UploadObserver {
    QStringList lines;
    void QSOAnswered(const QSORecord& qso, const Online::UploadReply& reply) override {
        lines << qso[Item::Call] + QLatin1Char(' ') + QString::number(static_cast<int>(reply.result));
    }
    void UploadFailed(const QString& text) override { lines << QStringLiteral("failed: ") + text; }
};

TEST(QSOUploader, EachAnswerIsObservedInOrderUntilNoReplyAnAbortOrAFailure) {
    using R = Online::UploadResult;
    std::vector<QSORecord> qsos(4);
    const char* calls[] = {"K1A", "K1B", "K1C", "K1D"};
    for (size_t i = 0; i < qsos.size(); ++i)
        qsos[i][Item::Call] = QString::fromLatin1(calls[i]);
    // A refusal does not end the loop: K1B is refused and K1C still goes out. A missing reply is
    // observed and then ends it. In the third case Abort comes during the second send, so K1B
    // still gets its answer and K1C is not sent. The last has one answer for four QSOs, so the
    // second send throws and its text reaches UploadFailed().
    const struct {
        std::vector<R> answers;
        int abortAfter; // sends before Abort, -1 none
        QStringList seen;
    } cases[] = {
        {{R::Accepted, R::Refused, R::Accepted, R::Accepted}, -1, {"K1A 1", "K1B 0", "K1C 1", "K1D 1"}},
        {{R::Accepted, R::NoReply, R::Accepted, R::Accepted}, -1, {"K1A 1", "K1B -1"}},
        {{R::Accepted, R::Accepted, R::Accepted, R::Accepted}, 2, {"K1A 1", "K1B 1"}},
        {{R::Refused}, -1, {"K1A 0", "failed: the service went away"}},
    };
    for (const auto& c : cases) {
        ListUploader uploader(c.answers);
        int sends = 0;
        uploader.onSend = [&] {
            if (++sends == c.abortAfter)
                uploader.Abort();
        };
        Seen seen;
        uploader.Upload(qsos, seen);
        EXPECT_EQ(seen.lines, c.seen);
    }
}

// A file uploader told how to take each file: answer at once, later, not at
// all, or fail.
class StepUploader final : public Online::QSOFileUploader {
public:
    enum class Take { AnswerNow, AnswerLater, Refuse, Fail };
    Take take = Take::AnswerNow;
    bool Available() const override { return true; }
    // Answers from outside SendFile(), as a reply would that arrives after the file was handed
    // over.
    void Later(Online::UploadResult result) { Answer({result, QStringLiteral("later"), QString()}); }

protected:
    // With AnswerNow the answer comes before SendFile() has returned, so the base class must know
    // the file and its observer before it calls this. The result is false only for Refuse.
    bool SendFile(const QString&) override {
        if (take == Take::Fail)
            throw std::runtime_error("no connection");
        if (take == Take::AnswerNow)
            Answer({Online::UploadResult::Accepted, QStringLiteral("now"), QString()});
        return take != Take::Refuse;
    }
};

struct FileAnswers final : Online::FileUploadObserver {
    QStringList lines;
    void FileAnswered(const QString& path, const Online::UploadReply& reply) override {
        lines << path + QLatin1Char(' ') + QString::number(static_cast<int>(reply.result)) + QLatin1Char(' ') + reply.message;
    }
};

TEST(QSOFileUploader, AFileHandedOverIsAnsweredOnceNowOrLater) {
    using T = StepUploader::Take;
    StepUploader uploader;
    FileAnswers seen;
    EXPECT_TRUE(uploader.UploadFile(QStringLiteral("a.adi"), &seen));
    EXPECT_FALSE(uploader.Pending());
    uploader.Later(Online::UploadResult::Refused); // nothing pending: dropped

    uploader.take = T::AnswerLater;
    EXPECT_TRUE(uploader.UploadFile(QStringLiteral("b.adi"), &seen));
    EXPECT_TRUE(uploader.Pending());
    uploader.Later(Online::UploadResult::Refused);
    // The answer before this one used up the pending file, so this one is dropped.
    uploader.Later(Online::UploadResult::Accepted);
    EXPECT_FALSE(uploader.Pending());

    // Not handed over, or failed: nothing pending, no answer.
    uploader.take = T::Refuse;
    EXPECT_FALSE(uploader.UploadFile(QStringLiteral("c.adi"), &seen));
    uploader.take = T::Fail;
    // The error goes on to the caller and is not told to the observer, and the file must not stay
    // pending behind it.
    EXPECT_THROW(uploader.UploadFile(QStringLiteral("d.adi"), &seen), std::runtime_error);
    EXPECT_FALSE(uploader.Pending());
    uploader.Later(Online::UploadResult::Accepted);

    // Five answers were given, but only two met a pending file: the immediate one for a.adi and
    // the first later one for b.adi.
    EXPECT_EQ(seen.lines, (QStringList{"a.adi 1 now", "b.adi 0 later"}));
}

TEST_F(RequestChannelTest, AConfirmationDownloadFetchesSinceTheStampIntoItsFileUnlessAborted) {
    eqslHandler = [](const FakeHttpService::Request& r) {
        // The service sends the stamp back in its reply, so the file's content proves which stamp
        // was asked for.
        return FakeHttpService::Reply{200, "since " + r.query.queryItemValue(QStringLiteral("since")).toUtf8()};
    };
    const QString file = dir.file(QStringLiteral("matches.adi"));
    Online::URLConfirmationDownloader downloader(
        [this](const QString& stamp) {
            return eqsl->baseURL() + QStringLiteral("/getmatches.php?password=pw&since=") + stamp;
        },
        file);

    // The second argument is asked whether to stop. It says yes at once, so the download ends
    // before any request is sent.
    EXPECT_EQ(downloader.FetchSince(QStringLiteral("2024-03-05"), [] { return true; }).failure, "aborted");
    EXPECT_EQ(eqsl->requestCount(), 0);

    // An empty function here means that nobody can abort, and must not be called.
    const Online::FetchResult fetched = downloader.FetchSince(QStringLiteral("2024-03-05"), {});
    EXPECT_EQ(fetched.failure, "");
    EXPECT_EQ(fetched.file, file);
    EXPECT_EQ(contents(file), "since 2024-03-05");
    EXPECT_FALSE(errorLog().contains(QLatin1String("password=pw")));
}

} // namespace
