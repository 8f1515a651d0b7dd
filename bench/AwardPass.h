#pragma once

// The award benches' pass over every QSO of a log, as the full recompute
// makes it: every row handed to an award's update in one write batch,
// yielding on the time slice, with the time spent inside the update.
#include "logdb/logfile/LogSession.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace benchpass {

// The session marked as in a full recompute for the scope's life: the
// awards' updates leave their grids alone then, as the recompute lays them
// out once at its end.
class RecomputeFlag {
public:
    RecomputeFlag() { logSession().lifeCycle().startRecompute(); }
    ~RecomputeFlag() { logSession().lifeCycle().endRecompute(); }
    RecomputeFlag(const RecomputeFlag&) = delete;
    RecomputeFlag& operator=(const RecomputeFlag&) = delete;
};

// Hands every QSO to the update, in one write batch; the milliseconds
// spent inside the update (the award's own share of the pass, the row's
// read aside).
inline double passEveryQSO(dao::Database& db, const std::function<void(dao::Recordset&)>& update) {
    dao::WriteBatch batch(db);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    platform::forms::TimeSlicedYield slice;
    QElapsedTimer inside;
    qint64 insideNs = 0;
    for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
        // The row read first, as the recompute's checks read it before any
        // award does.
        qsos.value(0);
        inside.start();
        update(qsos);
        insideNs += inside.nsecsElapsed();
        slice.yield();
    }
    qsos.close();
    batch.end();
    return static_cast<double>(insideNs) / 1e6;
}

} // namespace benchpass
