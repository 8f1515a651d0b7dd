// The eQSL and LoTW account window: the open log's username and the
// password kept for it.
#include "config/qslaccount/QSLAccount.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "config/ConfigNotices.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr int kFormControlMenu = 0; // the operator's close box or system menu

// Where an account's username and password are kept, and how the questions
// name it.
struct AccountStore {
    const char* kind;        // QSLAccount::Account
    const char* logSetting;  // the username, a row of the log's settings
    const char* section;     // the passwords, one per username
    const char* spoken;      // the account in the questions
};
constexpr AccountStore kEQSL{"EQSL", "eQSLUsername", "eQSLPasswords", "eQSL"};
constexpr AccountStore kLoTW{"LOTW", "LoTWUsername", "LoTWPasswords", "lotw"};

const AccountStore* accountStore(const QString& kind) {
    const QString upper = kind.toUpper();
    if (upper == QLatin1String(kEQSL.kind))
        return &kEQSL;
    if (upper == QLatin1String(kLoTW.kind))
        return &kLoTW;
    return nullptr;
}

QString text(const char* latin1) { return QString::fromLatin1(latin1); }

} // namespace

QSLAccount::QSLAccount() : Form(QStringLiteral("QSLAccount")) {
    window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("Update QSL Account"));
    Username.move(120, 120, 2055, 315);
    Username.setToolTipText(QStringLiteral("Username"));
    Password.move(2385, 120, 2055, 315);
    Password.setToolTipText(QStringLiteral("Password"));
    Password.setPasswordChar(QStringLiteral("*"));
    UsernameLabel.move(120, 480, 2055, 255);
    PasswordLabel.move(2385, 480, 2055, 255);
    OKCmd.move(1110, 900, 1095, 375);
    OKCmd.setToolTipText(QStringLiteral("click to update username and password"));
    CancelCmd.move(2385, 900, 1095, 375);
    CancelCmd.setToolTipText(QStringLiteral("click to close this window without making changes"));
    Account.setVisible(false);

    OKCmd.onClick = [this] { OKCmd_Click(); };
    CancelCmd.onClick = [this] { CancelCmd_Click(); };
    Username.onDblClick = [this] { Username_DblClick(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    const double spread = platform::forms::fitDesignToFont(client());
    setClientSize(4560 * spread, 1395);
}

void QSLAccount::ShowAccount(const QString& kind) {
    setCaption(QStringLiteral("Varnoke ") + kind + QStringLiteral(" Account"));
    Account.setText(kind.toUpper());
    QSLSetup& setup = qslSetup();
    const bool lotw = Account.text() == QLatin1String(kLoTW.kind);
    Username.setText(lotw ? setup.lotwPage().LotWName.text() : setup.eqslPage().eQSLName.text());
    Password.setText(lotw ? setup.lotwPage().LotWPassword.text() : setup.eqslPage().eQSLPassword.text());
    UsernameLabel.setCaption(kind + QStringLiteral(" username"));
    PasswordLabel.setCaption(kind + QStringLiteral(" password"));
    const QString callsign = Options::MyCallsign();
    Username.setToolTipText(callsign.trimmed().isEmpty()
                                ? kind + QStringLiteral(" username")
                                : kind + QStringLiteral(" username; double-click to set to ") + callsign);
    Password.setToolTipText(kind + QStringLiteral(" password"));
    OKCmd.setToolTipText(QStringLiteral("click to update the currently-open log file's ") + kind +
                         QStringLiteral(" username and password, and then close this window"));
}

void QSLAccount::OKCmd_Click() {
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString username = Username.text();
        const QString password = Password.text();
        if (username.trimmed().isEmpty()) {
            dialogs.msgBox(QStringLiteral("no username specified"), platform::vbOKOnly, caption());
            return;
        }
        if (password.trimmed().isEmpty()) {
            dialogs.msgBox(QStringLiteral("no password specified"), platform::vbOKOnly, caption());
            return;
        }
        const AccountStore* account = accountStore(Account.text());
        if (!account)
            return;
        // The questions name the account and the username, never a password.
        const QString stored =
            Common::GetStringSetting(QStringLiteral("Varnoke"), text(account->section), username, QString());
        QString question;
        if (stored.isEmpty())
            question = QStringLiteral("specify password for ") + text(account->spoken) + QStringLiteral(" account ") +
                       username + QStringLiteral(" ?");
        else if (stored != password)
            question = QStringLiteral("change ") + text(account->spoken) + QStringLiteral(" password for ") +
                       username + QStringLiteral(" ?");
        if (!question.isEmpty() && dialogs.msgBox(question, platform::vbYesNo, caption()) != platform::vbYes)
            return;

        // A log without the username's row keeps none; the password is kept all the same.
        if (!CorvelModule::UpdateLogSetting(text(account->logSetting), username))
            return;
        Common::SaveSetting(QStringLiteral("Varnoke"), text(account->section), username, password);

        QSLSetup& setup = qslSetup();
        if (account == &kEQSL) {
            setup.eqslPage().eQSLName.setText(username);
            setup.eqslPage().eQSLPassword.setText(password);
            setup.eqslPage().ShowUploadEQSLUserOnlyCheck();
            emit configNotices().eQSLAccountChanged();
        } else {
            setup.lotwPage().LotWName.setText(username);
            setup.lotwPage().LotWPassword.setText(password);
        }
        close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLAccount.OKCmd_Click"));
    }
}

void QSLAccount::CancelCmd_Click() {
    try {
        close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLAccount.CancelCmd_Click"));
    }
}

void QSLAccount::Username_DblClick() {
    try {
        Username.setText(Options::MyCallsign().toUpper());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLAccount.Username_DblClick"));
    }
}

void QSLAccount::close() {
    hide();
    try {
        qslSetup().ConfigSetupTab.setFocus();
    } catch (const std::exception&) {
    }
}

void QSLAccount::Form_Load() {
    try {
        // The place only: the size is the design's.
        const QSize size = window()->size();
        Common::RestoreWindowPosition(*this);
        window()->resize(size);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLAccount.Form_Load"));
    }
}

void QSLAccount::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // The operator's close only hides the window; shutdown unloads it.
        if (unloadMode == kFormControlMenu) {
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLAccount.Form_QueryUnload"));
    }
}

void QSLAccount::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLAccount.Form_Unload"));
    }
}

QSLAccount& qslAccount() { return platform::forms::defaultInstance<QSLAccount>(); }

void QSLSetup::DisplayQSLAccount(const QString& kind) {
    try {
        if (!CorvelModule::LogOpen()) {
            platform::Dialogs::current().msgBox(QStringLiteral("you can only set or modify the username or password for ") +
                                                    kind + QStringLiteral(" if a log file is open"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke ") + kind + QStringLiteral(" Account"));
            return;
        }
        if (!accountStore(kind))
            return;
        QSLAccount& account = qslAccount();
        account.ShowAccount(kind);
        account.show();
        Common::MakeTopMostZOrder(account);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.DisplayQSLAccount"));
    }
}
