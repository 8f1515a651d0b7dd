// The Capture window's options of the configuration window, with their
// registry values.
#include "config/setup/CorvelSetup.h"
#include "config/options/PersistedControls.h"

#include "common/ErrorLog.h"

void CorvelSetup::buildCaptureOptions() {
    try {
        const QString section = QStringLiteral("Configuration");
        SpotGridsFormat.add(0, GeneralPage, QStringLiteral("Use DXGrid>SpotterGrid format"));
        SpotGridsFormat.add(1, GeneralPage, QStringLiteral("Use SpotterGrid<P>DXGrid format"));
        // Their keys are rows of the window's option table (SetupOptionRows.cpp).
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.buildCaptureOptions"));
    }
}
