/*
 * Sets up the Japanese prefecture award over three entities, counting cards, LoTW and eQSL, and
 * runs it through national::RunSubdivisionReport. No date window is set, unlike in the other award
 * setups that use State.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"

namespace CorvelModule {

void GenerateWAJAReport(QString& pathname) {
    national::SubdivisionReport r;
    r.title = QStringLiteral("Worked All Japanese Prefectures");
    r.traceName = QStringLiteral("CorvelModule.GenerateWAJAReport");
    r.storeName = QStringLiteral("JCCJCGReport.mdb");
    r.entities = {QStringLiteral("339"), QStringLiteral("177"), QStringLiteral("192")};
    r.lotwCounts = true;
    r.eqslCounts = true;
    r.skipMobile = true;
    // A prefecture is logged as "01" or in the stored form "#01": both are
    // the row "01".
    r.code = [](const dao::Recordset& qso) -> std::optional<QString> {
        std::optional<QString> code = national::UpperCodeNotBlank(qso, Item::State);
        // A "#" with nothing but blanks after it is left alone, since stripping it would produce
        // the blank code that UpperCodeNotBlank keeps out. One sign is removed at most: "##01"
        // becomes "#01".
        if (code && code->startsWith(QLatin1Char('#')) && !code->mid(1).trimmed().isEmpty())
            code->remove(0, 1);
        return code;
    };
    r.workedLabel = QStringLiteral("Japanese Prefectures worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Japanese Prefectures confirmed:           ");
    r.lineAfterHeadings = false;
    r.names = {{QStringLiteral("Prefecture"), 16, [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    // The code reaches the lookup without its leading "#", in the same form as it
                    // is listed.
                    return names.primaryName(national::RowEntity(row), row.code);
                }}};
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
