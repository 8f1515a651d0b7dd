/*
 * Shows callbook texts in a small black topmost window and passes timer, transfer and button
 * events on to CallbookAccess. The constructor lays out the controls and connects the handlers;
 * DisplayMessage and OfferAbort then load the form, set the text and show it. Both share the label
 * and MessageDisplayTimer, and whether that timer is running tells WithdrawAbort if a message
 * still needs the window. The handlers and display methods report a std::exception themselves, so
 * it does not travel on into the event loop or the caller.
 */
#include "interop/callbook/CallbookWindow.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WindowPlacement.h"
#include "interop/callbook/CallbookAccess.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace {

constexpr int kFormControlMenu = 0; // unload mode: the title bar's close box or system menu
// The message's width alone, and beside Abort.
constexpr int kMessageWidth = 9735;
constexpr int kAbortLeft = 9000;
// The label starts at 240 and ends 120 short of the button: 9000 - 240 - 120 = 8640, so its right
// edge is at 8880. At the full width of 9735 it would reach 9975 and run under Abort.
constexpr int kMessageWidthBesideAbort = kAbortLeft - 240 - 120;

// A fixed border with a close box and no maximise button.
constexpr Qt::WindowFlags kFixedFlags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

} // namespace

Callbook::Callbook() : Form(QStringLiteral("Callbook")) {
    QWidget* w = window();
    w->setWindowFlags(kFixedFlags);
    // Sizes are in twips, 1440 to the inch. At 96 dots per inch that is 15 to the pixel, so the
    // window is 673 by 85 pixels.
    w->setFixedSize(platform::forms::twipsToPixelsX(10095), platform::forms::twipsToPixelsY(1275));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::black);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    setCaption(QStringLiteral("Callbook Lookup"));
    Message.move(240, 240, kMessageWidth, 855);
    Message.setBackColor(0x000000);
    Message.setForeColor(0x00FFFF); // yellow (blue, green, red from the high byte down)
    Message.setFontName(QStringLiteral("MS Sans Serif"));
    Message.setFontSize(9.75);
    Message.setWordWrap(true);
    AbortCmd.move(kAbortLeft, 480, 855, 375);
    AbortCmd.setToolTipText(QStringLiteral("click to stop waiting for the callbook"));
    AbortCmd.setVisible(false);
    // The handlers capture this, so the form must stay at one address for as long as they can
    // fire.
    AbortCmd.onClick = [this] { AbortCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    MessageDisplayTimer.onTimer = [this] { MessageDisplayTimer_Timer(); };
    TimeoutTimer.onTimer = [this] { TimeoutTimer_Timer(); };
    CallbookInet.onStateChanged = [this](int state) { CallbookInet_StateChanged(state); };
}

Callbook& callbook() { return platform::forms::defaultInstance<Callbook>(); }

void Callbook::DisplayMessage(const QString& message) {
    try {
        Common::DebugLog(QStringLiteral("Callbook.DisplayMessage: ") + message);
        load();
        // Abort and the label's width are left alone, so a message that comes during a wait
        // replaces the text with the button still beside it.
        Message.setCaption(platform::SentenceStart(message));
        Common::MakeTopMostZOrder(*this);
        show();
        setWindowState(0);
        Common::KeepCaptureOnTop();
        MessageDisplayTimer.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.DisplayMessage"));
    }
}

void Callbook::OfferAbort(const QString& text) {
    try {
        Common::DebugLog(QStringLiteral("Callbook.OfferAbort: ") + text);
        load();
        // A message's timer still running would hide the window in the middle of the wait.
        // Stopping it also gives WithdrawAbort its test: if the timer is on by then, a message
        // came after this call.
        MessageDisplayTimer.setEnabled(false);
        Message.setCaption(platform::SentenceStart(text));
        Message.setWidth(kMessageWidthBesideAbort);
        // AbortCmd_Click disables the button, so each new wait has to enable it again.
        AbortCmd.setEnabled(true);
        AbortCmd.setVisible(true);
        Common::MakeTopMostZOrder(*this);
        show();
        setWindowState(0);
        Common::KeepCaptureOnTop();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.OfferAbort"));
    }
}

void Callbook::WithdrawAbort() {
    try {
        AbortCmd.setVisible(false);
        Message.setWidth(kMessageWidth);
        // With the timer running, the window is left to MessageDisplayTimer_Timer, which hides it
        // when the message's time is up.
        if (!MessageDisplayTimer.enabled())
            hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.WithdrawAbort"));
    }
}

void Callbook::AbortCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("Callbook.AbortCmd_Click"));
        // Disabled before the request, so a second click cannot ask for another abort during the
        // same wait.
        AbortCmd.setEnabled(false);
        CallbookAccess::AbortWebCallbookRequest();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.AbortCmd_Click"));
    }
}

void Callbook::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.Form_Load"));
    }
}

void Callbook::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // Only the operator's close is turned into a hide. Other unload modes go through, and
        // Form_Unload then saves the position that Form_Load restores.
        if (unloadMode == kFormControlMenu) {
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.Form_QueryUnload"));
    }
}

void Callbook::Form_Unload(int& /*cancel*/) {
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.Form_Unload"));
    }
}

void Callbook::MessageDisplayTimer_Timer() {
    try {
        Common::DebugLog(QStringLiteral("Callbook.MessageDisplayTimer_Timer"));
        // Stopped so that the tick fires once per message, and so that WithdrawAbort sees that no
        // message is showing.
        MessageDisplayTimer.setEnabled(false);
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.MessageDisplayTimer_Timer"));
    }
}

void Callbook::TimeoutTimer_Timer() {
    try {
        Common::DebugLog(QStringLiteral("Callbook.TimeoutTimer_Timer"));
        // Each tick is a single shot: the timer is off before the handler runs, so another tick
        // comes only once the timer has been enabled again.
        TimeoutTimer.setEnabled(false);
        CallbookAccess::HandleCallbookTimeout();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.TimeoutTimer_Timer"));
    }
}

void Callbook::CallbookInet_StateChanged(int state) {
    try {
        Common::DebugLog(QStringLiteral("Callbook.CallbookInet_StateChanged, state = ") + QString::number(state));
        CallbookAccess::HandleInetStateChange(static_cast<qint16>(state));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Callbook.CallbookInet_StateChanged"));
    }
}
