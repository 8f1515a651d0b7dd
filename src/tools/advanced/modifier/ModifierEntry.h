#pragma once

#include <QString>

// The entry side of a bulk modification: which control takes an item's new
// value, and the key-by-key check of a typed value that decides the Mod
// button's state and tool tip (the tool tip is also the question the Mod
// command asks).
namespace AdvancedModifier {

enum class EntryControl { ValueList, EditableList, Text };

// The value list for items entered through a list (a list-style user item
// included), the editable list for QSLMsg, SAT_NAME, SAT_MODE and
// MS_SHOWER, the text box for every other item (State and CNTY among them).
EntryControl EntryControlFor(int item);

// "For all records in Log Page Display, set <name> to '<value>'".
QString ListToolTip(const QString& name, const QString& value);

// A typed value accepted (the value the command will use, and the Mod
// button's tool tip) or refused.
struct TextCheck {
    bool accepted = false;
    QString value;
    QString toolTip;
};

// The check of text typed for item (named name): date-times (a date, a tag
// or an interval such as "+1d", "-2h", "-seconds"), dates (empty clears,
// a date is written yyyy-mm-dd, or a tag), the callsign (upper case,
// trimmed, never empty) and free text.
TextCheck CheckModifierText(int item, const QString& name, const QString& text);

} // namespace AdvancedModifier
