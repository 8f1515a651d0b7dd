#pragma once

#include <QString>

// Old or variant primary subdivision codes turned into the current ones, as
// the record importer and the recompute's checks correct them. A code that
// is already current (or unknown) comes back unchanged.
namespace ADIF {

// NF, LB, LAB -> NL; PQ -> QC; PEI -> PE.
QString CorrectCanadianProvince(const QString& code);
// FO -> FC; PS -> PU.
QString CorrectItalianProvince(const QString& code);
// MD -> VS.
QString CorrectSardinianProvince(const QString& code);
// The numeric province codes (11 Beijing ... 65 Xinjiang) -> their two letters.
QString CorrectChineseProvince(const QString& code);

} // namespace ADIF
