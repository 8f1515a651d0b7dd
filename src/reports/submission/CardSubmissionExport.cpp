// The ADIF file of a DXCC card submission made online: one record for each
// displayed QSO whose QSL_Rcvd is "S", in the card record sheet's order.
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "common/WebShell.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/SubmissionExportLink.h"
#include "reports/submission/CardSubmissionSet.h"
#include "reports/submission/DisplayChild.h"
#include "reports/submission/SubmissionReports.h"

namespace CorvelModule {

namespace {

// "<name:length>value " as the ADIF header fields are written.
QString headerField(const QString& name, const QString& value) {
    return QLatin1Char('<') + name + QLatin1Char(':') + QString::number(value.size()) + QLatin1Char('>') + value +
           QLatin1Char(' ');
}

void writeHeader(ReportFile& file) {
    const QString product = GetProgramName();
    const QString version = Common::Version();
    const QString programID = QString(product).remove(QLatin1Char('<'));
    file.writeLine(QStringLiteral("DXCC Card Submission for ") + Options::MyCallsign().toUpper());
    file.writeLine(QStringLiteral("created by ") + product + QLatin1Char(' ') + version + QStringLiteral(" on ") +
                   ReportDateFormat(UTC::CurrentTime(), QStringLiteral(" hh:nn:ss")) + QStringLiteral(" UTC"));
    file.writeLine(QStringLiteral("<ProgramID:") + QString::number(programID.size()) + QLatin1Char('>') + programID);
    file.writeLine(headerField(QStringLiteral("ProgramVersion"), QString(version).remove(QLatin1Char('<'))));
    file.writeLine(headerField(QStringLiteral("ADIF_Ver"), QStringLiteral("2.00")));
    file.writeLine(QStringLiteral("<EOH>"));
}

} // namespace

void ExportCardSubmission() {
    const QString traceName = QStringLiteral("CorvelModule.ExportcardSubmission");
    SubmissionExportLink& records = Link<SubmissionExportLink>::current();
    if (!records.Available()) {
        platform::Dialogs::current().msgBox(QStringLiteral("Card submission ADIF is not available in this build"),
                                            platform::vbOKOnly, GetProgramName());
        return;
    }
    HourglassScope hourglass;
    // The date that names the file is the one the export starts on.
    const QString pathname = SubmissionFilePath(QStringLiteral(" DXCC Card Submission "), QStringLiteral(".adi"));
    bool failed = false;
    const std::vector<QSORecord> qsos = CardSubmissionSet(failed, traceName);
    if (failed)
        return;
    try {
        // A card set whose QSOs all lie outside the sheet's bands still
        // gives a file (its header alone); an empty one gives none.
        if (qsos.empty() && OpenDisplayChild(QStringLiteral("(QSL_RCVD='S')")).isEmpty()) {
            Link<LogDisplayFilterLink>::current().RestoreSort(false);
            return;
        }
        if (!OpenReportFileForOutput(pathname))
            throw std::runtime_error("the card submission file cannot be created: " + pathname.toStdString());
        ReportFileCloser closer;
        ReportFile& file = TheReportFile();
        writeHeader(file);
        QString line;
        for (const QSORecord& qso : qsos) {
            // A record that cannot be made is reported and left out.
            if (records.CardSubmissionRecord(qso, line))
                file.writeLine(line);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName);
        return;
    }
    Link<LogDisplayFilterLink>::current().RestoreSort(false);
    Common::RunShellExecute(QStringLiteral("Open"), pathname);
}

} // namespace CorvelModule
