#pragma once

#include <QString>

// The import of a WPX award credit spreadsheet: the QSOs granted WPX credit,
// one sheet per award category.
namespace WPXModule {

// The import on the open log: the backup offered, the workbook (.xls or
// .xlsx) chosen; on each sheet MIXED, SSB, CW or DIGITAL (any letter case),
// from row 2 to the first row whose column A is empty, each row (A call, B
// prefix, C date, D band, F continent) matched to the earliest QSO of the Log
// Page Display with that call on that day, band, mode category and
// continent; its PFX filled in or corrected, WPXVerified set to "V" unless
// the credited prefix is wrong (compared as the sheet has it, a lower-case
// k1 not being K1);
// one action line per row, the summary of the counters, the counters window
// kept current; all award progress recomputed at the end when a QSO
// changed and WPX progress is tracked (not when the run failed part way).
// Holds the command flag while it reads; gives the report's pathname (""
// when nothing was written).
QString UpdateWPXAwardCredit();

} // namespace WPXModule
