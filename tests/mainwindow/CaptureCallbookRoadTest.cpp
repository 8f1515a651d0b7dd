// The Capture window of the real program with a web callbook: a QRZ XML
// service on this machine fills the items of a callsign left for RST sent,
// Ctrl+L logs the QSO; a stopped service and a slow one end the lookup with
// a box and leave what the operator typed; a double-click on the callsign's
// label shows the station's QSOs.
#include "QSORecordFixture.h"

#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Options.h"
#include "interop/callbook/CallbookAccess.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "support/FakeHttpService.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrlQuery>

#include <atomic>
#include <memory>

namespace {

const QByteArray kEntry =
    "<?xml version=\"1.0\" ?><QRZDatabase><Callsign><call>K1ABC</call><dxcc>291</dxcc><fname>JOHN</fname>"
    "<name>DOE</name><addr1>12 MAIN ST</addr1><addr2>NEWINGTON, CT 06111</addr2><state>CT</state>"
    "<county>Hartford</county><country>United States</country><cqzone>5</cqzone><ituzone>8</ituzone>"
    "<grid>FN31pr</grid><geoloc>user</geoloc><lat>41.714775</lat><lon>-72.727260</lon></Callsign>"
    "<Session><Key>roadkey</Key></Session></QRZDatabase>";

class CaptureCallbookRoadTest : public QSORecordTest {
protected:
    void SetUp() override {
        QSORecordTest::SetUp();
        service = std::make_unique<FakeHttpService>([this](const FakeHttpService::Request& r) {
            QString query = QString::fromLatin1(r.target.mid(r.target.indexOf('?') + 1));
            query.replace(QLatin1Char(';'), QLatin1Char('&'));
            const QUrlQuery q(query);
            if (q.hasQueryItem(QStringLiteral("username"))) {
                ++logins;
                return FakeHttpService::Reply{200, "<QRZDatabase><Session><Key>roadkey</Key></Session></QRZDatabase>"};
            }
            ++lookups;
            if (q.queryItemValue(QStringLiteral("callsign")) == u"K1ABC")
                return FakeHttpService::Reply{200, kEntry, delayMs.load()};
            return FakeHttpService::Reply{200, "<QRZDatabase><Session><Error>Not found</Error><Key>roadkey</Key>"
                                               "</Session></QRZDatabase>",
                                          delayMs.load()};
        });
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("QRZXMLBaseURL"),
                            service->baseURL());
    }
    void TearDown() override {
        service.reset();
        CallbookAccess::ResetCallbookAccessState();
        QSORecordTest::TearDown();
    }

    Capture& showCapture(CorvelMain& main) {
        main.ShowCaptureWindow();
        Capture& c = capture();
        c.setHeight(c.NonClientHeight + 120 + 360 * 18 + 345);
        for (int row = 2; row <= 18; ++row)
            captureSetup().CaptureRowEnable[row].setValue(1);
        c.Form_Resize();
        c.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c.window()));
        return c;
    }
    static void typeCallsign(Capture& c, const QString& call) {
        c.Callsign.setFocus();
        QTest::keyClicks(c.Callsign.lineEdit(), call);
        QTest::keyClick(c.Callsign.lineEdit(), Qt::Key_Tab);
    }

    std::unique_ptr<FakeHttpService> service;
    std::atomic<int> logins{0}, lookups{0}, delayMs{0};
};

} // namespace

TEST_F(CaptureCallbookRoadTest, TheWebCallbookFillsTheCaptureItemsAndItsFailuresLeaveThemAlone) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    CallbookAccess::SetCallbook(4);
    Options::SetCallbookAutoFill(true);
    Options::SetQRZUsername(QStringLiteral("K1XX"));
    Options::SetQRZPassword(QStringLiteral("road-secret"));
    Options::SetQRZTimeout(QStringLiteral("5"));
    ASSERT_TRUE(CallbookAccess::GetCallbookEnabled());
    Capture& c = showCapture(main);
    c.Frequency.setText(QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"));
    for (int i = 0; i < c.Mode.listCount(); ++i)
        if (c.Mode.list(i) == u"CW")
            c.Mode.setListIndex(i);

    // Leaving the callsign: the log-in, then the lookup, fill the items.
    typeCallsign(c, QStringLiteral("k1abc"));
    EXPECT_TRUE(c.RST_sent.hasFocus());
    EXPECT_EQ(logins.load(), 1);
    EXPECT_EQ(lookups.load(), 1);
    EXPECT_EQ(c.OpName.text(), QStringLiteral("John"));
    EXPECT_EQ(c.QTH.text(), QStringLiteral("Newington, CT"));
    EXPECT_EQ(c.Grid.text(), QStringLiteral("FN31pr"));
    EXPECT_EQ(c.State.text(), QStringLiteral("CT"));
    EXPECT_EQ(c.CQ.text(), QStringLiteral("5"));
    EXPECT_EQ(c.ITU.text(), QStringLiteral("8"));

    // Ctrl+L logs it with what the callbook gave.
    clock.advance(61000);
    QTest::keyClick(c.Frequency.lineEdit(), Qt::Key_L, Qt::ControlModifier);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Name")), QStringLiteral("John"));
    EXPECT_EQ(stored[0].at(QStringLiteral("GRIDSQUARE")), QStringLiteral("FN31pr"));

    // A slow service: the one-second time-out ends the lookup after about a
    // second, with a box; the QTH typed first stays. (The program's timers
    // run on the test's clock: it follows the real one meanwhile.)
    Options::SetQRZTimeout(QStringLiteral("1"));
    delayMs = 4000;
    QTimer realTime;
    QObject::connect(&realTime, &QTimer::timeout, [this] { clock.advance(50); });
    realTime.start(50);
    int boxes = int(dialogs->calls().size());
    dialogs->answerMsgBox(platform::vbOK);
    c.QTH.setText(QStringLiteral("typed QTH"));
    QElapsedTimer waited;
    waited.start();
    typeCallsign(c, QStringLiteral("K1ABC"));
    const qint64 ms = waited.elapsed();
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 3500);
    ASSERT_EQ(int(dialogs->calls().size()), boxes + 1);
    EXPECT_TRUE(dialogs->calls().back().text.contains(QStringLiteral("timeout"))) << dialogs->calls().back().text.toStdString();
    EXPECT_EQ(c.QTH.text(), QStringLiteral("typed QTH"));
    // The name is the earlier QSO's with K1ABC (the one just logged, which
    // the main window shows), not the callbook's.
    EXPECT_EQ(c.OpName.text(), QStringLiteral("John"));
    realTime.stop();

    // The service stopped: "Unable to connect to ...", then the lookup's
    // error box; nothing hangs, the typed items stay.
    delayMs = 0;
    const QString site = QStringLiteral("127.0.0.1:") + QString::number(service->port());
    service->stop();
    boxes = int(dialogs->calls().size());
    dialogs->answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    c.ResetCaptureFields();
    c.QTH.setText(QStringLiteral("typed QTH"));
    waited.restart();
    typeCallsign(c, QStringLiteral("K1ABC"));
    EXPECT_LT(waited.elapsed(), 3500);
    ASSERT_EQ(int(dialogs->calls().size()), boxes + 2) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->calls()[size_t(boxes)].text,
              QStringLiteral("Unable to connect to ") + site + QStringLiteral("; verify that this site is responsive"));
    EXPECT_EQ(c.QTH.text(), QStringLiteral("typed QTH"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));

    // The callsign's label: K1ABC's QSOs in the Log Page Display.
    c.CallsignLabel.onDblClick();
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);
    EXPECT_TRUE(logPageDisplay().FilterFrame.caption().contains(QStringLiteral("K1ABC")))
        << logPageDisplay().FilterFrame.caption().toStdString();
}
