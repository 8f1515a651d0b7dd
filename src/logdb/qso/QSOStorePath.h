#pragma once

#include "logdb/qso/QSONormalize.h"
#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"

#include <QString>

// The one way a QSO goes into the log: its items normalised (QSONormalize.h),
// written into a row of QSOs, the row stored and the log checkpointed.
namespace CorvelModule {

struct StoreOptions {
    // The rules the QSO's texts are normalised by.
    NormalizeFor form = NormalizeFor::Row;
    // Whether every item is written into the row (a new QSO, a QSO replaced
    // as a whole) or only those the normaliser changed (a row its caller
    // edited already, whose other fields hold what it set).
    bool writeAllItems = true;
    // Whether the log is checkpointed once the row is stored.
    bool checkpoint = true;
};

// Normalises the QSO (the caller's record shows the stored texts after),
// writes it into the row (which must be in its edit or add mode), stores the
// row and checkpoints the log. Throws a failure; the row then stays in its
// edit mode, not stored.
void StoreQSOOrThrow(dao::Recordset& row, QSORecord& qso, const StoreOptions& options);

// The same, reporting a failure instead: it is written to the error log as
// "CorvelModule.UpdateQSORecordset, theCall = ..., theCQZone = ...", failure
// (when given) receives its description, nothing is shown, and false is
// returned.
bool StoreQSO(dao::Recordset& row, QSORecord& qso, const StoreOptions& options, QString* failure = nullptr);

// The row's own edits stored the same way, without the checkpoint: its dated
// items and zones read, normalised as a row's and written back where they
// changed, then the row stored. Throws a failure.
void StoreQSORow(dao::Recordset& row);

} // namespace CorvelModule
