#pragma once

#include <QString>
#include <QtGlobal>

// The Worked All ITU Zones report: an HTML page of the zones the Log Page
// Display's QSOs worked and confirmed by paper card, overall, on nine bands,
// as a 5-band score (80-10 m) and a WARC score (30, 17, 12 m), with the QSO
// that earns each zone. Nothing of it is kept in the log, except the ITU
// zones it fills in for QSOs that had none.
namespace WITUModule {

// The zones of the award: 1-75, 78 and 90.
bool WITUZoneValid(int zone);

// Band index 3 (160 m) ... 12 (6 m) for the band name in any case, 2 for any
// other band or a QSO before the award's start (1945-11-15).
qint16 WITUBandIndex(const QString& band, double qsoDate);
// Mode index 15 SSB, 16 CW, 17 RTTY, 18 AM, 19 SSTV, 20 PSK (PSK, PSK31,
// PSK63, PSK125, PSK250), in any case; 14 for any other mode.
qint16 WITUModeIndex(const QString& mode, double qsoDate);

// "<folder>/<callsign> Worked All ITU Zones <yyyy-mm-dd>.htm".
QString WITUReportPathname(const QString& callsign, double now);

// Writes the report and opens it in the browser. An empty pathname gives the
// default one, stored back into the argument, and an empty display is told;
// with a pathname (a script) an empty display writes nothing, silently. The
// file is always replaced. A QSO without an ITU zone gets its callsign's at
// the QSO's own date (one lookup per callsign and day), stored in the QSO
// and listed in the report; a QSO whose zone is no number of 0-90 counts
// nowhere and is listed as skipped.
void GenerateWITUReport(QString& pathname);

} // namespace WITUModule
