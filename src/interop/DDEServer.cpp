#include "interop/DDEServer.h"

#include "common/ErrorLog.h"
#include "interop/DDEServerModule.h"
#include "logdb/ObsoleteState.h"
#include "mainwindow/CorvelMain.h"
#include "platform/forms/DefaultInstance.h"

namespace {
bool serverActive = false;
} // namespace

DDEServer::DDEServer() : Form(QStringLiteral("DDEServer")) {
    setCaption(QStringLiteral("DDEServer"));
    MainWindowState.move(120, 120, 1200, 285);
}

void DDEServer::Shutdown() {
    try {
        Common::DebugLog(QStringLiteral("DDEServer.Shutdown"));
        CorvelMain& main = corvelMain();
        main.SetTerminating();
        main.ShutdownTimer.setInterval(5000);
        main.ShutdownTimer.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.Shutdown"));
    }
}

DDEServer& ddeServer() { return platform::forms::defaultInstance<DDEServer>(); }

namespace DDEServerModule {

void Initialize() {
    try {
        ddeServer().load();
        serverActive = true;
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
        serverActive = false;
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

bool Active() { return serverActive; }

} // namespace DDEServerModule
