#pragma once

#include "platform/dao/Recordset.h"
#include "reference/BandTable.h"

#include <QString>

// Reading QSO items by item number, and the band of a frequency.
namespace CorvelModule {

// The item's value on the recordset's current row (the edited value during an
// edit) as text. A Null or unreadable value gives "0" for items 4, 39 and 54
// and Double or Single items, "-1" for Long items, "" otherwise.
QString GetQSOField(const dao::Recordset& qsoRecordset, int item);

} // namespace CorvelModule
