#pragma once

#include "awards/vucc/VUCCSubmission.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"

// The award submission window: the award selector, the confirmation sources
// of each award (one element per award of the three box arrays: 0 IOTA,
// 1 VUCC, 2 WAS, 3 WPX, 4 DXCC, 5 WAZ) and the commands of the selected
// award. WAZ's, WAS's, WPX's, IOTA's and VUCC's submissions are assembled in this build.
// The controls of the selected award are shown. Closing it hides it.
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

    platform::forms::Label AwardLabel{client(), QStringLiteral("Award")};
    platform::forms::ComboBox AwardSelector{client(), platform::forms::ComboBox::DropDownList};
    platform::forms::Frame SourcesFrame{client(), QStringLiteral("Confirmations to submit")};
    ControlArray<CheckBox> SubmitCardsCheck;
    ControlArray<CheckBox> SubmitLotWCheck;
    ControlArray<CheckBox> SubmiteQSLCheck;
    // The WPX award to submit: Mixed, a band, a mode group or a continent.
    platform::forms::ComboBox WPXAwardSelector{client(), platform::forms::ComboBox::DropDownList};
    // With the WPX submission report, its comma-separated submission file
    // (headed by the configuration's e-mail address); cleared when the file
    // cannot be written.
    CheckBox GenerateWPXSubmissionFile{client(), QStringLiteral("Generate Submission File")};
    // WAS: the confirmation preferred for a QSO confirmed both ways, and the
    // award of the card record sheet.
    platform::forms::Label WASPreferenceLabel{SourcesFrame.widget(), QStringLiteral("Preference")};
    platform::forms::ComboBox WASPreferenceSelector{SourcesFrame.widget(), platform::forms::ComboBox::DropDownList};
    // VUCC: the confirmation preferred for a QSO confirmed both ways.
    platform::forms::Label VUCCPreferenceLabel{SourcesFrame.widget(), QStringLiteral("Preference")};
    platform::forms::ComboBox VUCCPreferenceSelector{SourcesFrame.widget(), platform::forms::ComboBox::DropDownList};
    platform::forms::Label WASAwardLabel{client(), QStringLiteral("WAS Award")};
    platform::forms::ComboBox WASAwardSelector{client(), platform::forms::ComboBox::DropDownList};
    CommandButton AssembleSubmissionCmd{client(), QStringLiteral("Assemble Submission")};
    CommandButton CreateCardRecordSheetCmd{client(), QStringLiteral("Create Card Record Sheet")};
    // WPX: the Log Page Display filtered to the submission's QSOs.
    CommandButton ViewSubmissionCmd{client(), QStringLiteral("View Submission")};
    CommandButton MakeVerifiedCmd{client(), QStringLiteral("Verify Submission")};
    CommandButton ResetSubmissionCmd{client(), QStringLiteral("Reset Submission")};
    // DXCC's own commands.
    CommandButton CreatePlanningReportCmd{client(), QStringLiteral("Create Planning Report")};
    CommandButton CreateLotWRecordSheetCmd{client(), QStringLiteral("Create LotW Record Sheet")};
    CommandButton ExportCardADIFFileCmd{client(), QStringLiteral("Export Card ADIF File")};

    // ---- window: layout, sources and preferences ----
    // Lays the window out for the selected award and sets its caption.
    void UpdateWindow();
    // The box arrays' handlers (element = award index); a code change raises
    // them only when the value differs.
    void SubmitCardsCheck_Click(int index);
    void SubmitLotWCheck_Click(int index);
    void SubmiteQSLCheck_Click(int index);
    // The stored sources of the awards (elements 0-3 and 5) and the
    // preferences put into the boxes; DXCC's come from the configuration.
    void LoadSources();
    // The award's name by index and back ("" / -1 for none).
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
    // The selected award's index (kWAZ, kWAS, kWPX, kIOTA), -1 for none.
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

    // ---- commands private ----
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
