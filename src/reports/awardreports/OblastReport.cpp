/*
 * Writes the Russian oblast award report in two forms: a full table with names and QSO details,
 * and a shorter submission list holding confirmed oblasts alone. GenerateOblastReport fills a
 * descriptor with texts, switches and callbacks and hands it to RunAwardReport; the callbacks
 * decide which QSOs count, under which code, and how a row is filled. The body callback prints the
 * resulting table through writeOblastBody. A row's tag (the entity) and its code together form the
 * key into the map that oblastNames builds, so the two sides must build that key alike.
 */
#include "reports/awardreports/AwardListReports.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/TextHelpers.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QHash>
#include <QTextStream>

namespace CorvelModule {

namespace {

// Drives the name lookup, the selector and the source filter alike. The table names in the notice
// of oblastNames are written out by hand and have to follow a change here.
constexpr qint16 kOblastEntities[] = {15, 54, 61, 126, 151};

// "Name (Oblast)" by entity and upper-case code, from the entities' primary
// subdivision tables; a row without both is left out. Told once per run when
// the tables hold no oblast numbers.
QHash<QString, QString> oblastNames() {
    QHash<QString, QString> names;
    bool numbers = true;
    dao::Database db = GetPrimarySubdivisionDB();
    if (!db.isOpen())
        return names;
    for (const qint16 entity : kOblastEntities) {
        try {
            dao::Recordset rs = db.openRecordset(SubdivisionDatabaseModule::GetPrimaryTableName(entity));
            const int oblast = rs.fieldIndex(QStringLiteral("Oblast"));
            // One table without the field is enough to turn this false. A table that fails to open
            // throws before this line and leaves the flag as it was.
            numbers = numbers && oblast >= 0;
            for (; oblast >= 0 && !rs.eof(); rs.moveNext()) {
                const dao::Value name = rs.value(QStringLiteral("Name")), number = rs.value(oblast);
                if (name.isNull() || number.isNull())
                    continue;
                // The key is the entity, a blank and the upper-case code, such as "54 MO";
                // writeOblastBody builds the same text from a row's tag and code.
                const QString key = QString::number(entity) + QLatin1Char(' ') + rs.value(QStringLiteral("Code")).toString().toUpper();
                // The first complete row of a code wins; later duplicates are ignored.
                if (!names.contains(key))
                    names.insert(key, name.toString() + QStringLiteral(" (") + number.toString() + QLatin1Char(')'));
            }
            rs.close();
        } catch (const std::exception&) {
            // No table of the entity: its names stay empty.
        }
    }
    if (!numbers)
        Link<NotificationLink>::current().NotifyUser(
            GetProgramName(), QStringLiteral("The oblast numbers (field Oblast of the tables Primary_015, Primary_054, "
                                             "Primary_061, Primary_126 and Primary_151 in "
                                             "Databases/PrimarySubdivisionDatabase.mdb) are missing: the SRR "
                                             "report's Oblast (Subyekt) column stays empty"));
    return names;
}

// Accepts a QSO of one of the five entities that began on 1991-06-12 or later. The entity is
// compared as text, so the field must hold the plain number without leading zeros. A begin of
// 1991-06-12 00:00 counts, one of 1991-06-11 23:59 does not.
bool oblastQSO(const dao::Recordset& qso) {
    const QString entity = GetQSOField(qso, Item::DXCCID);
    bool ours = false;
    for (const qint16 e : kOblastEntities)
        ours = ours || entity == QString::number(e);
    if (!ours)
        return false;
    static const double first = platform::ole::fromParts(1991, 6, 12);
    static const double sentinel = platform::ole::fromParts(4000, 1, 1);
    const dao::Value begin = qso.value(QSOFieldName(Item::QSO_Begin));
    bool ok = false;
    const double when = begin.isNull() ? sentinel : begin.toDouble(&ok);
    // A missing or unreadable begin becomes the year 4000 date, which the test below turns down;
    // such a QSO is left out rather than taken as very old or very new.
    const double date = begin.isNull() || !ok ? sentinel : when;
    return date < sentinel && date >= first;
}

// Prints the totals, the column headings and then the rows by code. The submission form drops the
// worked total and the name, band, mode and card columns.
void writeOblastBody(awardreports::AwardRun& run, bool submission) {
    using awardreports::AwardRow;
    using awardreports::AwardStatus;
    ReportFile& file = *run.file;
    QTextStream& out = file.stream();
    if (!submission)
        file.writeLine(QStringLiteral("Russian Oblasts worked or confirmed: ") +
                       QString::number(run.table.workedCount()));
    file.writeLine(QStringLiteral("Russian Oblasts confirmed:           ") +
                   QString::number(run.table.confirmedCount()));
    file.writeLine(QString());
    file.writeLine(QString());
    // The names are read for the full report alone, so a submission neither opens the subdivision
    // tables nor raises the notice about missing oblast numbers.
    const QHash<QString, QString> names = submission ? QHash<QString, QString>() : oblastNames();
    if (submission) {
        Common::PrintLeftField(out, QStringLiteral("Code"), 16);
        Common::PrintLeftField(out, QStringLiteral("Callsign"), 16);
        Common::PrintLeftField(out, QStringLiteral("Date & Time"), 20);
    } else {
        // The first two widths, 16 and 64, must stay equal to those used for each row below;
        // PrintQSOColumns prints the columns after them.
        const std::pair<const char*, int> headings[] = {{"Code", 16}, {"Oblast (Subyekt)", 64}, {"Callsign", 16},
                                                        {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Card", 8}};
        for (const auto& [heading, width] : headings)
            Common::PrintLeftField(out, QLatin1String(heading), width);
    }
    file.endLine();
    file.writeLine(QString());
    for (const AwardRow* row : run.table.sortedBy([](const AwardRow& r) { return r.code; })) {
        try {
            if (submission && row->status == AwardStatus::Confirmed) {
                Common::PrintLeftField(out, row->code, 16);
                Common::PrintLeftField(out, row->call, 16);
                // A begin of 0 stands for no date and prints as an empty column; formatted, it
                // would show the OLE zero day in 1899.
                Common::PrintLeftField(out, row->begin != 0 ? ReportDateFormat(row->begin, QStringLiteral(" hh:nn"))
                                                            : QString(),
                                       20);
                file.endLine();
            } else if (!submission) {
                // The code callback files ZK under CT, while the name is looked up under ZK. A QSO
                // with the state "zk" in entity 54 thus prints the code CT with the name found
                // under "54 ZK".
                const QString code = row->code == QLatin1String("CT") ? QStringLiteral("ZK") : row->code;
                Common::PrintLeftField(out, row->code, 16);
                Common::PrintLeftField(out, names.value(row->tag + QLatin1Char(' ') + code), 64);
                awardreports::PrintQSOColumns(out, *row);
                file.endLine();
            }
        } catch (const std::exception& e) {
            // A failure costs only the row it happened in: it is reported with its code and call,
            // and the loop goes on.
            Common::ReportError(e, QStringLiteral("CorvelModule.GenerateOblastReport, Code = ") + row->code +
                                       QStringLiteral(", Call = ") + row->call);
        }
        run.yield();
    }
}

} // namespace

// Both forms share the selection and status rules and differ in the report name and in what the
// body prints.
void GenerateOblastReport(bool submissionForm, QString& pathname) {
    using namespace awardreports;
    ReportDescriptor r;
    r.reportName = submissionForm ? QStringLiteral("SRR Russia Submission") : QStringLiteral("SRR Russia");
    r.traceName = QStringLiteral("CorvelModule.GenerateOblastReport");
    r.progressCaption = QStringLiteral("Generating ") + r.reportName + QStringLiteral(" Report (");
    r.progressToolTip = QStringLiteral("Progress of ") + r.reportName + QStringLiteral(" generation");
    r.storeName = QStringLiteral("OblastReport.mdb");
    r.createFailureText = QStringLiteral("Unable to create a OblastReport database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing Oblast database");
    r.staleStoreTitle = QStringLiteral("Generate ") + r.reportName;
    r.lotwCounts = false;
    r.eqslCounts = false;
    r.addUnlistedCodes = true;
    r.skipMobile = false;
    // Only the five entities' QSOs can count (the selector tests them again).
    QStringList entities;
    for (const qint16 e : kOblastEntities)
        entities << QStringLiteral("(DXCCID='") + QString::number(e) + QStringLiteral("')");
    // Gives (DXCCID='15') OR (DXCCID='54') and so on; each number is quoted because the field is
    // compared as text.
    r.sourceFilter = entities.join(QStringLiteral(" OR "));
    r.captionCountsDisplay = true;
    r.logQSOFailures = true;
    r.selector = oblastQSO;
    r.code = [](const dao::Recordset& qso) -> std::optional<QString> {
        const QString state = GetQSOField(qso, Item::State).toUpper();
        // A state that is not exactly two characters long yields no code: "mo" becomes "MO", but
        // "M" or "MOS" gives nothing.
        if (state.size() != 2)
            return std::nullopt;
        return state == QLatin1String("ZK") ? QStringLiteral("CT") : state;
    };
    r.status = [](const AwardRun&, const dao::Recordset& qso) -> std::optional<AwardStatus> {
        return FrameStatus(qso, false, false, QString(), QString());
    };
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        FrameDetails(row, qso, QString());
    };
    r.unlisted = [](const QString& key, const dao::Recordset& qso) {
        AwardRow row;
        row.code = key;
        // The entity is kept in the tag because the code alone does not say which entity's table
        // holds the name.
        row.tag = GetQSOField(qso, Item::DXCCID);
        return row;
    };
    r.body = [submissionForm](AwardRun& run) { writeOblastBody(run, submissionForm); };
    RunAwardReport(r, pathname);
}

} // namespace CorvelModule
