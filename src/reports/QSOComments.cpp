#include "reports/QSOComments.h"

#include "common/ErrorLog.h"
#include "platform/forms/DefaultInstance.h"

QSOComments::QSOComments() : Form(QStringLiteral("QSOComments")) {
    setCaption(QStringLiteral("Varnoke: QSO Comments"));
    Display.move(0, 0, 7200, 2400);
    setClientSize(7200, 2400);
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

// The operator's close hides the window, which keeps its place.
void QSOComments::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode == 0) {
        cancel = 1;
        hide();
    }
}

QSOComments& qsoComments() { return platform::forms::defaultInstance<QSOComments>(); }
