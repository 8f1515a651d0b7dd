/*
 * Builds the status window and feeds it while a comparison runs. Messages are appended to a
 * scrolling text box, and each step's text is put in the label above it when the window is brought
 * to the front. The saved placement is restored whenever a step is shown and written back when the
 * window unloads.
 */
#include "reports/credits/DXCCVerificationProgressWindow.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

#include <QPlainTextEdit>

namespace {
const QString kCaption = QStringLiteral("Varnoke DXCC Credit Comparison Status");

// The cast is unchecked, so the box has to be one whose widget is a QPlainTextEdit. AccountInfo is
// the one box passed here.
QPlainTextEdit* editOf(platform::forms::TextBox& box) { return static_cast<QPlainTextEdit*>(box.widget()); }
} // namespace

DXCCVerificationProgressWindow::DXCCVerificationProgressWindow()
    : Form(QStringLiteral("DXCCVerificationProgressWindow")) {
    setCaption(kCaption);
    // The sizes below depend on each other: 120 on either side plus a width of 7935 makes 8175,
    // and the OK button starts 120 below the text box, which ends at 3735.
    setClientSize(8175, 4380);
    Notification.move(120, 120, 7935, 375);
    Notification.setAlignment(2);
    Notification.setWordWrap(true);
    AccountInfo.move(120, 600, 7935, 3135);
    AccountInfo.setLocked(true);
    AccountInfo.setFontName(QStringLiteral("MS Sans Serif"));
    AccountInfo.setFontSize(9.75);
    AccountInfo.setToolTipText(QStringLiteral("DXCC Account Information"));
    QPlainTextEdit* edit = editOf(AccountInfo);
    // Long messages, such as those with file paths, stay on one line and are reached with the
    // horizontal scroll bar.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OKCmd.move(3660, 3855, 855, 375);
    OKCmd.setToolTipText(QStringLiteral("click to close this window"));
    OKCmd.onClick = [this] { OKCmd_Click(); };
    setFixedDialogBorder();
    // An exception while saving the placement is reported here and does not leave the handler.
    onUnload = [this](int&) {
        try {
            Common::SaveWindowPosition(*this);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXCCVerificationProgressWindow.Form_Unload"));
        }
    };
}

void DXCCVerificationProgressWindow::AppendInfo(const QString& text) {
    try {
        // At the end, whatever the operator selected meanwhile.
        QPlainTextEdit* edit = editOf(AccountInfo);
        // Moving the cursor also drops a selection, which insertPlainText would otherwise replace.
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(text + QLatin1Char('\n'));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportDXCCVerificationInfo"));
    }
}

void DXCCVerificationProgressWindow::ClearInfo() { AccountInfo.setText(QString()); }

void DXCCVerificationProgressWindow::ShowStep(const QString& notification) {
    Common::RestoreWindowPosition(*this);
    setCaption(kCaption);
    Notification.setCaption(notification);
    show();
    if (QWidget* w = window()) {
        w->raise();
        w->activateWindow();
    }
    // Lets the window paint before the caller starts a step that may block. Other pending events
    // are handled too, so event handlers can run inside this call.
    platform::forms::doEvents();
}

void DXCCVerificationProgressWindow::OKCmd_Click() {
    try {
        unload();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCVerificationProgressWindow.OKCmd_Click"));
    }
}

DXCCVerificationProgressWindow& dxccVerificationProgressWindow() {
    return platform::forms::defaultInstance<DXCCVerificationProgressWindow>();
}
