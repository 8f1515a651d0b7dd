/*
 * Carries a text award report from the check of the display to the finished file, leaving the body
 * to the caller. RunAwardReportFile has OpenAwardReportFile settle the pathname and write the
 * heading, then calls the body while the file is open. A body can walk its QSOs with ScanSource.
 * Both look at the same abort flag, so a stopped scan also keeps the report from being opened for
 * viewing.
 */
#include "reports/awardreports/AwardReportFiles.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "reports/LogReportAbort.h"
#include "reports/awardreports/ReportSteps.h"

#include <QFile>

namespace awardreportfiles {

using namespace CorvelModule;

bool OpenAwardReportFile(const QString& reportName, QString& pathname, double now, bool addUnconfirmed,
                         bool emptyLine, const std::function<void()>& chosen) {
    // This mode replaces even a pathname the caller gave, and deletes the file left there by an
    // earlier run.
    if (addUnconfirmed) {
        pathname = GetAddUnconfirmedFilename();
        QFile::remove(pathname);
    } else if (pathname.isEmpty()) {
        pathname = DefaultReportPathname(Options::MyCallsign(), reportName, now, QStringLiteral(".txt"));
    }
    // Runs once the pathname is final but before the file is open, so it can use the name but not
    // write to the report.
    if (chosen)
        chosen();
    if (!OpenReportFile(pathname)) {
        reportsteps::TellCannotOpen(pathname, "a log report");
        return false;
    }
    ReportFile& file = TheReportFile();
    WriteAwardReportHeader(file, reportName, now);
    if (emptyLine)
        file.endLine();
    return true;
}

void WriteAwardReportHeader(ReportFile& file, const QString& reportName, double now) {
    file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + reportName + QStringLiteral(" Report ") +
                   ReportDateFormat(now, QString()));
    file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
}

void WriteAwardCountLines(ReportFile& file, const QString& workedLabel, int worked, const QString& confirmedLabel,
                          int confirmed) {
    file.writeLine(workedLabel + QString::number(worked));
    file.writeLine(confirmedLabel + QString::number(confirmed));
}

bool ScanSource(dao::Recordset& qsos, ReportRun& run, const std::function<void()>& place) {
    const qint64 total = qsos.recordCount();
    qint64 done = 0;
    // DAO raises an error when moving in an empty recordset, hence the count test here and in the
    // loop.
    if (total > 0)
        qsos.moveFirst();
    // The flag is tested before each QSO: with three QSOs and an abort during the second, the
    // third is never placed and the result is false. The callback must leave the cursor on its
    // row, since moveNext steps on from there.
    while (total > 0 && !qsos.eof() && !GetAbortLogReport()) {
        place();
        qsos.moveNext();
        run.progress(++done, total);
    }
    return !GetAbortLogReport();
}

bool RunAwardReportFile(const QString& reportName, const QString& trace, QString& pathname, bool addUnconfirmed,
                        bool emptyLine, const std::function<void(ReportFile& file)>& body,
                        const std::function<bool()>& beforeBody, const std::function<void()>& chosen) {
    try {
        if (!reportsteps::DisplayHasQSOs(pathname, reportName) ||
            !OpenAwardReportFile(reportName, pathname, ReportLocalNow(), addUnconfirmed, emptyLine, chosen))
            return false;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        return false;
    }
    // From here a file exists, so a failure is reported with its partial file's name. The closer
    // lives inside the try, so the file is closed before the handler runs and before the report is
    // opened below.
    try {
        const ReportFileCloser closer;
        // A false answer ends the run with only the heading written.
        if (beforeBody && !beforeBody())
            return false;
        body(TheReportFile());
    } catch (const std::exception& e) {
        ReportAwardFailure(e, trace, reportName, pathname);
        return false;
    }
    if (!addUnconfirmed && !GetReportAppendFlag() && !GetAbortLogReport())
        OpenFinishedReport(pathname);
    // True means the body ended without an exception, even when the scan was aborted.
    return true;
}

void ReportAwardFailure(const std::exception& e, const QString& trace, const QString& reportName,
                        const QString& pathname) {
    Common::ReportError(e, trace);
    logSession().lifeCycle().setStatusText(QStringLiteral("The ") + reportName + QStringLiteral(" report failed (") +
                               QString::fromUtf8(e.what()) + QStringLiteral("); its partial file ") + pathname +
                               QStringLiteral(" was not opened"));
}

} // namespace awardreportfiles
