#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"

// The award submission window: the award selector, the confirmation sources
// of each award (one element per award of the three box arrays: 0 IOTA,
// 1 VUCC, 2 WAS, 3 WPX, 4 DXCC, 5 WAZ) and the commands of the selected
// award. Only WAZ's submission exists in this build. Closing it hides it.
class DXCCSubmission : public platform::forms::Form {
public:
    using CheckBox = platform::forms::CheckBox;
    using CommandButton = platform::forms::CommandButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    static constexpr int kWAZ = 5;
    static constexpr int kIOTA = 0;

    DXCCSubmission();

    platform::forms::Label AwardLabel{client(), QStringLiteral("Award")};
    platform::forms::ComboBox AwardSelector{client(), platform::forms::ComboBox::DropDownList};
    platform::forms::Frame SourcesFrame{client(), QStringLiteral("Confirmations to submit")};
    ControlArray<CheckBox> SubmitCardsCheck;
    ControlArray<CheckBox> SubmitLotWCheck;
    ControlArray<CheckBox> SubmiteQSLCheck;
    CommandButton AssembleSubmissionCmd{client(), QStringLiteral("Assemble Submission")};
    CommandButton CreateCardRecordSheetCmd{client(), QStringLiteral("Create Card Record Sheet")};
    CommandButton MakeVerifiedCmd{client(), QStringLiteral("Verify Submission")};
    CommandButton ResetSubmissionCmd{client(), QStringLiteral("Reset Submission")};

    // The sources checked for the award: card 1, LoTW 2, eQSL 4.
    int SourceMask(int award) const;
    // The selected award's submission (kind 2) or card record sheet (kind
    // 1) of the Log Page Display, under the command lock.
    void AssembleSubmissionCmd_Click();
    void CreateCardRecordSheetCmd_Click();
    // The QSOs of the Log Page Display submitted for the award ("S"): made
    // verified ("V"), or their submission cleared, and the award's progress
    // brought up to date.
    void MakeVerifiedCmd_Click();
    void ResetSubmissionCmd_Click();

private:
    // The checks shared by the commands; false when the command is refused.
    bool commandAllowed(const QString& title);
    // The chosen award's index (kWAZ, kIOTA); -1 for an award without a submission here.
    int selectedAward() const;
    void generate(qint16 kind);
    void changeSubmitted(bool verify);
};

// The window's one instance.
DXCCSubmission& dxccSubmission();
