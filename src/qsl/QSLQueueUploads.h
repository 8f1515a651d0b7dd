#pragma once

#include <QString>

// The queue's completion in the log (Update Log) as the queue uploads of the
// LoTW and eQSL clients rely on it. (The dispatch: PrintQSLQueue,
// qsl/QSLQueueFiles.h.)
namespace DXQSLModule {

// Update Log for the LoTW and eQSL destinations: each enabled entry whose
// QSL_DATE holds a date other than 4000-01-01 marks its logged QSO sent on
// that date (the received item becoming "R" when it holds no confirmation),
// raises the QSO's award progress and leaves the queue.
void ProcessPrintedQSLs();

} // namespace DXQSLModule

// Installs the queue's side of what the online clients ask of it
// (online/QSLQueueLink.h).
void InstallQSLQueueUploadLinks();
