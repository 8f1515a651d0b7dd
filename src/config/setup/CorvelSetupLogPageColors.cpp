// The option that takes the callsign and log row colours from the spot
// collector.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "interop/siblings/LogPageColors.h"


void CorvelSetup::UsePelvatchColorsCheckbox_Click() {
    try {
        DDEClientModule::InitializeLogPageDisplayColors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UsePelvatchColorsCheckbox_Click"));
    }
}
