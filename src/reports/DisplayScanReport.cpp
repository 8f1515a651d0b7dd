/*
 * Drives a report's callbacks over a clone of the Log Page Display's recordset and sends their
 * text to the shared report file. The order is begin, heading, add for the rows, then lines. The
 * frame hands no results from one callback to the next, so they must share their own totals.
 */
#include "reports/DisplayScanReport.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"

namespace CorvelModule {

// begin and heading may be left empty, but add and lines are called untested; an empty one throws,
// and the report ends as a logged error.
void RunDisplayScanReport(const QString& name, const QString& trace, const DisplayScan& scan) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    dao::Recordset& display = LogDisplayRecordset();
    // Moving the clone leaves the display's own row alone. A closed display gives an unopened
    // recordset, so one test below covers both cases.
    dao::Recordset qsos = display.isOpen() ? display.clone() : dao::Recordset();
    if (qsos.isOpen())
        qsos.setReadFields(scan.fields);
    if (!qsos.isOpen() || qsos.recordCount() == 0) {
        dialogs.msgBox(QStringLiteral("the Log Page Display contains no QSOs"), platform::vbOKOnly,
                       name + QStringLiteral(" Report Generator"));
        return;
    }
    // The pointer found here is put back on each later way out, so a caller's own pointer survives
    // the report.
    const int pointer = logSession().lock().mousePointer();
    logSession().lock().SetMousePointer(11);
    const double now = ReportLocalNow();
    const QString pathname = DefaultReportPathname(Options::MyCallsign(), name, now, QStringLiteral(".txt"));
    if (!OpenReportFileForOutput(pathname)) {
        dialogs.msgBox(QStringLiteral("Unable to open the file ") + pathname +
                           QStringLiteral(" for output; a report cannot be generated"),
                       platform::vbOKOnly, GetProgramName());
        logSession().lock().SetMousePointer(pointer);
        return;
    }
    // Set only after finish, so a failure in any step before it keeps the file from being opened.
    bool finished = false;
    try {
        ReportFileCloser closer;
        if (scan.begin)
            scan.begin();
        if (scan.heading)
            for (const QString& line : scan.heading(now))
                TheReportFile().writeLine(line);
        {
            ReportRun run(QStringLiteral("Scanning log (") + QString::number(qsos.recordCount()) +
                              QStringLiteral(" QSOs)"),
                          scan.toolTip.isEmpty()
                              ? QStringLiteral("Progress of ") + name + QStringLiteral(" Report generation")
                              : scan.toolTip);
            qint64 done = 0;
            for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
                // A QSO deleted behind the display is no longer in the log.
                if (qsos.rowStored())
                    scan.add(qsos);
                // Skipped rows count too: with three rows, one of them deleted, add runs twice and
                // the progress still reaches 3 of 3.
                run.progress(++done, qsos.recordCount());
            }
        }
        ReportFile& file = TheReportFile();
        for (const QString& line : scan.lines(now))
            file.writeLine(line);
        file.finish();
        finished = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
    qsos.close();
    if (finished)
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    logSession().lock().SetMousePointer(pointer);
}

} // namespace CorvelModule
