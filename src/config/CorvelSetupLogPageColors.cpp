// The option that takes the callsign and log row colours from the spot
// collector.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "interop/LogPageColors.h"


void CorvelSetup::UsePelvatchColorsCheckbox_Click() {
    try {
        DDEClientModule::InitializeLogPageDisplayColors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UsePelvatchColorsCheckbox_Click"));
    }
}
