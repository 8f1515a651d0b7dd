#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// Reading QSO items by item number, and the band of a frequency.
namespace CorvelModule {

// The item's value on the recordset's current row (the edited value during an
// edit) as text. A Null or unreadable value gives "0" for items 4, 39 and 54
// and Double or Single items, "-1" for Long items, "" otherwise.
QString GetQSOField(const dao::Recordset& qsoRecordset, int item);

// Loads the band table from a band file ("name,lower,upper" in MHz per line);
// an empty pathname means Databases/DefaultBands.txt in the program's folder.
void LoadBandTable(const QString& pathname = QString());
// The name of the first band containing the frequency; "" for 0 or when none does.
QString GetBandNameForFreq(double frequencyMHz);

} // namespace CorvelModule
