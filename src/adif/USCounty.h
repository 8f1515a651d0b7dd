#pragma once

#include <QString>

namespace ADIF {

// The county in the program's form: the state upper-cased, ",", and the
// county name, dropping any part of the given county up to a comma and
// replacing known variants of the state's county names. The ARRL section
// only decides between some Maryland and District of Columbia counties.
QString CorrectUSCounty(const QString& state, const QString& county, const QString& arrlSection);

} // namespace ADIF
