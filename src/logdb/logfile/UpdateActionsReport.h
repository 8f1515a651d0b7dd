#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The log update actions report: one line per change the content migration
// makes to a subdivision item, in a text file created on the first change of
// a run and shown to the operator at its end.
namespace CorvelModule {

// Writes one action line for the QSO on which the recordset stands; creates
// the file and its head lines first when the report is not open yet.
// Failures are reported and do not reach the caller.
void ReportUpdateLogAction(const dao::Recordset& qsoRecordset, const QString& action);

// The report-open flag and the pathname of the current run's report.
bool UpdateLogReportOpen();
QString UpdateLogReportPathname();
// Clears the report-open flag (start of a run; closes a file left open).
void ResetUpdateLogReport();
// Closes the report and opens it with the program associated with text files.
void CloseAndShowUpdateLogReport();

} // namespace CorvelModule
