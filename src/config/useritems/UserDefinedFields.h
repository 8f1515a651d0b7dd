#pragma once

#include <QByteArray>
#include <QStringList>

namespace platform::forms {
class SharedEntries;
}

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

// Loads the eight definitions of the open log into the rows of the "User
// Items" tab (each control set as the operator would, so that its handler
// stores the value back and updates the windows that show the item): the
// caption trimmed, the ADIF flag (0 without a caption or for a tag the ADIF
// import reads itself; else the stored flag, else the registry's
// Configuration, ImportUnrecognized), the style ("Alphanumeric" when none),
// the list file of a List item, the default, the alignment and the progress
// report boxes. The four reference items are bound by caption, the first
// claimant keeping each. The main window's item changes are ignored
// meanwhile, and again heeded on every way out.
void LoadSettings();

// The savers: each stores value as the open log's Settings row of its key
// and item `index` (0-7), created when missing; those marked conveyed also
// send it to the digital-mode sibling as "<key>-<index>". With no log open
// nothing is stored.
void SaveCaptionSetting(int index, const QString& value);    // conveyed
void SaveStyleSetting(int index, const QString& value);      // conveyed
void SaveAlignSetting(int index, const QString& value);      // conveyed
void SaveDefaultSetting(int index, const QString& value);    // conveyed
void SavePathnameSetting(int index, const QString& value);
void SaveInitializeSetting(int index, const QString& value); // conveyed
void SaveADIFSetting(int index, const QString& value);
void SaveAwardEnableSetting(int index, const QString& value);
void SaveAwardeQSLSetting(int index, const QString& value);
void SaveAwardLoTWSetting(int index, const QString& value);

// Applies item `index`'s alignment ("" or "L" left, "C" centre, "R" right,
// anything else left) to its Capture box, its main-window box and its
// default box on the tab.
void AlignFields(int index);
// The text alignment an alignment selector's text gives.
int UDFAlignment(const QString& align);

// The labels of user item `index` (0-7) in the main, Capture and Capture
// Layout windows show its caption box's text (each its design caption
// without one).
void ShowUDFCaption(int index);
// The main and Capture windows enter user item `index` through its selector
// (`list`) or its box; the Capture window only on a row it shows.
void ShowUDFStyle(int index, bool list);

// The caption of user item `index` (0-7) as the open log defines it
// (Settings row "UDFCaption<index>"), without leading and trailing blanks.
QString UDFCaption(int index);
// Whether user item `index` is imported and exported under its caption as
// ADIF tag: never without a caption or when the caption is a tag the ADIF
// import reads itself; else the stored "UDFADIF<index>" flag, and without one
// the registry's Configuration, ImportUnrecognized.
bool UDFADIF(int index);
// The ADIF flag a log's stored values give an item: 0 without a caption or
// for a caption the ADIF import reads itself, else the stored flag, else 1
// when `importUnrecognized`.
int LoadedADIFFlag(const QString& caption, const QString& stored, bool importUnrecognized);

// Whether the progress report selector window has been loaded (its option
// captions then follow the items' captions).
void SetAwardSelectorLoaded();
bool GetAwardSelectorLoaded();

// The most entries a list file gives.
inline constexpr int kMaxUserItemListEntries = 32767;
// The entries of a user item's list file: one per line, exactly as read
// (blanks and empty lines kept, in the file's order), the text read as
// UTF-8 when it is, else as Windows-1252. A line ends at a carriage return,
// a line feed or both. The end of the file ends the last line, and a line
// end at the very end starts no further entry. At most kMaxUserItemListEntries; `more` tells
// whether the file held more lines.
QStringList UserItemListEntries(const QByteArray& file, bool* more = nullptr);
// Reads the list file of user item `index` (0-7), which the item's pathname
// box on the "User Items" tab names, into the item's three selectors (main
// window, Capture window, the tab's default selector), in place of their
// entries: none for a blank pathname or one that names no file; with a
// message when the file holds more entries than are taken, and a message
// naming the file when it cannot be read. The entries read are conveyed to
// the digital-mode sibling (as "UDFPathname-<index>", numbered from 1).
void LoadUDFCombo(int index);
// The one list of entries of user item `index` (0-7) that its three
// selectors show.
platform::forms::SharedEntries& UserItemList(int index);

// The keystroke filter of user item `index` (0-7) for a character code typed
// into a box holding `text`: the code to insert (converted to the style's
// case) or 0 to refuse it. Ctrl+C, Backspace, Ctrl+V and Ctrl+X always pass.
// The style is the one the item's style selector shows; a failure gives the
// key back unchanged.
int ProcessUDFKeystroke(int index, int key, const QString& text);
// The style filter itself, for a style name.
int FilterUDFKeystroke(const QString& style, int key, const QString& text);

// The definitions of the eight user-defined items as the rows of the "User
// Items" tab hold them, as one record (for item i, fields "UDFCaption-i",
// "UDFInitialize-i", "UDFAlign-i", "UDFStyle-i", "UDFDefault-i", and for a
// List item "UDFPathname-i" holding its default selector's entries, each a
// field named by its position from 0), and its conveyance to the
// digital-mode sibling ("conveyalludfparameters").
QString AllUDFSettingsRecord();
void ConveyAllUDFSettings();

// The item's label in its progress report and selector: its caption box's
// text trimmed, or "User Item <index>" without one; "" outside 0-7.
QString GetUDICaption(int index);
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
