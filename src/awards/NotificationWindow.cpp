#include "awards/NotificationWindow.h"

#include "common/ErrorLog.h"
#include "platform/forms/Anchors.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/ValueControls.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Window systems that activate every window they show (the offscreen one
// does, whatever the window asks) get the activation handed back to the
// window that had it when the notice went up.
class KeepActivation {
public:
    KeepActivation() : active_(QApplication::activeWindow()) {}
    ~KeepActivation() { restore(); }
    void restore() {
        // The notice's own activation may still be queued: ask again.
        if (active_ && active_->isVisible())
            active_->activateWindow();
    }
    KeepActivation(const KeepActivation&) = delete;
    KeepActivation& operator=(const KeepActivation&) = delete;

private:
    QPointer<QWidget> active_;
};

} // namespace

NotificationWindow::NotificationWindow()
    : Form(QStringLiteral("NotificationWindow")), Info(client()),
      RecomputeProgress(client()) {
    // A fixed dialog frame with a close box, without minimise and maximise
    // buttons and without a taskbar entry.
    window()->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // It only tells; the operator goes on typing in the window that has the focus.
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    setCaption(QStringLiteral("Varnoke Automatic Progress Update"));
    setWidth(5400);
    setHeight(1500);
    platform::forms::markAsValue(Info);
    Info.setForeColor(0xFF0000); // blue (red in the low byte)
    Info.setAlignment(2);
    Info.setFontBold(true);
    Info.setWordWrap(true);
    Info.onChange = [this] { FitMessage(); };
    // (Every message replaces it.)
    Info.setCaption(QStringLiteral("Recomputing progress for"));
    RecomputeProgress.setVisible(false);
    onResize = [this] { Form_Resize(); };
    Form_Resize();
}

void NotificationWindow::Form_Resize() {
    using namespace platform::forms;
    // The message and the progress bar follow the window's right edge.
    const double below = 120 + infoHeight_;
    ApplyAnchors({{Info, nearEdge(120), nearEdge(120), farEdge(120), extent(infoHeight_)},
                  {RecomputeProgress, nearEdge(240), nearEdge(below + 100), farEdge(240), extent(300)}},
                 scaleWidth(), scaleHeight());
}

void NotificationWindow::FitMessage() {
    using namespace platform::forms;
    // Two lines' room as designed; a longer message makes the window higher.
    const int width = Info.label()->width() > 0 ? Info.label()->width() : twipsToPixelsX(scaleWidth() - 240);
    const double needed = pixelsToTwipsY(Info.label()->heightForWidth(width)) + 30;
    const double wanted = std::max(500.0, needed);
    if (std::abs(wanted - infoHeight_) < 1)
        return;
    const double grown = wanted - infoHeight_;
    infoHeight_ = wanted;
    setHeight(height() + grown);
    if (window()->isVisible())
        keepOnScreen();
    Form_Resize();
}

void NotificationWindow::ShowWithoutActivation() {
    ensureLoaded();
    window()->show();
    window()->raise();
    keepOnScreen();
}

NotificationWindow& notificationWindow() { return platform::forms::defaultInstance<NotificationWindow>(); }

namespace CorvelModule {

void NotifyUser(const QString& theCaption, const QString& theMessage) {
    Common::DebugLog(QStringLiteral("CorvelModule.NotifyUser theCaption = ") + theCaption +
                     QStringLiteral(", theMessage = ") + theMessage);
    try {
        NotificationWindow& w = notificationWindow();
        KeepActivation keep;
        w.ensureLoaded();
        w.setCaption(theCaption);
        w.Info.setCaption(platform::SentenceStart(theMessage));
        w.ShowWithoutActivation();
        w.setWindowState(0);
        w.setTopmost(true);
        keep.restore();
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.NotifyUser"));
    }
}

void UpdateUserNotification(const QString& theMessage) {
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateUserNotification , theMessage = ") + theMessage);
    try {
        NotificationWindow& w = notificationWindow();
        KeepActivation keep;
        if (!w.isLoaded()) {
            // A window loaded here has its design caption and is not topmost.
            w.ensureLoaded();
            w.setCaption(QStringLiteral("Varnoke Automatic Progress Update"));
            w.setTopmost(false);
        }
        w.Info.setCaption(platform::SentenceStart(theMessage));
        w.ShowWithoutActivation();
        w.setWindowState(0);
        keep.restore();
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateUserNotification"));
    }
}

void RemoveUserNotification() {
    try {
        if (!platform::forms::hasDefaultInstance<NotificationWindow>())
            return;
        NotificationWindow& w = notificationWindow();
        KeepActivation keep;
        if (w.isLoaded())
            w.unload();
        w.RecomputeProgress.setVisible(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RemoveUserNotification"));
    }
}

} // namespace CorvelModule
