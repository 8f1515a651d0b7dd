// LoTW and eQSL as the operator meets them in the real program, with the
// stand-in TQSL and a fake eQSL on this computer: a Capture QSO uploaded to
// LoTW as it is logged; the QSL queue uploaded through TQSL, completed into
// the log, or kept when TQSL fails; Sync eQSL QSLs confirming logged QSOs in
// the log grid; Display eQSL opening the card it checked.
#include "QSORecordFixture.h"

#include "LoggedQSOs.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "logdb/links/QSLTabLink.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "online/tqsl/LotWUploadForm.h"
#include "online/tqsl/TQSL.h"
#include "online/eqsl/eQSLCardViewer.h"
#include "platform/core/OleDate.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "support/FakeHttpService.h"
#include "support/UrlCatcher.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

namespace {

// Keeps the many literals short; the text is read as UTF-8.
QString s(const char* text) { return QString::fromUtf8(text); }

class OnlineQSLRoad : public QSORecordTest {
protected:
    void SetUp() override {
        QSORecordTest::SetUp();
        tqsl = folder() + s("/TQSL/tqsl");
        QDir().mkpath(folder() + s("/TQSL"));
        ASSERT_TRUE(QFile::copy(s(FAKE_TQSL_PATH), tqsl));
        // The copy has to be started as a program, so the owner's execute permission is set
        // explicitly.
        QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        testsupport::writeFile(folder() + s("/TQSL/station_data"),
                               "<StationDataFile><StationData name=\"Home\"><CALL>K1ABC</CALL></StationData>"
                               "</StationDataFile>\n");
        // Makes the station locations come from the station_data file written above. The variable
        // belongs to the whole process, so TearDown removes it.
        qputenv("TQSLDIR", (folder() + s("/TQSL")).toUtf8());
        // The program finds TQSL where the operator configured it.
        setting("Configuration", "TQSLFolder", tqsl);
        // Success is the default outcome; a test that wants another one writes its own scenario
        // later.
        scenario("stderr=Final Status: Success (0)\n");
        // This setting is static and would outlive the test, so TearDown puts it back to 0.
        DXQSLModule::SetLotWUploadWaitPassMs(5);
        // The manual clock drives the completion poll: while a test waits for
        // TQSL, time runs on.
        pump.setInterval(5);
        // A firing every 5 ms adds 250 ms to the clock. A wait of at most 20 s is about 4000
        // firings or 1000 s of program time, so a test that starts at 09:00 stays on the same day.
        QObject::connect(&pump, &QTimer::timeout, [this] { clock.advance(250); });
    }
    void TearDown() override {
        pump.stop();
        // Any run still followed must end before the base fixture is taken down. The wait starts
        // the pump itself and, having found it stopped, stops it again.
        waitForTQSL();
        DXQSLModule::SetLotWUploadWaitPassMs(0);
        qunsetenv("TQSLDIR");
        QSORecordTest::TearDown();
    }
    // Replaces the whole scenario, so the lines given must be complete.
    void scenario(const char* lines) { testsupport::writeFile(folder() + s("/TQSL/scenario.txt"), lines); }
    // TQSL's runs so far, by their arguments.
    QList<QStringList> runs() const {
        QList<QStringList> all;
        // One line of the log is one run, its arguments parted by tabs. The empty piece after the
        // last line break is not a run.
        for (const QByteArray& line : testsupport::readFile(folder() + s("/TQSL/tqsl.log")).split('\n'))
            if (!line.isEmpty())
                all << QString::fromUtf8(line).split(u'\t');
        return all;
    }
    // Lets time run until TQSL is followed no more and the command lock is free.
    void waitForTQSL() {
        // Remembers whether the test had the pump running, so that it is left as it was found.
        const bool pumping = pump.isActive();
        pump.start();
        QElapsedTimer t;
        t.start();
        // Idle alone isn't enough: the command that started TQSL may still hold the lock while it
        // updates the log. The lock is asked for only when the main window is loaded. After 20 s
        // of real time the wait just ends, and the caller's own checks have to show the failure.
        while ((DXQSLModule::GetTQSLOperation() != DXQSLModule::TQSLOperationCode::Idle ||
                (corvelMain().isLoaded() && corvelMain().MainCommandInProgress())) &&
               t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!pumping)
            pump.stop();
    }
    // The program on the default log holding the QSOs given, shown, with the
    // LoTW account and station location configured.
    CorvelMain& startWith(const std::vector<ItemValues>& qsos) {
        CorvelMain& main = start();
        EXPECT_TRUE(CorvelModule::LogOpen());
        // The log is closed while rows are added to its file and then opened again, so that the
        // program reads them afresh.
        if (!qsos.empty()) {
            CorvelModule::CloseLog();
            addLoggedQSOs(defaultLog(), qsos, platform::ole::fromParts(2024, 3, 5, 12, 0, 0));
            CorvelModule::OpenLog(defaultLog(), false, false, QString());
        }
        // The wait returns at once when nothing is under way, so the clock first gets one step to
        // let start-up work that is due begin.
        clock.advance(250);
        waitForTQSL(); // the start-up's check for TQSL's announcements
        Options::SetLotWName(s("k1abc"));
        Options::SetLotWPassword(s("secret"));
        // TQSL's one station location, chosen on the QSL configuration window.
        DXQSLModule::UpdateLotWStationLocations();
        platform::forms::ComboBox& locations = qslSetup().lotwPage().TQSLStationLocation;
        // The location is picked by its name, not its position. If "Home" were missing nothing
        // would be selected, and the check below would fail.
        for (int i = 0; i < locations.listCount(); ++i)
            if (locations.list(i) == s("Home"))
                locations.setListIndex(i);
        EXPECT_EQ(Options::TQSLStationLocation(), s("Home"));
        // The callsign isn't set here; it comes from the CALL entry of "Home" in station_data.
        EXPECT_EQ(Options::StationLocationCallsign(), s("K1ABC"));
        showActive(main);
        return main;
    }
    // A QSO waiting for upload: status "R", requested, and a sent date of kNoDate, which reads
    // back as a date in the year 4000.
    static ItemValues queued(const char* call, double begin) {
        return {{Item::Call, s(call)},
                {Item::QSO_Begin, dao::Value::date(begin)},
                {Item::APP_Varnoke_LotW_QSL_SENT, s("R")},
                {Item::APP_Varnoke_LotW_QSLSDATE, dao::Value::date(platform::ole::kNoDate)}};
    }
    // The three queued QSOs in the queue for LoTW through Add All.
    static void fillLoTWQueue(CorvelMain& main, testsupport::DialogScript& dialogs) {
        // The log must hold exactly three requested QSOs. The ASSERTs leave only this function, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        main.TabbedDialog.setTab(1);
        QSLTab& tab = qslTab();
        // The mode comes first, because Add All makes entries for the mode that is current.
        tab.QSLMode[QSLTabLink::kQSLModeLotW].setValue(true);
        ASSERT_EQ(DXQSLModule::GetCurrentQSLMode(), QSLTabLink::kQSLModeLotW);
        dialogs.answerMsgBox(platform::vbYes); // "Generate QSL Queue entries for 3 Log Page Display QSOs?"
        QTest::mouseClick(tab.GenerateAllCmd.widget(), Qt::LeftButton);
        ASSERT_EQ(DXQSLModule::QSLQueueCount(), 3);
    }
    static QString item(const QString& call, int item) {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
            s("QSOs"), CorvelModule::CriteriaEquals(s("Call"), call), s("QSO_Begin"));
        const QString text = rs.recordCount() > 0 ? CorvelModule::GetQSOField(rs, item) : s("<none>");
        rs.close();
        return text;
    }

    QString tqsl;
    QTimer pump;
};

} // namespace

TEST_F(OnlineQSLRoad, ACaptureQSOIsUploadedToLoTWAsItIsLogged) {
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    CorvelMain& main = startWith({});
    // With this option on, logging a QSO starts its upload; the test never gives an upload
    // command.
    Options::SetAutoLotWcheck(true);
    main.ShowCaptureWindow();
    Capture& c = capture();
    c.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.window()));
    // The number of message boxes so far; the whole road must add none.
    const int startMessages = int(dialogs->calls().size());

    c.Frequency.setFocus();
    // The operator's own decimal separator is typed, so the test works under either a point or a
    // comma.
    QTest::keyClicks(c.Frequency.lineEdit(), s("14") + c.DecimalSeparator + s("025"));
    for (int i = 0; i < c.Mode.listCount(); ++i)
        if (c.Mode.list(i) == s("CW"))
            c.Mode.setListIndex(i);
    c.Callsign.setFocus();
    QTest::keyClicks(c.Callsign.lineEdit(), s("W1AW"));
    QTest::keyClick(c.Callsign.lineEdit(), Qt::Key_Tab);
    // The pump starts before Ctrl+L so that time already runs while the key press is being
    // handled. waitForTQSL finds it running and leaves it so; TearDown stops it.
    pump.start();
    QTest::keyClick(c.Frequency.lineEdit(), Qt::Key_L, Qt::ControlModifier);
    waitForTQSL();
    EXPECT_EQ(int(dialogs->calls().size()), startMessages) << messages().join(u'|').toStdString();

    // TQSL signed and uploaded the one QSO; the written row says so.
    ASSERT_FALSE(runs().isEmpty());
    const QStringList upload = runs().last();
    // TQSL's -u uploads the signed file and -x makes it exit when done, without its window.
    EXPECT_TRUE(upload.contains(s("-u")) && upload.contains(s("-x"))) << upload.join(u' ').toStdString();
    EXPECT_TRUE(testsupport::readFile(DXQSLModule::LotWADIFUploadFilename()).contains("<CALL:4>W1AW "));
    ASSERT_EQ(rows().size(), 1u);
    // The upload marks the QSO sent, "U", with the clock's date, and sets the received side to
    // "R", as a confirmation is now awaited.
    EXPECT_EQ(item(s("W1AW"), Item::APP_Varnoke_LotW_QSL_SENT), s("U"));
    EXPECT_EQ(item(s("W1AW"), Item::APP_Varnoke_LotW_QSLSDATE), s("2024-04-01"));
    EXPECT_EQ(item(s("W1AW"), Item::APP_Varnoke_LotW_QSL_RCVD), s("R"));
    // The Capture window is empty again, ready for the next QSO.
    EXPECT_TRUE(c.Callsign.text().isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(OnlineQSLRoad, TheLoTWQueueIsUploadedThroughTQSLAndCompletedInTheLog) {
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    // Begin times are in days, so 1.0 / 24 is an hour and 0.4 / 86400 is 0.4 s: N2XYZ begins at
    // 13:00:00.4. Update Log must still find this row, although ADIF times carry no fractions of a
    // second.
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    // One QSO begins 0.4 s after its minute (a log from another program).
    CorvelMain& main = startWith({queued("W1AW", begin), queued("N2XYZ", begin + 1.0 / 24 + 0.4 / 86400),
                                  queued("K3ABC", begin + 2.0 / 24)});
    ASSERT_NO_FATAL_FAILURE(fillLoTWQueue(main, *dialogs));
    QSLTab& tab = qslTab();
    // TQSL has run before this point, so only the difference counts: the three QSOs must go up in
    // a single run.
    const int runsBefore = int(runs().size());

    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    waitForTQSL();
    ASSERT_EQ(int(runs().size()), runsBefore + 1);
    const QString file = QString::fromLatin1(testsupport::readFile(DXQSLModule::LotWADIFUploadFilename()));
    for (const char* call : {"<CALL:4>W1AW ", "<CALL:5>N2XYZ ", "<CALL:5>K3ABC "})
        EXPECT_TRUE(file.contains(s(call))) << call;
    // Update Log ran: every QSO uploaded today, the queue empty.
    for (const char* call : {"W1AW", "N2XYZ", "K3ABC"}) {
        EXPECT_EQ(item(s(call), Item::APP_Varnoke_LotW_QSL_SENT), s("U")) << call;
        EXPECT_EQ(item(s(call), Item::APP_Varnoke_LotW_QSLSDATE), s("2024-04-01")) << call;
    }
    // Both the queue's table and the grid that shows it must be empty.
    EXPECT_EQ(DXQSLModule::QSLQueueCount(), 0);
    EXPECT_EQ(tab.QSLGrid.rowCount(), 0);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(OnlineQSLRoad, ATQSLThatCrashesMarksNothingAndKeepsTheQueue) {
    UrlCatcher opened; // the desktop that shows the reports
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWith({queued("W1AW", begin), queued("N2XYZ", begin + 1.0 / 24), queued("K3ABC", begin + 2.0 / 24)});
    ASSERT_NO_FATAL_FAILURE(fillLoTWQueue(main, *dialogs));
    // Set only now, so that the runs during start-up still succeed. The success line is printed
    // all the same: the abnormal end must outweigh what TQSL wrote.
    scenario("stderr=Final Status: Success (0)\ncrash=1\n");

    QTest::mouseClick(qslTab().PrintQSLQueueCmd.widget(), Qt::LeftButton);
    waitForTQSL();
    LotWUploadForm& window = lotWUploadForm();
    EXPECT_EQ(window.LotWResponse.caption(), s("TQSL ended abnormally"));
    EXPECT_EQ(window.Notification.caption(), s("No QSOs were uploaded to LotW"));
    for (const char* call : {"W1AW", "N2XYZ", "K3ABC"}) {
        // Status and sent date stay as queued() made them, the year 4000 meaning no date, and the
        // three entries below stay in the queue for another upload.
        EXPECT_EQ(item(s(call), Item::APP_Varnoke_LotW_QSL_SENT), s("R")) << call;
        EXPECT_EQ(item(s(call), Item::APP_Varnoke_LotW_QSLSDATE).left(4), s("4000")) << call;
    }
    EXPECT_EQ(DXQSLModule::QSLQueueCount(), 3);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(OnlineQSLRoad, SyncEQSLQSLsConfirmsLoggedQSOsAndDisplayEQSLOpensTheCheckedCard) {
    // The small size serves as a mark: the card in the viewer and the file on disk must both
    // measure 2 by 2.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // W1AW's time is 12:05 against 12:00 in the log and must still match; N2XYZ's is exact. K3ABC
    // is left out, so it must stay unconfirmed.
    const QByteArray inbox =
        "eQSL.cc generated ADIF\r\nReceived eQSLs for K1ABC\r\n<PROGRAMID:21>eQSL.cc DownloadInBox\r\n"
        "<ADIF_VER:4>1.00\r\n<EOH>\r\n"
        "<CALL:4>W1AW <QSO_DATE:8>20240305 <TIME_ON:4>1205 <BAND:3>20M <MODE:2>CW <EOR>\r\n"
        "<CALL:5>N2XYZ <QSO_DATE:8>20240305 <TIME_ON:4>1300 <BAND:3>20M <MODE:2>CW <EOR>\r\n";
    // Plays the site's pages, each leading to the next: the inbox page links the ADIF file and the
    // card page names the picture. Other paths get a 404. The handler refers to inbox and png,
    // which must therefore outlive it.
    FakeHttpService eqsl([&](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
        if (r.path == "/qslcard")
            return {200, "<HTML><TITLE>eQSL.cc Home</TITLE></HTML>"};
        if (r.path == "/qslcard/DownloadInbox.cfm")
            return {200, "<HTML><BODY><A HREF=\"/x\">x</A> Your ADIF log file has been built. There were 2 records "
                         "since last time. The last one was uploaded on 05-Mar-2024 at 17:42Z<BR><A HREF=\"help.cfm\">help</A> "
                         "<A HREF=\"downloadedfiles/K1ABC.adi\">.ADI file</A></BODY></HTML>"};
        if (r.path == "/qslcard/downloadedfiles/K1ABC.adi")
            return {200, inbox};
        if (r.path == "/qslcard/GeteQSL.cfm")
            return {200, "<HTML><BODY><IMG SRC=\"/CFFileServlet/card.jpg\" ALT=\"eQSL\"></BODY></HTML>"};
        if (r.path == "/CFFileServlet/card.jpg")
            return {200, png, 0, "image/png"};
        return {404, "<HTML><TITLE>404 Not Found</TITLE></HTML>"};
    });
    UrlCatcher opened;
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWith({{{Item::Call, s("W1AW")}, {Item::QSO_Begin, dao::Value::date(begin)}},
                                  {{Item::Call, s("N2XYZ")}, {Item::QSO_Begin, dao::Value::date(begin + 1.0 / 24)}},
                                  {{Item::Call, s("K3ABC")}, {Item::QSO_Begin, dao::Value::date(begin + 2.0 / 24)}}});
    // The fake's address is known only once it is running, and it has to be set before the first
    // eQSL command.
    setting("Services", "eQSLBaseURL", eqsl.baseURL());
    Options::SeteQSLName(s("K1ABC"));
    Options::SeteQSLPassword(s("eqsl pw"));

    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeEQSL].setValue(true);
    // The same button serves other modes too, so its caption confirms that the eQSL mode took
    // effect before the click.
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), s("Sync eQSL QSLs"));
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton);
    waitForTQSL();
    // The full list is compared, so a repeated, additional or misplaced request fails the test as
    // well.
    QStringList asked;
    for (const FakeHttpService::Request& r : eqsl.requests())
        asked << QString::fromLatin1(r.method + ' ' + r.path.toLatin1());
    EXPECT_EQ(asked, (QStringList{s("GET /qslcard"), s("GET /qslcard/DownloadInbox.cfm"),
                                  s("GET /qslcard/downloadedfiles/K1ABC.adi")}))
        << messages().join(u'|').toStdString();
    EXPECT_EQ(item(s("W1AW"), Item::APP_Varnoke_EQSL_QSL_RCVD), s("Y"));
    EXPECT_EQ(item(s("N2XYZ"), Item::APP_Varnoke_EQSL_QSL_RCVD), s("Y"));
    EXPECT_NE(item(s("K3ABC"), Item::APP_Varnoke_EQSL_QSL_RCVD), s("Y"));
    // The date kept for the next sync is the last upload time given on the inbox page, 05-Mar-2024
    // at 17:42Z, and not the clock's 1 April.
    EXPECT_EQ(CorvelModule::GetLogSetting(s("eQSLGetQSLDate")), s("2024-03-05 17:42:00"));

    // The log grid shows the two confirmed QSOs.
    LogPageDisplay& page = main.logPageDisplay();
    dao::Recordset shown = page.LogPosition.recordset();
    // The sync leaves the display filtered to the QSOs it confirmed, so K3ABC is no longer shown.
    ASSERT_EQ(shown.recordCount(), 2) << page.FilterFrame.caption().toStdString();
    EXPECT_EQ(page.LogGrid.rowCount(), 2);
    EXPECT_FALSE(main.MainCommandInProgress());

    // Display eQSL on a confirmed QSO shows the card, a picture checked as
    // PNG, in the program's own viewer: no other program is handed the file.
    page.LogPosition.recordset().moveFirst();
    page.UpdateeQSLDisplayMenu();
    ASSERT_TRUE(page.popDisplayeQSL.enabled());
    // The received item is read as Display eQSL reads it, untrimmed.
    auto& received = qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_QSL_RCVD];
    const QString was = received.text();
    // " Y" with a leading blank doesn't count as received, so the entry is disabled until the
    // former text is back.
    received.setText(s(" ") + was);
    page.UpdateeQSLDisplayMenu();
    EXPECT_FALSE(page.popDisplayeQSL.enabled());
    received.setText(was);
    page.UpdateeQSLDisplayMenu();
    ASSERT_TRUE(page.popDisplayeQSL.enabled());
    // Forgets what was opened earlier, so the check below concerns Display eQSL alone.
    opened.urls.clear();
    page.popDisplayeQSL_Click();
    waitForTQSL();
    EXPECT_TRUE(opened.urls.isEmpty()) << messages().join(u'|').toStdString();
    const QString card = eqslCardViewer().ShownFile();
    EXPECT_TRUE(card.endsWith(s("/eQSLImage.png"))) << card.toStdString();
    EXPECT_TRUE(eqslCardViewer().visible());
    // The size is checked in the viewer and again in the saved file, so both the display and the
    // download are covered.
    EXPECT_EQ(eqslCardViewer().Card.picture().size(), QSize(2, 2));
    EXPECT_EQ(QImage(card).size(), QSize(2, 2));
}
