/*
 * Writes a text sheet of the display's QSOs marked as submitted through LoTW and opens it when it
 * is complete. One pass over the log fills buckets by entity and band; the entity list, sorted by
 * name, then sets the printing order, with bands by slot number and each bucket by mode and call.
 * RecordSheet numbers the lines and breaks the pages. An abort stops the loops between lines,
 * while an exception is reported and ends the function before anything is opened.
 */
#include "awards/dxcc/DXCCProgressFields.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Collation.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/submission/RecordSheet.h"
#include "reports/submission/SubmissionReports.h"

#include <QHash>

#include <vector>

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
        // Lives until the try block ends, so it is gone before the shell is asked to open the
        // file.
        ReportFileCloser closer;
        // Every page header uses the date that also went into the file name, so the pages and the
        // name agree.
        RecordSheet sheet(TheReportFile(), [&date] { PrintLotWRecordSheetHeader(date); },
                          RecordSheetLinesPerPageText);
        sheet.start();

        // The submitted QSOs of the display in one read (a second cursor:
        // the display keeps its own filter and sort), in "Mode, Call" order,
        // put in buckets by entity and band as the database compares texts;
        // each bucket keeps that order.
        dao::Recordset display = LogDisplayRecordset().clone();
        display.setFilter(QStringLiteral("APP_Varnoke_LOTW_QSL_RCVD='S'"));
        display.setSort(QStringLiteral("Mode, Call"));
        QHash<QString, QHash<QString, std::vector<QSORecord>>> byEntity;
        {
            dao::Recordset submitted = display.openRecordset();
            for (; !submitted.eof(); submitted.moveNext()) {
                QSORecord qso;
                for (const int item : {Item::Band, Item::Call, Item::DXCCID, Item::Mode, Item::QSO_Begin})
                    qso[item] = GetQSOField(submitted, item);
                // Both keys are read before push_back moves the record out of qso.
                byEntity[dao::foldText(qso[Item::DXCCID])][dao::foldText(qso[Item::Band])].push_back(std::move(qso));
            }
        }

        // A second cursor on the shared entity recordset, which keeps its order.
        dao::Recordset byName = GetDXCCDynaset().clone();
        byName.setSort(QStringLiteral("DXCCName"));
        dao::Recordset entities = byName.openRecordset();
        const qint64 total = entities.recordCount();
        qint64 done = 0;
        for (; !entities.eof() && !aborted; entities.moveNext()) {
            const qint64 code = entities.value(QStringLiteral("CountryCode")).toLongLong();
            // CountryCode goes through a number, so 001 is looked up as 1. A QSO whose DXCCID
            // matches no listed entity appears on no line.
            const auto entity = byEntity.constFind(QString::number(code));
            for (qint16 band = 3; entity != byEntity.constEnd() && band <= 13 && !aborted; ++band) {
                const auto qsos = entity->constFind(dao::foldText(BandProgressName(band)));
                if (qsos == entity->constEnd())
                    continue;
                for (const QSORecord& qso : *qsos) {
                    // The assignment inside the condition is intended: the flag set here also ends
                    // the band and entity loops, and the break skips the line about to be written.
                    if ((aborted = run.progress(done, total)))
                        break;
                    sheet.writeQSOLine(RecordSheetQSOColumns(qso, false));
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
