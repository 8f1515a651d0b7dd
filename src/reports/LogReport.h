#pragma once

#include <QString>

// The log report: a plain-text listing of the QSOs of the Log Page Display,
// in its order, with the columns the log grid shows.
namespace CorvelModule {

// The report file of the Report button: the report folder, the station
// callsign made safe for a file name, " Log ", the date as yyyy-mm-dd and
// ".txt".
QString LogReportPathname(const QString& callsign, double date);

// A grid column's width in report characters: its width (twips) taken to
// a whole number, over the width of a "1" (twips), plus one, taken to a
// whole number; halves go to the even neighbour both times.
int LogReportColumnWidth(double twips, double digitTwips);

// Writes the report to the pathname (headed with the report date). An empty
// display writes nothing; a file that cannot be opened is told. The Abort
// button of the progress frame stops it at the next row.
void GenerateLogReport(const QString& pathname, double reportDate);

} // namespace CorvelModule
