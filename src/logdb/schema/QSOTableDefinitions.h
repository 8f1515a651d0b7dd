#pragma once

#include "logdb/schema/FieldDefinitions.h"
#include "logdb/Items.h"

#include <array>

// The QSO item table: item number 0-125 to the name, size and field type of
// its column in table QSOs. Built once at start-up and read-only afterwards.
namespace CorvelModule {

inline constexpr int kQSOFieldCount = Item::Count;

struct QSOItemDefinition : FieldDefinition {
    bool Selector = false; // edited through a selector in the main window (set by the combo set-up)
};

// The table; entries stay empty until InitializeQSOTableDefinitions has run.
std::array<QSOItemDefinition, kQSOFieldCount>& QSOTableDefinitions();

// Fills the names, sizes and types of all 126 items.
void InitializeQSOTableDefinitions();

// The field type code of an item; 0 (and error 9 in the error log) for a
// number outside 0-125.
qint16 GetQSOFieldType(qint16 item);

// Shorthands for the entries of an item (no range check).
const QString& QSOFieldName(int item);
qint16 QSOFieldSize(int item);
qint16 QSOFieldType(int item);

// The item's field name; "" (and error 9 in the error log) outside 0-125.
QString FieldName(qint16 item);
// The item's text size (0 for items that are not text); 0 (and error 9 in
// the error log) outside 0-125.
qint16 FieldWidth(qint16 item);

} // namespace CorvelModule
