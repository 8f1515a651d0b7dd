#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"

// The progress window of an Update from LoTW over every QSO of the Log Page
// Display: one LoTW request per QSO, the QSOs done on a progress bar, under
// an Abort button whose disabled state is the operator's abort request,
// polled by the requests. The update enables the button when it starts.
class LotWUpdateForm : public platform::forms::Form {
public:
    LotWUpdateForm();

    platform::forms::ProgressBar LotWUpdateProgress{client()};
    platform::forms::CommandButton AbortCmd{client(), QStringLiteral("Abort")};

    // The abort request: the button disabled (so it cannot be clicked
    // twice), its caption kept "Abort".
    void AbortCmd_Click();
};

LotWUpdateForm& lotWUpdateForm();
// The window exists and is shown.
bool LotWUpdateFormShown();
