#include "platform/net/InetControl.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace platform::net {

namespace {

int millisecondsPerSecond = 1000;

qint32 codeOfError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return InetCode::NameNotResolved;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::OperationCanceledError: // only the transfer time-out aborts a reply we still follow
        return InetCode::TimedOut;
    case QNetworkReply::RemoteHostClosedError:
        return InetCode::ConnectionAborted;
    case QNetworkReply::SslHandshakeFailedError:
        return InetCode::SecurityChannelError;
    case QNetworkReply::ProtocolUnknownError:
        return InetCode::UnrecognizedScheme;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return InetCode::CannotConnect;
    default:
        return InetCode::ConnectionReset;
    }
}

QString statusText(int status) {
    switch (status) {
    case 400: return QStringLiteral("invalid request");
    case 401: return QStringLiteral("access denied");
    case 403: return QStringLiteral("forbidden");
    case 404: return QStringLiteral("resource not found");
    case 405: return QStringLiteral("method not allowed");
    case 408: return QStringLiteral("request timed out");
    case 500: return QStringLiteral("internal server error");
    case 502: return QStringLiteral("bad gateway");
    case 503: return QStringLiteral("service unavailable");
    case 504: return QStringLiteral("gateway timed out");
    default: return status >= 400 ? QStringLiteral("HTTP error ") + QString::number(status) : QString();
    }
}

} // namespace

QString InternetErrorText(qint32 code) {
    switch (code) {
    case InetCode::TimedOut: return QStringLiteral("The request has timed out.");
    case InetCode::UnrecognizedScheme: return QStringLiteral("The URL scheme could not be recognized, or is not supported.");
    case InetCode::NameNotResolved: return QStringLiteral("The server name or address could not be resolved.");
    case InetCode::CannotConnect: return QStringLiteral("A connection with the server could not be established.");
    case InetCode::ConnectionAborted: return QStringLiteral("The connection with the server was terminated abnormally.");
    case InetCode::ConnectionReset: return QStringLiteral("The connection with the server was reset.");
    case InetCode::SecurityChannelError: return QStringLiteral("A security channel error occurred.");
    default: return QString();
    }
}

// One control's network manager and the reply it follows.
struct InetControl::Transfer {
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
};

InetControl::InetControl() : transfer_(std::make_unique<Transfer>()) {}

InetControl::~InetControl() { Cancel(); }

void InetControl::setMillisecondsPerSecond(int ms) { millisecondsPerSecond = ms > 0 ? ms : 1000; }

void InetControl::raise(int state) {
    if (onStateChanged)
        onStateChanged(state);
}

void InetControl::Cancel() {
    if (QNetworkReply* reply = transfer_->reply) {
        transfer_->reply = nullptr;
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    executing_ = false;
}

void InetControl::Execute(const QString& url, const QString& operation, const QByteArray& data,
                          const QString& requestHeaders) {
    Cancel();
    url_ = url;
    body_.clear();
    bodyRead_ = 0;
    responseCode_ = 0;
    failed_ = false;
    cutShort_ = false;
    declaredLength_ = -1;
    responseInfo_.clear();
    const QUrl target = QUrl::fromEncoded(url.trimmed().toUtf8(), QUrl::TolerantMode);
    const QString scheme = target.scheme().toLower();
    const QString method = operation.trimmed().toUpper();
    if ((method != u"GET" && method != u"HEAD" && method != u"POST") || !target.isValid() ||
        (scheme != u"http" && scheme != u"https") || target.host().isEmpty()) {
        responseCode_ = InetCode::UnrecognizedScheme;
        failed_ = true;
        responseInfo_ = InternetErrorText(responseCode_);
        raise(InetState::Error);
        return;
    }
    QNetworkRequest request(target);
    for (const QString& line : requestHeaders.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            request.setRawHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toLatin1());
    }
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (requestTimeout_ > 0)
        request.setTransferTimeout(requestTimeout_ * millisecondsPerSecond);
    executing_ = true;
    QNetworkReply* reply = method == u"HEAD"   ? transfer_->manager.head(request)
                           : method == u"POST" ? transfer_->manager.post(request, data)
                                               : transfer_->manager.get(request);
    transfer_->reply = reply;
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, [this] { raise(InetState::Connecting); });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [this] { raise(InetState::RequestSent); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] {
        body_ += reply->readAll();
        raise(InetState::ReceivingResponse);
    });
    const bool head = method == u"HEAD";
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, head] {
        if (transfer_->reply != reply)
            return;
        if (reply->isOpen())
            body_ += reply->readAll();
        transfer_->reply = nullptr;
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            // An HTTP answer, an error status included: its body is the response.
            responseCode_ = status.toInt();
            responseInfo_ = statusText(responseCode_);
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            declaredLength_ = length.isValid() ? length.toLongLong() : -1;
            // A transport failure after the status (the peer closing early,
            // the transfer time-out) leaves the body unfinished; so does a
            // body shorter than declared (a compressed one is counted before
            // it is inflated, so its length is not compared).
            const QNetworkReply::NetworkError error = reply->error();
            const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
            const bool plain = encoding.isEmpty() || encoding == "identity";
            cutShort_ = (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError) ||
                        (!head && plain && declaredLength_ >= 0 && body_.size() < declaredLength_);
            raise(InetState::ResponseReceived);
            executing_ = false;
            raise(InetState::ResponseCompleted);
            return;
        }
        responseCode_ = codeOfError(reply->error());
        failed_ = true;
        responseInfo_ = InternetErrorText(responseCode_);
        executing_ = false;
        raise(InetState::Error);
    });
}

QByteArray InetControl::GetChunk(int maxBytes) {
    if (maxBytes <= 0 || bodyRead_ >= body_.size())
        return {};
    const QByteArray piece = body_.mid(bodyRead_, maxBytes);
    bodyRead_ += piece.size();
    return piece;
}

} // namespace platform::net
