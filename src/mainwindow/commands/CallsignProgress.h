#pragma once

#include <QString>

// A callsign's band and mode progress: one QSO raises the cell of its band
// and mode in a 44-letter status string.
namespace CorvelModule {

// The status string with the cell of the band and mode raised to the level
// the QSO's statuses earn (card received and sent, LoTW received, and eQSL
// received while eQSL confirmations count; upper-case letters): worked W,
// card requested R, confirmed F, partial card credit E, B, M, verified V. A
// cell only rises; an invalid status ("I") raises nothing. A string that is
// not 44 letters long, or a band or mode without a cell, comes back as it is.
QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd,
                               const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                               const QString& statusString);

} // namespace CorvelModule
