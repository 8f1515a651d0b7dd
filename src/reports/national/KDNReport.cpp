/*
 * Describes the Korean district award to the shared subdivision report and runs it, either as a
 * progress report or as a submission. Both forms use the same QSOs and code rule here; only the
 * title and the submission flag differ.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"

namespace CorvelModule {

namespace {
// The province (the first character) and the rest both non-blank, and the
// row's entity known.
bool kdnNamesRun(const awardreports::AwardRow& row) {
    // Guards both name columns, so they are filled or left blank together. A code of A01 splits
    // into A and 01 and passes, while A alone has no rest and gets no names.
    return !row.code.left(1).trimmed().isEmpty() && !row.code.mid(1).trimmed().isEmpty() &&
           !row.dxccid.trimmed().isEmpty();
}
} // namespace

void GenerateKDNReport(bool submissionForm, QString& pathname) {
    national::SubdivisionReport r;
    r.title = submissionForm ? QStringLiteral("Korean District Award Submission")
                             : QStringLiteral("Korean District Award Progress");
    r.traceName = QStringLiteral("CorvelModule.GenerateKDNReport");
    r.storeName = QStringLiteral("KDNReport.mdb");
    r.entities = {QStringLiteral("137")};
    r.submission = submissionForm;
    r.dates = national::DatesFrom(1959, 2, 1);
    // Compares without regard to case and only at the start of the call, so HL9 after a portable
    // prefix does not exclude a QSO.
    r.excluded = [](const QString& call) { return call.toUpper().startsWith(QLatin1String("HL9")); };
    r.code = [](const dao::Recordset& qso) { return national::UpperCode(qso, Item::CNTY); };
    r.workedLabel = QStringLiteral("Korean Districts worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Korean Districts confirmed:           ");
    r.names = {{QStringLiteral("Province"), 64,
                [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    // The province is found by the first character alone, the district below by
                    // the whole code.
                    return kdnNamesRun(row) ? names.primaryName(national::RowEntity(row), row.code.left(1)) : QString();
                }},
               {QStringLiteral("District"), 32, [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    return kdnNamesRun(row) ? names.secondaryName(national::RowEntity(row), row.code) : QString();
                }}};
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
