#pragma once

#include <QString>
#include <QtGlobal>

// How much an award still wants a slot, from the letters of its progress
// table: "V" verified, "F" or "C" confirmed, "W" or "R" worked but not
// confirmed, anything else unworked.

namespace IOTAModule {
// 7 for "V", 4 for "F" or "C", 2 for "W" or "R", 0 for anything else.
qint16 GetIOTAProgress(const QString& status);
} // namespace IOTAModule

namespace VUCCModule {
// The need of a grid square on a VUCC band column (not -1): 1 when the grid
// is unworked, or the band slot is unworked and tracked; else 2 when the
// grid, or the tracked band slot, is worked but not confirmed; else 7 when
// the grid is verified and the band slot verified or not tracked; else 4.
qint16 GetVUCCProgress(const QString& mixed, qint16 bandColumn, const QString& bandStatus);
} // namespace VUCCModule

namespace WAZModule {
// The need of a zone: Mixed (WAZMixedCheck), the band column (not 2), the
// mode column (not 14) and their band-mode slot in BandModes, each as its
// box tracks it.
qint16 GetWAZProgress(const QString& mixed, qint16 bandColumn, const QString& bandStatus, qint16 modeColumn,
                      const QString& modeStatus, const QString& bandModes);
} // namespace WAZModule

namespace MarathonModule {
// As the others, never 7: the Marathon needs no confirmation.
qint16 GetMarathonProgress(const QString& mixed, qint16 bandColumn, const QString& bandStatus, qint16 modeColumn,
                           const QString& modeStatus);
} // namespace MarathonModule

namespace WASModule {
qint16 GetWASProgress(const QString& mixed, qint16 bandColumn, const QString& bandStatus, qint16 modeColumn,
                      const QString& modeStatus);
} // namespace WASModule

namespace WPXModule {
qint16 GetWPXProgress(const QString& mixed, qint16 bandColumn, const QString& bandStatus, qint16 modeColumn,
                      const QString& modeStatus);
// The mode table's WPX phone, CW or digital flag of a mode; false for an
// empty or unknown mode.
bool CountsForWPXPhone(const QString& mode);
bool CountsForWPXCW(const QString& mode);
bool CountsForWPXDigital(const QString& mode);
} // namespace WPXModule

namespace WAZStatusString {
// A new status string: 88 blanks.
QString Initialize();
// The 1-based place of a band column (3 ...) and mode column (15 ...) in a
// zone's BandModes text: (band - 2) + 11 x (mode - 15), worked out in 16-bit
// arithmetic with no range check; -1 (reported) when that overflows. Also
// the element of the WAZ band-mode tracking boxes.
int GetIndex(int bandColumn, int modeColumn);
// A place (a band-mode box's element) back to its band column, (p mod 11) +
// 2, and its mode column, (p div 11) + 15. Places that are multiples of 11
// (the 2 m cells) give band column 2.
int GetBandIndex(int position);
int GetModeIndex(int position);
// The letter of the slot in a BandModes text; "" unless the text has 88
// characters, the band column is above 2 and the mode column above 14.
QString GetProgress(const QString& bandModes, int bandColumn, int modeColumn);
// The text with the slot's letter replaced by the first letter of status, in
// upper case; unchanged unless it has 88 characters and status is not empty.
QString SetProgress(const QString& bandModes, int bandColumn, int modeColumn, const QString& status);
} // namespace WAZStatusString
