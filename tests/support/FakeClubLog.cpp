/*
 * Looks each request's path up in a table of routes that tests fill from their own thread and the
 * service's thread reads, with mutex_ between them.
 */
#include "support/FakeClubLog.h"

#include <QMutexLocker>

FakeClubLog::FakeClubLog()
    : service_([this](const Request& r) {
          Route route;
          {
              QMutexLocker lock(&mutex_);
              // Copied under the lock and run after it, so a route may call answer() or route()
              // without deadlock.
              route = routes_.value(r.path);
          }
          return route ? route(r) : Reply{404, "no route", 0, "text/plain"};
      }) {}

void FakeClubLog::answer(const QString& path, const QByteArray& body, int status, int delayMs) {
    route(path, [=](const Request&) { return Reply{status, body, delayMs, "text/plain"}; });
}

void FakeClubLog::route(const QString& path, Route route) {
    QMutexLocker lock(&mutex_);
    routes_.insert(path, std::move(route));
}

QList<FakeClubLog::Request> FakeClubLog::requests(const QString& path) const {
    QList<Request> out;
    for (const Request& r : service_.requests())
        if (r.path == path)
            out << r;
    return out;
}
