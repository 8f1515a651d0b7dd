#include "online/OnlineModules.h"

#include "common/ErrorLog.h"
#include "platform/sys/Paths.h"

namespace {

// What the online services' modules set at start-up.
struct OnlineModuleState {
    QString eQSLPreviousSync;
    QString clubLogOQRSInbound;
    QString qrzEarliestDate;
};

OnlineModuleState& online() {
    static OnlineModuleState state;
    return state;
}

} // namespace

void ResetOnlineModuleState() { online() = OnlineModuleState(); }

namespace eQSL {
void Initialize() { online().eQSLPreviousSync.clear(); }
QString GetPreviousSyncStamp() { return online().eQSLPreviousSync; }
void SetPreviousSyncStamp(const QString& stamp) { online().eQSLPreviousSync = stamp; }
} // namespace eQSL

namespace ClubLogModule {
void Initialize() {
    try {
        online().clubLogOQRSInbound =
            platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("InboundOQRS.ADI"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.Initialize"));
    }
}
QString GetOQRSInboundPathname() { return online().clubLogOQRSInbound; }
} // namespace ClubLogModule

namespace QRZModule {
// No earlier QSOs are asked of the logbook than the start of DXCC.
void Initialize() { online().qrzEarliestDate = QStringLiteral("1945-11-15"); }
QString GetEarliestDate() { return online().qrzEarliestDate; }
} // namespace QRZModule
