// The function keys' numbers for the two siblings, the F10 pass-through and
// the Ctrl+Alt+S local spot.
#include "capture/Capture.h"
#include "common/Options.h"
#include "common/SendKeys.h"
#include "common/Settings.h"
#include "interop/dde/DDEServer.h"
#include "platform/forms/DefaultInstance.h"

#include "CaptureTest.h"

#include <gtest/gtest.h>

namespace CaptureModule {
int FunctionKeyNumber(int keyCode, int shift, bool macros);
}

namespace {

class CaptureFunctionKeysTest : public CaptureTest {};

} // namespace

TEST(CaptureFunctionKeyNumbers, ShiftAndAltRowsAreNumberedOppositelyForTheTwoSiblings) {
    const struct {
        int key;
        int shift;
        int macro;
        int sequence;
    } cases[] = {{116, 0, 0, 0},   {123, 0, 7, 7},   {118, 1, 18, 10}, {118, 4, 10, 18},
                 {118, 5, 26, 26}, {116, 2, -1, -1}, {116, 3, -1, -1}, {116, 6, -1, -1},
                 {115, 0, -1, -1}, {112, 1, -1, -1}};
    for (const auto& t : cases) {
        EXPECT_EQ(CaptureModule::FunctionKeyNumber(t.key, t.shift, true), t.macro) << t.key << "/" << t.shift;
        EXPECT_EQ(CaptureModule::FunctionKeyNumber(t.key, t.shift, false), t.sequence) << t.key << "/" << t.shift;
    }
}

TEST_F(CaptureFunctionKeysTest, F10IsPassedOnOnceAndCtrlAltSSpotsLocally) {
    Capture& c = capture();
    int f10 = 121;
    int shift = 0;
    // A release sends one F10 of the window's own; the release of that one
    // sends nothing more.
    c.HandleFunctionKeyUp(f10);
    EXPECT_TRUE(c.SendkeyPending);
    c.HandleFunctionKeyUp(f10);
    EXPECT_FALSE(c.SendkeyPending) << "swallowed";
    MSendInput::DeliverKeyEvents({}); // nothing to deliver, the flag only
    EXPECT_FALSE(MSendInput::DeliveringKeys());

    // Shift+F10 held starts the F10 timer (an option must be on).
    Options::SetHDCommandsEnabledCheck(true);
    shift = 1;
    c.HandleFunctionKeyDown(f10, shift);
    EXPECT_TRUE(c.F10Timer.enabled());
    c.HandleFunctionKeyUp(f10);
    EXPECT_FALSE(c.F10Timer.enabled());
    shift = 4;
    c.HandleFunctionKeyDown(f10, shift);
    EXPECT_FALSE(c.F10Timer.enabled()) << "only Shift-F10";

    // Ctrl+Alt+S spots locally whatever the options say.
    Options::SetHDCommandsEnabledCheck(false);
    c.Callsign.setText(QStringLiteral("K1ABC"));
    c.Frequency.setText(QStringLiteral("14.025"));
    int s = 83;
    shift = 6;
    c.HandleFunctionKeyDown(s, shift);
    EXPECT_EQ(ddeServer().SpotKind.text(), QStringLiteral("1"));
    EXPECT_EQ(c.SpotShift, 4);
    shift = 7;
    ddeServer().SpotCmd.setText(QStringLiteral("5"));
    c.HandleFunctionKeyDown(s, shift);
    EXPECT_EQ(ddeServer().SpotCmd.text(), QStringLiteral("5")) << "Ctrl+Alt+Shift+S is no spot";
}
