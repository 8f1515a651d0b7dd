#pragma once

#include <QString>

class QSORecord;

// How an import tells its problems, and the report files beside an
// imported file.
namespace ADIF {

// Records one problem with a record. From a file (the operator's import or a
// sibling's import command) it is counted, appended to the error file while
// one is open and shown in the progress window until the window's box holds
// more than 60,000 characters (then once "error report limit -- no further
// errors will be reported", which also replaces theData); a single record
// from a sibling goes to the debug log only.
void ImportReport(QString& theData, bool fromFile);
void ImportReport(const QString& theData, bool fromFile);
// The record rec rejected whole: keeps the reason, counts it when from a file
// and reports "Illegal - " + reason + ": " + the record's text.
void IllegalRecord(const QSORecord& rec, const QString& reason, bool fromFile);

// The name of a report file beside pathname: its extension (a "." after the
// last folder separator and what follows) replaced by suffix ("_error.txt").
QString ImportReportingFilename(const QString& pathname, const QString& suffix);

// Opens (creating it empty) the error file beside the imported file, or
// closes it; a file that cannot be made is reported and left closed, and
// the system's description of the failure returned (empty on success).
QString OpenImportErrorFile(const QString& importPathname);
void CloseImportErrorFile();

// The header of the open input file: the lines before "<eoh>" (any case),
// each with CR LF, and the start of the line that holds it; the input buffer
// keeps the rest of that line. A first line that begins with "<" means no
// header (the line stays in the buffer); without "<eoh>" the header and the
// buffer are empty, so the file yields no records.
QString GetHeader();

struct HeaderOrError {
    QString Header;
    QString Error; // "" or "Username/password incorrect"
};
// The same for a report downloaded from LoTW, which may hold the service's
// refusal instead of ADIF.
HeaderOrError GetHeaderOrError();

} // namespace ADIF
