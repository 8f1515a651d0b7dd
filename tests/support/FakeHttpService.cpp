/*
 * Runs a small HTTP server whose sockets, parsing and handler calls live on thread_. The
 * constructor blocks until the server has been set up, so port_ is written before a caller can
 * read it. Each connection gathers its bytes until a request is complete, logs the request, asks
 * the handler for a reply, sends that at once or after a delay, and closes. mutex_ guards the logs
 * and the handler, which other threads read or replace.
 */
#include "support/FakeHttpService.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

FakeHttpService::FakeHttpService(Handler handler) : handler_(std::move(handler)) {
    thread_.start();
    // Only a foothold on thread_: the call below runs there because its context object lives
    // there, and the server and its sockets then belong to that thread.
    QObject* context = new QObject;
    context->moveToThread(&thread_);
    QMetaObject::invokeMethod(
        context,
        [this, context] {
            server_ = new QTcpServer;
            server_->listen(QHostAddress::LocalHost, 0);
            port_ = server_->serverPort();
            QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
                while (QTcpSocket* socket = server_->nextPendingConnection()) {
                    // readyRead may bring a request in pieces, so each connection keeps its bytes
                    // here between calls.
                    auto buffer = std::make_shared<QByteArray>();
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket] { socket->deleteLater(); });
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                        *buffer += socket->readAll();
                        const qsizetype end = buffer->indexOf("\r\n\r\n");
                        if (end < 0)
                            return;
                        const QList<QByteArray> headLines = buffer->left(end).split('\n');
                        const QList<QByteArray> line = headLines.value(0).trimmed().split(' ');
                        QList<QPair<QByteArray, QByteArray>> headers;
                        qsizetype length = 0;
                        for (qsizetype i = 1; i < headLines.size(); ++i) {
                            const QByteArray h = headLines[i].trimmed();
                            const qsizetype colon = h.indexOf(':');
                            if (colon <= 0)
                                continue;
                            headers.append({h.left(colon).trimmed(), h.mid(colon + 1).trimmed()});
                            if (h.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
                                length = h.mid(colon + 1).trimmed().toLongLong();
                        }
                        // The 4 is the blank line: with the head ending at 50 and a Content-Length
                        // of 10, the request is complete at 64 bytes. Without that header, length
                        // stays 0 and the head suffices.
                        if (buffer->size() < end + 4 + length)
                            return; // the body is still coming
                        const QByteArray body = buffer->mid(end + 4, length);
                        buffer->clear();
                        const QByteArray target = line.size() > 1 ? line[1] : QByteArray();
                        const QUrl url = QUrl::fromEncoded("http://127.0.0.1" + target);
                        Request request{url.path(), QUrlQuery(url), target, line.value(0), body, headers};
                        Handler handler;
                        {
                            QMutexLocker lock(&mutex_);
                            // Logged before the handler runs, so a test sees a request whose reply
                            // is still delayed. The handler is copied and called outside the lock,
                            // so it may call requests() or setHandler().
                            targets_ << target;
                            requests_ << request;
                            handler = handler_;
                        }
                        const Reply reply = handler ? handler(request) : Reply{404, "no handler"};
                        // A client that hangs up during the delay gets its socket deleted; guard
                        // is then null.
                        QPointer<QTcpSocket> guard(socket);
                        const bool head = request.method == "HEAD";
                        auto send = [guard, reply, head] {
                            if (!guard)
                                return;
                            // With a 10-byte body and a declaredLength of 100, the header promises
                            // 100 and the connection closes after 10. A HEAD gets the same header
                            // without the body.
                            QByteArray text = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) +
                                              "\r\nContent-Type: " + reply.contentType +
                                              "\r\nContent-Length: " +
                                              QByteArray::number(reply.declaredLength >= 0 ? reply.declaredLength
                                                                                           : reply.body.size()) +
                                              "\r\nConnection: close\r\n\r\n";
                            guard->write(head ? text : text + reply.body);
                            guard->disconnectFromHost();
                        };
                        // A timer, not a sleep, so other connections are served during the delay.
                        if (reply.delayMs > 0)
                            QTimer::singleShot(reply.delayMs, socket, send);
                        else
                            send();
                    });
                }
            });
            delete context;
        },
        Qt::BlockingQueuedConnection);
}

FakeHttpService::~FakeHttpService() {
    // stop() needs the thread's event loop, so it comes before quit().
    stop();
    thread_.quit();
    thread_.wait();
}

QString FakeHttpService::baseURL() const { return QStringLiteral("http://127.0.0.1:") + QString::number(port_); }

void FakeHttpService::setHandler(Handler handler) {
    QMutexLocker lock(&mutex_);
    handler_ = std::move(handler);
}

QList<QByteArray> FakeHttpService::targets() const {
    QMutexLocker lock(&mutex_);
    return targets_;
}

QList<FakeHttpService::Request> FakeHttpService::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

// Names match in either case and the first match wins; an absent header reads like an empty one.
QByteArray FakeHttpService::Request::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

int FakeHttpService::requestCount() const {
    QMutexLocker lock(&mutex_);
    return static_cast<int>(targets_.size());
}

// The server is deleted on its own thread, and the sockets it handed out are its children, so open
// connections end and delayed replies are dropped. The blocking call would deadlock if made from
// the handler, which runs on that same thread. A second call finds server_ null and returns.
void FakeHttpService::stop() {
    if (!server_)
        return;
    QTcpServer* server = server_;
    server_ = nullptr;
    QMetaObject::invokeMethod(
        server, [server] {
            server->close();
            delete server;
        },
        Qt::BlockingQueuedConnection);
}
