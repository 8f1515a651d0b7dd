#include "interop/siblings/XcvrHandshake.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "platform/forms/EventLoop.h"

namespace {

constexpr int kWaitSteps = 500;

// Waits for the transceiver sibling's handshake flag to read `value`, step by
// step: pending events run (so that the flag's link delivers), the flag is
// read, and while it is not yet `value` the wait sleeps 10 ms. At most 500
// sleeps; the sleeps taken (500 when it never read so).
int waitForFlag(const QString& value) {
    int slept = 0;
    while (slept < kWaitSteps) {
        platform::forms::doEvents();
        if (ddeClient().SyncIcomFlag.text() == value)
            break;
        platform::forms::sleepMs(10);
        ++slept;
    }
    return slept;
}

QString ms(int steps) { return QString::number(steps * 10) + QStringLiteral(" ms"); }

} // namespace

namespace DDEClientModule {

void SyncIcom() {
    try {
        const QString flag = ddeClient().SyncIcomFlag.text();
        Common::DebugLog(QStringLiteral("DDEClientModule.SyncIcom, DDEClient.SyncIcomFlag.text = ") + flag);
        // A sibling not connected reads "N" once it was linked; before any
        // link the box is still empty (kept (b): without this test every
        // save would wait 5 seconds for a transceiver sibling never run).
        if (flag == QLatin1String("N") || !ServerConnected(kHaldrick))
            return;
        const int wait1 = waitForFlag(QStringLiteral("I"));
        if (wait1 == kWaitSteps) {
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
