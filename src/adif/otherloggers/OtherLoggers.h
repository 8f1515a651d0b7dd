#pragma once

#include "adif/AdifParse.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// What the ADIF importer reads of other loggers' files: their own tags and
// the standard tags they bend (by import style), the award credit lists,
// DX4WIN's comment and notes, Hamlog printouts, comma-separated lists.
namespace ADIF {

// The import styles (ImportStyle of the Import QSOs tab).
namespace Style {
inline constexpr int Standard = 0;
inline constexpr int TabDelimited = 1;
inline constexpr int DX4WINv7 = 2;
inline constexpr int DXBase5 = 3;
inline constexpr int DXBase = 4;
inline constexpr int Logger16 = 5;
inline constexpr int Logic = 6;
inline constexpr int MMTTY = 7;
inline constexpr int TurboLog = 8;
inline constexpr int WinLog32 = 9;
inline constexpr int Pardew = 10;
inline constexpr int SWISSLOG = 11;
inline constexpr int Hamlog = 12;
inline constexpr int DX4WINv8 = 13;
inline constexpr int NonCompliant = 14;
inline constexpr int Writelog = 15;
} // namespace Style

// The other loggers' tags and the style-dependent handling of standard tags;
// true when the tag was handled here (the standard handling is then skipped).
bool ImportOtherLoggerTag(const QString& fieldName, QString& value, const ParseCall& call);
// False when ImportOtherLoggerTag leaves the tag (its small-letter name) to
// the standard handling whatever the record, mode and style.
bool OtherLoggerMayHandleTag(const QString& fieldName);

// CREDIT_SUBMITTED (mode 0) and CREDIT_GRANTED (mode 0 and the LoTW QSL
// modes) to the status letters of the award items of the record.
void ImportCreditSubmitted(const QString& value, const ParseCall& call);
void ImportCreditGranted(const QString& value, const ParseCall& call);

// Logger32's signed decimal degrees as the log writes a latitude
// ("40 26' N") or longitude ("W" for 0 or more, as Logger32 writes them).
QString ConvertLogger32Lat(const QString& value);
QString ConvertLogger32Lon(const QString& value);
// Every "." after the first removed ("14.025.5" -> "14.0255").
QString DXBaseFreq(const QString& text);

// The comma-separated list that etNextCSVToken consumes.
void SetCSVTokenSource(const QString& source);
// The next token of the list (trimmed) and the list without it; "" at its end.
QString etNextCSVToken();

// DX4WIN's COMMENT ("lotw:" marks a LoTW confirmation) and NOTES ("rx=...khz"
// gives FREQ_RX; under the v7 style the name and QTH come from the notes).
void HandleDX4WINComment(QSORecord& record, const QString& value);
void HandleDX4WINNotes(QSORecord& record, QString& value, int style);

// Splits a line at its blanks into at most 256 words; the count.
qint16 ParseTextLine(const QString& text);
// The word n (from 1) of the last line split; "" beyond the count.
QString TextLineToken(int n);
// A Hamlog printout: reads one QSO from the line in the input buffer and
// further lines of the input file into the context's record, and imports it
// through rs.
void ParseHamLog(ImportContext& ctx, dao::Recordset& rs);
// A Hamlog file starts: no station callsign known yet.
void ResetHamLogState();

} // namespace ADIF
