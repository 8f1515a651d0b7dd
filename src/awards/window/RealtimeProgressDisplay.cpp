/*
 * Moves the award window's displays to the rows that match one QSO's items. UpdateProgressDisplays
 * takes the awards in a fixed order, makes a criteria text for each and passes it to
 * positionDisplay, which searches that award's recordset and tells whether a row was found. The
 * answers gather in one flag, which decides whether the window's caption gets the callsign or an
 * empty text. An exception that leaves a step skips the remaining awards and is reported with the
 * step number.
 */
#include "awards/window/RealtimeProgressDisplay.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/ZoneText.h"

namespace {

// Moves the award's display to the row whose field holds the value (bound
// into the criteria, never spliced); a value without a row (or a find the
// engine refuses) leaves no row current. True when found.
bool positionDisplay(AwardDisplays::Award award, const QString& criteria) {
    dao::Recordset& display = AwardDisplays::DisplayRecordset(award);
    bool found = false;
    // Empty criteria skip the search and count as a miss, which is how callers ask for a display
    // without a current row.
    if (!criteria.isEmpty()) {
        try {
            display.findFirst(criteria);
            found = !display.noMatch();
        } catch (const std::exception&) {
            found = false;
        }
    }
    // Moving to the last row and one further puts the cursor past the end, so a miss does not
    // leave the previous QSO's row current. The count test keeps these moves off an empty
    // recordset.
    if (!found && display.recordCount() > 0) {
        display.moveLast();
        display.moveNext();
    }
    return found;
}

QString equals(const char* field, const QString& value) {
    return value.isEmpty() ? QString() : CorvelModule::CriteriaEquals(QString::fromLatin1(field), value);
}

// Text that is not a number reads as 0, which matches none of the entities compared here.
int entityNumber(const QString& dxccId) { return static_cast<int>(qRound(dxccId.trimmed().toDouble())); }

} // namespace

namespace CorvelModule {

QString WASState(const QString& dxccId, const QString& state) {
    if (entityNumber(dxccId) == 291 && state.toUpper() == QStringLiteral("DC"))
        return QStringLiteral("MD");
    return state;
}

void UpdateProgressDisplays(const QString& callsign, const QString& dxccId, const QString& dxccPrefix,
                            const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                            const QString& state, const QString& wpxPrefix) {
    int step = 1;
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateProgressDisplays"));
        if (!LogOpen())
            return;
        bool anyFound = false;
        step = 2;
        // The prefix is tested before the call because empty criteria would still move the DXCC
        // display off its row.
        if (!dxccPrefix.isEmpty() && positionDisplay(AwardDisplays::DXCC, equals("Prefix", dxccPrefix))) {
            anyFound = true;
            UpdateDetailGrid();
        }
        step = 3;
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ)) {
            step = 4;
            // The zone is a number: a zone that is not a whole number has no row.
            const std::optional<int> zone = CorvelModule::ParseZone(cqZone, CorvelModule::ZoneReading::Digits);
            if (positionDisplay(AwardDisplays::WAZ,
                                zone ? QStringLiteral("ZONE = ") + QString::number(*zone) : QString())) {
                anyFound = true;
                WAZModule::UpdateWAZDetailGrid();
            }
        }
        step = 5;
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::Marathon)) {
            step = 6;
            const QString code =
                dxccId.isEmpty() ? QString() : MarathonProgressTableDefinitions::GetMarathonCode(dxccId, region);
            // The |= operator evaluates its right side even when the flag is already true, so the
            // display moves whatever the earlier awards found. A short-circuit || would leave it
            // on the previous QSO's row.
            anyFound |= positionDisplay(AwardDisplays::Marathon, equals("CODE", code));
        }
        step = 7;
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::IOTA)) {
            step = 8;
            anyFound |= positionDisplay(AwardDisplays::IOTA, equals("GROUP", iota));
        }
        step = 9;
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::VUCC)) {
            step = 10;
            // Only the first four characters are searched, so FN31pr looks for the row FN31.
            anyFound |= positionDisplay(AwardDisplays::VUCC, equals("GRID", grid.left(4)));
        }
        step = 11;
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAS)) {
            step = 12;
            const int entity = entityNumber(dxccId);
            // An entity that does not count passes empty criteria, so the WAS display loses its
            // current row instead of still showing an earlier QSO's state.
            const bool counts = !dxccId.trimmed().isEmpty() && (entity == 291 || entity == 110 || entity == 6);
            anyFound |= positionDisplay(AwardDisplays::WAS, counts ? equals("STATE", WASState(dxccId, state)) : QString());
        }
        step = 13;
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::WPX)) {
            step = 14;
            anyFound |= positionDisplay(AwardDisplays::WPX, equals("PREFIX", wpxPrefix));
        }
        step = 1;
        UpdateAwardProgressWindowCaption(anyFound ? callsign : QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateProgressDisplays, State = ") + QString::number(step));
    }
}

} // namespace CorvelModule
