#pragma once

#include <QString>
#include <QtGlobal>

// The contest analysis of the Log Page Display's QSOs: a comma-separated
// file scored by fixed rules. QSOs with Canada (entity 1) and the United
// States (291) neither count nor score; every other QSO counts 3 points; a
// multiplier is an entity on one of the bands 160, 80, 40, 20, 15 and 10 m.
namespace ContestModule {

// 0-5 for "160M", "80M", "40M", "20M", "15M", "10M" in any case; -1 for any
// other band.
qint16 ContestBandIndex(const QString& band);

// "<folder>/<callsign> Contest Analysis <yyyy-mm-dd>.csv".
QString ContestAnalysisPathname(const QString& callsign, double now);

// Writes the file: the header, then one line per QSO with an entity number
// (a QSO without one gives none), in the display's order. The frequency is
// written in kHz with a decimal point whatever the locale. A QSO whose
// entity number lies above 600 (no entity has one) gets no line; it is
// written to the error log and the run goes on. The file is appended to
// while the report append flag is set, and is not opened for the operator.
// An empty display writes nothing. The caller holds the command lock.
void AnalyzeContestQSOs();

} // namespace ContestModule
