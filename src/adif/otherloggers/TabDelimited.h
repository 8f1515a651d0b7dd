#pragma once

#include "adif/import/ImportState.h"
#include "platform/dao/Recordset.h"

#include <QString>

// The reader of tab-delimited QSO files (import style 1): a header line
// naming the columns, then one QSO per line.
namespace ADIF {

// Processes the line in the import's input buffer into the context's record: the first non-blank line
// is the header (at most 199 columns; call, date, time, band or frequency and
// mode are required), every later one a QSO imported through rs. A line that
// fails leaves no part of its record to the next one.
void ParseTDF(ImportContext& ctx, dao::Recordset& rs);
// A refused header stops the import.
bool TDFStopped();
// A new file: no header read yet.
void ResetTDFState();

// A date cell as YYYYMMDD ("15 Jan 2023", "2023-01-15", the locale's short
// date); the trimmed cell when it is not a date.
QString GetTDFDate(const QString& text);
// A time cell as HHMM or HHMMSS ("1234", "12:34", "1:2:3").
QString GetTDFTime(const QString& text);
// The list of missing essential columns, extended by name when not found.
QString MissingTDFField(bool found, const QString& name, const QString& list);

} // namespace ADIF
