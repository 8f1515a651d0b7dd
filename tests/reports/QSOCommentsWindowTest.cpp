// The QSO comments window: its design, its read-only box, the resize rule
// and the close box that hides it where it was.
#include "reports/QSOComments.h"

#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"
#include "support/Screenshot.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the default QSOComments window that qsoComments() hands out: its designed measures, keys
// that must not change its text, its smallest size, and how it is hidden, closed and put back.
// TearDown destroys the default instances, so a test does not inherit the window of the one
// before. The window's place is kept in the settings, which outlive it and link one window to the
// next.
class QSOCommentsWindowTest : public ::testing::Test {
protected:
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    static QString saved(const char* key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Windows"),
                                        QStringLiteral("QSOComments") + QString::fromLatin1(key), QString());
    }
};

TEST_F(QSOCommentsWindowTest, DesignedCaptionBoxAndTip) {
    QSOComments& window = qsoComments();
    EXPECT_EQ(window.caption(), QStringLiteral("Varnoke QSO Comments"));
    EXPECT_EQ(window.Display.left(), 120);
    EXPECT_EQ(window.Display.top(), 120);
    EXPECT_EQ(window.Display.toolTipText(), QStringLiteral("Comments extracted from QSOs"));
    EXPECT_NEAR(window.scaleWidth(), 8790, 15);
    EXPECT_NEAR(window.scaleHeight(), 4545, 15);
}

TEST_F(QSOCommentsWindowTest, TypingChangesNothing) {
    QSOComments& window = qsoComments();
    window.Display.setText(QStringLiteral("2026-12-01 @ 10:00 > nice op (K1ABC)\r\n"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    // Read back from the box instead of repeating the literal, so the comparison does not depend
    // on how the box keeps line ends.
    const QString before = window.Display.text();
    QTest::keyClicks(window.Display.widget(), QStringLiteral("ab1"));
    QTest::keyClick(window.Display.widget(), Qt::Key_Backspace);
    QTest::keyClick(window.Display.widget(), Qt::Key_Delete);
    EXPECT_EQ(window.Display.text(), before);
    EXPECT_TRUE(testsupport::grabNotBlank(window.window(), QStringLiteral("QSOComments")));
}

TEST_F(QSOCommentsWindowTest, ResizingSpringsBackAndTheBoxFillsTheWindow) {
    QSOComments& window = qsoComments();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    const struct {
        double width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {6000, 3000, 6000, 3000},
        {600, 3000, 1200, 3000},
        {6000, 400, 6000, 960},
        {300, 300, 1200, 960},
    };
    // Width and height are limited apart from each other, to 1200 and 960: 600 by 3000 becomes
    // 1200 by 3000. The box stays 360 narrower and 720 lower than the window, so at 300 by 300 the
    // window ends at 1200 by 960 and the box at 840 by 240.
    for (const auto& c : cases) {
        window.setWidth(c.width);
        window.setHeight(c.height);
        QCoreApplication::processEvents();
        EXPECT_NEAR(window.width(), c.expectedWidth, 15) << c.width << "x" << c.height;
        EXPECT_NEAR(window.height(), c.expectedHeight, 15) << c.width << "x" << c.height;
        EXPECT_NEAR(window.Display.width(), window.width() - 360, 15) << c.width << "x" << c.height;
        EXPECT_NEAR(window.Display.height(), window.height() - 720, 15) << c.width << "x" << c.height;
    }
}

TEST_F(QSOCommentsWindowTest, TheCloseBoxHidesItAndItComesBackWhereItWas) {
    QSOComments& window = qsoComments();
    window.load();
    window.Display.setText(QStringLiteral("kept"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    window.move(1500, 1200, 7000, 3000);
    QCoreApplication::processEvents();
    // Taken after the move has been handled, as the window system may not put the window at
    // exactly 1500, 1200.
    const double left = window.left();
    const double top = window.top();
    // With 0 unload refuses: it returns false, saves the place and hides the window with its text
    // kept. With 1, below, it returns true.
    EXPECT_FALSE(window.unload(0));
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(window.Display.text(), QStringLiteral("kept"));
    EXPECT_NEAR(saved("Left").toDouble(), left, 15);
    EXPECT_NEAR(saved("Width").toDouble(), 7000, 15);

    // The program's shutdown closes it, saving the place again; the next
    // run's window takes it up.
    EXPECT_TRUE(window.unload(1));
    // Without this the old window could be handed out again, and the checks would not show that
    // the place came from the settings.
    platform::forms::destroyDefaultInstances();
    QSOComments& next = qsoComments();
    next.load();
    EXPECT_NEAR(next.left(), left, 15);
    EXPECT_NEAR(next.top(), top, 15);
    EXPECT_NEAR(next.width(), 7000, 15);
}

} // namespace
