#pragma once

#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"
#include "qsl/queue/QSLQueueAdd.h"
#include "qsl/queue/QueueProgressCells.h"

// The commands that fill the QSL queue from the log: one QSO (the log
// grid's pop-up, Quick QSL, each QSO of Add Requested), the needed QSOs with
// their same-call and same-manager variants (Add Needed), the requested
// ones (Add Requested) and every displayed QSO (Add All).
namespace DXQSLModule {

// Queues one QSO, marking the DXCC and WAZ cells it can confirm "Q" for the
// card destinations once it has an entry. As an added request (Add
// Requested) the options "Add Requested never request confirmation" and
// "Add Requested no dup band-modes" apply; search holds the QSOs in which
// an earlier card to the same callsign, band and mode is looked for.
QueueOutcome AddQSOToQueue(const QSORecord& qso, dao::Recordset* search, ProgressCells* dxcc, ProgressCells* waz,
                           bool addRequestedOperation);

// The log grid's pop-up "Add to QSL Queue": the current QSO queued (refused
// for LoTW without a station location or with another station callsign),
// the destination frozen, the award displays refreshed.
void AddCurrentQSOToQueue();

// Add Needed, Add Requested and Add All over the Log Page Display (the
// caller holds the command lock).
void GenerateNeededQSLs();
void GenerateRequestedQSLs();
void GenerateLogPageDisplayQSLs();

// Queues the other QSOs of the Log Page Display made with the same base
// callsign or the same QSL manager as the QSO just queued, as the two
// "Add Needed requests all with same ..." options say.
void GenerateNeededQSLVariants(const QSORecord& qso);

// The Sent Via letter of the first checked "Add Needed sets Sent Via"
// option (Bureau, Direct, Electronic, Reply card); "" for none.
QString AddNeededSentVia();
// The QSO's received letter once a QSL has been requested for it: "R",
// unless it holds a confirmation letter (Y, S, V, E, B, M), which stays.
QString RequestedReceivedLetter(const QString& received);

// The end of a fill pass: the queue sorted "OPERATOR, CALL, QSO_BEGIN" (the
// grid's sort flags reset), on its first entry and the destination frozen
// while it holds entries.
// state, when given, tells the step: counting when the queue is counted,
// frozen once the destination is frozen.
void FinishQueueFill(int* state = nullptr, int counting = 0, int frozen = 0);

// For tests: the passes without their indexes and caches (every search
// made as the walk meets it), to compare their results.
void SetQueuePassIndexes(bool enabled);
bool QueuePassIndexes();

} // namespace DXQSLModule
