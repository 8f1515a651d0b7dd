/*
 * Describes the French departments award to the shared subdivision report and runs it. The
 * department code comes from the QSO's State item, and the runner fills in the caller's pathname.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"

namespace CorvelModule {

void GenerateDDFMReport(QString& pathname) {
    national::SubdivisionReport r;
    r.title = QStringLiteral("Worked All French Departments");
    r.traceName = QStringLiteral("CorvelModule.GenerateDDFMReport");
    r.storeName = QStringLiteral("DepartmentReport.mdb");
    r.staleStoreTitle = QStringLiteral("Generate DDFM Progress Report");
    r.progressCaption = QStringLiteral("Generating Worked All French Departments Report (");
    r.entities = {QStringLiteral("227"), QStringLiteral("214")};
    r.skipMobile = true;
    r.code = [](const dao::Recordset& qso) { return national::UpperCodeNotBlank(qso, Item::State); };
    // The blanks after the shorter label bring both to 40 characters, so the two counts stand in
    // one column.
    r.workedLabel = QStringLiteral("French Departments worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("French Departments confirmed:           ");
    r.lineAfterHeadings = false;
    r.tellMissingTables = true;
    // The name is looked up under the row's own entity, since the report covers two entities.
    r.names = {{QStringLiteral("Department"), 64, [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    return names.primaryName(national::RowEntity(row), row.code);
                }}};
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
