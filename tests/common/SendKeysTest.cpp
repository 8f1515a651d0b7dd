/*
 * Checks how a string in key notation becomes key events, how those events reach the focused
 * control, and how the timers use them to type F10. The parser tests compare event lists built by
 * small helpers, so they need no window. The KeyTarget tests open a real window and record what
 * its text box receives; since sending only queues the keys, they run the event loop before
 * looking. The Caps Lock probe, the clock and the timers are shared by the process, so whatever a
 * test installs there it also takes out.
 */
#include "common/SendKeys.h"
#include "common/Timers.h"

#include "ErrorLogProbe.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using MSendInput::KeyInput;

constexpr quint32 kUp = MSendInput::KeyEventKeyUp;
constexpr quint32 kExt = MSendInput::KeyEventExtendedKey;
constexpr quint32 kUni = MSendInput::KeyEventUnicode;

// Scan codes of the US layout used below.
constexpr quint16 kScanA = 0x1E, kScanB = 0x30, kScanF10 = 0x44, kScanLeft = 0x4B, kScanEnter = 0x1C,
                  kScanGrave = 0x29, kScanBracket = 0x1B, kScan0 = 0x0B;

// A press has scan code 0; the scan code goes into the release event alone.
std::vector<KeyInput> down(int vk, quint32 flags = 0) { return {{quint16(vk), 0, flags}}; }
std::vector<KeyInput> up(int vk, quint16 scan = 0) { return {{quint16(vk), scan, kUp}}; }
// Extra flags go to the press alone: the left arrow is pressed as an extended key, while its
// release has just the key-up flag.
std::vector<KeyInput> stroke(int vk, quint16 scan, quint32 downFlags = 0) {
    return {{quint16(vk), 0, downFlags}, {quint16(vk), scan, kUp}};
}
std::vector<KeyInput> operator+(std::vector<KeyInput> a, const std::vector<KeyInput>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<KeyInput> times(int n, const std::vector<KeyInput>& v) {
    std::vector<KeyInput> out;
    for (int i = 0; i < n; ++i)
        out = out + v;
    return out;
}
// Key 16 is Shift. One press and one release enclose the whole list, so "+(ab)" holds Shift across
// both letters instead of pressing it twice.
std::vector<KeyInput> shifted(const std::vector<KeyInput>& v) { return down(16) + v + up(16); }

// Makes a failed comparison readable: key, scan code in hexadecimal, and flags. down('A') gives
// "65/0/0".
QString describe(const std::vector<KeyInput>& v) {
    QStringList parts;
    for (const KeyInput& k : v)
        parts << QStringLiteral("%1/%2/%3").arg(k.virtualKey).arg(k.scanCode, 0, 16).arg(k.flags);
    return parts.join(QLatin1Char(' '));
}

// Fixes the Caps Lock state the parser sees while the object lives, so the result doesn't depend
// on the real keyboard.
class CapsLock {
public:
    explicit CapsLock(bool on) {
        // The state is captured by value because the probe is called after the constructor's
        // parameter is gone.
        MSendInput::SetCapsLockProbe([on] { return on; });
    }
    ~CapsLock() { MSendInput::SetCapsLockProbe(nullptr); }
};

} // namespace

TEST(SendKeysParse, NotationGivesTheKeyEventsOfAUsLayout) {
    const auto a = stroke('A', kScanA), b = stroke('B', kScanB);
    const auto enter = stroke(13, kScanEnter);
    // Repeat counts round halves to the even number, so 2.5 gives 2 and 3.5 gives 4; a count of 0
    // or one that isn't a number types the key once. An unclosed brace or parenthesis is skipped
    // and the rest typed, and an unknown name types just its first letter, here a shifted N.
    // "+(AB)" gets one Shift, not one more for each capital. A character outside the layout has
    // key 0 and its code in the scan field.
    const std::pair<QString, std::vector<KeyInput>> cases[] = {
        {QStringLiteral("{F10}"), stroke(121, kScanF10)},
        {QStringLiteral("{LEFT 3}"), times(3, stroke(37, kScanLeft, kExt))},
        {QStringLiteral("{left}"), stroke(37, kScanLeft, kExt)},
        {QStringLiteral("+(ab)"), shifted(a + b)},
        {QStringLiteral("+(AB)"), shifted(stroke('A', kScanA) + stroke('B', kScanB))},
        {QStringLiteral("+^a"), down(16) + down(17) + a + up(17) + up(16)},
        {QStringLiteral("~"), enter},
        {QStringLiteral("{ENTER}"), enter},
        {QStringLiteral("{~}"), shifted(stroke(192, kScanGrave))},
        {QStringLiteral("{}}"), shifted(stroke(221, kScanBracket))},
        {QStringLiteral("{ab"), a + b},
        {QStringLiteral("()"), shifted(stroke('0', kScan0))},
        {QStringLiteral("(a"), a},
        {QStringLiteral("{a 2.5}"), a + a},
        {QStringLiteral("{a 3.5}"), times(4, a)},
        {QStringLiteral("{a 0}"), a},
        {QStringLiteral("{a x}"), a},
        {QStringLiteral("{NOSUCHKEY}"), shifted(stroke('N', 0x31))},
        {QStringLiteral("A"), shifted(a)},
        {QStringLiteral("\u03B1"), std::vector<KeyInput>{{0, 0x3B1, kUni}, {0, 0x3B1, kUni | kUp}}},
        {QStringLiteral("{\u00E9 2}"), times(2, {{0, 0xE9, kUni}, {0, 0xE9, kUni | kUp}})},
        {QString(), {}},
    };
    for (const auto& [keys, expected] : cases) {
        const auto got = MSendInput::ParseKeys(keys);
        EXPECT_EQ(got, expected) << keys.toStdString() << "\n  got      " << describe(got).toStdString()
                                 << "\n  expected " << describe(expected).toStdString();
    }
}

// With Caps Lock on, a plain "a" needs Shift to come out small and "A" needs none. The braced form
// and digits are left as they would be with it off.
TEST(SendKeysParse, CapsLockInvertsShiftForPlainLettersOnly) {
    CapsLock on(true);
    const auto a = stroke('A', kScanA);
    EXPECT_EQ(MSendInput::ParseKeys(QStringLiteral("a")), shifted(a));
    EXPECT_EQ(MSendInput::ParseKeys(QStringLiteral("A")), a);
    EXPECT_EQ(MSendInput::ParseKeys(QStringLiteral("{a}")), a);
    EXPECT_EQ(MSendInput::ParseKeys(QStringLiteral("1")), stroke('1', 0x02));
}

TEST(SendKeysParse, ModifierWithNothingAfterItIsAFailure) {
    for (const QString& keys : {QStringLiteral("abc+"), QStringLiteral("^"), QStringLiteral("a%")}) {
        try {
            MSendInput::ParseKeys(keys);
            // Reached when nothing was thrown; the failure is recorded and the loop goes on to the
            // next string.
            ADD_FAILURE() << keys.toStdString() << " parsed";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 5) << keys.toStdString();
        }
    }
}

namespace {

// A shown, active window with a text box that has the focus and records the
// key events it receives.
class KeyTarget : public ::testing::Test {
protected:
    void SetUp() override {
        form.move(600, 600, 4500, 3000);
        box.move(120, 120, 3000, 375);
        // The handlers note the key code and the shift state, so pressing "a" with Shift held is
        // logged as "down 65 1".
        box.onKeyDown = [this](int& key, int shift) { log << QStringLiteral("down %1 %2").arg(key).arg(shift); };
        box.onKeyUp = [this](int& key, int shift) { log << QStringLiteral("up %1 %2").arg(key).arg(shift); };
        form.show();
        // Keys go to the active window. If this one doesn't become active, the fatal check keeps
        // the test body from running and TearDown still unloads the form.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
        box.setFocus();
    }
    void TearDown() override { form.unload(); }

    // The form is declared before the box, which is built on its client area and is therefore
    // destroyed first.
    platform::forms::Form form{QStringLiteral("SendKeysTarget")};
    platform::forms::TextBox box{form.client()};
    QStringList log;
};

} // namespace

TEST_F(KeyTarget, KeysReachTheFocusedControlAfterTheCallerReturns) {
    MSendInput::SendKeys(QStringLiteral("{F10}"));
    // The keys are still queued; they arrive when qWait(0) lets the event loop run.
    EXPECT_TRUE(log.isEmpty());
    QTest::qWait(0);
    EXPECT_EQ(log, QStringList({QStringLiteral("down 121 0"), QStringLiteral("up 121 0")}));

    log.clear();
    MSendInput::SendKeys(QStringLiteral("+(ab)c{LEFT}\u03B1"));
    QTest::qWait(0);
    // "AB" and "c" are typed, the left arrow puts the caret before the "c", and the alpha goes in
    // there.
    EXPECT_EQ(box.text(), QStringLiteral("AB\u03B1c"));
    EXPECT_EQ(log.first(), QStringLiteral("down 16 1"));
    EXPECT_TRUE(log.contains(QStringLiteral("down 65 1")));
    // Shift was released at the closing parenthesis, so the "c" arrives with shift state 0.
    EXPECT_TRUE(log.contains(QStringLiteral("down 67 0")));

    // A malformed string fails before anything of it is typed.
    log.clear();
    EXPECT_THROW(MSendInput::SendKeys(QStringLiteral("xy+")), platform::Error);
    QTest::qWait(0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(box.text(), QStringLiteral("AB\u03B1c"));
}

TEST_F(KeyTarget, TimersSendF10AndClearTheQueueDelayUnderTheManualClock) {
    ErrorLogProbe errors(true);
    const QString cleared = QStringLiteral("Timers.LoTWQueueDelaytimer_Timer clearing LoTW Queue delay display");
    platform::ManualClock clock;
    // From here on time passes for the timers when advance() is called, so the intervals can be
    // checked to the millisecond without waiting.
    platform::Clock::install(&clock);
    Timers& timers = Timers::instance();
    timers.load();
    int sendkeyTicks = 0;
    platform::forms::Label delay(form.client(), QStringLiteral("12 min"));
    timers.handleSendkeyTimer = [&] { ++sendkeyTicks; };
    timers.queueDelayDisplay = &delay;

    // F10 held for 250 ms: the key is typed again, and a second later the
    // main window's pending-F10 state ends.
    timers.F10Timer.setEnabled(true);
    // 249 ms and then 1 ms check both sides of the limit. When F10Timer fires it switches itself
    // off and starts SendkeyTimer.
    clock.advance(249);
    EXPECT_TRUE(timers.F10Timer.enabled());
    clock.advance(1);
    EXPECT_FALSE(timers.F10Timer.enabled());
    EXPECT_TRUE(timers.SendkeyTimer.enabled());
    // Advancing the manual clock doesn't deliver the queued keys; that takes the event loop.
    QTest::qWait(0);
    EXPECT_EQ(log, QStringList({QStringLiteral("down 121 0"), QStringLiteral("up 121 0")}));
    clock.advance(999);
    EXPECT_EQ(sendkeyTicks, 0);
    clock.advance(1);
    EXPECT_EQ(sendkeyTicks, 1);
    EXPECT_FALSE(timers.SendkeyTimer.enabled());

    // The queue delay figure is cleared at the second tick for 2 minutes, at
    // the first for 0.
    delay.setToolTipText(QStringLiteral("measured 12:00"));
    timers.StartLoTWQueueEraseTimer(2);
    clock.advance(60000);
    EXPECT_EQ(delay.caption(), QStringLiteral("12 min"));
    EXPECT_EQ(errors.count(cleared), 0);
    clock.advance(60000);
    EXPECT_EQ(delay.caption(), QString());
    EXPECT_EQ(delay.toolTipText(), QStringLiteral("click the 'Check LoTW Queue' button to display the estimated "
                                                  "duration of the LoTW Queue at beginning of the last hour"));
    EXPECT_EQ(errors.count(cleared), 1);
    EXPECT_FALSE(timers.LoTWQueueDelayTimer.enabled());

    // Fills the caption again so that the second clearing has something to remove. The message
    // count carries on from 1 to 2.
    delay.setCaption(QStringLiteral("3 min"));
    timers.StartLoTWQueueEraseTimer(0);
    clock.advance(60000);
    EXPECT_EQ(delay.caption(), QString());
    EXPECT_EQ(errors.count(cleared), 2);
    EXPECT_FALSE(timers.LoTWQueueDelayTimer.enabled());

    // The timers object is reached through instance() and outlives this test, while the handler
    // and the label pointer refer to locals. They are cleared, and the clock taken out, before
    // those locals go.
    timers.handleSendkeyTimer = nullptr;
    timers.queueDelayDisplay = nullptr;
    timers.unload();
    platform::Clock::install(nullptr);
}
