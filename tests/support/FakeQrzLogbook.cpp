/*
 * Plays a logbook's HTTP interface: each request the service receives goes to answer(), which
 * picks a reply from the state the setters left. That state is shared between the test and the
 * service's callback, so both sides take mutex_. FETCH is handled first, then whatever is not a
 * POST to /api is refused, then DELETE and INSERT are told apart. An insert takes the fixed reply
 * if there is one, else the next scripted answer, else the standing one.
 */
#include "support/FakeQrzLogbook.h"

#include <QMutexLocker>

// http_ is the last member, so the state answer() reads exists before the service starts and
// outlives it on destruction.
FakeQrzLogbook::FakeQrzLogbook()
    : http_(std::make_unique<FakeHttpService>([this](const FakeHttpService::Request& r) { return answer(r); })) {}

// Drops a fixed reply but leaves scripted answers and counting IDs in force; scripted answers
// still come first.
void FakeQrzLogbook::setInsert(Insert answer, const QString& logId) {
    QMutexLocker lock(&mutex_);
    insert_ = answer;
    logId_ = logId;
    insertReply_.reset();
}

void FakeQrzLogbook::answerInsertsWith(const FakeHttpService::Reply& reply) {
    QMutexLocker lock(&mutex_);
    insertReply_ = reply;
}

// Replaces what is left of an earlier script instead of adding to it.
void FakeQrzLogbook::scriptInserts(const QList<Scripted>& answers) {
    QMutexLocker lock(&mutex_);
    script_ = answers;
}

// With a base of 1000 the first insert gets 1001. A negative base turns counting off and the ID of
// setInsert() applies.
void FakeQrzLogbook::setCountingLogIds(qint64 base) {
    QMutexLocker lock(&mutex_);
    countingBase_ = base;
}

int FakeQrzLogbook::inserts() const {
    QMutexLocker lock(&mutex_);
    return inserts_;
}

void FakeQrzLogbook::setDelete(Delete answer) {
    QMutexLocker lock(&mutex_);
    delete_ = answer;
}

void FakeQrzLogbook::setDelayMs(int ms) {
    QMutexLocker lock(&mutex_);
    delayMs_ = ms;
}

void FakeQrzLogbook::setLogIdsReply(const QByteArray& reply) {
    QMutexLocker lock(&mutex_);
    logIdsReply_ = reply;
}

void FakeQrzLogbook::addRecord(const QString& logId, const QString& adif) {
    QMutexLocker lock(&mutex_);
    records_.append({logId, adif});
}

namespace {
// Takes everything after "OPTION=" (7 characters) to the end of the target, so OPTION must be the
// last parameter. Percent-decoding leaves "+" alone, which answer() needs to split the IDs.
QByteArray optionOf(const QByteArray& target) {
    const qsizetype at = target.indexOf("OPTION=");
    return at < 0 ? QByteArray() : QByteArray::fromPercentEncoding(target.mid(at + 7));
}
} // namespace

QStringList FakeQrzLogbook::fetchOptions() const {
    QStringList options;
    for (const FakeHttpService::Request& r : http_->requests())
        if (r.method == "GET")
            options << QString::fromLatin1(optionOf(r.target));
    return options;
}

// An index out of range gives an empty body, and so an empty form.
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
    if (request.path == QLatin1String("/api") && request.method == "GET" && request.target.contains("ACTION=FETCH")) {
        const QByteArray option = optionOf(request.target);
        if (!option.contains("TYPE:ADIF")) {
            reply.body = logIdsReply_;
            return reply;
        }
        // "TYPE:ADIF,LOGIDS:11+12" gives the IDs 11 and 12. The list must end the option, as text
        // after it would stick to the last ID.
        const QList<QByteArray> ids = option.mid(option.indexOf("LOGIDS:") + 7).split('+');
        QString adif;
        int count = 0;
        for (const auto& [id, record] : records_)
            if (ids.contains(id.toLatin1())) {
                adif += record;
                ++count;
            }
        // "&" must be replaced first, or the "&" of a fresh "&lt;" would be escaped again.
        // "<CALL:5>" becomes "&lt;CALL:5&gt;".
        adif.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
        // The count is of the records found, not of the IDs asked for; unknown IDs are passed
        // over.
        reply.body = count == 0 ? QByteArray("RESULT=FAIL&COUNT=0")
                                : "RESULT=OK&COUNT=" + QByteArray::number(count) + "&ADIF=" + adif.toUtf8();
        return reply;
    }
    if (request.path != QLatin1String("/api") || request.method != "POST") {
        reply.status = 404;
        reply.body = "not found";
        return reply;
    }
    // A POST that does not ask for a delete is treated as an insert.
    const QByteArray action = request.body.contains("ACTION=DELETE") ? "DELETE" : "INSERT";
    QByteArray id = logId_.toLatin1();
    if (action == "DELETE") {
        switch (delete_) {
        case Delete::Ok: reply.body = "RESULT=OK&COUNT=1"; break;
        case Delete::NotFound: reply.body = "RESULT=FAIL&REASON=not found&COUNT=0"; break;
        case Delete::Empty: reply.body = "  "; break;
        }
        return reply;
    }
    // Counted before the answer is chosen, so refused inserts count too and use up a counting ID:
    // with base 100, a second insert gets 102 even if the first failed.
    ++inserts_;
    // Returned with its own delay, and without taking an answer from the script.
    if (insertReply_)
        return *insertReply_;
    if (countingBase_ >= 0)
        id = QByteArray::number(countingBase_ + inserts_);
    if (!script_.isEmpty()) {
        switch (script_.takeFirst()) {
        case Scripted::Ok: reply.body = "RESULT=OK&LOGID=" + id + "&COUNT=1"; break;
        case Scripted::Replace: reply.body = "RESULT=REPLACE&LOGID=" + id + "&COUNT=1"; break;
        case Scripted::Duplicate:
            reply.body = "RESULT=FAIL&REASON=Unable to add QSO to database: duplicate&EXTENDED=";
            break;
        case Scripted::Auth: reply.body = "RESULT=AUTH&REASON=invalid api key&EXTENDED="; break;
        case Scripted::Empty: reply.body = ""; break;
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
