/*
 * Shows a script's lines in a locked text box and ties that window to the run. Constructing a
 * ScriptProgressWindow empties and shows the shared form, append hands it lines, and the
 * destructor unloads it. The form's text_ is the master copy: AppendLine edits it, then sets the
 * whole box from it.
 */
#include "tools/ScriptProgress.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

#include <QWidget>

ScriptProgress::ScriptProgress() : Form(QStringLiteral("ScriptProgress")) {
    setCaption(QStringLiteral("Varnoke Script Progress"));
    ScriptProgressDisplay.move(120, 120, 9480, 4140);
    ScriptProgressDisplay.setLocked(true);
    ScriptProgressDisplay.setToolTipText(QStringLiteral("script progress display"));
    // Leaves a margin of 120 on each side of the box: 9480 + 240 = 9720 and 4140 + 240 = 4380.
    setClientSize(9720, 4380);
    setFixedDialogBorder();
    ensureLoaded();
}

void ScriptProgress::AppendLine(const QString& line) {
    if (line.size() > kMaxShownLine)
        text_ += line.left(kMaxShownLine) + QStringLiteral("...\r\n");
    else
        text_ += line + QStringLiteral("\r\n");
    // Drops the first 7999 characters at once, even in mid-line: 65,001 become 57,002, so many
    // appends pass before the next cut.
    if (text_.size() > kMaxText)
        text_ = text_.mid(7999);
    ScriptProgressDisplay.setText(text_);
    ScriptProgressDisplay.setSelStart(static_cast<int>(ScriptProgressDisplay.text().size()));
}

void ScriptProgress::Clear() {
    text_.clear();
    ScriptProgressDisplay.setText(QString());
}

ScriptProgress& scriptProgress() { return platform::forms::defaultInstance<ScriptProgress>(); }

ScriptProgressWindow::ScriptProgressWindow() {
    try {
        ScriptProgress& window = scriptProgress();
        Common::RestoreWindowPosition(window);
        window.Clear();
        window.show();
        Common::MakeTopMostZOrder(window);
        if (Options::CaptureOnTopCheck() && capture().isLoaded())
            Common::MakeTopMostZOrder(capture());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RunScript: showing its progress"));
    }
}

ScriptProgressWindow::~ScriptProgressWindow() {
    try {
        ScriptProgress& window = scriptProgress();
        // The position has to be read while the window is still loaded.
        Common::SaveWindowPosition(window);
        window.unload();
    } catch (const std::exception& e) {
        // An exception that left a destructor would end the program.
        Common::ReportError(e, QStringLiteral("CorvelModule.RunScript: closing its progress"));
    }
}
