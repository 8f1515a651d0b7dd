// The validation marks: red labels of invalid items blink while the last
// Log attempt found invalid items.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/qso/QSOEditState.h"

// Makes the labels of invalid items blink. On each tick ErrorTimer_Timer hands these labels to
// ToggleBadLabel, which touches only those in the invalid colour, then flips the shared
// ErrorBlinkOn for the next tick.
std::vector<platform::forms::Label*> Capture::BlinkingLabels() {
    return {&CallsignLabel, &FrequencyLabel, &ModeLabel,     &DXCCLabel,     &OpNameLabel,   &QSLViaLabel,
            &NotesLabel,    &QTHLabel,       &RSTRcvdLabel,  &RSTSentLabel,  &IOTALabel,     &SOTALabel,
            &CountyLabel,   &GridLabel,      &Grid2Label,    &Grid3Label,    &Grid4Label,    &ContestLabel,
            &TXNumberLabel, &RXNumberLabel,  &TXPowerLabel,  &CQLabel,       &ITULabel};
}

void Capture::buildMarks() { ErrorTimer.onTimer = [this] { ErrorTimer_Timer(); }; }

void Capture::ToggleBadLabel(Label& label) {
    Common::ProcedureScope("Capture").guard([&] {
        if (label.foreColor() != kInvalidColour)
            return;
        const double bottom = label.top() + label.height();
        // A label below the visible area would blink unseen, so the window grows to hold it plus
        // the button height and a gap, but only in the normal window state.
        if (bottom > height() - NonClientHeight - LookupCmd.height() && windowState() == 0) {
            setHeight(NonClientHeight + bottom + LookupCmd.height() + CaptureRowGap);
            Form_Resize();
        }
        label.setVisible(ErrorBlinkOn);
    });
}

void Capture::ErrorTimer_Timer() {
    Common::ProcedureScope("Capture").guard([&] {
        for (Label* label : BlinkingLabels())
            ToggleBadLabel(*label);
        // The sound comes only on ticks that show the labels, every second one. The flip must come
        // last, so labels and sound use the same phase.
        if (ErrorBlinkOn)
            CorvelModule::AudibleFeedback();
        ErrorBlinkOn = !ErrorBlinkOn;
    });
}
