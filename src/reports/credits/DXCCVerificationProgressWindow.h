#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

// The status window of the DXCC verification: the step now running across
// the top, what the comparison found below it, and OK. The comparison fills
// it and shows it without blocking; it stays open after the run until the
// operator closes it, and the next run empties it.
class DXCCVerificationProgressWindow : public platform::forms::Form {
public:
    DXCCVerificationProgressWindow();

    platform::forms::Label Notification{client()};
    platform::forms::TextBox AccountInfo{client(), true};
    platform::forms::CommandButton OKCmd{client(), QStringLiteral("OK")};

    // Appends the text and a line end at the end of AccountInfo.
    void AppendInfo(const QString& text);
    void ClearInfo();
    // Shows the window in front with the step's text, its placement restored,
    // and runs pending events.
    void ShowStep(const QString& notification);

private:
    void OKCmd_Click();
};

DXCCVerificationProgressWindow& dxccVerificationProgressWindow();
