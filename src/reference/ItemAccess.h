#pragma once

#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/dao/Recordset.h"
#include "reference/BandTable.h"

#include <QString>
#include <QtGlobal>

// The accessors through which the program uses the QSO item numbering (0-125,
// the index of the QSO item table): whether an item is entered through a
// selector, and its value on a recordset's current row. (An item's field name
// and text size, FieldName and FieldWidth, stand beside the item table in
// logdb/QSOTableDefinitions.h.)
namespace CorvelModule {

// The 42 items entered through a selector of the main window (besides the
// user-defined items of the list style).
inline constexpr qint16 kFieldComboItems[] = {0,  2,   5,   8,   9,   15,  21,  22,  26,  31,  33,  35,  36,  38,
                                              40, 41,  42,  45,  46,  49,  52,  55,  56,  70,  71,  75,  76,  79,
                                              81, 84,  95,  101, 102, 103, 105, 113, 114, 115, 116, 119, 121, 123};

// True when the item is entered through its selector of the main window:
// the user-defined items 86-93 while their style selector shows "List", the
// other items by their selector flag. False (and error 9 in the error log)
// outside 0-125.
bool FieldIsCombo(qint16 item);
// Sets every item's selector flag: false, then true for the items entered
// through a selector.
void ClearFieldComboFlags();
void SetFieldComboFlags();

// The value of DXCC progress field 0-19 on the recordset's current row; ""
// for Null, an index outside 0-19 or any failure. Never reports.
QString GetProgressField(const dao::Recordset& progressRecordset, int index);

} // namespace CorvelModule
