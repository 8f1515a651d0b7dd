#pragma once

#include <QString>

// The user-defined items (Item::FirstUserDefined to Item::LastUserDefined) as
// import tags and tab-delimited columns: by their caption and by their ADIF
// name.
namespace ADIF {

// At the start of every import: reads the eight items' captions and ADIF
// marks (UserItemADIFLink) for the import, and sets the flag that lets
// unknown tags and columns be tried against the items marked for ADIF.
void SetImportUDFADIFFlag();
// True when at least one item was marked for ADIF at the last start.
bool ImportUDFADIFFlag();

// The item of the first user-defined item marked for ADIF whose caption in
// small letters is the tag name (for "pota_ref": "pota" or "pota_ref"); -1
// when none, and always while the flag is not set. fieldName in small letters.
int UserItemForADIFName(const QString& fieldName);
// The item of the first user-defined item whose caption in small letters is
// `caption` (the rest of a tab-delimited column "udf_<caption>"); -1 when none.
int UserItemForCaption(const QString& caption);

} // namespace ADIF
