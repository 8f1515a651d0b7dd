// The eQSL and LoTW account window: shown by the QSL configuration's Update
// buttons only while a log is open, its captions and tips naming the account;
// OK refuses blank texts, asks before a first or changed password (never
// showing one), then keeps the username with the log and the password,
// protected, under the username, and puts both into the QSL configuration.
#include "QSLOpenLogFixture.h"

#include "common/Settings.h"
#include "config/qslaccount/QSLAccount.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"

#include <QLineEdit>
#include <QTest>

namespace {

QString acct(const char* text) { return QString::fromUtf8(text); }

class QSLAccountTest : public QSLOpenLogTest {
protected:
    static QString password(const char* section, const QString& username) {
        return Common::GetStringSetting(acct("Varnoke"), acct(section), username, acct("<none>"));
    }
    // Types the account and presses OK, answering a question with answer.
    void enter(const char* username, const char* typed, int answer = 0) {
        QSLAccount& w = qslAccount();
        w.Username.setText(acct(username));
        w.Password.setText(acct(typed));
        if (answer)
            dialogs.answerMsgBox(answer);
        const size_t before = dialogs.calls().size();
        w.OKCmd_Click();
        EXPECT_EQ(dialogs.calls().size(), before + (answer ? 1 : 0)) << username << " " << typed;
    }
};

TEST_F(QSLAccountTest, WithoutAnOpenLogTheUpdateButtonTellsAndAnUnknownKindShowsNothing) {
    CorvelModule::SetLogOpen(false);
    dialogs.answerMsgBox(platform::vbOK);
    qslSetup().eqslPage().eQSLUpdateCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, acct("You can only set or modify the username or password for eQSL if a log file is open"));
    EXPECT_EQ(dialogs.calls()[0].title, acct("Varnoke eQSL Account"));
    EXPECT_FALSE(qslAccount().visible());

    CorvelModule::SetLogOpen(true);
    qslSetup().DisplayQSLAccount(acct("QRZ"));
    EXPECT_FALSE(qslAccount().visible());
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

TEST_F(QSLAccountTest, TheWindowNamesItsAccountAndFillsTheCallsignOnADoubleClick) {
    QSLSetup& setup = qslSetup();
    setup.lotwPage().LotWName.setText(acct("k1abc"));
    setup.lotwPage().LotWPassword.setText(acct("lotw-secret"));
    setup.show();
    QTest::mouseClick(setup.lotwPage().LoTWUpdateCmd.widget(), Qt::LeftButton);
    QSLAccount& w = qslAccount();
    ASSERT_TRUE(w.visible());
    EXPECT_TRUE(w.topmost());
    EXPECT_EQ(w.caption(), acct("Varnoke LoTW Account"));
    EXPECT_EQ(w.Account.text(), acct("LOTW"));
    EXPECT_FALSE(w.Account.visible());
    EXPECT_EQ(w.Username.text(), acct("k1abc"));
    EXPECT_EQ(w.Password.text(), acct("lotw-secret"));
    EXPECT_EQ(w.Password.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.UsernameLabel.caption(), acct("LoTW username"));
    EXPECT_EQ(w.PasswordLabel.caption(), acct("LoTW password"));
    EXPECT_EQ(w.Username.toolTipText(), acct("LoTW username")) << "no callsign, no double-click hint";
    EXPECT_EQ(w.Password.toolTipText(), acct("LoTW password"));
    EXPECT_EQ(w.OKCmd.toolTipText(),
              acct("click to update the currently-open log file's LoTW username and password, and then close this window"));

    Options::SetMyCallsign(acct("q1abc"));
    setup.DisplayQSLAccount(acct("eQSL"));
    EXPECT_EQ(w.caption(), acct("Varnoke eQSL Account"));
    EXPECT_EQ(w.Account.text(), acct("EQSL"));
    EXPECT_EQ(w.Username.toolTipText(), acct("eQSL username; double-click to set to q1abc"));
    w.Username_DblClick();
    EXPECT_EQ(w.Username.text(), acct("Q1ABC"));

    // The close box hides the window; it shows again at once.
    EXPECT_FALSE(w.unload(0));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.visible());
    setup.DisplayQSLAccount(acct("eQSL"));
    EXPECT_TRUE(w.visible());
}

TEST_F(QSLAccountTest, BlankTextsAndAQuestionAnsweredNoStoreNothingAndKeepTheWindowOpen) {
    qslSetup().DisplayQSLAccount(acct("eQSL"));
    struct Case {
        const char* username;
        const char* password;
        const char* message;
    } cases[] = {
        {"", "pw", "No username specified"},
        {"   ", "pw", "No username specified"},
        {"K1ABC", "  ", "No password specified"},
        {"K1ABC", "s3cret", "Specify password for eQSL account K1ABC ?"},
    };
    for (const Case& c : cases) {
        enter(c.username, c.password, platform::vbNo);
        EXPECT_EQ(lastMessage(), acct(c.message)) << c.message;
        EXPECT_EQ(dialogs.calls().back().title, acct("Varnoke eQSL Account"));
        EXPECT_TRUE(qslAccount().visible()) << c.message;
        EXPECT_EQ(qslAccount().Username.text(), acct(c.username)) << "the typing stays";
    }
    EXPECT_EQ(password("eQSLPasswords", acct("K1ABC")), acct("<none>"));
    EXPECT_TRUE(CorvelModule::GetLogSetting(acct("eQSLUsername")).isEmpty());
    EXPECT_TRUE(qslSetup().eqslPage().eQSLName.text().isEmpty());
}

TEST_F(QSLAccountTest, OKKeepsTheUsernameWithTheLogAndItsPasswordProtectedAndAsksOnlyWhenItChanges) {
    QSLSetup& setup = qslSetup();
    setup.DisplayQSLAccount(acct("eQSL"));
    enter("k1abc", "s3cret-one", platform::vbYes);
    EXPECT_FALSE(lastMessage().contains(acct("s3cret")));
    EXPECT_FALSE(qslAccount().visible());
    EXPECT_EQ(CorvelModule::GetLogSetting(acct("eQSLUsername")), acct("k1abc")) << "as typed";
    EXPECT_EQ(password("eQSLPasswords", acct("k1abc")), acct("s3cret-one"));
    EXPECT_EQ(password("eQSLPasswords", acct("K1ABC")), acct("s3cret-one")) << "keys are found in any case";
    EXPECT_EQ(Options::eQSLName(), acct("k1abc"));
    EXPECT_EQ(Options::eQSLPassword(), acct("s3cret-one"));
    EXPECT_EQ(setup.eqslPage().UploadEQSLUserOnlyCheck.caption(), acct("Don't upload QSOs whose station callsign isn't k1abc"));
    EXPECT_TRUE(setup.eqslPage().UploadEQSLUserOnlyCheck.enabled());
    const QByteArray file = testsupport::readFile(settingsFile());
    EXPECT_TRUE(file.contains("enc1:"));
    EXPECT_FALSE(file.contains("s3cret")) << "the password is stored protected";

    // The same password again: no question, stored again.
    setup.DisplayQSLAccount(acct("eQSL"));
    enter("k1abc", "s3cret-one");
    EXPECT_FALSE(qslAccount().visible());

    // A changed one is asked about, naming neither password.
    setup.DisplayQSLAccount(acct("eQSL"));
    enter("k1abc", "s3cret-two", platform::vbNo);
    EXPECT_EQ(lastMessage(), acct("Change eQSL password for k1abc ?"));
    EXPECT_TRUE(qslAccount().visible());
    EXPECT_EQ(password("eQSLPasswords", acct("k1abc")), acct("s3cret-one"));
    enter("k1abc", "s3cret-two", platform::vbYes);
    EXPECT_EQ(password("eQSLPasswords", acct("k1abc")), acct("s3cret-two"));
    EXPECT_EQ(Options::eQSLPassword(), acct("s3cret-two"));

    // LoTW: its own section, its log row (named in another case) and boxes.
    setup.DisplayQSLAccount(acct("LoTW"));
    enter("W1AW", "lotw-pw", platform::vbYes);
    EXPECT_EQ(lastMessage(), acct("Specify password for lotw account W1AW ?"));
    EXPECT_EQ(CorvelModule::GetLogSetting(acct("LotWUsername")), acct("W1AW"));
    EXPECT_EQ(password("LoTWPasswords", acct("W1AW")), acct("lotw-pw"));
    EXPECT_EQ(password("eQSLPasswords", acct("W1AW")), acct("<none>"));
    EXPECT_EQ(Options::LotWName(), acct("W1AW"));
    EXPECT_EQ(Options::LotWPassword(), acct("lotw-pw"));
    EXPECT_EQ(Options::eQSLName(), acct("k1abc"));

    const QString log = QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname()));
    EXPECT_FALSE(log.contains(acct("s3cret"))) << log.toStdString();
    EXPECT_FALSE(log.contains(acct("lotw-pw")));
}

TEST_F(QSLAccountTest, ALogWithoutTheUsernameRowStillKeepsThePassword) {
    dao::Recordset& rs = CorvelModule::SettingsRecordset();
    rs.findFirst(acct("Name = 'eQSLUsername'"));
    ASSERT_FALSE(rs.noMatch());
    rs.deleteRow();
    qslSetup().DisplayQSLAccount(acct("eQSL"));
    enter("K1ABC", "pw-1", platform::vbYes);
    EXPECT_TRUE(CorvelModule::GetLogSetting(acct("eQSLUsername")).isEmpty());
    EXPECT_EQ(password("eQSLPasswords", acct("K1ABC")), acct("pw-1"));
    EXPECT_EQ(Options::eQSLName(), acct("K1ABC"));
}

TEST_F(QSLAccountTest, TheAccountBoxesTakeNoTypingAndPointToTheUpdateButton) {
    QSLSetup& setup = qslSetup();
    setup.show();
    setup.SetConfigSetupTab(6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup.window()));
    setup.eqslPage().eQSLName.setText(acct("K1ABC"));
    dialogs.answerMsgBox(platform::vbOK);
    setup.eqslPage().eQSLName.setFocus();
    QTest::keyClick(setup.eqslPage().eQSLName.lineEdit(), Qt::Key_X);
    EXPECT_EQ(setup.eqslPage().eQSLName.text(), acct("K1ABC"));
    EXPECT_EQ(lastMessage(),
              acct("To set or modify the eQSL username for the currently-open log file, click the Update button to the left"));
}

} // namespace
