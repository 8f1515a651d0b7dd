// The QSL aging option of the Awards page: the expiration age in weeks,
// kept in section Award.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "config/PersistedControls.h"
#include "platform/forms/Keys.h"

void CorvelSetup::buildQSLAging() {
    // Digits and backspace only.
    ExpirationAge.onKeyPress = platform::forms::keys::keepDigits;
}

void CorvelSetup::InitializeQSLAging() { loadAwardRows(QStringLiteral("ExpirationAge")); }
