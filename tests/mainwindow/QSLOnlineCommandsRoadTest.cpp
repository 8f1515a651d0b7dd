// The log grid's one-QSO online commands and Update from LoTW in the main
// window: the Club Log and QRZ commands mark a QSO only when the service took
// it (and say why it did not), Update from LoTW asks
// LoTW about exactly the logged QSO, and without internet it leaves the query,
// its password masked, on the clipboard.
#include "MainWindowFixture.h"

#include "LoggedQSOs.h"
#include "awards/LotWUpdateForm.h"
#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/ShellNotices.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineModules.h"
#include "online/OnlineQSLSync.h"
#include "platform/forms/DefaultInstance.h"
#include "online/ServiceNotices.h"
#include "platform/core/OleDate.h"
#include "platform/sys/Clipboard.h"
#include "qsl/online/QSLOnlineCommands.h"
#include "qsl/QSLTab.h"
#include "support/FakeHttpService.h"
#include "support/UrlCatcher.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QCoreApplication>
#include <QMutexLocker>
#include <QProgressBar>
#include <QTest>
#include <QTimer>


namespace {

QString u8text(const char* text) { return QString::fromUtf8(text); }

// Each test queues the dialog answers it expects, starts the program through startWith, calls a
// command's handler directly and reads the outcome once the handler has returned. Results are read
// from three places: the grid's recordset through stored(), the message window through message(),
// and the error log.
class QSLOnlineCommandsTest : public MainWindowTest {
protected:
    // The uploaders are set on the modules, not on an object of the test, and some are lambdas
    // that hold references to a test's local variables. They have to go before the next test
    // starts, or an upload there could call a lambda whose variables no longer exist.
    void TearDown() override {
        ResetRealtimeUploadState();
        MainWindowTest::TearDown();
    }
    // The program with a log of the QSOs, shown.
    CorvelMain& startWith(const std::vector<ItemValues>& qsos) {
        // A QSO begins at 2024-03-05 12:00:00 unless its own items give a QSO_Begin. The LoTW
        // tests rely on this: the query's qso_starttime is expected to be 12:00:00, and the
        // records sent back carry 20240305 and 120000.
        CorvelMain& main = startWithLoggedQSOs(qsos, platform::ole::fromParts(2024, 3, 5, 12, 0, 0));
        clock.advance(250);
        main.show();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.window()));
        return main;
    }
    // An item of the current QSO as stored.
    static QString stored(int item) {
        // Reads the row the grid stands on from its recordset, not from the item panels, so a
        // value typed but not yet saved does not count as stored.
        return CorvelModule::GetQSOField(logPageDisplay().LogPosition.recordset(), item);
    }
    // Returned as std::string so that it compares directly with a plain literal and a failed
    // comparison prints readable text.
    static std::string message() { return Message::instance().Display.text().trimmed().toStdString(); }
    // The QRZ logbook of the station callsign selected on the QSL configuration.
    static void selectQRZLogbook(const QString& call) {
        // The callsign is put in the combo's list before it is made the selected logbook. No key
        // is given for that logbook, which the missing-key checks depend on.
        qslSetup().qrzPage().QRZLogbookStationCallsignCombo.addItem(call);
        Options::SetQRZLogbookStationCallsignCombo(call);
    }
};

} // namespace

// The stages share one QSO and build on each other, so their order matters. The refusals come
// while nothing is marked yet, "has not been submitted to QRZ" can be seen only before the QRZ
// upload, and the last deletion needs the log ID which that upload stored.
TEST_F(QSLOnlineCommandsTest, TheClubLogAndQRZCommandsMarkAQSOOnlyWhenTheServiceTookIt) {
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    LogPageDisplay& page = main.logPageDisplay();
    // Lower case on purpose: the uploader further down must receive K1ABC in the record's
    // STATION_CALLSIGN.
    Options::SetClubLogCallsign(u8text("k1abc"));
    selectQRZLogbook(u8text("K1ABC"));

    // Club Log without its application key: said, and nothing marked. The
    // QRZ logbook without a key for the selected logbook: logged, nothing
    // sent or marked.
    page.popClubLogUpload_Click();
    EXPECT_EQ(message(), "Upload QSO to Club Log failed: Club Log needs its application key: set "
                         "Services\\ClubLogAPIKey in the settings");
    EXPECT_TRUE(stored(Item::APP_Varnoke_ClubLog).isEmpty());
    page.popQRZUpload_Click();
    EXPECT_TRUE(errorLog().contains(u8text("QRZModule.UploadQSO: no QRZ Key in K1ABC")));
    EXPECT_TRUE(stored(Item::QRZcom_QSO_Upload_Status).isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());

    // Nothing happens while another command runs.
    Message::instance().Display.setText(QString());
    // The flag is raised by hand, as if another command were running. The message window was
    // emptied just before, because the text of the earlier failed upload would otherwise still be
    // there and hide whether these clicks wrote anything.
    main.SetCommandInProgress(true);
    page.popClubLogUpload_Click();
    page.popQRZDelete_Click();
    EXPECT_TRUE(message().empty());
    // A refused command must leave the flag as it found it. Clearing it would release the window
    // while the other command still runs.
    EXPECT_TRUE(main.MainCommandInProgress());
    main.SetCommandInProgress(false);

    // With the services' uploaders: the QSO goes with the account's callsign
    // in capitals, and its items record the upload.
    QString clubLogAccount;
    // Takes the place of the transmission to Club Log: the command hands over the QSO record, and
    // returning true means the service took it. Capturing clubLogAccount by reference works
    // because the upload has finished when the click handler returns.
    ClubLogModule::SetRealtimeUploader([&](const QSORecord& qso) {
        clubLogAccount = qso[Item::STATION_CALLSIGN];
        return true;
    });
    page.popClubLogUpload_Click();
    EXPECT_EQ(stored(Item::APP_Varnoke_ClubLog), u8text("Y"));
    EXPECT_EQ(stored(Item::APP_Varnoke_ClubLog_QSL_Rcvd), u8text("R"));
    // The date is the day of the upload by the test's clock, not the QSO's own 2024-03-05.
    // Comparing the beginning only leaves the time of day out of it.
    EXPECT_TRUE(stored(Item::APP_Varnoke_ClubLogDate).startsWith(u8text("2024-04-01"))) << stored(Item::APP_Varnoke_ClubLogDate).toStdString();
    EXPECT_EQ(clubLogAccount, u8text("K1ABC"));

    // The answer has to be queued before the click, since the box is shown and answered inside the
    // handler.
    dialogs->answerMsgBox(platform::vbOK);
    page.popQRZDelete_Click();
    EXPECT_EQ(dialogs->calls().back().text, u8text("This QSO has not been submitted to QRZ"));
    EXPECT_EQ(dialogs->calls().back().title, u8text("Varnoke QRZ QSO Deletion"));

    // The second parameter is an output: the ID written there, 987654, is the one the command must
    // store with the QSO. With this uploader in place the upload succeeds although the K1ABC
    // logbook still has no key.
    QRZModule::SetRealtimeUploader([](const QSORecord&, QString& logId) {
        logId = u8text("987654");
        return true;
    });
    page.popQRZUpload_Click();
    EXPECT_EQ(stored(Item::QRZcom_QSO_Upload_Status), u8text("Y"));
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_LogID), u8text("987654"));
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_QSL_Rcvd), u8text("R"));
    EXPECT_EQ(message(), "Upload of QSO to QRZ Log succeeded: QSO inserted");

    // A deletion from a logbook without a key is refused and changes nothing.
    dialogs->answerMsgBox(platform::vbOK);
    // The QSO now counts as submitted, so the deletion gets past the check that stopped it before
    // and reaches the logbook's key. The log ID and the upload status must survive the refusal,
    // because the QSO is still in the QRZ logbook.
    page.popQRZDelete_Click();
    EXPECT_EQ(dialogs->calls().back().text, u8text("QSO not deleted from QRZ: ConfigError"));
    EXPECT_EQ(message(), "Can't delete QSO from QRZ: no QRZ Key specified");
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_LogID), u8text("987654"));
    EXPECT_EQ(stored(Item::QRZcom_QSO_Upload_Status), u8text("Y"));
    EXPECT_FALSE(main.MainCommandInProgress());
}

// The QSO is given the log ID 55 so that it looks uploaded to QRZ. Without it the deletion could
// be refused as "not submitted", and the test would not show that the leading ! is what stops it.
TEST_F(QSLOnlineCommandsTest, AQSOWhoseCallBeginsWithABangIsNeitherUploadedNorDeleted) {
    CorvelMain& main = startWith({{{Item::Call, u8text("!W1AW")}, {Item::APP_Varnoke_QRZcom_LogID, u8text("55")}}});
    Options::SetClubLogCallsign(u8text("K1ABC"));
    selectQRZLogbook(u8text("K1ABC"));
    int uploads = 0;
    // Counts the call and reports success, as ++uploads is at least 1. If the command did reach
    // the uploader, both the count and the Club Log item checked below would give it away.
    ClubLogModule::SetRealtimeUploader([&](const QSORecord&) { return ++uploads > 0; });
    main.logPageDisplay().popClubLogUpload_Click();
    EXPECT_EQ(message(), "Can't upload to Club Log: callsigns that begin with ! are not enabled for upload");
    main.logPageDisplay().popQRZDelete_Click(); // no box at all
    main.logPageDisplay().popClubLogDelete_Click();
    EXPECT_EQ(uploads, 0);
    EXPECT_TRUE(stored(Item::APP_Varnoke_ClubLog).isEmpty());
    EXPECT_EQ(stored(Item::APP_Varnoke_QRZcom_LogID), u8text("55"));
}

TEST_F(QSLOnlineCommandsTest, UpdateFromLoTWAsksAboutTheLoggedQSOAndWithoutInternetLeavesAMaskedQuery) {
    QMutex mutex;
    // The number in an ADIF tag is the length of the value after it, so a changed value needs a
    // changed number: W1AW/4 is six characters, hence CALL:6. The call, band, mode, date and time
    // repeat those of the logged QSO, so that the record can be matched to it.
    const QByteArray report = "ARRL Logbook of the World Status Report\r\n<APP_LoTW_NUMREC:1>1\r\n<eoh>\r\n"
                              "<STATION_CALLSIGN:5>K1ABC<CALL:6>W1AW/4<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240305"
                              "<TIME_ON:6>120000<QSL_RCVD:1>Y<QSLRDATE:8>20240309<eor>\r\n";
    // The same report answers whatever is asked, so a wrong query would go unnoticed here. That is
    // why the recorded requests are examined item by item afterwards.
    FakeHttpService lotw([&](const FakeHttpService::Request&) {
        QMutexLocker lock(&mutex);
        return FakeHttpService::Reply{200, report, 0, "application/x-arrl-adif"};
    });
    UrlCatcher opened;
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW/4")}}});
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    Options::SetLotWName(u8text("k1abc"));
    // A raw & would end the password parameter in the query, so it has to be sent as p%26ss. This
    // is also the form searched for in the error log and on the clipboard, where a leaked query
    // would show it.
    Options::SetLotWPassword(u8text("p&ss"));

    main.logPageDisplay().popLoWUpdate_Click();
    QList<FakeHttpService::Request> gets;
    // The access check sends a HEAD to the same service, so the GETs are picked out before they
    // are counted.
    for (const FakeHttpService::Request& r : lotw.requests())
        if (r.method == "GET")
            gets << r;
    // Fatal, because the checks below index the first request.
    ASSERT_EQ(gets.size(), 1);
    EXPECT_EQ(gets[0].path, u8text("/lotwuser/lotwreport.adi"));
    EXPECT_EQ(gets[0].query.queryItemValue(u8text("qso_callsign"), QUrl::FullyDecoded), u8text("W1AW/4"));
    EXPECT_EQ(gets[0].query.queryItemValue(u8text("qso_starttime"), QUrl::FullyDecoded), u8text("12:00:00"));
    EXPECT_EQ(gets[0].query.queryItemValue(u8text("qso_owncall"), QUrl::FullyDecoded), u8text("K1ABC"));
    EXPECT_EQ(gets[0].query.queryItemValue(u8text("password"), QUrl::FullyDecoded), u8text("p&ss"));
    EXPECT_EQ(opened.paths(), QStringList{databases() + u8text("/LotW_UpdateSingle_Results.txt")});
    EXPECT_EQ(CorvelModule::GetQSOField(main.logPageDisplay().LogPosition.recordset(), Item::APP_Varnoke_LotW_QSL_RCVD),
              u8text("Y"));
    EXPECT_FALSE(main.MainCommandInProgress());
    // The whole query may be logged for diagnosis, but not with the password in it.
    EXPECT_FALSE(errorLog().contains(u8text("p%26ss")));

    // No internet: the query for the other PC, its password masked; Cancel ends it.
    Options::SetManualQueryCheck(true);
    dialogs->answerMsgBox(platform::vbCancel);
    main.logPageDisplay().popLoWUpdate_Click();
    const QString clip = platform::sys::clipboardText();
    EXPECT_TRUE(clip.contains(u8text("password=********"))) << clip.toStdString();
    EXPECT_FALSE(clip.contains(u8text("p%26ss")));
    EXPECT_TRUE(clip.contains(u8text("qso_callsign=W1AW%2F4")));
    EXPECT_EQ(dialogs->calls().back().title, u8text("Varnoke Update from LotW (no internet)"));
    EXPECT_TRUE(dialogs->calls().back().text.contains(u8text("replace ******** by your LotW password")));
    // One GET and one HEAD make two requests in total. The second update, made without internet,
    // must add neither.
    EXPECT_EQ(lotw.requests().size(), gets.size() + 1); // the access check's HEAD of the first update only
    EXPECT_FALSE(main.MainCommandInProgress());
    // Under LoTW the button is offered only with internet.
    qslTab().QSLMode[QSLTabLink::kQSLModeLotW].setValue(true);
    // The manual query option is still on from the step above. Turning it off must bring the
    // button back at once, without the LoTW mode being chosen again.
    EXPECT_FALSE(qslOnlineCommands().UpdateFromLotWCmd.visible());
    Options::SetManualQueryCheck(false);
    EXPECT_TRUE(qslOnlineCommands().UpdateFromLotWCmd.visible());
}

TEST_F(QSLOnlineCommandsTest, UpdateFromLoTWPutsACaptureWindowKeptOnTopInFrontAgain) {
    FakeHttpService lotw([](const FakeHttpService::Request&) {
        return FakeHttpService::Reply{200, "ARRL Logbook of the World Status Report\r\n<eoh>\r\n", 0,
                                      "application/x-arrl-adif"};
    });
    UrlCatcher opened;
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    Options::SetLotWName(u8text("k1abc"));
    Options::SetLotWPassword(u8text("pass"));
    main.ShowCaptureWindow();
    Options::SetCaptureOnTopCheck(true);
    // Takes the capture window out of its place on top while the option still asks for it. The
    // command has to restore what the option says, not what it found.
    capture().setTopmost(false);
    // Still shown, topmost, from an earlier operation.
    onlineQSLSync().show();
    onlineQSLSync().setTopmost(true);

    main.logPageDisplay().popLoWUpdate_Click();
    EXPECT_TRUE(capture().topmost());
    // The progress window came in front once and does not stay above the others.
    EXPECT_FALSE(onlineQSLSync().topmost());
    EXPECT_FALSE(main.MainCommandInProgress());
    Options::SetCaptureOnTopCheck(false);
}

TEST_F(QSLOnlineCommandsTest, CheckLoTWQueueWithCtrlOpensTheStatusPageOnce) {
    UrlCatcher opened;
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    setting("Services", "LoTWBaseURL", u8text("https://lotw.example"));
    QSLOnlineCommands& commands = qslOnlineCommands();
    // The counter runs on from whatever happened during the start, so it is compared with its
    // value just before the command and not with zero.
    const int focusMoves = shellNotices().focusTrapMoves();
    // The click handler gets no key state of its own, so the mouse press has to come first and
    // leave it behind. In the third-last argument 1 is Shift, 2 is Ctrl and 4 is Alt, and they add
    // up: 3 is Ctrl+Shift.
    commands.CheckLoTWQueueCmd_MouseDown(1, 2, 0, 0);
    commands.CheckLoTWQueueCmd_Click();
    EXPECT_EQ(shellNotices().focusTrapMoves(), focusMoves) << "the page opens; the focus stays";
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), u8text("https://lotw.example/logbook-queue-status"));
    EXPECT_FALSE(main.MainCommandInProgress());
}

// Check LoTW Queue while LoTW never sends its page: after a moment the
// progress window offers Abort, which ends the wait at once and leaves
// "aborted" in the queue-delay label; no box is shown.
TEST_F(QSLOnlineCommandsTest, CheckLoTWQueueOnAnUnansweredPageIsAbortedFromTheProgressWindow) {
    QMutex mutex;
    int pageRequests = 0;
    // The HEAD is answered at once so that the access check passes and the command gets as far as
    // the download. The page itself is held back 600000 ms, ten minutes, far beyond both the
    // download's own time-out and the ten seconds allowed below.
    FakeHttpService lotw([&](const FakeHttpService::Request& r) {
        if (r.method == "HEAD")
            return FakeHttpService::Reply{200, QByteArray(), 0, "text/html"};
        QMutexLocker locked(&mutex);
        ++pageRequests;
        return FakeHttpService::Reply{200, "<html></html>", 600000, "text/html"}; // no answer within the test
    });
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    const size_t asked = dialogs->calls().size();
    bool offered = false;
    // The click handler does not return until the wait is over, so the press on Abort has to come
    // from a timer that fires during that wait. Each tick gives up quietly while something is not
    // ready yet, and the next one tries again 50 ms later.
    QTimer press;
    press.setInterval(50);
    QObject::connect(&press, &QTimer::timeout, [&] {
        {
            // The handler of the service changes pageRequests under this lock. The inner block
            // releases it before the window is touched, so that the service is not held up by the
            // click.
            QMutexLocker locked(&mutex);
            if (pageRequests == 0)
                return;
        }
        // Asks whether the window exists before onlineQSLSync() is used, so that the polling does
        // not itself bring the window into being.
        if (!platform::forms::hasDefaultInstance<OnlineQSLSync>())
            return;
        OnlineQSLSync& window = onlineQSLSync();
        if (!window.visible() || !window.AbortCmd.visible() || !window.AbortCmd.enabled())
            return;
        // The caption is read before the click, as Abort ends the operation and closes the window.
        // The timer is stopped first as well, so that no second press can follow.
        offered = window.Info1.caption() == u"Downloading LoTW's Queue Status";
        press.stop();
        QTest::mouseClick(window.AbortCmd.widget(), Qt::LeftButton);
    });
    QElapsedTimer waited;
    waited.start();
    press.start();
    QSLOnlineCommands& commands = qslOnlineCommands();
    const int focusMoves = shellNotices().focusTrapMoves();
    commands.CheckLoTWQueueCmd_MouseDown(1, 0, 0, 0);
    commands.CheckLoTWQueueCmd_Click();
    press.stop();
    EXPECT_EQ(shellNotices().focusTrapMoves(), focusMoves + 1) << "the check parks the focus first";
    EXPECT_TRUE(offered) << "Abort was offered while LoTW was waited for";
    EXPECT_LT(waited.elapsed(), 10000) << "the download's own time-out is a minute of silence";
    EXPECT_EQ(commands.UploadInfo[3].caption(), u8text("aborted"));
    EXPECT_EQ(dialogs->calls().size(), asked);
    EXPECT_FALSE(OnlineQSLSyncShown());
    EXPECT_TRUE(main.qslTab().QSLModeFrame.enabled());
    EXPECT_FALSE(main.MainCommandInProgress());
}

// The services know nothing of the window: they write to the shared ServiceNotices object, and the
// QSL tab takes the changes from there. The test plays the part of the services and looks at the
// controls right after each call.
TEST_F(QSLOnlineCommandsTest, WhatTheServicesTellIsShownOnTheQSLTab) {
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    Online::ServiceNotices& notices = Online::serviceNotices();
    notices.setOperationCaption(u8text("LotW operations"));
    EXPECT_EQ(main.qslTab().ProcessFrame[0].caption(), u8text("LotW operations"));
    notices.setDestinationsEnabled(false);
    EXPECT_FALSE(main.qslTab().QSLModeFrame.enabled());
    notices.setDestinationsEnabled(true);
    EXPECT_TRUE(main.qslTab().QSLModeFrame.enabled());
    // An upload label takes its caption; an empty tip leaves the one it had.
    platform::forms::Label& delay = main.qslOnlineCommands().UploadInfo[3];
    notices.setUploadInfo(3, u8text("1h 5m 30s"), u8text("as of 12:00"));
    notices.setUploadInfo(3, u8text("5m"), QString());
    EXPECT_EQ(delay.caption(), u8text("5m"));
    EXPECT_EQ(delay.toolTipText(), u8text("as of 12:00"));
    notices.setUploadInfo(9, u8text("no such label"), QString()); // ignored
}

TEST_F(QSLOnlineCommandsTest, AltCredShowsTheCreditsPageFromALocalCopyWithoutTheLoginInABrowser) {
    FakeHttpService lotw([](const FakeHttpService::Request&) {
        return FakeHttpService::Reply{200, "<html><body>Card 12345: DXCC credit granted</body></html>", 0, "text/html"};
    });
    UrlCatcher opened;
    // The trailing letter of the credit number is not part of the card number: 12345C must be
    // asked for as card=12345.
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}, {Item::APP_Varnoke_DXCCCreditNumber, u8text("12345C")}}});
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    Options::SetLotWName(u8text("k1abc"));
    Options::SetLotWPassword(u8text("p&ss"));
    QSLTab& tab = qslTab();
    tab.DisplayCreditCmd_MouseDown(1, 4, 0, 0);
    tab.DisplayCreditCmd_Click();
    ASSERT_EQ(lotw.requests().size(), 1);
    const FakeHttpService::Request asked = lotw.requests()[0];
    EXPECT_EQ(asked.path, u8text("/lotwuser/carddetail"));
    EXPECT_EQ(asked.query.queryItemValue(u8text("card")), u8text("12345"));
    EXPECT_EQ(asked.query.queryItemValue(u8text("password"), QUrl::FullyDecoded), u8text("p&ss"));
    const QString local = databases() + u8text("/DXCC Credit Detail.htm");
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.paths(), QStringList{local});
    EXPECT_TRUE(testsupport::readFile(local).contains("DXCC credit granted"));
    // The login goes out with the program's own request. The browser gets just the saved copy, so
    // the password cannot end up in its address line or history.
    EXPECT_FALSE(opened.urls[0].toString().contains(u8text("password")));
    EXPECT_FALSE(main.MainCommandInProgress());

    // Without the account's password nothing is asked.
    Options::SetLotWPassword(QString());
    dialogs->answerMsgBox(platform::vbOK);
    tab.DisplayCreditCmd_MouseDown(1, 4, 0, 0);
    tab.DisplayCreditCmd_Click();
    EXPECT_EQ(dialogs->calls().back().text, u8text("Specify your LotW Password in the QSL Configuration window's LotW tab"));
    // Still the one request of the first click: the missing password is noticed before anything is
    // sent.
    EXPECT_EQ(lotw.requests().size(), 1);
}

TEST_F(QSLOnlineCommandsTest, UpdateFromLoTWOverTheLogPageDisplayWritesOneStatusLinePerQSO) {
    QMutex mutex;
    FakeHttpService lotw([&](const FakeHttpService::Request& r) {
        QMutexLocker lock(&mutex);
        const QByteArray call = r.query.queryItemValue(u8text("qso_callsign"), QUrl::FullyDecoded).toUtf8();
        // The record must carry the time in ADIF form, so the colons are taken out: 12:00:00
        // becomes 120000, the six characters that TIME_ON:6 announces. Echoing the time asked for
        // makes the record match the QSO in question.
        const QByteArray time = r.query.queryItemValue(u8text("qso_starttime"), QUrl::FullyDecoded).remove(u':').toUtf8();
        // LoTW holds the first QSO only.
        const QByteArray record = call != "W1AW" ? QByteArray()
                                                 : "<STATION_CALLSIGN:5>K1ABC<CALL:4>W1AW<BAND:3>20M<MODE:2>CW"
                                                   "<QSO_DATE:8>20240305<TIME_ON:6>" + time + "<QSL_RCVD:1>Y<eor>\r\n";
        return FakeHttpService::Reply{200,
                                      "ARRL Logbook of the World Status Report\r\n<APP_LoTW_NUMREC:1>" +
                                          QByteArray(record.isEmpty() ? "0" : "1") + "\r\n<eoh>\r\n" + record,
                                      0, "application/x-arrl-adif"};
    });
    UrlCatcher opened;
    // Dates are counted in days, so 1.0 / 24 is one hour: the three QSOs begin at 12:00, 13:00 and
    // 14:00, the times looked for in the results file.
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}, {Item::QSO_Begin, dao::Value::date(begin)}},
                                  {{Item::Call, u8text("N2XYZ")}, {Item::QSO_Begin, dao::Value::date(begin + 1.0 / 24)}},
                                  {{Item::Call, u8text("K3ABC")}, {Item::QSO_Begin, dao::Value::date(begin + 2.0 / 24)}}});
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    Options::SetLotWName(u8text("k1abc"));
    Options::SetLotWPassword(u8text("secret"));
    // The update window's bar, read at each step it takes.
    QList<double> progress;
    platform::forms::ProgressBar& bar = lotWUpdateForm().LotWUpdateProgress;
    // The bar is finished and its window hidden when the command returns, so its values are
    // collected as they change. With three QSOs and a maximum of 1000 the steps are 333.33, 666.67
    // and 1000. They are read from the form's control because the Qt bar keeps whole numbers only.
    QObject::connect(bar.progressBar(), &QProgressBar::valueChanged, [&] {
        EXPECT_TRUE(lotWUpdateForm().visible());
        EXPECT_EQ(bar.max(), 1000);
        progress << bar.value();
    });
    dialogs->answerMsgBox(platform::vbYes);
    qslOnlineCommands().UpdateFromLotWCmd_Click();
    EXPECT_EQ(dialogs->calls().back().text, u8text("Update the LotW status of all 3 QSOs in the Log Page Display?"));
    ASSERT_EQ(progress.size(), 3);
    for (int done = 1; done <= 3; ++done)
        EXPECT_NEAR(progress[done - 1], 1000.0 * done / 3, 1e-9) << done;
    EXPECT_FALSE(lotWUpdateForm().visible());
    const QString results = databases() + u8text("/LotW_UpdateMultiple_results.txt");
    EXPECT_EQ(opened.paths(), QStringList{results});
    const QString text = QString::fromUtf8(testsupport::readFile(results));
    // The heading must come once for the whole run and not once for each QSO.
    EXPECT_EQ(text.count(u8text("Update from LoTW  ")), 1) << text.toStdString();
    // The service answered with a count of 0 and no record for this call, which is what "not
    // accepted" reports. W1AW got a record and must have no such line.
    EXPECT_TRUE(text.contains(u8text("2024-03-05 13:00:00 N2XYZ 20M CW : not accepted"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u8text("2024-03-05 14:00:00 K3ABC 20M CW : not accepted"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u8text("W1AW 20M CW : not accepted"))) << text.toStdString();
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(qslTab().QSLModeFrame.enabled());
    // The display must show the three QSOs again, not just the one worked on last.
    EXPECT_EQ(main.logPageDisplay().LogPosition.recordset().recordCount(), 3);
}

TEST_F(QSLOnlineCommandsTest, AbortDuringUpdateFromLoTWStopsAfterTheQSOInProgressAndPutsTheFilterBack) {
    // Abort is posted to the application's event loop and not called here, since the handler may
    // run on another thread than the windows. The press is then handled while the command is
    // waiting, as a real click would be.
    FakeHttpService lotw([&](const FakeHttpService::Request& r) {
        // The operator presses Abort while LoTW answers about the second QSO.
        if (r.query.queryItemValue(u8text("qso_callsign")) == u8text("N2XYZ"))
            QMetaObject::invokeMethod(qApp, [] { lotWUpdateForm().AbortCmd_Click(); }, Qt::QueuedConnection);
        return FakeHttpService::Reply{200, "ARRL Logbook of the World Status Report\r\n<APP_LoTW_NUMREC:1>0\r\n<eoh>\r\n",
                                      0, "application/x-arrl-adif"};
    });
    UrlCatcher opened;
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    startWith({{{Item::Call, u8text("W1AW")}, {Item::QSO_Begin, dao::Value::date(begin)}},
               {{Item::Call, u8text("N2XYZ")}, {Item::QSO_Begin, dao::Value::date(begin + 1.0 / 24)}},
               {{Item::Call, u8text("K3ABC")}, {Item::QSO_Begin, dao::Value::date(begin + 2.0 / 24)}}});
    // The filter lets the three 20M QSOs through, so it does not change what is updated. It is set
    // for its caption, which must be back after the aborted run.
    ASSERT_TRUE(CorvelModule::FilterDisplay(u8text("Band = '20M'"), u8text("Filter: 20M"), false));
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    Options::SetLotWName(u8text("k1abc"));
    Options::SetLotWPassword(u8text("secret"));
    dialogs->answerMsgBox(platform::vbYes);
    qslOnlineCommands().UpdateFromLotWCmd_Click();

    QStringList asked;
    // Requests without a callsign, such as the access check, are left out. N2XYZ was in progress
    // at the press and is in the list; K3ABC would have been next and must not be.
    for (const FakeHttpService::Request& request : lotw.requests())
        if (request.query.hasQueryItem(u8text("qso_callsign")))
            asked << request.query.queryItemValue(u8text("qso_callsign"));
    EXPECT_TRUE(asked.contains(u8text("N2XYZ"))) << asked.join(u8text(" ")).toStdString();
    EXPECT_FALSE(asked.contains(u8text("K3ABC"))) << asked.join(u8text(" ")).toStdString();
    const QString results = databases() + u8text("/LotW_UpdateMultiple_results.txt");
    EXPECT_EQ(opened.paths(), QStringList{results});
    const QString text = QString::fromUtf8(testsupport::readFile(results));
    EXPECT_EQ(text.count(u8text("Update from LoTW  ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(u8text("2024-03-05 12:00:00 W1AW 20M CW : not accepted"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u8text("K3ABC"))) << text.toStdString();
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), u8text("Filter: 20M"));
    EXPECT_FALSE(lotWUpdateForm().visible());
    EXPECT_FALSE(corvelMain().MainCommandInProgress());
    EXPECT_TRUE(qslTab().QSLModeFrame.enabled());
}

// A failure of Update from LoTW names the step it came at in the error log:
// here a question that no one answers, the count question of a display of
// more than 100 QSOs (state 4), then the question before the scan (state 8).
TEST_F(QSLOnlineCommandsTest, AFailureOfUpdateFromLoTWNamesItsStateAndGivesTheWindowBack) {
    std::vector<ItemValues> qsos;
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    // 101 is the smallest number that brings up the count question. A day has 1440 minutes, so the
    // QSOs are one minute apart, from 12:00 to 13:40, and no two share a begin time.
    for (int i = 0; i < 101; ++i)
        qsos.push_back({{Item::Call, u8text("W1AW")}, {Item::QSO_Begin, dao::Value::date(begin + i / 1440.0)}});
    startWith(qsos);
    platform::ScriptedDialogs unanswered([](const QString&) {});
    // These dialogs hold no answers, so the first question asked makes the command fail. The
    // object is local to the test, so the fixture's own dialogs have to be installed again before
    // it goes out of scope.
    platform::Dialogs::install(&unanswered);
    for (const int state : {4, 8}) {
        // The log keeps growing, so only what is added after this point is examined. Otherwise the
        // message of the state 4 round would still be in view during the state 8 round.
        const qsizetype logged = errorLog().size();
        if (state == 8)
            unanswered.answerMsgBox(platform::vbNo); // go on past the count question
        qslOnlineCommands().UpdateFromLotWCmd_Click();
        const QString said = errorLog().mid(logged);
        EXPECT_TRUE(said.contains(u8text("in module CorvelMain.UpdateFromLotWCmd_Click, state = ") +
                                  QString::number(state) + u8text(":")))
            << said.toStdString();
        EXPECT_FALSE(corvelMain().MainCommandInProgress());
        EXPECT_TRUE(qslTab().QSLModeFrame.enabled());
        EXPECT_FALSE(lotWUpdateForm().visible());
    }
    platform::Dialogs::install(dialogs.get());
}

TEST_F(QSLOnlineCommandsTest, OQRSMarksTheCardRequestedElectronicallyAndClubLogDueAgain) {
    const struct {
        const char* received;
        int shift;
        const char* clubLogAfter;
        const char* receivedVia;
        bool pressedOnDownloadOQRS;
    } cases[] = {
        {"N", 2, "M", "D", false},
        {"Y", 4, "M", "B", false}, // a recorded card becomes requested again, as the command is defined
        {"R", 3, "Y", "", false},  // already requested: Club Log's upload stands; Ctrl+Shift is a plain click
        // "Download OQRS" and "OQRS" share their key state: the latest press
        // on either counts for a click from the keyboard.
        {"N", 4, "M", "B", true},
    };
    // Each case needs an unmarked QSO and an unused key state, so it runs on a freshly started
    // program. The reference to the main window is good for one round only.
    for (const auto& c : cases) {
        CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")},
                                       {Item::QSL_Rcvd, u8text(c.received)},
                                       {Item::APP_Varnoke_ClubLog, u8text("Y")},
                                       {Item::QSL_RCVD_VIA, QString()}}});
        // Logged QSOs open unlocked.
        corvelSetup().RequireEditCheck.setValue(0);
        qsoItemPanels().SetEditVisible(false);
        QSLTab& tab = qslTab();
        // The two buttons' handlers differ in form: this one takes the button's index in front of
        // the mouse button and the key state.
        if (c.pressedOnDownloadOQRS)
            tab.GenerateOQRSCmd_MouseDown(0, 1, c.shift, 0, 0);
        else
            tab.OQRSCmd_MouseDown(1, c.shift, 0, 0);
        tab.OQRSCmd_Click();
        EXPECT_EQ(stored(Item::QSL_Sent), u8text("Y")) << c.received;
        EXPECT_EQ(stored(Item::QSL_Rcvd), u8text("R")) << c.received;
        EXPECT_EQ(stored(Item::APP_Varnoke_ClubLog), u8text(c.clubLogAfter)) << c.received;
        EXPECT_EQ(stored(Item::QSLSDATE), u8text("2024-04-01")) << c.received;
        EXPECT_EQ(stored(Item::QSL_SENT_VIA), u8text("E")) << c.received;
        EXPECT_EQ(stored(Item::QSL_RCVD_VIA), u8text(c.receivedVia)) << c.received;
        EXPECT_FALSE(main.MainCommandInProgress());
        // Ends this round's program and prepares the next, as the framework does between tests.
        // After the last case the SetUp stands as well, so that the framework's own closing
        // TearDown has something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(QSLOnlineCommandsTest, DownloadImagesAsksWhichImagesBeforeItFetchesAny) {
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    QSLOnlineCommands& commands = qslOnlineCommands();
    // A plain click offers the images not downloaded yet; No fetches nothing.
    dialogs->answerMsgBox(platform::vbNo);
    // No mouse press comes first, as with a click from the keyboard, so no key is taken to be
    // held.
    commands.DownLoadeQSLImagesCmd_Click();
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().title, u8text("Varnoke: Confirm eQSL image download"));
    EXPECT_TRUE(dialogs->calls().back().text.contains(u8text("not yet been downloaded")));
    const size_t asked = dialogs->calls().size();
    EXPECT_FALSE(main.MainCommandInProgress());
    // Ctrl offers every confirmed QSO's image; Yes starts the download, which
    // here stops at the missing eQSL account.
    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    commands.DownLoadeQSLImagesCmd.onMouseDown(1, 2, 0, 0);
    commands.DownLoadeQSLImagesCmd_Click();
    // Exactly two boxes are new: the question, at index asked, and the notice about the missing
    // account. A third would mean that the download had gone on without one.
    ASSERT_EQ(dialogs->calls().size(), asked + 2);
    EXPECT_TRUE(dialogs->calls()[asked].text.contains(u8text("whether or not")));
    EXPECT_TRUE(dialogs->calls().back().text.contains(u8text("no eQSL username")));
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(main.qslTab().QSLModeFrame.enabled());
}

TEST_F(QSLOnlineCommandsTest, GetQSODateUnderQRZAsksForTheDateAndKeepsItAsADate) {
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    selectQRZLogbook(u8text("K1ABC"));
    QSLTab& tab = main.qslTab();
    tab.QSLMode[10].setValue(true);
    // No synchronisation since the start: the label's date is proposed as
    // year, month and day.
    tab.GetQSODate.setCaption(CorvelModule::SettingDateText(u8text("2024-03-05"), false));
    // The answer carries a time on purpose: the setting must keep 2024-03-04 and drop the
    // 10:00:00.
    dialogs->answerInput(u8text("2024-03-04 10:00:00"));
    tab.GetQSODate_DblClick();
    const auto asked = dialogs->calls().back();
    EXPECT_EQ(asked.text, u8text("Set date and time of last QRZ QSO synchronization"));
    EXPECT_EQ(asked.title, u8text("QRZ QSO Synchronization"));
    EXPECT_EQ(asked.defaultText, u8text("2024-03-05"));
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(u8text("QRZGetQSODate")), u8text("2024-03-04"));
    EXPECT_EQ(tab.GetQSODate.caption(), CorvelModule::SettingDateText(u8text("2024-03-04"), false));
}

// The stamp the last LoTW request read is proposed as it was read, also once
// another log has been opened, until the next request reads again.
TEST_F(QSLOnlineCommandsTest, GetQSODateUnderLoTWProposesTheStampTheLastRequestRead) {
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    // The stamp is set as a LoTW request would leave it, and the log is then closed and opened
    // again. The proposal must still include the time, 01:02:03, so it cannot come from the log's
    // own setting, which is empty as the last check shows.
    ADIF::SetPreviousLoTWQSODateTimeStamp(u8text("2024-03-01 01:02:03"));
    CorvelModule::CloseLog();
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    QSLTab& tab = main.qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeLotW].setValue(true);
    dialogs->answerInput(QString());
    tab.GetQSODate_DblClick();
    const auto asked = dialogs->calls().back();
    EXPECT_EQ(asked.text, u8text("Set date and time of last LotW QSO synchronization"));
    EXPECT_EQ(asked.defaultText, u8text("2024-03-01 01:02:03"));
    EXPECT_EQ(CorvelModule::GetLogSetting(u8text("LotWGetQSODate")), QString()) << "an empty answer stores nothing";
}

TEST_F(QSLOnlineCommandsTest, UpdateFromLoTWOfTheCurrentRowSavesItsUnsavedEditFirst) {
    QMutex mutex;
    FakeHttpService lotw([&](const FakeHttpService::Request&) {
        QMutexLocker lock(&mutex);
        return FakeHttpService::Reply{200, "ARRL Logbook of the World Status Report\r\n<APP_LoTW_NUMREC:1>0\r\n<eoh>\r\n",
                                      0, "application/x-arrl-adif"};
    });
    UrlCatcher opened;
    CorvelMain& main = startWith({{{Item::Call, u8text("W1AW")}}});
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    Options::SetLotWName(u8text("k1abc"));
    Options::SetLotWPassword(u8text("pass"));
    qsoItemPanels().Fieldbox[Item::TX_Power].setText(u8text("100"));
    // Setting the panel's text from the program is not typing, so the modified flag is raised by
    // hand to make the QSO count as edited.
    CorvelModule::SetModified(true, u8text("typed"));
    // Debug logging is on just around the command, so that the log shows the line about saving the
    // record.
    Common::SetDebug(true);
    main.logPageDisplay().popLoWUpdate_Click();
    Common::SetDebug(false);
    // The command's own line, not only the store's mention of its caller.
    const QString log = errorLog();
    const QString line = u8text("CorvelMain.popLotWUpdate_Click: saving modified record");
    // Each CallerInfo mention contains the line too, so the line's count is higher only if the
    // command also wrote it itself. One line of its own and one mention give 2 against 1; a
    // mention alone gives 1 against 1 and fails.
    EXPECT_GT(log.count(line), log.count(u8text("CallerInfo = ") + line)) << log.toStdString();
    // The power is read from the recordset, so 100 here shows that the edit was saved and that
    // writing LoTW's answer did not undo it.
    EXPECT_EQ(stored(Item::TX_Power), u8text("100"));
    EXPECT_FALSE(main.MainCommandInProgress());
}
