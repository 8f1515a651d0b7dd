#pragma once

#include <QByteArray>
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
// "NPOTA", "MY_SOTA_REF", "POTA" or "WWFF" binds Item::FirstUserDefined + i);
// fills the selectors of the List-style items from their list files
// (LoadUDFCombo), and has the main window show each item's selector or box.
void LoadSettings();

// The labels of user item `index` (0-7) in the main, Capture and Capture
// Layout windows show its caption (each its design caption without one).
void ShowUDFCaption(int index);

// The caption of user item `index` (0-7) as the open log defines it
// (Settings row "UDFCaption<index>"), without leading and trailing blanks.
QString UDFCaption(int index);
// Whether user item `index` is imported and exported under its caption as
// ADIF tag: never without a caption or when the caption is a tag the ADIF
// import reads itself; else the stored "UDFADIF<index>" flag, and without one
// the registry's Configuration, ImportUnrecognized.
bool UDFADIF(int index);

// The most entries a list file gives.
inline constexpr int kMaxUserItemListEntries = 32767;
// The entries of a user item's list file: one per line, exactly as read
// (blanks and empty lines kept, in the file's order), the text read as
// UTF-8 when it is, else as Windows-1252. A line ends at a carriage return,
// a line feed or both. The end of the file ends the last line, and a line
// end at the very end starts no further entry. At most kMaxUserItemListEntries; `more` tells
// whether the file held more lines.
QStringList UserItemListEntries(const QByteArray& file, bool* more = nullptr);
// Reads the list file of user item `index` (0-7), which the open log names
// (Settings row "UDFPathname<index>"), into the item's selector in the main
// window, in place of its entries: none for a blank pathname or one that
// names no file; with a message when the file holds more entries than are
// taken. A failure is reported to the error log, the entries read before it
// staying.
void LoadUDFCombo(int index);

// The keystroke filter of user item `index` (0-7) for a character code typed
// into a box holding `text`: the code to insert (converted to the style's
// case) or 0 to refuse it. Ctrl+C, Backspace, Ctrl+V and Ctrl+X always pass.
// The style is the one the open log stores for the item; a failure gives the
// key back unchanged.
int ProcessUDFKeystroke(int index, int key, const QString& text);
// The style filter itself, for a style name.
int FilterUDFKeystroke(const QString& style, int key, const QString& text);

// The settings of the eight user-defined items as one record (for item i,
// fields "UDFCaption-i", "UDFInitialize-i", "UDFAlign-i", "UDFStyle-i",
// "UDFDefault-i", and for a List item "UDFPathname-i" holding its list's
// entries, each a field named by its index), and its conveyance to the
// digital-mode sibling ("conveyalludfparameters").
QString AllUDFSettingsRecord();
void ConveyAllUDFSettings();

// The item's label in its progress report and selector: its caption, or
// "User Item <index>" without one; "" outside 0-7.
QString UDICaption(int index);
// The values a QSO's item text gives the report: the text trimmed of blanks,
// quotes turned into grave accents and control characters into blanks; a
// comma-delimited list cut at its commas into its non-empty trimmed pieces.
QStringList UserItemReportValues(const QString& text, bool commaList);
// The progress report of user item index (0-7) over the QSOs the Log Page
// Display shows: each distinct value (letters of any case alike) worked,
// requested or confirmed, with the QSO that shows it; LoTW and eQSL
// confirmations count as the item's award flags say. An empty pathname is
// an interactive run: the default pathname is made and stored back.
void GenerateUDIReport(int index, QString& pathname);

// Forgets the style table, which the next use builds again (tests).
void ResetUserDefinedFieldsState();

} // namespace UserDefinedFieldsModule
