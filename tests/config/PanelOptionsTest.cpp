// The Log QSOs tab's options as the main window receives them: a panel shown
// or hidden, with room made only for a plain click in one column, and the
// default focus.
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "config/PanelOptionsLink.h"
#include "logdb/Items.h"
#include "platform/forms/DefaultInstance.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

namespace {

// What the main window was asked, in order.
class PanelRecorder final : public PanelOptionsLink {
public:
    void RelayoutMainWindow() override { calls << QStringLiteral("relayout"); }
    void ShowLogFrame(int index, int value, bool makeRoom) override {
        calls << QStringLiteral("panel %1 = %2%3").arg(index).arg(value).arg(makeRoom ? " making room" : "");
    }
    void FocusOnSpecifiedLabel(int item) override { calls << QStringLiteral("focus %1").arg(item); }
    QStringList take() { return std::exchange(calls, {}); }
    QStringList calls;
};

} // namespace

class PanelOptionsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    PanelRecorder panels;
    ScopedLink<PanelOptionsLink> link{panels};
};

TEST_F(PanelOptionsTest, APanelMakesRoomOnlyForAPlainClickInOneColumn) {
    CorvelSetup& setup = corvelSetup();
    const struct {
        int shift;       // the key state the main window's selector handed on
        int dualColumns;
        bool makesRoom;
    } cases[] = {{0, 0, true}, {1, 0, true}, {2, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        setup.MainDualColumns.setValue(c.dualColumns);
        setup.SetLogFrameVisibleShift(c.shift);
        panels.take();
        setup.LogFrameVisible[3].setValue(1);
        setup.LogFrameVisible[3].setValue(0);
        const QString room = c.makesRoom ? QStringLiteral(" making room") : QString();
        EXPECT_EQ(panels.take(), (QStringList{QStringLiteral("panel 3 = 1") + room, QStringLiteral("relayout"),
                                              QStringLiteral("panel 3 = 0") + room, QStringLiteral("relayout")}))
            << "shift " << c.shift << ", two columns " << c.dualColumns;
    }
    setup.SetLogFrameVisibleShift(0);
    setup.MainDualColumns.setValue(0);

    // Restoring shows the panels as they were left, without room or layout.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("LogFrameVisible3"),
                        QStringLiteral("1"));
    panels.take();
    setup.RestoreMainWindowOptions();
    EXPECT_EQ(panels.take(), QStringList{QStringLiteral("panel 3 = 1")});
}

TEST_F(PanelOptionsTest, TheDefaultFocusIsTheCallBoxOrTheFilterBox) {
    CorvelSetup& setup = corvelSetup();
    setup.DefaultFocusButton[1].setValue(true);
    setup.DefaultFocusButton[0].setValue(true);
    EXPECT_EQ(panels.take(), (QStringList{QStringLiteral("focus -1"), QStringLiteral("focus %1").arg(Item::Call)}));
}
