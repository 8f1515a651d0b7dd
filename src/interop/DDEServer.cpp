#include "interop/DDEServer.h"

#include "common/ErrorLog.h"
#include "interop/DDEServerModule.h"
#include "interop/SiblingCommandLink.h"
#include "logdb/ObsoleteState.h"
#include "platform/forms/DefaultInstance.h"

namespace {

// The DDE server module's state for the run.
struct DDEServerState {
    bool active = false;       // between Initialize and Terminate
    bool declineFocus = false; // a sibling's command is being carried out
};
DDEServerState ddeServerState;

} // namespace

DDEServer::DDEServer() : Form(QStringLiteral("DDEServer")) {
    setCaption(QStringLiteral("DDEServer"));
    MainWindowState.move(120, 120, 1200, 285);
    MyGrid.move(120, 480, 1200, 285);
    MyLatitude.move(120, 840, 1800, 285);
    MyLongitude.move(120, 1200, 1800, 285);
}

void DDEServer::Shutdown() {
    try {
        Common::DebugLog(QStringLiteral("DDEServer.Shutdown"));
        Link<SiblingCommandLink>::current().Shutdown();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.Shutdown"));
    }
}

DDEServer& ddeServer() { return platform::forms::defaultInstance<DDEServer>(); }

namespace DDEServerModule {

void Initialize() {
    try {
        ddeServer().load();
        ddeServerState.active = true;
        InformClient(QStringLiteral("OstrimTirrolet"));
        InformClient(QStringLiteral("OstrimPelvatch"));
        if (!CorvelModule::GetBrantoyInformed()) {
            InformClient(QStringLiteral("OstrimBrantoy"));
            CorvelModule::SetBrantoyInformed(true);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.Initialize"));
    }
}

void Terminate() {
    try {
        ddeServerState.active = false;
        // No link to the starter sibling exists in this build: the stop notice
        // is passed over as for a sibling that is not running.
        Common::DebugLog(QStringLiteral("DDEServerModule.Terminate: ") +
                         QString::number(kThisProgramIndex).rightJustified(3, QLatin1Char('0')) +
                         QStringLiteral("stop to OstrimBrantoy: not running"));
        ddeServer().unload(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.Terminate"));
    }
}

bool Active() { return ddeServerState.active; }

bool GetDeclineFocus() { return ddeServerState.declineFocus; }
void SetDeclineFocus(bool decline) { ddeServerState.declineFocus = decline; }

void ResetDDEServerState() { ddeServerState = DDEServerState(); }

} // namespace DDEServerModule
