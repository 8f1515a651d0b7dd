/*
 * Tests the two message windows: Message, which shows a text and returns at once, and TopMsgBox,
 * whose GetResponse waits for an answer. Both are single instances that stay loaded when closed,
 * so position, caption and visibility carry over from one test to the next. Expected sizes are
 * worked out from the window's own font and style, which keeps them independent of the desktop's
 * settings. For a question, the test must queue its click before calling GetResponse, because that
 * call does not return until there is an answer.
 */
#include "common/MessageWindows.h"

#include "ErrorLogProbe.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "platform/forms/EventLoop.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Qt measures in pixels and the windows in twips, 1440 to the inch; at 96 dots per inch one pixel
// is 15 twips. The comparisons below allow one or two pixels for rounding.
double tppX() { return platform::forms::twipsPerPixelX(); }
double tppY() { return platform::forms::twipsPerPixelY(); }

// Text sizes in twips in the Message window's font.
double textWidth(const QString& text) {
    return QFontMetricsF(Message::instance().window()->font()).horizontalAdvance(text) * tppX();
}
double lineHeight() { return QFontMetricsF(Message::instance().window()->font()).height() * tppY(); }
// The message's text box takes its frame and margins beside the text; OK's
// row lies below it.
double boxChrome() {
    const QWidget* box = Message::instance().Display.widget();
    // Two frame widths and 10 pixels of margin: with a frame of 2 pixels and 15 twips to the pixel
    // this is 14 * 15 = 210 twips.
    return (2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 10) * tppX();
}
// The button's height and a gap of 120 above and below it, 615 twips in all.
constexpr double kOKRow = 375 + 2 * 120;

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A short caption, so that the resize handler's caption rule does not
        // widen the window beyond what a test measures.
        Message::instance().setCaption(QString());
        // A test that showed the message on top leaves the shared window topmost, and the first
        // test expects it not to be.
        Common::MakeNormalZOrder(Message::instance());
    }
    // Keeps the log in a temporary file for the length of a test, and lets the last test read what
    // was reported.
    ErrorLogProbe log;
};

// Waits cost nothing while a question waits for its answer.
class NoSleep {
public:
    // Replaces the real sleep with nothing. The destructor puts it back even when a failed ASSERT
    // leaves the test early.
    NoSleep() { platform::forms::setSleepHook([](int) {}); }
    ~NoSleep() { platform::forms::setSleepHook(nullptr); }
};

} // namespace

TEST_F(MessageTest, OneLineMessageGetsALineEndAndFiveLinesOfHeightAndOKClosesIt) {
    Message& m = Message::instance();
    m.DisplayMessage(QStringLiteral("abc"), QStringLiteral("T"));
    EXPECT_TRUE(m.visible());
    EXPECT_EQ(m.caption(), QStringLiteral("T"));
    EXPECT_EQ(m.Display.text(), QStringLiteral("Abc\n"));
    // One line of text and four spare ones make the five lines.
    EXPECT_NEAR(m.scaleHeight(), 5 * lineHeight() + kOKRow, tppY());
    EXPECT_NEAR(m.Display.height(), 5 * lineHeight(), tppY());
    EXPECT_FALSE(m.topmost());

    // Narrowed below its caption, the window widens again and fits the text box and OK.
    m.setCaption(QStringLiteral("A caption wider than the message"));
    const double needed = textWidth(m.caption()) + 1200;
    // 600 is less than the 1200 added to the caption's width, so the resize handler has to widen
    // the window. The later width lies above that minimum and is kept.
    m.setWidth(600);
    EXPECT_NEAR(m.width(), needed, tppX());
    m.setWidth(needed + 3000);
    EXPECT_NEAR(m.Display.width(), m.scaleWidth(), tppX());
    EXPECT_NEAR(m.OKCmd.top() + m.OKCmd.height(), m.scaleHeight() - 120, tppY());

    ASSERT_TRUE(m.OKCmd.visible());
    m.OKCmd.click();
    EXPECT_FALSE(m.visible()) << "OK closes the message";
    EXPECT_TRUE(m.isLoaded());
}

TEST_F(MessageTest, LineEndsInCrLfOrLfShowTheSameLinesAndTheWidestLineSetsTheWidth) {
    Message& m = Message::instance();
    const QString wide = QStringLiteral("a somewhat wider second line of the message");
    m.DisplayMessage(QStringLiteral("first\r\n") + wide + QStringLiteral("\r\nthird"), QStringLiteral("T"));
    const QString crlfText = m.Display.text();
    const double crlfWidth = m.width(), crlfHeight = m.height();

    // Gives the second message the same start as SetUp gave the first, since the caption is "T" by
    // now.
    m.setCaption(QString());
    m.DisplayMessage(QStringLiteral("first\n") + wide + QStringLiteral("\nthird\n"), QStringLiteral("T"));
    // The first text had no closing line end and this one has, so a line end is added only where
    // it is lacking.
    EXPECT_EQ(m.Display.text(), crlfText);
    EXPECT_EQ(crlfText, QStringLiteral("First\n") + wide + QStringLiteral("\nthird\n"));
    EXPECT_DOUBLE_EQ(m.width(), crlfWidth);
    EXPECT_DOUBLE_EQ(m.height(), crlfHeight);
    // The client area: the widest line, three letters' room and the box's frame
    // and margins across, a line per line and four more above OK's row.
    EXPECT_NEAR(m.scaleWidth(), textWidth(wide) + textWidth(QStringLiteral("AAA")) + boxChrome(), 2 * tppX());
    EXPECT_NEAR(m.scaleHeight(), 7 * lineHeight() + kOKRow, 2 * tppY());
}

TEST_F(MessageTest, LongTitleWidensTheWindowAndOnTopFlagMakesItTopmost) {
    Message& m = Message::instance();
    const QString title = QStringLiteral("LoTW upload: the service answered with an unexpected page for this log");
    m.DisplayMessage(QStringLiteral("x"), title, true);
    // Here the title is wider than the text and sets the width, with the room for three letters
    // but without the text box's frame and margins.
    EXPECT_NEAR(m.scaleWidth(), textWidth(QStringLiteral("AAA")) + textWidth(title), 2 * tppX());
    EXPECT_TRUE(m.topmost());
    Common::MakeTopMostZOrder(m); // already topmost: nothing changes
    EXPECT_TRUE(m.visible());
}

TEST_F(MessageTest, ClosedFromTheTitleBarItIsHiddenAndShownAgainInPlace) {
    Message& m = Message::instance();
    m.DisplayMessage(QStringLiteral("first"), QStringLiteral("T"));
    // Waits until the window is really on screen before it is moved and closed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.window()));
    m.setLeft(1200);
    m.setTop(900);
    m.window()->close();
    EXPECT_TRUE(m.isLoaded());
    EXPECT_FALSE(m.visible());

    // Goes through the module function and must reach the same window, still at the place it was
    // moved to.
    MessageModule::DisplayMessageBox(QStringLiteral("second"), 0, QStringLiteral("T"));
    EXPECT_TRUE(m.visible());
    EXPECT_EQ(m.Display.text(), QStringLiteral("Second\n"));
    EXPECT_DOUBLE_EQ(m.left(), 1200);
    EXPECT_DOUBLE_EQ(m.top(), 900);
}

// Both windows show a message as a sentence: its first letter a capital and
// the rest as given; a word with capitals of its own keeps them.
TEST_F(MessageTest, BothWindowsShowALowerCaseMessageWithACapitalFirstLetter) {
    NoSleep noSleep;
    Message& m = Message::instance();
    TopMsgBox& box = TopMsgBox::instance();
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"no QSOs enabled for printing: see the log's QSL tab", "No QSOs enabled for printing: see the log's QSL tab"},
        {"eQSL refused the upload", "eQSL refused the upload"},
        {"Already a sentence", "Already a sentence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        m.DisplayMessage(QString::fromUtf8(c.given), QStringLiteral("T"));
        EXPECT_EQ(m.Display.text(), QString::fromUtf8(c.shown) + QStringLiteral("\n"));

        QString asked;
        // The timer fires inside GetResponse, once its waiting loop handles events. The locals
        // captured by reference are still alive then, because GetResponse has not returned.
        QTimer::singleShot(0, [&] {
            asked = box.Message.text();
            box.NoCmd.click();
        });
        EXPECT_EQ(box.GetResponse(QString::fromUtf8(c.given), QStringLiteral("Q")), 7);
        // The question has its extra line end before the text, while the Message window has it
        // after.
        EXPECT_EQ(asked, QStringLiteral("\n") + QString::fromUtf8(c.shown));
    }
}

TEST(TopMsgBoxTest, AnswersYesOrNoAndClosingTheWindowAnswersNo) {
    ErrorLogProbe log;
    NoSleep noSleep;
    TopMsgBox& box = TopMsgBox::instance();
    struct Case {
        const char* name;
        std::function<void()> answer;
        qint16 expected;
    };
    // 6 stands for Yes and 7 for No, as in the Windows message box. Closing the window counts as
    // No, so a dismissed question is never taken as consent.
    const Case cases[] = {
        {"Yes", [&] { box.YesCmd.click(); }, 6},
        {"No", [&] { box.NoCmd.click(); }, 7},
        {"close box", [&] { box.window()->close(); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool shownWhileWaiting = false;
        QTimer::singleShot(0, [&] {
            // Must be noted before the answer is given, as the window is hidden afterwards.
            shownWhileWaiting = box.visible() && box.topmost();
            c.answer();
        });
        EXPECT_EQ(box.GetResponse(QStringLiteral("Overwrite the QSO's grid?"), QStringLiteral("LoTW")), c.expected);
        EXPECT_TRUE(shownWhileWaiting);
        EXPECT_EQ(box.caption(), QStringLiteral("LoTW"));
        EXPECT_TRUE(box.isLoaded());
        EXPECT_FALSE(box.visible());
    }
    // The default asked for is empty, so any other result means that the window's position was
    // stored.
    EXPECT_NE(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Windows"),
                                       QStringLiteral("TopMsgBoxLeft"), QString()),
              QString());
}

TEST(TopMsgBoxTest, TypingIntoTheQuestionChangesNothing) {
    ErrorLogProbe log;
    NoSleep noSleep;
    TopMsgBox& box = TopMsgBox::instance();
    QString typed;
    QTimer::singleShot(0, [&] {
        box.window()->activateWindow();
        box.Message.setFocus();
        QTest::keyClicks(box.Message.widget(), QStringLiteral("junk"));
        // The text is read while the question is still open, after the keys and before the click
        // that ends the wait.
        typed = box.Message.text();
        box.YesCmd.click();
    });
    EXPECT_EQ(box.GetResponse(QStringLiteral("Go on?"), QStringLiteral("Q")), 6);
    EXPECT_EQ(typed, QStringLiteral("\nGo on?"));
}

TEST_F(MessageTest, MoreLinesThanTheWindowCanCountAreReportedNotShown) {
    Message& m = Message::instance();
    // An earlier test may have left the shared window visible, which would make the check below
    // meaningless.
    m.hide();
    // 32764 lines and the four spare ones come to 32768, one more than a signed 16-bit number can
    // hold.
    m.DisplayMessage(QString(32764, QLatin1Char('\n')), QStringLiteral("T"));
    EXPECT_FALSE(m.visible());
    // The report gives the length of the message and the state reached.
    EXPECT_TRUE(log.contains(QStringLiteral("in module Message.DisplayMessage State = 10, len(theMessage) = 32764")));
}
