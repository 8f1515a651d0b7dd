#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The Capture Layout window: which rows of the Capture window are enabled.
class CaptureSetup : public platform::forms::Form {
public:
    CaptureSetup();

    // "Enable row 1" ... "Enable row 18", indexed by the Capture row; 1 is
    // ticked. A change of value, also from code, runs CaptureRowEnable_Click.
    platform::forms::ControlArray<platform::forms::CheckBox> CaptureRowEnable;
    // Saves the row's box as CaptureConfiguration\CaptureRowEnable<row>.
    void CaptureRowEnable_Click(int row);
};

CaptureSetup& captureSetup();

namespace CaptureModule {

// The Capture window row (1-18) of the Capture label whose caption equals
// the label's caption; 0 when no Capture label has that caption. The
// Capture window's labels take their rows through SetCaptureWindowRow as the
// Capture layout places them; the callsign label is on row 1.
int GetCaptureWindowRow(const platform::forms::Label& label);
void SetCaptureWindowRow(const platform::forms::Label& captureLabel, int row);
// Forgets every label's row (tests).
void ResetCaptureModuleState();

} // namespace CaptureModule
