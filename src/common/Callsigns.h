#pragma once

#include <QString>

// Rules for amateur-radio callsigns and the references derived from them.
// Pure functions of their arguments; a failure inside one is reported to the
// error log and gives the neutral result (False or the empty text).
namespace Common {

// Strict form test: at most 13 characters before trimming, no inner blank,
// only letters A-Z/a-z, digits (or the slashed zero "Ø") and "/", with at
// least one letter and one digit.
bool IsCallsign(const QString& value);

// Lenient test: letters, digits, lone signs, blanks and "/" only, with at
// least one letter and one digit; no length limit.
bool ValidCallsign(const QString& text);

// The base callsign of a compound callsign (portable prefixes and suffixes
// removed). No trimming and no change of case.
QString BaseCallsign(const QString& text);

// WPX prefix of a callsign without "/": the text through its last digit
// (at most 8 characters), or the first two characters and "0".
QString WPXPrefix(const QString& text);

// WPX prefix of any callsign as typed or logged (blanks, a leading "!",
// portable prefixes and suffixes, call area suffixes).
QString GetWPXPrefix(const QString& text);

// True for an IOTA reference such as "EU-005" (continent, "-", 0-999).
bool IsIOTATag(const QString& text);

} // namespace Common
