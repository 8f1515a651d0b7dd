#pragma once

#include <QString>

// The Unique Callsigns report: one row per distinct callsign (case aside) of
// the Log Page Display's QSOs with its 29 counters (QSOs, the twelve bands,
// bands worked, the mode groups, confirmations and award credits), a totals
// row closing the table. The rows are counted in memory; nothing is left on
// disk but the report. The pathname: empty for the report's own name in the
// report folder (the pathname used is written back), else the script's.
namespace UniquesModule {

// The sort orders: by callsign, by QSO count, by bands worked; any other
// value sets no order (the callsigns in their own order, as met in a
// source sorted by callsign).
enum UniquesSort { kByCallsign = 0, kByQSOCount = 1, kByBands = 2 };

void GenerateUniquesReport(int sortOrder, QString& pathname);

// The sort of a click on the Uniques button given its mouse press's
// modifier state (1 Shift, 2 Ctrl, 4 Alt): Ctrl alone by QSO count, Alt
// alone by bands, anything else by callsign.
int UniquesSortOfShift(int shift);

} // namespace UniquesModule
