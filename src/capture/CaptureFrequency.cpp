// The Capture window's frequencies and its clock.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "logdb/QSOEditState.h"

void Capture::buildFrequency() {
    FrequencyLabel.move(120, 1380, 1200, 240);
    Frequency.move(120, 1620, 1500, 315);
    RX_FrequencyLabel.move(1710, 1380, 1200, 240);
    RX_Frequency.move(1710, 1620, 1500, 315);
    setHeight(2400);
    CaptureClock.onTimer = [this] { CaptureClock_Timer(); };
}

void Capture::CaptureClock_Timer() {
    try {
        CorvelModule::SetCurrentTime();
        CorvelModule::UpdateCaptureCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.CaptureClock_Timer"));
    }
}
