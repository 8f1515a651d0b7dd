#pragma once

#include <QString>

// Classifiers of QSO modes and the values derived from them. The settings
// they depend on (default report pair, DXCC digital mode, antenna text) are
// passed in by the callers.
namespace Common {

// phone, ssb, lsb, usb, dsb, am, fm, digvoice in any case (no trimming).
bool IsPhoneMode(const QString& mode);
// FT2, FT4, FT8, WSPR, JT9, JT65 (and sub-modes), MSK144, Q65; case-sensitive.
bool IsWeakSignalMode(const QString& mode);
// The report for the mode from a pair such as "59/599" (phone/other; "\" may
// separate them; a blank pair stands for "59/599").
QString GetSignalReport(const QString& SpecifiedDefaultSignalReport, const QString& theMode);
// The description of tag "[ant<key>:...]" in a myQTH's antenna text, trimmed.
QString SelectAntennaDescription(const QString& antennaText, const QString& key);

} // namespace Common

// The family of the operator's DXCC digital mode.
namespace UserDigiModeModule {

// True when the QSO mode belongs to the family of the digital mode.
bool IsUserDigiMode(const QString& mode, const QString& digitalMode);
// The family's modes as quoted SQL literals separated by commas, for an IN list.
QString ModeList(const QString& digitalMode);

} // namespace UserDigiModeModule
