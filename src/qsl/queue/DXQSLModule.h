#pragma once

#include "platform/dao/Database.h"

#include <QString>

class QSLTab;

// The QSL queue's life cycle: the queue table PrintQueue of the log file,
// prepared before the log is opened, opened and bound to the QSL tab with it
// and closed with it; or, in older installations, the separate queue file
// "Databases/QSL.mdb", which stays the queue for the whole run while it
// holds entries.
namespace DXQSLModule {

// Module start-up (Initialize): the separate queue file is honoured when it
// holds entries and deleted when it holds none. A failure to handle it is
// told to the operator, and the queue then lives in the log.
void InitializeQueueStore();
// Module shutdown: closes the separate queue file's queue.
void TerminateQueueStore();

// Before the log is opened: finds or creates its table PrintQueue and brings
// it to its 87 current fields in one transaction. False (after telling the
// operator why, the file unchanged) when the log must not be opened.
bool ConfigureQSLTable(const QString& pathname, bool onlyIfInLog);
// Opens the queue of the open log (or of the separate file), sorts it
// "OPERATOR, CALL, MYQTHID, QSO_BEGIN", binds it to the QSL tab, restores the
// tab's QSL options, freezes the destination when the queue holds entries and
// enables the queue commands. GetQSLQueueOpen() is true only when every step
// worked.
void OpenQSLRecordset(const QString& pathname, bool onlyIfInLog);
// Closes the queue of the log (the separate queue stays open).
void CloseQSLRecordset();
// Closes and forgets the queue and the start-up state (tests).
void ResetQSLQueueState();

// The queue's display recordset (not set while the queue is closed) and its
// base recordset, whose sort is the queue's order.
dao::Recordset GetQSLRecordset();
dao::Recordset GetQSLBaseRecordset();
// Replaces the display recordset (the queue's sort).
void SetQSLDisplayRecordset(const dao::Recordset& rs);
bool GetQSLQueueOpen();
// The database that holds the queue: the open log's, or the separate file's.
dao::Database QueueDatabase();
// The entries of the open queue (0 while it is closed or unreadable); the
// main window's caption counts them.
int QSLQueueCount();
bool GetQSLQueueInLogFlag();
QString GetQSLDatabasePathname();
// True while the QSL options are being put into the tab's controls.
bool GetSuppressQSLInfoSave();
// The QSL cards printed on one sheet: 4 for the four-card page, 1 for each
// one-card page (the QSL configuration window's page layout sets it; any
// other number is taken as 4).
qint16 GetCardsPerSheet();
void SetCardsPerSheet(qint16 cards);
// The current QSL destination (0-10; -1 while none has been chosen;
// DXQSLModule::SetCurrentQSLMode sets it).
int GetCurrentQSLMode();

// The QSL tab the module drives while it exists (null without one).
QSLTab* QueueTab();
// The tab registers itself when made; clearing takes effect only for the
// tab registered.
void SetQueueTab(QSLTab* tab, QSLTab* leaving = nullptr);

} // namespace DXQSLModule
