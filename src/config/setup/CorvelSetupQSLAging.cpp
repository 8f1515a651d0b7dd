// The QSL aging option of the Awards page: the expiration age in weeks,
// kept in section Award.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/options/PersistedControls.h"
#include "platform/forms/Keys.h"

void CorvelSetup::buildQSLAging() {
    // Digits and backspace only.
    ExpirationAge.onKeyPress = platform::forms::keys::keepDigits;
    // The item the aging report adds ("" for none).
    AgingFieldNameCombo.onClick = [this] {
        try {
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("AgingOptionalItem"),
                                AgingFieldNameCombo.text());
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.AgingFieldNameCombo_Click"));
        }
    };
}

void CorvelSetup::InitializeQSLAging() { loadAwardRows(QStringLiteral("ExpirationAge")); }
