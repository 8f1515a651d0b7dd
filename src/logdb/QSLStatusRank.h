#pragma once

#include <QString>

namespace CorvelModule {

// The stronger of two QSL-received letters (any case): "V" over "M" over
// "B" over "E" over "Y"/"S" (as "Y") over "R" over an empty, " ", "N" or
// "Q" (as " ") over "X" and other texts (as ""); an "I" in either gives "".
QString GetStrongerQSLStatus(const QString& status1, const QString& status2);

} // namespace CorvelModule
