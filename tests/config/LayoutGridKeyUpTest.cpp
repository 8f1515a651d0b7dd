// A key released in the layout grid shows the cell's text in the log grid at
// once, except in the first row (which takes its edit when the cell is
// stored); with no current row it writes one error line and changes nothing.
#include "common/ErrorLogProbe.h"
#include "common/Link.h"
#include "config/setup/CorvelSetup.h"
#include "config/ConfigNotices.h"
#include "platform/forms/DefaultInstance.h"

#include <QTableView>
#include <vector>

#include <gtest/gtest.h>

namespace layoutgridkeyuptest {

struct LayoutUpdates final {
    struct Update {
        int row;
        int column;
        QString text;
    };
    LayoutUpdates() {
        QObject::connect(&configNotices(), &ConfigNotices::layoutCellChanged, &receiver,
                         [this](int row, int column, const QString& text) { updates.push_back({row, column, text}); });
    }
    std::vector<Update> updates;
    QObject receiver;
};

TEST(LayoutGridKeyUp, OnlyARowBelowTheFirstIsShownLiveAndNoRowIsAnErrorLine) {
    ErrorLogProbe log;
    LayoutUpdates display;
    CorvelSetup& setup = corvelSetup();
    std::vector<platform::forms::ArrayGrid::Row> rows = {
        {QStringLiteral("Call"), QStringLiteral("Call"), QStringLiteral("Left")},
        {QStringLiteral("Band"), QStringLiteral("Band"), QStringLiteral("Left")},
        {QStringLiteral("Mode"), QStringLiteral("Mode"), QStringLiteral("Left")},
    };
    setup.LogLayout.setArray(&rows);
    int key = 'x';

    setup.LogLayout.tableView()->setCurrentIndex(QModelIndex());
    setup.LogLayout.onKeyUp(key, 0);
    EXPECT_TRUE(display.updates.empty());
    EXPECT_TRUE(log.contains(QStringLiteral(
        "program error 0 in module CorvelSetup.LogLayout_KeyUp: CorvelSetup.LogLayout.Bookmark is null")));

    setup.LogLayout.setRow(0);
    setup.LogLayout.onKeyUp(key, 0);
    EXPECT_TRUE(display.updates.empty()) << "the first row waits for its cell to be stored";

    setup.LogLayout.setRow(2);
    setup.LogLayout.onKeyUp(key, 0);
    ASSERT_EQ(display.updates.size(), 1u);
    EXPECT_EQ(display.updates[0].row, 2);
    EXPECT_EQ(display.updates[0].text, QStringLiteral("Mode"));

    setup.LogLayout.setArray(nullptr);
    platform::forms::destroyDefaultInstances();
}

} // namespace layoutgridkeyuptest
