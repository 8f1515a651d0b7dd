/*
 * Moves the award progress displays to the rows that match the QSO being entered and then
 * refreshes the DXCC and WAZ detail grids. Each award goes through positionDisplay, which catches
 * its own standard exceptions, so the awards after it still get their turn. The detail grids come
 * last, once the displays have been moved.
 */
#include "awards/RealtimeProgressDisplay.h"

#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "logdb/LogFile.h"

namespace {

// Moves the award's display to the first row whose field equals the value
// (bound into the criteria, never spliced); nothing for an empty value.
void positionDisplay(AwardDisplays::Award award, const char* field, const QString& value) {
    try {
        // An empty value or a switched-off display leaves before the recordset is asked for, so
        // the current row stays.
        if (value.trimmed().isEmpty() || !AwardDisplays::DisplayOptionOn(award))
            return;
        dao::Recordset& display = AwardDisplays::DisplayRecordset(award);
        if (!display.isOpen())
            return;
        display.findFirst(CorvelModule::CriteriaEquals(QString::fromLatin1(field), value.trimmed()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateProgressDisplays, Award = ") +
                                   AwardDisplays::Name(award));
    }
}

} // namespace

namespace CorvelModule {

void UpdateProgressDisplays(const QString& callsign, const QString& dxccId, const QString& dxccPrefix,
                            const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                            const QString& state, const QString& wpxPrefix) {
    Q_UNUSED(dxccPrefix);
    Q_UNUSED(region);
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateProgressDisplays, Callsign = ") + callsign);
    if (!LogOpen())
        return;
    positionDisplay(AwardDisplays::DXCC, "CountryCode", dxccId);
    positionDisplay(AwardDisplays::WAZ, "ZONE", cqZone);
    positionDisplay(AwardDisplays::IOTA, "GROUP", iota.toUpper());
    // The display is searched by the four-character square, so "cm87wj" is looked up as "CM87".
    positionDisplay(AwardDisplays::VUCC, "GRID", grid.left(4).toUpper());
    // The state is looked up only for entity code 291; for another entity the WAS display keeps
    // its row.
    if (dxccId.trimmed() == QStringLiteral("291"))
        positionDisplay(AwardDisplays::WAS, "STATE", state.toUpper());
    positionDisplay(AwardDisplays::WPX, "PREFIX", wpxPrefix.toUpper());
    try {
        UpdateDetailGrid();
        WAZModule::UpdateWAZDetailGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateProgressDisplays"));
    }
}

} // namespace CorvelModule
