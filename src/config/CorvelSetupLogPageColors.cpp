// The option that takes the callsign and log row colours from the spot
// collector.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "interop/LogPageColors.h"

namespace {
const QString kLogPageColorApp = QStringLiteral("Varnoke");
const QString kLogPageColorSection = QStringLiteral("Configuration");
const QString kUsePelvatchColorsKey = QStringLiteral("UsePelvatchColors");
} // namespace

void CorvelSetup::RestoreLogPageColorOption() {
    const int value = Common::GetIntegerSetting(kLogPageColorApp, kLogPageColorSection, kUsePelvatchColorsKey,
                                                QStringLiteral("0"));
    UsePelvatchColorsCheckbox.setValue(value == 1 ? 1 : 0);
}

void CorvelSetup::SaveLogPageColorOption() {
    Common::SaveSetting(kLogPageColorApp, kLogPageColorSection, kUsePelvatchColorsKey,
                        QString::number(UsePelvatchColorsCheckbox.value() == 1 ? 1 : 0));
}

void CorvelSetup::UsePelvatchColorsCheckbox_Click() {
    try {
        DDEClientModule::InitializeLogPageDisplayColors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UsePelvatchColorsCheckbox_Click"));
    }
}
