#pragma once

#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"
#include "qsl/queue/QueuePass.h"

#include <QString>

// Putting log QSOs into the QSL queue: the entry made from one QSO, the
// entry of a short-wave listener's report, and the queue display brought up
// to date after entries were added.
namespace DXQSLModule {

enum class QueueOutcome {
    Added,  // a new entry
    Merged, // the QSO was queued already (its entry's NEEDED raised when needed)
    Refused // an apostrophe in the callsign or a value too long for its field
};

// Queues the QSO: a new entry with its sort keys, incidence, request letter
// and the myQTH's details, unless the queue holds it already (same callsign,
// band, mode and begin) or it is refused with a message (gathered into the
// pass's box while a pass runs). Outside a pass the queue display is opened
// again on its last entry and the main window's caption rebuilt.
QueueOutcome AddToQSL(const QSORecord& qso, bool needed, bool noConfirmationRequest);
QueueOutcome AddToQSL(const dao::Recordset& qsos, bool needed, bool noConfirmationRequest);

// The entry AddToQSL stores for the QSO, all but its INCIDENCE, UNIQUE and
// UNIQUE_ADDRESS; signature receives the QSO's destination signature (its
// trimmed QSL route and its myQTH's postal address).
QueueEntry BuildQueueEntry(const QSORecord& qso, bool needed, bool noConfirmationRequest, QueuePass& pass,
                           QString& signature);

// A frequency written "#.######" (six decimals at most, no leading zero,
// the locale's decimal separator always written): 14 gives "14.".
QString QueueFrequencyText(double frequency);

// Queues a short-wave listener's report of the QSO: always a new entry, with
// the listener's callsign as its destination.
void AddSWLToQueue(const dao::Recordset& qsos, const QString& swlCallsign, const QString& qslMessage);

// Opens the queue display again in its order (entries added through the
// queue's own cursor come in), on its last entry when toLast, else on its
// first; the main window's caption follows.
void RefreshQueueDisplay(bool toLast);

} // namespace DXQSLModule
