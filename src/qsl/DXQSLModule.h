#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The QSL queue as the log's life cycle uses it: the queue table PrintQueue
// of the log file, checked before the log is opened and opened with it.
namespace DXQSLModule {

// Before the log is opened: true when its QSL queue table can be used (a log
// without one is usable; the queue's own code creates the table).
bool ConfigureQSLTable(const QString& pathname, bool onlyIfInLog);
// Opens the log's queue table PrintQueue, when the log has one, as the queue
// recordset sorted "OPERATOR, CALL, MYQTHID, QSO_BEGIN".
void OpenQSLRecordset(const QString& pathname, bool onlyWhenInLog);
// Closes the queue recordsets of the open log.
void CloseQSLRecordset();
// Closes and forgets the queue recordsets (tests).
void ResetQSLQueueState();
// The queue recordset (not set when the log has no queue table).
dao::Recordset GetQSLRecordset();
// The current QSL destination (0-10; -1 while none has been chosen).
int GetCurrentQSLMode();

} // namespace DXQSLModule
