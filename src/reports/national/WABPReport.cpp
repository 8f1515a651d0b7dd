/*
 * Sets up the Belgian province award, with the State item as its code, and runs it through
 * national::RunSubdivisionReport. The form flag selects the title and the kind of listing. LoTW
 * and eQSL stay switched off, so the progress listing has a Card column but neither of theirs.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"

namespace CorvelModule {

void GenerateWABPReport(bool submissionForm, QString& pathname) {
    national::SubdivisionReport r;
    r.title = submissionForm ? QStringLiteral("Worked All Belgian Provinces Award Submission")
                             : QStringLiteral("Worked All Belgian Provinces Award Progress");
    r.traceName = QStringLiteral("CorvelModule.GenerateWABPReport");
    r.storeName = QStringLiteral("WABPReport.mdb");
    r.entities = {QStringLiteral("209")};
    r.submission = submissionForm;
    r.dates = national::DatesFrom(1900, 1, 1);
    // UpperCode accepts a code made of blanks, so such a row can reach the listing; the test in
    // the Province lookup then leaves its name empty without asking the tables.
    r.code = [](const dao::Recordset& qso) { return national::UpperCode(qso, Item::State); };
    r.workedLabel = QStringLiteral("Belgian Provinces worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Belgian Provinces confirmed:           ");
    r.names = {{QStringLiteral("Province"), 32, [](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    if (row.code.trimmed().isEmpty() || row.dxccid.trimmed().isEmpty())
                        return QString();
                    return names.primaryName(national::RowEntity(row), row.code);
                }}};
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
