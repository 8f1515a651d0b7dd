#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <functional>

// The Marathon window, "Marathon Year and Submission Information": the
// Marathon year, the entry's class and category and the entrant's
// information. Each value lives in section "Award" and is written back as
// soon as it changes; the controls are the live copy the reports read.
// Loaded hidden at start-up, shown on demand, kept until shutdown (closing
// it only hides it); it keeps its placement in section "Windows".
class MarathonSetup : public platform::forms::Form {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using Frame = platform::forms::Frame;
    using OptionButton = platform::forms::OptionButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The class buttons 0-6 (4 is "Challenge") and the category buttons by
    // MarathonProgress column: 3 Mixed, 5-16 the bands, 18-20 the modes.
    static constexpr int kChallengeClass = 4;
    static constexpr int kMixedCategory = 3;

    MarathonSetup();

    TextBox MarathonYear{client()};
    // 0 Callsign, 1 Name, 2 City, 3 State/Province, 4 Country, 5 Postal Code,
    // 6 CQ Zone, 7 Email Address, 8 Club Name, 9 Antenna Description,
    // 10 Street, 11 Comments, 12 Overlay.
    ControlArray<TextBox> MarathonInfo;
    // 0 under the year box; n + 2 under information box n.
    ControlArray<Label> MarathonLabel;
    Frame ClassFrame{client(), QStringLiteral("Class")};
    ControlArray<OptionButton> MarathonClass;
    ControlArray<Label> MarathonClassLabel;
    Frame CategoryFrame{client(), QStringLiteral("Category")};
    ControlArray<OptionButton> MarathonKind;
    ControlArray<Label> MarathonKindLabel;

    // "Mixed", "160m" ... "2m", "Phone", "CW", "Digi"; "" when none is chosen.
    QString GetMarathonCategory() const;
    // The first chosen band category's caption ("" when the category is no band).
    QString GetMarathonBandCategory() const;
    // The same over the mode categories.
    QString GetMarathonModeCategory() const;
    // The chosen class's caption ("Formula 100W", ...); "" when none.
    QString GetMarathonClass() const;
    // The chosen class button (-1 none) and category button (-1 none).
    int SelectedClass() const;
    int SelectedCategory() const;

    // "DX Marathon: <class>" for Challenge, else "DX Marathon: <class>
    // <category>", handed to FrameCaptionChanged (the Check Progress tab's
    // Marathon frame) and kept for FrameCaption.
    void UpdateMarathonCaption();
    QString FrameCaption() const { return frameCaption_; }
    std::function<void(const QString& caption)> FrameCaptionChanged;

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void MarathonClass_Click(int index);
    void MarathonKind_Click(int index);
    void MarathonInfo_Change(int index);
    void MarathonYear_Change();
    void MarathonYear_KeyPress(int& keyAscii);

private:
    QString category_;
    QString class_;
    QString frameCaption_;
};

MarathonSetup& marathonSetup();
