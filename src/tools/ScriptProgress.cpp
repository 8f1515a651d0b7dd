#include "tools/ScriptProgress.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WindowPlacement.h"

#include <QWidget>

ScriptProgress::ScriptProgress() : Form(QStringLiteral("ScriptProgress")) {
    window()->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("Varnoke Script Progress"));
    setFixedDialogBorder();
    ScriptProgressDisplay.move(120, 120, 9480, 4140);
    ScriptProgressDisplay.setLocked(true);
    ScriptProgressDisplay.setToolTipText(QStringLiteral("script progress display"));
    setClientSize(9720, 4380);
}

void ScriptProgress::AppendLine(const QString& line) {
    QString text = ScriptProgressDisplay.text() + line + QStringLiteral("\r\n");
    if (text.size() > kMaxText)
        text = text.mid(7999);
    ScriptProgressDisplay.setText(text);
    ScriptProgressDisplay.setSelStart(static_cast<int>(text.size()));
}

ScriptProgressWindow::ScriptProgressWindow() {
    try {
        Common::RestoreWindowPosition(window_);
        window_.ScriptProgressDisplay.setText(QString());
        window_.show();
        Common::MakeTopMostZOrder(window_);
        if (Options::CaptureOnTopCheck() && capture().isLoaded())
            Common::MakeTopMostZOrder(capture());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RunScript: showing its progress"));
    }
}

ScriptProgressWindow::~ScriptProgressWindow() {
    try {
        Common::SaveWindowPosition(window_);
        window_.unload();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RunScript: closing its progress"));
    }
}
