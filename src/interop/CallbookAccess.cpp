#include "interop/CallbookAccess.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"

namespace {
qint16 secondaryCallbook = -1;
} // namespace

Callbook::Callbook() : Form(QStringLiteral("Callbook")) { setCaption(QStringLiteral("Callbook")); }

Callbook& callbook() { return platform::forms::defaultInstance<Callbook>(); }

namespace CallbookAccess {

void Initialize() {
    try {
        secondaryCallbook = Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                      QStringLiteral("SecondaryCallbook"), QStringLiteral("-1"));
        Callbook& window = callbook();
        window.load();
        window.TimeoutTimer.setEnabled(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.Initialize"));
    }
}

qint16 GetSecondaryCallbook() { return secondaryCallbook; }

} // namespace CallbookAccess
