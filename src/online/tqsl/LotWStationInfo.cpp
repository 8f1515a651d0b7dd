// The TQSL station location and station callsign under which a QSO goes to
// LoTW.
#include "online/tqsl/TQSL.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/SetupWindowLink.h"
#include "reference/myqth/MyQTHRecords.h"

namespace LOTW {

namespace {

// The item number GetLotWQSOInfo hands to GetQTHField; the text read there is taken as the name of
// a TQSL station location.
constexpr int kMyQTHLotWStationLocation = 18;

// Starts from a fresh LotWQSOInfo, so whatever the caller had already filled in is dropped: a
// refusal carries its text and no location or callsign. Callers recognise it by the non-empty
// ErrorMessage.
LotWQSOInfo refusal(const QString& text) {
    Common::DebugLog(QStringLiteral("   ") + text);
    LotWQSOInfo info;
    info.ErrorMessage = text;
    return info;
}

} // namespace

// Tries two sources in order: the station location named by the QSO's myQTH, then the configured
// one. Both accepted paths fill ActualStationCallsign; StationCallsign is filled only when the
// myQTH's location has no callsign of its own, or when the setup window's callsign state is not 0.
// A conflict between callsigns refuses the QSO instead of falling through to the other source.
LotWQSOInfo GetLotWQSOInfo(const QString& qsoStationCallsign, const QString& qsoMyQTHID) {
    LotWQSOInfo info;
    const Common::ProcedureScope scope("LotW");
    try {
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("LotW.GetLotWQSOInfo, QSOStationCallsign = ") + qsoStationCallsign +
                                  QStringLiteral(", QSOMYQTHID = ") + qsoMyQTHID);
        // Tested first because a location without a callsign takes over the QSO's callsign
        // unchecked; an empty one would then be passed on as the result.
        if (qsoStationCallsign.isEmpty())
            return refusal(QStringLiteral("QSO was not uploaded to LotW because its station callsign item is empty"));
        bool fromMyQTH = false;
        // An empty or unknown myQTH ID is no error; it leads to the configured location below.
        // FindQTHID has to come before GetQTHField, which is given no ID and reads from the entry
        // that was found.
        if (!qsoMyQTHID.isEmpty() && CorvelModule::FindQTHID(qsoMyQTHID)) {
            Common::DebugLog(QStringLiteral("   myQTH found"));
            const QString location = CorvelModule::GetQTHField(kMyQTHLotWStationLocation).trimmed();
            Common::DebugLog(QStringLiteral("   Station Location from myQTH: ") + location);
            // A myQTH whose location is blank leaves fromMyQTH false, so it counts the same as
            // having no myQTH.
            if (!location.isEmpty()) {
                fromMyQTH = true;
                info.StationLocation = location;
                const QString locationCall = DXQSLModule::FindStationLocationStationCallsign(location);
                Common::DebugLog(QStringLiteral("   Station Callsign specified by station location: ") + locationCall);
                // Empty also stands for "[NONE]" and for a location TQSL's list does not hold.
                // There is nothing to compare then, and the QSO's own callsign goes into both
                // fields.
                if (locationCall.isEmpty()) {
                    info.StationCallsign = qsoStationCallsign;
                    info.ActualStationCallsign = qsoStationCallsign;
                } else if (locationCall != qsoStationCallsign) {
                    return refusal(QStringLiteral("QSO was not uploaded to LotW because its station callsign item is ") +
                                   qsoStationCallsign +
                                   QStringLiteral(" but the station callsign specified by the station location \"") +
                                   location + QStringLiteral("\" selected by the QSO's myQTH item \"") + qsoMyQTHID +
                                   QStringLiteral("\" is ") + locationCall);
                } else {
                    // StationCallsign stays empty here because the location already supplies the
                    // callsign; LoTWUploadMenuCaption falls back on this field for that case.
                    info.ActualStationCallsign = locationCall;
                }
            }
        }
        if (!fromMyQTH) {
            Common::DebugLog(QStringLiteral("   StationLocation and StationCallsign not determinable from MyQTH"));
            info.StationLocation = Options::TQSLStationLocation();
            if (info.StationLocation.isEmpty())
                return refusal(QStringLiteral("QSO was not uploaded to LotW because no LotW Station Location has been "
                                              "selected on the QSL Configuration window's LotW tab"));
            const QString configured = Options::StationLocationCallsign();
            // Only the QSO's callsign is raised to upper case, so the match relies on the option
            // holding its callsign in capitals.
            if (qsoStationCallsign.toUpper() != configured)
                return refusal(QStringLiteral("QSO was not uploaded to LotW because its station callsign item is ") +
                               qsoStationCallsign + QStringLiteral(", which conflicts with the station callsign ") +
                               configured +
                               QStringLiteral(" specified in the TQSL panel on the QSL Configuration window's LotW tab"));
            info.ActualStationCallsign = qsoStationCallsign;
            if (Link<QSLSetupLink>::current().StationCallsignState() != 0)
                info.StationCallsign = qsoStationCallsign;
        }
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("LotW.GetLotWQSOInfo, StationLocation = ") + info.StationLocation +
                                  QStringLiteral(", StationCallsign = ") + info.StationCallsign +
                                  QStringLiteral(", ActualStationCallsign = ") + info.ActualStationCallsign);
        return info;
    } catch (const std::exception& e) {
        scope.report(e);
        return LotWQSOInfo();
    }
}

// Puts the main window's station callsign and myQTH through the same check as an upload. An
// accepted QSO at location "Home" gives "Upload to LotW: Home (callsign)"; a refused one gives the
// bare command name, and the reason is not shown.
QString LoTWUploadMenuCaption() {
    // Reported under the name of the menu command it captions.
    const Common::ProcedureScope scope("LotW", "UpdateLoTWUploadMenuCommmand");
    try {
        ItemBoxesLink& boxes = Link<ItemBoxesLink>::current();
        const LotWQSOInfo info = GetLotWQSOInfo(boxes.Fieldbox()[Item::STATION_CALLSIGN].text(),
                                                boxes.Fieldbox()[Item::MYQTHID].text());
        if (!info.ErrorMessage.isEmpty())
            return QStringLiteral("Upload to LotW");
        return QStringLiteral("Upload to LotW: ") + info.StationLocation + QStringLiteral(" (") +
               (info.StationCallsign.isEmpty() ? info.ActualStationCallsign : info.StationCallsign) + QLatin1Char(')');
    } catch (const std::exception& e) {
        scope.report(e);
        return QStringLiteral("Upload to LotW");
    }
}

} // namespace LOTW
