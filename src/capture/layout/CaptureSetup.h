#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <array>

// The Capture Layout window: which rows of the Capture window are shown,
// and four saved layouts of them. The row boxes are the live store of the
// rows shown; each change is written to the registry at once.
class CaptureSetup : public platform::forms::Form {
public:
    CaptureSetup();

    // "Enable row 1" ... "Enable row 18", indexed by the Capture row; 1 is
    // ticked and hidden. A change of value, also from code, runs
    // CaptureRowEnable_Click.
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

    // The saved layouts k = 0-3 (shown as 1-4): Select, notes, Save.
    platform::forms::Frame SavedLayoutsFrame{client(), QStringLiteral("Saved Layouts")};
    platform::forms::ControlArray<platform::forms::Label> ColumnHead;
    platform::forms::ControlArray<platform::forms::CommandButton> SelectLayoutCmd;
    platform::forms::ControlArray<platform::forms::TextBox> LayoutNotes;
    platform::forms::ControlArray<platform::forms::CommandButton> SaveLayoutCmd;
    platform::forms::CommandButton EnableAllCmd{client(), QStringLiteral("Enable All Rows")};
    platform::forms::CommandButton DisableAllCmd{client(), QStringLiteral("Disable All Rows")};
    // Layout k's rows as a mask (bit n set for an enabled row n, 1-18); -1
    // while it was never saved.
    std::array<qint32, 4> LayoutMask{-1, -1, -1, -1};
    // Saving asks first over a saved layout; the registry gets the masks
    // and notes at the window's unload.
    void SaveLayoutCmd_Click(int k);
    // Sets every row box from the layout's mask, in row order.
    void SelectLayoutCmd_Click(int k);
    void EnableAllCmd_Click();
    void DisableAllCmd_Click();
    // The mask of the row boxes as they stand.
    qint32 CurrentLayoutMask() const;

    // The panel: a picture of the Capture window's rows, which does nothing
    // with what is typed into it. Its row 10 shows the comment or the QSL
    // message as the Capture window does, and its user-defined labels carry
    // the configured captions.
    platform::forms::Label PanelNoticeLabel{client(), QStringLiteral("Controls in the panel below are not functional")};
    platform::forms::Frame Panel{client()};
    // The captions of each row's items, by row: its left part's first item,
    // the left part's second item and its right part, each at its own place
    // (a row's part without a caption has no element).
    platform::forms::ControlArray<platform::forms::Label> RowLabel;
    platform::forms::ControlArray<platform::forms::Label> RowSecondLabel;
    platform::forms::ControlArray<platform::forms::Label> RowRightLabel;
    platform::forms::TextBox Callsign{Panel.widget()};
    platform::forms::Label NotesLabel{Panel.widget(), QStringLiteral("comment")};
    platform::forms::TextBox Notes{Panel.widget()};
    platform::forms::Label QSLMsgLabel{Panel.widget(), QStringLiteral("QSL msg")};
    platform::forms::ComboBox QSLMsg{Panel.widget(), platform::forms::ComboBox::DropDownCombo, false};
    platform::forms::CommandButton NoteMsgToggle{Panel.widget(), QStringLiteral("~")};
    platform::forms::ControlArray<platform::forms::Label> CaptureUDFLabel;
    void ShowNotesMockup(bool notesVisible, const QString& toggleToolTip);
    void NoteMsgToggle_Click();

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    bool CaptureEnableBoxesInitialized = false;
    bool NoResize = false;
};

CaptureSetup& captureSetup();

namespace CaptureModule {

// The Capture row (1-18) of the Capture label whose caption equals the
// caption of the label given, in a fixed order of 40 labels (the
// user-defined labels before most others); 0 when none has that caption.
int GetCaptureWindowRow(const platform::forms::Label& label);
// The QSL editor's address, route and message into the Capture QSO, as given.
void UpdateQSLInfo(const QString& theAddress, const QString& theManager, const QString& theQSLMessage);

} // namespace CaptureModule
