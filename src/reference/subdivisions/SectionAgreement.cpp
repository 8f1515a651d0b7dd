/*
 * Decides whether a state or province fits an ARRL or RAC section, and finds a section's area.
 * Both checks trim and upper-case their input, try the fixed rules, and search the QTH definitions
 * only for sections no rule settles. Those searches and DeduceArea therefore depend on the
 * definitions being filled.
 */
#include "reference/subdivisions/SectionAgreement.h"

#include "common/ErrorLog.h"
#include "reference/locations/QTHArrays.h"
#include "reference/locations/QTHDefinitions.h"

namespace {

// Some row of the QTH definitions holds the section with that state
// (province).
bool definitionHolds(const QString& section, const QString& place, bool province) {
    for (int row = 0; row < CorvelModule::QTHDefinitionCount(); ++row) {
        const CorvelModule::QTHDefinition d = CorvelModule::QTHDefinitionRow(row);
        // Compares exactly, relying on callers for upper case. A row with the right section but
        // another place doesn't end the search, as a later row may pair them.
        if (d.Key == section && (province ? d.KeyProvince : d.KeyState) == place)
            return true;
    }
    return false;
}

} // namespace

namespace CorvelModule {

bool ValidStateSectionAbbrev(const QString& state, const QString& section) {
    try {
        const QString st = state.trimmed().toUpper(), sec = section.trimmed().toUpper();
        // A fixed rule settles the section both ways: " hi " with "pac" agrees, and another state
        // fails without a search.
        if (sec == QStringLiteral("PAC"))
            return st == QStringLiteral("HI");
        if (sec == QStringLiteral("MDC"))
            return st == QStringLiteral("MD") || st == QStringLiteral("DC");
        return definitionHolds(sec, st, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ValidStateSectionAbbrev"));
        return false;
    }
}

bool ValidProvinceSectionAbbrev(const QString& province, const QString& section) {
    try {
        const QString pr = province.trimmed().toUpper(), sec = section.trimmed().toUpper();
        // Refused before the table is asked, so even province "ON" with section "ON" fails.
        for (const char* never : {"MAR", "GTA", "NTS", "NT", "NU", "ON", "YT"})
            if (sec == QLatin1String(never))
                return false;
        if (sec == QStringLiteral("NB") || sec == QStringLiteral("NL") || sec == QStringLiteral("NS") ||
            sec == QStringLiteral("PE"))
            return pr == sec;
        if (sec == QStringLiteral("TER"))
            return pr == QStringLiteral("NT") || pr == QStringLiteral("NU");
        if (sec == QStringLiteral("YUK"))
            return pr == QStringLiteral("YT");
        return definitionHolds(sec, pr, true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ValidProvinceSectionAbbrev"));
        return false;
    }
}

QString DeduceArea(const QString& section) {
    // The section is passed on untrimmed and in its given case; a negative row means it was not
    // found.
    const qint16 row = FindQTH(section);
    return row < 0 ? QString() : QTHDefinitionRow(row).Area;
}

} // namespace CorvelModule
