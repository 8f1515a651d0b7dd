#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

// The Capture Layout window: which rows of the Capture window are enabled.
class CaptureSetup : public platform::forms::Form {
public:
    CaptureSetup();

    // "Enable row 1" ... "Enable row 18", indexed by the Capture row; 1 is
    // ticked. A change of value, also from code, runs CaptureRowEnable_Click.
    platform::forms::ControlArray<platform::forms::CheckBox> CaptureRowEnable;
    // Saves the row's box as CaptureConfiguration\CaptureRowEnable<row>;
    // unless the no-resize flag is set, grows or shrinks the Capture window
    // by one row.
    void CaptureRowEnable_Click(int row);

    // Whether the row boxes hold the operator's choice: registry
    // CaptureConfiguration\CaptureRowEnable was "True" at load, or
    // SetCaptureEnableBoxesInitialized has run since.
    bool GetCaptureEnableBoxesInitialized() const { return CaptureEnableBoxesInitialized; }
    void SetCaptureEnableBoxesInitialized();
    // While set, a row box's change only stores its value.
    void NoResizeOnCaptureRowEnableClick(bool flag) { NoResize = flag; }

    // The mock-up of the Capture window's row 10: the comment or the QSL
    // message, as the Capture window shows it.
    platform::forms::Label NotesLabel{client(), QStringLiteral("comment")};
    platform::forms::TextBox Notes{client()};
    platform::forms::Label QSLMsgLabel{client(), QStringLiteral("QSL msg")};
    platform::forms::ComboBox QSLMsg{client(), platform::forms::ComboBox::DropDownCombo, false};
    platform::forms::CommandButton NoteMsgToggle{client(), QStringLiteral("~")};
    void ShowNotesMockup(bool notesVisible, const QString& toggleToolTip);

private:
    void Form_Load();
    bool CaptureEnableBoxesInitialized = false;
    bool NoResize = false;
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
