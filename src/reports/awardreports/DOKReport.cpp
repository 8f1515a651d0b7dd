/*
 * Describes the "Worked All DOKs" report to the shared award report runner and starts it. The
 * known codes come from a text file, each QSO of entity 230 or 81 supplies its code from its DOK
 * item, and the status and details callbacks judge it with the help of its eQSL status. Counting
 * and writing are left to the runner.
 */
#include "reports/awardreports/AwardListReports.h"

#include "awards/QSLConfirmationLetters.h"
#include "logdb/qso/QSORecord.h"
#include "platform/sys/LineReader.h"
#include "reference/ReferenceFiles.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QFile>

namespace CorvelModule {

namespace {

// Award230.txt: "<DOK>, <name>" per line; a line without a comma or of
// three characters or fewer is passed over.
bool loadDOKList(awardreports::AwardRun& run, QString& message) {
    const QString path = ReadableDatabasesFile(QStringLiteral("Award230.txt"));
    if (!QFile::exists(path)) {
        message = QStringLiteral("Unable to open DOK Award Database in ") + path +
                  QStringLiteral(" because the file does not exist");
        return false;
    }
    platform::sys::LineReader reader;
    reader.open(path);
    QString line;
    while (reader.readLine(line)) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        // Only the first comma divides the line, so a name may contain further ones: "X01, Name,
        // Part" gives the code "X01" and the name "Name, Part".
        if (comma < 0 || line.size() < 4)
            continue;
        awardreports::AwardRow row;
        row.code = line.left(comma).trimmed();
        row.name = line.mid(comma + 1).trimmed();
        // Taken before the row is added, so the first row gets 0 and the order follows the file.
        row.order = static_cast<int>(run.table.rows().size());
        // Copied first because the row, with its code, is moved away in the next call.
        const QString key = row.code;
        run.table.add(key, std::move(row));
    }
    return true;
}

} // namespace

void GenerateDOKReport(QString& pathname) {
    using namespace awardreports;
    ReportDescriptor r;
    r.reportName = QStringLiteral("Worked All DOKs");
    r.traceName = QStringLiteral("CorvelModule.GenerateDOKReport");
    r.progressCaption = QStringLiteral("Generating Worked All DOKs Progress Report (");
    r.progressToolTip = QStringLiteral("Progress of DOK Report generation");
    r.storeName = QStringLiteral("DOKReport.mdb");
    r.createFailureText = QStringLiteral("Unable to create a DOKReport database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing DOKReport database");
    r.staleStoreTitle = QStringLiteral("Generate DOK Report");
    // The same two entities are tested again in the selector below; change both together.
    r.sourceFilter = QStringLiteral("(DXCCID='230') OR (DXCCID='81')");
    r.addUnlistedCodes = true;
    r.workedLabel = QStringLiteral("DOKs worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("DOKs confirmed:           ");
    r.codeHeading = QStringLiteral("DOK");
    r.codeList = loadDOKList;
    r.selector = [](const dao::Recordset& qso) {
        const QString entity = GetQSOField(qso, Item::DXCCID);
        return entity == QLatin1String("230") || entity == QLatin1String("81");
    };
    r.code = [](const dao::Recordset& qso) -> std::optional<QString> {
        // Upper-cased so that spellings differing in case count as one DOK. A QSO without a DOK
        // gives no code.
        const QString dok = GetQSOField(qso, Item::APP_Varnoke_DOK).toUpper();
        return dok.isEmpty() ? std::nullopt : std::optional<QString>(dok);
    };
    r.status = [](const AwardRun& run, const dao::Recordset& qso) -> std::optional<AwardStatus> {
        const QString eqsl = eQSLAGStatus(qso);
        return FrameStatus(qso, run.lotwCounts, run.eqslCounts, eqsl, eqsl);
    };
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        // The eQSL status is worked out again because the status callback returns only the final
        // AwardStatus.
        FrameDetails(row, qso, eQSLAGStatus(qso));
    };
    RunAwardReport(r, pathname);
}

} // namespace CorvelModule
