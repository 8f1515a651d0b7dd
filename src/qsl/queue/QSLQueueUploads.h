#pragma once

#include <QList>
#include <QString>

// The queue's completion in the log: Update Log after the queue was sent,
// Clear in its place. (The dispatch: PrintQSLQueue, qsl/queue/QSLQueueFiles.h.)
namespace DXQSLModule {

// Update Log: each enabled entry whose QSL_DATE holds a date other than
// 4000-01-01 (it was printed, written or uploaded) marks its logged QSO sent
// on that date for the current destination, raises the award cells queueing
// marked "Q" to "R" and leaves the queue; SWL entries just leave it. Entries
// not yet sent, disabled ones and those whose QSO is not found stay. The
// caller holds the command lock. Every caller (the button, Quick QSL, an
// upload's end) first has an invalid current QSO corrected.
void ProcessPrintedQSLs();

// Clear: every entry removed; the award cells queueing marked "Q" back to
// "W" and the QSO's received item as it was before queueing (where the QSO
// still holds the "R" that queueing wrote). Asks first unless skipQuestion.
// The caller holds the command lock.
void ClearQSLDatabase(bool skipQuestion = false);
// Clear's restore for the entries with these row ids alone, which are then
// removed (a Quick QSL upload that did not go out takes back only its own
// entries).
void RestoreQueueEntries(const QList<qint64>& rowids);

} // namespace DXQSLModule

// Installs the queue's side of what the online clients ask of it
// (online/QSLQueueLink.h).
void InstallQSLQueueUploadLinks();
