// A QSO typed in the shown Capture window of the real program: the callsign
// looked up on leaving it, the frequency and mode typed, Ctrl+L logging it
// through the main window into the log grid; a spot read by the spot
// collector; and a save the log refuses, which leaves no row and keeps
// every Capture item.
#include "QSORecordFixture.h"

#include "capture/Capture.h"
#include "capture/CaptureSetup.h"
#include "common/Options.h"
#include "interop/DDEServerModule.h"
#include "interop/LogPageColors.h"
#include "mainwindow/LogPageDisplay.h"
#include "platform/dao/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/FakeDdePeer.h"

#include <QApplication>

namespace {

class CaptureRoadTest : public QSORecordTest {
protected:
    // The Capture window shown, active, tall enough for every row.
    Capture& showCapture(CorvelMain& main) {
        main.ShowCaptureWindow();
        Capture& c = capture();
        c.setHeight(c.NonClientHeight + 120 + 360 * 18 + 345);
        CaptureSetup& layout = captureSetup();
        for (int row = 2; row <= 18; ++row)
            layout.CaptureRowEnable[row].setValue(1);
        c.Form_Resize();
        c.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c.window()));
        return c;
    }
    static QLineEdit* line(platform::forms::TextBox& box) { return box.lineEdit(); }
    // The operator types a callsign and tabs on to RST sent.
    static void typeCallsign(Capture& c, const QString& call) {
        c.Callsign.setFocus();
        QTest::keyClicks(line(c.Callsign), call);
        QTest::keyClick(line(c.Callsign), Qt::Key_Tab);
    }
    static void typeFrequencyAndMode(Capture& c, const QString& mhz, const QString& mode) {
        c.Frequency.setFocus();
        QTest::keyClicks(line(c.Frequency), mhz);
        for (int i = 0; i < c.Mode.listCount(); ++i)
            if (c.Mode.list(i) == mode)
                c.Mode.setListIndex(i);
    }
};

} // namespace

TEST_F(CaptureRoadTest, ACaptureQSOIsLookedUpLoggedAndShownInTheLogGrid) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    const int startMessages = int(dialogs->calls().size());

    // 14.025 in CW; then leaving the callsign for RST sent looks it up: the
    // entity, its zones, and the colour of an entity never worked.
    const QString mhz = QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025");
    typeFrequencyAndMode(c, mhz, QStringLiteral("CW"));
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));
    typeCallsign(c, QStringLiteral("k1abc"));
    EXPECT_TRUE(c.RST_sent.hasFocus());
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(c.DXCC.text(), QStringLiteral("K"));
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("291"));
    EXPECT_FALSE(c.CQ.text().isEmpty());
    EXPECT_FALSE(c.ITU.text().isEmpty());
    EXPECT_TRUE(c.Callsign.fontBold()) << "an entity never worked is needed";
    EXPECT_EQ(c.Callsign.foreColor(),
              DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayFontColorUnworked));
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call (0)"));
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));

    // Ctrl+L a minute later.
    clock.advance(61000);
    const double loggedAt = platform::ole::fromQDateTime(clock.nowUtc());
    QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(int(dialogs->calls().size()), startMessages) << messages().join(QLatin1Char('|')).toStdString();

    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Band")), QStringLiteral("20M"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Mode")), QStringLiteral("CW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCPrefix")), QStringLiteral("K"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCID")), QStringLiteral("291"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Freq")).toDouble(), 14.025);
    dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                         dao::RecordsetType::Table, true);
    ASSERT_EQ(table.recordCount(), 1);
    table.setAbsolutePosition(0);
    EXPECT_NEAR(table.value(QStringLiteral("QSO_Begin")).toDouble(), loggedAt, 1.0 / 86400);
    EXPECT_NEAR(table.value(QStringLiteral("QSO_End")).toDouble(), loggedAt, 1.0 / 86400)
        << "no Begin or End: both are the time of the Log";
    table.close();
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 1);

    // The Capture window is empty for the next QSO, the lock released.
    for (platform::forms::TextBox* box : {&c.Callsign, &c.Frequency, &c.CQ, &c.ITU, &c.DXCCID})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(c.Mode.listIndex(), -1);
    EXPECT_EQ(c.TimingState, Capture::TimingNone);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(c.Callsign.hasFocus());
}

TEST_F(CaptureRoadTest, CtrlSSpotsTheNewCallsignToTheSpotCollector) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    ASSERT_TRUE(DDEServerModule::Active());
    Capture& c = showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    const QString topic = QStringLiteral("Varnoke|DDEServer");
    ASSERT_TRUE(pelvatch.advise(topic, QStringLiteral("SpotCmd")));

    c.Callsign.setFocus();
    QTest::keyClicks(line(c.Callsign), QStringLiteral("dl1xyz"));
    c.Frequency.setText(QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"));
    c.RX_Frequency_DblClick();
    QTest::keyClick(line(c.Callsign), Qt::Key_S, Qt::ControlModifier);
    for (int i = 0; i < 200 && !pelvatch.pushed(QStringLiteral("SpotCmd")).contains(QStringLiteral("1")); ++i)
        QTest::qWait(10);
    EXPECT_EQ(pelvatch.pushed(QStringLiteral("SpotCmd")), (QStringList{QString(), QStringLiteral("1")}))
        << "the counter moves once, after the spot's items";
    EXPECT_EQ(pelvatch.request(topic, QStringLiteral("SpotCall")), QStringLiteral("DL1XYZ"));
    EXPECT_EQ(pelvatch.request(topic, QStringLiteral("SpotFreq")), QStringLiteral("14025"));
    EXPECT_EQ(pelvatch.request(topic, QStringLiteral("SpotKind")), QStringLiteral("0"));
    pelvatch.hangUp();
    pelvatch.quit();
}

TEST_F(CaptureRoadTest, ALogTheDiskRefusesLeavesNoRowAndKeepsTheCaptureItems) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    typeCallsign(c, QStringLiteral("k1abc"));
    QTest::keyClicks(line(c.RST_sent), QStringLiteral("579"));
    c.OpName.setText(QStringLiteral("Joe"));
    typeFrequencyAndMode(c, QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"), QStringLiteral("CW"));

    // The disk fills one write further each time: until the Log gets through,
    // it either logs the whole QSO or nothing, and keeps every item when not.
    bool logged = false;
    int refusedSaves = 0;
    for (int failingAt = 0; failingAt < 16 && !logged; ++failingAt) {
        SCOPED_TRACE(failingAt);
        platform::ScriptedDialogs local([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        // The first message tells of the failure; the disk is back from then on.
        for (int i = 0; i < 4; ++i)
            local.answerMsgBox([](const platform::ScriptedDialogs::Call&) {
                dao::Engine::instance().failWritesAfter(-1);
                return platform::vbOK;
            });
        platform::Dialogs::install(&local);
        dao::Engine::instance().failWritesAfter(failingAt);
        QTest::keyClick(line(c.RST_sent), Qt::Key_L, Qt::ControlModifier);
        dao::Engine::instance().failWritesAfter(-1);
        platform::Dialogs::install(dialogs.get());
        EXPECT_FALSE(main.MainCommandInProgress());
        const auto stored = rows();
        if (c.Callsign.text().isEmpty()) {
            logged = true;
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
            EXPECT_EQ(stored[0].at(QStringLiteral("RST_Sent")), QStringLiteral("579"));
            EXPECT_EQ(stored[0].at(QStringLiteral("Name")), QStringLiteral("Joe"));
            break;
        }
        EXPECT_TRUE(stored.empty()) << "a QSO not logged leaves no row";
        ASSERT_FALSE(local.calls().empty());
        QStringList shown;
        for (const auto& call : local.calls())
            shown << call.text;
        refusedSaves += shown.join(QLatin1Char('|')).contains(QStringLiteral("was not logged")) ? 1 : 0;
        EXPECT_TRUE(shown.join(QLatin1Char('|')).contains(QStringLiteral("not logged")) ||
                    shown.join(QLatin1Char('|')).contains(QStringLiteral("unable to create")))
            << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));
        EXPECT_EQ(c.RST_sent.text(), QStringLiteral("579"));
        EXPECT_EQ(c.OpName.text(), QStringLiteral("Joe"));
        EXPECT_EQ(c.Mode.text(), QStringLiteral("CW"));
        EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));
    }
    EXPECT_TRUE(logged);
    EXPECT_GT(refusedSaves, 0) << "some failures hit the save of the filled QSO";
}
