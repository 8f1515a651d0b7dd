#include "online/OnlineServices.h"

#include "common/ErrorLog.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "online/clublog/ClubLogClient.h"
#include "online/tqsl/TQSL.h"
#include "platform/forms/Timer.h"
#include "platform/net/InetControl.h"

namespace {

// The clients' controls, made on first use and kept for the run (a control's
// events come back on the program's one thread). Each client wires the
// handlers of its controls.
struct OnlineControls {
    platform::net::InetControl lotwInet;
    platform::net::InetControl eqslInet;
    platform::forms::Timer lotwUploadTimer{250, false};
    platform::forms::Timer eqslAbortTimer{60000, false};
    OnlineControls() {
        // Each tick stops the poll; the poll arms it again while TQSL runs.
        lotwUploadTimer.onTimer = [this] {
            lotwUploadTimer.setEnabled(false);
            try {
                DXQSLModule::HandleLotWUploadTimer();
            } catch (...) {
            }
        };
    }
};

OnlineControls& controls() {
    // Kept to the end of the program: the controls outlive every window.
    static OnlineControls* made = new OnlineControls;
    return *made;
}

} // namespace

namespace LOTW {
QString LoTWBaseURL() {
    return Common::ServiceBaseURL(QStringLiteral("LoTWBaseURL"), QStringLiteral("https://lotw.arrl.org"));
}
QString LoTWHelpURL() { return LoTWBaseURL() + QStringLiteral("/lotw-help/installation"); }
platform::net::InetControl& LotWInet() { return controls().lotwInet; }
} // namespace LOTW

namespace eQSL {
QString eQSLBaseURL() {
    return Common::ServiceBaseURL(QStringLiteral("eQSLBaseURL"), QStringLiteral("https://www.eqsl.cc"));
}
QString eQSLServiceName() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"),
                                    QStringLiteral("eQSLServiceName"), QStringLiteral("eQSL"));
}
QString eQSLInboxProgramID() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"),
                                    QStringLiteral("eQSLInboxProgramID"), QStringLiteral("eQSL.cc DownloadInBox"));
}
platform::net::InetControl& eQSLInet() { return controls().eqslInet; }
platform::forms::Timer& eQSLAbortTimer() { return controls().eqslAbortTimer; }
} // namespace eQSL

namespace DXQSLModule {
platform::forms::Timer& LotWUploadTimer() { return controls().lotwUploadTimer; }
} // namespace DXQSLModule

void StopOnlineTransfers() {
    OnlineControls& c = controls();
    c.lotwInet.Cancel();
    c.eqslInet.Cancel();
    c.lotwUploadTimer.setEnabled(false);
    c.eqslAbortTimer.setEnabled(false);
    ClubLogModule::StopClubLogTransfers();
}
