#pragma once

#include "logdb/qso/SignalReports.h"
#include "reference/NewQSODefaults.h"

#include <QString>
#include <QtGlobal>

// The configured defaults a new QSO takes (the propagation mode, the power
// and the special-callsign tags in reference/NewQSODefaults.h), and small
// services beside them.
// AudibleFeedback is declared in QSOEditState.h, DefaultFieldValue in
// QSOItemValues.h.
namespace CorvelModule {

// The power without the trailing zeros of its fraction ("100.50" gives
// "100.5", "100.00" gives "100"); a whole number in the form "#" ("" for 0).
QString FormattedPower(const QString& power);
float MaxSingle(float a, float b);

} // namespace CorvelModule
