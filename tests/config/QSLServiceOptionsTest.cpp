// The eQSL, LoTW, QRZ and Club Log tabs of the QSL configuration window: the
// captions and tool tips the operator reads, the match window's key filter,
// and the per-log matching options stored as they change unless the open
// log's values are being put into the window.
#include "QSLOpenLogFixture.h"

#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/general/QSLGeneralPage.h"
#include "config/setup/CorvelSetup.h"
#include "common/Settings.h"
#include "logdb/QSLTabNotices.h"
#include "common/Link.h"
#include "logdb/links/QSLTabLink.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/DXQSLModule.h"
#include "online/tqsl/TQSL.h"
#include "support/Text.h"

#include <QTest>

#include <functional>
#include <vector>

using testsupport::q;

namespace {

using QSLServiceOptionsTest = QSLOpenLogTest;

struct Shown {
    const char* control;
    QString actual;
    const char* expected;
};

void expectAll(const std::vector<Shown>& rows) {
    for (const Shown& row : rows)
        EXPECT_EQ(row.actual, q(row.expected)) << row.control;
}

TEST_F(QSLServiceOptionsTest, EveryServiceControlShowsItsCaptionAndToolTip) {
    QSLSetup& w = qslSetup();
    const char* const note = "* setting is stored in the current Log file";
    expectAll({
        {"eQSLMatchMinsLabel", w.eqslPage().eQSLMatchMinsLabel.caption(),
         "Maximum time difference for considering a downloaded QSL to match a logged QSO (minutes)"},
        {"LotWOpCallsignLabel", w.lotwPage().LotWOpCallsignLabel.caption(), "Limit Sync operations to this station callsign *"},
        {"ReportUnmatchedQSLs", w.lotwPage().ReportUnmatchedQSLs.caption(), "Report unmatched QSOs and QSLs as errors *"},
        {"ExcludeOpCallsign", w.lotwPage().ExcludeOpCallsign.caption(),
         "Exclude station callsign when matching downloaded QSOs && QSLs to logged QSOs *"},
        {"LotWDetailMismatchFrame", w.lotwPage().LotWDetailMismatchFrame.caption(), "Handling of LotW QSL detail inconsistencies"},
        {"LotWDetailMismatch 0", w.lotwPage().LotWDetailMismatch[0].caption(),
         "Overwrite log data with LotW data, and report inconsistencies when operation ends"},
        {"LotWDetailMismatch 1", w.lotwPage().LotWDetailMismatch[1].caption(), "Preserve log data, ignore LotW data"},
        {"LotWDetailMismatch 2", w.lotwPage().LotWDetailMismatch[2].caption(),
         "Display a dialog box and let operator choose, and report inconsistencies when operation ends"},
        {"LotWDetailMismatch 3", w.lotwPage().LotWDetailMismatch[3].caption(),
         "Preserve log data, ignore LotW data, and report inconsistencies when operation ends"},
        {"ReportUnmatchedQRZQSLs", w.qrzPage().ReportUnmatchedQRZQSLs.caption(), "Alert if QRZ reports QSOs not present in your log *"},
        {"QRZAutoUploadCheck", w.qrzPage().QRZAutoUploadCheck.caption(), "Auto upload *"},
        {"QRZIncludeSecondsCheck", w.qrzPage().QRZIncludeSecondsCheck.caption(), "Include seconds in uploaded QSOs *"},
        {"QRZSyncQSOsEnabled", w.qrzPage().QRZSyncQSOsEnabled.caption(), "Provide \"Sync QRZ QSOs\" function *"},
        {"eQSLStoredNote", w.eqslPage().eQSLStoredNote.caption(), note},
        {"LotWStoredNote", w.lotwPage().LotWStoredNote.caption(), note},
        {"QRZStoredNote", w.qrzPage().QRZStoredNote.caption(), note},
        {"ClubLogStoredNote", w.clubLogPage().ClubLogStoredNote.caption(), note},
        // The TQSL panel.
        {"TQSLFolderLabel", w.lotwPage().TQSLFolderLabel.caption(), "TQSL pathname"},
        {"TQSLBrowseCmd", w.lotwPage().TQSLBrowseCmd.caption(), "Select"},
        {"TQSLStationLocationLabel", w.lotwPage().TQSLStationLocationLabel.caption(), "station location *"},
        {"StationLocationUpdateCmd", w.lotwPage().StationLocationUpdateCmd.caption(), "Update"},
        {"StationLocationCallsignLabel", w.lotwPage().StationLocationCallsignLabel.caption(), "station callsign *"},
        {"TQSLRunCmd", w.lotwPage().TQSLRunCmd.caption(), "Run"},
        {"LotWDuplicateEnableCheck", w.lotwPage().LotWDuplicateEnableCheck.caption(),
         "Permit uploading of QSOs already uploaded to LoTW"},
        {"AutoLotWcheck", w.lotwPage().AutoLotWcheck.caption(), "Upload  each QSO logged via the Capture window to LotW"},
        // Club Log.
        {"ClubLogEmailAddressLabel", w.clubLogPage().ClubLogEmailAddressLabel.caption(), "Email *"},
        {"ClubLogPasswordLabel", w.clubLogPage().ClubLogPasswordLabel.caption(), "Password *"},
        {"ClubLogCallsignLabel", w.clubLogPage().ClubLogCallsignLabel.caption(), "Callsign *"},
        {"ClubLogAutoUploadCheck", w.clubLogPage().ClubLogAutoUploadCheck.caption(), "Auto upload *"},
        {"ClubLogIncludeSecondsCheck", w.clubLogPage().ClubLogIncludeSecondsCheck.caption(), "Include seconds in uploaded QSOs *"},
        {"ClubLogSlow", w.clubLogPage().ClubLogSlow.caption(), "Slow net"},
        {"ClubAltFileUploadCheck", w.clubLogPage().ClubAltFileUploadCheck.caption(), "Alt"},
        {"InboundOQRSFrame", w.clubLogPage().InboundOQRSFrame.caption(), "Inbound OQRS"},
        {"OQRSSetQSLSentCheck", w.clubLogPage().OQRSSetQSLSentCheck.caption(), "Set 'QSL Sent' to 'R' *"},
        {"OQRSSeteQSLQSLSentCheck", w.clubLogPage().OQRSSeteQSLQSLSentCheck.caption(), "Set 'eQSL QSL Sent' to 'R' *"},
        {"OQRSSetLoTWQSLSentCheck", w.clubLogPage().OQRSSetLoTWQSLSentCheck.caption(), "Set 'LotW QSL Sent' to 'R' *"},
        {"OQRSClearRequestsCmd", w.clubLogPage().OQRSClearRequestsCmd.caption(), "Clear Selected Requests"},
    });

    const std::string mismatch = "if the CQ, ITU, Iota, Grid, County, State, or Continent field of an LotW QSO contains "
                                 "a value different from the of the logged QSO, ";
    const std::string mismatchTips[4] = {
        mismatch + "overwrite the logged data with the LotW data", mismatch + "retain the logged data",
        mismatch + "display a dialog box so the operator can choose whether or note to overwrite the log data with "
                   "the LotW data",
        mismatch + "retain the logged data, and describe each inconsistency in the report displayed when the "
                   "operation completes"};
    expectAll({
        {"eQSLMatchMins", w.eqslPage().eQSLMatchMins.toolTipText(),
         "maximum time difference in minutes for considering a downloaded QSO to match a logged QSO"},
        {"LotWOpCallsign", w.lotwPage().LotWOpCallsign.toolTipText(),
         "limit Sync LoTW QSO, and Sync LoTW QSL operations to QSOs and QSLs bearing this station callsign; if not "
         "specified, these operations ignore the station callsign"},
        {"ReportUnmatchedQSLs", w.lotwPage().ReportUnmatchedQSLs.toolTipText(),
         "When checked, synchronizing QSOs will report downloaded QSOs that don't match any logged QSO, and "
         "synchronizing QSLs will report downloaded QSLs that don't match any logged QSO"},
        {"ExcludeOpCallsign", w.lotwPage().ExcludeOpCallsign.toolTipText(),
         "When checked, consider a downloaded QSO or QSL to match a logged QSO if the callsign, date/time, band, and "
         "mode are match; when unchecked, the station callsign must also match"},
        {"ReportUnmatchedQRZQSLs", w.qrzPage().ReportUnmatchedQRZQSLs.toolTipText(),
         "When checked, synchronizing QRZ QSOs or QSLs will alert you if QRZ reports QSOs not present in your log"},
        {"LotWDetailMismatch 0", w.lotwPage().LotWDetailMismatch[0].toolTipText(), mismatchTips[0].c_str()},
        {"LotWDetailMismatch 1", w.lotwPage().LotWDetailMismatch[1].toolTipText(), mismatchTips[1].c_str()},
        {"LotWDetailMismatch 2", w.lotwPage().LotWDetailMismatch[2].toolTipText(), mismatchTips[2].c_str()},
        {"LotWDetailMismatch 3", w.lotwPage().LotWDetailMismatch[3].toolTipText(), mismatchTips[3].c_str()},
        {"TQSLFolder", w.lotwPage().TQSLFolder.toolTipText(), "full pathname of the program tqsl (version 1.1.0 or later)"},
        {"TQSLBrowseCmd", w.lotwPage().TQSLBrowseCmd.toolTipText(),
         "click to navigate to the program tqsl and thereby identify its parent folder"},
        {"TQSLStationLocation", w.lotwPage().TQSLStationLocation.toolTipText(),
         "select the TQSL station location to be used in uploading QSOs to LoTW"},
        {"StationLocationUpdateCmd", w.lotwPage().StationLocationUpdateCmd.toolTipText(),
         "click to update the station location selector after station locations have been added, modified, or "
         "deleted in TQSL"},
        {"StationLocationCallsign", w.lotwPage().StationLocationCallsign.toolTipText(),
         "station callsign specified by the currently-selected station location"},
        {"TQSLRunCmd", w.lotwPage().TQSLRunCmd.toolTipText(), "click to start TQSL"},
        {"ClubLogEmailAddress", w.clubLogPage().ClubLogEmailAddress.toolTipText(), "Club Log email address"},
        {"ClubLogPassword", w.clubLogPage().ClubLogPassword.toolTipText(), "Club Log password"},
        {"ClubLogCallsign", w.clubLogPage().ClubLogCallsign.toolTipText(), "Club Log callsign"},
        {"ClubLogAutoUploadCheck", w.clubLogPage().ClubLogAutoUploadCheck.toolTipText(),
         "if checked, automatically upload each newly-logged QSO to Club Log"},
        {"ClubLogSlow", w.clubLogPage().ClubLogSlow.toolTipText(), "check if uploading via slow internet access"},
        {"ClubAltFileUploadCheck", w.clubLogPage().ClubAltFileUploadCheck.toolTipText(),
         "When checked, use ClubLog's alternate file upload implementation on port 8080"},
        {"ClubLogIncludeSecondsCheck", w.clubLogPage().ClubLogIncludeSecondsCheck.toolTipText(),
         "when checked the 'QSO Start Time' in QSOs uploaded to Club Log will specify the time to the second; when "
         "not checked the 'QSO Start Time' in QSOs uploaded to Club Log will specify the time to the minute with "
         "seconds set to 00."},
        {"LotWName", w.lotwPage().LotWName.toolTipText(), "your LoTW username"},
        {"LotWPassword", w.lotwPage().LotWPassword.toolTipText(), "your LoTW web account password"},
        {"LotWPasswordLabel", w.lotwPage().LotWPasswordLabel.caption(), "Password to web account"},
        {"LoTWUpdateCmd", w.lotwPage().LoTWUpdateCmd.toolTipText(),
         "click to display a window in which you can set or modify the LoTW username and password"},
        {"MaxLotWUploadAge", w.lotwPage().MaxLotWUploadAge.toolTipText(),
         "a QSO with a station that hasn't uploaded to LoTW in the specified number of months won't be considered an "
         "active LoTW user"},
        {"AutoLotWcheck", w.lotwPage().AutoLotWcheck.toolTipText(),
         "when checked, clicking the Capture window's Log button will automatically upload the QSO to LoTW"},
        {"ManualQueryCheck", w.lotwPage().ManualQueryCheck.toolTipText(),
         "when checked, the operator is prompted to upload a designated file to LoTW, and to query LoTW and place the "
         "query results in a designated file (useful when no internet connection is available)"},
        {"SyncAllService 0", w.generalPage().SyncAllService[0].toolTipText(),
         "when checked, the Sync All function includes the eQSL service"},
        {"SyncAllService 3", w.generalPage().SyncAllService[3].toolTipText(),
         "when checked, the Sync All function includes the Club Log service"},
        {"SyncAllService 4", w.generalPage().SyncAllService[4].toolTipText(),
         "when checked, the Sync All function includes the QRZ service"},
    });
}

TEST_F(QSLServiceOptionsTest, TheMatchingOptionsAreStoredWithTheLogOnlyWhenItsValuesAreNotBeingLoaded) {
    QSLSetup& w = qslSetup();
    struct Case {
        const char* key;
        std::function<void(bool)> set;
        const char* off;
        const char* on;
    };
    const Case cases[] = {
        {"LotWOpCallsign", [&](bool on) { w.lotwPage().LotWOpCallsign.setText(on ? q("K1ABC") : QString()); }, "", "K1ABC"},
        {"LotWUnmatchedAreErrors", [&](bool on) { w.lotwPage().ReportUnmatchedQSLs.setValue(on ? 1 : 0); }, "0", "1"},
        {"LotWExcludeOpCall", [&](bool on) { w.lotwPage().ExcludeOpCallsign.setValue(on ? 1 : 0); }, "0", "1"},
        {"QRZUnmatchedAreErrors", [&](bool on) { w.qrzPage().ReportUnmatchedQRZQSLs.setValue(on ? 1 : 0); }, "0", "1"},
        {"AddRequestedNoConfirmation",
         [&](bool on) { w.generalPage().AddRequestedNoConfirmation.setValue(on ? 1 : 0); }, "0", "1"},
    };
    for (const Case& c : cases) {
        CorvelModule::CreateUpdateLogSetting(q(c.key), q("unset"));
        w.IgnoreLogSettingChanges(true);
        c.set(true);
        w.IgnoreLogSettingChanges(false);
        EXPECT_EQ(CorvelModule::GetLogSetting(q(c.key)), q("unset")) << c.key << ": nothing while the log loads";
        c.set(false);
        EXPECT_EQ(CorvelModule::GetLogSetting(q(c.key)), q(c.off)) << c.key;
        c.set(true);
        EXPECT_EQ(CorvelModule::GetLogSetting(q(c.key)), q(c.on)) << c.key;
    }

    // The match window takes digits and Backspace; letters and signs are dropped.
    w.show();
    w.SetConfigSetupTab(6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    w.eqslPage().eQSLMatchMins.setText(QString());
    QTest::keyClicks(w.eqslPage().eQSLMatchMins.lineEdit(), q("1a-2x"));
    QTest::keyClick(w.eqslPage().eQSLMatchMins.lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(w.eqslPage().eQSLMatchMins.lineEdit(), q("5"));
    EXPECT_EQ(w.eqslPage().eQSLMatchMins.text(), q("15"));
}

TEST_F(QSLServiceOptionsTest, TheImageFolderButtonPutsTheChosenFolderIntoItsBox) {
    QSLeQSLPage& page = qslSetup().eqslPage();
    EXPECT_EQ(page.SelecteQSLImageFolder.caption(), q("Select"));
    EXPECT_EQ(page.SelecteQSLImageFolder.toolTipText(),
              q("click to select the folder in which downloaded eQSL images are stored"));
    EXPECT_EQ(page.eQSLImagesFrame.caption(), q("eQSL Images"));
    EXPECT_EQ(page.eQSLimagePathnameLabel.caption(), q("eQSL image folder pathname"));
    EXPECT_TRUE(page.eQSLImagesFrame.widget()->isAncestorOf(page.SelecteQSLImageFolder.widget()));
    page.eQSLimagePathname.setText(q("/srv/cards"));

    const std::size_t before = dialogs.calls().size();
    dialogs.answerFolder(QString());
    page.SelecteQSLImageFolder.onClick();
    EXPECT_EQ(page.eQSLimagePathname.text(), q("/srv/cards")) << "cancelled";
    ASSERT_EQ(dialogs.calls().size(), before + 1);
    EXPECT_EQ(dialogs.calls().back().kind, testsupport::DialogScript::Kind::Folder);
    EXPECT_EQ(dialogs.calls().back().text, q("Select the folder into which downloaded eQSL images will be stored"));
    EXPECT_EQ(dialogs.calls().back().defaultText, q("/srv/cards")) << "starts in the folder shown";

    dialogs.answerFolder(q("/srv/new cards"));
    page.SelecteQSLImageFolder.onClick();
    EXPECT_EQ(page.eQSLimagePathname.text(), q("/srv/new cards"));
}

// The box asks for an inbox file downloaded by hand: the main window's eQSL
// synchronisation button says so at once, and says what it fetches again
// when the box is cleared; another destination's tool tip is left alone.
TEST_F(QSLServiceOptionsTest, ThePromptForAnInboxFileRewordsTheeQSLSyncButtonAtOnce) {
    QWidget qslPage, logPage;
    QSLTab tab{&qslPage, &logPage};
    platform::forms::ControlArray<platform::forms::Frame> frames;
    platform::forms::ControlArray<platform::forms::Label> keys;
    platform::forms::ControlArray<platform::forms::Frame> online;
    tab.build(frames, keys, online);
    DXQSLModule::SetQueueTab(&tab);
    QSLTabLink queueTab;
    ScopedLink<QSLTabLink> queueScope{queueTab};
    queueTab.qslMode = QSLTabLink::kQSLModeEQSL;
    QSLeQSLPage& page = qslSetup().eqslPage();
    platform::forms::CommandButton& sync = tab.ProcessOnlineQSLCmd;

    page.ManualeQSLDownloadCheck.setValue(1);
    EXPECT_EQ(sync.toolTipText(), q("update the Log by inspecting an inbox file you have manually downloaded from eQSL"));
    page.ManualeQSLDownloadCheck.setValue(0);
    EXPECT_EQ(sync.toolTipText(), q("download QSLs from the specified eQSL user's inbox since the last check and update "
                                    "the log; if Ctrl is depressed, download all QSLs from the specified eQSL user's "
                                    "inbox and update the log"));

    queueTab.qslMode = QSLTabLink::kQSLModeLotW;
    sync.setToolTipText(q("LoTW's own"));
    page.ManualeQSLDownloadCheck.setValue(1);
    EXPECT_EQ(sync.toolTipText(), q("LoTW's own"));
    page.ManualeQSLDownloadCheck.setValue(0);

    // A stored prompt rewords the button as the window loads it.
    queueTab.qslMode = QSLTabLink::kQSLModeEQSL;
    sync.setToolTipText(q("as made"));
    platform::SettingsStore().saveSetting(q("Varnoke"), q("Configuration"), q("ManualeQSLDownload"), q("1"));
    platform::forms::destroyDefaultInstances();
    qslSetup();
    EXPECT_EQ(sync.toolTipText(), q("update the Log by inspecting an inbox file you have manually downloaded from eQSL"));

    // "PC has no internet connection" loaded lays out the QSL tab's LoTW
    // commands once the window is made.
    queueTab.qslMode = QSLTabLink::kQSLModeLotW;
    tab.PrintQSLQueueCmd.setCaption(q("as made"));
    platform::SettingsStore().saveSetting(q("Varnoke"), q("Configuration"), q("ManualQuery"), q("1"));
    platform::forms::destroyDefaultInstances();
    qslSetup();
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), q("Prep LoTW upload"));
    DXQSLModule::SetQueueTab(nullptr, &tab);
}

// Choosing a station location: its callsign and where it comes from, the
// log's setting, and the QSL tab's upload location only while the tab sends
// to LoTW; the empty first entry names no callsign.
TEST_F(QSLServiceOptionsTest, ChoosingAStationLocationShowsItsCallsignAndItsSource) {
    testsupport::writeFile(dir.file(q("station_data")),
                           "<StationDataFile>\n<StationData name=\"Home\"><CALL>K1ABC</CALL></StationData>\n"
                           "<StationData name=\"Club\"><CALL>[NONE]</CALL></StationData>\n</StationDataFile>\n");
    qputenv("TQSLDIR", dir.path().toUtf8());
    DXQSLModule::ResetTQSLState();
    DXQSLModule::UpdateLotWStationLocations();
    QSLLoTWPage& page = qslSetup().lotwPage();
    ASSERT_EQ(page.TQSLStationLocation.listCount(), 3);
    ASSERT_EQ(page.TQSLStationLocation.list(1), q("Club"));
    CorvelModule::CreateUpdateLogSetting(q("LotWStationLocation"), QString());
    QSLTabNotices notices;
    ScopedQSLTabNotices scope{notices};
    QSLTabLink queueTab;
    ScopedLink<QSLTabLink> queueScope{queueTab};
    queueTab.qslMode = QSLTabLink::kQSLModeEQSL;
    notices.setUploadLocation(q("before"));
    Common::SetDebug(true);
    struct Case {
        int index;
        int mode;
        const char* call;
        int source;
        const char* status;
        bool bold;
        const char* uploadLocation;
    } cases[] = {
        // The selector is sorted: "Club" comes first, though TQSL lists it second.
        {2, QSLTabLink::kQSLModeEQSL, "K1ABC", 0, "specified in Station Location", false, "before"},
        {1, QSLTabLink::kQSLModeLotW, "[NONE]", 1, "must be specified by user!", true, "Club"},
        {0, QSLTabLink::kQSLModeLotW, "", 0, "specified in Station Location", false, ""},
    };
    for (const Case& c : cases) {
        queueTab.qslMode = c.mode;
        page.TQSLStationLocation.setListIndex(c.index);
        EXPECT_EQ(page.StationLocationCallsign.text(), q(c.call)) << c.index;
        EXPECT_EQ(QSLSetupModule::GetLotWStationCallsignState(), c.source) << c.index;
        EXPECT_EQ(page.LotWStationCallsignStatusLabel.caption(), q(c.status)) << c.index;
        EXPECT_EQ(page.LotWStationCallsignStatusLabel.fontBold(), c.bold) << c.index;
        EXPECT_EQ(notices.uploadStationCallsign(), q(c.call)) << c.index;
        EXPECT_EQ(notices.uploadLocation(), q(c.uploadLocation)) << c.index;
        EXPECT_EQ(CorvelModule::GetLogSetting(q("LotWStationLocation")), page.TQSLStationLocation.text()) << c.index;
    }
    Common::SetDebug(false);
    QFile log(dir.file(q("ErrorLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(q("QSLSetup.TQSLStationLocation_Click, ListIndex = 1, station location = Club")))
        << text.toStdString();
    qunsetenv("TQSLDIR");
    DXQSLModule::ResetTQSLState();
}

// The station callsign is the operator's to type only while the station
// location names none: each accepted key leaves the callsign, as the box then
// reads it, with the log and on the QSL tab; a location's own callsign
// refuses every key with a message.
TEST_F(QSLServiceOptionsTest, TheStationCallsignIsTypedOnlyWhereTheLocationGivesNone) {
    QSLSetup& w = qslSetup();
    QSLLoTWPage& page = w.lotwPage();
    QSLTabNotices notices;
    ScopedQSLTabNotices scope{notices};
    w.show();
    w.SetConfigSetupTab(7);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    page.StationLocationCallsign.setText(q("[NONE]"));
    page.StationLocationCallsign.setSelStart(0);
    page.StationLocationCallsign.setSelLength(6);
    QSLSetupModule::SetLotWStationCallsignState(1);
    QTest::keyClicks(page.StationLocationCallsign.lineEdit(), q("k"));
    EXPECT_EQ(page.StationLocationCallsign.text(), q("K"));
    EXPECT_EQ(QSLSetupModule::GetLotWStationCallsignState(), 2);
    EXPECT_EQ(page.LotWStationCallsignStatusLabel.caption(), q("specified by user"));
    EXPECT_EQ(notices.uploadStationCallsign(), q("K"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LotWStationCallsign")), q("K")) << "the row is added";
    // Capitals, digits and "/" only; Backspace takes the last one back.
    QTest::keyClicks(page.StationLocationCallsign.lineEdit(), q("1-a b/p9"));
    EXPECT_EQ(page.StationLocationCallsign.text(), q("K1AB/P9"));
    QTest::keyClick(page.StationLocationCallsign.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(page.StationLocationCallsign.text(), q("K1AB/P"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LotWStationCallsign")), q("K1AB/P"));
    EXPECT_EQ(notices.uploadStationCallsign(), q("K1AB/P"));
    EXPECT_TRUE(dialogs.calls().empty()) << "refused keys say nothing";

    // A location whose certificate gives the callsign.
    page.TQSLStationLocation.addItem(q("Home"));
    page.TQSLStationLocation.setText(q("Home"));
    page.StationLocationCallsign.setText(q("W1AW"));
    QSLSetupModule::SetLotWStationCallsignState(0);
    dialogs.answerMsgBox(platform::vbOK);
    QTest::keyClick(page.StationLocationCallsign.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(page.StationLocationCallsign.text(), q("W1AW"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LotWStationCallsign")), q("K1AB/P")) << "the typed one stays stored";
    ASSERT_EQ(dialogs.calls().size(), 1U);
    EXPECT_EQ(dialogs.calls().back().title, q("Varnoke LoTW Configuration"));
    EXPECT_EQ(lastMessage(), q("The selected Callsign Certificate Home specifies Station Callsign W1AW; you cannot "
                               "specify a different Station Callsign"));

    // The membership age is a number of months.
    page.MaxLotWUploadAge.setText(QString());
    QTest::keyClicks(page.MaxLotWUploadAge.lineEdit(), q("1a-2"));
    QTest::keyClick(page.MaxLotWUploadAge.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(page.MaxLotWUploadAge.text(), q("1"));
}

// Run names what is wrong with the pathname before anything is started; the
// Club Log seconds box warns at every release over it, changed or not.
TEST_F(QSLServiceOptionsTest, RunRefusesAMissingPathnameAndIncludeSecondsWarnsOnRelease) {
    QSLSetup& w = qslSetup();
    // A name longer than any the system takes names no file at all.
    const QString tooLong = q("/tmp/") + QString(300, u'x');
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {q("   "), q("You haven't specified the pathname for TQSL.exe")},
        {q("  /no/such/tqsl "), q("File does not exist: /no/such/tqsl")},
        {q("/tmp"), q("File does not exist: /tmp")},
        {tooLong, q("Invalid pathname: ") + tooLong},
    };
    for (const Case& c : cases) {
        w.lotwPage().TQSLFolder.setText(c.path);
        dialogs.answerMsgBox(platform::vbOK);
        w.lotwPage().TQSLRunCmd.onClick();
        EXPECT_EQ(lastMessage(), c.message) << c.path.toStdString();
        EXPECT_EQ(dialogs.calls().back().title, q("Varnoke"));
    }

    w.show();
    w.SetConfigSetupTab(8);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    platform::forms::CheckBox& seconds = w.clubLogPage().ClubLogIncludeSecondsCheck;
    const int before = seconds.value();
    const std::size_t calls = dialogs.calls().size();
    dialogs.answerMsgBox(platform::vbOK);
    QTest::mouseClick(seconds.widget(), Qt::RightButton);
    EXPECT_EQ(seconds.value(), before) << "a right click leaves the value";
    ASSERT_EQ(dialogs.calls().size(), calls + 1);
    EXPECT_EQ(dialogs.calls().back().title, q("Varnoke Club Log automation"));
    EXPECT_TRUE(lastMessage().startsWith(q("If you've already uploaded QSOs from this Log to Club Log, you should direct "
                                           "Club Log to clear those QSOs")));
}

// "Config" shows the Configuration window on its first tab, in its normal
// state even when it was minimised.
TEST_F(QSLServiceOptionsTest, ConfigShowsTheConfigurationWindowOnItsFirstTab) {
    QSLGeneralPage& page = qslSetup().generalPage();
    EXPECT_EQ(page.ConfigLogCmd.caption(), q("Config"));
    EXPECT_EQ(page.ConfigLogCmd.toolTipText(), q("click to display the Configuration window"));
    // The window's first load: a station, its grid square, no audio folder.
    Common::SaveSetting(q("Varnoke"), q("Configuration"), q("Callsign"), q("K1ABC"));
    dialogs.answerInput(q("FN42"));
    dialogs.answerMsgBox(platform::vbOK);
    CorvelSetup& setup = corvelSetup();
    setup.SetupTab.setTab(2);
    setup.show();
    setup.setWindowState(1);
    page.ConfigLogCmd.onClick();
    EXPECT_TRUE(setup.visible());
    EXPECT_EQ(setup.SetupTab.tab(), 0);
    EXPECT_EQ(setup.windowState(), 0);
}

// The eQSL QTH nickname goes to the log unless the log's values are being
// loaded, and to the QSL tab's eQSL panel in every case.
TEST_F(QSLServiceOptionsTest, TheNicknameIsShownOnTheQSLTabWhileTheLogLoadsToo) {
    QWidget qslPage, logPage;
    QSLTab tab{&qslPage, &logPage};
    platform::forms::ControlArray<platform::forms::Frame> frames;
    platform::forms::ControlArray<platform::forms::Label> keys;
    platform::forms::ControlArray<platform::forms::Frame> online;
    tab.build(frames, keys, online);
    DXQSLModule::SetQueueTab(&tab);
    ASSERT_TRUE(tab.QSLMode.exists(QSLTabLink::kQSLModeEQSL));
    tab.QSLMode[QSLTabLink::kQSLModeEQSL].setValue(true);
    QSLTabNotices notices;
    ScopedQSLTabNotices scope{notices};
    QSLSetup& w = qslSetup();
    CorvelModule::CreateUpdateLogSetting(q("eQSLNickname"), q("Home"));
    w.IgnoreLogSettingChanges(true);
    w.eqslPage().eQSLNickname.setText(q("Portable"));
    w.IgnoreLogSettingChanges(false);
    EXPECT_EQ(CorvelModule::GetLogSetting(q("eQSLNickname")), q("Home"));
    EXPECT_TRUE(notices.uploadLocationShown());
    EXPECT_EQ(notices.uploadLocation(), q("Portable"));
    w.eqslPage().eQSLNickname.setText(QString());
    EXPECT_EQ(CorvelModule::GetLogSetting(q("eQSLNickname")), QString());
    EXPECT_FALSE(notices.uploadLocationShown());
    DXQSLModule::SetQueueTab(nullptr, &tab);
}

} // namespace
