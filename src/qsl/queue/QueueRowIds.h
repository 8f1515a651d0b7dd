#pragma once

#include <QList>
#include <QSet>

// The row ids of the QSL queue's entries, so that a command that adds an
// entry for its own use (Quick QSL, an envelope for one QSO) can find the
// entry it added and remove that one alone, whatever the queue held before.
namespace DXQSLModule {

// Every entry of the open queue (empty while none is open).
QSet<qint64> QueueRowIds();
// The entries the queue holds now that were not among those before.
QList<qint64> QueueRowsAddedSince(const QSet<qint64>& before);
// Deletes the entries with these row ids from the queue table, opens the
// queue display again and rebuilds the main window's caption; the other
// entries stay as they are.
void DeleteQueueRows(const QList<qint64>& rowids);

} // namespace DXQSLModule
