// The Capture window's life cycle and its row layout.
#include "logdb/logfile/LogSession.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureLayoutMath.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The tests give the Capture window a height and check which rows are switched on, where the
// controls land and what is saved. Height and rows drive each other: a new height switches row
// boxes in the Layout window, and switching a box there changes the height. A test stores its row
// choice and options first, then has the window loaded, shown, sized and laid out, since both are
// read on the way. Measures are in twips, with the first row at 120 and 360 for each row. Settings
// are read back with a marker for a missing key.
QString setting(const QString& section, const QString& key) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), section, key, QStringLiteral("<none>"));
}

class CaptureLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the last-QSO lookup the part below the rows is 345 high instead of 735. Tests
        // that want the taller one switch the option on before they ask for a height.
        Options::installStore(nullptr);
        Options::SetLookupPrevQSOCheck(false);
        CorvelModule::SetSetupLoaded(true);
        Link<ShellLink>::install(&shell);
        // No row choice of an earlier test.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("CaptureConfiguration"),
                            QStringLiteral("CaptureRowEnable"), QStringLiteral("False"));
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Link<ShellLink>::install(nullptr);
        CorvelModule::SetSetupLoaded(false);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
    }
    // Stores a row choice as the Layout window will read it at load.
    static void storeRows(int lastEnabled) {
        const QString section = QStringLiteral("CaptureConfiguration");
        // This key without a number says whether a row choice has been stored at all; the numbered
        // keys hold the choice itself. It has to be written before the windows load.
        Common::SaveSetting(QStringLiteral("Varnoke"), section, QStringLiteral("CaptureRowEnable"),
                            QStringLiteral("True"));
        // Row 1 has no box of its own, so the numbers start at 2. With lastEnabled 5, rows 2 to 5
        // are stored as 1 and rows 6 to 18 as 0.
        for (int row = 2; row <= 18; ++row)
            Common::SaveSetting(QStringLiteral("Varnoke"), section,
                                QStringLiteral("CaptureRowEnable") + QString::number(row),
                                row <= lastEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    }
    static QList<int> enabledRows() {
        QList<int> rows;
        for (int row = 2; row <= 18; ++row)
            if (captureSetup().CaptureRowEnable[row].value() == 1)
                rows << row;
        return rows;
    }
    // The window's height that holds `places` row places.
    static double heightFor(int places) {
        const bool lastQSO = Options::LookupPrevQSOCheck();
        // For six places without the last QSO this is 120 + 2160 + 345 = 2625 above the height of
        // the frame.
        return capture().NonClientHeight + 120 + 360 * places + (lastQSO ? 735 : 345);
    }
    // Loads and shows the window at that height, then lays it out as the
    // end of the start-up does.
    static Capture& shown(int places) {
        Capture& c = capture();
        // The flag stays off while the window loads, appears and takes its height, and goes on
        // just before Form_Resize, so the layout being tested is the one made at the height asked
        // for.
        CorvelModule::SetSetupLoaded(false);
        c.load();
        c.show();
        c.setHeight(heightFor(places));
        CorvelModule::SetSetupLoaded(true);
        c.Form_Resize();
        return c;
    }
    ShellLink shell;
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
};

} // namespace

TEST(CaptureLayoutMath, QuantitiesOfTheDesignGeometry) {
    using CaptureModule::CaptureLayoutFor;
    const int nonClient = 450;
    // The tallest height is 120 + 18 * 360 + 735 = 7335. The button row lies 333 above the bottom,
    // at 7002, and the last QSO another 333 higher, at 6669. The expected rows fit the room above
    // the bottom section: (858 - 120) / 360 is 2.05 and gives row 2, while (458 - 120) / 360 is
    // 0.94 and gives 0.
    const struct {
        double height;
        bool lastQSO;
        qint32 lookupTop, lastQSOTop, bottomSectionTop;
        int lastEnabledRow;
    } cases[] = {
        {nonClient + 7335.0, true, 7002, 6669, 6602, 18},  // 6601.5 goes to the even neighbour
        {nonClient + 7335.0, false, 7002, 6669, 7002, 18}, // capped at 18
        {nonClient + 1191.0, true, 858, 525, 458, 0},
        {nonClient + 1191.0, false, 858, 525, 858, 2},
    };
    for (const auto& c : cases) {
        const auto q = CaptureLayoutFor(c.height, nonClient, c.lastQSO);
        EXPECT_EQ(q.minHeight, nonClient + 1191);
        EXPECT_EQ(q.maxHeight, nonClient + 7335);
        EXPECT_EQ(q.lookupTop, c.lookupTop) << c.height << " " << c.lastQSO;
        EXPECT_EQ(q.lastQSOTop, c.lastQSOTop);
        EXPECT_EQ(q.bottomSectionTop, c.bottomSectionTop);
        EXPECT_EQ(q.lastEnabledRow, c.lastEnabledRow) << c.height << " " << c.lastQSO;
    }
    // Halves go to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(CaptureModule::RoundTwips(2.5), 2);
    EXPECT_EQ(CaptureModule::RoundTwips(3.5), 4);
}

TEST_F(CaptureLayoutTest, LoadSetsTheDesignStateAndTheNotesChoice) {
    // Saved before the load, which is when the choice is read and applied to both the Capture and
    // the Layout window.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                        QStringLiteral("CaptureNotesVisible"), QStringLiteral("False"));
    Capture& c = capture();
    c.load();
    EXPECT_EQ(c.caption().left(15), QStringLiteral("Varnoke Capture"));
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call"));
    for (auto* label : {&c.CallsignLabel, &c.FrequencyLabel, &c.ModeLabel, &c.DXCCLabel})
        EXPECT_EQ(label->foreColor(), 255);
    EXPECT_FALSE(c.NotesVisible);
    EXPECT_FALSE(c.Notes.visible());
    EXPECT_TRUE(c.QSLMsg.visible());
    EXPECT_EQ(c.NoteMsgToggle.toolTipText(), QStringLiteral("Click to display notes"));
    EXPECT_TRUE(captureSetup().QSLMsg.visible());
    EXPECT_EQ(captureSetup().NoteMsgToggle.toolTipText(), QStringLiteral("Click to display notes"));
    EXPECT_TRUE(c.CaptureClock.enabled());
    // Only the clock timer runs after a load; the others wait for the event that needs them.
    for (auto* t : {&c.ErrorTimer, &c.CallLostFocusTimer, &c.QuestionMarkTimer, &c.F10Timer, &c.SendkeyTimer,
                    &c.LogWatchdogTimer})
        EXPECT_FALSE(t->enabled());
    EXPECT_EQ(c.LogWatchdogTimer.interval(), 60000);
    EXPECT_EQ(c.CaptureRowGap, 45);
    EXPECT_EQ(c.CaptureLeftMargin, qRound(c.LookupCmd.left())) << "the design's 120, spread for the font";
    EXPECT_FALSE(c.State.enabled());
    EXPECT_FALSE(c.DOK.visible());
    EXPECT_FALSE(c.EndCmd.visible());
    EXPECT_EQ(c.GetCaptureQSOStart(), 0.0);
    EXPECT_EQ(c.CaptureLabel[11].caption(), QStringLiteral("web"));
}

TEST_F(CaptureLayoutTest, CloseBoxHidesAndKeepsTheItemsProgramEndLeavesTheSetting) {
    Capture& c = shown(4);
    c.Callsign.setText(QStringLiteral("K1ABC"));
    // The close lets the window events already waiting run before it returns.
    bool pendingRan = false;
    // A queued call runs only when events are processed, so the flag stays false if the close
    // returns without doing that.
    QMetaObject::invokeMethod(qApp, [&pendingRan] { pendingRan = true; }, Qt::QueuedConnection);
    c.window()->close();
    EXPECT_TRUE(pendingRan);
    EXPECT_TRUE(c.isLoaded());
    EXPECT_FALSE(c.visible());
    EXPECT_EQ(setting(QStringLiteral("Configuration"), QStringLiteral("CaptureVisible")), QStringLiteral("False"));
    c.show();
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));

    // The close above stored False, so True is put back to show that an unload with reason 2
    // leaves the setting alone.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("CaptureVisible"),
                        QStringLiteral("True"));
    EXPECT_TRUE(c.unload(2));
    EXPECT_EQ(setting(QStringLiteral("Configuration"), QStringLiteral("CaptureVisible")), QStringLiteral("True"));
}

TEST_F(CaptureLayoutTest, UpdateControlMovesOnlyShownControls) {
    Capture& c = capture();
    c.QTH.setTop(1200);
    // A control that is not shown keeps its old top, here 1200, and the 480 passed in is ignored.
    c.UpdateControl(c.QTH, false, 480, false);
    EXPECT_FALSE(c.QTH.visible());
    EXPECT_EQ(c.QTH.top(), 1200);
    c.UpdateControl(c.QTHLabel, true, 480, true);
    // The last argument marks a label, which sits one row gap lower than its box: 480 + 45 = 525.
    EXPECT_EQ(c.QTHLabel.top(), 525);
}

TEST_F(CaptureLayoutTest, FirstLayoutEnablesTheRowsThatFitAndPacksThem) {
    Capture& c = shown(6);
    // Six places give only five switched rows because row 1 takes the first place.
    EXPECT_EQ(enabledRows(), QList<int>({2, 3, 4, 5, 6}));
    EXPECT_TRUE(captureSetup().GetCaptureEnableBoxesInitialized());
    EXPECT_EQ(setting(QStringLiteral("CaptureConfiguration"), QStringLiteral("CaptureRowEnable")),
              QStringLiteral("True"));
    EXPECT_EQ(setting(QStringLiteral("CaptureConfiguration"), QStringLiteral("CaptureRowEnable18")),
              QStringLiteral("0"));
    EXPECT_EQ(c.width(), c.LogCmd.left() + c.LogCmd.width() + 3 * c.LookupCmd.left());
    // Row 2 has the second place, 120 + 360.
    EXPECT_EQ(c.RST_sent.top(), 480);
    EXPECT_EQ(c.QSLVia.top(), 120 + 5 * 360);
    EXPECT_FALSE(c.Grid.visible());
    EXPECT_FALSE(c.LastQSOInfo.visible());
}

TEST_F(CaptureLayoutTest, RowsSwitchedInTheLayoutWindowMoveTheWindowByOneRow) {
    storeRows(5);
    Capture& c = shown(5);
    ASSERT_EQ(enabledRows(), QList<int>({2, 3, 4, 5}));
    const double before = c.height();
    // Rows 6 to 8 are off, so row 9 takes the sixth place right after row 5, at 120 + 5 * 360 =
    // 1920, and the window grows by the 360 this needs.
    captureSetup().CaptureRowEnable[9].setValue(1);
    EXPECT_EQ(c.height(), before + 360);
    EXPECT_EQ(enabledRows(), QList<int>({2, 3, 4, 5, 9})) << "no other row switched";
    EXPECT_TRUE(c.TXPower.visible());
    EXPECT_EQ(c.TXPower.top(), 120 + 5 * 360);
    EXPECT_EQ(c.TXPowerLabel.top(), 120 + 5 * 360 + 45);
    captureSetup().CaptureRowEnable[3].setValue(0);
    EXPECT_EQ(c.height(), before);
    EXPECT_EQ(c.TXPower.top(), 120 + 4 * 360) << "row 9 moves up into row 3's place";
    EXPECT_FALSE(c.OpName.visible());
}

TEST_F(CaptureLayoutTest, DraggingGrowsOneRowAtATimeAndShrinksFromTheBottom) {
    Options::SetLookupPrevQSOCheck(true);
    storeRows(9);
    Capture& c = shown(9);
    const double nine = c.height();
    ASSERT_EQ(nine, heightFor(9));
    c.setHeight(nine + 360);
    EXPECT_EQ(enabledRows(), QList<int>({2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Three more rows are asked for, but only row 11 is added to the ten places in use, which
    // makes ten switched rows, 2 to 11.
    c.setHeight(c.height() + 3 * 360);
    EXPECT_EQ(c.height(), nine + 2 * 360) << "the cap lets the window grow by one row beyond the enabled rows";
    EXPECT_EQ(enabledRows().size(), 10);
    // Seven places are left, so rows 11, 10, 9 and 8 go off, the lowest first.
    c.setHeight(nine - 2 * 360);
    EXPECT_EQ(enabledRows(), QList<int>({2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(c.LastQSOInfo.visible());
    // The button is 288 high with a gap of 45 below it. The tolerance of 15 twips is one pixel at
    // 96 dpi.
    EXPECT_NEAR(c.LookupCmd.top(), c.height() - c.NonClientHeight - 288 - 45, 15) << "to the pixel";
}

TEST_F(CaptureLayoutTest, TheButtonRowStaysInsideTheWindowAndTheOperatorCanResizeIt) {
    Options::SetLookupPrevQSOCheck(true);
    storeRows(9);
    Capture& c = shown(9);
    // The frame the window system put around the window, not the one it had
    // (or lacked) before the window was shown.
    EXPECT_EQ(c.NonClientHeight, qRound(c.height() - c.scaleHeight()));
    const auto insideClient = [&c](const platform::forms::Control& control) {
        return control.visible() && control.top() >= 0 && control.top() + control.height() <= c.scaleHeight() &&
               control.left() + control.width() <= c.scaleWidth();
    };
    for (const platform::forms::Control* button : {&c.LookupCmd, &c.SpotCmd, &c.StartCmd, &c.ClearCmd, &c.LogCmd})
        EXPECT_TRUE(insideClient(*button)) << button->widget()->metaObject()->className() << " "
                                           << static_cast<const platform::forms::CommandButton*>(button)->caption().toStdString();

    // The operator drags the bottom edge one row down: the window keeps the
    // height, shows one more row and its buttons move down with the edge.
    const int rowPixels = platform::forms::twipsToPixelsY(360);
    // The real widget is resized, in pixels, as a drag would do it, instead of through setHeight.
    // The resize must then be delivered by processing events before the rows are read.
    c.window()->resize(c.window()->width(), c.window()->height() + rowPixels);
    QCoreApplication::processEvents();
    // Nine places meant eight switched rows, 2 to 9, so nine means that exactly one was added.
    EXPECT_EQ(enabledRows().size(), 9);
    EXPECT_TRUE(c.Grid2.visible() || c.Contest.visible() || c.Notes.visible() || c.QSLMsg.visible());
    EXPECT_TRUE(insideClient(c.LogCmd));
    EXPECT_TRUE(insideClient(c.ClearCmd));
    EXPECT_NEAR(c.LogCmd.top() + c.LogCmd.height() + c.CaptureRowGap, c.scaleHeight(), 15);
}
