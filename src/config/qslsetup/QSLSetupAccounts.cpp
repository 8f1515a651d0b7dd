// The eQSL and LoTW account boxes of the QSL configuration window: set only
// through the account window their pages' Update buttons open.
#include "config/qslsetup/QSLSetup.h"

#include "common/ProcedureScope.h"
#include "config/qslaccount/QSLAccount.h"
#include "platform/ui/Dialogs.h"

void KeepForUpdateButton(platform::forms::TextBox& box, const QString& what) {
    box.setLocked(true);
    box.onKeyDown = [what](int&, int) {
        platform::Dialogs::current().msgBox(QStringLiteral("to set or modify the ") + what +
                                                QStringLiteral(" for the currently-open log file, click the Update "
                                                               "button to the left"),
                                            platform::vbOKOnly, QStringLiteral("Varnoke"));
    };
    box.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
}

void QSLSetup::showAccount(const QString& kind, const Common::ProcedureScope& scope) {
    scope.guard([&] {
        DisplayQSLAccount(kind);
        QSLAccount& account = qslAccount();
        if (account.visible()) {
            account.window()->activateWindow();
            account.Username.setFocus();
        }
    });
}
