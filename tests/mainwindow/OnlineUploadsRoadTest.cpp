// The online confirmation services as the operator meets them in the main
// window, with a stand-in TQSL and a fake eQSL on this computer: a sibling's
// QSO uploaded to LoTW as it is logged, the QSL queue uploaded through TQSL
// (and kept when TQSL crashes), Sync eQSL QSLs confirming logged QSOs in the
// log grid, and Display image opening the card eQSL sent.
#include "QSORecordFixture.h"

#include "LoggedQSOs.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "config/QSLSetup.h"
#include "logdb/QSLTabLink.h"
#include "mainwindow/LogPageDisplay.h"
#include "online/LotWUploadForm.h"
#include "online/TQSL.h"
#include "online/eQSLClient.h"
#include "qsl/DXQSLModule.h"
#include "qsl/QSLOnlineCommands.h"
#include "qsl/QSLTab.h"
#include "support/FakeDdePeer.h"
#include "support/FakeHttpService.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The documents the program hands to the desktop.
class OpenedDocuments : public QObject {
    Q_OBJECT
public:
    // The handler takes over file URLs for the whole process, so nothing opens on the real desktop
    // while this object lives. Qt calls open() by its name through the meta-object, so it must
    // stay a slot of that name taking a QUrl.
    OpenedDocuments() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Without this, Qt would keep a handler whose object is gone, and later tests would lose their
    // file URLs to it.
    ~OpenedDocuments() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList paths;
public slots:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

class OnlineRoadTest : public QSORecordTest {
protected:
    void SetUp() override {
        QSORecordTest::SetUp();
        // TQSL: the stand-in, its configuration with the station location
        // Home of K1ABC, and a run that succeeds.
        tqsl = dir.file(s("tqsl"));
        ASSERT_TRUE(QFile::copy(s(FAKE_TQSL_PATH), tqsl));
        // The copy is started as a process, so its owner needs the execute right whatever the
        // source file had.
        QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The name Home has to match the one startWith() picks and the one the first test looks
        // for in the arguments.
        testsupport::writeFile(dir.file(s("station_data")),
                               "<StationDataFile>\n<StationData name=\"Home\"><CALL>K1ABC</CALL></StationData>\n"
                               "</StationDataFile>\n");
        // The environment belongs to the whole process, so the old value is kept for TearDown() to
        // put back.
        previousTqslDir = qgetenv("TQSLDIR");
        qputenv("TQSLDIR", dir.path().toUtf8());
        setting("Configuration", "TQSLFolder", tqsl);
        // The default outcome. A test that wants another one writes a new scenario before its
        // upload starts, as the crash test does.
        scenario("stderr=Final Status: Success (0)\n");
        DXQSLModule::ResetTQSLState();
        // These setters are static, so what they set outlasts the fixture; TearDown() has to set
        // each of them again.
        DXQSLModule::SetLotWUploadWaitPassMs(5);
        eQSL::ReseteQSLState();
        eQSL::SetWaitPassMs(2);
        eQSL::SetImagePacingMs(0);
        // Time passes on its own: the completion poll and the command queue
        // run on the program's timers.
        ticker.setInterval(2);
        // Every 2 ms of real time moves the test clock by 250, so a real second can carry it up to
        // 500 x 250 = 125000 forward. The ticker is only started at the end of startWith(); until
        // then the clock moves only when told to.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(250); });
    }
    void TearDown() override {
        // Stopped first, so that the clock no longer moves while the base class takes its parts
        // down.
        ticker.stop();
        QSORecordTest::TearDown();
        DXQSLModule::ResetTQSLState();
        DXQSLModule::SetLotWUploadWaitPassMs(0);
        eQSL::ReseteQSLState();
        eQSL::SetWaitPassMs(0);
        eQSL::SetImagePacingMs(-1);
        qputenv("TQSLDIR", previousTqslDir);
    }

    void scenario(const char* lines) { testsupport::writeFile(dir.file(s("scenario.txt")), lines); }
    QString tqslRuns() const { return QString::fromUtf8(testsupport::readFile(dir.file(s("tqsl.log")))); }

    // The main window on the default log holding the QSOs (and queue
    // entries for them when queued), shown on the QSL tab with the
    // destination chosen.
    CorvelMain& startWith(const std::vector<ItemValues>& qsos, bool queued, int destination) {
        // The order matters: the window starts, the destination is stored in the open log, the log
        // is closed, rows are written straight into its file, and reopening it makes the program
        // read them. The checks here are EXPECTs because GoogleTest's fatal ASSERTs work only in
        // functions returning void.
        CorvelMain& main = start();
        EXPECT_TRUE(CorvelModule::LogOpen());
        // The destination is the log's own (the queue holds it once filled).
        qslTab().QSLMode[destination].setValue(true);
        CorvelModule::CloseLog();
        addLoggedQSOs(defaultLog(), qsos, kFirstBegin);
        if (queued) {
            dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
            dao::Recordset queue = db.openRecordset(s("PrintQueue"));
            for (size_t i = 0; i < qsos.size(); ++i) {
                queue.addNew();
                queue.setValue(s("CALL"), qsos[i].at(Item::Call));
                // Dates are numbers of days, so each entry falls one day after the one before:
                // index 0 is 5 March 2024 12:00, index 1 is 6 March and index 2 is 7 March.
                queue.setValue(s("QSO_BEGIN"), dao::Value::date(kFirstBegin + static_cast<double>(i)));
                queue.setValue(s("MODE"), dao::Value(s("CW")));
                queue.setValue(s("BAND"), dao::Value(s("20M")));
                queue.setValue(s("STATION_CALLSIGN"), dao::Value(s("K1ABC")));
                queue.setValue(s("RST_SENT"), dao::Value(s("599")));
                queue.setValue(s("ENABLED"), dao::Value(s("Y")));
                queue.update();
            }
            queue.close();
            db.close();
        }
        // The queue's recordset and database are closed by now, so the program opens a file that
        // nobody here still holds.
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_TRUE(CorvelModule::LogOpen());
        Options::SetLotWName(s("k1abc"));
        Options::SetLotWPassword(s("secret"));
        clock.advance(250);
        showActive(main);
        main.TabbedDialog.setTab(1);
        // Confirms that the destination chosen before the log was closed came back with it.
        EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), destination);
        // The operator picks TQSL's station location in the QSL configuration.
        platform::forms::ComboBox& location = qslSetup().TQSLStationLocation;
        EXPECT_TRUE(Common::SetCombo(location, s("Home"))) << location.listCount() << " station locations";
        // Runs the handler as a pick by the operator would; it is tested first because none may be
        // set.
        if (location.onClick)
            location.onClick();
        Common::SetDebug(true); // what went amiss, in a failure's message
        // Started last, so that none of the preparation above runs on a moving clock.
        ticker.start();
        return main;
    }
    // Runs events until done() (or 20 s pass).
    static bool runUntil(const std::function<bool()>& done) {
        // The limit is measured in real time, not on the test clock, which runs far faster. The
        // condition is asked once more on return, so one that came true in the last pass still
        // counts. The events have to be processed here, since the ticker and the program's timers
        // fire only from them.
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }
    // Idle is true before a run starts as well as after it ends, so the tests pair it with a
    // second condition.
    static bool tqslIdle() { return DXQSLModule::GetTQSLOperation() == DXQSLModule::TQSLOperationCode::Idle; }
    // Takes the first row with this call. The text for a missing QSO differs from the "<null>" of
    // an empty field, so a failure tells the two apart.
    static QString item(const QString& call, int item) {
        for (const auto& row : rows())
            if (row.at(s("Call")) == call)
                return row.at(CorvelModule::QSOFieldName(item));
        return s("<no QSO>");
    }

    const double kFirstBegin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    testsupport::TempDir dir;
    QString tqsl;
    QByteArray previousTqslDir;
    // Declared last and so destroyed first: its lambda uses the fixture and must not outlive the
    // other members.
    QTimer ticker;
};

// The position sets the day of each QSO. The eQSL inbox below answers the first on 5 March and the
// second on 6 March, and leaves out the third.
const std::vector<ItemValues> kThreeQSOs = {
    {{Item::Call, s("W1AW")}}, {{Item::Call, s("N2XYZ")}}, {{Item::Call, s("K3ABC")}}};

} // namespace

TEST_F(OnlineRoadTest, ASiblingsQSOForLoTWIsUploadedAsItIsLogged) {
    CorvelMain& main = startWith({}, false, QSLTabLink::kQSLModeLotW);
    (void)main;
    FakeDdePeer sibling(s("Tirrolet"));
    EXPECT_EQ(sibling.execute(s("Varnoke|DDEServer"),
                              s("006lotwlog<call:4>DL1AA<qso_date:8>20240305<time_on:4>1200<band:3>20m<mode:2>CW"
                                "<freq:6>14.025<eor>")),
              0);
    ASSERT_TRUE(runUntil([] { return rows().size() == 1 && tqslIdle(); })) << errorLog().toStdString();
    // The row is awaited before this, because the text for a missing QSO also differs from
    // "<null>" and would end this wait at once.
    ASSERT_TRUE(runUntil([] { return item(s("DL1AA"), Item::APP_Varnoke_LotW_QSL_SENT) != s("<null>"); }));
    EXPECT_EQ(item(s("DL1AA"), Item::APP_Varnoke_LotW_QSL_SENT), s("U")) << errorLog().toStdString();
    EXPECT_FALSE(item(s("DL1AA"), Item::APP_Varnoke_LotW_QSLSDATE).startsWith(s("4000")));
    const QString run = tqslRuns();
    EXPECT_TRUE(run.contains(s("-l\tHome")) && run.contains(s("-u"))) << run.toStdString();
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(OnlineRoadTest, TheQueueUploadedThroughTQSLMarksItsQSOsAndEmptiesTheQueue) {
    CorvelMain& main = startWith(kThreeQSOs, true, QSLTabLink::kQSLModeLotW);
    // If the queue were empty from the start, the wait for a count of 0 below would prove nothing.
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 3);
    qslTab().PrintQSLQueueCmd.click();
    ASSERT_TRUE(runUntil([] { return tqslIdle() && DXQSLModule::QSLQueueCount() == 0; })) << errorLog().toStdString();
    for (const char* call : {"W1AW", "N2XYZ", "K3ABC"}) {
        EXPECT_EQ(item(s(call), Item::APP_Varnoke_LotW_QSL_SENT), s("U")) << call;
        EXPECT_FALSE(item(s(call), Item::APP_Varnoke_LotW_QSLSDATE).startsWith(s("4000"))) << call;
    }
    const QString file = QString::fromLatin1(testsupport::readFile(DXQSLModule::LotWADIFUploadFilename()));
    // The count is case-sensitive and finds one end-of-record mark for each of the three QSOs.
    EXPECT_EQ(file.count(s("<EOR>")), 3);
    EXPECT_TRUE(lotWUploadForm().Notification.caption().endsWith(s("QSOs were uploaded to LotW")));
    EXPECT_FALSE(main.qslOnlineCommands().UploadInfo[0].caption().isEmpty()) << "the time of the last upload";
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(OnlineRoadTest, ATQSLThatCrashesMarksNothingAndKeepsTheQueue) {
    CorvelMain& main = startWith(kThreeQSOs, true, QSLTabLink::kQSLModeLotW);
    // Replaces the successful scenario after startWith() and before the click: the run prints a
    // line but no final status, then crashes.
    scenario("stderr=Signing QSOs\ncrash=1\n");
    qslTab().PrintQSLQueueCmd.click();
    // The queue is expected to stay full, so its count cannot signal the end here; the end of the
    // main command does.
    ASSERT_TRUE(runUntil([] { return tqslIdle() && !corvelMain().MainCommandInProgress(); }));
    EXPECT_TRUE(lotWUploadForm().visible());
    EXPECT_FALSE(lotWUploadForm().LotWResponse.caption().isEmpty());
    EXPECT_FALSE(lotWUploadForm().Notification.caption().contains(s("were uploaded")));
    for (const char* call : {"W1AW", "N2XYZ", "K3ABC"})
        EXPECT_NE(item(s(call), Item::APP_Varnoke_LotW_QSL_SENT), s("U")) << call;
    EXPECT_EQ(DXQSLModule::QSLQueueCount(), 3);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(OnlineRoadTest, SyncEQSLQSLsShowsTheConfirmedQSOsAndDisplayImageOpensTheCard) {
    QByteArray png;
    {
        // The block ends the buffer, which writes into png through a pointer, before png is served
        // and compared.
        QImage card(8, 5, QImage::Format_RGB32);
        card.fill(Qt::darkGreen);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        card.save(&buffer, "PNG");
    }
    // W1AW matches its logged time exactly, while N2XYZ is at 12:05 against 12:00 in the log, 5
    // minutes off and inside the 15 minutes set below. Only W1AW carries the AG mark, and K3ABC is
    // absent so that one QSO stays unconfirmed.
    const QByteArray inbox =
        "eQSL.cc generated ADIF\r\nReceived eQSLs for K1ABC\r\n<PROGRAMID:21>eQSL.cc DownloadInBox\r\n<EOH>\r\n"
        "<CALL:4>W1AW <QSO_DATE:8>20240305 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <APP_EQSL_AG:1>Y <EOR>\r\n"
        "<CALL:5>N2XYZ <QSO_DATE:8>20240306 <TIME_ON:4>1205 <BAND:3>20M <MODE:2>CW <EOR>\r\n";
    QMutex mutex;
    QStringList asked;
    // The handler captures locals by reference, so all it uses is declared before the service and
    // outlives it.
    FakeHttpService eqsl([&](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
        QMutexLocker lock(&mutex);
        asked << r.path;
        if (r.path == u"/qslcard")
            return {200, "<HTML><TITLE>eQSL.cc Home</TITLE></HTML>"};
        // The first link is a decoy that would get a 404. The link to the file is relative, so
        // from this page it resolves to /qslcard/downloadedfiles/k1abc.adi. The upload time in the
        // text is what the sync has to store as its date.
        if (r.path == u"/qslcard/DownloadInbox.cfm")
            return {200, "<HTML><BODY><A HREF=\"/x\">x</A> Your ADIF log file has been built. There were 2 records. "
                         "The last one was uploaded on 06-Mar-2024 at 12:10Z <A HREF=\"downloadedfiles/k1abc.adi\">"
                         ".ADI file</A></BODY></HTML>"};
        if (r.path == u"/qslcard/downloadedfiles/k1abc.adi")
            return {200, inbox};
        // The image source starts with a slash, so it resolves from the root of the server and not
        // below /qslcard.
        if (r.path == u"/qslcard/GeteQSL.cfm")
            return {200, "<HTML><BODY><CENTER><IMG SRC=\"/CFFileServlet/_cf_image/card.png\" ALT=\"eQSL\"></CENTER>"};
        if (r.path == u"/CFFileServlet/_cf_image/card.png")
            return {200, png, 0, "image/png"};
        return {404, "<HTML><TITLE>404 Not Found</TITLE></HTML>"};
    });
    OpenedDocuments opened;
    // Set before startWith(), so that the window never starts with another address.
    setting("Services", "eQSLBaseURL", eqsl.baseURL());
    CorvelMain& main = startWith(kThreeQSOs, false, QSLTabLink::kQSLModeEQSL);
    Options::SeteQSLName(s("K1ABC"));
    Options::SeteQSLPassword(s("secret"));
    Options::SeteQSLMatchMins(s("15"));
    Options::SeteQSLimagePathname(dir.file(s("cards")));
    QSLTab& tab = qslTab();
    // The same button serves other destinations, so its caption shows that eQSL is the chosen one
    // before it is clicked.
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), s("Sync eQSL QSLs"));

    tab.ProcessOnlineQSLCmd.click();
    // No command is in progress before the sync starts either, so the stored date is needed as the
    // sign that it ran. An empty QString equals a null one, so both count as no date yet.
    ASSERT_TRUE(runUntil([&] { return !main.MainCommandInProgress() && CorvelModule::GetLogSetting(s("eQSLGetQSLDate")) != QString(); }));
    EXPECT_EQ(CorvelModule::GetLogSetting(s("eQSLGetQSLDate")), s("2024-03-06 12:10:00"));
    LogPageDisplay& page = main.logPageDisplay();
    EXPECT_EQ(page.FilterFrame.caption(), s("Filter: confirmed via eQSL"));
    dao::Recordset shown = page.LogPosition.recordset();
    ASSERT_EQ(shown.recordCount(), 2) << "the grid shows the confirmed QSOs";
    for (shown.moveFirst(); !shown.eof(); shown.moveNext())
        EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::APP_Varnoke_EQSL_QSL_RCVD), s("Y"));
    EXPECT_EQ(item(s("W1AW"), Item::APP_Varnoke_EQSL_MEMBER), s("A")) << "Authenticity Guaranteed";
    EXPECT_EQ(item(s("K3ABC"), Item::APP_Varnoke_EQSL_QSL_RCVD), s("<null>"));

    // A confirmed QSO is current: its card is fetched, checked and opened.
    const QString call = qsoItemPanels().Fieldbox[Item::Call].text();
    ASSERT_TRUE(call == s("W1AW") || call == s("N2XYZ")) << call.toStdString();
    main.qslOnlineCommands().DisplayeQSLCommand.click();
    ASSERT_TRUE(runUntil([&] { return !opened.paths.isEmpty(); }));
    const QString card = opened.paths.first();
    EXPECT_TRUE(card.startsWith(dir.file(s("cards")) + u'/' + call + u'_')) << card.toStdString();
    EXPECT_TRUE(card.endsWith(s(".png"))) << card.toStdString();
    // Equal bytes show that the image was stored as it was sent, not encoded anew.
    EXPECT_EQ(testsupport::readFile(card), png);
    EXPECT_FALSE(main.MainCommandInProgress());
}

#include "OnlineUploadsRoadTest.moc"
