#pragma once

#include <QString>
#include <QtGlobal>

// US state names and Canadian province positions.
namespace CorvelModule {

// "Massachusetts" for "MA" (either case); "" for anything else, DC included.
QString StateName(const QString& abbreviation);
// "MA" for "Massachusetts" spelled exactly (either case, no extra blanks); "" otherwise.
QString StateAbbreviation(const QString& name);
// 1-13 in the province order AB BC MB NB NL NS NT NU ON QC SK PE YT (exact
// case; filled by InitializeProvinceAbbrevArray); 0 otherwise.
qint16 ProvinceIndex(const QString& abbreviation);

} // namespace CorvelModule
