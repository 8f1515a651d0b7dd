#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

// The Capture window: compact real-time entry of one QSO. Holds, so far, the
// selectors whose fixed entries start-up puts in place.
class Capture : public platform::forms::Form {
public:
    Capture();
    ~Capture() override;

    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;

    // The Capture QSO's mode; sorted, with the fixed top modes inserted at the top.
    ComboBox Mode{client(), ComboBox::DropDownList, true};
    // Satellite name and mode: sorted, and they take typed text.
    ComboBox SatNameCombo{client(), ComboBox::DropDownCombo, true};
    ComboBox SatModeCombo{client(), ComboBox::DropDownCombo, true};
    // Continent (sorted) and antenna path (in the order added).
    ComboBox ContCombo{client(), ComboBox::DropDownList, true};
    ComboBox AntPath{client(), ComboBox::DropDownList, false};
    // State and ARRL section, both sorted.
    ComboBox State{client(), ComboBox::DropDownList, true};
    ComboBox ArrlSectionCombo{client(), ComboBox::DropDownList, true};
    // The Capture QSO's entity and location: the DXCC prefix (in the order
    // added), the county (sorted), the hidden box behind ContCombo, the
    // zones, the grid square, the IOTA group and the entity number.
    ComboBox DXCC{client(), ComboBox::DropDownList, false};
    ComboBox County{client(), ComboBox::DropDownList, true};
    platform::forms::TextBox Cont{client()};
    platform::forms::TextBox CQ{client()};
    platform::forms::TextBox ITU{client()};
    platform::forms::TextBox Grid{client()};
    platform::forms::TextBox IOTA{client()};
    platform::forms::TextBox DXCCID{client()};
    Label DXCCLabel{client(), QStringLiteral("DXCC")};
    Label CountyLabel{client(), QStringLiteral("County")};
    Label CQLabel{client(), QStringLiteral("CQ")};
    Label ITULabel{client(), QStringLiteral("ITU")};
    Label GridLabel{client(), QStringLiteral("Grid")};
    Label IOTALabel{client(), QStringLiteral("IOTA")};

    Label ModeLabel{client(), QStringLiteral("Mode")};
    Label SatNameLabel{client(), QStringLiteral("Sat Name")};
    Label SatModeLabel{client(), QStringLiteral("Sat Mode")};
    Label ContLabel{client(), QStringLiteral("Cont")};
    Label AntPathLabel{client(), QStringLiteral("Path")};
    Label StateLabel{client(), QStringLiteral("State")};
    Label ArrlSectionLabel{client(), QStringLiteral("Section")};

    // The Capture QSO's TX and RX frequencies in MHz ("#,###,##0.000###"),
    // their labels red while the frequency is in no band, and the band of
    // the TX frequency as the transceiver updates last set it.
    Label FrequencyLabel{client(), QStringLiteral("tx freq")};
    TextBox Frequency{client()};
    Label RX_FrequencyLabel{client(), QStringLiteral("rx freq")};
    TextBox RX_Frequency{client()};
    void SetCaptureBand(const QString& band) { CaptureBand = band; }
    QString GetCaptureBand() const { return CaptureBand; }
    // The clock: every second the main module's current time and the
    // caption "<program> Capture @ <UTC time> Z".
    platform::forms::Timer CaptureClock{1000, true};
    void CaptureClock_Timer();

    // The callsign being entered.
    Label CallsignLabel{client(), QStringLiteral("Call")};
    TextBox Callsign{client()};

    // The regional award items: the DARC DOK and the region code.
    Label DOKLabel{client(), QStringLiteral("DOK")};
    TextBox DOK{client()};
    Label RegionLabel{client(), QStringLiteral("region")};
    TextBox Region{client()};
    // The "?" buttons: the subdivision selector (State and County) and the
    // regional award selector (DOK and region), each refreshed for the
    // Capture QSO and shown modeless.
    platform::forms::CommandButton OpenStateCmd{client(), QStringLiteral("?")};
    platform::forms::CommandButton OpenCountyCmd{client(), QStringLiteral("?")};
    platform::forms::CommandButton OpenDOKCmd{client(), QStringLiteral("?")};
    platform::forms::CommandButton OpenCQWAECmd{client(), QStringLiteral("?")};
    void OpenStateCmd_Click();
    void OpenCountyCmd_Click();
    void OpenDOKCmd_Click();
    void OpenCQWAECmd_Click();
    // Whether CaptureSubdivisionSelector is loaded: while it is, changes of
    // State and County refresh it.
    void SetCaptureSubdivisionSelectorLoaded(bool loaded);
    bool GetCaptureSubdivisionSelectorLoaded() const { return CaptureSubdivisionSelectorLoaded; }
    // A new entity opens its subdivision table and fills State (County
    // emptied); a new State fills County (entities with secondary
    // subdivisions); both refresh the loaded
    // subdivision selector. The regional award selector, while loaded,
    // follows a new entity so that its lists are never another entity's.
    void DXCCID_Change();
    void State_Click();
    void County_Click();

    // The callsign box's change: with an empty callsign the labels show the
    // empty-callsign state.
    void Callsign_Change();
    // Lays the window out for its size, topmost while "Capture always on
    // top" is checked; nothing while the program is terminating.
    void Form_Resize();

    // Whether the multi-line field editor is open on one of this window's
    // items; cleared when the main window takes the editor over.
    void SetFieldEditorActive(bool active) { FieldEditorActive = active; }
    bool GetFieldEditorActive() const { return FieldEditorActive; }
    void DeactivateFieldEditor() { FieldEditorActive = false; }

    // The contest items: contest ID, sent and received numbers, their
    // labels, and the contest-mode check box that mirrors the configuration
    // window's contest mode.
    TextBox Contest{client()};
    TextBox ContestTX{client()};
    TextBox ContestRX{client()};
    Label ContestLabel{client(), QStringLiteral("ID")};
    Label TestLabel{client(), QStringLiteral("contest mode")};
    Label TXNumberLabel{client(), QStringLiteral("tx#")};
    Label RXNumberLabel{client(), QStringLiteral("rx#")};
    platform::forms::CheckBox ContestCheck{client()};
    // Copies the check box into contest mode when the two differ.
    void ContestCheck_Click();

private:
    bool FieldEditorActive = false;
    void buildContest();
    void buildEntry();
    void buildLocation();
    void buildSelectors();
    void buildFrequency();
    QString CaptureBand;
    bool CaptureSubdivisionSelectorLoaded = false;
    void Form_Load();
    // The operator's close hides the window and records it as not shown.
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
};

// The Capture window's one instance.
Capture& capture();
