/*
 * Runs GetFileFromURL against a small HTTP server on a thread of the test process, so error
 * statuses, cut replies and silence come over real sockets without an outside network. The path of
 * the request chooses the reply. A test then compares the returned text, which is empty on
 * success, and looks at the target file, the failure flag or the kept error page. The silence
 * timeout is shared by the whole process, so a test that changes it sets it to 0 again at its end.
 * The error descriptions and the account of a reply are tested without the server.
 */
#include "common/WebShell.h"

#include "support/TempDir.h"

#include <QFile>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Common;

namespace {

// A tiny HTTP server on 127.0.0.1 that answers by path, one request per
// connection, on its own thread.
class TinyHttpServer {
public:
    TinyHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so parallel runs do not collide; getsockname
        // then reads back which one it was, for url().
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        // Started after listen(), so a client can connect as soon as the constructor returns, even
        // if the thread has not reached accept() yet.
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyHttpServer() {
        // The flag is set first, then the shutdown wakes a thread that waits in accept(), and the
        // join comes last. Destroying a std::thread that is still joinable would end the program.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    // The path is put in last, so a "%" in it cannot be taken for a place marker.
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(path)); }

private:
    void serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            // The way out once the destructor has shut the listening socket down.
            if (c < 0)
                return;
            std::string request;
            char buf[4096];
            // A request can arrive in several pieces, so reading goes on to the blank line that
            // ends the headers. A GET has no body to wait for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, size_t(n));
            }
            // Skips the four characters of "GET " and takes everything to the next blank. A query
            // stays part of the path: "/ok?password=x" matches none of the names below and gets
            // the default reply.
            const std::string path = request.substr(4, request.find(' ', 4) - 4);
            // The reply for every path not named below, which is why "/ok" has no branch of its
            // own.
            std::string status = "200 OK", body = "hello download";
            if (path == "/missing") {
                status = "404 Not Found";
                body = "<html>server's own page</html>";
            } else if (path == "/private") {
                status = "401 Unauthorized";
                body = "no";
            } else if (path == "/forbidden") {
                status = "403 Forbidden";
            } else if (path == "/bad") {
                status = "400 Bad Request";
                body = "abuse";
            } else if (path == "/broken") {
                status = "500 Internal Server Error";
                body = "<html>the service's explanation</html>";
            } else if (path == "/silent") {
                // Headers, then nothing until the client gives up.
                const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
                ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
                // Waits here until the client closes its end. The server handles one connection at
                // a time, so no other request is answered meanwhile.
                char none[1];
                ::recv(c, none, 1, 0);
                ::close(c);
                continue;
            } else if (path == "/cut") {
                // A tenth of the body it declares, then the connection closes.
                const std::string cut = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\n0123456789";
                ::send(c, cut.data(), cut.size(), MSG_NOSIGNAL);
                ::close(c);
                // Skips the common reply below, which would declare the right length and send a
                // whole body.
                continue;
            } else if (path == "/with%20blank") {
                // Reached only if the client has encoded the blank of "/with blank" as %20.
                body = "blank ok";
            }
            // The length is taken from the body, so these replies are complete. MSG_NOSIGNAL makes
            // sending to a client that has gone a failed call instead of a signal that would end
            // the test program.
            const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int fd_ = -1;
    quint16 port_ = 0;
    // Atomic because the destructor sets it on the test's thread while serve() reads it on its
    // own.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

QByteArray contents(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

} // namespace

TEST(Download, FetchesIntoTheFile) {
    TinyHttpServer server;
    testsupport::TempDir dir;
    const QString file = dir.file(QStringLiteral("got.txt"));
    EXPECT_EQ(GetFileFromURL(server.url("/ok?password=x"), file), QString());
    EXPECT_EQ(contents(file), QByteArray("hello download"));
    EXPECT_FALSE(DownloadErrorOccurred());
    EXPECT_EQ(GetFileFromURL(server.url("/with blank"), file), QString());
    EXPECT_EQ(contents(file), QByteArray("blank ok"));
}

TEST(Download, FailureTextsAndTheFailureFlag) {
    TinyHttpServer server;
    testsupport::TempDir dir;
    const QString file = dir.file(QStringLiteral("keep.txt"));
    // Earlier contents make it visible if a failed download empties or replaces the file.
    testsupport::writeFile(file, "earlier");
    // Each error status has its text; only the others set the failure flag,
    // and the server's page is kept apart from the file.
    const struct {
        const char* path;
        const char* text;
        bool flag;
    } statuses[] = {{"/missing", "resource not found", false},
                    {"/bad", "invalid request", false},
                    {"/private", "access denied", false},
                    {"/forbidden", "access denied", false},
                    {"/broken", "download failure", true}};
    for (const auto& s : statuses) {
        EXPECT_EQ(GetFileFromURL(server.url(s.path), file), QLatin1String(s.text)) << s.path;
        EXPECT_EQ(DownloadErrorOccurred(), s.flag) << s.path;
        EXPECT_EQ(contents(file), QByteArray("earlier")) << s.path; // a failed download leaves the file alone
    }
    // The page is that of "/broken", the last row of the table, so a failing row added after it
    // would change what is kept here. The successful download that follows clears it.
    EXPECT_EQ(LastDownloadErrorPage(), QByteArray("<html>the service's explanation</html>"));
    EXPECT_EQ(GetFileFromURL(server.url("/ok"), dir.file(QStringLiteral("other.txt"))), QString());
    EXPECT_TRUE(LastDownloadErrorPage().isEmpty());
    EXPECT_EQ(GetFileFromURL(QStringLiteral("not a url"), file), QStringLiteral("invalid URL"));
    EXPECT_EQ(GetFileFromURL(QStringLiteral("ftp://127.0.0.1/x"), file), QStringLiteral("unknown protocol"));

    // A port nobody listens on.
    const QString closed = server.url("/ok").replace(QRegularExpression(QStringLiteral(":\\d+/")), QStringLiteral(":1/"));
    EXPECT_EQ(GetFileFromURL(closed, file), QStringLiteral("cannot connect"));

    // Done after the other failures, so that none of them can come from the file being read-only.
    // The missing folder below gives the same text as statuses 401 and 403.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    EXPECT_EQ(GetFileFromURL(server.url("/ok"), file), QStringLiteral("existing file is 'read-only'"));
    EXPECT_EQ(contents(file), QByteArray("earlier"));
    EXPECT_EQ(GetFileFromURL(server.url("/ok"), dir.file(QStringLiteral("no/such/folder/x.txt"))),
              QStringLiteral("access denied"));
}

TEST(Download, EndsAfterSilence) {
    TinyHttpServer server;
    testsupport::TempDir dir;
    // The server would hold "/silent" open until the client leaves, so only this timeout of 300 ms
    // ends the wait.
    platform::net::setDownloadSilenceTimeoutMs(300);
    EXPECT_EQ(GetFileFromURL(server.url("/silent"), dir.file(QStringLiteral("x.txt"))),
              QStringLiteral("connection timeout"));
    platform::net::setDownloadSilenceTimeoutMs(0);
}

TEST(Download, ErrorDescriptions) {
    EXPECT_EQ(GetFileErrorDescription(DownloadCode::INET_E_INVALID_REQUEST), QStringLiteral("invalid request"));
    EXPECT_EQ(GetFileErrorDescription(DownloadCode::E_OUTOFMEMORY), QStringLiteral("put of memory"));
    // A code without a text is shown as a signed 32-bit number: 0x800C0011 is 2148270097, less
    // 4294967296 gives -2146697199.
    EXPECT_EQ(GetFileErrorDescription(qint32(0x800C0011u)), QStringLiteral("unknown error -2146697199"));
    EXPECT_EQ(GetFileErrorDescription(0), QStringLiteral("unknown error 0"));
}

// A reply that stops short of its end is said as such, with what arrived,
// and leaves the file as it was; a wait with an abort signal ends when the
// signal turns true.
TEST(Download, AReplyCutShortAndAnAbortedWaitAreToldAsSuch) {
    TinyHttpServer server;
    testsupport::TempDir dir;
    const QString file = dir.file(QStringLiteral("keep.txt"));
    testsupport::writeFile(file, "earlier");
    // The server declares 100 bytes and sends ten. The status stays 200, so only the count of
    // bytes shows the failure.
    EXPECT_EQ(GetFileFromURL(server.url("/cut"), file),
              QStringLiteral("reply cut short (HTTP status 200, 10 of 100 bytes arrived)"));
    EXPECT_EQ(contents(file), QByteArray("earlier"));
    EXPECT_EQ(LastDownloadReply().status, 200);

    // The service sends its headers and then nothing: the operator's Abort
    // ends the wait, long before the silence would.
    platform::net::setDownloadSilenceTimeoutMs(120000);
    // Counts how often the signal is asked. It turns true at the third time, and a count of
    // exactly 3 afterwards shows that it is not asked again. The timeout of two minutes is too
    // long to be what ended the wait.
    int polls = 0;
    EXPECT_EQ(GetFileFromURL(server.url("/silent"), file, QString(), [&polls] { return ++polls >= 3; }),
              QStringLiteral("aborted"));
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(contents(file), QByteArray("earlier"));
    platform::net::setDownloadSilenceTimeoutMs(0);
    // A signal that never turns leaves the download as it is.
    EXPECT_EQ(GetFileFromURL(server.url("/ok"), file, QString(), [] { return false; }), QString());
    EXPECT_EQ(contents(file), QByteArray("hello download"));
}

TEST(Download, ARepliesAccountNamesItsStatusKindAndFirstWords) {
    auto reply = [](int status, const char* type) {
        platform::net::DownloadReply r;
        r.status = status;
        r.contentType = type;
        return r;
    };
    // The body can outweigh the declared type: a doctype sent as text/plain is still told as an
    // HTML page. For HTML the tags and the style text are dropped and line breaks become single
    // blanks. A status of 0 leaves the HTTP part out. The binary body needs its length of 4 given,
    // since it begins with a zero byte.
    const struct {
        int status;
        const char* type;
        QByteArray body;
        const char* told;
    } cases[] = {
        {200, "text/html", "<html><head><style>p{}</style></head><body><p>Service\n unavailable</p></body></html>",
         "HTTP status 200, an HTML page: \"Service unavailable\""},
        {503, "text/plain", "<!DOCTYPE html><title>Down</title>", "HTTP status 503, an HTML page: \"Down\""},
        {200, "text/plain", "Invalid login", "HTTP status 200, text: \"Invalid login\""},
        {200, "", "", "HTTP status 200, an empty reply"},
        {200, "application/octet-stream", QByteArray("\x00\x01PK", 4), "HTTP status 200, a reply that is not text"},
        {200, "application/json", "{\"error\":1}", "HTTP status 200, JSON: \"{\"error\":1}\""},
        {0, "", "RESULT=FAIL", "text: \"RESULT=FAIL\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeReply(reply(c.status, c.type), c.body), QLatin1String(c.told)) << c.told;
    // Long text is cut: of 200 characters the first 80 are quoted, with "..." after them.
    EXPECT_EQ(DescribeReply(reply(200, "text/plain"), QByteArray(200, 'x')),
              QStringLiteral("HTTP status 200, text: \"") + QString(80, u'x') + QStringLiteral("...\""));
}
