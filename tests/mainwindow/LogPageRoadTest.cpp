// A newcomer's walk through the Log Page Display of the shown main window on
// a log of a few thousand QSOs: a callsign double-clicked in the grid and
// back, the DXCC, Since, Date and Sel buttons, a saved SQL filter and an
// advanced sort, a heading sort, a cell tip, a QSO copied to the clipboard,
// Select marks set and cleared, and the four navigation buttons.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/sys/Clipboard.h"
#include "tools/AdvancedFilter.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int kQSOs = 3000;

// Calls from a few prefixes; W1AW every 500th QSO and the newest.
void seedLog(const QString& file) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    const struct {
        const char *prefix, *dxcc, *call;
    } entities[] = {{"K", "291", "K%1AB"}, {"VE", "1", "VE%1XY"}, {"G", "223", "G%1ZZ"}, {"JA", "339", "JA%1QQ"}};
    db.beginTrans();
    for (int i = 0; i < kQSOs; ++i) {
        const auto& e = entities[i % 4];
        const bool w1aw = i % 500 == 0 || i == kQSOs - 1;
        const double begin = platform::ole::fromParts(2015, 1, 1) + i * 0.5;
        rs.addNew();
        auto set = [&](int item, const dao::Value& v) { rs.setValue(CorvelModule::QSOFieldName(item), v); };
        set(Item::Call, w1aw ? QStringLiteral("W1AW") : QString::fromLatin1(e.call).arg(i % 10));
        set(Item::DXCCID, QString::fromLatin1(w1aw ? "291" : e.dxcc));
        set(Item::DXCCPrefix, QString::fromLatin1(w1aw ? "K" : e.prefix));
        set(Item::Band, i % 3 == 0 ? QStringLiteral("40M") : QStringLiteral("20M"));
        set(Item::Freq, i % 3 == 0 ? 7.02 : 14.025);
        set(Item::Mode, QStringLiteral("CW"));
        set(Item::QSO_Begin, dao::Value::date(begin));
        set(Item::QSO_End, dao::Value::date(begin));
        set(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
        set(Item::APP_Varnoke_QSO_NUMBER, i + 1);
        rs.update();
    }
    db.commitTrans();
    rs.close();
    db.close();
}

void clickVisible(platform::forms::CommandButton& button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(button.button()->isVisible()) << button.caption().toStdString();
    QTest::mouseClick(button.button(), Qt::LeftButton, modifiers);
}

} // namespace

TEST_F(QSORecordTest, ANewcomerFiltersSortsAndWalksTheLogPageDisplay) {
    CorvelMain& main = start();
    CorvelModule::CloseLog();
    seedLog(defaultLog());
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    clock.advance(250);
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    LogPageDisplay& lpd = logPageDisplay();
    dao::Recordset& rs = lpd.LogPosition.recordset();
    auto shown = [&] { return rs.recordCount(); };
    auto call = [] { return qsoItemPanels().Fieldbox[Item::Call].text(); };
    QTableView* view = lpd.LogGrid.tableView();
    ASSERT_EQ(shown(), kQSOs);
    ASSERT_EQ(call(), QStringLiteral("W1AW")) << "on the newest QSO";

    // A double click on the current row's callsign: that station's QSOs.
    const int callColumn = lpd.LogGrid.model()->columnOf(QStringLiteral("Call"));
    const QModelIndex current = view->currentIndex().siblingAtColumn(callColumn);
    view->scrollTo(current);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(current).center());
    clock.advance(5);
    EXPECT_EQ(lpd.FilterField.text(), QStringLiteral("W1AW"));
    EXPECT_EQ(shown(), 7);
    EXPECT_EQ(lpd.GetLastFilter(), 1);
    // And back: "X" shows the whole log.
    clickVisible(lpd.FilterClearCmd);
    EXPECT_EQ(shown(), kQSOs);
    EXPECT_EQ(lpd.FilterFrame.caption(), QStringLiteral("Filter: None "));

    // DXCC with a Ctrl-click: the typed prefix.
    lpd.FilterField.setText(QStringLiteral("VE"));
    clickVisible(lpd.FilterDXCCCmd, Qt::ControlModifier);
    EXPECT_EQ(lpd.FilterFrame.caption(), QStringLiteral("Filter: DXCC=VE"));
    EXPECT_EQ(shown(), 750);
    // Since and Date on the typed moment; the last QSO is 2019-02-08 11:30.
    lpd.FilterField.setText(QStringLiteral("2019-02-08"));
    clickVisible(lpd.FilterSinceCmd);
    EXPECT_EQ(shown(), 2);
    clickVisible(lpd.FilterDateCmd);
    EXPECT_EQ(lpd.GetLastFilter(), 10);
    EXPECT_EQ(shown(), 2);

    // Select marks: set on the current QSO, shown by Sel, cleared for the log.
    clickVisible(lpd.FilterClearCmd);
    lpd.popSelect_Click();
    clickVisible(lpd.FilterSelectCmd);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(call(), QStringLiteral("W1AW"));
    dialogs->answerMsgBox(platform::vbYes);
    lpd.ResetSelectionCmd_Click(0);
    EXPECT_EQ(shown(), kQSOs);
    clickVisible(lpd.FilterSelectCmd);
    EXPECT_EQ(shown(), 0);
    clickVisible(lpd.FilterClearCmd);

    // A saved SQL filter on the next bank, then an advanced sort.
    AdvancedFilter& window = advancedFilter();
    window.SQLquery[0].setText(QStringLiteral("Band = '40M'"));
    window.SQLCaption[0].setText(QStringLiteral("forty"));
    clickVisible(lpd.SwitchFilterBankCmd);
    clickVisible(lpd.FilterSQLCmd[0]);
    EXPECT_EQ(shown(), 1000);
    EXPECT_EQ(lpd.FilterFrame.caption(), QStringLiteral("Filter: Band = '40M'"));
    window.AdvancedSort[0].setText(QStringLiteral("Call DESC"));
    window.AdvancedSortSelect[0].setValue(true);
    QTest::mouseClick(lpd.SortAdvancedButton.widget(), Qt::LeftButton);
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("Call DESC"));
    EXPECT_EQ(call(), QStringLiteral("W1AW")) << "the first row of the descending calls";

    // A heading double click sorts by its column.
    QHeaderView* header = view->horizontalHeader();
    view->scrollTo(lpd.LogGrid.model()->index(0, callColumn));
    const int x = header->sectionViewportPosition(callColumn) + header->sectionSize(callColumn) / 2;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    EXPECT_EQ(lpd.SortFrame.caption(), QStringLiteral("Sort: Call"));
    EXPECT_FALSE(lpd.SortAdvancedButton.value());
    EXPECT_EQ(call(), QStringLiteral("G0ZZ"));

    // A cell tip and the clipboard copy of the current QSO.
    EXPECT_FALSE(lpd.LogGrid.model()->data(view->currentIndex().siblingAtColumn(callColumn), Qt::ToolTipRole)
                     .toString()
                     .isEmpty());
    lpd.popClipboard_Click();
    EXPECT_TRUE(platform::sys::clipboardText().contains(QStringLiteral("G0ZZ")));

    // The four navigation buttons.
    clickVisible(lpd.LogLastCmd);
    EXPECT_EQ(rs.absolutePosition(), shown() - 1);
    clickVisible(lpd.LogPrevCmd);
    EXPECT_EQ(rs.absolutePosition(), shown() - 2);
    clickVisible(lpd.LogFirstCmd);
    EXPECT_EQ(rs.absolutePosition(), 0);
    clickVisible(lpd.LogNextCmd);
    EXPECT_EQ(rs.absolutePosition(), 1);
}
