#pragma once

#include "support/FakeHttpService.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

// Club Log for tests: a route table on a FakeHttpService. Each path answers
// with its route (404 for a path without one); every request is kept, so a
// test counts the attempts a path received and reads what they carried.
class FakeClubLog {
public:
    using Reply = FakeHttpService::Reply;
    using Request = FakeHttpService::Request;
    using Route = std::function<Reply(const Request&)>;

    // The real-time interface's answers.
    static inline const QByteArray kOK = "OK";
    static inline const QByteArray kDupe = "Dupe\r\n";
    static inline const QByteArray kDenied = "Upload denied - check your login details\r\n";
    static inline const QByteArray kRejected = "Rejected: invalid date\n";
    static inline const QByteArray kHtml = "<html><body>Service unavailable</body></html>";
    // getadif's answers: the export of OQRS requests (a header, then the
    // records given) and the text sent instead to a login it refuses.
    static QByteArray oqrsExport(const QByteArray& records) { return "Club Log OQRS export\r\n<EOH>\r\n" + records; }
    static inline const QByteArray kOQRSRefused = "Invalid login";
    // A key the checks take (40 lower-case hexadecimal digits).
    static inline const QString kApplicationKey = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

    FakeClubLog();

    QString baseURL() const { return service_.baseURL(); }
    // The path's answer (status 200, text/plain) from now on.
    void answer(const QString& path, const QByteArray& body, int status = 200, int delayMs = 0);
    void route(const QString& path, Route route);
    // The requests a path received, in order.
    QList<Request> requests(const QString& path) const;
    int attempts(const QString& path) const { return static_cast<int>(requests(path).size()); }
    FakeHttpService& service() { return service_; }
    // Later connections are refused.
    void stop() { service_.stop(); }

private:
    mutable QMutex mutex_;
    QHash<QString, Route> routes_;
    FakeHttpService service_;
};
