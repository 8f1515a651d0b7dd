// The Capture window's frequencies and its clock.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "logdb/QSOEditState.h"

void Capture::buildFrequency() {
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
