#pragma once

#include <QStringList>

// The user-defined items of the open log: their definitions (the Settings
// rows UDFCaption0-7, UDFADIF0-7, ...) and their bindings to the NPOTA,
// MY_SOTA_REF, POTA and WWFF reference items.
namespace UserDefinedFieldsModule {

// Builds the table of the twelve style names of a user-defined item (once,
// at start-up).
void Initialize();
// "Integer", "Positive Integer", "Number", "Positive Number",
// "Alphanumeric", "Lower Alphanumeric", "Upper Alphanumeric", "Alphabetic",
// "Lower Alphabetic", "Upper Alphabetic", "List", "Comma-delimited List".
const QStringList& UDFStyle();

// Loads the eight definitions of the open log and binds the user-defined
// items whose ADIF field is one of the reference items (UDFADIF<i> equal to
// "NPOTA", "MY_SOTA_REF", "POTA" or "WWFF" binds Item::FirstUserDefined + i).
void LoadSettings();

// The keystroke filter of user item `index` (0-7) for a character code typed
// into a box holding `text`: the code to insert (converted to the style's
// case) or 0 to refuse it. Ctrl+C, Backspace, Ctrl+V and Ctrl+X always pass.
// The style is the one the open log stores for the item; a failure gives the
// key back unchanged.
int ProcessUDFKeystroke(int index, int key, const QString& text);
// The style filter itself, for a style name.
int FilterUDFKeystroke(const QString& style, int key, const QString& text);

// Forgets the style table, which the next use builds again (tests).
void ResetUserDefinedFieldsState();

} // namespace UserDefinedFieldsModule
