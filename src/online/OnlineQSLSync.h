#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <functional>

// The progress window of every online synchronisation (LoTW reports, the
// eQSL inbox and images, Club Log, QRZ, Sync All): the operation's title and
// current step, a progress bar, and Abort, which becomes OK when the
// operation ends. The abort request is the Abort button's disabled state,
// which the running operation polls; the operation also gives the window a
// cancel handle that stops its transfer at once. While the window shows,
// the command server refuses siblings' commands as busy.
class OnlineQSLSync : public platform::forms::Form {
public:
    using Label = platform::forms::Label;
    using CommandButton = platform::forms::CommandButton;

    OnlineQSLSync();

    // The operation's title, empty until the operation gives it.
    Label Info1{client()};
    Label Info2{client(), QStringLiteral("depending on the number of QSOs and your connection speed, this can take a long time!")};
    platform::forms::ProgressBar Progress{client()};
    CommandButton AbortCmd{client(), QStringLiteral("Abort")};
    CommandButton OKCmd{client(), QStringLiteral("OK")};

    // The operation has ended: Abort hidden, OK shown; the captions stay.
    void OperationComplete();
    void AbortCmd_Click();
    void OKCmd_Click();

    // What an Abort click stops at once (the running operation's transfer),
    // set by each operation when it starts and cleared when it ends. While
    // none is set, an Abort click closes the window.
    void SetCancelHandle(std::function<void()> cancel);
    void ClearCancelHandle();
    bool HasCancelHandle() const { return static_cast<bool>(cancel_); }

    // The hourglass (11) or the default pointer (0) over the window.
    void SetMousePointer(int pointer);
    int MousePointer() const { return mousePointer_; }
    // Brings the window up for an operation: shown, in front once (it may be
    // covered afterwards), the Capture window in front again when it is to
    // stay on top, the hourglass over this and the main window.
    void BringUp();

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    std::function<void()> cancel_;
    int mousePointer_ = 0;
};

// The one window (made on first use).
OnlineQSLSync& onlineQSLSync();
// The window exists and is shown (the command server's busy test).
bool OnlineQSLSyncShown();

class OnlineQSLSyncLink;
// The window as the synchronisations drive it through their link (installed
// with the program's links; tests install it themselves).
OnlineQSLSyncLink& onlineQSLSyncWindowLink();
