#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// One text item written on many QSOs of the log at once (a mark such as
// Select): each QSO whose QSO number no other QSO of the log holds is
// written with the others by their numbers, a few hundred a statement;
// every other QSO by its row, through the recordset it came from.
namespace CorvelModule {

struct QSORowMark {
    dao::Bookmark row;  // in the recordset given
    qint64 number = -1; // its QSO number; -1 without one
};

// The number of QSOs written. progress is told the count written so far
// now and then. Raises as the writes do; the QSOs written before stay
// written.
qint64 SetItemOnQSORows(dao::Recordset& qsos, const std::vector<QSORowMark>& rows, int item, const QString& value,
                        const std::function<void(qint64 written)>& progress = {});

// The QSO number of the recordset's current row (read as a scan reads it),
// -1 without one.
qint64 QSONumberOfRow(const dao::Recordset& qsos);

} // namespace CorvelModule
