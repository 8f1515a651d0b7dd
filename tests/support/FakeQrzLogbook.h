#pragma once

#include "support/FakeHttpService.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QUrlQuery>

#include <memory>
#include <optional>

// The QRZ logbook's API for tests: POST /api answers INSERT and DELETE as the
// logbook does (or in the ways it fails), on a FakeHttpService that keeps
// every request. Counts the attempts that reached it.
class FakeQrzLogbook {
public:
    enum class Insert { Ok, Replace, Duplicate, Auth, LowerCase, Empty, Html, NoLogId };
    enum class Delete { Ok, NotFound, Empty };

    FakeQrzLogbook();

    QString baseURL() const { return http_->baseURL(); }
    FakeHttpService& http() { return *http_; }

    void setInsert(Insert answer, const QString& logId = QStringLiteral("123"));
    // The next inserts take these answers in turn, then the standing answer
    // again.
    enum class Scripted { Ok, Replace, Duplicate, Auth, Empty };
    void scriptInserts(const QList<Scripted>& answers);
    // Each accepted insert gets its own log ID, the base plus the inserts
    // answered so far.
    void setCountingLogIds(qint64 base);
    int inserts() const;
    void setDelete(Delete answer);
    // FETCH: the log-ID reply as given; an ADIF request gets the records of
    // the IDs it names (each ADIF text as added, escaped as the logbook
    // escapes it), with its count.
    void setLogIdsReply(const QByteArray& reply);
    void addRecord(const QString& logId, const QString& adif);
    // The OPTION text of every FETCH received, in order.
    QStringList fetchOptions() const;

    // Every insert answered with this reply as it is (its status, body and
    // declared length) in place of the logbook's own; reset by setInsert.
    void answerInsertsWith(const FakeHttpService::Reply& reply);

    // Every answer comes this long after its request.
    void setDelayMs(int ms);

    int attempts() const { return http_->requestCount(); }
    // The form fields of request i (percent-decoded, "+" kept).
    QUrlQuery form(int i) const;
    QByteArray body(int i) const;

private:
    FakeHttpService::Reply answer(const FakeHttpService::Request& request);

    mutable QMutex mutex_;
    Insert insert_ = Insert::Ok;
    Delete delete_ = Delete::Ok;
    QString logId_ = QStringLiteral("123");
    int delayMs_ = 0;
    QList<Scripted> script_;
    qint64 countingBase_ = -1;
    int inserts_ = 0;
    std::optional<FakeHttpService::Reply> insertReply_;
    QByteArray logIdsReply_ = "RESULT=FAIL&COUNT=0";
    QList<QPair<QString, QString>> records_;
    std::unique_ptr<FakeHttpService> http_;
};
