#pragma once

#include <QString>
#include <QtGlobal>

// The ten colours of callsigns and log rows (red + 256 * green + 65536 *
// blue): the operator's own, kept in section Configuration, or, while the
// configuration option "Use Pelvatch's callsign colors" is set and enabled,
// the spot collector's, read from its settings (application "Pelvatch",
// section "Spot") and copied into the operator's own.
namespace DDEClientModule {

enum LogPageColorIndex : int {
    LogPageDisplayFontColorConfirmed = 0,
    LogPageDisplayFontColorUnconfirmed = 1,
    LogPageDisplayFontColorBandModeUnworked = 2,
    LogPageDisplayBackgroundColorNormal = 3,
    LogPageDisplayBackgroundColorLotW = 4,
    LogPageDisplayFontColorUnworked = 5,
    LogPageDisplayFontColorVerified = 6,
    LogPageDisplayFontColorSpecial = 7,
    LogPageDisplayBackgroundColoreQSL = 8,
    LogPageDisplayBackgroundColorLotWeQSL = 9,
};
inline constexpr int kLogPageColorCount = 10;

// Entry index of the table (0-9); the default colour until the table is
// loaded; 0 (black) for an index outside the table.
qint32 LogPageColorDisplayColor(int index);
// Puts a colour into an entry (0-9; nothing outside the table).
void SetLogPageColorDisplayColor(int index, qint32 color);
// The background of a station that is a LoTW member and/or an eQSL AG
// member (the log rows', the QSL queue's rows', the Capture callsign's);
// neither for one that is neither.
qint32 MembershipBackgroundColor(bool lotw, bool ag, qint32 neither);
// The entry's default colour; 0 outside the table.
qint32 DefaultLogPageDisplayColor(int index);

// The settings key of an entry: "BackgroundColor" + n for a background
// entry (3, 4, 8, 9) of the section "Configuration" (case-sensitive),
// "PaneColor" + n in every other case.
QString ColorSourceKey(const QString& section, qint16 index);

// Loads the table from the chosen source: makes the option usable when the
// spot collector's colours exist (its PaneColor4 reads other than -1) and
// unusable otherwise (InteropNotices::pelvatchColorsAvailable); reads the spot collector's
// ten colours while the option is set and usable, and then copies them into
// section Configuration, else the operator's own; a missing or unreadable
// value gives the entry's default. Writes the table to the debug log while
// diagnostics are on. Run when the sibling links start and when the option
// changes.
void InitializeLogPageDisplayColors();
// The spot collector's colours changed ("newspotcolors") or its link came
// up: while the option is set, its ten colours are read again (defaults for
// missing ones) and copied into section Configuration; when a background
// entry (3, 4, 8, 9, in that order) is too dark, every entry goes back to
// its default instead. Nothing while the option is not set.
void UpdateSpotColors();
// A background too dark for black text: its blue, green and red add up to
// 194 or less.
bool BackgroundColorTooDark(qint32 color);
// Every entry back to its default, saved in section Configuration, and the
// option cleared.
void DefaultLogPageDisplayColors();
// The table back to the default colours (tests).
void ResetLogPageColorsState();

} // namespace DDEClientModule
