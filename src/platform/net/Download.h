#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

// Fetching a web resource into a file over HTTP or HTTPS.
namespace platform::net {

// Failure codes of a download.
namespace DownloadCode {
inline constexpr qint32 E_ABORT = qint32(0x80004004u);
inline constexpr qint32 E_ACCESSDENIED = qint32(0x80070005u);
inline constexpr qint32 E_OUTOFMEMORY = qint32(0x8007000Eu);
inline constexpr qint32 INET_E_INVALID_URL = qint32(0x800C0002u);
inline constexpr qint32 INET_E_NO_SESSION = qint32(0x800C0003u);
inline constexpr qint32 INET_E_CANNOT_CONNECT = qint32(0x800C0004u);
inline constexpr qint32 INET_E_RESOURCE_NOT_FOUND = qint32(0x800C0005u);
inline constexpr qint32 INET_E_OBJECT_NOT_FOUND = qint32(0x800C0006u);
inline constexpr qint32 INET_E_DATA_NOT_AVAILABLE = qint32(0x800C0007u);
inline constexpr qint32 INET_E_DOWNLOAD_FAILURE = qint32(0x800C0008u);
inline constexpr qint32 INET_E_AUTHENTICATION_REQUIRED = qint32(0x800C0009u);
inline constexpr qint32 INET_E_NO_VALID_MEDIA = qint32(0x800C000Au);
inline constexpr qint32 INET_E_CONNECTION_TIMEOUT = qint32(0x800C000Bu);
inline constexpr qint32 INET_E_INVALID_REQUEST = qint32(0x800C000Cu);
inline constexpr qint32 INET_E_UNKNOWN_PROTOCOL = qint32(0x800C000Du);
inline constexpr qint32 INET_E_SECURITY_PROBLEM = qint32(0x800C000Eu);
inline constexpr qint32 INET_E_CANNOT_LOAD_DATA = qint32(0x800C000Fu);
inline constexpr qint32 INET_E_CANNOT_INSTANTIATE_OBJECT = qint32(0x800C0010u);
inline constexpr qint32 INET_E_QUERYOPTION_UNKNOWN = qint32(0x800C0013u);
inline constexpr qint32 INET_E_REDIRECT_FAILED = qint32(0x800C0014u);
inline constexpr qint32 INET_E_REDIRECT_TO_DIR = qint32(0x800C0015u);
inline constexpr qint32 INET_E_CANNOT_LOCK_REQUEST = qint32(0x800C0016u);
// The program's own codes (the customer bit set, no system gives them): the
// server's answer ended before it was whole, and the operator aborted.
inline constexpr qint32 REPLY_CUT_SHORT = qint32(0xA0000001u);
inline constexpr qint32 DOWNLOAD_ABORTED = qint32(0xA0000002u);
} // namespace DownloadCode

// What the server answered a download with (nothing when it did not answer).
struct DownloadReply {
    // The HTTP status, 0 when no answer arrived.
    int status = 0;
    // Its Content-Type, as sent.
    QByteArray contentType;
    // The body bytes that arrived, and the length the answer declared (-1: none).
    qint64 received = 0;
    qint64 declared = -1;
};

// Fetches the URL into the file and returns 0 or a failure code. Only http and
// https are fetched, TLS peers are verified, nothing is taken from or put in a
// cache, and redirects never go to a less safe scheme. The URL is taken as
// already percent-encoded (characters outside ASCII go as their UTF-8 bytes).
// The file is replaced only once the whole resource has arrived; a read-only
// file is refused (E_ABORT). The transfer ends after 60 seconds without data.
// An error status gives INET_E_INVALID_REQUEST (400), E_ACCESSDENIED (401,
// 403), INET_E_RESOURCE_NOT_FOUND (404) or INET_E_DOWNLOAD_FAILURE (any other
// from 400 up); its body (at most 1 MB) goes to errorBody, the file staying as
// it was. An answer whose body ends before it is whole (the connection closed
// early, fewer bytes than its Content-Length) gives REPLY_CUT_SHORT, the file
// staying as it was. What the server answered goes to reply.
//
// The caller waits as for a blocking call: a nested event loop runs until the
// transfer ends, handling timers and sockets but no user input. Given an
// abort signal, the loop also handles the operator's input (so that an Abort
// button can be pressed; the caller holds off other commands) and polls the
// signal: when it turns true the transfer ends with DOWNLOAD_ABORTED.
qint32 downloadToFile(const QString& url, const QString& file, QByteArray* errorBody = nullptr,
                      const std::function<bool()>& aborted = {}, DownloadReply* reply = nullptr);
// The silence after which a download ends (tests shorten it); 0 or less
// restores 60 seconds.
void setDownloadSilenceTimeoutMs(int ms);

} // namespace platform::net
