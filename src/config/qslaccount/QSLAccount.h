#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

// The window in which the operator sets the username and password of the
// open log's eQSL account or LoTW web account, one account at a time. The
// QSL configuration window's Update buttons show it (QSLSetup::DisplayQSLAccount),
// modeless and topmost. OK stores the username with the log and the password,
// protected, in the per-user store under that username, and puts both into
// the QSL configuration window; Cancel and the close box only hide it. It is
// loaded at first use and unloaded with the program.
class QSLAccount : public platform::forms::Form {
public:
    QSLAccount();

    platform::forms::TextBox Username{client()};
    // Each character shown as "*".
    platform::forms::TextBox Password{client()};
    platform::forms::Label UsernameLabel{client(), QStringLiteral("Username")};
    platform::forms::Label PasswordLabel{client(), QStringLiteral("Password")};
    platform::forms::CommandButton OKCmd{client(), QStringLiteral("OK")};
    platform::forms::CommandButton CancelCmd{client(), QStringLiteral("Cancel")};
    // Not visible: the account shown, "EQSL" or "LOTW".
    platform::forms::TextBox Account{client()};

    // Puts the account's username and password from the QSL configuration
    // window into the boxes, with the account's captions and tool tips; kind
    // is "eQSL" or "LoTW" as the Update buttons give it.
    void ShowAccount(const QString& kind);

    void OKCmd_Click();
    void CancelCmd_Click();
    // The configuration window's default station callsign, in capitals.
    void Username_DblClick();
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);

private:
    void close();
};

QSLAccount& qslAccount();
