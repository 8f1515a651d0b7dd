#pragma once

#include "logdb/Items.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QScrollArea;
class QWidget;

// The QSO item panels of the Log QSOs tab: the current QSO's item labels,
// boxes and selectors (item i's controls are element i of fieldlabel,
// Fieldbox and Fieldcombo), the entity selector, the numeric format boxes and
// date boxes laid over their items' boxes; the QSO panel and the panels 0-7
// that hold them, with their selectors; the items' marks; and the keys,
// focus, layout and change reactions of all these controls.
class QSOItemPanels {
public:
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;
    using Timer = platform::forms::Timer;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made on the Log QSOs tab's page (the entity selector
    // and its caption in the window's client area, until the QSO panel takes
    // them in beside the DXCC prefix and entity code items).
    QSOItemPanels(QWidget* client, QWidget* logQSOsPage);
    QSOItemPanels(const QSOItemPanels&) = delete;
    QSOItemPanels& operator=(const QSOItemPanels&) = delete;
    // The main window's construction makes the controls in three steps:
    // the items' selectors, labels and boxes with their handlers and keys
    // (the flags they keep are cleared at each move of the Log Page Display's
    // data control); then (after the QSO's commands) the QSO panel and the
    // panels 0-7, the items moved into them, the item editors, and the boxes
    // bound to the data control; then the format and date boxes.
    void buildItemControls(platform::forms::DataControl& logPosition);
    void buildQSOPanels(platform::forms::DataControl& logPosition);
    void buildOverlays();

    QWidget* const Client;
    QWidget* const LogQSOsPage;

    // ---- The current QSO's item selectors.
    // Element i is the selector of QSO item i, for the items entered through
    // a selector: drop-down lists in the order added, except State, CNTY,
    // PROVINCE, ARRL_SECT and Mode, which sort their entries (the mode
    // selector keeps the entries inserted at its top there); QSLMsg,
    // SAT_NAME, SAT_MODE and MS_SHOWER (sorted) also take typed text. The
    // selector of APP_Varnoke_Needed is never shown. The user-defined items
    // have drop-down lists too (their entries from the items' list files),
    // shown in place of their boxes while the open log gives them the List
    // style (ShowUserItemSelectors).
    ControlArray<ComboBox> Fieldcombo;
    // The current QSO's entity by name: sorted, each entry's item data its country code.
    ComboBox DXCCEntityCombo{Client, ComboBox::DropDownList, true};

    // Element i is the label and the text box of QSO item i (0-125); the box
    // of an item entered through a selector stays hidden.
    ControlArray<Label> fieldlabel;
    ControlArray<TextBox> Fieldbox;
    // Caption-less buttons of the focus order of the Log QSOs tab.
    CommandButton TabBarrier{LogQSOsPage};
    CommandButton FocusTrap{LogQSOsPage};
    Timer CallLostFocusTimer{500, false};
    Timer PostDoubleClickTimer{0, false};

    // While set, the next change of the item's box, selector or format box
    // does nothing.
    void SetIgnoreFieldBoxChange(int item, bool ignore);
    void SetIgnoreFieldComboClick(int item, bool ignore);
    void SetIgnoreFormatBoxChange(int item, bool ignore);
    // Whether the item is shown in the item panels.
    void SetFieldVisibility(int item, bool shown);
    bool GetFieldVisibility(int item) const;
    // Focuses the Call item when the configured default focus is the
    // callsign box, else no item.
    void FocusOnDefaultSpecifiedLabel();
    // Whether the main subdivision selector window is loaded.
    void SetMainSubdivisionSelectorLoaded(bool loaded);
    bool GetMainSubdivisionSelectorLoaded() const { return MainSubdivisionSelectorLoaded; }
    // The "?" buttons beside the State, County, DOK and region items: each
    // opens its selector window, refreshed for the current QSO, modeless.
    CommandButton OpenStateCmd{LogQSOsPage, QStringLiteral("?")};
    CommandButton OpenCountyCmd{LogQSOsPage, QStringLiteral("?")};
    CommandButton OpenDOKCmd{LogQSOsPage, QStringLiteral("?")};
    CommandButton OpenCQWAECmd{LogQSOsPage, QStringLiteral("?")};
    void OpenStateCmd_Click();
    void OpenCountyCmd_Click();
    void OpenDOKCmd_Click();
    void OpenCQWAECmd_Click();
    // Puts the "?" buttons beside their items' labels in the panels (once,
    // when the panels are built).
    void PlaceSelectorButtons();
    // The Edit lock: while True the current QSO cannot be changed until the
    // Edit button is pressed.
    bool GetEditVisible() const { return EditVisible; }
    void SetEditVisible(bool visible) { EditVisible = visible; }
    // The colour and boldness the Call box takes at the next reposition
    // that refreshes at once; that reposition resets them to black, plain.
    void SetPendingCallColor(long color, bool bold) {
        PendingCallColor = color;
        PendingCallBold = bold;
    }
    long GetPendingCallColor() const { return PendingCallColor; }
    bool GetPendingCallBold() const { return PendingCallBold; }
    // The change reaction of item box i, whoever changed its text: keeps the
    // item's selector, numeric box, date box and the entity selector in step,
    // trims the callsign, normalises grid squares, updates the QSO frame's
    // caption, the QSL buttons, the coupled marks and the DXCC Credits view.
    // A change whose IgnoreFieldBoxChange flag is set gets only the first
    // group of reactions and clears the flag.
    void Fieldbox_Change(int item);
    // The click reaction of every item selector: the chosen entry becomes the
    // item's value (restored instead while the QSO is locked), with the
    // modification marks, the edit snapshot, the carry-over value and the
    // item's own reaction.
    void Fieldcombo_Click(int item);
    // A user-defined item whose label is shown shows its selector (an item of
    // the List style, as CorvelModule::FieldIsCombo tells once the log is
    // open) or its box.
    void ShowUserItemSelector(int item, bool list);

    // The reactions of the location selectors (DXCCPrefix, State, CNTY,
    // MYQTHID, ARRL_SECT, ANT_PATH); state is the click reaction's state
    // number for its error report. The QSL status selectors' reactions are
    // ItemValueRules::QSLStatusChoice.
    void LocationComboReaction(int item, qint16 theDXCC, int& state);
    // The QSL panels' key labels: 12, 13 and 14 explain the partial-credit
    // statuses E, B and M and show only with partial DXCC credit.
    ControlArray<Label> QSLKey;
    // The key of the received statuses, beside the QSL panel while that
    // panel is shown (the configuration window places it).
    Frame QSLKeyFrame{LogQSOsPage, QStringLiteral("QSL key")};
    Label QSLKeyText{QSLKeyFrame.widget()};
    // Under the statuses, the samples of the log rows' backgrounds of a
    // LoTW member (4), an eQSL AG member (8) and both (9), each beside its
    // caption: the colour table's entries of those indexes.
    ControlArray<Label> KeySwatch;
    ControlArray<Label> KeySwatchCaption;
    // The samples painted from the colour table (at each change of it).
    void PaintKeySwatches();
    // The online QSL panels; element 3 is the QRZ panel, captioned with the
    // QSO's QRZ log ID.
    ControlArray<Frame> OnlineQSLFrame;

    // ---- The panels' state.
    // Clears the per-item ignore flags (box change, selector click, format
    // box change) of the items the log grid shows: at a row change or write.
    void ClearIgnoreFlags();
    bool GetIgnoreFieldComboClick(int item);
    // While True (bulk walks of the log) the item controls' value handlers
    // return at once.
    void SetIgnoreFieldChanges(bool value) { IgnoreFieldChanges = value; }
    bool GetIgnoreFieldChanges() const { return IgnoreFieldChanges; }
    // Set while the QSL configuration restores the QSL message selector.
    void SetRestoreQSLMsg(bool value);
    // The receive frequency's follow-the-transmit-frequency state back to
    // "not typed", remembering both frequency boxes' texts.
    void ClearFreqFieldsModified();
    bool IgnoreFieldChanges = false;
    // The Call box lost the focus less than 500 ms ago.
    bool CallLostFocus = false;
    // The mode selector's next focus action is skipped once.
    bool SuppressModeFocusAction = false;
    // The DXCCID for which the State selector was last filled on drop-down.
    int StateComboDXCCID = 0;
    // Set just before the change reaction writes the trimmed callsign.
    bool IgnoreCallBoxChange = false;
    // Set by the entity selector before it writes the DXCCID item.
    bool IgnoreDXCCIDBoxChange = false;
    // Set before code changes the entity selector; its next Click consumes it.
    bool IgnoreDXCCEntityComboClick = false;
    bool RestoreQSLMsg = false;
    // Whether the operator typed into the transmit and receive frequency
    // boxes of the current QSO, and their texts before.
    bool TXFreqModified = false;
    bool RXFreqModified = false;
    QString TXFreqBeforeEdit;
    QString RXFreqBeforeEdit;
    // The mouse button held down on an item box (1 left, 2 right, -1 none),
    // and the item of the box the right button is held down on (-1 none).
    int FieldboxMouseButton = -1;
    int FieldboxRightClickItem = -1;
    // The Call box's award-need marking back to black and not bold.
    void ResetMainCallsignColor();
    // Colours the Call box by the current QSO's award need (black when none).
    void UpdateMainCallsignColor();
    // The start values of the panels' state.
    void ResetPanelState();


    // ---- Keys, focus, mouse and drops of the item boxes and selectors, the
    // focus navigation of the Log QSOs tab with its Alt and Ctrl shortcuts,
    // and the item labels' double-click.
    // ---- Item boxes. KeyDown (key code, modifier sum 1 Shift, 2 Ctrl, 4 Alt;
    // 0 consumes the key), KeyPress (character code; 0 discards it, another
    // code is typed in its place), KeyUp, after the box took the key.
    void Fieldbox_KeyDown(int item, int& keyCode, int shift);
    void Fieldbox_KeyPress(int item, int& keyAscii);
    void Fieldbox_KeyUp(int item, int& keyCode, int shift);
    void Fieldbox_GotFocus(int item);
    void Fieldbox_LostFocus(int item);
    void Fieldbox_MouseDown(int item, int button, int shift);
    void Fieldbox_MouseUp(int item);
    // A text dropped on item box i; effect 1 (copy) when it was taken, 0 when not.
    void Fieldbox_OLEDragDrop(int item, const QString* text, int& effect);
    // The right-button menu of an item box, as a press and release around it.
    void Fieldbox_ContextMenu(int item, const std::function<void()>& showMenu);
    void CallLostFocusTimer_Timer();

    // ---- Item selectors (the Click is the panels' change reaction).
    void Fieldcombo_Change(int item);
    void Fieldcombo_DropDown(int item);
    void Fieldcombo_KeyDown(int item, int& keyCode, int shift);
    void Fieldcombo_KeyPress(int item, int& keyAscii);
    void Fieldcombo_KeyUp(int item, int& keyCode, int shift);
    void Fieldcombo_GotFocus(int item);

    // ---- Focus navigation. The control gets the focus when it is visible
    // (a refused focus is ignored), optionally with the caret after its text.
    void SafeFocus(platform::forms::Control& control, bool caretAtEnd);
    // The current item (-2 entity selector, -1 the filter box, 0-125 an item):
    // its label underlined, its entry control focused.
    void FocusOnSpecifiedLabel(int item);
    void FocusOnCurrentLabel();
    // (FocusOnDefaultSpecifiedLabel, declared with the panels' state: the
    // Call item or the filter box, as configured.)
    // The Call box or the filter box as configured; the current item stays.
    void SetDefaultFocus();
    int GetCurrentLabel() const { return CurrentLabel; }
    void TabBarrier_GotFocus();
    // Alt+key jumps and Ctrl+key commands; true when the key was taken.
    bool AltNavigate(int keyCode);
    bool CtrlNavigate(int keyAscii);

    // ---- Item labels.
    void fieldlabel_MouseDown(int item, int shift);
    void fieldlabel_DblClick(int item);

    // The last key and mouse state of the item boxes and labels.
    int GetFieldboxKeyShift() const { return FieldboxKeyShift; }
    int GetFieldboxMouseShift() const { return FieldboxMouseShift; }


    // The caption of the entity selector.
    Label DXCCEntityComboLabel{Client, QStringLiteral("entity")};

    // ---- The numeric format boxes and the date boxes laid over their items'
    // boxes, and their handlers.
    // Element i lies over the box of numeric item i: it shows the value for
    // reading (the locale's separators, the distance unit), and what the
    // operator types is written back into item box i as a plain number.
    ControlArray<TextBox> FormatBox;
    // Element i lies over the box of date item i: a date in the operator's
    // short date form with a four-digit year (begin and end with the time of
    // day); what the operator types is written back into item box i in ISO
    // form, "4000-01-01" for an emptied date.
    ControlArray<TextBox> DateBox;

    // ---- Numeric format boxes.
    void FormatBox_Change(int index);
    void FormatBox_KeyPress(int index, int& keyAscii);
    void FormatBox_KeyDown(int index, int& keyCode, int shift);
    void FormatBox_KeyUp(int index, int& keyCode, int shift);
    void FormatBox_GotFocus(int index);
    void FormatBox_DblClick(int index);
    // Text dropped on the box replaces its text; refused (false) while the
    // QSO is locked and for a text that is no number.
    bool FormatBox_OLEDragDrop(int index, const QString& data);

    // ---- Date boxes. Writing a date box from code runs its change reaction
    // as typing does.
    void DateBox_Change(int index);
    void DateBox_GotFocus(int index);
    void DateBox_MouseDown(int index, int button, int shift, double x, double y);
    void DateBox_MouseUp(int index, int button, int shift, double x, double y);
    void DateBox_DblClick(int index);
    // Keys: discarded while the QSO is locked (Shift+Alt+E unlocks it); Up
    // and Down step the begin and end by 1 minute, Ctrl 10 minutes, Shift an
    // hour, Alt a day; Enter goes from begin to end to Call.
    void DateBox_KeyDown(int index, int& keyCode, int shift);
    void DateBox_KeyPress(int index, int& keyAscii);
    void DateBox_KeyUp(int index, int& keyCode, int shift);
    // The modifier sum of the last key pressed down in a date box.
    int DateBoxKeyShift = 0;

    // (UpdateMainCallsignColor, the Call box's colour and weight from the
    // award need, is declared with the panels' state.)
    long GetMainCallsignColor() const { return MainCallsignColor; }
    bool GetMainCallsignBold() const { return MainCallsignBold; }

    // ---- The entity selector: the chosen entity's prefix and code go into
    // the DXCCPrefix and DXCCID items (restored instead on a locked QSO);
    // Enter moves to the begin box. The text it showed when its list was last opened:
    void DXCCEntityCombo_Click();
    void DXCCEntityCombo_DropDown();
    void DXCCEntityCombo_KeyDown(int& keyCode, int shift);
    void DXCCEntityCombo_KeyPress(int& keyAscii);
    void DXCCEntityComboLabel_DblClick();
    QString DXCCEntityComboDropDownText;

    // ---- A double-click on an item box: the configured callsigns, signal
    // report or user item default, the address editor, the siblings told
    // about the callsign, grid, summit or park, a mail to the address, the web
    // page (http and https only), the item's file opened (an existing
    // document that is no program) or, with Ctrl or when empty, picked.
    void Fieldbox_DblClick(int index);


    // ---- The marks of the current QSO's items.
    // Flashes the labels of invalid items; does nothing while terminating.
    Timer ErrorTimer{250, false};

    // An item's critical error mark: its label red and enabled, or black.
    void SetFieldError(int item, bool error);
    bool FieldError(int item) const;
    // The entity selector and the QSO panel's caption as the QSO shown has
    // them (after a new QSO was given up, whose beginning left them alone).
    void ShowEntityOfCurrentQSO();
    void ClearFieldErrors();
    // A warning: both marks, the label blue; or no mark, the label black.
    void SetNonCriticalFieldError(int item, bool warning);
    bool NonCriticalFieldError(int item) const;
    // The warning flag cleared, the label left as it is.
    void ForgetWarning(int item) {
        if (item >= 0 && item < Item::Count)
            NonCriticalFieldErrorMark[item] = false;
    }

    // ---- The item panels of the Log QSOs tab: the QSO panel, always shown,
    // and the panels 0-7 ("Auxiliary", "QSL", "Online QSL", "Award",
    // "Contest", "Propagation", "Details (QSO partner)", "User-defined"),
    // each shown while its selector is checked.
    Frame QSOFrame{LogQSOsPage, QStringLiteral("QSO")};
    ControlArray<Frame> LogFrame;
    ControlArray<CheckBox> LogFrameSelect;
    // The area of the Log QSOs tab the panels, their selectors' frame and the
    // QSL key stand in (from the tab's top-left corner, as on the tab), and
    // its view: the layout makes the view as high as the panels need, or
    // shorter when the window would otherwise outgrow the screen; the view
    // then scrolls, and follows the focus.
    QScrollArea* PanelView = nullptr;
    QWidget* PanelArea = nullptr;
    // The view's height and width (twips); the area is as wide as the view
    // and as high as what it shows.
    void PlacePanelArea(double viewHeight, double width);
    // The panel of an item: 0-7, -1 for the QSO panel and unknown items.
    int GetFieldPanelIndex(int item) const;
    void HideAllLogQSOsPanels();
    // A selector's click is handed to the configuration window's panel box,
    // which shows or hides the panel, stores the choice and lays the window
    // out; the key state of the mouse-down goes with it.
    void LogFrameSelect_Click(int index);
    void LogFrameSelect_MouseDown(int index, int button, int shift, double x, double y);
    // Around the configuration window's own writes into the selectors.
    void IgnoreFrameSelect() { FrameSelectIgnored = true; }
    void ObeyFrameSelect() { FrameSelectIgnored = false; }
    bool GetFrameSelectIgnored() const { return FrameSelectIgnored; }
    bool GetFrameSelectInProgress() const { return FrameSelectInProgress; }
    // Places the shown panels one below the other.
    void ArrangeLogQSOsPanels();
    // Checks the panel's selector (again after hiding every panel when it
    // does not stay checked); true when the second setting was needed.
    bool OpenFieldPanel(int item, const QString& debugLine);

    // ---- The least of the item editors, until the item panels' own: an
    // operator's key in an item box captures the tracked item's value before
    // the edit, the edit itself marks the QSO modified and clears the item's
    // mark; a selector's choice goes into its item box; each item box's
    // selector follows the box's text. The Call box, left on a new QSO,
    // initialises the QSO from its callsign.
    void Fieldbox_Edited(int item);


private:
    // The construction steps.
    void buildPanels();
    void buildItemLayout();
    void buildItemBoxes(platform::forms::DataControl& logPosition);
    void buildPanelKeysSection();
    void buildSelectorButtons();
    bool IgnoreFieldBoxChange[Item::Count] = {};
    bool IgnoreFieldComboClick[Item::Count] = {};
    bool IgnoreFormatBoxChange[Item::Count] = {};
    bool FieldVisible[Item::Count] = {};
    bool MainSubdivisionSelectorLoaded = false;
    bool EditVisible = false;
    long PendingCallColor = 0;
    bool PendingCallBold = false;
    long MainCallsignColor = 0;
    bool MainCallsignBold = false;
    void buildPanelHandlers(platform::forms::DataControl& logPosition);
    // Parts of the change reaction (Fieldbox_Change).
    void UpdateQSOFrameCaption();
    void UpdateFromRightClickedGrid();
    void UpdateCreditsWindowView(int item);
    void SyncFieldcombo(int item, const QString& upperText);
    void UpdateFieldOverlay(int item);
    void SyncDXCCEntityCombo();
    // The Enter key in the Call box.
    void CallEnterSequence();
    // The Enter key in the QTH box: the QTH parsed into its items.
    void ApplyQTHParse();
    // The character rule of an item other than the Call item.
    void ItemKeyPressRule(int item, int& keyAscii, bool editKey);
    void UserItemKeyPressRule(int item, int& keyAscii, bool editKey);
    void ItemKeyUpReaction(int item, bool& carry);
    void EntityCodeKeyUp(bool& carry);
    void GridKeyUp();
    void StepThroughLog(int& keyCode);
    void CtrlAltConfirm(int keyCode);
    // The control that takes the focus for an item on the current-item road.
    platform::forms::Control* CurrentItemControl(int item, bool& caretAtEnd);
    // The entry control of the overlays (the item box until the overlay exists).
    platform::forms::Control& NumericOverlay(int item);
    platform::forms::Control& DateOverlay(int item);
    int CurrentLabel = 0;
    bool CurrentLabelShown = false;
    int FieldboxKeyShift = 0;
    int FieldboxMouseShift = 0;
    int FieldlabelMouseShift = 0;
    QString GridTextAtKeyDown;
    void OpenOrSelectItemFile(int index);
    // The selector reactions' helpers: PrimaryInvalid and SecondaryInvalid
    // and their marks from the subdivisions of the entity; a selector put on
    // its first entry.
    void ApplySubdivisionValidity(qint16 dxccId);
    void ResetLocationSelector(int item);
    // Writes an overlay's value into its item box, the box's change reaction
    // consuming it; nothing when the box already shows it.
    void WriteItemBoxFromOverlay(int item, const QString& text);
    // Puts the current row of the Log Page Display into edit mode when it is
    // not and the log has rows.
    void StartCurrentRowEdit();
    // The RX frequency takes the TX frequency, with its band and marks.
    void RXFollowsTX();
    void BeginDateEnterLookup();
    void ErrorTimer_Timer();
    void buildQSOFrames();
    // Places items (and the entity selector, -2) in rows of the container:
    // (item, columns taken) in order, -3 ending a row; returns the rows' height.
    double PlaceCells(QWidget* panel, const std::vector<std::pair<int, int>>& cells, int columns, double cellWidth);
    bool FieldErrorMark[Item::Count] = {};
    bool NonCriticalFieldErrorMark[Item::Count] = {};
    bool ErrorFlashOn = false;
    bool FrameSelectIgnored = false;
    bool FrameSelectInProgress = false;

};

// The main window's QSO item panels.
QSOItemPanels& qsoItemPanels();
