#pragma once

#include "adif/AdifParse.h"

#include <QString>

namespace ADIF {

// The tag handling: puts a tag's value into its QSO item, myQTH tag or record
// slot of the record of the call's context, converted as the tag asks. fieldName is the tag's
// name in small letters. Unknown tags are ignored.
void ImportTag(const QString& fieldName, const QString& value, const ParseCall& call);

} // namespace ADIF
