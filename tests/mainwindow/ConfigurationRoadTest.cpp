// A new operator's road through the two configuration windows, in the real
// main window with the program's deferred settings writes: the first start
// takes the callsign as typed with blanks, options set in both windows and an
// eQSL account survive a restart with only the protected password on disk, a
// settings file with two bad values still loads and opens the log, and the
// TQSL program chosen with Select shows its version while typing a pathname
// runs nothing.
#include "MainWindowFixture.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/SettingsBatch.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslaccount/QSLAccount.h"
#include "online/tqsl/TQSL.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

QString road(const char* text) { return QString::fromUtf8(text); }

class ConfigurationRoadTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        DXQSLModule::ResetTQSLState();
    }
    void TearDown() override {
        Common::StopDeferringSettingsWrites();
        MainWindowTest::TearDown();
        DXQSLModule::ResetTQSLState();
    }
    // Started as the program starts: settings written once per burst from
    // the end of start-up on.
    CorvelMain& startProgram() {
        CorvelMain& main = load();
        Common::DeferSettingsWrites();
        clock.advance(250);
        return main;
    }
    // Closed by the operator, the event loop's end, and started again on
    // the same settings (the callsign is the one the first start stored).
    CorvelMain& restartProgram() {
        closeMain();
        Common::StopDeferringSettingsWrites();
        platform::forms::destroyDefaultInstances();
        CorvelModule::ResetMainModuleStates();
        CorvelModule::ReleaseInstanceLock();
        closed = false;
        return startProgram();
    }
    // What the box holds selected and typed over, as the operator does.
    static void retype(platform::forms::TextBox& box, const char* text) {
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), road(text));
    }
    static QString log() { return databases() + QStringLiteral("/DL1ABC.mdb"); }
};

TEST_F(ConfigurationRoadTest, ANewOperatorConfiguresBothWindowsAndEverythingComesBack) {
    // 1. The first start: the callsign typed with blanks and in lower case.
    dialogs->answerInput(road(" dl1abc ")).answerInput(road("FN42")).answerMsgBox(platform::vbYes);
    CorvelMain& main = startProgram();
    EXPECT_EQ(stored("Configuration", "Callsign"), road("DL1ABC"));
    EXPECT_EQ(corvelSetup().MyCallsign.text(), road("DL1ABC"));
    ASSERT_TRUE(QFile::exists(log()));
    ASSERT_TRUE(CorvelModule::LogOpen());
    main.show();

    // 2. Options in both windows, and the eQSL account.
    CorvelSetup& setup = corvelSetup();
    setup.show();
    setup.DisplaySecondsCheckbox.setValue(1);
    retype(setup.TransmitPower, "250");
    QSLSetup& qsl = qslSetup();
    qsl.show();
    retype(qsl.printPages().WideLabelWidth, "4.0");
    qsl.SetConfigSetupTab(6);
    QTest::mouseClick(qsl.eqslPage().eQSLUpdateCmd.widget(), Qt::LeftButton);
    QSLAccount& account = qslAccount();
    ASSERT_TRUE(account.visible());
    QTest::keyClicks(account.Username.lineEdit(), road("dl1abc"));
    QTest::keyClicks(account.Password.lineEdit(), road("Road-Secret-3"));
    dialogs->answerMsgBox(platform::vbYes);
    QTest::mouseClick(account.OKCmd.widget(), Qt::LeftButton);
    EXPECT_FALSE(account.visible());

    restartProgram();
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(corvelSetup().DisplaySecondsCheckbox.value(), 1);
    EXPECT_EQ(corvelSetup().TransmitPower.text(), road("250"));
    EXPECT_EQ(qslSetup().printPages().WideLabelWidth.text().toDouble(), 4.0);
    EXPECT_EQ(Options::eQSLName(), road("dl1abc"));
    EXPECT_EQ(Options::eQSLPassword(), road("Road-Secret-3"));
    const QByteArray settings = testsupport::readFile(settingsFile());
    EXPECT_TRUE(settings.contains("enc1:"));
    EXPECT_TRUE(settings.contains("TransmitPower=250")) << "the held writes reached the disk at the close";
    for (const QString& file : {settingsFile(), Common::ErrorLogPathname(), log()})
        EXPECT_FALSE(testsupport::readFile(file).contains("Road-Secret-3")) << file.toStdString();

    // 3. Two bad values in the settings file: both windows load, those two
    // controls show their defaults with one error line each, the log opens.
    closeMain();
    Common::StopDeferringSettingsWrites();
    setting("Configuration", "DistanceUnit", road("7"));
    setting("QSL", "CardFontSize0", road("big"));
    platform::forms::destroyDefaultInstances();
    CorvelModule::ResetMainModuleStates();
    CorvelModule::ReleaseInstanceLock();
    closed = false;
    startProgram();
    ASSERT_TRUE(CorvelModule::LogOpen()) << "the load read the log pathname past the bad values";
    EXPECT_EQ(corvelSetup().DistanceUnit[0].value(), 1) << "miles, the default";
    EXPECT_EQ(qslSetup().printPages().CardFontSize[0].text().toDouble(), 8.0);
    const QString errors = errorLog();
    EXPECT_EQ(errors.count(road("Configuration\\DistanceUnit = \"7\" is not a valid value")), 1);
    EXPECT_EQ(errors.count(road("QSL\\CardFontSize0 = \"big\" is not a valid value")), 1);
    EXPECT_EQ(corvelSetup().TransmitPower.text(), road("250")) << "the other rows still load";

    // 4. TQSL: typing a pathname runs nothing; Select runs it for its version.
    testsupport::TempDir dir;
    const QString tqsl = dir.file(QStringLiteral("tqsl"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_TQSL_PATH), tqsl));
    QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSLSetup& again = qslSetup();
    again.show();
    again.SetConfigSetupTab(7);
    retype(again.lotwPage().TQSLFolder, tqsl.toUtf8().constData());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("tqsl.log")))) << "typing runs nothing";
    dialogs->answerFile(tqsl);
    QTest::mouseClick(again.lotwPage().TQSLBrowseCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(again.lotwPage().TQSLFrame.caption(), road("TQSL 2.6.5"));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("tqsl.log"))));
    EXPECT_EQ(stored("Configuration", "TQSLFolder"), tqsl);
}

} // namespace
