#pragma once

#include "logdb/qso/QSOStorePath.h"
#include "platform/dao/Recordset.h"

#include <QString>

// A QSO logged from outside the main window's entry (the Capture window's
// Log) added to the open log whole, in one write.
namespace CorvelModule {

// Takes the next QSO number (QSONumbers.h) and advances the log's counter
// to it, so that it is never given twice; a counter that does not read is
// written to the error log under the caller's trace name. -1, with the
// failure described, when no number is left or the counter could not be
// stored.
qint64 TakeNextQSONumber(const QString& traceName, QString* failure);

struct AddedQSO {
    // The row's id (0 when nothing was stored).
    qint64 rowid = 0;
    // A cursor over the Log Page Display's rows standing on the added row,
    // for the writes that follow it (the upload marks); closed when nothing
    // was stored.
    dao::Recordset row;
};

// Gives the QSO the next QSO number (the log's counter is advanced first, so
// that a number is never given twice), then normalises it as typed items
// are (the record shows the stored texts after) and stores it through the
// store path in a new row of the Log Page Display's rows: a second cursor
// over them adds it, so that the display holds the row without being moved
// or told. Nothing else is written, and the caller announces the stored QSO
// (LogLifeCycle::announceQSOStored). A failure is written to the error log,
// its description goes to failure, nothing of the QSO is stored and rowid
// is 0.
AddedQSO AddNewQSO(QSORecord& qso, QString* failure);

// Writes the QSO's items again into the added row (the marks of its
// uploads) and stores it; false, with the failure described, when it could
// not be stored (the row keeps what it held).
bool StoreAddedQSO(AddedQSO& added, QSORecord& qso, QString* failure);

} // namespace CorvelModule
