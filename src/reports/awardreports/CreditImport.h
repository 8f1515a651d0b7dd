#pragma once

#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"

#include <QString>

#include <functional>
#include <initializer_list>

namespace CorvelModule {
class ReportFile;
}

// What the award credit imports share (the IOTA status file, the WPX credit
// spreadsheet): the backup offer, the file choice remembered in the
// registry, the report's heading, the search for a row's QSO among those the
// Log Page Display shows, and the run under the command flag with the award
// progress recomputed at the end whenever a QSO changed.
namespace CreditImport {

// The texts of the backup offer: the question and its box's title; the
// operation's name in the messages ("IOTA Status Update": "The IOTA Status
// Update operation is cancelled") and the title of the message of a failed
// backup.
struct BackupTexts {
    QString question;
    QString questionTitle;
    QString operation;
    QString failedTitle;
};
// Offers a backup of the log (Yes, No, Cancel); false when the run is to end
// (Cancel, or the backup failed), its message given.
bool OfferBackup(const BackupTexts& texts);

// The file the operator picks through the request, its folder and name then
// saved under the section's keys (the request's initial folder and name are
// read from them, with the given defaults). Empty when none was picked or
// no such file exists.
QString ChooseFile(platform::FileRequest request, const QString& section, const QString& directoryKey,
                   const QString& filenameKey, const QString& defaultFilename);

// Opens the report file at the path for a new report (its message given
// when it cannot: false) and writes its first three lines: the callsign
// upper-cased, the title, " Report " and the date; "Log " and the filter
// frame's caption; empty. Then the column headings, each cut and padded to
// its width, and "Action".
struct Column {
    const char* heading;
    int width;
};
bool StartReport(const QString& path, const QString& title, double now, std::initializer_list<Column> columns);

// The report's first three lines: the callsign upper-cased, the title,
// " Report " and the date; "Log " and the filter frame's caption; empty.
void WriteHeading(CorvelModule::ReportFile& file, const QString& title, double now);

// A date (and time) a file gives: "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", or
// the system's date rules; false when it is none.
bool ReadDate(const QString& text, double& when);

// A QSO_Begin condition from `from` (included) to `to` (excluded).
QString BeginFrom(double from, double to);
// The QSOs that meet the criteria among those the Log Page Display shows,
// in the sort given (the display's when empty): one query, its literals
// bound. Unset when none meets them.
dao::Recordset FindShownQSOs(const QString& criteria, const QString& sort = QString());

// What a run has done so far, kept when it fails part way.
struct Result {
    QString report; // the report's pathname once it is written
    bool changed = false; // some QSO was changed
};
// What a run may add to its end: whether it wants the recompute after a
// change (always when not given), and a window to tell each step of the end
// ("recomputing award progress", "displaying report", "complete").
struct RunHooks {
    std::function<bool()> recompute;
    std::function<void(const QString& phase)> phase;
};
// Runs the import under the command flag and the hourglass; a failure is
// reported under the trace name, keeps the QSOs saved before it and ends
// there (no recompute, the report not opened). Else, when a QSO changed, all
// award progress is recomputed, and the report is opened. Gives the report's
// pathname ("" when none was written).
QString Run(const QString& trace, const std::function<void(Result&)>& body, const RunHooks& hooks = {});

} // namespace CreditImport
