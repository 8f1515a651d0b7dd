/*
 * Sets up the network service's hidden form and, when that form loads, derives the service port
 * from the stored base port and logs it. The constructor only attaches the load handler;
 * tcpServer() hands out the shared instance.
 */
#include "interop/TCPServer.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"

TCPServer::TCPServer() : Form(QStringLiteral("TCPServer")) {
    setCaption(QStringLiteral("TCPServer"));
    onLoad = [this] { Form_Load(); };
}

void TCPServer::Form_Load() {
    try {
        const qint32 base = Common::GetLongSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"),
                                                   QStringLiteral("ServiceBasePort"), QString::number(kDefaultBasePort));
        // The service sits one port above the base, so the default base of 52000 gives 52001.
        servicePort_ = base + 1;
        // The command service itself comes with the command server; until
        // then nothing listens on the port.
        Common::DebugLog(QStringLiteral("TCPServer.Form_Load: service port ") + QString::number(servicePort_) +
                         QStringLiteral(" (no command service in this build)"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServer.Form_Load"));
    }
}

TCPServer& tcpServer() { return platform::forms::defaultInstance<TCPServer>(); }
