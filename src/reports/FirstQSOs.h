#pragma once

#include <QtGlobal>

namespace CorvelModule {

// Marks the chronologically first QSO of every callsign of the open log
// (callsigns compared case aside): its Select item "Y", every other QSO's
// "N", in one transaction (a failure leaves every mark as it was). Two QSOs
// of a callsign begun in the same second: the one with the lower QSO number
// is the first. The QSOs marked "Y"; -1 when the marks could not be written
// (the error log says why) or no log is open.
qint64 FindFirstQSOs();

} // namespace CorvelModule
