// Double-clicking a Capture label filters the Log Page Display on the
// item's value.
#include "capture/Capture.h"
#include "common/Link.h"
#include "common/LocaleInfo.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/SetupWindowNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/DefaultInstance.h"

#include <gtest/gtest.h>

namespace {

// A table of items is run through one Capture window: each case fills an item, calls its label's
// double-click handler and compares the filter and caption that arrive in the filter link. The
// label is given as a function because the table is built before the window is fetched. After the
// table come the cases that depend on other state: the locale's decimal sign, a command in
// progress, and Ctrl held at the mouse press, which opens a default in the Setup window instead of
// filtering.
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
    // The locale is fixed so that 14.0255 is read with a decimal point whatever the machine's own
    // settings are.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    LogDisplayLink display;
    ShellLink shell;
    SetupWindowNotices setup;
    ScopedLink<LogDisplayLink> displayLink(display);
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    LogDisplayFilterLink filters;
    ScopedLink<LogDisplayFilterLink> filtersLink(filters);
    ScopedLink<ShellLink> shellLink(shell);
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    ScopedSetupWindowNotices setupScope(setup);
    // Quotes are doubled in the filter but not in the caption. A frequency becomes a step of 0.001
    // with seven digits before the point, so 14.0255 gives 14.025 to 14.026. A grid is cut to four
    // characters, and a shorter one gives no filter. The bearing goes in without quotes, so text
    // that is not a number must give none.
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
        // The marker is put back for each case, so an untouched filter cannot be mistaken for the
        // one left by the case before.
        filters.displayFilter = QStringLiteral("<none>");
        t.fill(c);
        t.label(c).onDblClick();
        EXPECT_EQ(filters.displayFilter, t.filter.isEmpty() ? QStringLiteral("<none>") : t.filter) << t.name;
        if (!t.filter.isEmpty())
            EXPECT_EQ(filters.displayFilterCaption, t.caption) << t.name;
    }

    // The frequency is read as the locale writes numbers.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    // The comma is the German decimal sign. The value is so close to 7.026 that it falls in the
    // step starting there, and the filter is still written with a point.
    c.Frequency.setText(QStringLiteral("7,0259995"));
    c.FrequencyLabel.onDblClick();
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(filters.displayFilter, QStringLiteral("Freq between 0000007.026 and 0000007.027"));

    // A command in progress: nothing.
    filters.displayFilter = QStringLiteral("<none>");
    logSession().lock().SetCommandInProgress(true);
    c.CallsignLabel.onDblClick();
    // The arguments are button 1 and modifier 2, which is Ctrl. This tries the route to the
    // defaults as well as the filter, and the lock must stop both.
    c.TXNumberLabel.onMouseDown(1, 2, 0, 0);
    c.TXNumberLabel.onDblClick();
    logSession().lock().SetCommandInProgress(false);
    EXPECT_EQ(filters.displayFilter, QStringLiteral("<none>"));
    EXPECT_TRUE(setup.focusedDefaults().empty());

    // Ctrl alone on a label with a default opens it, with no filter.
    using Default = SetupWindowNotices::DefaultControl;
    const std::pair<platform::forms::Label*, Default> defaults[] = {
        {&c.QSLMsgLabel, Default::QSLMessage},      {&c.myQTHIDLabel, Default::MyQTHID},
        {&c.ContestLabel, Default::ContestName},    {&c.TestLabel, Default::ContestName},
        {&c.TXNumberLabel, Default::ContestTXSerialNumber}, {&c.TXPowerLabel, Default::TransmitPower}};
    for (const auto& [label, control] : defaults) {
        // Cleared for each label, so the list must hold exactly the one default that this label
        // opened.
        setup.clearFocusedDefaults();
        label->onMouseDown(1, 2, 0, 0);
        label->onDblClick();
        EXPECT_EQ(setup.focusedDefaults(), std::vector<Default>{control}) << label->caption().toStdString();
    }
    EXPECT_EQ(filters.displayFilter, QStringLiteral("<none>"));
    setup.clearFocusedDefaults();
    c.ContestTX.setText(QStringLiteral("12"));
    // Modifier 3 is Shift (1) plus Ctrl (2). Only exactly 2 opens the default, so this
    // double-click filters as usual.
    c.TXNumberLabel.onMouseDown(1, 3, 0, 0);
    c.TXNumberLabel.onDblClick();
    EXPECT_EQ(filters.displayFilter, QStringLiteral("STX = '12'")) << "Ctrl with Shift is no Ctrl";
    EXPECT_TRUE(setup.focusedDefaults().empty());
    // The window is destroyed here, while the links and the session declared above still exist.
    platform::forms::destroyDefaultInstances();
}
