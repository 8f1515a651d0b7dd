#pragma once

#include "platform/dao/Recordset.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"

#include <QString>

#include <exception>
#include <functional>

// The report file of an award report: where it goes, its header, its count
// lines and what the operator is told when a run fails part way.
namespace awardreportfiles {

// Opens the report file of a run begun at `now`: in add-unconfirmed mode the
// Add-Unconfirmed report (the old one deleted first), whatever the caller
// gave; else the pathname given (a script's) or, when it is empty, the
// default "<callsign> <reportName> <yyyy-mm-dd>.txt" in the report folder.
// The pathname used is written back. When the file cannot be opened, "Unable
// to open the file <pathname> for output; a log report cannot be generated"
// is shown and the answer is false. Otherwise the header is written: the
// upper-cased callsign, the name, " Report " and the date; "Log " and the
// display's filter caption; and, with emptyLine, an empty line.
// chosen, when given, runs once the pathname is chosen, before the open.
bool OpenAwardReportFile(const QString& reportName, QString& pathname, double now, bool addUnconfirmed,
                         bool emptyLine = true, const std::function<void()>& chosen = {});

// The first two lines of an award report's header: the upper-cased
// callsign, the name, " Report " and the date of `now`; "Log " and the
// display's filter caption.
void WriteAwardReportHeader(CorvelModule::ReportFile& file, const QString& reportName, double now);

// The two count lines: each label (the two of a report are padded to one
// length) followed by its number.
void WriteAwardCountLines(CorvelModule::ReportFile& file, const QString& workedLabel, int worked,
                          const QString& confirmedLabel, int confirmed);

// Every QSO of the source, from its first row in its order, handed to place
// at its row while no abort is asked, with the run's bar moved after each.
// False when an abort ended the scan: the flag is read before each QSO and
// once more at the end, before a body would be written.
bool ScanSource(dao::Recordset& qsos, CorvelModule::ReportRun& run, const std::function<void()>& place);

// The frame of a report over the display's QSOs: nothing but the
// empty-view message when the display shows none; else the file opened with
// its header (OpenAwardReportFile), then the body written, and the finished
// file opened for the operator unless it is the Add-Unconfirmed report, the
// reports are appended, or the run was aborted. A failure of the body is
// reported as ReportAwardFailure says and leaves the partial file
// unopened. beforeBody, when given, runs after the header; false ends the
// run there, the file closed as it stands and not opened (it tells the
// operator why itself). True when the body ended (completed or aborted).
bool RunAwardReportFile(const QString& reportName, const QString& trace, QString& pathname, bool addUnconfirmed,
                        bool emptyLine, const std::function<void(CorvelModule::ReportFile& file)>& body,
                        const std::function<bool()>& beforeBody = {},
                        const std::function<void()>& chosen = {});

// A run that failed part way: the error log's line under the trace name,
// and the status line's notice that the partial report was left unopened.
void ReportAwardFailure(const std::exception& e, const QString& trace, const QString& reportName,
                        const QString& pathname);

} // namespace awardreportfiles
