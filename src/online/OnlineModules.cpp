#include "online/OnlineModules.h"

#include "common/ErrorLog.h"
#include "platform/sys/Paths.h"

namespace {
QString eQSLPreviousSync;
QString clubLogOQRSInbound;
QString qrzEarliestDate;
} // namespace

namespace eQSL {
void Initialize() { eQSLPreviousSync.clear(); }
QString GetPreviousSyncStamp() { return eQSLPreviousSync; }
void SetPreviousSyncStamp(const QString& stamp) { eQSLPreviousSync = stamp; }
} // namespace eQSL

namespace ClubLogModule {
void Initialize() {
    try {
        clubLogOQRSInbound = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("ClubLogOQRS.adi"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.Initialize"));
    }
}
QString GetOQRSInboundPathname() { return clubLogOQRSInbound; }
} // namespace ClubLogModule

namespace QRZModule {
// No earlier QSOs are asked of the logbook than the start of DXCC.
void Initialize() { qrzEarliestDate = QStringLiteral("1945-11-15"); }
QString GetEarliestDate() { return qrzEarliestDate; }
} // namespace QRZModule
