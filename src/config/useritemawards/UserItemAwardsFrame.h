#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"

class QWidget;

// The "Progress Report Generation" frame of the "User Items" tab: per user
// item (0-7), whether its progress report may be made ("Enable") and whether
// LoTW and eQSL confirmations count in it. Each box stores its state in the
// open log at once (UDFAwardEnable<i>, UDFAwardLoTW<i>, UDFAwardeQSL<i>).
class UserItemAwardsFrame {
public:
    explicit UserItemAwardsFrame(QWidget* page);
    UserItemAwardsFrame(const UserItemAwardsFrame&) = delete;
    UserItemAwardsFrame& operator=(const UserItemAwardsFrame&) = delete;

    using CheckBox = platform::forms::CheckBox;
    using Label = platform::forms::Label;

    platform::forms::Frame UDIAwardFrame;
    platform::forms::ControlArray<Label> UDIAwardHeading;
    platform::forms::ControlArray<Label> UDIAwardRowLabel;
    platform::forms::ControlArray<CheckBox> UDIAwardEnable;
    platform::forms::ControlArray<CheckBox> UDIAwardLoTW;
    platform::forms::ControlArray<CheckBox> UDIAwardeQSL;

    void UDIAwardEnable_Click(int index);
    void UDIAwardeQSL_Click(int index);
    void UDIAwardLoTW_Click(int index);

    // Whether box `index` of an array is checked (exactly 1).
    static bool Checked(const platform::forms::ControlArray<CheckBox>& boxes, int index);
};

// The frame's one instance, owned by the configuration window.
UserItemAwardsFrame& userItemAwardsFrame();
