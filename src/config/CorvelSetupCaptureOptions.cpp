// The Capture window's options of the configuration window, with their
// registry values.
#include "config/CorvelSetup.h"
#include "config/PersistedControls.h"

#include "common/ErrorLog.h"

void CorvelSetup::buildCaptureOptions() {
    try {
        const QString section = QStringLiteral("Configuration");
        CaptureAutoSetQSOStartCheck.move(4560, 1320, 3600, 255);
        CaptureQuestionMarkDelayLabel.move(4560, 1710, 3000, 255);
        CaptureQuestionMarkDelay.move(7680, 1680, 480, 285);
        CapturePropagationCheck.move(4560, 2040, 3600, 255);
        AutoSpotOnCaptureAcquisitionCheck.move(4560, 2400, 3600, 255);
        CaptureOverwriteCheck.move(4560, 2760, 3600, 255);
        LogSpotActivateCheck.move(4560, 3120, 3600, 255);
        SpotIOTAPOTASOTAWWFFCheck.move(4440, 3540, 3600, 255);
        SpotGridsFormat.add(0, GeneralPage, QStringLiteral("Use DXGrid>SpotterGrid format")).move(4440, 3840, 3600, 255);
        SpotGridsFormat.add(1, GeneralPage, QStringLiteral("Use SpotterGrid<P>DXGrid format")).move(4440, 4140, 3600, 255);
        SpotPropagationIndicatorLabel.move(4440, 4470, 1800, 255);
        SpotPropagationIndicator.move(6360, 4440, 600, 285);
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
