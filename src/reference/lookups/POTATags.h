#pragma once

#include <QString>

namespace POTADatabaseModule {

// A park reference (a prefix, "-" and a number) in its normal form: the
// prefix in upper case, a number of 1-3 digits zero-padded to 4 digits, one
// of 4-5 digits kept; empty when the text is not of that form.
QString NormalizePOTATag(const QString& text);

} // namespace POTADatabaseModule
