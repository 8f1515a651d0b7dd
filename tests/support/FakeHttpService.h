#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrlQuery>
#include <functional>

class QTcpServer;

// A web service for tests: an HTTP/1.1 server on 127.0.0.1 (an ephemeral
// port) that runs on a thread of its own, so the program's waits and the
// service's answers never wait on one another. Each request is answered by
// the handler, which runs on the service's thread.
class FakeHttpService {
public:
    struct Request {
        QString path;
        QUrlQuery query;    // decoded values
        QByteArray target;  // the request line's target as sent
        QByteArray method;  // "GET", "HEAD", "POST", ...
        QByteArray body;    // a POST's body as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        int delayMs = 0;          // answer after this long
        QByteArray contentType = "text/xml";
        // The Content-Length sent (-1: the body's size); a larger one cuts
        // the reply short: the connection closes after the body.
        qsizetype declaredLength = -1;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit FakeHttpService(Handler handler);
    ~FakeHttpService();
    FakeHttpService(const FakeHttpService&) = delete;
    FakeHttpService& operator=(const FakeHttpService&) = delete;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:port"
    QString baseURL() const;
    void setHandler(Handler handler);
    // Every request target received, in order.
    QList<QByteArray> targets() const;
    // Every request received, in order.
    QList<Request> requests() const;
    int requestCount() const;
    // Stops listening: later connections are refused.
    void stop();

private:
    QThread thread_;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    Handler handler_;
    QList<QByteArray> targets_;
    QList<Request> requests_;
};
