/*
 * Sends the sibling programs short notices about the QSO being entered: the station goes to
 * Pelvatch; the grid square, summit, park and log filter go to Quindle. A notice is sent only
 * while its sibling is connected and is otherwise dropped, not queued. The SOTA, POTA and filter
 * notices share sendToEntityLookup, while the grid notice has checks of its own. Each public
 * function catches and reports exceptions itself, so a failed notice does not interrupt the
 * caller.
 */
#include "interop/SiblingNotices.h"

#include "common/ErrorLog.h"
#include "interop/DDEClient.h"
#include "interop/DDEClientLinks.h"
#include "reference/Geography.h"

namespace DDEClientModule {

namespace {

// The reference or square goes as the command's argument, a text of its own
// kept apart from the keyword by the link, not spliced into a command line.
void sendToEntityLookup(const QString& keyword, const QString& argument, const QString& trace) {
    // An absent sibling is a normal state, so it is logged under the caller's name in trace; an
    // exception goes up to that caller's catch.
    if (!ServerConnected(kQuindle)) {
        Common::DebugLog(trace + QStringLiteral(": Quindle is not running"));
        return;
    }
    SendCommand(kQuindle, keyword, argument);
}

} // namespace

void SpotStation(const QString& callsign) {
    try {
        if (!ServerConnected(kPelvatch))
            return;
        SendCommand(kPelvatch, QStringLiteral("spotstation"), callsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SpotStation"));
    }
}

void UpdateGrid(const QString& gridSquare) {
    try {
        if (gridSquare.isEmpty())
            return;
        // An empty square was dropped silently above; a malformed one leaves a log line.
        if (!DXGridModule::IsGridSquare(gridSquare)) {
            Common::DebugLog(QStringLiteral("DDEClientModule.UpdateGrid: not a grid square: ") + gridSquare);
            return;
        }
        if (!ServerConnected(kQuindle)) {
            Common::DebugLog(QStringLiteral("DDEClientModule.UpdateGrid: Quindle is not running"));
            return;
        }
        // The comparison is case-sensitive: with FN42 held, fn42 is still sent.
        if (ddeClient().Grid.text() == gridSquare)
            return;
        SendCommand(kQuindle, QStringLiteral("updatewithgrid"), gridSquare);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.UpdateGrid"));
    }
}

void UpdateQuindleSOTA(const QString& summit) {
    try {
        if (summit.isEmpty())
            return;
        sendToEntityLookup(QStringLiteral("updatewithsota"), summit, QStringLiteral("DDEClientModule.UpdateQuindleSOTA"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.UpdateQuindleSOTA"));
    }
}

void UpdateQuindlePOTA(const QString& park) {
    try {
        if (park.isEmpty() && ServerConnected(kQuindle))
            return;
        sendToEntityLookup(QStringLiteral("updatewithpota"), park, QStringLiteral("DDEClientModule.UpdateQuindlePOTA"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.UpdateQuindlePOTA"));
    }
}

void QuindleUpdateLogFilter(const QString& filter) {
    try {
        // An empty filter is sent on purpose, as it stands for all QSOs.
        sendToEntityLookup(QStringLiteral("updatelogfilter"), filter, QStringLiteral("DDEClientModule.QuindleUpdateLogFilter"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.QuindleUpdateLogFilter"));
    }
}

} // namespace DDEClientModule
