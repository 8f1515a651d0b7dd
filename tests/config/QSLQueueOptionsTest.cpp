// The QSL configuration's Add Needed and Add Requested options: their
// defaults, the award boxes stored at once in "Configuration" with the WAZ
// warning, and one Sent Via box per family.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/adif/QSLADIFPage.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/general/QSLGeneralPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/DefaultInstance.h"
#include "qsl/print/QSLPrintState.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

QString qo(const char* text) { return QString::fromUtf8(text); }

class QSLQueueOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        platform::SettingsStore store;
        for (const OptionTable::Row& row : QSLSetupOptionRows::Rows())
            store.deleteSetting(qo("Varnoke"), row.section, row.key);
    }
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    static QString stored(const char* key) {
        return platform::SettingsStore().getSetting(qo("Varnoke"), qo("Configuration"), qo(key)).value_or(qo("<absent>"));
    }
    testsupport::DialogScript dialogs;
};

TEST_F(QSLQueueOptionsTest, DefaultsAwardsAndTheWAZWarning) {
    // The window loads while the program starts, with WAZ's realtime
    // progress off: the WAZ box is checked by default, and no warning shows.
    Options::SetWAZProgressDisplayCheck(false);
    ShellLink starting;
    starting.initializing = true;
    std::optional<ScopedLink<ShellLink>> startUp(std::in_place, starting);
    QSLSetup& w = qslSetup();
    startUp.reset();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(w.generalPage().AddNeededAwardCheck[0].value(), 1);
    EXPECT_EQ(w.generalPage().AddNeededAwardCheck[1].value(), 1);
    EXPECT_EQ(w.generalPage().AddNeededAwardCheck[2].value(), 0);
    EXPECT_EQ(w.generalPage().AddNeededAllQSOs.value(), 1);
    // The award boxes write back what the load put in them; the boxes stored
    // at the window's unload are not written before then.
    EXPECT_EQ(stored("AddNeededAward0"), qo("1"));
    EXPECT_EQ(stored("AddNeededAward1"), qo("1"));
    EXPECT_EQ(stored("AddNeededAward2"), qo("<absent>")) << "a box left as it was raises no click";
    EXPECT_EQ(stored("AddNeededAllQSOs"), qo("<absent>"));

    w.generalPage().AddNeededAwardCheck[4].setValue(1);
    EXPECT_EQ(stored("AddNeededAward4"), qo("1"));
    Options::SetWAZProgressDisplayCheck(false);
    ASSERT_FALSE(Options::WAZProgressDisplayCheck());
    w.generalPage().AddNeededAwardCheck[1].setValue(0);
    dialogs.answerMsgBox(platform::vbOK);
    w.generalPage().AddNeededAwardCheck[1].setValue(1);
    EXPECT_EQ(dialogs.calls().back().title, qo("Varnoke Add Needed configuration"));
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(qo("The Add Needed function will not populate the QSL Queue")));
    EXPECT_EQ(stored("AddNeededAward1"), qo("1")) << "the box stays checked";
}

// The boxes tell what Add Needed and Add Requested do with them.
TEST_F(QSLQueueOptionsTest, TheAwardBoxesNameTheirAwardsInTheirTips) {
    QSLGeneralPage& page = qslSetup().generalPage();
    const QString tip = qo("when checked, Add Needed populates the QSL Queue with QSOs whose confirmation is needed for ");
    EXPECT_EQ(page.AddNeededAwardCheck[0].toolTipText(), tip + qo("DXCC, Challenge, and TopList"));
    EXPECT_EQ(page.AddNeededAwardCheck[1].toolTipText(), tip + qo("WAZ"));
    EXPECT_EQ(page.AddNeededAwardCheck[10].caption(), qo("TRGA"));
    EXPECT_EQ(page.AddNeededAwardCheck[10].toolTipText(), tip + qo("TRGA"));
    EXPECT_EQ(page.AddRequestedNoConfirmation.caption(), qo("Add Requested never request confirmation"));
    // Each command's boxes in its own frame.
    EXPECT_EQ(page.AddNeededFrame.caption(), qo("Add Needed"));
    EXPECT_EQ(page.AddRequestedFrame.caption(), qo("Add Requested"));
    for (platform::forms::CheckBox* box :
         {&page.AddRequestedNoConfirmation, &page.AddRequestedNoDupBandModes, &page.AddRequestedSetQSLSentViaBuroCheck,
          &page.AddRequestedSetQSLSentViaDirectCheck, &page.AddRequestedSetQSLSentViaElectronicCheck})
        EXPECT_TRUE(page.AddRequestedFrame.widget()->isAncestorOf(box->widget())) << box->caption().toStdString();
    EXPECT_FALSE(page.AddRequestedFrame.widget()->isAncestorOf(page.AddNeededAllQSOs.widget()));
}

// The QSL files' frequency precision takes digits only and is stored as it
// stands at every change, an emptied box too.
TEST_F(QSLQueueOptionsTest, TheFrequencyPrecisionIsTypedInDigitsAndStoredAsItStands) {
    QSLSetup& w = qslSetup();
    platform::forms::TextBox& box = w.adifPage().QSLFilesFreqDecimals;
    EXPECT_EQ(w.adifPage().QSLFilesFreqDecimalsLabel.caption(), qo("Frequency precision"));
    EXPECT_EQ(box.toolTipText(), qo("number of decimal digits to include with frequencies exported to ADIF or "
                                    "tab-delimited files (valid range is 3 to 6)"));
    EXPECT_EQ(box.text(), qo("3"));
    w.show();
    w.SetConfigSetupTab(10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), qo(".8x"));
    EXPECT_EQ(box.text(), qo("8"));
    const auto stored = [] {
        return platform::SettingsStore().getSetting(qo("Varnoke"), qo("QSL"), qo("QSLFileFreqPrecision")).value_or(qo("<absent>"));
    };
    EXPECT_EQ(stored(), qo("8"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(stored(), QString());
    // Only a key release stores: a text put in otherwise waits for one.
    box.setText(qo("5"));
    EXPECT_EQ(stored(), QString());
    QTest::keyClick(box.lineEdit(), Qt::Key_End);
    EXPECT_EQ(stored(), qo("5"));
}

// The log pop-up menu offers the upload commands for a "!" QSO by this box:
// clearing it must withdraw them as setting it offers them.
TEST_F(QSLQueueOptionsTest, SettingOrClearingTheExclamationUploadBoxBringsThePopupMenuUpToDate) {
    LogDisplayNotices told;
    ScopedLogDisplayNotices scope{told};
    int updates = 0;
    QObject::connect(&told, &LogDisplayNotices::popupLogMenuUpdateAsked, [&] { ++updates; });
    QSLSetup& w = qslSetup();
    ASSERT_EQ(w.generalPage().UploadCallsignExclamationQSOs.value(), 1);
    EXPECT_EQ(updates, 0) << "the load leaves the menu to the log's opening";
    w.generalPage().UploadCallsignExclamationQSOs.setValue(0);
    EXPECT_EQ(updates, 1) << "cleared";
    w.generalPage().UploadCallsignExclamationQSOs.setValue(1);
    EXPECT_EQ(updates, 2) << "set";
}

TEST_F(QSLQueueOptionsTest, CheckingASentViaBoxUnchecksTheOthersOfItsFamilyOnly) {
    QSLSetup& w = qslSetup();
    w.generalPage().AddRequestedSetQSLSentViaBuroCheck.setValue(1);
    w.generalPage().AddNeededSetQSLSentViaBuroCheck.setValue(1);
    w.generalPage().AddNeededSetQSLSentViaReplyCardCheck.setValue(1);
    EXPECT_EQ(w.generalPage().AddNeededSetQSLSentViaBuroCheck.value(), 0);
    EXPECT_EQ(w.generalPage().AddNeededSetQSLSentViaReplyCardCheck.value(), 1);
    EXPECT_EQ(w.generalPage().AddRequestedSetQSLSentViaBuroCheck.value(), 1) << "the families do not touch each other";
    w.generalPage().AddNeededSetQSLSentViaReplyCardCheck.setValue(0);
    EXPECT_EQ(w.generalPage().AddNeededSetQSLSentViaDirectCheck.value() + w.generalPage().AddNeededSetQSLSentViaBuroCheck.value(), 0)
        << "none checked is allowed";
    EXPECT_EQ(stored("AddNeededSetQSLViaReplyCard"), qo("<absent>")) << "written when the window unloads";
    EXPECT_EQ(stored("AddRequestedSetQSLViaBuro"), qo("<absent>")) << "Add Requested's too";
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(stored("AddNeededSetQSLViaReplyCard"), qo("0"));
    EXPECT_EQ(stored("AddRequestedSetQSLViaBuro"), qo("1"));
}

// Of several Sent Via boxes stored as set, the last one loaded stays set; the
// others are stored cleared when the window unloads.
TEST_F(QSLQueueOptionsTest, TheLoadKeepsOneSentViaPerFamily) {
    for (const char* key : {"AddNeededSetQSLViaBuro", "AddNeededSetQSLViaDirect", "AddRequestedSetQSLViaBuro",
                            "AddRequestedSetQSLViaElectronic", "AddNeededAward1", "AddNeededAward5"})
        Common::SaveSetting(qo("Varnoke"), qo("Configuration"), qo(key), qo("1"));
    Options::SetWAZProgressDisplayCheck(false);
    QSLSetup& w = qslSetup(); // no WAZ warning while loading: an unexpected box fails the test
    EXPECT_EQ(w.generalPage().AddNeededSetQSLSentViaBuroCheck.value(), 0);
    EXPECT_EQ(w.generalPage().AddNeededSetQSLSentViaDirectCheck.value(), 1);
    EXPECT_EQ(w.generalPage().AddRequestedSetQSLSentViaBuroCheck.value(), 0);
    EXPECT_EQ(w.generalPage().AddRequestedSetQSLSentViaElectronicCheck.value(), 1);
    EXPECT_EQ(w.generalPage().AddNeededAwardCheck[5].value(), 1);
    EXPECT_EQ(stored("AddNeededSetQSLViaBuro"), qo("1")) << "loading writes nothing";
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(stored("AddNeededSetQSLViaBuro"), qo("0"));
    EXPECT_EQ(stored("AddNeededSetQSLViaDirect"), qo("1"));
    EXPECT_EQ(stored("AddRequestedSetQSLViaBuro"), qo("0"));
}

// A number its control cannot take leaves the control as the window was made
// (clear, or no option selected), a text that is no number gives the default;
// the other options still load, and no line is written for either.
TEST_F(QSLQueueOptionsTest, ABadValueLeavesItsControlAndTheRestLoads) {
    testsupport::TempDir dir;
    Common::Initialize(dir.file(qo("ErrorLog.txt")));
    for (const auto& [key, value] :
         {std::pair{"QSLDateFormat", "9"}, {"AddNeededAllQSOs", "3"}, {"MultiQSOQSL", "many"},
          {"AddNeededAllQSOsMgr", "1"}, {"OverridePrinterMargins", "1"}, {"LotWQSLMismatchMode", "4"}})
        Common::SaveSetting(qo("Varnoke"), qo("Configuration"), qo(key), qo(value));
    QSLSetup& w = qslSetup();
    for (int i = 0; i <= 2; ++i)
        EXPECT_FALSE(w.generalPage().QSLDateFormatButton[i].value()) << "no date format selected: " << i;
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(w.lotwPage().LotWDetailMismatch[i].value()) << "no mismatch mode selected: " << i;
    EXPECT_EQ(w.generalPage().AddNeededAllQSOs.value(), 0) << "clear, as the window was made";
    EXPECT_EQ(w.generalPage().MultiQSOQSLCheck.value(), 1) << "a text that is no number gives the default";
    EXPECT_EQ(w.generalPage().AddNeededAllQSOsMgr.value(), 1);
    EXPECT_EQ(w.printerPage().OverridePrinterMarginsCheck.value(), 1);
    QFile file(dir.file(qo("ErrorLog.txt")));
    EXPECT_FALSE(file.open(QIODevice::ReadOnly) && file.readAll().contains("is not a valid value"));

    // The close box hides the window and writes nothing.
    int cancel = 0;
    w.Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(stored("AlwaysSayPlease"), qo("<absent>"));
    w.Form_Unload(cancel);
    EXPECT_EQ(stored("QSLDateFormat"), qo("9")) << "written only when an option is clicked";
    EXPECT_EQ(stored("AddNeededAllQSOs"), qo("0"));
    EXPECT_EQ(stored("MultiQSOQSL"), qo("1"));
    EXPECT_EQ(stored("AlwaysSayPlease"), qo("0"));
    EXPECT_EQ(stored("OverridePrinterMargins"), qo("1"));
}

// The per-user eQSL and LoTW options: their defaults with nothing stored;
// "AutoLoTW" is written as it is clicked, the others when the window unloads.
TEST_F(QSLQueueOptionsTest, TheOnlineOptionsDefaultsAndWhenTheyAreWritten) {
    QSLSetup& w = qslSetup();
    EXPECT_EQ(w.eqslPage().eQSLRequestAllCheck.value(), 1);
    EXPECT_EQ(w.lotwPage().LotWRequestAllCheck.value(), 1);
    EXPECT_EQ(w.eqslPage().eQSLMatchMins.text(), qo("15"));
    EXPECT_EQ(w.lotwPage().MaxLotWUploadAge.text(), qo(""));
    EXPECT_TRUE(w.lotwPage().LotWDetailMismatch[2].value());
    EXPECT_EQ(w.lotwPage().AutoLotWcheck.value() + w.eqslPage().AutoeQSLCheck.value() + w.lotwPage().ManualQueryCheck.value(), 0);
    EXPECT_EQ(stored("AutoLoTW"), qo("<absent>")) << "loading writes nothing";

    w.lotwPage().AutoLotWcheck.setValue(1);
    EXPECT_EQ(stored("AutoLoTW"), qo("1"));
    w.lotwPage().ManualQueryCheck.setValue(1);
    w.eqslPage().eQSLMatchMins.setText(qo("30"));
    EXPECT_EQ(stored("ManualQuery"), qo("<absent>"));
    EXPECT_EQ(stored("eQSLMatchMins"), qo("<absent>"));
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(stored("ManualQuery"), qo("1"));
    EXPECT_EQ(stored("eQSLMatchMins"), qo("30"));
    EXPECT_EQ(stored("eQSLRequestAll"), qo("1"));
    EXPECT_EQ(stored("LotWQSLMismatchMode"), qo("2"));
}

} // namespace

namespace {

// The card's station callsign and the several-QSOs-per-QSL option load as
// rows with their defaults, and card printing takes them from the window.
TEST_F(QSLQueueOptionsTest, TheCardAndMultipleQSOOptionsLoadAsRowsAndReachPrinting) {
    {
        QSLSetup& w = qslSetup();
        EXPECT_EQ(w.generalPage().MultiQSOQSLCheck.value(), 1);
        EXPECT_EQ(w.generalPage().DefaultRequestQSLSentCheckbox.value(), 0);
        EXPECT_EQ(w.printPages().QSLPrintOpCallsignCheck.value(), 1);
        EXPECT_EQ(w.printPages().DropCallCheck.value(), 0);
        const DXQSLModule::QslJobSettings job = DXQSLModule::TakeQslJobSettings(0);
        EXPECT_TRUE(job.showStationCallsign);
        EXPECT_FALSE(job.dropCallsign);
        EXPECT_TRUE(job.multipleQSOs);
    }
    platform::forms::destroyDefaultInstances();
    platform::SettingsStore store;
    for (const char* key : {"MultiQSOQSL", "QSLPrintOpCallsign"})
        store.saveSetting(qo("Varnoke"), qo("Configuration"), qo(key), qo("0"));
    for (const char* key : {"DefaultRequestQSLSent", "QSLDropCallsign"})
        store.saveSetting(qo("Varnoke"), qo("Configuration"), qo(key), qo("1"));
    QSLSetup& w = qslSetup();
    EXPECT_FALSE(Options::MultiQSOQSLCheck());
    EXPECT_TRUE(Options::DefaultRequestQSLSentCheckbox());
    const DXQSLModule::QslJobSettings job = DXQSLModule::TakeQslJobSettings(0);
    EXPECT_FALSE(job.showStationCallsign);
    EXPECT_TRUE(job.dropCallsign);
    EXPECT_FALSE(job.multipleQSOs);

    // Written at unload.
    w.generalPage().MultiQSOQSLCheck.setValue(1);
    EXPECT_EQ(stored("MultiQSOQSL"), qo("0"));
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(stored("MultiQSOQSL"), qo("1"));
}

} // namespace

namespace {

// Sync All's services load as rows (a refused state keeps its default),
// settle the uploads box, and are stored as they are clicked.
TEST_F(QSLQueueOptionsTest, TheSyncAllServicesLoadAsRowsAndAreStoredWhenClicked) {
    platform::SettingsStore store;
    store.saveSetting(qo("Varnoke"), qo("Configuration"), qo("SyncAllService3"), qo("1"));
    store.saveSetting(qo("Varnoke"), qo("Configuration"), qo("SyncAllService1"), qo("7"));
    QSLSetup& w = qslSetup();
    EXPECT_EQ(w.generalPage().SyncAllService[3].value(), 1);
    EXPECT_EQ(w.generalPage().SyncAllService[1].value(), 0) << "a refused state keeps its default";
    EXPECT_EQ(stored("SyncAllService1"), qo("7")) << "and stays stored";
    EXPECT_TRUE(w.generalPage().SyncAllService[2].enabled());
    EXPECT_EQ(w.generalPage().SyncAllService[2].caption(), qo("upload to Club Log"));
    EXPECT_EQ(stored("SyncAllService0"), qo("<absent>")) << "loading writes nothing";
    w.generalPage().SyncAllService[0].setValue(1);
    EXPECT_EQ(stored("SyncAllService0"), qo("1"));
}

// The eQSL image folder and the nickname box are kept in "Configuration".
// The folder once kept in section "QSL" is carried over when "Configuration"
// lacks it, and only then; the nickname box, once kept in each log, waits for
// the first log opened, so an unload before that writes it only if changed.
TEST_F(QSLQueueOptionsTest, TheImageFolderAndTheNicknameBoxComeFromTheirFormerPlacesOnce) {
    platform::SettingsStore store;
    store.saveSetting(qo("Varnoke"), qo("QSL"), qo("eQSLImagePathname"), qo("/srv/cards"));
    {
        QSLSetup& w = qslSetup();
        EXPECT_EQ(w.eqslPage().eQSLimagePathname.text(), qo("/srv/cards"));
        EXPECT_EQ(stored("eQSLImagePathname"), qo("/srv/cards"));
        EXPECT_EQ(w.eqslPage().UseMyQTHeQSLNicknameCheck.value(), 0);
        int cancel = 0;
        w.Form_Unload(cancel);
        EXPECT_EQ(stored("UseMyQTHeQSLNickname"), qo("<absent>")) << "not set here, not written";
        EXPECT_EQ(stored("eQSLRequestAll"), qo("1"));
        w.eqslPage().UseMyQTHeQSLNicknameCheck.setValue(1);
        w.eqslPage().eQSLimagePathname.setText(qo("/srv/cards/new"));
        EXPECT_EQ(stored("eQSLImagePathname"), qo("/srv/cards")) << "written at unload";
        w.Form_Unload(cancel);
        EXPECT_EQ(stored("UseMyQTHeQSLNickname"), qo("1"));
        EXPECT_EQ(stored("eQSLImagePathname"), qo("/srv/cards/new"));
    }
    platform::forms::destroyDefaultInstances();
    store.saveSetting(qo("Varnoke"), qo("QSL"), qo("eQSLImagePathname"), qo("/old"));
    EXPECT_EQ(qslSetup().eqslPage().eQSLimagePathname.text(), qo("/srv/cards/new")) << "carried over once";

    platform::forms::destroyDefaultInstances();
    store.deleteSetting(qo("Varnoke"), qo("QSL"), qo("eQSLImagePathname"));
    store.deleteSetting(qo("Varnoke"), qo("Configuration"), qo("eQSLImagePathname"));
    EXPECT_EQ(qslSetup().eqslPage().eQSLimagePathname.text(), QSLSetupOptionRows::DefaultEQSLImageFolder());
    EXPECT_TRUE(QSLSetupOptionRows::DefaultEQSLImageFolder().endsWith(qo("/eQSL Images")));
}

} // namespace
