#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Reading the CQ and ITU zone items. A zone is stored as a whole number
// without leading zeros; how a text is read depends on who reads it.
namespace CorvelModule {

enum class ZoneReading {
    // A number in the locale's form ("5", " 05", "5.0", "5,4" with a decimal
    // comma, "1e1"), rounded half to even, of the 16-bit range.
    LocaleNumber,
    // Digits only, with an optional sign and blanks around them ("5", " 05 ",
    // "-1"), of the 16-bit range; "5.0" is no zone.
    Digits,
    // The whole number the text begins with (blanks before it allowed), as a
    // 16-bit number: "5", "05", "5.7" and "5a" are 5; a text without leading
    // digits is zone 0, never none.
    LeadingDigits,
    // A number in the C form ("5", "5.7", "1e1"), its whole part: "5.7" is 5,
    // "-0.5" is 0; a text that is no number, or whose whole part leaves the
    // 32-bit range, is no zone.
    WholePart
};

// The zone a text holds; none for an empty text or one that is no zone of the reading.
std::optional<int> ParseZone(const QString& text, ZoneReading reading = ZoneReading::LocaleNumber);

// A row's zone as it is stored: an empty text stays, a zone is written
// without leading zeros, and a zone of 0 or a text that is no zone becomes empty.
QString StoredZoneText(const QString& text);

// A typed zone as it is stored: written without leading zeros (0 stays "0"),
// a text that is no zone of the reading becomes empty.
QString TypedZoneText(const QString& text, ZoneReading reading = ZoneReading::LocaleNumber);

} // namespace CorvelModule
