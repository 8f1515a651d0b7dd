/*
 * Checks how windows are saved to the settings, restored and clamped to the monitors, along with
 * Common's stacking order, tooltips, default font and debug trace. A fixture hands Common a
 * made-up monitor list, so expected positions follow from known pixel sizes converted to twips.
 * The restore tests put a placement in the settings under a form name, load a Form of that name,
 * which runs the restore, and compare its coordinates. The dual-monitor flag and the cascade of
 * lost windows belong to Common and outlast a form, so their state when a test begins matters.
 */
#include "common/WindowPlacement.h"

#include "ErrorLogProbe.h"
#include "common/Settings.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Label.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::forms::Form;

const QString kApp = QStringLiteral("Varnoke");
const QString kWindows = QStringLiteral("Windows");

// Forms and stored placements count in twips while Qt geometry and the monitor list count in
// pixels, so expectations are converted with these two factors. At 15 twips per pixel, for
// example, the 800 pixel screen is 12000 twips wide.
double tppX() { return platform::forms::twipsPerPixelX(); }
double tppY() { return platform::forms::twipsPerPixelY(); }

// A primary screen of 800 x 600 pixels (a second one when asked), a fresh
// error log, and the dual-monitor option as the test sets it.
class PlacementTest : public ::testing::Test {
protected:
    // The hook reads the member list at each call, so a test can change monitors later without
    // installing the hook again.
    void SetUp() override {
        Common::SetMonitorListHook([this] { return monitors; });
        Common::SetDualMonitor(false);
    }
    // The hook captures this fixture, so it has to be removed before the fixture is destroyed. The
    // dual-monitor flag is held by Common and would carry over into the next test.
    void TearDown() override {
        Common::SetMonitorListHook(nullptr);
        Common::SetDualMonitor(false);
    }

    // A window that restores its placement when loaded, as every window does.
    std::unique_ptr<Form> window(const QString& name) {
        auto form = std::make_unique<Form>(name);
        // The callback lives inside the form, so it captures a plain pointer. The address stays
        // good when the unique_ptr is moved out to the caller, because the Form itself does not
        // move.
        Form* f = form.get();
        form->onLoad = [f] { Common::RestoreWindowPosition(*f); };
        return form;
    }

    // Stores a placement in twips, without a WindowState key. QString::number writes a double with
    // six significant digits, so -30000 is stored as it stands, but a value from a million upwards
    // would turn into exponent form.
    static void save(const QString& name, double left, double top, double width, double height) {
        Common::SaveSetting(kApp, kWindows, name + QStringLiteral("Left"), QString::number(left));
        Common::SaveSetting(kApp, kWindows, name + QStringLiteral("Top"), QString::number(top));
        Common::SaveSetting(kApp, kWindows, name + QStringLiteral("Width"), QString::number(width));
        Common::SaveSetting(kApp, kWindows, name + QStringLiteral("Height"), QString::number(height));
    }
    // A missing key reads as -1, which differs from the placements and window states the tests
    // expect, so a key that was not written fails the comparison.
    static qint32 stored(const QString& key) { return Common::GetLongSetting(kApp, kWindows, key, QStringLiteral("-1")); }
    // The top of the window's client area (below its title bar), twips.
    static double clientTop(const Form& form) { return form.window()->geometry().top() * tppY(); }

    // The first entry is the primary screen. Tests replace the list or append to it before they
    // load a window.
    QList<QRect> monitors{QRect(0, 0, 800, 600)};
    ErrorLogProbe log;
    // Both sizes are in twips and describe the 800 x 600 primary screen. They do not follow a
    // later change of the monitor list.
    double screenW = 800 * tppX();
    double screenH = 600 * tppY();
};

} // namespace

// Runs the four rules on the same arguments with the dual-monitor flag off and then on. With the
// flag on, positions pass through untouched, even negative ones, while a width that is not
// positive is still replaced by half the screen.
TEST_F(PlacementTest, ReasonableRulesClampToThePrimaryScreenUnlessDualMonitor) {
    const qint32 w = qint32(screenW), h = qint32(screenH);
    struct Case {
        qint32 left, top, width, height; // arguments
        qint32 offLeft, offTop, offWidth, offHeight; // flag off
        qint32 onWidth; // flag on (positions are always kept)
    };
    // The rows bracket the limits. On a screen 12000 twips wide a left of 11400 (0.95) is kept and
    // 11520 (0.96) becomes 0; a width of 13200 (1.1) is kept and 14400 (1.2) becomes 6000, half
    // the screen. Negative positions become 0.
    const Case cases[] = {
        {-100, -1, 1000, 1000, 0, 0, 1000, 1000, 1000},
        {qint32(0.96 * w), qint32(0.96 * h), qint32(1.2 * w), qint32(1.2 * h), 0, 0, w / 2, h / 2, qint32(1.2 * w)},
        {qint32(0.95 * w), qint32(0.95 * h), qint32(1.1 * w), qint32(1.1 * h), qint32(0.95 * w), qint32(0.95 * h),
         qint32(1.1 * w), qint32(1.1 * h), qint32(1.1 * w)},
        {0, 0, -5, -5, 0, 0, w / 2, h / 2, w / 2},
    };
    for (const Case& c : cases) {
        // The left argument differs in each row, so it is enough to name the failing one.
        SCOPED_TRACE(c.left);
        Common::SetDualMonitor(false);
        EXPECT_EQ(Common::ReasonableLeft(c.left), c.offLeft);
        EXPECT_EQ(Common::ReasonableTop(c.top), c.offTop);
        EXPECT_EQ(Common::ReasonableWidth(c.width), c.offWidth);
        EXPECT_EQ(Common::ReasonableHeight(c.height), c.offHeight);
        Common::SetDualMonitor(true);
        EXPECT_EQ(Common::ReasonableLeft(c.left), c.left);
        EXPECT_EQ(Common::ReasonableTop(c.top), c.top);
        EXPECT_EQ(Common::ReasonableWidth(c.width), c.onWidth);
    }
    // The loop ends with the flag on, so this also shows that SetDualMonitor writes the flag to
    // the settings, as the text True.
    EXPECT_EQ(Common::GetStringSetting(kApp, kWindows, QStringLiteral("DualMonitor"), {}), QStringLiteral("True"));
}

TEST_F(PlacementTest, SavedPlacementComesBackAndOffScreenPositionsAreClamped) {
    auto form = window(QStringLiteral("PlaceRoundTrip"));
    form->load();
    // At 15 twips per pixel these are whole pixels (100, 80, 400 and 300), so the trip through the
    // pixel geometry of the window loses nothing and the stored values can be compared exactly.
    form->move(1500, 1200, 6000, 4500);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    Common::SaveWindowPosition(*form);
    form->unload();
    EXPECT_EQ(stored(QStringLiteral("PlaceRoundTripLeft")), 1500);
    EXPECT_EQ(stored(QStringLiteral("PlaceRoundTripTop")), 1200);
    EXPECT_EQ(stored(QStringLiteral("PlaceRoundTripWidth")), 6000);
    EXPECT_EQ(stored(QStringLiteral("PlaceRoundTripHeight")), 4500);
    // State 0 is a normal window; the maximised one further down stores 2.
    EXPECT_EQ(stored(QStringLiteral("PlaceRoundTripWindowState")), 0);

    // A second form of the same name finds the saved keys, because the form name is the prefix of
    // each key.
    auto again = window(QStringLiteral("PlaceRoundTrip"));
    again->load();
    EXPECT_DOUBLE_EQ(again->left(), 1500);
    EXPECT_DOUBLE_EQ(again->top(), 1200);
    EXPECT_DOUBLE_EQ(again->width(), 6000);
    EXPECT_DOUBLE_EQ(again->height(), 4500);
    again->unload();

    // Out of sight to the left and below the screen, and wider than the
    // screen: at the left edge, its frame's top at the screen's top.
    save(QStringLiteral("PlaceClamp"), -1500, 0.96 * screenH, 1.2 * screenW, 3000);
    auto clamped = window(QStringLiteral("PlaceClamp"));
    clamped->load();
    EXPECT_DOUBLE_EQ(clamped->left(), 0);
    EXPECT_DOUBLE_EQ(clamped->top(), 0);
    // The form's top is the outer edge of the frame, while QWidget::geometry() leaves the frame
    // out. A client area that starts below 0 therefore shows that the title bar lies on the
    // screen.
    EXPECT_GT(clientTop(*clamped), 0) << "the title bar above the client area";
    EXPECT_NEAR(clamped->width(), screenW / 2, tppX());
    EXPECT_NEAR(clamped->height(), 3000, tppY());
    clamped->unload();

    // A fixed-size window keeps its design size whatever was saved.
    save(QStringLiteral("PlaceFixed"), 300, 300, 9000, 7000);
    auto fixed = window(QStringLiteral("PlaceFixed"));
    // The size has to be fixed before load(), because the restore runs inside it and must already
    // find a window that cannot be resized. The saved position of 300, 300 is still taken.
    fixed->window()->setFixedSize(200, 100);
    fixed->load();
    EXPECT_DOUBLE_EQ(fixed->left(), 300);
    EXPECT_EQ(fixed->window()->size(), QSize(200, 100));
    fixed->unload();
}

// Covers positions that pass the simple limits but would leave part of the window outside its
// monitor. The position is compared after the load and again after show(), since showing a window
// can place it too.
TEST_F(PlacementTest, AStoredPlacementOffTheScreenIsMovedBackWithItsTitleBarShowing) {
    // Expected: the outer left and top edges (the frame's).
    struct Case {
        const char* what;
        bool dual;
        double left, top; // saved, twips
        double width, height; // saved (sizable) or fixed (pixels when fixed)
        bool fixed;
        double expectLeft, expectTop;
    };
    const double w = screenW, h = screenH;
    // With a 12000 x 9000 twip screen, the second row asks for left 11400; a window 3000 wide
    // would end at 14400, so it is pulled back to 9000. In the last row 1700 pixels plus a width
    // of 200 passes the second monitor's right edge at 800 + 1024 = 1824, so left becomes 1624
    // pixels, and top rises from 20 to that monitor's own top, 100. The fixed window of 900 x 700
    // pixels cannot fit and goes to the corner.
    const Case cases[] = {
        {"kept", false, 1500, 1200, 3000, 3000, false, 1500, 1200},
        {"at the edges the rules allow", false, 0.95 * w, 0.95 * h, 3000, 3000, false, w - 3000, h - 3000},
        {"at the screen's top", false, 600, 0, 3000, 3000, false, 600, 0},
        {"larger than the screen", false, 3000, 3000, 900, 700, true, 0, 0},
        {"on the second monitor, past its right edge", true, 1700 * tppX(), 20 * tppY(), 3000, 3000, false,
         1824 * tppX() - 3000, 100 * tppY()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is rebuilt on each pass, because a dual row appends a monitor to it.
        monitors = {QRect(0, 0, 800, 600)};
        if (c.dual)
            monitors << QRect(800, 100, 1024, 768);
        Common::SetDualMonitor(c.dual);
        const QString name = QStringLiteral("PlaceBack");
        // For a fixed row width and height are pixels, not twips, so a plain 3000 is stored
        // instead; the window keeps its fixed size anyway.
        save(name, c.left, c.top, c.fixed ? 3000 : c.width, c.fixed ? 3000 : c.height);
        auto form = window(name);
        if (c.fixed)
            form->window()->setFixedSize(int(c.width), int(c.height));
        form->load();
        EXPECT_NEAR(form->left(), c.expectLeft, tppX());
        EXPECT_NEAR(form->top(), c.expectTop, tppY());
        form->show();
        EXPECT_NEAR(form->left(), c.expectLeft, tppX()) << "showing keeps it";
        EXPECT_NEAR(form->top(), c.expectTop, tppY()) << "showing keeps it";
        form->unload();
    }
}

TEST_F(PlacementTest, AShownWindowGetsItsTitleBarOnTheScreenAndAnUnplacedOneIsCentred) {
    monitors = {QRect(0, 40, 800, 560)}; // a panel across the top
    // Built directly and not through window(), so no saved placement is restored and only move()
    // and show() decide where it goes.
    Form form(QStringLiteral("PlaceCorner"));
    form.move(0, 0, 3000, 2000);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    EXPECT_EQ(form.window()->frameGeometry().left(), 0);
    EXPECT_EQ(form.window()->frameGeometry().top(), 40) << "the title bar below the panel";
    form.unload();

    // One that nothing placed opens in the middle of the screen.
    Form unplaced(QStringLiteral("PlaceNowhere"));
    // Resizing the Qt widget gives the form a size without a call to its move(), so the form still
    // counts as unplaced when it is shown.
    unplaced.window()->resize(200, 100);
    unplaced.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(unplaced.window()));
    // The free area starts at 0, 40 and measures 800 x 560, so its middle is 400 across and 40 +
    // 560 / 2 = 320 down. The three pixels allow for rounding to whole pixels.
    EXPECT_NEAR(unplaced.window()->frameGeometry().center().x(), 400, 3);
    EXPECT_NEAR(unplaced.window()->frameGeometry().center().y(), 40 + 280, 3);
    unplaced.unload();
}

TEST_F(PlacementTest, MaximisedWindowSavesItsNormalPlacementAndComesBackMaximised) {
    // Makes the first load start from a normal window, so that the later state of 2 comes from
    // this test.
    Common::SaveSetting(kApp, kWindows, QStringLiteral("PlaceMaxWindowState"), QStringLiteral("0"));
    auto form = window(QStringLiteral("PlaceMax"));
    form->load();
    form->move(900, 600, 4500, 3000);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    form->setWindowState(2);
    // The window system handles the change of state through events, so the event loop has to run.
    // The width check then proves that the window really grew; without it the test could pass on a
    // window that was never maximised.
    QTest::qWait(20);
    ASSERT_GT(form->width(), 4500);

    Common::SaveWindowPosition(*form);
    EXPECT_EQ(stored(QStringLiteral("PlaceMaxWindowState")), 2);
    // The offscreen window system may move a restored window by its frame.
    EXPECT_NEAR(stored(QStringLiteral("PlaceMaxLeft")), 900, 2 * tppX());
    EXPECT_NEAR(stored(QStringLiteral("PlaceMaxTop")), 600, 2 * tppY());
    EXPECT_EQ(stored(QStringLiteral("PlaceMaxWidth")), 4500);
    EXPECT_EQ(stored(QStringLiteral("PlaceMaxHeight")), 3000);
    // Saving stores the normal placement, yet the window must still be maximised afterwards.
    EXPECT_EQ(form->windowState(), 2);
    form->unload();

    auto again = window(QStringLiteral("PlaceMax"));
    again->load();
    EXPECT_EQ(again->windowState(), 2);
    again->unload();
}

TEST_F(PlacementTest, DualMonitorKeepsPositionsOnAnyMonitorAndCascadesTheLost) {
    monitors << QRect(800, 0, 1024, 768);
    Common::SetDualMonitor(true); // the cascade started afresh when the probe initialised the run

    // 1000 pixels lies beyond the primary screen but inside the second one, which spans 800 to
    // 1824, so the position comes back unchanged.
    save(QStringLiteral("PlaceSecond"), 1000 * tppX(), 100 * tppY(), 3000, 3000);
    auto second = window(QStringLiteral("PlaceSecond"));
    second->load();
    EXPECT_DOUBLE_EQ(second->left(), 1000 * tppX());
    EXPECT_DOUBLE_EQ(second->top(), 100 * tppY());
    second->unload();

    std::vector<std::unique_ptr<Form>> lost;
    // These positions lie on neither monitor. The cascade counts lost windows across forms and
    // names, so the three land at 360, 720 and 1080 twips, although each one is unloaded before
    // the next is loaded.
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("PlaceLost%1").arg(i);
        save(name, -30000, -30000, 3000, 3000);
        lost.push_back(window(name));
        lost.back()->load();
        EXPECT_DOUBLE_EQ(lost.back()->left(), 360 * (i + 1));
        EXPECT_DOUBLE_EQ(lost.back()->top(), 360 * (i + 1));
        lost.back()->unload();
    }
}

TEST_F(PlacementTest, TopmostOnAndOffKeepsTheWindowWhereItWas) {
    Form form(QStringLiteral("PlaceTopmost"));
    form.move(1500, 1500, 4500, 3000);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    // Taken once the window is exposed, when the window system has settled its position.
    const QRect before = form.window()->geometry();

    // In Qt, setWindowFlags() hides a visible window. A switch made that way that failed to show
    // the window again, or showed it elsewhere, would fail the visible or the geometry check.
    Common::MakeTopMostZOrder(form);
    EXPECT_TRUE(form.topmost());
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.window()->geometry(), before);

    Common::MakeNormalZOrder(form);
    EXPECT_FALSE(form.topmost());
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.window()->geometry(), before);
    form.unload();
}

TEST_F(PlacementTest, TooltipSwitchCoversTheWindowsLoadedWhenRecorded) {
    Common::SaveSetting(kApp, QStringLiteral("General"), QStringLiteral("ShowToolTips"), QStringLiteral("True"));
    Form first(QStringLiteral("TipFirst"));
    // This button hides the fixture's static save() for the rest of the test.
    platform::forms::CommandButton save(first.client(), QStringLiteral("Save"));
    save.setToolTipText(QStringLiteral("Saves the QSO"));
    auto gone = std::make_unique<platform::forms::Label>(first.client(), QStringLiteral("x"));
    gone->setToolTipText(QStringLiteral("goes away"));
    Form second(QStringLiteral("TipSecond"));
    platform::forms::Label call(second.client(), QStringLiteral("Call"));
    call.setToolTipText(QStringLiteral("the callsign"));
    // Both windows must be loaded before InitializeTooltips(), which records the tips of windows
    // loaded at that moment.
    first.load();
    second.load();

    EXPECT_TRUE(Common::InitializeTooltips());
    Form later(QStringLiteral("TipLater"));
    platform::forms::Label late(later.client());
    late.setToolTipText(QStringLiteral("not recorded"));
    later.load();
    gone.reset(); // a control deleted after the recording is passed over

    // Clearing blanks the recorded tips only, so the one on the window loaded later survives.
    // Restoring then puts back the recorded texts.
    Common::ClearTooltips();
    EXPECT_EQ(save.toolTipText(), QString());
    EXPECT_EQ(call.toolTipText(), QString());
    EXPECT_EQ(late.toolTipText(), QStringLiteral("not recorded"));

    Common::RestoreTooltips();
    EXPECT_EQ(save.toolTipText(), QStringLiteral("Saves the QSO"));
    EXPECT_EQ(call.toolTipText(), QStringLiteral("the callsign"));

    // With the option off nothing is initialised and the call returns false. The option is
    // switched on again so that it does not stay off in the settings.
    Common::SaveTooltipSetting(false);
    EXPECT_FALSE(Common::InitializeTooltips());
    Common::SaveTooltipSetting(true);
    for (Form* f : {&first, &second, &later})
        f->unload();
}

TEST(DefaultFont, IsTheSystemFontUnlessMicrosoftSansSerifIsInstalled) {
    ErrorLogProbe log;
    // Worked out at run time, since the installed fonts differ between machines. QFontInfo gives
    // the family that is really used, which can differ from the one the font asks for.
    const QString expected = QFontDatabase::families().contains(QStringLiteral("Microsoft Sans Serif"))
                                 ? QStringLiteral("Microsoft Sans Serif")
                                 : QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(Common::GetDefaultFont(), expected);
}

TEST_F(PlacementTest, RestoreAndSaveWriteWhatTheyReadAndWroteToTheDebugLog) {
    Common::SetDebug(true);
    save(QStringLiteral("PlaceTrace"), -100, 900, 4500, 3000);
    Common::SaveSetting(kApp, kWindows, QStringLiteral("PlaceTraceWindowState"), QStringLiteral("0"));
    auto form = window(QStringLiteral("PlaceTrace"));
    form->load();
    // Built from the form's coordinates after the load, rounded to whole twips as the log prints
    // them, so the line has to show the clamped placement and not the stored one.
    const QString restored = QStringLiteral("   restored to   = (%1, %2, %3, %4)")
                                 .arg(std::lround(form->left()))
                                 .arg(std::lround(form->top()))
                                 .arg(std::lround(form->width()))
                                 .arg(std::lround(form->height()));
    EXPECT_EQ(std::lround(form->left()), 0) << "clamped";
    const QString text = log.text();
    const qsizetype head = text.indexOf(QStringLiteral("Common.RestoreWindowPosition Form = PlaceTrace"));
    const qsizetype summary = text.indexOf(QStringLiteral("Common.RestoreWindowPosition: PlaceTrace, DualMonitor = False"));
    const qsizetype read = text.indexOf(QStringLiteral("   from registry = (-100, 900, 4500, 3000)"));
    const qsizetype placed = text.indexOf(restored);
    const qsizetype state = text.indexOf(QStringLiteral("   WindowState   = 0"), placed);
    // indexOf() gives -1 for a missing text. Once the first position is known to be 0 or more, the
    // chain of strict comparisons fails both for a missing line and for one out of order.
    ASSERT_GE(head, 0);
    EXPECT_LT(head, summary);
    EXPECT_LT(summary, read);
    EXPECT_LT(read, placed);
    EXPECT_LT(placed, state);

    form->move(1440, 720, 4320, 2880);
    Common::SaveWindowPosition(*form);
    // Cuts off what the log held before the save, so lines from the restore cannot satisfy the
    // checks below.
    const QString saved = log.text().mid(text.size());
    const QStringList expected = {QStringLiteral("Common.SaveWindowPosition Form = PlaceTrace"),
                                  QStringLiteral("   WindowState   = 0"),
                                  QStringLiteral("   Left   = 1440"),
                                  QStringLiteral("   Top    = 720"),
                                  QStringLiteral("   Height = 2880"),
                                  QStringLiteral("   Width  = 4320"),
                                  QStringLiteral("Common.SaveWindowPosition complete")};
    // The search for each line starts where the previous one ended, so the lines have to appear in
    // this order. A missing line gives -1, which is below at, and stops the test.
    qsizetype at = 0;
    for (const QString& line : expected) {
        SCOPED_TRACE(line.toStdString());
        const qsizetype found = saved.indexOf(line, at);
        ASSERT_GE(found, at);
        at = found + line.size();
    }
    form->unload();
}

TEST_F(PlacementTest, ACascadePastTheLargestOffsetIsReportedAndTheWindowStaysWhereItWasLoaded) {
    Common::SetDualMonitor(true);
    // 91 steps of 360 reach 32760, the last offset below 32767.
    for (int i = 0; i < 91; ++i) {
        const QString name = QStringLiteral("PlaceFar%1").arg(i);
        save(name, -30000, -30000, 3000, 3000);
        auto form = window(name);
        form->load();
        form->unload();
    }
    // The debug trace writes the same words, so this check needs debugging to be off; then they
    // appear only when the restore reports an error.
    ASSERT_FALSE(log.contains(QStringLiteral("Common.RestoreWindowPosition")));
    save(QStringLiteral("PlaceOverflow"), -30000, -30000, 3000, 3000);
    // A 92nd step would reach 33120, past the limit. The restore is called by hand after move(),
    // so the form has a known place that the failed restore must leave alone.
    auto form = std::make_unique<Form>(QStringLiteral("PlaceOverflow"));
    form->move(720, 1440, 3000, 3000);
    Common::RestoreWindowPosition(*form);
    EXPECT_TRUE(log.contains(QStringLiteral("Common.RestoreWindowPosition")));
    EXPECT_DOUBLE_EQ(form->left(), 720);
    EXPECT_DOUBLE_EQ(form->top(), 1440);
    form->unload();
}
