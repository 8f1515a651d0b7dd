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
    // Marks every column of the queue grid to sort ascending next.
    virtual void ResetColumnSort() {}
    // Sorts the queue ("CALL, QSO_BEGIN"), leaving its first entry current.
    virtual void SortQSL(const QString& expression) { (void)expression; }
    // Freezes (or frees) the QSL destination's choice.
    virtual void FreezeQSLMode(bool frozen) { (void)frozen; }
    // Shows the QSL tab's queue grid.
    virtual void ShowQSLGrid() {}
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
