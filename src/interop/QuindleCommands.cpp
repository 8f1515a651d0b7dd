/*
 * Has Quindle look up callsigns and prefixes, and turns to the program's own lookup when Quindle
 * is not connected or a lookup command fails. Before asking Quindle, the lookups empty boxes of
 * the DDEClient window so that an earlier result does not linger in them. Status, multi-QSO and
 * position commands have no such fallback and are dropped without a connection. Most commands go
 * through sendToQuindle, which ends the connection on a failure, so later calls do not try Quindle
 * until it is marked connected again.
 */
#include "interop/QuindleCommands.h"

#include "common/ErrorLog.h"
#include "interop/DDEClient.h"
#include "interop/DDEClientLinks.h"
#include "interop/DDECommon.h"
#include "logdb/QSOEditState.h"
#include "reference/CallsignLookup.h"
#include "reference/Membership.h"
#include "reference/MobileCallsigns.h"

namespace {

bool quindleConnected() { return DDEClientModule::ServerConnected(DDEClientModule::kQuindle); }

// One command to Quindle; a failure marks the link dead. True when it went.
bool sendToQuindle(const QString& command, const QString& argument) {
    // The exception ends here, so callers choose their fallback by the return value.
    try {
        DDEClientModule::SendCommand(DDEClientModule::kQuindle, command, argument);
        return true;
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("DDEClientModule: ") + command + QStringLiteral(" to Quindle failed, theError = ") +
                         QString::number(Common::ErrorNumber(e)));
        DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, false);
        return false;
    }
}

void clearAllBoxes() {
    DDEClient& client = ddeClient();
    for (int i = 0; i < DDEClient::kResultFieldCount; ++i)
        client.resultField(i)->setText(QString());
}

} // namespace

namespace DDEClientModule {

// Picks one of three ways: a maritime or aeronautical callsign gets no lookup, a current QSO goes
// to Quindle if connected, and the rest is looked up by the program itself. Exceptions are
// reported here and do not reach the caller.
void Lookup(const QString& callsign, const QString& qsoDate) {
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.Lookup, Callsign = ") + callsign);
        DDEClient& client = ddeClient();
        // Done before the way is chosen, so these six boxes are emptied even for a mobile
        // callsign.
        for (platform::forms::TextBox* box : {&client.Primary, &client.Secondary, &client.Region, &client.LotW,
                                              &client.eQSL, &client.SpecialCallsignTags})
            box->setText(QString());
        if (CorvelModule::MaritimeQSO(callsign) || CorvelModule::AeronauticalQSO(callsign)) {
            Common::DebugLog(QStringLiteral("DDEClient.Lookup: mobile callsign"));
            clearAllBoxes();
            // Set after clearAllBoxes, so that the clearing cannot wipe the "0".
            client.DXCCID.setText(QStringLiteral("0"));
            return;
        }
        // The "lookup" command carries the callsign alone, without a date, so a QSO from the past
        // is left to CorvelModule::Lookup, which is given qsoDate.
        if (quindleConnected() && CorvelModule::QSOisCurrent(qsoDate)) {
            Common::DebugLog(QStringLiteral("DDEClient.Lookup via Quindle: ") + callsign);
            if (sendToQuindle(QStringLiteral("lookup"), callsign)) {
                // Reached after a successful send; the local lookups in this method do without
                // this correction.
                CorrectDDEClientPrimary();
                return;
            }
            CorvelModule::Lookup(callsign, false, qsoDate, false);
            // Emptied after the lookup, so the box ends up empty whatever the lookup did with it.
            client.SpecialCallsignTags.setText(QString());
            return;
        }
        Common::DebugLog(QStringLiteral("DDEClient.Lookup invoking CorvelModule.Lookup because Quindle is not running "
                                        "or QSO date is in past"));
        clearAllBoxes();
        client.DXCCID.setText(QStringLiteral("0"));
        CorvelModule::Lookup(callsign, false, qsoDate, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.Lookup"));
    }
}

// Without Quindle a given prefix decides the entity, and the callsign serves for the LotW and eQSL
// boxes. With an empty prefix the callsign goes through Lookup, and if both are empty just the
// special callsign tags are cleared. With Quindle both are sent in one record, and updateMapInfo
// and multiQSO matter in this case alone.
void PrefixLookup(const QString& callsign, const QString& prefix, bool updateMapInfo, bool multiQSO,
                  const QString& qsoDate) {
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup, theCallsign = ") + callsign +
                         QStringLiteral(", theDXCCPrefix = ") + prefix);
        DDEClient& client = ddeClient();
        if (!quindleConnected()) {
            client.SpecialCallsignTags.setText(QString());
            Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup invoking CorvelModule.LookupByPrefix because "
                                            "Quindle is not running"));
            if (!prefix.isEmpty()) {
                CorvelModule::LookupByPrefix(prefix);
                // The LotW check needs the date as well as the callsign; if either is missing,
                // both boxes are left as LookupByPrefix leaves them.
                if (!callsign.isEmpty() && !qsoDate.isEmpty()) {
                    client.LotW.setText(CorvelModule::QSLsViaLotW(callsign, qsoDate));
                    client.eQSL.setText(CorvelModule::QSLsViaeQSL(callsign));
                }
            } else if (!callsign.isEmpty()) {
                // Quindle was just found not connected, so Lookup is expected to take its local
                // way, or its mobile callsign way.
                Lookup(callsign, qsoDate);
            }
        } else {
            for (platform::forms::TextBox* box :
                 {&client.Primary, &client.Secondary, &client.Region, &client.LotW, &client.eQSL})
                box->setText(QString());
            Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup via Quindle PrefixLookupCommand"));
            // Prefix "K" and callsign "K1ABC", with multiQSO false and updateMapInfo true, give
            // "<prefix:1>K<call:5>K1ABC<ignorable:1>N<updatemapinfo:1>Y". An empty prefix is still
            // sent, as "<prefix:0>".
            const QString record = DDECommon::EncodeField(QStringLiteral("prefix"), prefix) +
                                   DDECommon::EncodeField(QStringLiteral("call"), callsign) +
                                   DDECommon::EncodeField(QStringLiteral("ignorable"),
                                                          multiQSO ? QStringLiteral("MLO") : QStringLiteral("N")) +
                                   DDECommon::EncodeField(QStringLiteral("updatemapinfo"),
                                                          updateMapInfo ? QStringLiteral("Y") : QStringLiteral("N"));
            if (sendToQuindle(QStringLiteral("prefixlookup"), record)) {
                CorrectDDEClientPrimary();
            } else {
                CorvelModule::Lookup(callsign, false, QString(), false);
                client.SpecialCallsignTags.setText(QString());
            }
        }
        Common::DebugLog(QStringLiteral("DDEClientModule.PrefixLookup, LotW = ") + client.LotW.text() +
                         QStringLiteral(", eQSL = ") + client.eQSL.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PrefixLookup"));
    }
}

void QuindleUpdateStatus(const QString& dxccId, const QString& statusString) {
    try {
        if (!quindleConnected()) {
            Common::DebugLog(QStringLiteral("DDEClientModule.QuindleUpdateStatus ignored: Quindle not connected"));
            return;
        }
        Common::DebugLog(QStringLiteral("DDEClientModule.QuindleUpdateStatus via Quindle: ") + dxccId);
        // The result is not looked at: a status that could not be sent is logged by sendToQuindle
        // and not kept for a later try.
        sendToQuindle(QStringLiteral("updatestatus"), DDECommon::EncodeField(QStringLiteral("dxccid"), dxccId) +
                                                          DDECommon::EncodeField(QStringLiteral("string"), statusString));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.QuindleUpdateStatus"));
    }
}

// Returns false when the send fails. Without a connection there is nothing to switch, which counts
// as success.
bool SetQuindleMultiQSOOperation(bool active) {
    Common::DebugLog(QStringLiteral("DDEClientModule.SetQuindleMultiQSOOperation, active = ") +
                     (active ? QStringLiteral("True") : QStringLiteral("False")));
    if (!quindleConnected())
        return true;
    try {
        // Sent directly and not through sendToQuindle, so a failure here is told to the caller but
        // leaves Quindle marked as connected.
        DDEClientModule::SendCommand(kQuindle, QStringLiteral("multilookup"),
                                     DDECommon::EncodeField(QStringLiteral("active"),
                                                            active ? QStringLiteral("Y") : QStringLiteral("N")));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void UpdatePosition(const QString& grid, const QString& latitude, const QString& longitude, const QString& pota,
                    const QString& sota) {
    try {
        // The park and summit databases of the sibling are not known to be
        // present, so its position is given by coordinates or grid square.
        Q_UNUSED(pota);
        Q_UNUSED(sota);
        if (!quindleConnected())
            return;
        // Coordinates win over the grid square, but both are needed: with a latitude and no
        // longitude, the grid is used if there is one.
        if (!latitude.isEmpty() && !longitude.isEmpty()) {
            Common::DebugLog(QStringLiteral("DDEClientModule.UpdateLatLon: ") + latitude + QStringLiteral(", ") +
                             longitude);
            sendToQuindle(QStringLiteral("updatewithcoord"), DDECommon::EncodeField(QStringLiteral("lat"), latitude) +
                                                                 DDECommon::EncodeField(QStringLiteral("lon"), longitude));
        } else if (!grid.isEmpty()) {
            Common::DebugLog(QStringLiteral("DDEClientModule.UpdateGrid: ") + grid);
            // A grid equal to the one in the DDEClient window's box is not sent again. The
            // comparison minds case, so "FN31" and "fn31" count as different.
            if (grid != ddeClient().Grid.text())
                sendToQuindle(QStringLiteral("updatewithgrid"), grid);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.UpdatePosition"));
    }
}

} // namespace DDEClientModule
