/*
 * Shows the progress of an online synchronisation in one shared window and takes its abort
 * request. A synchronisation asks through the link object at the end and says what to show through
 * SyncWindowNotices signals, which lambdas turn into calls on the form. Abort travels back as the
 * disabled button, read through AbortEnabled, and as a call to the stored cancel handle. That
 * handle decides what an Abort click does, so an operation sets it at the start and clears it when
 * done. Notices reach the window only once onlineQSLSyncWindowLink has been called and its link is
 * installed.
 */
#include "online/OnlineQSLSync.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "logdb/logfile/LogSession.h"
#include "online/OnlineWindows.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/ValueControls.h"

OnlineQSLSync::OnlineQSLSync() : Form(QStringLiteral("OnlineQSLSync")) {
    setCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
    setClientSize(10500, 1770);
    // A fixed frame with only its close box and no taskbar entry: it belongs
    // to the operation that shows it, so its saved placement restores only
    // its place.
    setFixedDialogBorder();
    window()->setWindowFlag(Qt::Tool, true);
    ensureLoaded(); // loaded as it is made, as its users expect
    for (Label* info : {&Info1, &Info2}) {
        info->setAlignment(2);
        info->setFontBold(true);
        info->setForeColor(0xFF0000); // blue
    }
    platform::forms::markAsValue(Info1);
    Info1.move(0, 240, 10455, 375);
    Info2.move(0, 720, 10455, 375);
    // The bar and Info2 both start at 720 and would overlap if shown together; separate visibility
    // notices choose between them.
    Progress.move(240, 720, 10095, 255);
    AbortCmd.move(4920, 1320, 615, 315);
    AbortCmd.setToolTipText(QStringLiteral("click to terminate this operation"));
    // OK takes exactly Abort's place and starts hidden; OperationComplete swaps the two.
    OKCmd.move(4920, 1320, 615, 315);
    OKCmd.setToolTipText(QStringLiteral("click to terminate this operation"));
    OKCmd.setVisible(false);
    AbortCmd.onClick = [this] { AbortCmd_Click(); };
    OKCmd.onClick = [this] { OKCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

OnlineQSLSync& onlineQSLSync() { return platform::forms::defaultInstance<OnlineQSLSync>(); }

// Tests for the instance first, because onlineQSLSync() would make the window merely to answer
// that it is not shown.
bool OnlineQSLSyncShown() {
    return platform::forms::hasDefaultInstance<OnlineQSLSync>() && onlineQSLSync().isLoaded() &&
           onlineQSLSync().visible();
}

void OnlineQSLSync::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.Form_Load"));
    }
}

// Only mode 0 is refused; other unloads are let through and Form_Unload saves the position. It is
// saved here as well because a refused unload ends with hide(). The cancel handle stays in place
// for the operation that goes on.
void OnlineQSLSync::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        if (unloadMode == 0) { // the close box hides the window; the operation goes on
            Common::SaveWindowPosition(*this);
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.Form_QueryUnload"));
    }
}

void OnlineQSLSync::Form_Unload(int&) {
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.Form_Unload"));
    }
}

// Swaps the buttons but leaves the cancel handle alone: clearing it is up to the operation,
// through the link's Unload or a cancelHandleChanged notice.
void OnlineQSLSync::OperationComplete() {
    try {
        Common::DebugLog(QStringLiteral("OnlineQSLSync.OperationComplete"));
        AbortCmd.setVisible(false);
        OKCmd.setVisible(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.OperationComplete"));
    }
}

void OnlineQSLSync::OKCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("OnlineQSLSync.OKCmd"));
        unload();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.OKCmd"));
    }
}

void OnlineQSLSync::AbortCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("OnlineQSLSync.AbortCmd"));
        // Disabling the button is itself the request that a polling operation sees, so it comes
        // before the handle is looked at and stands even if the handle throws.
        AbortCmd.setEnabled(false);
        if (!cancel_) {
            // No online operation runs: there is nothing to stop.
            unload();
            return;
        }
        try {
            cancel_();
            // The note goes only into a results file that is already open; the abort does not open
            // one for it.
            if (ADIF::SyncResultsFileOpen()) {
                ADIF::WriteSyncResultsLine(QStringLiteral("Operation aborted"));
                ADIF::WriteSyncResultsLine(QString());
            }
            // An abort can come when no import file is set or it is already closed, so both are
            // checked.
            ADIF::ImportState& import = ADIF::importState();
            if (import.InputFile && import.InputFile->isOpen())
                import.InputFile->close();
        } catch (...) {
            // The abort stands whatever its clean-up meets.
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.AbortCmd"));
    }
}

// Replaces any earlier handle. An empty function counts as none, so the next Abort click would
// then unload the window.
void OnlineQSLSync::SetCancelHandle(std::function<void()> cancel) { cancel_ = std::move(cancel); }

void OnlineQSLSync::ClearCancelHandle() { cancel_ = nullptr; }

// Remembers the number as given for MousePointer(), although the cursor only tells 11 from the
// rest: 11 gives the wait cursor, 0 the default.
void OnlineQSLSync::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    OnlineWindows::SetMousePointer(*this, pointer);
}

// Unlike showInFront, this sets no cancel handle, so until the operation gives one an Abort click
// unloads the window. The doEvents at the end lets the window and the pointers appear before the
// caller goes on with its work.
void OnlineQSLSync::BringUp() {
    OnlineWindows::BringForward(*this, false);
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    SetMousePointer(CommandLock::kHourglass);
    platform::forms::doEvents();
}

namespace {

// The synchronisations' link served by the window. A synchronisation that
// polls the Abort button sets no cancel handle of its own: while it shows the
// window, Abort only disables the button.
class OnlineQSLSyncWindow final : public OnlineQSLSyncLink {
public:
    int ProgressMax() override { return static_cast<int>(onlineQSLSync().Progress.max()); }
    bool AbortEnabled() override { return onlineQSLSync().AbortCmd.enabled(); }
    // A window that was never made is not created just to be unloaded. The handle is dropped
    // before the unload, so that no later click can call into the finished operation.
    void Unload() override {
        if (!platform::forms::hasDefaultInstance<OnlineQSLSync>())
            return;
        OnlineQSLSync& window = onlineQSLSync();
        window.ClearCancelHandle();
        window.unload();
    }
    void Load() override { onlineQSLSync().load(); }
    bool Loaded() override { return platform::forms::hasDefaultInstance<OnlineQSLSync>() && onlineQSLSync().isLoaded(); }
    void BringUp() override { onlineQSLSync().BringUp(); }
};

// The value goes back to the old minimum before the limits move: a bar at 80 in 0 to 100 is at 0
// when the range becomes 0 to 50, instead of lying above the new maximum.
void setProgressRange(int minimum, int maximum) {
    platform::forms::ProgressBar& bar = onlineQSLSync().Progress;
    bar.setValue(bar.min());
    bar.setMin(minimum);
    bar.setMax(maximum);
}

// Keeps the value inside the current range: with 0 to 50, a value of 60 shows as 50 and -1 as 0.
// The range must therefore be set before the values that belong to it.
void setProgressValue(int value) {
    platform::forms::ProgressBar& bar = onlineQSLSync().Progress;
    bar.setValue(qBound(bar.min(), static_cast<double>(value), bar.max()));
}

// Puts in a handle that does nothing when there is none, so that an Abort click leaves the window
// up with its button disabled for the operation to poll. With normalAfter false the window is
// asked to be topmost, which BringForward applies only if it was hidden.
void showInFront(bool normalAfter) {
    OnlineQSLSync& window = onlineQSLSync();
    if (!window.HasCancelHandle())
        window.SetCancelHandle([] {});
    OnlineWindows::BringForward(window, !normalAfter);
    platform::forms::doEvents();
    if (normalAfter) {
        Common::MakeNormalZOrder(window);
        Common::KeepCaptureOnTop();
    }
}

} // namespace

namespace {

// The window answers what the synchronisations tell it while it is the
// window they drive (a test's stands in its place otherwise).
bool driven(const OnlineQSLSyncLink* link) { return Link<OnlineQSLSyncLink>::installed() == link; }

// Each handler asks driven() when its signal arrives, not when it is connected, so installing
// another link silences them all at once. The test also comes before onlineQSLSync(), so a
// silenced notice does not create the window. This must run only once: a second run would connect
// every handler again.
void answerSyncWindowNotices(const OnlineQSLSyncLink* link) {
    using Online::SyncWindowNotices;
    SyncWindowNotices* notices = &SyncWindowNotices::program();
    QObject::connect(notices, &SyncWindowNotices::captionChanged, [link](const QString& caption) {
        if (driven(link))
            onlineQSLSync().setCaption(caption);
    });
    QObject::connect(notices, &SyncWindowNotices::info1Changed, [link](const QString& text) {
        if (driven(link))
            onlineQSLSync().Info1.setCaption(text);
    });
    QObject::connect(notices, &SyncWindowNotices::info1VisibleChanged, [link](bool visible) {
        if (driven(link))
            onlineQSLSync().Info1.setVisible(visible);
    });
    QObject::connect(notices, &SyncWindowNotices::info2Changed, [link](const QString& text) {
        if (driven(link))
            onlineQSLSync().Info2.setCaption(text);
    });
    QObject::connect(notices, &SyncWindowNotices::info2VisibleChanged, [link](bool visible) {
        if (driven(link))
            onlineQSLSync().Info2.setVisible(visible);
    });
    QObject::connect(notices, &SyncWindowNotices::progressVisibleChanged, [link](bool visible) {
        if (driven(link))
            onlineQSLSync().Progress.setVisible(visible);
    });
    QObject::connect(notices, &SyncWindowNotices::abortVisibleChanged, [link](bool visible) {
        if (driven(link))
            onlineQSLSync().AbortCmd.setVisible(visible);
    });
    QObject::connect(notices, &SyncWindowNotices::okVisibleChanged, [link](bool visible) {
        if (driven(link))
            onlineQSLSync().OKCmd.setVisible(visible);
    });
    QObject::connect(notices, &SyncWindowNotices::mousePointerChanged, [link](int pointer) {
        if (driven(link))
            onlineQSLSync().SetMousePointer(pointer);
    });
    QObject::connect(notices, &SyncWindowNotices::topmostChanged, [link](bool topmost) {
        if (!driven(link))
            return;
        if (topmost)
            Common::MakeTopMostZOrder(onlineQSLSync());
        else
            Common::MakeNormalZOrder(onlineQSLSync());
    });
    QObject::connect(notices, &SyncWindowNotices::operationEnded, [link] {
        if (driven(link))
            onlineQSLSync().OperationComplete();
    });
    QObject::connect(notices, &SyncWindowNotices::progressRangeChanged, [link](int minimum, int maximum) {
        if (driven(link))
            setProgressRange(minimum, maximum);
    });
    QObject::connect(notices, &SyncWindowNotices::progressValueChanged, [link](int value) {
        if (driven(link))
            setProgressValue(value);
    });
    // The button's state is the abort request itself, so false here makes a request and true takes
    // an earlier one back.
    QObject::connect(notices, &SyncWindowNotices::abortEnabledChanged, [link](bool enabled) {
        if (driven(link))
            onlineQSLSync().AbortCmd.setEnabled(enabled);
    });
    QObject::connect(notices, &SyncWindowNotices::broughtToFront, [link](bool normalAfter) {
        if (driven(link))
            showInFront(normalAfter);
    });
    QObject::connect(notices, &SyncWindowNotices::hidden, [link] {
        if (driven(link))
            onlineQSLSync().hide();
    });
    // The signal carries no handle, so it is read from the notices on arrival; an empty one clears
    // the window's.
    QObject::connect(notices, &SyncWindowNotices::cancelHandleChanged, [link, notices] {
        if (!driven(link))
            return;
        if (notices->cancelHandle())
            onlineQSLSync().SetCancelHandle(notices->cancelHandle());
        else
            onlineQSLSync().ClearCancelHandle();
    });
}

} // namespace

OnlineQSLSyncLink& onlineQSLSyncWindowLink() {
    static OnlineQSLSyncWindow link;
    // A static's initialiser runs on the first call only, which keeps the handlers connected once
    // however often the link is asked for. It follows link because the handlers keep that object's
    // address to compare with the installed one.
    static const bool answering = (answerSyncWindowNotices(&link), true);
    (void)answering;
    return link;
}
