// The Capture window's options of the configuration window, with their
// registry values.
#include "config/CorvelSetup.h"
#include "config/PersistedControls.h"

#include "common/ErrorLog.h"

void CorvelSetup::buildCaptureOptions() {
    try {
        const QString section = QStringLiteral("Configuration");
        SpotGridsFormat.add(0, GeneralPage, QStringLiteral("Use DXGrid>SpotterGrid format"));
        SpotGridsFormat.add(1, GeneralPage, QStringLiteral("Use SpotterGrid<P>DXGrid format"));
        ConfigPersistence::persistCheck(CaptureAutoSetQSOStartCheck, section, QStringLiteral("CaptureAutoSetQSOStart"), false);
        ConfigPersistence::persistText(CaptureQuestionMarkDelay, section, QStringLiteral("CaptureQuestionMarkDelay"),
                                       QStringLiteral("0"));
        ConfigPersistence::persistCheck(CapturePropagationCheck, section, QStringLiteral("CapturePropagation"), false);
        ConfigPersistence::persistCheck(AutoSpotOnCaptureAcquisitionCheck, section,
                                        QStringLiteral("AutoSpotOnCaptureAcquisition"), false);
        ConfigPersistence::persistCheck(CaptureOverwriteCheck, section, QStringLiteral("CaptureOverwrite"), false);
        ConfigPersistence::persistCheck(LogSpotActivateCheck, section, QStringLiteral("LogSpotActivate"), false);
        ConfigPersistence::persistCheck(SpotSplitFreqCheck, section, QStringLiteral("SpotSplitFreq"), false);
        ConfigPersistence::persistCheck(SpotIOTAPOTASOTAWWFFCheck, section, QStringLiteral("SpotPOTASOTAWWFF"), false);
        ConfigPersistence::persistChoice(SpotGridsFormat, section, QStringLiteral("SpotGridsFormat"), 0);
        ConfigPersistence::persistText(SpotPropagationIndicator, section, QStringLiteral("SpotPropagationIndicator"),
                                       QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.buildCaptureOptions"));
    }
}
