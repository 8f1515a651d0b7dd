// The callsign progress window's grid and its click, and the callsign need
// window's line; both hidden by the operator's close.
#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "awards/window/CallsignProgressUI.h"
#include "common/Options.h"
#include "support/AwardWindowLinks.h"

#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CallsignWindows, AClickOnAProgressCellFiltersTheLogToTheCallsign) {
    Options::resetNeutralStore();
    testsupport::AwardWindowLinks links;
    LogDisplayFilterLink& filters = links.logFilters;
    shellNotices().showTab(3);
    CallsignProgressUI& w = callsignProgressUI();
    w.Callsign.setText(QStringLiteral("O'X1"));
    QString status(44, QLatin1Char(' '));
    status[4 + 11 * 1] = QLatin1Char('W'); // 20M (band field 7), CW
    w.StatusString.setText(status);
    w.show();
    EXPECT_EQ(w.DetailGrid.textMatrix(2, 5), QStringLiteral("W"));

    // A blank cell: nothing.
    w.DetailGrid.setCurrentCell(1, 1);
    w.DetailGrid_Click();
    EXPECT_TRUE(filters.displayFilter.isEmpty());
    // The worked cell, clicked with the mouse: that callsign's 20M CW QSOs.
    QTableWidget* t = w.DetailGrid.table();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(2, 5)).center());
    EXPECT_EQ(t->currentRow(), 2);
    EXPECT_TRUE(filters.displayFilter.startsWith(QStringLiteral("(Call = 'O''X1') and (Band = '20M') and ")) ||
                filters.displayFilter == QStringLiteral("FALSE"))
        << filters.displayFilter.toStdString();
    EXPECT_EQ(shellNotices().shownTab(), 0);

    EXPECT_FALSE(w.unload(0));
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(w.isLoaded());
    w.unload(1);
}

TEST(CallsignWindows, TheNeedWindowSaysWhenNothingIsNeeded) {
    CallsignNeedUI& w = callsignNeedUI();
    w.ShowNeed(QStringLiteral("K1ABC"), QStringLiteral("20M"), QStringLiteral("CW"), QStringLiteral("  "));
    EXPECT_EQ(w.NeedDisplay.text(), QStringLiteral("confirmation not needed for awards being pursued"));
    EXPECT_TRUE(w.caption().startsWith(QStringLiteral("Varnoke  Confirmation Needed for K1ABC on 20M in CW @ ")));
    w.ShowNeed(QStringLiteral("K1ABC"), QStringLiteral("20M"), QStringLiteral("CW"), QStringLiteral("WAS (state)"));
    EXPECT_EQ(w.NeedDisplay.text(), QStringLiteral("WAS (state)"));
    EXPECT_FALSE(w.unload(0));
    EXPECT_FALSE(w.visible());
    w.unload(1);
}

// The callsign windows keep their size; the Add Needed results window may
// be made taller; none offers to be maximised.
TEST(CallsignWindows, NoneOffersToBeMaximised) {
    struct Case {
        platform::forms::Form& form;
        bool fixed;
    } cases[] = {{callsignProgressUI(), true}, {callsignNeedUI(), true}, {addUnconfirmedResults(), false}};
    for (const Case& c : cases) {
        const QWidget* window = c.form.window();
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint) << c.form.name().toStdString();
        EXPECT_EQ(window->minimumSize() == window->maximumSize(), c.fixed) << c.form.name().toStdString();
    }
}

} // namespace
