/*
 * Answers questions about a whole entity by two chained lookups: the DXCC row gives a
 * PrimeLocation name, and that name is then sought in the Location table. GetEntityContinent
 * reaches the DXCC row by prefix with a seek, GetPrimeLocationInfo by country code with a criteria
 * search. A lookup that finds nothing ends early with an empty answer.
 */
#include "reference/entities/EntityLocation.h"

#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/RefDbHelpers.h"

namespace {

// Moves the shared Location recordset onto the named row; false when absent.
bool seekPrimeLocation(dao::Recordset& location, const QString& name) {
    // A DXCC row without a PrimeLocation counts as having no location, and no seek is made for it.
    if (name.isEmpty())
        return false;
    location.seek(QStringLiteral("="), dao::Value(name));
    return !location.noMatch();
}

} // namespace

namespace CorvelModule {

QString GetEntityContinent(qint16 entity) {
    // Decided before any table is read, so this answer does not depend on the log or the entity
    // database.
    if (entity == 390)
        return QStringLiteral("AS");
    try {
        const QString prefix = GetDXCCPrefix(QString::number(entity));
        if (prefix.isEmpty())
            return QString();
        dao::Recordset dxcc = GetDXCCRecordset();
        dxcc.seek(QStringLiteral("="), dao::Value(prefix));
        if (dxcc.noMatch())
            return QString();
        dao::Recordset location = GetLocationRecordset();
        if (!seekPrimeLocation(location, refdb::text(dxcc, "PrimeLocation")))
            return QString();
        return refdb::text(location, "Continent");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetEntityContinent"));
        return QString();
    }
}

CallbookAccess::CallbookRecord GetPrimeLocationInfo(const QString& entityCode) {
    CallbookAccess::CallbookRecord record;
    try {
        bool numeric = false;
        const qlonglong code = entityCode.trimmed().toLongLong(&numeric);
        // Thrown inside the outer try, so the handler below reports it and the caller gets the
        // empty record.
        if (!numeric)
            throw platform::Error(3464, QStringLiteral("Data type mismatch in criteria expression."));
        dao::Recordset dxcc = GetDXCCDynaset();
        // The criteria are built from the parsed number, not the caller's text: " 001 " searches
        // for CountryCode = 1.
        dxcc.findFirst(QStringLiteral("CountryCode = ") + QString::number(code));
        if (dxcc.noMatch())
            return record;
        QString prime;
        try {
            prime = refdb::text(dxcc, "PrimeLocation");
        } catch (const std::exception&) {
            // A PrimeLocation that cannot be read is treated as a missing one, without a report.
            return record;
        }
        dao::Recordset location = GetLocationRecordset();
        if (!seekPrimeLocation(location, prime))
            return record;
        record.Continent = refdb::text(location, "Continent");
        record.CQ = refdb::text(location, "CQZone");
        record.ITU = refdb::text(location, "ITUZone");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetPrimeLocationInfo"));
    }
    return record;
}

} // namespace CorvelModule

namespace DXCCDatabaseModule {

QString GetDXCCCountry(const QString& callsign) {
    try {
        return CorvelModule::GetCountry(callsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCDatabaseModule.GetDXCCCountry"));
        return QString();
    }
}

} // namespace DXCCDatabaseModule
