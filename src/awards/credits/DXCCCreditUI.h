#pragma once

#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

// The DXCC credits window. Holds, so far, the "Selected QSO" panel, which
// follows the main window's current QSO while the window is open, and the
// band, mode and prefix selectors of its credit filter panel.
class DXCCCreditUI : public platform::forms::Form {
public:
    DXCCCreditUI();
    ~DXCCCreditUI() override;

    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;

    // Box i of the Selected QSO panel and its label: 0 "QSL rcvd", 1
    // "Prefix", 2 the entity code, 3 "LotW rcvd", 4 "Band", 5 "Freq", 6
    // "Mode", 7 the linked credit's number, 8 "Callsign", 9 "Begin time", 10
    // the propagation mode; 2, 7 and 10 are kept for the window's code and
    // not shown. Nothing can be typed into them.
    platform::forms::Frame SelectedQSOFrame{client(), QStringLiteral("Selected QSO")};
    platform::forms::ControlArray<TextBox> SelectedQSOField;
    platform::forms::ControlArray<Label> SelectedQSOLabel;

    platform::forms::Frame CreditFilterFrame{client(), QStringLiteral("DXCC Credit Filter")};
    Label DXCCCreditBandLabel{CreditFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox DXCCCreditBandFilterCombo{CreditFilterFrame.widget()};
    Label DXCCCreditModeLabel{CreditFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox DXCCCreditModeFilterCombo{CreditFilterFrame.widget()};
    Label DXCCCreditPrefixLabel{CreditFilterFrame.widget(), QStringLiteral("Prefix")};
    // The entity prefix filter: "ANY" and every DXCC prefix; the operator may also type.
    ComboBox DXCCCreditPrefixFilterCombo{CreditFilterFrame.widget(), ComboBox::DropDownCombo};

    // The credit and linked-QSO callsign boxes, the duplicate boxes (0 "No",
    // 1 "Yes") and the link-status boxes (0 "None", 1 "Exact", 2 "Minor",
    // 3 "Major": the LinkStatus value).
    TextBox DXCCCreditCallsignFilter{CreditFilterFrame.widget()};
    TextBox DXCCCreditLoggedCallsignFilter{CreditFilterFrame.widget()};
    platform::forms::ControlArray<platform::forms::CheckBox> DXCCCreditDupFilterCheck;
    platform::forms::ControlArray<platform::forms::CheckBox> DXCCCreditLinkFilterCheck;
    // The credits shown, and when they were last downloaded.
    platform::forms::DataControl DXCCCreditPosition;
    platform::forms::DataGrid DXCCCreditGrid{client()};
    Label LastUpdate{client()};

    // Turns the filter controls on or off while the credits are filtered.
    void EnableCreditFilter(bool enabled);
    // Every column of the credit grid at least as wide as its heading (after
    // the grid took its columns from a recordset).
    void FitCreditColumnsToHeadings();

    // The Selected QSO box that shows QSO item `item`, -1 for an item the
    // panel does not show.
    static int SelectedQSOBox(int item);
    // Puts an item's display text into its Selected QSO box (nothing for an
    // item the panel does not show).
    void ShowSelectedQSOItem(int item, const QString& text);
    // Copies the current QSO into the Selected QSO boxes, through the source
    // the main window registers (DXCCCreditModule::SetCurrentQSOItemSource).
    void UpdateSelectedQSO();
    // Empties the Selected QSO boxes.
    void ClearSelectedQSO();
    // Shows the window in its normal state, marks it open and brings its
    // Selected QSO panel in step with the current QSO.
    void OpenWindow();
    // The credit's detail page of the LoTW award account ("C": the card
    // detail page, else the QSO detail page), fetched with the account's
    // login and shown as a local copy (DXCCCreditWeb.cpp), so that the
    // credentials reach no browser; false when it could not be shown.
    bool DisplayWebCredit(const QString& creditNumber, const QString& kind);
    // The local copy's pathname ("DXCC Credit Detail.htm" in Databases).
    static QString WebCreditFilename();

private:
    // Places the controls of the window's fixed design.
    void placeControls();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Resize();
};

// The DXCC credits window's one instance.
DXCCCreditUI& dxccCreditUI();
