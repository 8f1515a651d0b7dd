// The eQSL and LoTW accounts set from the QSL configuration window's Update
// buttons, with debug logging on: after a restart the log's usernames and
// their passwords come back, and neither the settings file, the error log
// nor the log file holds a password in clear.
#include "MainWindowFixture.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslaccount/QSLAccount.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "support/TempDir.h"

#include <QTest>

namespace {

QString road(const char* text) { return QString::fromUtf8(text); }

class QSLAccountRoadTest : public MainWindowTest {
protected:
    // Types the account into the window its Update button opens and presses
    // OK, answering the first password's question.
    void setAccount(platform::forms::CommandButton& update, const char* username, const char* password) {
        QTest::mouseClick(update.widget(), Qt::LeftButton);
        QSLAccount& account = qslAccount();
        ASSERT_TRUE(account.visible());
        account.Username.setText(QString());
        account.Password.setText(QString());
        QTest::keyClicks(account.Username.lineEdit(), road(username));
        QTest::keyClicks(account.Password.lineEdit(), road(password));
        dialogs->answerMsgBox(platform::vbYes);
        QTest::mouseClick(account.OKCmd.widget(), Qt::LeftButton);
        EXPECT_FALSE(account.visible());
    }
};

TEST_F(QSLAccountRoadTest, AccountsSetInTheWindowComeBackAfterARestartAndNoPasswordIsKeptInClear) {
    CorvelMain& main = start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    Common::SetDebug(true);
    main.show();
    QSLSetup& setup = qslSetup();
    setup.show();
    setup.SetConfigSetupTab(6);
    setAccount(setup.eqslPage().eQSLUpdateCmd, "k1abc", "Eqsl-Secret-7");
    EXPECT_EQ(dialogs->calls().back().text, road("Specify password for eQSL account k1abc ?"));
    setup.SetConfigSetupTab(7);
    setAccount(setup.lotwPage().LoTWUpdateCmd, "K1ABC", "Lotw-Secret-9");
    EXPECT_EQ(dialogs->calls().back().text, road("Specify password for lotw account K1ABC ?"));
    EXPECT_EQ(setup.eqslPage().UploadEQSLUserOnlyCheck.caption(), road("Don't upload QSOs whose station callsign isn't k1abc"));

    restart();
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(Options::eQSLName(), road("k1abc"));
    EXPECT_EQ(Options::eQSLPassword(), road("Eqsl-Secret-7"));
    EXPECT_EQ(Options::LotWName(), road("K1ABC"));
    EXPECT_EQ(Options::LotWPassword(), road("Lotw-Secret-9"));
    EXPECT_TRUE(qslSetup().eqslPage().UploadEQSLUserOnlyCheck.enabled());
    EXPECT_NE(stored("Windows", "QSLAccountLeft"), road("<absent>")) << "the shutdown saved its placement";

    for (const QString& file : {settingsFile(), Common::ErrorLogPathname(), defaultLog()}) {
        const QByteArray bytes = testsupport::readFile(file);
        ASSERT_FALSE(bytes.isEmpty()) << file.toStdString();
        for (const char* secret : {"Eqsl-Secret-7", "Lotw-Secret-9"}) {
            EXPECT_FALSE(bytes.contains(secret)) << file.toStdString() << " " << secret;
            EXPECT_FALSE(bytes.contains(road(secret).toUtf8().toBase64())) << file.toStdString();
        }
    }
    EXPECT_TRUE(testsupport::readFile(settingsFile()).contains("enc1:"));
}

} // namespace

namespace {

// The Club Log account typed on its tab reaches the log grid's Club Log
// commands, whose captions name the callsign, and survives a restart with the
// password kept protected.
TEST_F(QSLAccountRoadTest, TheClubLogAccountNamesTheGridsCommandsAndComesBackProtected) {
    CorvelMain& main = start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    main.show();
    QSLSetup& setup = qslSetup();
    setup.show();
    setup.SetConfigSetupTab(8);
    QTest::keyClicks(setup.clubLogPage().ClubLogCallsign.lineEdit(), road("k1 abc"));
    setup.clubLogPage().ClubLogEmailAddress.setText(road("op@example.org"));
    setup.clubLogPage().ClubLogPassword.setText(road("Club-Secret-3"));
    LogPageDisplay& page = main.logPageDisplay();
    EXPECT_EQ(page.popClubLogUpload.caption(), road("Upload to Club Log: K1ABC"));
    EXPECT_EQ(page.popClubLogDelete.caption(), road("Delete from Club Log: K1ABC"));

    restart();
    EXPECT_EQ(Options::ClubLogCallsign(), road("K1ABC"));
    EXPECT_EQ(Options::ClubLogPassword(), road("Club-Secret-3"));
    EXPECT_EQ(corvelMain().logPageDisplay().popClubLogUpload.caption(), road("Upload to Club Log: K1ABC"));
    for (const QString& file : {settingsFile(), Common::ErrorLogPathname(), defaultLog()})
        EXPECT_FALSE(testsupport::readFile(file).contains("Club-Secret-3")) << file.toStdString();
}

} // namespace
