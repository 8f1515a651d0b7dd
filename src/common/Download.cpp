#include "common/ErrorLog.h"
#include "common/WebShell.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace Common {

namespace {

using namespace DownloadCode;

// Longest wait for the next piece of data.
constexpr int kTransferTimeoutMs = 60000;

bool& downloadFailed() {
    static bool flag = false;
    return flag;
}

qint32 codeOfReply(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400) {
        const int s = status.toInt();
        return s == 401 || s == 407 ? INET_E_AUTHENTICATION_REQUIRED : INET_E_DOWNLOAD_FAILURE;
    }
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return 0;
    case QNetworkReply::HostNotFoundError:
        return INET_E_RESOURCE_NOT_FOUND;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer timeout aborts the request
        return INET_E_CONNECTION_TIMEOUT;
    case QNetworkReply::SslHandshakeFailedError:
        return INET_E_SECURITY_PROBLEM;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return INET_E_REDIRECT_FAILED;
    case QNetworkReply::ProtocolUnknownError:
        return INET_E_UNKNOWN_PROTOCOL;
    case QNetworkReply::ProtocolInvalidOperationError:
        return INET_E_INVALID_REQUEST;
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return INET_E_AUTHENTICATION_REQUIRED;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownProxyError:
        return INET_E_CANNOT_CONNECT;
    default:
        return INET_E_DOWNLOAD_FAILURE;
    }
}

// Fetches the URL into the file; 0 or a failure code. The file is replaced
// only when the whole resource has arrived.
qint32 download(const QString& theURL, const QString& theFile) {
    const QUrl url(theURL.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return INET_E_INVALID_URL;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return INET_E_UNKNOWN_PROTOCOL;
    if (url.host().isEmpty())
        return INET_E_INVALID_URL;

    const QFileInfo target(theFile);
    if (target.isDir())
        return E_ACCESSDENIED;
    if (target.exists() && !(target.permissions() & QFileDevice::WriteOwner))
        return E_ABORT; // the existing file is read-only
    QSaveFile out(theFile);
    if (!out.open(QIODevice::WriteOnly))
        return E_ACCESSDENIED;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);

    QNetworkReply* reply = manager.get(request);
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        if (!writeFailed && out.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents); // the caller waits as for a blocking call
    if (!writeFailed) {
        const QByteArray rest = reply->readAll();
        writeFailed = out.write(rest) != rest.size();
    }
    const qint32 code = writeFailed ? E_ACCESSDENIED : codeOfReply(*reply);
    reply->deleteLater();
    if (code != 0) {
        out.cancelWriting();
        return code;
    }
    return out.commit() ? 0 : E_ACCESSDENIED;
}

} // namespace

QString GetFileFromURL(const QString& theURL, const QString& theFile, const QString& displayText) {
    int state = 0;
    QString result;
    const QString masked = MaskURLCredentials(theURL);
    try {
        if (GetDebug()) {
            DebugLog(QStringLiteral("Common.GetFileFromURL: starting"));
            DebugLog(QStringLiteral("   theURL = ") + (displayText.isEmpty() ? masked : displayText));
            DebugLog(QStringLiteral("   theFile = ") + theFile);
        }
        state = 1;
        result = QStringLiteral("Program Error");
        state = 2; // there is no shared URL cache to remove the address from
        state = 3;
        DebugLog(QStringLiteral("   Deletion Result = 0"));
        downloadFailed() = false;
        state = 4;
        const qint32 code = download(theURL, theFile);
        if (code == 0) {
            state = 5;
            result.clear();
            DebugLog(QStringLiteral("Common.GetFileFromURL: complete"));
        } else {
            state = 6;
            result = GetFileErrorDescription(code);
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
    default: return QStringLiteral("unknown error ") + QString::number(code);
    }
}

bool DownloadErrorOccurred() { return downloadFailed(); }

} // namespace Common
