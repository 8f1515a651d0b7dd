#pragma once

#include "logdb/qso/QSORecord.h"
#include "qsl/queue/QueuePass.h"

#include <QString>

// The QSL queue entry of a log QSO: the fields that come from the QSO itself
// and from the myQTH it was made from, the same for a QSO queued and for a
// short-wave listener's report of it.
namespace DXQSLModule {

// The entry's fields taken from the QSO: its items, its frequencies written
// with frequencyDecimals decimals at most (empty unless above 0), its power
// in the locale's form, its solar figures without the "-1" of no value, and
// the myQTH's details when the QSO names a myQTH the pass knows. The caller
// adds the destination, the request letter, the notes and the sort keys.
QueueEntry QueueEntryFromQSO(const QSORecord& qso, QueuePass& pass, int frequencyDecimals);

} // namespace DXQSLModule
