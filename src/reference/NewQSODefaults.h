#pragma once

#include <QString>

// The configured propagation mode, transmit power and comment tags a new
// QSO takes, typed, captured or imported, read from the options.
namespace CorvelModule {

// The default propagation mode for a frequency in MHz: by range (HF below
// 30, VHF below 300, UHF above) when "by band" is enabled and the QSO has a
// frequency, else the general default; cut to PROP_MODE's width. Failures
// reach the caller.
QString GetDefaultPropMode(double theFreq);
// The default TX power for a band and a mode: by mode when that is
// enabled, else by band when that is, else (or when the chosen box is
// blank) the general "Transmit power", untrimmed.
QString GetDefaultTXPower(const QString& theBand, const QString& theMode);
// The comment with the special-callsign tags appended (one blank between)
// while "Log Special Callsign Tags" is checked and the trimmed comment does
// not already end with them; both trimmed. Unchecked: the trimmed comment.
QString AppendSpecialCallsignTags(const QString& notes, const QString& tags);

} // namespace CorvelModule
