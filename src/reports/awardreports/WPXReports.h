#pragma once

#include <QString>

// The WPX award's reports of the Log Page Display's QSOs.
namespace WPXModule {

// The "Worked All Prefixes Progress" report: one numbered line per prefix of
// the displayed QSOs with its status letter in each column the WPX boxes
// show (Mixed, the eleven bands, SSB, CW and Digital), then the totals per
// status and column and the confirmed prefixes per source. One pass over
// the displayed QSOs in their stored order keeps each prefix's column
// states (prefixes compared as the layer's collation compares them), then
// the prefixes are listed in that collation's order; the display itself is
// left as it is. An abort lists no prefix (none is known whole).
// An empty pathname gives the default one, stored back into the argument.
// In Add-Unconfirmed mode the report goes to the Add-Unconfirmed file and
// one worked-only QSO of each listed prefix is offered to the QSL queue.
void GenerateWPXProgressReport(QString& pathname);

// "<folder>/<callsign> Worked All Prefixes Progress <yyyy-mm-dd>.txt".
QString WPXProgressReportPathname(const QString& callsign, double now);

} // namespace WPXModule
