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
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

FakeHttpService::FakeHttpService(Handler handler) : handler_(std::move(handler)) {
    thread_.start();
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
                    auto buffer = std::make_shared<QByteArray>();
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket] { socket->deleteLater(); });
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                        *buffer += socket->readAll();
                        const qsizetype end = buffer->indexOf("\r\n\r\n");
                        if (end < 0)
                            return;
                        const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
                        buffer->clear();
                        const QByteArray target = line.size() > 1 ? line[1] : QByteArray();
                        const QUrl url = QUrl::fromEncoded("http://127.0.0.1" + target);
                        Request request{url.path(), QUrlQuery(url), target};
                        Handler handler;
                        {
                            QMutexLocker lock(&mutex_);
                            targets_ << target;
                            handler = handler_;
                        }
                        const Reply reply = handler ? handler(request) : Reply{404, "no handler"};
                        QPointer<QTcpSocket> guard(socket);
                        auto send = [guard, reply] {
                            if (!guard)
                                return;
                            QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) +
                                              "\r\nContent-Type: " + reply.contentType +
                                              "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                                              "\r\nConnection: close\r\n\r\n";
                            guard->write(head + reply.body);
                            guard->disconnectFromHost();
                        };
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

int FakeHttpService::requestCount() const {
    QMutexLocker lock(&mutex_);
    return static_cast<int>(targets_.size());
}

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
