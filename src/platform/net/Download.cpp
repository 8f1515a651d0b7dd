#include "platform/net/Download.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace platform::net {

namespace {

using namespace DownloadCode;

// Longest wait for the next piece of data.
constexpr int kTransferTimeoutMs = 60000;
// How often an abortable download looks at its abort signal.
constexpr int kAbortPollMs = 50;
int silenceTimeoutMs = kTransferTimeoutMs;

qint32 codeOfStatus(int status) {
    switch (status) {
    case 400: return INET_E_INVALID_REQUEST;
    case 401:
    case 403: return E_ACCESSDENIED;
    case 404: return INET_E_RESOURCE_NOT_FOUND;
    default: return INET_E_DOWNLOAD_FAILURE;
    }
}

qint32 codeOfReply(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400)
        return codeOfStatus(status.toInt());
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

} // namespace

void setDownloadSilenceTimeoutMs(int ms) { silenceTimeoutMs = ms > 0 ? ms : kTransferTimeoutMs; }

qint32 downloadToFile(const QString& theURL, const QString& theFile, QByteArray* errorBody,
                      const std::function<bool()>& aborted, DownloadReply* answered) {
    if (errorBody)
        errorBody->clear();
    DownloadReply scratch;
    DownloadReply& answer = answered ? *answered : scratch;
    answer = DownloadReply();
    const QUrl url = QUrl::fromEncoded(theURL.trimmed().toUtf8(), QUrl::TolerantMode);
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
    request.setTransferTimeout(silenceTimeoutMs);

    QNetworkReply* reply = manager.get(request);
    bool writeFailed = false;
    bool abortedByOperator = false;
    // The body of an error status is kept for the caller, never written to the file.
    QByteArray refusedBody;
    auto isRefused = [&] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() && status.toInt() >= 400;
    };
    constexpr qsizetype kLongestErrorBody = 1 << 20;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        answer.received += chunk.size();
        if (isRefused()) {
            if (refusedBody.size() < kLongestErrorBody)
                refusedBody += chunk.left(kLongestErrorBody - refusedBody.size());
            return;
        }
        if (!writeFailed && out.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    if (aborted) {
        QObject::connect(&poll, &QTimer::timeout, reply, [&] {
            if (!reply->isFinished() && aborted()) {
                abortedByOperator = true;
                reply->abort();
            }
        });
        poll.start(kAbortPollMs);
    }
    if (!reply->isFinished())
        // The caller waits as for a blocking call; with an abort signal the
        // operator's input is handled too, so that Abort can be pressed.
        loop.exec(aborted ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    poll.stop();
    if (!reply->isOpen()) {
        // aborted: nothing more to read
    } else if (isRefused()) {
        const QByteArray rest = reply->readAll();
        answer.received += rest.size();
        refusedBody += rest.left(kLongestErrorBody - refusedBody.size());
    } else if (!writeFailed) {
        const QByteArray rest = reply->readAll();
        answer.received += rest.size();
        writeFailed = out.write(rest) != rest.size();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.status = status.isValid() ? status.toInt() : 0;
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    answer.declared = declared.isValid() ? declared.toLongLong() : -1;
    // An answer that arrived and then stopped short of its end: the
    // connection closed or failed after the status, or fewer bytes than it
    // declared. (Silence after the status is a time-out.)
    const bool cutShort = answer.status > 0 && answer.status < 400 && !abortedByOperator && !writeFailed &&
                          reply->error() != QNetworkReply::OperationCanceledError &&
                          (reply->error() != QNetworkReply::NoError ||
                           (answer.declared >= 0 && answer.received < answer.declared));
    const qint32 code = abortedByOperator ? DOWNLOAD_ABORTED
                        : writeFailed     ? E_ACCESSDENIED
                        : cutShort        ? REPLY_CUT_SHORT
                                          : codeOfReply(*reply);
    reply->deleteLater();
    if (code != 0) {
        out.cancelWriting();
        if (errorBody)
            *errorBody = refusedBody;
        return code;
    }
    return out.commit() ? 0 : E_ACCESSDENIED;
}

} // namespace platform::net
