// The QRZ logbook from the main window, against the fake logbook: a saved
// QSO goes to the logbook of its station callsign and is marked with the log
// ID the logbook gave it, and the log grid's pop-up commands delete it there
// and tell a refusal.
#include "MainWindowFixture.h"

#include "common/MessageWindows.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "online/OnlineModules.h"
#include "online/qrz/QRZLogbook.h"
#include "online/qrz/QRZStationCallsignKey.h"
#include "platform/core/OleDate.h"
#include "support/FakeQrzLogbook.h"
#include "support/UrlCatcher.h"
#include "qsl/QSLTab.h"
#include "logdb/links/QSLTabLink.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

// Runs uploads, deletions and confirmation syncs through the main window while a fake logbook
// answers for the web service. Where requests are made, the service address must first point at
// the fake, and a callsign with its key must be stored and selected. A command or a mouse click
// then starts the work, and the checks compare what the fake received with the items stored in the
// log. The log page's recordset is the shared state: the commands change its rows and the tests
// read them back.
QString qrzText(const char* text) { return QString::fromUtf8(text); }

class QRZLogbookRoadTest : public MainWindowTest {
protected:
    void TearDown() override {
        // Goes before the base class takes the window down, so that upload state left by one test
        // does not reach the next.
        ResetRealtimeUploadState();
        MainWindowTest::TearDown();
    }
    // Reads the record the log page's recordset stands on, so a test sees the stored value and not
    // the text in an entry field.
    static QString stored(int item) {
        return CorvelModule::GetQSOField(logPageDisplay().LogPosition.recordset(), item);
    }
    static QString message() { return Message::instance().Display.text().trimmed(); }
};

TEST_F(QRZLogbookRoadTest, ASavedQSOGoesToTheLogbookAndTheLogGridDeletesItThere) {
    FakeQrzLogbook fake;
    // 4242 is the ID to follow: the fake gives it out here, the log must store it, and the later
    // deletion must send it back.
    fake.setInsert(FakeQrzLogbook::Insert::Ok, qrzText("4242"));
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, qrzText("W1AW")}}}, platform::ole::fromParts(2024, 3, 5, 12, 0, 0));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    setting("Services", "QRZLogbookBaseURL", fake.baseURL());
    // The setting holds entries of the form <callsign|key>. The upload looks up K1ABC here, which
    // is why ABCD-1234 is expected in the KEY field below.
    CorvelModule::CreateUpdateLogSetting(qrzText("QRZLogKeys"), qrzText("<K1ABC|ABCD-1234>"));
    // The callsign is put into the combo by hand because the setting was written directly. The
    // next test fills the combo from the setting with LoadQRZLogbookKeys instead.
    qslSetup().qrzPage().QRZLogbookStationCallsignCombo.addItem(qrzText("K1ABC"));
    Options::SetQRZLogbookStationCallsignCombo(qrzText("K1ABC"));
    // The QSO was logged with a Call only, so this confirms that it carries the station callsign
    // whose key was stored; otherwise no key would match it.
    ASSERT_EQ(stored(Item::STATION_CALLSIGN), qrzText("K1ABC"));

    // Saved with the upload: the QSO as stored goes out, and its items then
    // record the logbook's answer.
    qsoItemPanels().Fieldbox[Item::Comment].setText(qrzText("tnx & 73"));
    CorvelModule::SetModified(true, qrzText("QRZLogbookRoadTest"));
    qsoCommands().SaveQSO(false, true);
    // An assertion and not an expectation, because form(0) below needs a first request to exist.
    ASSERT_EQ(fake.attempts(), 1);
    // The length counts the decoded text: "tnx & 73" is 8 characters. The ampersand is there on
    // purpose, since it separates fields in a form body and would cut the value short at "tnx " if
    // it were sent unescaped.
    EXPECT_TRUE(fake.form(0).queryItemValue(qrzText("ADIF"), QUrl::FullyDecoded).contains(qrzText("<NOTES:8>tnx & 73 ")));
    EXPECT_EQ(fake.form(0).queryItemValue(qrzText("KEY"), QUrl::FullyDecoded), qrzText("ABCD-1234"));
    EXPECT_EQ(stored(Item::Comment), qrzText("tnx & 73"));
    EXPECT_EQ(stored(Item::QRZcom_QSO_Upload_Status), qrzText("Y"));
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_LogID), qrzText("4242"));
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_QSL_Rcvd), qrzText("R"));
    EXPECT_FALSE(main.MainCommandInProgress());

    // Deleted from the logbook by its log ID.
    dialogs->answerMsgBox(platform::vbOK);
    // The answer to the message box has to be queued before the command runs, as the box comes up
    // inside this call.
    logPageDisplay().popQRZDelete_Click();
    ASSERT_EQ(fake.attempts(), 2);
    // The fake numbers inserts and deletions in one sequence, so the deletion is form 1.
    EXPECT_EQ(fake.form(1).queryItemValue(qrzText("LOGIDS")), qrzText("4242"));
    EXPECT_EQ(dialogs->calls().back().text, qrzText("QSO deleted from QRZ"));
    // Log ID and upload status are cleared together. The empty status is also the starting point
    // for the refused upload below.
    EXPECT_TRUE(stored(Item::APP_Varnoke_QRZcom_LogID).isEmpty());
    EXPECT_TRUE(stored(Item::QRZcom_QSO_Upload_Status).isEmpty());

    // Sent again from the pop-up menu, refused: told, nothing marked.
    fake.setInsert(FakeQrzLogbook::Insert::Duplicate);
    logPageDisplay().popQRZUpload_Click();
    // A refused request counts as an attempt too, so the third one shows that the QSO was really
    // sent again after its deletion.
    EXPECT_EQ(fake.attempts(), 3);
    EXPECT_EQ(message(), qrzText("Upload of QSO to QRZ Log did not succeed: Unable to add QSO to database: duplicate"));
    EXPECT_TRUE(stored(Item::QRZcom_QSO_Upload_Status).isEmpty());
    // The refusal has to release the command just as the successful save did.
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(errorLog().contains(qrzText("ABCD-1234"))) << "the key never reaches the error log";
}

// The log grid's pop-up QRZ commands name the logbook selected last.
TEST_F(QRZLogbookRoadTest, ThePopupQRZCommandsNameTheSelectedLogbook) {
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, qrzText("W1AW")}}}, platform::ole::fromParts(2024, 3, 5, 12, 0, 0));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    CorvelModule::CreateUpdateLogSetting(qrzText("QRZLogKeys"), qrzText("<K1ABC|ABCD-1234><N2B|EFGH-5678>"));
    QSLQRZPage& page = qslSetup().qrzPage();
    // Clearing before loading leaves the combo with the rows of the setting just written, in its
    // order: row 0 is K1ABC and row 1 is N2B.
    page.ClearQRZLogbookKeys();
    page.LoadQRZLogbookKeys();
    page.QRZLogbookStationCallsignCombo.setListIndex(1);
    EXPECT_EQ(logPageDisplay().popQRZUpload.caption(), qrzText("Upload to QRZ: N2B"));
    EXPECT_EQ(logPageDisplay().popQRZDelete.caption(), qrzText("Delete from QRZ: N2B"));
    // Going back to row 0 shows that the caption follows the selection both ways and does not keep
    // the first change.
    page.QRZLogbookStationCallsignCombo.setListIndex(0);
    EXPECT_EQ(logPageDisplay().popQRZUpload.caption(), qrzText("Upload to QRZ: K1ABC"));
}

// Covers two ways to find a confirmed QSO. W1AW already holds log ID 101 and is matched by it,
// while N2XYZ has no ID and is matched through the ADIF record the logbook sends for 202.
TEST_F(QRZLogbookRoadTest, SyncQRZQSLsOnTheQSLTabConfirmsTheLogsQSOsAndShowsThem) {
    FakeQrzLogbook fake;
    // OLE dates count in days, so begin + 1.0 / 24 is one hour later. N2XYZ therefore starts at
    // 13:00, the time_on of the record the fake returns.
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, qrzText("W1AW")}, {Item::APP_Varnoke_QRZcom_LogID, qrzText("101")}},
                                            {{Item::Call, qrzText("N2XYZ")}, {Item::QSO_Begin, dao::Value::date(begin + 1.0 / 24)}}},
                                           begin);
    // Has to exist before the sync, as it collects the paths the program opens; the results file
    // is expected among them.
    UrlCatcher opened;
    setting("Services", "QRZLogbookBaseURL", fake.baseURL());
    CorvelModule::CreateUpdateLogSetting(qrzText("QRZLogKeys"), qrzText("<K1ABC|ABCD-1234>"));
    qslSetup().qrzPage().QRZLogbookStationCallsignCombo.addItem(qrzText("K1ABC"));
    Options::SetQRZLogbookStationCallsignCombo(qrzText("K1ABC"));
    // An old stamp makes the change visible: a successful sync must replace it, and the failed one
    // further down must leave it as it is.
    CorvelModule::InitializeQRZLogSetting(qrzText("QRZGetQSLDate"), qrzText("1900-01-01"));
    fake.setLogIdsReply("RESULT=OK&COUNT=2&LOGIDS=101,202");
    fake.addRecord(qrzText("202"), qrzText("<call:5>N2XYZ <band:3>20M <mode:2>CW <qso_date:8>20240305 <time_on:4>1300 "
                                           "<app_qrzlog_logid:3>202 <eor>"));
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeQRZ].setValue(true);
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), qrzText("Sync QRZ QSLs"));
    ASSERT_TRUE(main.qsoCommands().ValidFields(false));

    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    // The IDs are fetched first, and full records are then asked for only where the log lacks the
    // ID: 101 is known, so the second request names 202 alone.
    ASSERT_EQ(fake.fetchOptions(), (QStringList{qrzText("STATUS:CONFIRMED,TYPE:LOGIDS"),
                                                qrzText("STATUS:CONFIRMED,TYPE:ADIF,LOGIDS:202")}));
    const QString results = databases() + qrzText("/QRZ_Results.txt");
    EXPECT_EQ(opened.paths(), QStringList{results});
    const QString text = QString::fromUtf8(testsupport::readFile(results));
    EXPECT_TRUE(text.contains(qrzText("QRZ Sync QSLs: 3 QSLs processed, 2 log entries updated, 0 errors")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(qrzText("ABCD-1234")));
    LogPageDisplay& page = main.logPageDisplay();
    EXPECT_EQ(page.FilterFrame.caption(), qrzText("Filter: confirmed via QRZ"));
    // A clone has its own current record, so the loop can walk the rows without moving the QSO
    // shown in the window.
    dao::Recordset shown = page.LogPosition.recordset().clone();
    EXPECT_EQ(shown.recordCount(), 2);
    for (shown.moveFirst(); !shown.eof(); shown.moveNext())
        EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::APP_Varnoke_QRZcom_QSL_Rcvd), qrzText("Y"));
    EXPECT_NE(CorvelModule::GetQRZLogSetting(qrzText("QRZGetQSLDate")), qrzText("1900-01-01"));
    EXPECT_FALSE(main.MainCommandInProgress());

    // The logbook gone: told, nothing marked, the stamp stays.
    const QString stamp = CorvelModule::GetQRZLogSetting(qrzText("QRZGetQSLDate"));
    fake.http().stop();
    // Emptied so that the text checked below can only come from the second run.
    Message::instance().Display.setText(QString());
    ASSERT_TRUE(main.qsoCommands().ValidFields(false)) << "the current QSO is shown again";
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton);
    EXPECT_TRUE(message().startsWith(qrzText("Unable to download from QRZ: "))) << message().toStdString();
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(qrzText("QRZGetQSLDate")), stamp);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QRZLogbookRoadTest, ALogbookAddedInTheQSLConfigurationTakesTenQSOsFromTheQSLTab) {
    FakeQrzLogbook fake;
    // Counting starts after the given number: the first insert gets 7001 and the tenth 7010, the
    // two ends checked below.
    fake.setCountingLogIds(7000);
    const std::vector<ItemValues> qsos(10, ItemValues{{Item::Call, qrzText("W1AW")}});
    CorvelMain& main = startWithLoggedQSOs(qsos, platform::ole::fromParts(2024, 3, 5, 12, 0, 0));
    UrlCatcher opened;
    setting("Services", "QRZLogbookBaseURL", fake.baseURL());
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));

    // A callsign typed in lower case (it shows in capitals), the key typed
    // (and shown masked).
    QSLSetup& setup = qslSetup();
    setup.show();
    QTest::mouseClick(setup.qrzPage().AddQRZLogbookKeyCmd.widget(), Qt::LeftButton);
    QRZStationCallsignKey& dialog = qrzStationCallsignKey();
    ASSERT_TRUE(dialog.visible());
    QTest::keyClicks(dialog.StationCallsign.lineEdit(), qrzText("k1abc"));
    // The key is typed in lower case as well, yet the upload must send it in capitals, as the KEY
    // check below shows.
    QTest::keyClicks(dialog.QRZLogbookAPIKey.lineEdit(), qrzText("abcd-1234"));
    EXPECT_EQ(dialog.QRZLogbookAPIKey.lineEdit()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(dialog.OKCmd.widget(), Qt::LeftButton);
    // OK must add the callsign, select it and pass it on to the options, since nothing else in
    // this test chooses a logbook before the upload.
    ASSERT_EQ(setup.qrzPage().QRZLogbookStationCallsignCombo.text(), qrzText("K1ABC"));
    ASSERT_EQ(Options::QRZLogbookStationCallsignCombo(), qrzText("K1ABC"));
    setup.hide();

    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeQRZ].setValue(true);
    ASSERT_TRUE(main.qsoCommands().ValidFields(false));
    // With the QRZ mode selected, the button that otherwise prints the queue uploads instead, with
    // one request for each of the ten QSOs.
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);

    EXPECT_EQ(fake.attempts(), 10);
    EXPECT_EQ(fake.form(0).queryItemValue(qrzText("KEY"), QUrl::FullyDecoded), qrzText("ABCD-1234"));
    const QString results = QRZModule::UploadResultsPathname();
    EXPECT_EQ(opened.paths(), QStringList{results});
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(results))
                    .contains(qrzText("Report: QSOs to upload: 10, uploaded 10, inserted 10")));
    LogPageDisplay& page = main.logPageDisplay();
    EXPECT_EQ(page.FilterFrame.caption(), qrzText("QRZ Log Upload"));
    dao::Recordset shown = page.LogPosition.recordset().clone();
    EXPECT_EQ(shown.recordCount(), 10);
    QStringList ids;
    for (shown.moveFirst(); !shown.eof(); shown.moveNext())
        ids << CorvelModule::GetQSOField(shown, Item::APP_Varnoke_QRZcom_LogID);
    // The rows need not come in upload order. Sorting as text is enough because the IDs have four
    // digits, so text order and number order agree.
    ids.sort();
    EXPECT_EQ(ids.first(), qrzText("7001"));
    EXPECT_EQ(ids.last(), qrzText("7010"));
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(errorLog().contains(qrzText("ABCD-1234"))) << "the key never reaches the error log";
}

} // namespace
