#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The window in which the LoTW uploads and TQSL's announcements tell the
// operator what TQSL and LoTW are doing: a notification or a longer status
// text, TQSL's response, the hint to synchronise later, and Abort, which
// becomes OK when the operation has ended. Its users set its captions and
// texts; the window itself holds only its buttons.
class LotWUploadForm : public platform::forms::Form {
public:
    using Label = platform::forms::Label;
    using CommandButton = platform::forms::CommandButton;

    LotWUploadForm();

    // Made with their design texts; every user writes the ones it shows.
    Label Notification{client(), QStringLiteral("Notification Text")};
    Label StatusUpdate{client(), QStringLiteral("Status Update")};
    Label LotWResponse{client(), QStringLiteral("Response Text")};
    Label SyncQSOsMessage{
        client(), QStringLiteral("Wait a few minutes; then click \"Sync LotW QSOs\" to determine if uploaded QSOs have been accepted")};
    CommandButton AbortCmd{client(), QStringLiteral("Abort")};
    CommandButton OKCmd{client(), QStringLiteral("OK")};
    CommandButton RunTQSLCmd{client(), QStringLiteral("Run TQSL")};

    // The operation has ended: Abort hidden, OK shown.
    void OperationComplete();
    void AbortCmd_Click();
    void OKCmd_Click();
    void RunTQSLCmd_Click();
    // Shown without blocking, in front and topmost; the Capture window in
    // front again when it is to stay on top.
    void BringForward();

private:
    void Form_Load();
    void Form_Unload(int& cancel);
};

LotWUploadForm& lotWUploadForm();
bool LotWUploadFormShown();
