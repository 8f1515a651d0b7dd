// Double-clicking a Capture label filters the Log Page Display on the
// item's value.
#include "capture/Capture.h"
#include "common/Link.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/SetupWindowLink.h"
#include "logdb/ShellLink.h"
#include "platform/forms/DefaultInstance.h"

#include <gtest/gtest.h>

namespace {

class SetupWindow final : public SetupWindowLink {
public:
    void ShowDefaultsTab() override { ++defaultsShown; }
    int defaultsShown = 0;
};

struct Case {
    const char* name;
    std::function<void(Capture&)> fill;
    std::function<platform::forms::Label&(Capture&)> label;
    QString filter; // "" none
    QString caption;
};

} // namespace

TEST(CaptureLabelFilterTest, LabelsFilterOnTheirItemsValue) {
    CorvelModule::InitializeQSOTableDefinitions();
    LogDisplayLink display;
    ShellLink shell;
    SetupWindow setup;
    ScopedLink<LogDisplayLink> displayLink(display);
    ScopedLink<ShellLink> shellLink(shell);
    ScopedLink<SetupWindowLink> setupLink(setup);
    const Case cases[] = {
        {"call with a quote", [](Capture& c) { c.Callsign.setText("O'BRIEN"); },
         [](Capture& c) -> platform::forms::Label& { return c.CallsignLabel; }, "Call = 'O''BRIEN'",
         "Filter: Call = O'BRIEN"},
        {"tx freq step", [](Capture& c) { c.Frequency.setText("14.0255"); },
         [](Capture& c) -> platform::forms::Label& { return c.FrequencyLabel; },
         "Freq between 0000014.025 and 0000014.026", "Filter: Freq between 14.025 and 14.026"},
        {"empty rx freq", [](Capture& c) { c.RX_Frequency.setText(""); },
         [](Capture& c) -> platform::forms::Label& { return c.RX_FrequencyLabel; },
         "FREQ_RX between 0000000.000 and 0000000.001", "Filter: FREQ_RX between .000 and .001"},
        {"grid", [](Capture& c) { c.Grid.setText("FN31pr"); },
         [](Capture& c) -> platform::forms::Label& { return c.GridLabel; }, "GRIDSQUARE LIKE 'FN31*'",
         "Filter: GRIDSQUARE = FN31"},
        {"short grid", [](Capture& c) { c.Grid.setText("FN3"); },
         [](Capture& c) -> platform::forms::Label& { return c.GridLabel; }, "", ""},
        {"bearing", [](Capture& c) { c.Bearing.setText("45"); },
         [](Capture& c) -> platform::forms::Label& { return c.BearingLabel; }, "ANT_AZ = 45", "Filter: ANT_AZ = 45"},
        {"bearing not a number", [](Capture& c) { c.Bearing.setText("4' OR 1=1"); },
         [](Capture& c) -> platform::forms::Label& { return c.BearingLabel; }, "", ""},
        {"user-defined", [](Capture& c) { c.CaptureUDFBox[3].setText("K-0001"); },
         [](Capture& c) -> platform::forms::Label& { return c.CaptureUDFLabel[3]; },
         "APP_Varnoke_USER_DEFINED_3 = 'K-0001'", "Filter: APP_Varnoke_USER_DEFINED_3 = K-0001"},
        {"contest mode", [](Capture&) {}, [](Capture& c) -> platform::forms::Label& { return c.TestLabel; }, "", ""},
    };
    Capture& c = capture();
    for (const Case& t : cases) {
        display.displayFilter = QStringLiteral("<none>");
        t.fill(c);
        t.label(c).onDblClick();
        EXPECT_EQ(display.displayFilter, t.filter.isEmpty() ? QStringLiteral("<none>") : t.filter) << t.name;
        if (!t.filter.isEmpty())
            EXPECT_EQ(display.displayFilterCaption, t.caption) << t.name;
    }

    // A command in progress, or Ctrl on a label with a default: no filter.
    display.displayFilter = QStringLiteral("<none>");
    shell.commandInProgress = true;
    c.CallsignLabel.onDblClick();
    shell.commandInProgress = false;
    c.QSLMsgLabel.onMouseDown(1, 2, 0, 0);
    c.QSLMsgLabel.onDblClick();
    EXPECT_EQ(display.displayFilter, QStringLiteral("<none>"));
    EXPECT_EQ(setup.defaultsShown, 1);
    c.QSLMsgLabel.onMouseDown(1, 3, 0, 0);
    c.QSLMsgLabel.onDblClick();
    EXPECT_EQ(display.displayFilter, QStringLiteral("QSLMsg = ''")) << "Ctrl with Shift is no Ctrl";
    platform::forms::destroyDefaultInstances();
}
