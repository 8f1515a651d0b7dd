#pragma once

#include <QString>
#include <QtGlobal>

// The Helvetia 26 report: the 26 cantons of Switzerland (entity 287) worked
// and confirmed by paper card in fourteen sections (Mixed, CW, Phone,
// Digital, FT8 and the bands 160-10 m), each canton with its best QSO, then
// a canton-by-section grid and the 5-, 6- and 9-band counts. A QSO's canton
// is the code in its State item.
namespace HelvetiaModule {

// The index 0-25 of the canton code in the award's order (AG, AR, AI, BL,
// BS, BE, FR, GE, GL, GR, JU, LU, NE, NW, OW, SH, SZ, SO, SG, TI, TG, UR,
// VD, VS, ZH, ZG), in any case; -1 for any other text, a code with blanks
// around it included.
qint16 SwissCantonIndex(const QString& code);
// The code of the canton index; empty outside 0-25.
QString SwissCantonName(qint16 index);

// "<folder>/<callsign> Helvetia 26 <yyyy-mm-dd>.txt".
QString HelvetiaReportPathname(const QString& callsign, double now);

// Writes the report of the Log Page Display's QSOs and opens it, unless
// appended (the report append flag) or aborted. An empty pathname gives the
// default one, stored back into the argument, and an empty display is told;
// with a pathname (a script) an empty display writes nothing, silently. The
// canton names come from the primary subdivision database (blank when it
// has none).
void GenerateHelvetiaReport(QString& pathname);

} // namespace HelvetiaModule
