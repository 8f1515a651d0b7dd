/*
 * Fills a national::SubdivisionReport with the Russian district settings and hands it to
 * national::RunSubdivisionReport, which reads the QSOs, grades them and writes the listing. The
 * form flag changes the title and the submission setting; the entities, date window and code rule
 * are the same for both forms. The two name columns share rdaNamesRun as their guard and are
 * looked up while the progress listing is printed.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"

namespace CorvelModule {

namespace {
// The subyekt (characters 1-2) and district number (4-5) both non-blank, and
// the row's entity known.
bool rdaNamesRun(const awardreports::AwardRow& row) {
    // For "AB-12", left(2) is "AB" and mid(3, 2) is "12". The third character is not tested, so
    // any separator passes.
    return !row.code.left(2).trimmed().isEmpty() && !row.code.mid(3, 2).trimmed().isEmpty() &&
           !row.dxccid.trimmed().isEmpty();
}
} // namespace

void GenerateRDAReport(bool submissionForm, QString& pathname) {
    national::SubdivisionReport r;
    r.title = submissionForm ? QStringLiteral("Worked All Russian Districts Submission")
                             : QStringLiteral("Worked All Russian Districts");
    r.traceName = QStringLiteral("CorvelModule.GenerateRDAReport");
    r.storeName = QStringLiteral("RDAReport.mdb");
    r.staleStoreTitle = QStringLiteral("Generate RDA Report");
    r.entities = {QStringLiteral("15"), QStringLiteral("54"), QStringLiteral("61"), QStringLiteral("126"),
                  QStringLiteral("151")};
    r.submission = submissionForm;
    r.lotwCounts = true;
    r.dates = national::DatesFrom(1991, 6, 12);
    r.code = [](const dao::Recordset& qso) -> std::optional<QString> {
        const QString code = GetQSOField(qso, Item::CNTY).toUpper();
        // The length is tested without trimming, so a code with a trailing blank has six
        // characters and is skipped, not shortened.
        if (code.size() != 5)
            return std::nullopt;
        return code;
    };
    r.workedLabel = QStringLiteral("Russian Districts worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Russian Districts confirmed:           ");
    r.names = {{QStringLiteral("Subyekt (Oblast)"), 64,
                [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    return rdaNamesRun(row) ? names.primaryNameWithOblast(national::RowEntity(row), row.code.left(2))
                                         : QString();
                }},
               {QStringLiteral("Distrikt"), 64, [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    // The district lookup takes the whole five-character code, the subyekt lookup
                    // above just its first two characters.
                    return rdaNamesRun(row) ? names.secondaryName(national::RowEntity(row), row.code) : QString();
                }}};
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
