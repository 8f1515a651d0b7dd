#pragma once

#include <QString>
#include <QtGlobal>

// Brings the stored types and widths of an existing log's fields up to the
// QSO item table, then compacts the file. Resumable: the log opener calls it
// again after a lock conflict or an exhausted resource, and the call goes on
// from where UpdatedFieldActivity says the previous one stopped.
namespace CorvelModule {

// 0 nothing done yet, 1 field steps under way, 2 field steps done and the
// log not yet moved aside, 3 moved aside and not yet compacted, 4 compacted.
qint16 GetUpdatedFieldActivity();
void SetUpdatedFieldActivity(qint16 activity);
// Field steps completed since the update phase of the current call began.
qint16 GetUpdatedFieldCount();
void SetUpdatedFieldCount(qint16 count);
// Both back to 0 (tests).
void ResetFieldUpgradeState();

// Results of UpdateFields.
enum UpdateFieldsResult : qint16 {
    UpdateFieldsFailed = -1,   // the error is in the error log
    UpdateFieldsDone = 0,      // finished, or nothing to do
    UpdateFieldsLocked = 1,    // a lock conflict; call again
    UpdateFieldsResources = 2, // out of resources or permission denied; call again
};

// Before a call with UpdatedFieldActivity other than 2 or 3 the caller has
// opened the log database and LogRecordset on the file; on return both are
// closed and the caller reopens them.
qint16 UpdateFields(const QString& pathname, bool restart);

// The field that a temporary column of an interrupted rebuild stands for in
// its table ("TempField14" in QSOs stands for "STATE", "TempFieldQ" in QTHs
// for "MYQTHID"); "" for any other column.
QString FieldOfUpgradeTemporary(const QString& table, const QString& column);

// "<folder>/Uncompacted_<file name>" beside the log.
QString UncompactedPathname(const QString& pathname);

// When the log is missing but its moved-aside copy is there (the program
// stopped between moving the log aside and compacting it back), puts the
// copy back under the log's pathname. True when it did.
bool RestoreUncompactedLog(const QString& pathname);

} // namespace CorvelModule
