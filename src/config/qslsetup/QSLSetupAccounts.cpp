// The eQSL and LoTW account boxes of the QSL configuration window: set only
// through the account window their Update buttons open.
#include "config/qslsetup/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "config/qslaccount/QSLAccount.h"
#include "platform/ui/Dialogs.h"

namespace {

// A box the operator cannot type in: a key tells where its value is set,
// and no character reaches it.
void keepForUpdateButton(platform::forms::TextBox& box, const QString& what) {
    box.setLocked(true);
    box.onKeyDown = [what](int&, int) {
        platform::Dialogs::current().msgBox(QStringLiteral("to set or modify the ") + what +
                                                QStringLiteral(" for the currently-open log file, click the Update "
                                                               "button to the left"),
                                            platform::vbOKOnly, QStringLiteral("Varnoke"));
    };
    box.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
}

} // namespace

void QSLSetup::wireAccounts() {
    keepForUpdateButton(eQSLName, QStringLiteral("eQSL username"));
    keepForUpdateButton(eQSLPassword, QStringLiteral("eQSL password"));
    keepForUpdateButton(LotWName, QStringLiteral("LoTW username"));
    keepForUpdateButton(LotWPassword, QStringLiteral("LoTW password"));
    eQSLUpdateCmd.setToolTipText(QStringLiteral("click to set or modify the eQSL username and password"));
    LoTWUpdateCmd.setToolTipText(QStringLiteral("click to set or modify the LoTW username and password"));
    eQSLUpdateCmd.onClick = [this] { eQSLUpdateCmd_Click(); };
    LoTWUpdateCmd.onClick = [this] { LoTWUpdateCmd_Click(); };
}

void QSLSetup::eQSLUpdateCmd_Click() { showAccount(QStringLiteral("eQSL"), QStringLiteral("QSLSetup.eQSLUpdateCmd_Click")); }

void QSLSetup::LoTWUpdateCmd_Click() { showAccount(QStringLiteral("LoTW"), QStringLiteral("QSLSetup.LoTWUpdateCmd_Click")); }

void QSLSetup::showAccount(const QString& kind, const QString& trace) {
    try {
        DisplayQSLAccount(kind);
        QSLAccount& account = qslAccount();
        if (account.visible()) {
            account.window()->activateWindow();
            account.Username.setFocus();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void QSLSetup::ShowUploadEQSLUserOnlyCheck() {
    const bool named = !Options::eQSLName().trimmed().isEmpty();
    UploadEQSLUserOnlyCheck.setCaption(named ? QStringLiteral("Don't upload QSOs whose station callsign isn't ") +
                                                   Options::eQSLName()
                                             : QStringLiteral("Don't upload QSOs whose station callsign isn't the "
                                                              "specified Username"));
    UploadEQSLUserOnlyCheck.setEnabled(named);
}
