#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

#include <QList>
#include <QString>

// What the online services' queue uploads ask of the QSL queue (the QSL
// area): the queue's display recordset in its current order, its sort, the
// QSL tag language, and the completion and clearing of the queue. The QSL
// area installs its own; until then there is no queue.
class QSLQueueLink {
public:
    virtual ~QSLQueueLink() = default;

    // The queue's display recordset (CorvelMain.QSLPosition); unset while
    // no queue is open.
    virtual dao::Recordset QueueRecordset() { return {}; }
    // Sorts the queue ("CALL, QSO_BEGIN") from a fresh column sort (every
    // column of its grid marked to sort ascending next), leaving its first
    // entry current.
    virtual void SortQSL(const QString& expression) { (void)expression; }
    // Once requests were queued: the QSL tab's queue grid shown, the queue
    // then sorted as SortQSL does, and the destination's choice frozen while
    // the queue holds entries.
    virtual void PresentSortedQueue(const QString& expression) { SortQSL(expression); }
    // The text with the QSL tag language expanded from the queue's current
    // entry, or from the main window's current QSO.
    virtual QString ExpandQSLQueueCommands(const QString& text) { return text; }
    virtual QString ExpandMainFieldboxCommands(const QString& text) { return text; }
    // Update Log for the current destination: the entries with a QSL_DATE
    // other than 4000-01-01 marked sent in the log and removed.
    virtual void ProcessPrintedQSLs() {}
    // Removes the entries with these row ids, restoring the award progress
    // cells they had marked queued.
    virtual void RemoveQueueEntries(const QList<qint64>& rowids) { (void)rowids; }
};
