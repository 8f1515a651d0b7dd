#pragma once

#include <QString>

// The WPX summary: an HTML page of how many distinct prefixes the Log Page
// Display's QSOs worked, confirmed, submitted and verified, for each of the
// eleven bands 160-6 m and all of them together, by WPX mode group (Phone,
// CW, Digital and all of them together). It reads the QSOs alone, whether
// WPX progress is tracked or not.
namespace WPXModule {

// "<folder>/<callsign> Worked All Prefixes Summary <yyyy-mm-dd>.htm".
QString WPXSummaryReportPathname(const QString& callsign, double now);

// Writes the page and opens it in the browser. An empty pathname gives the
// default one, stored back into the argument; a given one is used as it is.
// The file is always replaced. The display is sorted by PFX while the
// report runs and its own sort and position are put back at the end (after
// an abort too); the displayed QSOs are read once, in the order they are
// stored (the fastest to read), apart from it; each prefix keeps the marks
// its QSOs earn, prefixes told apart as the layer's collation tells texts
// apart ("w1" and "W1" are one prefix), and each count is the prefixes
// marked there. An abort leaves the file empty and opens nothing.
void GenerateWPXSummaryReport(QString& pathname);

} // namespace WPXModule
