#include "interop/siblings/XcvrHandshake.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "platform/forms/EventLoop.h"

namespace {

// Waits for the transceiver sibling's handshake flag to read `value`: at
// most 500 steps, each letting pending events run for 10 ms. The steps
// taken (500 when it never read so).
int waitForFlag(const QString& value) {
    int steps = 0;
    while (ddeClient().SyncIcomFlag.text() != value && steps < 500) {
        platform::forms::doEventsWait(10);
        ++steps;
    }
    return steps;
}

QString ms(int steps) { return QString::number(steps * 10) + QStringLiteral(" ms"); }

} // namespace

namespace DDEClientModule {

void SyncIcom() {
    try {
        const QString flag = ddeClient().SyncIcomFlag.text();
        Common::DebugLog(QStringLiteral("DDEClientModule.SyncIcom, DDEClient.SyncIcomFlag.text = ") + flag);
        if (flag == QLatin1String("N") || !ServerConnected(kHaldrick))
            return;
        const int wait1 = waitForFlag(QStringLiteral("I"));
        if (ddeClient().SyncIcomFlag.text() != QLatin1String("I")) {
            Common::DebugLog(QStringLiteral("DDEClientModule.SyncIcom: DDEClient.SyncIcomFlag preventing SyncIcom "
                                            "operation, theFlag = ") +
                             ddeClient().SyncIcomFlag.text());
            return;
        }
        Common::DebugLog(QStringLiteral("DDEClientModule.SyncIcom, Wait1 = ") + ms(wait1));
        SendCommand(kHaldrick, QStringLiteral("syncicom"), QString());
        Common::DebugLog(QStringLiteral("DDEClientModule.SyncIcom, Wait2 = ") + ms(waitForFlag(QStringLiteral("S"))));
        Common::DebugLog(QStringLiteral("DDEClientModule.SyncIcom, Wait3 = ") + ms(waitForFlag(QStringLiteral("I"))));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SyncIcom"));
    }
}

} // namespace DDEClientModule
