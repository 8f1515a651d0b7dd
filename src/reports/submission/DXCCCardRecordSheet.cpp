/*
 * Writes the QSOs returned by CardSubmissionSet, in the order given, as a paged text record sheet,
 * then opens the file. RecordSheet calls back for the page header, and the file closer ends the
 * output when the try block is left. An empty set restores the display's sort and makes no file.
 */
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "reports/ReportFile.h"
#include "reports/submission/CardSubmissionSet.h"
#include "reports/submission/RecordSheet.h"
#include "reports/submission/SubmissionReports.h"

namespace CorvelModule {

void GenerateDXCCCardRecordSheet() {
    const QString traceName = QStringLiteral("CorvelModule.GenerateDXCCCardRecordSheet");
    HourglassScope hourglass;
    // Taken before the set is built and used for both the file name and the page headers, so a
    // long run cannot give them different times.
    double date = ReportLocalNow();
    bool failed = false;
    const std::vector<QSORecord> qsos = CardSubmissionSet(failed, traceName);
    if (failed)
        return;
    if (qsos.empty()) {
        Link<LogDisplayFilterLink>::current().RestoreSort(false);
        return;
    }
    ReportFile& file = TheReportFile();
    const QString pathname =
        DefaultReportPathname(Options::MyCallsign(), QStringLiteral("DXCC Record Sheet"), date, QStringLiteral(".txt"));
    try {
        if (!OpenReportFileForOutput(pathname))
            throw std::runtime_error("the record sheet file cannot be opened: " + pathname.toStdString());
        ReportFileCloser closer;
        RecordSheet sheet(file, [&date] { PrintDXCCCardRecordSheetHeader(date); }, RecordSheetLinesPerPageText);
        sheet.start();
        for (const QSORecord& qso : qsos)
            sheet.writeQSOLine(RecordSheetQSOColumns(qso, true));
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName);
        return;
    }
    Link<LogDisplayFilterLink>::current().RestoreSort(false);
    Common::RunShellExecute(QStringLiteral("Open"), pathname);
}

} // namespace CorvelModule
