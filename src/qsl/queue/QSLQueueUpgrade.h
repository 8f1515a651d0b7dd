#pragma once

#include "platform/dao/Database.h"

#include <QString>
#include <QStringList>

// Bringing an existing queue table PrintQueue to its current 87 fields: the
// fields an older table lacks are appended, and fields of an older type or
// a smaller width are rebuilt through temporary columns, keeping every value.
namespace DXQSLModule {

// The texts the rebuild shows in the notification window, in step order,
// one per rebuilt field (steps whose field was current are left out).
struct QueueUpgradeReport {
    int addedFields = 0;
    QStringList rebuildSteps;
    // A rebuild step failed (reported; the steps before it stay done).
    bool rebuildFailed = false;
};

// Appends fields n to 86 to a table of n fields (17 <= n < 87) and fills the
// values they need: ENABLED "Y" when the table had no ENABLED, DXCC_SORT and
// DEST_SORT from DXCC and CALL when the table had not these keys (keys the
// table holds are kept). A table of fewer than 17 fields or a failed change
// is reported with its state and field index and raised again.
void UpdateQSLDatabaseSchema(dao::Database& db);

// Whether the twelve fields the rebuild knows are current: NOTES, VIA and
// NAME Memo; MYQTHID, BAND, MODE, SRX, STX, RST_SENT, RST_RCVD, SWL_CALLSIGN
// and DEST_SORT Text at least as wide as the field table says (or Memo).
// Raises 3265 when one of them is missing.
bool QueueFieldsCurrent(const dao::TableDef& def);

// Rebuilds each of the twelve fields that is out of date, in step order,
// telling the step in the notification window; a rebuilt field stands last
// in the table under its own name. Each step is one transaction: a failed
// step is undone, reported, and ends the rebuild (the steps before it stay).
void UpdateQSLFields(dao::Database& db, QueueUpgradeReport& report);

// A temporary column of an interrupted rebuild (TempField1-TempField12) is
// dropped when its field is there, and takes the field's name otherwise.
void SettleQueueTemporaryColumns(dao::Database& db);

// The upgrade: temporary columns settled and missing fields appended in one
// transaction (on a failure, reported, nothing in the file changes and the
// error is raised again); then the out-of-date fields rebuilt, whose failure
// does not raise.
QueueUpgradeReport UpgradeQueueTable(dao::Database& db);

} // namespace DXQSLModule
