#pragma once

#include <QString>

// The queue's dispatch to the online services and its completion in the log
// (Update Log): what the queue uploads of the LoTW and eQSL clients rely on.
namespace DXQSLModule {

// Processes the queue for the current destination: LoTW through
// SendLotWCards (returning with the command lock still held for the
// upload's completion), eQSL through SendeQSLCards.
void PrintQSLQueue(const QString& stationLocation, const QString& stationCallsign);
// Update Log for the LoTW and eQSL destinations: each enabled entry whose
// QSL_DATE holds a date other than 4000-01-01 marks its logged QSO sent on
// that date (the received item becoming "R" when it holds no confirmation),
// raises the QSO's award progress and leaves the queue.
void ProcessPrintedQSLs();

} // namespace DXQSLModule

// Installs the queue's side of what the online clients ask of it
// (online/QSLQueueLink.h).
void InstallQSLQueueUploadLinks();
