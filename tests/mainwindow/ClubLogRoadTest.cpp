// Club Log as the operator uses it from the main window, with a fake Club
// Log on this computer: the application key in the settings and the account
// on the QSL configuration, a logged QSO uploaded from the log grid, the
// rest from the QSL tab's upload button, Club Log's confirmations applied,
// and what the commands say once the service is gone or the key is cleared.
#include "MainWindowFixture.h"

#include "LoggedQSOs.h"
#include "capture/Capture.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/shared/QSOCommands.h"
#include "online/OnlineQSLSync.h"
#include "online/SyncWindowNotices.h"
#include "online/clublog/ClubLogClient.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/net/Download.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"
#include "support/FakeClubLog.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace clublogroad {

inline QString s(const char* text) { return QString::fromUtf8(text); }

class ClubLogRoad : public MainWindowTest {
protected:
    void TearDown() override {
        setting("Services", "ClubLogAPIKey", QString());
        MainWindowTest::TearDown();
    }
    static std::string message() { return Message::instance().Display.text().trimmed().toStdString(); }
    static QStringList marks() {
        QStringList out;
        dao::Recordset log = CorvelModule::GetLogDatabase().openRecordset(s("QSOs"), QString(), s("QSO_Begin"));
        for (log.moveFirst(); !log.eof(); log.moveNext())
            out << CorvelModule::GetQSOField(log, Item::APP_Varnoke_ClubLog) +
                       CorvelModule::GetQSOField(log, Item::APP_Varnoke_ClubLog_QSL_Rcvd);
        log.close();
        return out;
    }
    // The fake service's address and the key in the settings, the account on
    // the QSL configuration (its callsign when one is given), and the main
    // window shown on its QSL tab with Club Log as the destination.
    QSLTab& showClubLogTab(CorvelMain& main, const FakeClubLog& clubLog, const char* callsign) {
        setting("Services", "ClubLogBaseURL", clubLog.baseURL());
        setting("Services", "ClubLogAPIKey", FakeClubLog::kApplicationKey);
        if (callsign)
            qslSetup().clubLogPage().ClubLogCallsign.setText(s(callsign));
        qslSetup().clubLogPage().ClubLogEmailAddress.setText(s("k1abc@example.org"));
        qslSetup().clubLogPage().ClubLogPassword.setText(s("secret"));
        clock.advance(250);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.window()));
        main.TabbedDialog.setTab(1);
        QSLTab& tab = qslTab();
        tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
        return tab;
    }
};

TEST_F(ClubLogRoad, UploadsConfirmationsAndTheirRefusalsFromTheMainWindow) {
    FakeClubLog clubLog;
    clubLog.answer(s("/realtime.php"), "OK");
    clubLog.answer(s("/putlogs.php"), "ClubLogUpload.ADI: 20 QSOs accepted");
    UrlCatcher opened;
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    std::vector<ItemValues> qsos;
    for (int i = 0; i < 21; ++i)
        qsos.push_back({{Item::Call, s("W1AW") + QString::number(i)}, {Item::QSO_Begin, dao::Value::date(begin + i / 1440.0)}});
    CorvelMain& main = startWithLoggedQSOs(qsos, begin);
    ASSERT_TRUE(CorvelModule::LogOpen());

    // 1. The key in the settings file, the account on the QSL configuration.
    setting("Services", "ClubLogBaseURL", clubLog.baseURL());
    setting("Services", "ClubLogAPIKey", FakeClubLog::kApplicationKey);
    qslSetup().clubLogPage().ClubLogCallsign.setText(s("K1ABC"));
    qslSetup().clubLogPage().ClubLogEmailAddress.setText(s("k1abc@example.org"));
    qslSetup().clubLogPage().ClubLogPassword.setText(s("secret"));
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));

    // 2. One logged QSO from the log grid's pop-up command.
    main.logPageDisplay().popClubLogUpload_Click();
    EXPECT_EQ(clubLog.attempts(s("/realtime.php")), 1);
    EXPECT_FALSE(main.MainCommandInProgress());

    // 3. The others from the QSL tab's upload button: first while Club Log
    // answers a failed status with an accepting body, which takes nothing.
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
    // A new log's stamp shows as a short date: the next synchronisation
    // starts from it.
    EXPECT_EQ(tab.GetQSLDate.caption(), CorvelModule::SettingDateText(s("1945-01-01"), false));
    EXPECT_FALSE(tab.GetQSLDate.caption().isEmpty());
    EXPECT_NE(tab.GetQSLDate.caption(), s("1945-01-01"));
    clubLog.answer(s("/putlogs.php"), "ClubLogUpload.ADI: 20 QSOs accepted", 502);
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(message(), "Club Log's reply could not be read (HTTP status 502, bad gateway)");
    EXPECT_EQ(marks().filter(s("Y")).size(), 1) << marks().join(s(",")).toStdString();
    EXPECT_TRUE(CorvelModule::GetLogSetting(s("ClubLogUploadDate")).isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());
    clubLog.answer(s("/putlogs.php"), "ClubLogUpload.ADI: 20 QSOs accepted");
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(message(), "Succeeded: 20 QSOs uploaded");
    EXPECT_EQ(clubLog.attempts(s("/putlogs.php")), 2);
    EXPECT_EQ(marks().filter(s("Y")).size(), 21) << marks().join(s(",")).toStdString();
    EXPECT_FALSE(CorvelModule::GetLogSetting(s("ClubLogUploadDate")).isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());

    // 4. Club Log's confirmations
    // (all of them: Ctrl), one of them a record that matches no QSO.
    clubLog.answer(s("/getmatches.php"), "[[\"W1AW0\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"],"
                                         "[\"N0NE\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"],"
                                         "[\"W1AW1\",\"291\",\"2024-03-05 12:01:00\",\"20\",\"CW\"]]");
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), s("Sync Club Log QSLs"));
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(marks().filter(s("YY")).size(), 2) << marks().join(s(",")).toStdString();
    EXPECT_EQ(opened.paths(), QStringList{databases() + s("/ClubLog_QSLs_JSON_results.txt")});
    EXPECT_EQ(main.logPageDisplay().FilterFrame.caption(), s("Filter: confirmed via Club Log"));
    const QString stamp = CorvelModule::GetLogSetting(s("ClubLogGetQSLDate"));
    EXPECT_FALSE(stamp.isEmpty()) << "a record that fails is reported and does not hold the date back";
    QFile results(databases() + s("/ClubLog_QSLs_JSON_results.txt"));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QString told = QString::fromUtf8(results.readAll());
    EXPECT_TRUE(told.contains(s("N0NE     20M            CW             Error: No matching QSO in log")) &&
                told.contains(s("3 QSLs processed, 2 log entries updated, 1 error")))
        << told.toStdString();
    EXPECT_EQ(tab.GetQSLDate.caption(), CorvelModule::SettingDateText(stamp, false));
    EXPECT_FALSE(tab.GetQSLDate.caption().isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());

    // 4b. The OQRS requests other stations placed, from Download OQRS: the
    // requested QSO marked, its comment kept ahead of the request's; the
    // variants of Ctrl- and Alt-click are also pressed from the button's menu.
    qslSetup().clubLogPage().OQRSSetQSLSentCheck.setValue(1);
    CorvelModule::UpdateLogSetting(s("OQRSGetQSLDate"), s("2024-03-01 00:00:00"));
    clubLog.answer(s("/getadif.php"), FakeClubLog::oqrsExport("<QSO_DATE:8>20240305 <TIME_ON:4>1205 <CALL:5>W1AW5 "
                                                              "<BAND:3>20M <MODE:2>CW <COMMENT:10>pse direct <EOR>\r\n"));
    ASSERT_TRUE(tab.GenerateOQRSCmd[0].visible());
    QTest::mouseClick(tab.GenerateOQRSCmd[0].widget(), Qt::LeftButton);
    dao::Recordset requested = CorvelModule::GetLogDatabase().openRecordset(s("QSOs"), s("Call = 'W1AW5'"));
    EXPECT_EQ(CorvelModule::GetQSOField(requested, Item::QSL_Sent), s("R"));
    EXPECT_EQ(CorvelModule::GetQSOField(requested, Item::Comment), s("pse direct"));
    requested.close();
    EXPECT_NE(CorvelModule::GetLogSetting(s("OQRSGetQSLDate")), s("2024-03-01 00:00:00")) << "a clean run moves the stamp on";
    EXPECT_TRUE(tab.GenerateOQRSCmd[0].visible());
    EXPECT_FALSE(tab.GenerateOQRSCmd[1].visible());
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(clubLog.requests(s("/getadif.php")).last().body.contains("startyear"));
    tab.GenerateOQRSCmd[0].clickWithShift(2);
    EXPECT_FALSE(clubLog.requests(s("/getadif.php")).last().body.contains("startyear")) << "Ctrl: every request";
    EXPECT_FALSE(main.MainCommandInProgress());

    // 5. The service gone: said, and the marks and the stamp stay.
    clubLog.stop();
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton);
    EXPECT_TRUE(QString::fromStdString(message()).startsWith(s("Unable to download from ClubLog: ")));
    EXPECT_EQ(CorvelModule::GetLogSetting(s("ClubLogGetQSLDate")), stamp);
    EXPECT_EQ(marks().filter(s("YY")).size(), 2);
    EXPECT_FALSE(main.MainCommandInProgress());

    // 6. The key cleared: every Club Log command refuses, naming the setting.
    setting("Services", "ClubLogAPIKey", QString());
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(message(), "Club Log needs its application key: set Services\\ClubLogAPIKey in the settings");
    EXPECT_FALSE(main.MainCommandInProgress());
}

// Sync Club Log QSLs where no program of the desktop opens its results: the
// confirmations are applied and shown, and the message names the results
// file with its full path.
TEST_F(ClubLogRoad, ASyncWhoseResultsDoNotOpenNamesTheResultsFile) {
    FakeClubLog clubLog;
    clubLog.answer(s("/getmatches.php"), "[[\"W1AW0\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"]]");
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW0")}, {Item::QSO_Begin, dao::Value::date(begin)}},
                                            {{Item::Call, s("W1AW1")}, {Item::QSO_Begin, dao::Value::date(begin + 0.01)}}},
                                           begin);
    QSLTab& tab = showClubLogTab(main, clubLog, "K1ABC");
    const size_t shown = dialogs->calls().size();
    dialogs->answerMsgBox(platform::vbOK);
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(marks().filter(s("YY")).size(), 1) << marks().join(s(",")).toStdString();
    ASSERT_EQ(dialogs->calls().size(), shown + 1);
    const QString results = databases() + s("/ClubLog_QSLs_JSON_results.txt");
    EXPECT_TRUE(dialogs->calls().back().text.contains(s("\n\n") + results + s("\n\n")))
        << dialogs->calls().back().text.toStdString();
    EXPECT_TRUE(QFileInfo(results).isFile());
    EXPECT_EQ(main.logPageDisplay().FilterFrame.caption(), s("Filter: confirmed via Club Log"));
    EXPECT_FALSE(main.MainCommandInProgress());
}

// Sync Club Log QSLs with the Capture window kept on top: the zone table is
// read for the run, the progress window comes up topmost with the Capture
// window above it for its first yield and stays in front only, and the run
// ends in the main window's filter box.
TEST_F(ClubLogRoad, ASyncReadsTheZoneTableKeepsCaptureOnTopAndEndsInTheFilterBox) {
    FakeClubLog clubLog;
    clubLog.answer(s("/getmatches.php"), "[[\"W1AW0\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"]]");
    UrlCatcher opened;
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW0")}, {Item::QSO_Begin, dao::Value::date(begin)}}}, begin);
    QSLTab& tab = showClubLogTab(main, clubLog, "K1ABC");
    main.ShowCaptureWindow();
    Options::SetCaptureOnTopCheck(true);
    capture().setTopmost(false);
    qsoItemPanels().SafeFocus(qsoItemPanels().Fieldbox[Item::Call], true);
    ADIF::ResetValidZones();

    bool seen = false;
    bool progressOnTop = false;
    bool captureOnTop = false;
    QObject watch;
    QObject::connect(&Online::syncWindowNotices(), &Online::SyncWindowNotices::info1Changed, &watch,
                     [&](const QString& text) {
                         if (text != u"Downloading Club Log QSLs")
                             return;
                         QTimer::singleShot(0, &watch, [&] {
                             seen = true;
                             progressOnTop = onlineQSLSync().topmost();
                             captureOnTop = capture().topmost();
                         });
                     });
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    Options::SetCaptureOnTopCheck(false);
    EXPECT_EQ(marks().filter(s("YY")).size(), 1) << marks().join(s(",")).toStdString();
    EXPECT_TRUE(ADIF::ValidZonesLoaded());
    ASSERT_TRUE(seen) << "the progress window yields once when it comes up";
    EXPECT_TRUE(progressOnTop);
    EXPECT_TRUE(captureOnTop);
    EXPECT_TRUE(main.logPageDisplay().FilterField.hasFocus());
    EXPECT_FALSE(main.MainCommandInProgress());
}

// The QSL tab's Club Log commands as a new operator meets them: the
// operations frame says where the missing callsign is set, and a
// confirmation download that Club Log never answers shows Abort in the
// progress window, which ends the wait at once and says what was kept.
TEST_F(ClubLogRoad, TheQSLTabsClubLogCommandsSayWhatTheyNeedAndAnUnansweredDownloadIsAborted) {
    FakeClubLog clubLog;
    clubLog.answer(s("/putlogs.php"), "ClubLogUpload.ADI: 1 QSOs accepted");
    clubLog.answer(s("/getmatches.php"), "[]", 200, 600000); // no answer within the test
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW0")}, {Item::QSO_Begin, dao::Value::date(begin)}}}, begin);
    QSLTab& tab = showClubLogTab(main, clubLog, nullptr);
    EXPECT_EQ(tab.ProcessFrame[0].caption(), s("Club Log operations: no callsign set (QSL Configuration, Club Log tab)"));
    qslSetup().clubLogPage().ClubLogCallsign.setText(s("K1ABC"));
    EXPECT_EQ(tab.ProcessFrame[0].caption(), s("Club Log operations for K1ABC"));

    // The download waits on a service that does not answer: Abort is there,
    // enabled, and pressing it ends the command long before the silence.
    platform::net::setDownloadSilenceTimeoutMs(20000);
    const QString stamp = CorvelModule::GetLogSetting(s("ClubLogGetQSLDate"));
    bool offered = false;
    QTimer press;
    press.setInterval(50);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (clubLog.attempts(s("/getmatches.php")) == 0 || !platform::forms::hasDefaultInstance<OnlineQSLSync>())
            return;
        OnlineQSLSync& window = onlineQSLSync();
        if (!window.visible() || !window.AbortCmd.visible() || !window.AbortCmd.enabled())
            return;
        offered = true;
        press.stop();
        QTest::mouseClick(window.AbortCmd.widget(), Qt::LeftButton);
    });
    press.start();
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    press.stop();
    platform::net::setDownloadSilenceTimeoutMs(0);
    EXPECT_TRUE(offered) << "Abort was offered while Club Log was waited for";
    EXPECT_EQ(message(), "The download of Club Log's confirmations was aborted; nothing in the log was changed, and the "
                         "next synchronisation asks for the same period again");
    EXPECT_EQ(CorvelModule::GetLogSetting(s("ClubLogGetQSLDate")), stamp);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(OnlineQSLSyncShown());
}

// Sync Club Log QSLs aborted from the progress window while the matches are
// applied: the results hold the summary and one line for the abort, and the
// next synchronisation asks for the same period again.
TEST_F(ClubLogRoad, ASyncAbortedWhileItsMatchesAreAppliedKeepsTheStampAndSaysSo) {
    FakeClubLog clubLog;
    clubLog.answer(s("/getmatches.php"), "[[\"W1AW0\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"],"
                                         "[\"W1AW1\",\"291\",\"2024-03-05 12:01:00\",\"20\",\"CW\"]]");
    UrlCatcher opened;
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW0")}, {Item::QSO_Begin, dao::Value::date(begin)}},
                                            {{Item::Call, s("W1AW1")}, {Item::QSO_Begin, dao::Value::date(begin + 1 / 1440.0)}}},
                                           begin);
    QSLTab& tab = showClubLogTab(main, clubLog, "K1ABC");
    const QString stamp = CorvelModule::GetLogSetting(s("ClubLogGetQSLDate"));
    bool pressed = false;
    QObject watch;
    QObject::connect(&Online::syncWindowNotices(), &Online::SyncWindowNotices::info1Changed, &watch,
                     [&](const QString& text) {
                         if (!text.startsWith(u"Inspecting ") || !onlineQSLSync().AbortCmd.enabled())
                             return;
                         pressed = true;
                         QTest::mouseClick(onlineQSLSync().AbortCmd.widget(), Qt::LeftButton);
                     });
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(pressed);
    QFile results(databases() + s("/ClubLog_QSLs_JSON_results.txt"));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QString told = QString::fromUtf8(results.readAll());
    EXPECT_EQ(told.count(s("Operation aborted")), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(s("Club Log Sync QSLs: "))) << told.toStdString();
    EXPECT_EQ(CorvelModule::GetLogSetting(s("ClubLogGetQSLDate")), stamp);
    EXPECT_EQ(marks().filter(s("YY")).size(), 0) << marks().join(s(",")).toStdString();
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(OnlineQSLSyncShown());
}

// One logged QSO uploaded from the log grid, and then deleted, while Club
// Log never answers: after a moment the progress window offers Abort, which
// ends each wait at once; each command says it was aborted, the QSO keeps
// its Club Log items, and the window goes.
TEST_F(ClubLogRoad, AnUnansweredUploadOrDeletionOfOneQSOIsAbortedFromTheProgressWindow) {
    FakeClubLog clubLog;
    clubLog.answer(s("/realtime.php"), "OK", 200, 600000); // no answer within the test
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW0")}, {Item::QSO_Begin, dao::Value::date(begin)}}}, begin);
    showClubLogTab(main, clubLog, "K1ABC");
    main.TabbedDialog.setTab(0);

    struct Case {
        const char* name;
        std::function<void()> command;
        int attempts;
        const char* told;
    };
    const Case cases[] = {
        {"upload", [&] { main.logPageDisplay().popClubLogUpload_Click(); }, 1, "Upload QSO to Club Log aborted"},
        {"deletion", [&] { main.logPageDisplay().popClubLogDelete_Click(); }, 2, "Deletion of QSO from Club Log aborted"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++run;
        bool offered = false;
        QTimer press;
        press.setInterval(50);
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (clubLog.attempts(s("/realtime.php")) < c.attempts || !platform::forms::hasDefaultInstance<OnlineQSLSync>())
                return;
            OnlineQSLSync& window = onlineQSLSync();
            if (!window.visible() || !window.AbortCmd.visible() || !window.AbortCmd.enabled())
                return;
            offered = window.Info1.caption() == u"Waiting for Club Log's answer";
            press.stop();
            QTest::mouseClick(window.AbortCmd.widget(), Qt::LeftButton);
        });
        QElapsedTimer waited;
        waited.start();
        press.start();
        c.command();
        press.stop();
        EXPECT_TRUE(offered) << "Abort was offered while Club Log was waited for";
        EXPECT_LT(waited.elapsed(), 10000) << "the channel's own time-out is a minute";
        EXPECT_EQ(message(), c.told);
        EXPECT_EQ(marks(), QStringList{QString()});
        EXPECT_FALSE(main.MainCommandInProgress());
        EXPECT_FALSE(OnlineQSLSyncShown());
        EXPECT_FALSE(ClubLogModule::ClubLogChannel().Busy());
    }
    EXPECT_EQ(run, 2);
}

// Upload to Club Log on a new log without an account, the main window locked
// for editing: there is no QSO whose end could be set, so nothing is asked
// about one; the command says what it needs.
TEST_F(ClubLogRoad, AnUploadWithoutAShownQSOAsksNothingAboutItsEnd) {
    CorvelMain& main = start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    corvelSetup().RequireEditCheck.setValue(1);
    qsoCommands().ShowEditLock(true);
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::QSO_End].text().isEmpty());
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
    const size_t asked = dialogs->calls().size();
    dialogs->answerMsgBox(platform::vbOK);
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    ASSERT_EQ(dialogs->calls().size(), asked + 1);
    EXPECT_EQ(dialogs->calls()[asked].text, s("On the QSL Configuration window's ClubLog tab, specify your Club Log email "
                                              "address"));
    EXPECT_FALSE(main.MainCommandInProgress());
    // Where there is a locked QSO to stamp, the question is asked in plain words.
    dialogs->answerMsgBox(platform::vbNo);
    CorvelModule::SetQSOEndTime();
    ASSERT_EQ(dialogs->calls().size(), asked + 2);
    EXPECT_EQ(dialogs->calls()[asked + 1].text, s("This QSO has not been unlocked for modification; set its end time?"));
    corvelSetup().RequireEditCheck.setValue(0);
}

} // namespace clublogroad
