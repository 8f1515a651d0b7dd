#pragma once

#include <QtGlobal>

namespace CorvelModule {

// Marks the first QSO of every callsign among the QSOs of the Log Page
// Display (callsigns trimmed and compared case aside; a blank one is never
// marked): its Select item "Y", every other QSO's "N". The first is the one
// begun earliest (a QSO without a begin before every other), of two begun
// alike the one stored first. The marks are written in one batch, committed
// as the progress frame is let through; a failure part way leaves the marks
// written so far, and the error log says why. "The current log contains no
// QSOs" when the display shows none; a work store that cannot be deleted or
// made is told and every QSO's mark is then "N". The QSOs marked "Y"; -1
// when no log is open.
qint64 FindFirstQSOs();

} // namespace CorvelModule
