/*
 * Downloads an address to a file and keeps what is known of the latest attempt: a failure flag,
 * the error body and the reply's figures. GetFileFromURL resets these, lets platform::net fill the
 * last two and turns the result code into words. The query functions and ShowLastDownloadErrorPage
 * read the same state, so call them before the next download replaces it. DescribeReply stands
 * apart and works only on its arguments.
 */
#include "common/ErrorLog.h"
#include "common/WebShell.h"
#include "platform/net/Download.h"
#include "platform/sys/Shell.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace Common {

namespace {

// Cleared at the start of a download and set in GetFileErrorDescription, for
// INET_E_DOWNLOAD_FAILURE alone.
bool& downloadFailed() {
    static bool flag = false;
    return flag;
}

QByteArray& lastErrorBody() {
    static QByteArray body;
    return body;
}

platform::net::DownloadReply& lastReply() {
    static platform::net::DownloadReply reply;
    return reply;
}

} // namespace

using namespace DownloadCode;

QString GetFileFromURL(const QString& theURL, const QString& theFile, const QString& displayText,
                       const std::function<bool()>& aborted) {
    int state = 0;
    QString result;
    // Made outside the try block so that the handler can use it too. The log lines take this form,
    // while the full address goes to the download itself.
    const QString masked = MaskURLCredentials(theURL);
    try {
        if (GetDebug()) {
            DebugLog(QStringLiteral("Common.GetFileFromURL: starting"));
            DebugLog(QStringLiteral("   theURL = ") + (displayText.isEmpty() ? masked : displayText));
            DebugLog(QStringLiteral("   theFile = ") + theFile);
        }
        state = 1;
        // This stays the answer if something below throws. An empty result means success, so the
        // caller must not get one then.
        result = QStringLiteral("Program Error");
        state = 2; // there is no shared URL cache to remove the address from
        state = 3;
        DebugLog(QStringLiteral("   Deletion Result = 0"));
        // Reset before the call, so that nothing left from an earlier download can be taken for
        // this one's.
        downloadFailed() = false;
        lastErrorBody().clear();
        lastReply() = platform::net::DownloadReply();
        state = 4;
        // The body and the reply are written straight into the shared state, where they remain
        // after this function returns.
        const qint32 code = platform::net::downloadToFile(theURL, theFile, &lastErrorBody(), aborted, &lastReply());
        if (code == 0) {
            state = 5;
            result.clear();
            DebugLog(QStringLiteral("Common.GetFileFromURL: complete"));
        } else {
            state = 6;
            result = GetFileErrorDescription(code);
            // With status 200 and 500 of 1000 bytes, the text ends in "(HTTP status 200, 500 of
            // 1000 bytes arrived)". A negative declared length leaves out the " of 1000".
            if (code == REPLY_CUT_SHORT) {
                const platform::net::DownloadReply& reply = lastReply();
                result += QStringLiteral(" (HTTP status ") + QString::number(reply.status) + QStringLiteral(", ") +
                          QString::number(reply.received) +
                          (reply.declared >= 0 ? QStringLiteral(" of ") + QString::number(reply.declared) : QString()) +
                          QStringLiteral(" bytes arrived)");
            }
            DebugLog(QStringLiteral("Common.GetFileFromURL failed: ") + result + QStringLiteral(", error code = ") +
                     QString::number(code));
        }
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.GetFileFromURL, State = ") + QString::number(state) +
                           QStringLiteral(", URL = ") + masked);
    }
    return result;
}

QString GetFileErrorDescription(qint32 code) {
    switch (code) {
    case E_ABORT: return QStringLiteral("existing file is 'read-only'");
    case E_ACCESSDENIED: return QStringLiteral("access denied");
    case E_OUTOFMEMORY: return QStringLiteral("put of memory");
    case INET_E_INVALID_URL: return QStringLiteral("invalid URL");
    case INET_E_NO_SESSION: return QStringLiteral("no session");
    case INET_E_CANNOT_CONNECT: return QStringLiteral("cannot connect");
    case INET_E_RESOURCE_NOT_FOUND: return QStringLiteral("resource not found");
    case INET_E_OBJECT_NOT_FOUND: return QStringLiteral("object not found");
    case INET_E_DATA_NOT_AVAILABLE: return QStringLiteral("data not available");
    case INET_E_DOWNLOAD_FAILURE:
        // A side effect of asking for the text: DownloadErrorOccurred answers true from here until
        // the next download starts. Other codes, such as a timeout, leave the flag as it was.
        downloadFailed() = true;
        return QStringLiteral("download failure");
    case INET_E_AUTHENTICATION_REQUIRED: return QStringLiteral("authentication required");
    case INET_E_NO_VALID_MEDIA: return QStringLiteral("no valid media");
    case INET_E_CONNECTION_TIMEOUT: return QStringLiteral("connection timeout");
    case INET_E_INVALID_REQUEST: return QStringLiteral("invalid request");
    case INET_E_UNKNOWN_PROTOCOL: return QStringLiteral("unknown protocol");
    case INET_E_SECURITY_PROBLEM: return QStringLiteral("security problem");
    case INET_E_CANNOT_LOAD_DATA: return QStringLiteral("cannot load data");
    case INET_E_CANNOT_INSTANTIATE_OBJECT: return QStringLiteral("cannot instantiate object");
    case INET_E_QUERYOPTION_UNKNOWN: return QStringLiteral("query option unknown");
    case INET_E_REDIRECT_FAILED: return QStringLiteral("redirect failed");
    case INET_E_REDIRECT_TO_DIR: return QStringLiteral("redirect to dir");
    case INET_E_CANNOT_LOCK_REQUEST: return QStringLiteral("cannot lock request");
    case REPLY_CUT_SHORT: return QStringLiteral("reply cut short");
    case DOWNLOAD_ABORTED: return QStringLiteral("aborted");
    default: return QStringLiteral("unknown error ") + QString::number(code);
    }
}

bool DownloadErrorOccurred() { return downloadFailed(); }

QByteArray LastDownloadErrorPage() { return lastErrorBody(); }

platform::net::DownloadReply LastDownloadReply() { return lastReply(); }

QString DescribeReply(const platform::net::DownloadReply& reply, const QByteArray& body) {
    // The first 4096 bytes are enough to tell the kind and to quote the beginning; the lower-case
    // copies make the tests below ignore case.
    const QByteArray start = body.left(4096).trimmed();
    const QByteArray lower = start.toLower();
    const QByteArray type = reply.contentType.toLower();
    const bool binary = std::any_of(start.begin(), start.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control codes.
        // The cast keeps UTF-8 letters counted as text.
        const auto u = static_cast<unsigned char>(c);
        return (u < 32 && c != '\r' && c != '\n' && c != '\t') || u == 0x7f;
    });
    QString kind;
    QString words = QString::fromUtf8(start);
    if (start.isEmpty()) {
        kind = QStringLiteral("an empty reply");
    } else if (binary) {
        kind = QStringLiteral("a reply that is not text");
        // Nothing of a binary body is quoted.
        words.clear();
    } else if (type.contains("html") || lower.startsWith("<!doctype html") || lower.startsWith("<html") ||
               lower.contains("<body")) {
        // Tested before XML, so that a page which opens with "<?xml" but has a "<body" is still
        // called HTML.
        kind = QStringLiteral("an HTML page");
        // The page's words without its markup.
        static const QRegularExpression markup(QStringLiteral("<(script|style)[^>]*>.*?</\\1>|<[^>]*>"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
        // The script and style alternative comes first in the pattern, so their content goes along
        // with the tags. A space takes the place of each match to keep words apart:
        // "<p>One</p><p>Two</p>" ends as "One Two".
        words.replace(markup, QStringLiteral(" "));
    } else if (lower.startsWith("<?xml") || (lower.startsWith('<') && type.contains("xml"))) {
        kind = QStringLiteral("XML");
    } else if (lower.startsWith('[') || lower.startsWith('{')) {
        kind = QStringLiteral("JSON");
    } else {
        kind = QStringLiteral("text");
    }
    // Line breaks and runs of blanks shrink to single spaces before the length is measured, so the
    // 80 characters go to words.
    words = words.simplified();
    constexpr int kLongest = 80;
    if (words.size() > kLongest)
        words = words.left(kLongest) + QStringLiteral("...");
    // A typical result is: HTTP status 404, an HTML page: "Not Found". A status of 0 or less is
    // left out, as are the quotes when there are no words.
    return (reply.status > 0 ? QStringLiteral("HTTP status ") + QString::number(reply.status) + QStringLiteral(", ")
                             : QString()) +
           kind + (words.isEmpty() ? QString() : QStringLiteral(": \"") + words + u'"');
}

bool ShowLastDownloadErrorPage(const QString& pathname) {
    try {
        QFile page(pathname);
        if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray body = lastErrorBody();
        // A partial write counts as failure, and the page is then not opened.
        const bool written = page.write(body) == body.size();
        // Closing flushes the buffered bytes, so the file is complete before it is shown.
        page.close();
        return written && platform::sys::openLocalPage(pathname);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.ShowLastDownloadErrorPage"));
        return false;
    }
}

} // namespace Common
