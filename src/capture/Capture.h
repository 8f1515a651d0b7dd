#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

namespace CorvelModule {
struct ParsedQTH;
struct AddedQSO;
}
class QSORecord;
namespace Common {
class ProcedureScope;
}

#include <array>
#include <vector>

// The Capture window: compact real-time entry of one QSO, in up to 18 rows of
// items above the last-QSO line and the button row. Row 1 is always shown;
// rows 2-18 follow the Capture Layout window's row boxes (CaptureLayout.cpp).
class Capture : public platform::forms::Form {
public:
    Capture();
    ~Capture() override;

    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;
    using CheckBox = platform::forms::CheckBox;
    using CommandButton = platform::forms::CommandButton;

    // The label colour of an invalid item (pure red), the callsign's plain
    // background, the modifier masks of key and mouse events, and the form
    // of the frequency items.
    static constexpr long kInvalidColour = 255;
    static constexpr long kWhite = 0xFFFFFF;
    static constexpr int kShiftMask = 1;
    static constexpr int kCtrlMask = 2;
    static constexpr int kAltMask = 4;
    static inline const QString kFrequencyItemFormat = QStringLiteral("#,###,##0.000###");
    // Begin/End state of the QSO.
    enum CaptureTimingState { TimingNone = 0, TimingBegun = 1, TimingEnded = 2 };

    // Row 1: the callsign and the DXCC prefix.
    Label CallsignLabel{client(), QStringLiteral("call")};
    TextBox Callsign{client()};
    CommandButton CallsignQueryCmd{client(), QStringLiteral("?")};
    Label DXCCLabel{client(), QStringLiteral("DXCC")};
    ComboBox DXCC{client(), ComboBox::DropDownList, false};
    CommandButton DXCCQueryCmd{client(), QStringLiteral("?")};
    CommandButton CaptureSetupCmd{client(), QStringLiteral("Cfg")};
    // Behind every other control; catches the focus at the end of the tab order.
    TextBox TabTrap{client()};
    // A red line above the callsign box, shown for a while after "?" is typed.
    Label QuestionLine{client()};

    // Row 2: reports and mode. SlashLabel(0-3) are the separators of rows
    // 11, 2, 8 and 7.
    Label RSTLabel{client(), QStringLiteral("RST")};
    Label RSTSentLabel{client(), QStringLiteral("sent")};
    Label RSTRcvdLabel{client(), QStringLiteral("rcvd")};
    platform::forms::ControlArray<Label> SlashLabel;
    TextBox RST_sent{client()};
    TextBox RST_rcvd{client()};
    // The Capture QSO's mode; sorted, with the fixed top modes inserted at the top.
    Label ModeLabel{client(), QStringLiteral("mode")};
    ComboBox Mode{client(), ComboBox::DropDownList, true};
    CommandButton ModeQueryCmd{client(), QStringLiteral("?")};

    // Rows 3 and 4: name, QTH and the TX and RX frequencies in MHz
    // ("#,###,##0.000###"), their labels red while the frequency is in no band.
    Label OpNameLabel{client(), QStringLiteral("name")};
    TextBox OpName{client()};
    Label FrequencyLabel{client(), QStringLiteral("tx freq")};
    TextBox Frequency{client()};
    CommandButton FrequencyQueryCmd{client(), QStringLiteral("?")};
    Label QTHLabel{client(), QStringLiteral("QTH")};
    TextBox QTH{client()};
    Label RX_FrequencyLabel{client(), QStringLiteral("rx freq")};
    TextBox RX_Frequency{client()};

    // Row 5: primary and secondary subdivisions, a selector or a text box in
    // its place, with their "?" buttons (state and county, both sorted).
    Label StateLabel{client(), QStringLiteral("pri sub")};
    ComboBox State{client(), ComboBox::DropDownList, true};
    TextBox Primary{client()};
    Label CountyLabel{client(), QStringLiteral("sec sub")};
    ComboBox County{client(), ComboBox::DropDownList, true};
    TextBox Secondary{client()};
    // The "?" buttons: the subdivision selector (State and County) and the
    // regional award selector (DOK and region), each refreshed for the
    // Capture QSO and shown modeless.
    CommandButton OpenStateCmd{client(), QStringLiteral("?")};
    CommandButton OpenCountyCmd{client(), QStringLiteral("?")};

    // Row 6: QSL request and route, continent (sorted) and the award item of
    // the entity: ARRL section (sorted), DOK or region.
    Label QSLRequestLabel{client(), QStringLiteral("QSL requested")};
    CheckBox QSLRequest{client()};
    Label QSLViaLabel{client(), QStringLiteral("via")};
    TextBox QSLVia{client()};
    Label ContLabel{client(), QStringLiteral("cont")};
    ComboBox ContCombo{client(), ComboBox::DropDownList, true};
    Label AwardSlashLabel{client(), QStringLiteral("--")};
    Label ARRLSectionLabel{client(), QStringLiteral("ARRL")};
    ComboBox ArrlSectionCombo{client(), ComboBox::DropDownList, true};
    Label DOKLabel{client(), QStringLiteral("DOK")};
    TextBox DOK{client()};
    Label RegionLabel{client(), QStringLiteral("region")};
    TextBox Region{client()};
    CommandButton OpenDOKCmd{client(), QStringLiteral("?")};
    CommandButton OpenCQWAECmd{client(), QStringLiteral("?")};

    // Row 7: bureau, grid and zones.
    Label BuroLabel{client(), QStringLiteral("use bureau")};
    CheckBox BuroCheck{client()};
    Label GridLabel{client(), QStringLiteral("grid 1")};
    TextBox Grid{client()};
    Label CQLabel{client(), QStringLiteral("CQ")};
    TextBox CQ{client()};
    Label ITULabel{client(), QStringLiteral("ITU")};
    TextBox ITU{client()};

    // Row 8: LoTW membership, IOTA, bearing and antenna path (in the order added).
    Label LotWMemberLabel{client(), QStringLiteral("LoTW member")};
    CheckBox LotWMemberCheck{client()};
    Label IOTALabel{client(), QStringLiteral("IOTA")};
    TextBox IOTA{client()};
    Label BearingLabel{client(), QStringLiteral("az")};
    TextBox Bearing{client()};
    Label AntPathLabel{client(), QStringLiteral("path")};
    ComboBox AntPath{client(), ComboBox::DropDownList, false};

    // Row 9: eQSL membership, power and myQTH.
    Label eQSLMemberLabel{client(), QStringLiteral("eQSL AG")};
    CheckBox eQSLMemberCheck{client()};
    Label TXPowerLabel{client(), QStringLiteral("pwr")};
    TextBox TXPower{client()};
    Label myQTHIDLabel{client(), QStringLiteral("myQTH ID")};
    ComboBox myQTHid{client(), ComboBox::DropDownList, false};

    // Row 10: the comment or the QSL message, one pair shown at a time.
    Label NotesLabel{client(), QStringLiteral("comment")};
    TextBox Notes{client()};
    Label QSLMsgLabel{client(), QStringLiteral("QSL msg")};
    ComboBox QSLMsg{client(), ComboBox::DropDownCombo, false};
    CommandButton NoteMsgToggle{client(), QStringLiteral("~")};
    // The QSL message as the field editor edits it (never shown).
    TextBox QSLMsgEdit{client()};

    // Row 11: the contest items and the contest-mode check box that mirrors
    // the configuration window's contest mode.
    Label TestLabel{client(), QStringLiteral("contest mode")};
    CheckBox ContestCheck{client()};
    Label ContestLabel{client(), QStringLiteral("ID")};
    TextBox Contest{client()};
    Label TXNumberLabel{client(), QStringLiteral("tx#")};
    TextBox ContestTX{client()};
    Label RXNumberLabel{client(), QStringLiteral("rx#")};
    TextBox ContestRX{client()};
    // Copies the check box into contest mode when the two differ.
    void ContestCheck_Click();

    // Rows 12 and 13: further grids and the SOTA reference.
    Label Grid2Label{client(), QStringLiteral("grid 2")};
    TextBox Grid2{client()};
    Label Grid3Label{client(), QStringLiteral("grid 3")};
    TextBox Grid3{client()};
    Label Grid4Label{client(), QStringLiteral("grid 4")};
    TextBox Grid4{client()};
    Label SOTALabel{client(), QStringLiteral("SOTA")};
    TextBox SOTA{client()};

    // Rows 14-17: the eight user-defined items (row 14 + i holds i and i + 4),
    // each a text box or a selector by its style.
    platform::forms::ControlArray<Label> CaptureUDFLabel;
    platform::forms::ControlArray<TextBox> CaptureUDFBox;
    platform::forms::ControlArray<ComboBox> CaptureUDFCombo;

    // Row 18: satellite name and mode, sorted, and they take typed text.
    Label SatNameLabel{client(), QStringLiteral("sat name")};
    ComboBox SatNameCombo{client(), ComboBox::DropDownCombo, true};
    Label SatModeLabel{client(), QStringLiteral("sat mode")};
    ComboBox SatModeCombo{client(), ComboBox::DropDownCombo, true};

    // Below the rows: the last-QSO line and the button row.
    Label LastQSOSeparator{client()};
    Label LastQSOLabel{client(), QStringLiteral("last QSO")};
    Label LastQSOInfo{client()};
    CommandButton LookupCmd{client(), QStringLiteral("Lookup")};
    CommandButton SpotCmd{client(), QStringLiteral("Spot")};
    CommandButton StartCmd{client(), QStringLiteral("Begin")};
    CommandButton EndCmd{client(), QStringLiteral("End")};
    Label QSOStartTime{client(), QStringLiteral("QSO Start Time")};
    Label QSOEndTime{client(), QStringLiteral("QSO End Time")};
    CommandButton ClearCmd{client(), QStringLiteral("Clear")};
    // The audio state buttons 0, 1, 2 and 4, one shown at a time.
    platform::forms::ControlArray<CommandButton> AudioCmd;
    CommandButton LogCmd{client(), QStringLiteral("Log")};

    // The hidden items, through which siblings and the lookup deliver data;
    // CaptureLabel(n) names the n-th.
    platform::forms::Frame HiddenFieldFrame{client()};
    platform::forms::ControlArray<Label> CaptureLabel;
    TextBox DXCCText{HiddenFieldFrame.widget()};
    TextBox StateText{HiddenFieldFrame.widget()};
    TextBox CountyText{HiddenFieldFrame.widget()};
    TextBox ModeText{HiddenFieldFrame.widget()};
    TextBox QSLAddress{HiddenFieldFrame.widget()};
    TextBox DXCCID{HiddenFieldFrame.widget()};
    TextBox Cont{HiddenFieldFrame.widget()};
    TextBox QSLMsgText{HiddenFieldFrame.widget()};
    TextBox AntPathString{HiddenFieldFrame.widget()};
    TextBox LotWText{HiddenFieldFrame.widget()};
    TextBox eMail{HiddenFieldFrame.widget()};
    TextBox Web{HiddenFieldFrame.widget()};
    TextBox eQSLText{HiddenFieldFrame.widget()};
    TextBox SpecialCallsignTags{HiddenFieldFrame.widget()};
    TextBox Latitude{HiddenFieldFrame.widget()};
    TextBox Longitude{HiddenFieldFrame.widget()};
    TextBox WPX{HiddenFieldFrame.widget()};

    // Timers (intervals in ms); only the clock runs after load.
    platform::forms::Timer CaptureClock{1000, true};
    platform::forms::Timer ErrorTimer{250, false};
    platform::forms::Timer CallLostFocusTimer{500, false};
    platform::forms::Timer QuestionMarkTimer{1000, false};
    platform::forms::Timer F10Timer{250, false};
    platform::forms::Timer SendkeyTimer{1000, false};
    platform::forms::Timer LogWatchdogTimer{60000, false};
    // The clock: every second the main module's current time and the
    // caption "<program> Capture @ <UTC time> Z".
    void CaptureClock_Timer();
    // The watchdog stops itself: the Log operation's wait then gives up.
    void LogWatchdogTimer_Timer();

    // The capture band: the band of the TX frequency.
    void SetCaptureBand(const QString& band) { CaptureBand = band; }
    QString GetCaptureBand() const { return CaptureBand; }
    // The QSO start set by Begin (0 before Begin was ever used).
    double GetCaptureQSOStart() const { return CaptureQSOStart; }

    void OpenStateCmd_Click();
    void OpenCountyCmd_Click();
    void OpenDOKCmd_Click();
    void OpenCQWAECmd_Click();
    // "Cfg": opens the Capture Layout window as the configuration window's
    // "Layout" command does.
    void CaptureSetupCmd_Click();
    // Whether CaptureSubdivisionSelector is loaded: while it is, changes of
    // State and County refresh it.
    void SetCaptureSubdivisionSelectorLoaded(bool loaded);
    bool GetCaptureSubdivisionSelectorLoaded() const { return CaptureSubdivisionSelectorLoaded; }

    // ---- The entity and its award items (CaptureAward.cpp).
    // A new entity code sets up the subdivision and award items, then the
    // location an entity of North America or a fixed place implies.
    void DXCCID_Change();
    // The entity code of the window (0 for an empty or non-numeric text).
    qint16 EntityCode() const;
    // Choosing a prefix writes its entity code and colours the label.
    void DXCC_Click();
    // The ARRL section selector and both subdivision items for an entity
    // (nothing for entity 0).
    void UpdateFieldVisibility(qint16 entity);
    // One subdivision item set up for an entity: a list from its table, or
    // free text; nothing when it was set up for that entity last.
    void InitializeCapturePrimary(qint16 entity);
    void InitializeCaptureSecondary(qint16 entity);
    // Shows the ARRL section, DOK or region item of the entity that
    // DXCCID holds (the argument is not used).
    void InitializeCaptureAward(qint16 entity);
    // The ARRL section chosen: the primary subdivision and zones it implies.
    void ArrlSectionCombo_Click();
    void ApplyZones(const CorvelModule::ParsedQTH& parsed);

    // ---- The subdivision and QSL route items (CaptureSubdivisions.cpp).
    void StateText_Change();
    void State_Change();
    void State_Click();
    void County_Click();
    // Opens the QSL address editor on the Capture QSO.
    void QSLVia_DblClick();

    // The callsign item (CaptureCallsign.cpp): its change, keys and focus;
    // the end of the question-mark delay.
    void Callsign_Change();
    void Callsign_KeyPress(int& keyAscii);
    void Callsign_KeyDown(int& keyCode, int shift);
    void QuestionMarkTimer_Timer();

    // The layout engine: the window's resize event, also called by whoever
    // needs a new layout (CaptureLayout.cpp).
    void Form_Resize();
    // Grows (+1) or shrinks (-1) the window by one row height; the Layout
    // window calls it when a row is switched on or off.
    void AdjustCaptureHeight(int rowCount);
    // Places one control of a row: Visible, and when visible its Top (a
    // label 45 twips below the row's top).
    void UpdateControl(platform::forms::Control& control, bool visible, double rowTop, bool isLabel);

    // ---- Timing and power (CaptureTiming.cpp): Begin and End stamp the
    // QSO's start or end with the current UTC time, shown beside the
    // buttons; TimingState follows.
    void SetStartTime();
    void SetEndTime();
    void StartCmd_Click();
    void EndCmd_Click();
    void TXPower_KeyPress(int& keyAscii);

    // ---- Frequency, mode and reports (CaptureReports.cpp).
    // The capture band from the tx frequency; an rx frequency that holds a
    // copy of the tx frequency (the lookup's, a double-click's) follows it,
    // one of its own (a split the operator typed, a transceiver's) stays.
    void Frequency_Change();
    void Mode_Click();
    void RX_Frequency_GotFocus();
    void RX_Frequency_DblClick();

    // ---- Clearing (CaptureClearing.cpp).
    // Stops the validation marks' blink and lays the window out again.
    void ClearErrors();
    // Drops the audio of the unlogged QSO while recording starts and stops
    // by itself.
    void ClearCaptureAudio();
    // Every item, the frequencies included / every item but the
    // frequencies / what a lookup fills / what a sibling's "clearcapture"
    // empties.
    void ClearCaptureFields();
    void ClearNonFreqCaptureFields();
    void ClearLocationCaptureFields();
    void ResetCaptureFields();
    // Ctrl+Q: a new QSO without a question; the timing and the Log Page
    // Display stay.
    void QuickClear();
    // Clear: asks first unless Alt-clicked when "Prompt on Capture clear" is
    // ticked; then a new QSO, the timing back to none, the Log Page
    // Display's filter removed.
    void ClearCmd_Click();
    // Swaps the comment and the QSL message in their shared slot.
    void NoteMsgToggle_Click();

    // ---- The query buttons (CaptureQueries.cpp).
    void CallsignQueryCmd_Click();
    void DXCCQueryCmd_Click();
    void FrequencyQueryCmd_Click();
    void ModeQueryCmd_Click();

    // ---- Spotting (CaptureSpotting.cpp): the six items of the DDE server
    // the spot collector follows, the counter last. shift: 2 asks for the
    // notes, 4 spots locally; source 0 the Capture window, 1 the main
    // window's current QSO (where the reference tags are read).
    void SpotCapture(const QString& callsign, const QString& frequency, const QString& rxFrequency,
                     const QString& mode, const QString& spotGrid, int shift, int source);
    void SpotCmd_Click();

    // ---- Validation and logging (CaptureValidation.cpp, CaptureLogging.cpp).
    // True when an item is invalid: its label red, its row shown.
    bool BadFields();
    void SetNoDDECompletionCheck(bool value) { NoDDECompletionCheck = value; }
    // Log: a new QSO in the main window, filled from the items and saved by
    // the main window's own save; the window is cleared only once the row
    // is written.
    void LogCmd_Click();

    // ---- The lookup (CaptureLookup.cpp; its sources are values of
    // lookup/CallsignLookup.h, its phases lookup/CaptureLookupPhases.h).
    void DoLookup(bool alwaysCheckCallbook, bool ddeRequest, bool supressShowPrevQSOs,
                  bool supressPopulateFromPrevQSOs);
    int LookupCount = 0;
    // The callsign's background by the membership boxes: both, LoTW, eQSL
    // or neither (white).
    void UpdateCaptureCallsignBackcolor();
    void LookupCmd_Click();
    // The lookup that Enter in the callsign box runs, started from another
    // window (the QSL address editor's callsign box): on this window's
    // callsign, with the user's logging actions held off meanwhile.
    void LookupFromOtherWindow();

    // ---- Audio (CaptureAudio.cpp).
    enum CaptureAudioState { AudioReady = 0, AudioRecording = 1, AudioRecorded = 2, AudioLogged = 3, AudioDisabled = 4 };
    void InitializeAudio();
    void EnableQSOAudio(bool enable);
    int GetAudioState() const { return AudioState; }
    void SetAudioState(int state) { AudioState = state; }
    void UpdateQSOAudioState();
    void AudioCmd_Click(int index);

    // The QSO items' handlers.
    void RST_sent_DblClick();
    void RST_rcvd_DblClick();
    void ModeText_Change();
    // Ends the frequency boxes' links to the digital-mode sibling; the
    // link-close handlers then know that this window ended them.
    void ClearCaptureFreqLinkMode();
    void Frequency_LinkClose();
    void RX_Frequency_LinkClose();
    // The user-defined items: the default or POTA completion on
    // double-click, the style's key filter, Enter to the next item shown.
    void CaptureUDFBox_DblClick(int index);
    void CaptureUDFBox_KeyPress(int index, int& keyAscii);
    bool IsPOTAItem(int index) const;
    void CompletePOTA(int index);
    void UserItemEnter(int index, bool fromList);
    // The location items: grid 1 normalises and derives zones, Enter in the
    // QTH parses it, the SOTA reference is resolved, the bearing follows a
    // change between short and long path.
    void Grid_Change();
    void QTH_Enter();
    void ResolveSOTA(bool rotate);
    void AntPath_Click();
    // A reference file an item reads (an award list, the summit or park
    // database) is missing: the Message window says so, once a run for
    // each file; the item takes what is typed all the same.
    void NoteMissingReference(const QString& what, const QString& pathname);
    QStringList MissingReferencesShown;

    // Keyboard commands: a Ctrl+letter character code, a key code with Alt
    // alone; true when the key is one of the window's commands.
    bool Navigate(int& keyAscii);
    bool AltNavigate(int& keyCode);
    // The function keys every item's key-down passes on first (CaptureFunctionKeys.cpp),
    // and the key-up half of the F10 pass-through.
    void HandleFunctionKeyDown(int& keyCode, int& shift);
    void HandleFunctionKeyUp(int& keyCode);
    void F10Timer_Timer();
    void SendkeyTimer_Timer();
    void TabTrap_GotFocus();
    // Leaving the callsign: the focus arriving in RST sent within 500 ms of
    // a typed callsign's loss of focus runs the Capture lookup.
    void Callsign_LostFocus();
    void RST_sent_GotFocus();
    void RST_sent_MouseDown();
    void CallLostFocusTimer_Timer();
    // Validation marks: the labels that blink while red, one label's share
    // of a tick, the tick.
    std::vector<Label*> BlinkingLabels();
    // The captions of the labels the validation turned red, in the window's
    // order ("mode, grid 1").
    QString invalidItemNames();
    void ToggleBadLabel(Label& label);
    void ErrorTimer_Timer();

    // Whether the multi-line field editor is open on one of this window's
    // items; cleared when the main window takes the editor over.
    void SetFieldEditorActive(bool active) { FieldEditorActive = active; }
    bool GetFieldEditorActive() const { return FieldEditorActive; }
    void DeactivateFieldEditor() { FieldEditorActive = false; }
    // Attaches the field editor to one of this window's items and sets the flag.
    void EditInFieldEditor(const QString& itemName, platform::forms::TextBox& box);

    // The window's state shared by its handlers (modifier masks: 1 Shift,
    // 2 Ctrl, 4 Alt, added together).
    QString CaptureBand;
    // The tx frequency's text as its last change left it.
    QString FrequencyBefore;
    double CaptureQSOStart = 0;
    double CaptureQSOEnd = 0;
    int TimingState = TimingNone;
    int LookupShift = 0;
    int SpotShift = 0;
    int LogShift = 0;
    int ClearShift = 0;
    int AudioCmdShift = 0;
    int GridShift = 0;
    int SOTAShift = 0;
    int LabelMouseShift = 0;
    int UDFBoxShift = 0;
    bool ErrorBlinkOn = false;
    bool CallKeyDownFlag = false;
    bool CallLostFocusFlag = false;
    bool ResizeInProgress = false;
    qint32 CaptureLeftMargin = 120;
    qint32 CaptureRowGap = 45;
    int NonClientHeight = 0;
    int CaptureRowHeight = 0;
    // Row[k] is the row shown in the k-th place (1-based; Row[1] = 1).
    std::array<int, 19> Row{};
    int PrevLastEnabledRow = -1;
    qint32 LastCaptureHeight = -1;
    bool RowResizePending = false;
    int LastWindowState = 1;
    bool NotesVisible = true;
    bool ARRLSectionShown = false;
    bool DOKShown = false;
    bool RegionShown = false;
    int LastPrimaryDXCCID = -1;
    int LastSecondaryDXCCID = -1;
    QString LastAntPath;
    QString DecimalSeparator;
    int DecimalSeparatorCode = 0;
    bool FreqLinkClosing = false;
    bool NoDDECompletionCheck = false;
    bool LookupBeforeLog = false;
    // While set, a selection in the DXCC prefix selector runs no handling
    // (its list filled again shows the entry it showed).
    bool IgnoreDXCCClick = false;
    bool LookupOnCallsignExit = false;
    bool StartupTimeChecked = false;
    bool SendkeyPending = false;
    int AudioState = AudioReady;

private:
    bool FieldEditorActive = false;
    bool CaptureSubdivisionSelectorLoaded = false;
    void buildDesign();
    void buildContest();
    void buildEntry();
    void buildSelectors();
    void buildFrequency();
    void buildKeys();
    void buildCallsignLeave();
    void buildMarks();
    void buildClock();
    void buildQSOItems();
    void buildLabelFilters();
    void buildEntity();
    void buildUserItems();
    void buildLocationItems();
    void buildCallsign();
    void buildSubdivisions();
    void buildTiming();
    void buildClearing();
    void buildCommandButtons();
    void buildLogging();
    void buildAudio();
    void Form_Load();
    void ServeCaptureTopic();
    // The operator's close hides the window and records it as not shown.
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void Form_LostFocus();
    // NonClientHeight from the window's present frame.
    void MeasureNonClientHeight();
    // The focus to the callsign when it is shown; a window that cannot take
    // the focus (not shown) keeps it where it is.
    void FocusCallsign();
    // The steps of the Capture entry, the lookup and the logging.
    void QuestionMarkReplacement(int& keyAscii);
    void ClearPreviousLookup();
    void EmptyCaptureItems(int operation);
    void FinishQSOAudio(Common::ProcedureScope& scope, const QString& callsign, QSORecord& qso);
    QString RenameProvisionalRecording(const QString& callsign);
    void UndoQSOAudio();
    // The services the logged QSO goes to, decided before it is stored.
    struct LoggingUploads {
        bool clubLog = false;
        bool qrz = false;
        bool lotw = false;
        bool eqsl = false;
    };
    // The texts the Log command read when it started, as LoTW and eQSL get
    // them: the callsign untrimmed, the frequencies unformatted.
    struct LoggedTexts {
        QString callsign;
        QString txFrequency;
        QString rxFrequency;
        QString mode;
    };
    void UploadAtLogging(Common::ProcedureScope& scope, const LoggedTexts& read, QSORecord& qso,
                         CorvelModule::AddedQSO& added, const LoggingUploads& uploads);
    // The recording the last Log attached: where it came from, where it
    // went, the audio state before.
    struct AudioAttachment {
        QString from;
        QString to;
        int previousState = -1;
    };
    AudioAttachment Attachment;
};

namespace CorvelModule {
// The PC clock check of the Capture clock's first tick: asks the operator
// to confirm the PC's clock when the last start-up lies in the future or 5
// or more weeks back; stores the start-up time unless the operator says No.
void CheckLastStartupTime();
} // namespace CorvelModule

namespace CaptureModule {
// Lets the next clock tick run the PC clock check again (tests).
void ResetPCClockCheck();
} // namespace CaptureModule

// The Capture window's one instance.
Capture& capture();
