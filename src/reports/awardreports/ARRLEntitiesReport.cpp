/*
 * Describes the ARRL entities report to the shared award runner and writes its text.
 * GenerateARRLEntitiesReport fills a ReportDescriptor with texts and callbacks, and RunAwardReport
 * drives the work from it. The code list sets up the rows, the code, status and details callbacks
 * tie QSOs to them, and the header and body callbacks print from the AwardRun they are handed. The
 * progress or submission choice reaches only the body, so both forms grade QSOs alike.
 */
#include "reports/awardreports/AwardListReports.h"

#include "awards/QSLConfirmationLetters.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/qso/QSORecord.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QTextStream>

namespace CorvelModule {

namespace {

// The report's file name without its folder and extension, then the date.
void writeARRLHeader(awardreports::AwardRun& run) {
    run.file->writeLine(Common::SimpleName(Common::StripExtension(run.pathname)));
    run.file->writeLine(QStringLiteral("Date: ") + ReportDateFormat(run.now, QString()));
    run.file->writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
    run.file->writeLine(QString());
}

// The two counts come from the whole table, not from the lines printed below them, so the
// submission form can show a higher worked count than it has lines.
void writeARRLBody(awardreports::AwardRun& run, bool progressForm) {
    using awardreports::AwardRow;
    using awardreports::AwardStatus;
    ReportFile& file = *run.file;
    file.writeLine(QStringLiteral("ARRL Entities worked or confirmed: ") + QString::number(run.table.workedCount()));
    file.writeLine(QStringLiteral("ARRL Entities confirmed:           ") +
                   QString::number(run.table.confirmedCount()));
    file.writeLine(QString());
    file.writeLine(QString());
    QTextStream& out = file.stream();
    const std::pair<const char*, int> headings[] = {{"Prefix", 16}, {"Name", 50}, {"Callsign", 16},
                                                    {"Date & Time", 20}, {"Band", 8}, {"Mode", 8},
                                                    {"Card", 8},    {"LotW", 8}};
    // The widths must match those used for the rows: name starts at column 17 and callsign at
    // column 67 (16 + 50 + 1).
    for (const auto& [heading, width] : headings)
        Common::PrintLeftField(out, QLatin1String(heading), width);
    if (run.eqslCounts)
        Common::PrintLeftField(out, QStringLiteral("eQSL"), 8);
    file.endLine();
    for (const AwardRow* row : run.table.sortedBy([](const AwardRow& r) { return r.prefix; })) {
        // The submission form keeps only rows whose status is exactly Confirmed; the progress form
        // lists every row, unworked entities included.
        if (row->status == AwardStatus::Confirmed || progressForm) {
            Common::PrintLeftField(out, row->prefix, 16);
            Common::PrintLeftField(out, row->name, 50);
            // A row with status None has no QSO to show, so its line ends after the name. For the
            // others PrintQSOColumns has to fill the headings from Callsign to Card before LotW
            // follows.
            if (row->status != AwardStatus::None) {
                awardreports::PrintQSOColumns(out, *row);
                Common::PrintLeftField(out, row->lotw, 8);
                // Tests the same flag as the heading, so the eQSL column appears in both or in
                // neither.
                if (run.eqslCounts)
                    Common::PrintLeftField(out, row->eqsl, 8);
            }
            file.endLine();
        }
        run.yield();
    }
}

} // namespace

void GenerateARRLEntitiesReport(bool progressForm, QString& pathname) {
    using namespace awardreports;
    ReportDescriptor r;
    r.reportName = QStringLiteral("ARRL Entities");
    r.traceName = QStringLiteral("CorvelModule.GenerateARRLEntitiesReport");
    r.progressCaption = QStringLiteral("Generating ARRL Entities Progress Report (");
    r.progressToolTip = QStringLiteral("Progress of ARRL Entities Report generation");
    r.storeName = QStringLiteral("ARRLEntitiesReport.mdb");
    r.createFailureText = QStringLiteral("Unable to create a ARRLEntitiesReport database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing ARRLEntitiesReport database");
    r.staleStoreTitle = QStringLiteral("Generate ARRL Entities Report");
    r.eqslCounts = Options::CounteQSLCheck();
    r.abortable = false;
    // What grading reads of every QSO (a listed QSO's details are read whole).
    r.readFields = ItemFields({Item::Call, Item::DXCCID, Item::QSL_Rcvd, Item::QSL_Sent, Item::APP_Varnoke_LotW_QSL_RCVD,
                               Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_EQSL_QSL_RCVD,
                               Item::APP_Varnoke_EQSL_QSL_SENT});
    // Rows are keyed by the entity code, which has to agree with the DXCCID text the code callback
    // below returns for a QSO.
    r.codeList = [](AwardRun& run, QString&) {
        AddCurrentEntities(run, [](const AwardRow& row) { return row.code; });
        return true;
    };
    r.code = [](const dao::Recordset& qso) -> std::optional<QString> { return GetQSOField(qso, Item::DXCCID); };
    // The eQSL letter is upper-cased first, so "y" and "Y" are graded alike.
    r.status = [](const AwardRun& run, const dao::Recordset& qso) -> std::optional<AwardStatus> {
        return FrameStatus(qso, true, run.eqslCounts, GetQSOField(qso, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(),
                           eQSLStatus(qso));
    };
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        FrameDetails(row, qso, eQSLStatus(qso));
    };
    r.header = writeARRLHeader;
    r.body = [progressForm](AwardRun& run) { writeARRLBody(run, progressForm); };
    RunAwardReport(r, pathname);
}

} // namespace CorvelModule
