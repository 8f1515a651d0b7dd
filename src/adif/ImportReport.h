#pragma once

#include <QString>

// How an import tells its problems.
namespace ADIF {

// A problem with a record: for a record from a file it is counted
// (ErrorCount) and kept for the import's report; for a single record from a
// sibling it goes to the debug log only.
void ImportReport(const QString& text, bool fromFile);
// A record rejected whole: "Illegal - " + the reason + ": " + the record's
// text, reported as above; counted as an illegal record when from a file.
void IllegalRecord(const QString& reason, bool fromFile);

} // namespace ADIF
