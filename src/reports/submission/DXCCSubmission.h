#pragma once

#include "awards/vucc/VUCCSubmission.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

// The award submission window: the award selector, the confirmation sources
// of each award (one element per award of the three box arrays: 0 IOTA,
// 1 VUCC, 2 WAS, 3 WPX, 4 DXCC, 5 WAZ) and the commands of the selected
// award. The controls of the selected award are shown. Closing it hides it.
class DXCCSubmission : public platform::forms::Form {
public:
    using CheckBox = platform::forms::CheckBox;
    using CommandButton = platform::forms::CommandButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    static constexpr int kIOTA = 0;
    static constexpr int kVUCC = 1;
    static constexpr int kWAS = 2;
    static constexpr int kWPX = 3;
    static constexpr int kDXCC = 4;
    static constexpr int kWAZ = 5;

    DXCCSubmission();

    // The award being worked on: "DXCC", "IOTA", "VUCC", "WAS", "WAZ", "WPX"
    // (none selected until an opener or the operator picks one).
    platform::forms::ComboBox AwardSelector{client(), platform::forms::ComboBox::DropDownList};
    platform::forms::Label PrimaryAwardLabel{client(), QStringLiteral("Award")};
    // The label of the WAS or the WPX award selector.
    platform::forms::Label SecondaryAwardLabel{client(), QStringLiteral("Award")};
    // The WAS award of the submission report (a sorted list).
    platform::forms::ComboBox WASAwardSelector{client(), platform::forms::ComboBox::DropDownList, true};
    // The WPX award to submit: Mixed, a mode group, a band or a continent.
    platform::forms::ComboBox WPXAwardSelector{client(), platform::forms::ComboBox::DropDownList};
    // With the WPX submission report, its comma-separated submission file
    // (headed by the configuration's e-mail address); cleared when the file
    // cannot be written. Never stored.
    CheckBox GenerateWPXSubmissionFile{client(), QStringLiteral("Generate Submission File")};
    CommandButton AssembleSubmissionCmd{client(), QStringLiteral("Assemble  Submission")};
    CommandButton ViewSubmissionCmd{client(), QStringLiteral("View Submission")};
    // DXCC's planning report, card and LoTW record sheets and card ADIF file;
    // the card record sheet's button is the other awards' "Create Submission
    // Report".
    CommandButton CreatePlanningReportCmd{client(), QStringLiteral("Create Planning Report")};
    CommandButton CreateCardRecordSheetCmd{client(), QStringLiteral("Create Card Record Sheet")};
    CommandButton CreateLotWRecordSheetCmd{client(), QStringLiteral("Create LotW Record Sheet")};
    CommandButton ExportCardADIFFileCmd{client(), QStringLiteral("Export Card ADIF File")};
    CommandButton MakeVerifiedCmd{client(), QStringLiteral("Verify Submission")};
    CommandButton ResetSubmissionCmd{client(), QStringLiteral("Reset Submission")};
    // The confirmation sources of each award, elements 0-5 lying on top of
    // each other; the selected award's are shown.
    ControlArray<CheckBox> SubmitCardsCheck;
    ControlArray<CheckBox> SubmitLotWCheck;
    ControlArray<CheckBox> SubmiteQSLCheck;
    // VUCC's or WAS's side for a QSO confirmed by card and LoTW: 0 "Cards",
    // 1 "LoTW".
    platform::forms::Label PreferenceLabel{client(), QStringLiteral("Preference")};
    platform::forms::ComboBox Preference{client(), platform::forms::ComboBox::DropDownList};
    // Takes the focus after a change of the award or of a source; behind
    // every other control.
    platform::forms::TextBox FocusTrap{client()};

    // ---- window: layout, sources and preferences ----
    // Lays the window out for the selected award and sets its caption.
    void UpdateWindow();
    void WASAwardSelector_Click();
    void WPXAwardSelector_Click();
    // The box arrays' handlers (element = award index); a code change raises
    // them only when the value differs. VUCC's and DXCC's cards and LoTW
    // exclude each other; DXCC's follow the configuration's boxes.
    void SubmitCardsCheck_Click(int index);
    void SubmitLotWCheck_Click(int index);
    void SubmiteQSLCheck_Click(int index);
    // Stores the selected award's preference (VUCC, WAS).
    void Preference_Click();
    // The card sheet and card ADIF buttons enabled as the configuration's
    // DXCC "QSL cards" box, the LoTW sheet's as its "LotW confirmations"
    // (while DXCC or no award is selected).
    void EnableDXCCRecordCommands();
    // The stored sources of the awards 1-5 put into the boxes (IOTA's are
    // never loaded), each change running its box's handler as a click does
    // (VUCC's stored pair of cards and LoTW keeps LoTW and stores that); the
    // configuration window calls it at start-up, after its own DXCC boxes.
    void LoadSources();
    // The award's name by index and back ("" / -1 for none; exact case).
    static QString SubmissionAward(int index);
    static int SubmissionAwardIndex(const QString& award);
    // ---- window: end ----

    // The sources checked for the award: card 1, LoTW 2, eQSL 4.
    int SourceMask(int award) const;
    // The WAS preference: 0 "Cards", 1 "LoTW" (kept in the Award settings
    // as WASSubmissionPreference).
    int GetWASSubmissionPreference() const;
    // The VUCC preference: 0 "Cards", 1 "LoTW" (VUCCSubmissionPreference).
    int GetVUCCSubmissionPreference() const;
    // The VUCC choices: its cards and LoTW boxes and the preference.
    VUCCModule::VUCCSubmissionSources VUCCSources() const;
    // The selected award's index (its text upper-cased), -1 for none.
    int SelectedAward() const;
    // Shows the selected award's source boxes (and WPX's and WAS's own).
    void AwardSelector_Click();
    // The selected award's submission assembled (mode 2) or its card record
    // sheet / submission report written (mode 1) from the Log Page Display.
    void AssembleSubmissionCmd_Click();
    void CreateCardRecordSheetCmd_Click();
    // The display filtered to the award's submitted QSOs ("S", through the
    // checked sources) under the caption "Filter: " and the filter, within
    // the display's filter unless Ctrl was held.
    void ViewSubmissionCmd_Click();
    // The QSOs of the Log Page Display submitted for the award ("S"): made
    // verified ("V"), or their submission cleared, and the award's progress
    // brought up to date.
    void MakeVerifiedCmd_Click();
    void ResetSubmissionCmd_Click();

    // ---- commands ----
    // Every command but View runs in the submission command frame.
    void CreatePlanningReportCmd_Click();
    void CreateLotWRecordSheetCmd_Click();
    void ExportCardADIFFileCmd_Click();
    // The pointer's modifiers when View Submission was pressed (Ctrl 2: the
    // submission out of the whole log, not within the display's filter).
    void ViewSubmissionCmd_MouseDown(int button, int shift, double x, double y);
    int ViewSubmissionShift = 0;
    // The command buttons' handlers (and View's Ctrl entry of its menu).
    void BindCommands();
    // Shown in normal state and brought to the top; a non-empty award is
    // chosen in the selector (ignoring case; the award's change runs only
    // when the selector shows another).
    void ShowSubmissionWindow(const QString& award);
    // ---- commands: end ----

private:
    // ---- window private ----
    void Form_Load();
    void Form_Unload();
    void dxccTexts();
    // A source box's change: VUCC's and DXCC's other box cleared when both
    // are checked, DXCC's copied to the configuration's box (which stores
    // it), the other awards' stored under the award's name + keyTail.
    void sourceChanged(int index, ControlArray<CheckBox>& changed, ControlArray<CheckBox>& other,
                       bool (*configured)(), void (*configure)(bool), const QString& keyTail,
                       const QString& trace);
    // Sets the window's outer width (twips), its size staying fixed.
    void setFixedWidth(double twips);
    // The design's left margin and the pitch of the buttons.
    double leftMargin_ = 120;
    double buttonPitch_ = 1800;
    qint16 legacyPreference_ = 0;
    qint16 vuccPreference_ = 0;
    qint16 wasPreference_ = 0;

    // ---- commands private ----
    // The focus parked on FocusTrap (a hidden window keeps it where it is).
    void trapFocus();
    // The award's box of the array is there and not clear.
    bool sourceOn(const ControlArray<CheckBox>& boxes, int award) const;
    // The award's assembler (mode 2) or its submission report / card record
    // sheet (mode 1).
    void runAwardModule(int award, qint16 mode);
    // View's refusal when the award's sources are all off (said).
    bool viewSourcesEnabled(int award);
    // The filter of the QSOs the award's submission holds ("" for no award).
    QString submissionSelection(int award) const;
};

// The window's one instance.
DXCCSubmission& dxccSubmission();
