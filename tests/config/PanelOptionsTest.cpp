// The Log QSOs tab's options as the main window receives them: a panel shown
// or hidden, with room made only for a plain click in one column, and the
// default focus.
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/PanelOptionsLink.h"
#include "config/setup/PanelRows.h"
#include "logdb/Items.h"
#include "platform/forms/DefaultInstance.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <array>
#include <utility>

namespace {

// What the main window was told, in order, and what it measures after.
class PanelRecorder final : public PanelOptionsLink {
public:
    PanelRecorder() {
        ConfigNotices& notices = configNotices();
        QObject::connect(&notices, &ConfigNotices::mainWindowRelayoutRequested, &receiver,
                         [this] { calls << QStringLiteral("relayout"); });
        QObject::connect(&notices, &ConfigNotices::logFrameVisibilityChanged, &receiver, [this](int index, bool shown) {
            calls << QStringLiteral("panel %1 = %2").arg(index).arg(shown ? 1 : 0);
            visible[static_cast<size_t>(index)] = shown;
        });
        QObject::connect(&notices, &ConfigNotices::mainWindowHeightRequested, &receiver, [this](double height) {
            calls << QStringLiteral("height %1").arg(height);
            area.windowHeight = height;
        });
        QObject::connect(&notices, &ConfigNotices::mainWindowStateRequested, &receiver, [this](int s) {
            if (s != state)
                calls << QStringLiteral("state %1").arg(s);
            state = s;
        });
        QObject::connect(&notices, &ConfigNotices::defaultLogFrameHeightChanged, &receiver,
                         [this](int index, double height) {
                             calls << QStringLiteral("default height %1 = %2").arg(index).arg(height);
                             area.panelHeights[static_cast<size_t>(index)] = height;
                         });
        QObject::connect(&notices, &ConfigNotices::itemFocusRequested, &receiver,
                         [this](int item) { calls << QStringLiteral("focus %1").arg(item); });
    }
    PanelArea MeasurePanelArea(bool) override {
        PanelArea measured = area;
        measured.panelShown = visible;
        measured.windowState = state;
        measured.grid2BoxTop = 1000;
        measured.regionBoxTop = 700;
        return measured;
    }
    QStringList take() { return std::exchange(calls, {}); }
    QStringList calls;
    std::array<bool, 8> visible{};
    PanelArea area;
    int state = 0;
    QObject receiver;
};

} // namespace

class PanelOptionsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    PanelRecorder panels;
    ScopedLink<PanelOptionsLink> link{panels};
};

// The main window as a panel change measures it: 9000 high, the QSO panel
// 2000 high at 600, every item panel 1000 high, the grid at 5000 with rows of
// 240, the Sort frame at 8000; room for ten grid rows.
void standardArea(PanelRecorder& panels) {
    PanelOptionsLink::PanelArea& a = panels.area;
    a = {};
    a.logQSOsShown = true;
    a.windowHeight = 9000;
    a.screenHeight = 15000;
    a.logGridTop = 5000;
    a.rowHeight = 240;
    a.sortFrameTop = 8000;
    a.border = 120;
    a.qsoPanelTop = 600;
    a.qsoPanelHeight = 2000;
    a.panelAreaHeight = 2600;
    a.panelHeights.fill(1000);
    panels.visible = {};
    panels.state = 0;
}

TEST_F(PanelOptionsTest, APanelBoxMakesRoomKeepsTheHeightOrIsRefusedAsItsCaseSays) {
    CorvelSetup& setup = corvelSetup();
    const struct {
        const char* what;
        int shift;      // the key state of the mouse press before the click
        int dual;       // "Display panels in two columns"
        double height;  // panel 5's height
        bool logQSOs;   // the main window shows its Log QSOs tab
        int state;      // its window state
        QStringList calls;
        int boxAfter;
    } cases[] = {
        {"a plain click in one column adds the panel and its gap", 0, 0, 1000, true, 0,
         {"panel 5 = 1", "height 10120"}, 1},
        {"Shift counts as a plain click", 1, 0, 1000, true, 0, {"panel 5 = 1", "height 10120"}, 1},
        {"Ctrl keeps the height while three rows are left", 2, 0, 1000, true, 0, {"panel 5 = 1", "relayout"}, 1},
        {"Ctrl refuses a panel that leaves fewer than three rows", 2, 0, 2000, true, 0,
         {"panel 5 = 1", "panel 5 = 0"}, 0},
        {"another tab: the panel and its key only", 0, 0, 1000, false, 0, {"panel 5 = 1"}, 1},
        {"a maximised window changes as a normal one and is maximised again", 0, 0, 1000, true, 2,
         {"panel 5 = 1", "state 0", "height 10120", "state 2"}, 1},
        {"two columns: a panel beside the QSO panel, no taller, adds nothing", 0, 1, 1000, true, 0,
         {"panel 5 = 1", "relayout"}, 1},
        {"two columns: a taller one adds what it outgrows", 0, 1, 2500, true, 0, {"panel 5 = 1", "height 9500"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standardArea(panels);
        panels.area.panelHeights[5] = c.height;
        panels.area.logQSOsShown = c.logQSOs;
        panels.state = c.state;
        setup.MainDualColumns.setValue(c.dual);
        setup.LogFrameVisible_MouseDown(5, 1, c.shift, 0, 0);
        panels.take();
        setup.LogFrameVisible[5].setValue(1);
        EXPECT_EQ(panels.take(), c.calls);
        EXPECT_EQ(setup.LogFrameVisible[5].value(), c.boxAfter);
        EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                           QStringLiteral("LogFrameVisible5"), QString()),
                  QString::number(c.boxAfter));
        EXPECT_EQ(setup.GetLogFrameVisibleShift(), 0) << "a keyboard toggle next is a plain click";
        setup.LogFrameVisible[5].setValue(0);
    }
    setup.MainDualColumns.setValue(0);

    // Hiding gives the room back, except with Ctrl.
    standardArea(panels);
    setup.LogFrameVisible[5].setValue(1);
    panels.take();
    setup.LogFrameVisible[5].setValue(0);
    EXPECT_EQ(panels.take(), (QStringList{"panel 5 = 0", "height 9000"})) << "back to the height before";
    setup.LogFrameVisible[5].setValue(1);
    panels.take();
    setup.SetLogFrameVisibleShift(2);
    setup.LogFrameVisible[5].setValue(0);
    EXPECT_EQ(panels.take(), (QStringList{"panel 5 = 0", "relayout"}));

    // The Award panel is as high as its rows need; no other panel changes.
    standardArea(panels);
    setup.AdjustDefaultLogFrameHeight(5);
    setup.AdjustDefaultLogFrameHeight(3);
    EXPECT_EQ(panels.take(), QStringList{"default height 3 = 1330"});
}

TEST(PanelRowPrediction, TheLastRowOfTwoColumns) {
    const std::array<double, 8> heights{1000, 1500, 800, 1200, 900, 700, 600, 500};
    const struct {
        std::array<bool, 8> shown;
        double top;
        double height;
    } cases[] = {
        {{}, 600, 2000},                                                     // the QSO panel alone
        {{true}, 600, 2000},                                                 // beside it, shorter
        {{false, false, false, false, false, false, false, false}, 600, 2000},
        {{true, true}, 2720, 1500},                                          // a new row on the left
        {{true, true, true}, 2720, 1500},                                    // its partner, shorter
        {{false, true, false, true, false, false, false, false}, 2720, 1200}, // 1 beside the QSO panel, 3 below
    };
    for (const auto& c : cases) {
        const CorvelModule::PanelRow row = CorvelModule::PredictLastPanelRow(600, 2000, 120, heights, c.shown);
        EXPECT_DOUBLE_EQ(row.top, c.top);
        EXPECT_DOUBLE_EQ(row.height, c.height);
    }
}

TEST_F(PanelOptionsTest, TheDefaultFocusIsTheCallBoxOrTheFilterBox) {
    CorvelSetup& setup = corvelSetup();
    setup.DefaultFocusButton[1].setValue(true);
    setup.DefaultFocusButton[0].setValue(true);
    EXPECT_EQ(panels.take(), (QStringList{QStringLiteral("focus -1"), QStringLiteral("focus %1").arg(Item::Call)}));
}
