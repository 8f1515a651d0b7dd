#include "support/FakeQrzLogbook.h"

#include <QMutexLocker>

FakeQrzLogbook::FakeQrzLogbook()
    : http_(std::make_unique<FakeHttpService>([this](const FakeHttpService::Request& r) { return answer(r); })) {}

void FakeQrzLogbook::setInsert(Insert answer, const QString& logId) {
    QMutexLocker lock(&mutex_);
    insert_ = answer;
    logId_ = logId;
}

void FakeQrzLogbook::setDelete(Delete answer) {
    QMutexLocker lock(&mutex_);
    delete_ = answer;
}

void FakeQrzLogbook::setDelayMs(int ms) {
    QMutexLocker lock(&mutex_);
    delayMs_ = ms;
}

QByteArray FakeQrzLogbook::body(int i) const { return http_->requests().value(i).body; }

QUrlQuery FakeQrzLogbook::form(int i) const {
    // The values as the logbook reads them: "%2B" a "+", "+" itself kept.
    QByteArray raw = body(i);
    raw.replace('+', "%2B");
    return QUrlQuery(QString::fromLatin1(raw));
}

FakeHttpService::Reply FakeQrzLogbook::answer(const FakeHttpService::Request& request) {
    QMutexLocker lock(&mutex_);
    FakeHttpService::Reply reply;
    reply.contentType = "text/plain";
    reply.delayMs = delayMs_;
    if (request.path != QLatin1String("/api") || request.method != "POST") {
        reply.status = 404;
        reply.body = "not found";
        return reply;
    }
    const QByteArray action = request.body.contains("ACTION=DELETE") ? "DELETE" : "INSERT";
    const QByteArray id = logId_.toLatin1();
    if (action == "DELETE") {
        switch (delete_) {
        case Delete::Ok: reply.body = "RESULT=OK&COUNT=1"; break;
        case Delete::NotFound: reply.body = "RESULT=FAIL&REASON=not found&COUNT=0"; break;
        case Delete::Empty: reply.body = "  "; break;
        }
        return reply;
    }
    switch (insert_) {
    case Insert::Ok: reply.body = "RESULT=OK&LOGID=" + id + "&COUNT=1"; break;
    case Insert::Replace: reply.body = "RESULT=REPLACE&LOGID=" + id + "&COUNT=1"; break;
    case Insert::Duplicate:
        reply.body = "RESULT=FAIL&REASON=Unable to add QSO to database: duplicate&EXTENDED=";
        break;
    case Insert::Auth: reply.body = "RESULT=AUTH&REASON=invalid api key&EXTENDED="; break;
    case Insert::LowerCase: reply.body = "result=ok&logid=" + id + "&count=1"; break;
    case Insert::Empty: reply.body = ""; break;
    case Insert::Html:
        reply.status = 503;
        reply.contentType = "text/html";
        reply.body = "<html><body>Service unavailable</body></html>";
        break;
    case Insert::NoLogId: reply.body = "RESULT=OK&COUNT=1"; break;
    }
    return reply;
}
