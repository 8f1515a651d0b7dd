#pragma once

#include <QString>

namespace POTADatabaseModule {

// A park reference (a prefix, "-" and a number) in its normal form: a number
// of 1-3 digits zero-padded to 4 digits behind the prefix in upper case; a
// reference with a number of 4-5 digits is kept as typed (trimmed); empty
// when the number is not 1-5 digits of a 16-bit integer.
QString NormalizePOTATag(const QString& text);

} // namespace POTADatabaseModule
