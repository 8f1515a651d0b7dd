/*
 * Sets up the Hungarian county award and translates its county codes for the MARZ column. Rows are
 * keyed, sorted and named by the logged State code; MarzCode comes in when a row is printed, so
 * translating cannot merge two counties into one row.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"

namespace CorvelModule {

QString MarzCode(const QString& countyCode) {
    static const std::pair<const char*, const char*> kMarz[] = {{"BU", "BP"}, {"BK", "BN"}, {"BZ", "BO"},
                                                                {"GS", "GY"}, {"HB", "HA"}, {"JN", "SZ"},
                                                                {"KE", "KO"}, {"NG", "NO"}, {"SZ", "SA"}};
    // Returning at the first match matters because results can also be inputs: "JN" gives "SZ",
    // and "SZ" itself gives "SA". Passing a result through again would name another county.
    for (const auto& [county, marz] : kMarz)
        if (countyCode == QLatin1String(county))
            return QString::fromLatin1(marz);
    return countyCode;
}

void GenerateWAHUCReport(QString& pathname) {
    national::SubdivisionReport r;
    r.title = QStringLiteral("Worked All Hungarian Counties");
    r.traceName = QStringLiteral("CorvelModule.GenerateWAHUCReport");
    r.storeName = QStringLiteral("HungarianCountyReport.mdb");
    r.entities = {QStringLiteral("239")};
    r.skipMobile = true;
    r.dates = national::DatesSince(1968, 3, 1);
    r.code = [](const dao::Recordset& qso) { return national::UpperCodeNotBlank(qso, Item::State); };
    r.workedLabel = QStringLiteral("Hungarian Counties worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Hungarian Counties confirmed:           ");
    r.codeWidth = 8;
    r.lineAfterHeadings = false;
    r.names = {{QStringLiteral("MARZ"), 8,
                [](SubdivisionNames&, const awardreports::AwardRow& row) { return MarzCode(row.code); }},
               {QStringLiteral("County"), 40, [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    // Looks up the logged code, not its MARZ form. The entity can be fixed at 239
                    // because it is the single one selected.
                    return names.primaryName(239, row.code);
                }}};
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
