#include "awards/NotificationWindow.h"

#include "common/ErrorLog.h"
#include "platform/forms/EventLoop.h"

#include <QWidget>

NotificationWindowForm::NotificationWindowForm()
    : Form(QStringLiteral("NotificationWindow")), Info(client(), QStringLiteral("Recomputing progress for")),
      RecomputeProgress(client()) {
    // A fixed dialog frame without minimise and maximise buttons and without a taskbar entry.
    window()->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWidth(5400);
    setHeight(1500);
    Info.setAlignment(2);
    Info.setFontBold(true);
    Info.setWordWrap(true);
    RecomputeProgress.setVisible(false);
    onResize = [this] { Form_Resize(); };
    Form_Resize();
}

void NotificationWindowForm::Form_Resize() {
    const double w = scaleWidth();
    Info.move(120, 120, w > 240 ? w - 240 : w, 500);
    RecomputeProgress.move(120, 720, w > 240 ? w - 240 : w, 300);
}

NotificationWindowForm& NotificationWindow() {
    static NotificationWindowForm* form = new NotificationWindowForm();
    return *form;
}

namespace CorvelModule {

void NotifyUser(const QString& theCaption, const QString& theMessage) {
    Common::DebugLog(QStringLiteral("CorvelModule.NotifyUser theCaption = ") + theCaption +
                     QStringLiteral(", theMessage = ") + theMessage);
    try {
        NotificationWindowForm& w = NotificationWindow();
        w.ensureLoaded();
        w.setCaption(theCaption);
        w.Info.setCaption(theMessage);
        w.show(0);
        w.setWindowState(0);
        w.setTopmost(true);
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.NotifyUser"));
    }
}

void UpdateUserNotification(const QString& theMessage) {
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateUserNotification , theMessage = ") + theMessage);
    try {
        NotificationWindowForm& w = NotificationWindow();
        w.ensureLoaded();
        w.Info.setCaption(theMessage);
        w.show(0);
        w.setWindowState(0);
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateUserNotification"));
    }
}

void RemoveUserNotification() {
    try {
        NotificationWindowForm& w = NotificationWindow();
        if (w.isLoaded())
            w.unload();
        w.RecomputeProgress.setVisible(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RemoveUserNotification"));
    }
}

} // namespace CorvelModule
