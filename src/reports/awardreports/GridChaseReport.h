#pragma once

#include <QString>
#include <QtGlobal>

// The Grid Chase report of the current year up to the current month: each
// distinct grid square, band and mode group worked in a month counts once in
// that month, as worked (W), confirmed through LoTW with the square (C) or on
// a LoTW-confirmed QSO whose square LoTW did not confirm (U); the year's
// figures are the sums of the months, and the current month's squares are
// tabled by band and mode group. The working data is a hash in memory keyed
// by month and upper-cased grid square.
namespace GridChaseModule {

// The fifteen bands 160m-23cm (any case) by index 0-14; -1 for another band.
qint16 GCBandIndex(const QString& band);
// "160M" ... "23CM" ("1.25m" as such); "" for another index.
QString GCBandName(qint16 index);
// 2 phone, 1 digital, 0 CW by the mode table's DXCC groups; -1 for none.
qint16 GCModeIndex(const QString& mode);
// The 1-based place of a band and mode group in a status string of 45
// (band + 1 + 15 x mode).
qint16 GetIndex(qint16 band, qint16 mode);
// The letter at the place; "" when the string is not 45 long or an index
// is negative.
QString GetProgress(const QString& status, qint16 band, qint16 mode);
// The string with the mark's first letter (upper case) at the place;
// unchanged for a string not 45 long, an empty mark or no place.
QString SetProgress(const QString& status, qint16 band, qint16 mode, const QString& mark);

// To the pathname ("" for the default, which is left in it). An empty Log
// Page Display is told (silently with a pathname); a filtered one is
// offered to be cleared first.
void GenerateGridChaseReport(QString& pathname);

} // namespace GridChaseModule
