#include "awards/DXCCProgressFields.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "reference/EntityDatabase.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/submission/RecordSheet.h"
#include "reports/submission/SubmissionReports.h"

namespace CorvelModule {

void GenerateLotWRecordSheet() {
    const QString traceName = QStringLiteral("CorvelModule.GenerateLotWRecordSheet");
    double date = ReportLocalNow();
    const QString pathname =
        DefaultReportPathname(Options::MyCallsign(), QStringLiteral("LotW Record Sheet"), date, QStringLiteral(".txt"));
    bool aborted = false;
    try {
        ReportRun run(QStringLiteral("Generating LotW Record Sheet"),
                      QStringLiteral("Progress of LoTW Record Sheet generation"));
        if (!OpenReportFileForOutput(pathname))
            throw std::runtime_error("the record sheet file cannot be opened: " + pathname.toStdString());
        ReportFileCloser closer;
        RecordSheet sheet(TheReportFile(), [&date] { PrintLotWRecordSheetHeader(date); },
                          RecordSheetLinesPerPageText);
        sheet.start();

        // Second cursors: the shared entity recordset and the display keep
        // their own order and filter.
        dao::Recordset byName = GetDXCCDynaset().clone();
        byName.setSort(QStringLiteral("DXCCName"));
        dao::Recordset entities = byName.openRecordset();
        const qint64 total = entities.recordCount();
        qint64 done = 0;
        dao::Recordset display = LogDisplayRecordset().clone();
        for (; !entities.eof() && !aborted; entities.moveNext()) {
            const qint64 code = entities.value(QStringLiteral("CountryCode")).toLongLong();
            display.setFilter(QStringLiteral("(DXCCID='%1') and  (APP_Varnoke_LOTW_QSL_RCVD='S')").arg(code));
            dao::Recordset entity = display.openRecordset();
            for (qint16 band = 3; band <= 13 && !entity.isEmpty() && !aborted; ++band) {
                entity.setFilter(QStringLiteral("Band='%1'").arg(BandProgressName(band)));
                entity.setSort(QStringLiteral("Mode, Call"));
                dao::Recordset qsos = entity.openRecordset();
                const QSORecord::RowReader reader(qsos);
                for (; !qsos.eof(); qsos.moveNext()) {
                    if ((aborted = run.progress(done, total)))
                        break;
                    sheet.writeQSOLine(RecordSheetQSOColumns(reader.read(qsos), false));
                }
            }
            ++done;
            aborted = aborted || run.progress(done, total);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName);
        return;
    }
    Link<LogDisplayFilterLink>::current().RestoreSort(false);
    if (!aborted)
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
}

} // namespace CorvelModule
