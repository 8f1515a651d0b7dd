/*
 * Builds the Worked All Britain and Holyland reports from the settings that regionReport gives
 * both, then runs each through national::RunSubdivisionReport. Both take their code from the
 * region item and leave LoTW and eQSL switched off. The British rows are keyed by entity and
 * region together, so its code, rowCode and sortText functions have to agree on how that key is
 * made; the Holyland key is the region code alone.
 */
#include "reports/national/NationalReports.h"

#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/national/SubdivisionReport.h"

#include <QHash>

#include <memory>

namespace CorvelModule {

// Areas by the region item, cards only, no names from the subdivision
// tables.
namespace {
national::SubdivisionReport regionReport(const QString& title, const QString& trace, const QString& store) {
    national::SubdivisionReport r;
    r.title = title;
    r.traceName = trace;
    r.storeName = store;
    r.staleStoreTitle = QStringLiteral("Generate CQ DX Report");
    // Set here because the default caption would read " Report (" after the title, without the
    // word Progress.
    r.progressCaption = QStringLiteral("Generating ") + title + QStringLiteral(" Progress Report (");
    r.skipMobile = true;
    r.codeHeading = QStringLiteral("Area");
    r.lineAfterHeadings = false;
    return r;
}
} // namespace

void GenerateWABReport(QString& pathname) {
    national::SubdivisionReport r = regionReport(QStringLiteral("Worked All Britain"),
                                                 QStringLiteral("CorvelModule.GenerateWABReport"),
                                                 QStringLiteral("WABReport.mdb"));
    r.entities = {QStringLiteral("223"), QStringLiteral("294"), QStringLiteral("265"), QStringLiteral("122"),
                  QStringLiteral("106"), QStringLiteral("114"), QStringLiteral("279")};
    // An area is the entity and the region code.
    r.code = [](const dao::Recordset& qso) -> std::optional<QString> {
        const std::optional<QString> region = national::UpperCodeNotBlank(qso, Item::APP_Varnoke_REGION);
        if (!region)
            return std::nullopt;
        // With the entity in the key, the same region code logged under two entities makes two
        // rows.
        return awardreports::JoinKey(GetQSOField(qso, Item::DXCCID), *region);
    };
    // Drops the entity and keeps what follows the first separator: "223", 0x1f, "KT" gives "KT".
    // The separator must be the one JoinKey writes, since section returns an empty text when it is
    // not found.
    r.rowCode = [](const QString& key) { return key.section(QChar(0x1f), 1); };
    // The reverse of the key's order: region first, so equal regions of different entities stand
    // next to each other.
    r.sortText = [](const awardreports::AwardRow& row) { return awardreports::JoinKey(row.code, row.dxccid); };
    r.workedLabel = QStringLiteral("Worked All Britain Areas worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Worked All Britain Areas confirmed:           ");
    // The entity names, each looked up once per run.
    auto countries = std::make_shared<QHash<QString, QString>>();
    // The cache is captured as a shared_ptr because the report, and this lambda with it, is copied
    // on its way to the listing; the copies then fill one table. The closing true puts Country to
    // the left of the Area column.
    r.names = {{QStringLiteral("Country"), 32,
                [countries](SubdivisionNames&, const awardreports::AwardRow& row) {
                    auto it = countries->find(row.dxccid);
                    if (it == countries->end())
                        it = countries->insert(row.dxccid, GetDXCCEntity(row.dxccid));
                    return *it;
                },
                true}};
    national::RunSubdivisionReport(r, pathname);
}

void GenerateHolylandReport(QString& pathname) {
    national::SubdivisionReport r = regionReport(QStringLiteral("Holyland"),
                                                 QStringLiteral("CorvelModule.GenerateHolylandReport"),
                                                 QStringLiteral("HolylandReport.mdb"));
    r.entities = {QStringLiteral("336")};
    // From 1992 on; a begin that is not a date counts as 1900 and is left out.
    r.dates = national::DatesFrom(1992, 1, 1, 1900);
    r.code = [](const dao::Recordset& qso) { return national::UpperCodeNotBlank(qso, Item::APP_Varnoke_REGION); };
    r.workedLabel = QStringLiteral("Holyland Areas worked or confirmed: ");
    r.confirmedLabel = QStringLiteral("Holyland Areas confirmed:           ");
    national::RunSubdivisionReport(r, pathname);
}

} // namespace CorvelModule
