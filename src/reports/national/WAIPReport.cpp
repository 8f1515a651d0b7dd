/*
 * Sets up the Italian province award over two entities, with the State item as its code, and runs
 * it through national::RunSubdivisionReport in the progress form.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"

namespace CorvelModule {

void GenerateWAIPReport(QString& pathname) {
    national::SubdivisionReport r;
    r.title = QStringLiteral("Worked All Italian Provinces");
    r.traceName = QStringLiteral("CorvelModule.GenerateWAIPReport");
    r.storeName = QStringLiteral("ItalianProvinceReport.mdb");
    r.entities = {QStringLiteral("248"), QStringLiteral("225")};
    // Has two effects: LoTW confirmations enter the grading, and the listing gains a LotW column.
    r.lotwCounts = true;
    r.skipMobile = true;
    r.dates = national::DatesSince(1990, 4, 1);
    r.code = [](const dao::Recordset& qso) { return national::UpperCodeNotBlank(qso, Item::State); };
    r.workedLabel = QStringLiteral("Italian Provinces worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Italian Provinces confirmed:           ");
    r.lineAfterHeadings = false;
    r.names = {{QStringLiteral("Province"), 64, [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    // Needs no blank test: UpperCodeNotBlank has already dropped blank codes, and
                    // the selector lets through just 248 and 225, so RowEntity gives one of these.
                    return names.primaryName(national::RowEntity(row), row.code);
                }}};
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
