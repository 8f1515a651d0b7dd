// The QSL aging option of the Awards page: the expiration age in weeks,
// kept in section Award.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "config/PersistedControls.h"

void CorvelSetup::buildQSLAging() {
    // Digits and backspace only.
    ExpirationAge.onKeyPress = [](int& keyAscii) {
        if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
            keyAscii = 0;
    };
}

void CorvelSetup::InitializeQSLAging() { loadAwardRows(QStringLiteral("ExpirationAge")); }
