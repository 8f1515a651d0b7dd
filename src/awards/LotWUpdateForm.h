#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The progress window of an Update from LoTW over every QSO of the Log Page
// Display: one LoTW request per QSO, the QSOs done on a progress bar (and
// counted above it), under an Abort button whose disabled state is the
// operator's abort request, polled by the requests.
class LotWUpdateForm : public platform::forms::Form {
public:
    LotWUpdateForm();

    platform::forms::Label Info{client(), QString()};
    platform::forms::ProgressBar LotWUpdateProgress{client()};
    platform::forms::CommandButton AbortCmd{client(), QStringLiteral("Abort")};

    void AbortCmd_Click();
};

LotWUpdateForm& lotWUpdateForm();
// The window exists and is shown.
bool LotWUpdateFormShown();
