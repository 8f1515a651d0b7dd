// The configuration window's "Network Service" frame.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "interop/ServerLog.h"
#include "interop/tcp/TCPServerModule.h"
#include "interop/InteropNotices.h"

// Ties the frame's controls to the TCP server: port edits, restart and default port go straight to
// TCPServerModule, and the log button shows serverLog(), while the transaction box saves its own
// setting here. Status comes back the other way, from interopNotices() into the caption. Its
// connection is a function-local static, so building again does not connect twice, and the lambda
// finds the window through corvelSetup() instead of holding this.
void CorvelSetup::buildNetworkService() {
    TCPServiceBasePort.onKeyUp = [this](int&, int) { TCPServiceBasePort_KeyUp(); };
    RestartTCPServiceCmd.onClick = [] { TCPServerModule::RestartTCPService(); };
    DefaultTCPServicePortCmd.onClick = [] { TCPServerModule::SetDefaultPort(); };
    LogServerTransactions.onClick = [this] { LogServerTransactions_Click(); };
    DisplayServerLogCmd.onClick = [] { serverLog().MakeVisible(); };
    // The frame's caption shows the network service's status; connected once
    // for the program.
    static const QMetaObject::Connection statusShown =
        QObject::connect(&interopNotices(), &InteropNotices::serviceStatusChanged,
                         [](const QString& caption) { corvelSetup().TCPServiceFrame.setCaption(caption); });
    (void)statusShown;
}

void CorvelSetup::TCPServiceBasePort_KeyUp() { TCPServerModule::SaveBaseServerPort(); }

void CorvelSetup::LogServerTransactions_Click() {
    try {
        // Values set while the option table loads must not be written back as operator choices.
        if (OptionTable::Loading())
            return;
        // Any value other than 1 is stored as "0".
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                            QStringLiteral("LogServerTransactions"),
                            QString::number(LogServerTransactions.value() == 1 ? 1 : 0));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogServerTransactions_Click"));
    }
}
