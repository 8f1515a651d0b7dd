#pragma once

#include <QString>

namespace ADIF {

// True when the name (any case, spaces kept) is a tag the ADIF import reads
// for a purpose of its own, so a user-defined item cannot take it as its
// ADIF name; false for an empty name or one of spaces.
bool IsADIFField(const QString& name);

} // namespace ADIF
