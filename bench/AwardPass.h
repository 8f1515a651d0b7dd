#pragma once

// The award benches' passes over every QSO of a log, as the full recompute
// makes them: the rows read alone, and every row handed to an award's update
// in one write batch, yielding on the time slice.
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"

#include <QString>

#include <functional>

namespace benchpass {

// Reads every QSO's call (so that each row is read), in a write batch as
// the pass below (whose reads then take no lock per row); the characters
// read.
inline qint64 readEveryQSO(dao::Database& db) {
    dao::WriteBatch batch(db);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    qint64 calls = 0;
    for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
        calls += qsos.value(QStringLiteral("Call")).toString().size();
    qsos.close();
    batch.end();
    return calls;
}

// Hands every QSO to the update, in one write batch.
inline void passEveryQSO(dao::Database& db, const std::function<void(dao::Recordset&)>& update) {
    dao::WriteBatch batch(db);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    platform::forms::TimeSlicedYield slice;
    for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
        update(qsos);
        slice.yield();
    }
    qsos.close();
    batch.end();
}

} // namespace benchpass
