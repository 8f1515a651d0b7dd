#include "reports/QSOComments.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

#include <QPlainTextEdit>

namespace qsocomments {

// The design place of the text box: its top and left, in twips.
constexpr double kBoxInset = 120;

void formLoad(QSOComments& window) {
    try {
        Common::RestoreWindowPosition(window);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOComments.Form_Load"));
    }
}

// Every close request keeps the place; the operator's close only hides the
// window, so that it keeps its text and settings.
void formQueryUnload(QSOComments& window, int& cancel, int unloadMode) {
    try {
        Common::SaveWindowPosition(window);
        if (unloadMode == 0) {
            cancel = 1;
            window.hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOComments.Form_QueryUnload"));
    }
}

// At least 8 box tops high and 10 box lefts wide; the box fills the rest,
// leaving room for the frame at the right and bottom.
void formResize(QSOComments& window, bool& resizing) {
    if (resizing || window.windowState() != 0)
        return;
    resizing = true;
    try {
        const double t = window.Display.top();
        const double l = window.Display.left();
        if (8 * t > window.height())
            window.setHeight(8 * t);
        if (10 * l > window.width())
            window.setWidth(10 * l);
        window.Display.setHeight(window.height() - 6 * t);
        window.Display.setWidth(window.width() - 3 * l);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOComments.Form_Resize"));
    }
    resizing = false;
}

} // namespace qsocomments

QSOComments::QSOComments() : Form(QStringLiteral("QSOComments")) {
    setCaption(QStringLiteral("Varnoke QSO Comments"));
    Display.move(qsocomments::kBoxInset, qsocomments::kBoxInset, 8535, 4335);
    Display.setToolTipText(QStringLiteral("Comments extracted from QSOs"));
    // The operator reads the comments and cannot change them: no typed
    // character, no paste or delete either.
    Display.setLocked(true);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(Display.widget())) {
        edit->setReadOnly(true);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    Display.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    onLoad = [this] { qsocomments::formLoad(*this); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onResize = [this] { qsocomments::formResize(*this, resizing_); };
    setClientSize(8790, 4545);
}

void QSOComments::Form_QueryUnload(int& cancel, int unloadMode) {
    qsocomments::formQueryUnload(*this, cancel, unloadMode);
}

QSOComments& qsoComments() { return platform::forms::defaultInstance<QSOComments>(); }
