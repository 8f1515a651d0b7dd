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
// "NPOTA", "MY_SOTA_REF", "POTA" or "WWFF" binds item 86 + i).
void LoadSettings();

} // namespace UserDefinedFieldsModule
