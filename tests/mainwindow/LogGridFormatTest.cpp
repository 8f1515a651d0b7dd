// The log grid shows every QSO in the formats and alignments of the layout
// from the first QSO of a new log on: the begin in the configured date-time
// format, each column aligned as its layout row says.
#include "QSORecordFixture.h"

#include "common/PanelFormats.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageLayout.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace {

struct Cell {
    QString text;
    Qt::Alignment alignment;
};

Cell gridCell(int row, int item) {
    QAbstractItemModel* model = logPageDisplay().LogGrid.tableView()->model();
    const int column = CorvelModule::LogGridItemColumn(CorvelModule::QSOFieldName(item));
    const QModelIndex index = model->index(row, column);
    const QVariant alignment = model->data(index, Qt::TextAlignmentRole);
    return {model->data(index, Qt::DisplayRole).toString(),
            alignment.isValid() ? Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft};
}

} // namespace

TEST_F(QSORecordTest, TheFirstQSOOfANewLogIsShownInTheLayoutsFormatsAndAlignments) {
    CorvelMain& main = startOnNewLog();
    showActive(main);
    logTypedQSO(QStringLiteral("W1AW"), QStringLiteral("K"), QStringLiteral("20M"), QStringLiteral("CW"),
                QStringLiteral("2023-05-01 10:22:47"));
    ASSERT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 1);
    const QString shown =
        PanelFormat::FormatDateText(QStringLiteral("2023-05-01 10:22:47"), corvelSetup().GetDateTimeFormat());
    ASSERT_NE(shown, QStringLiteral("2023-05-01 10:22:47"));

    const auto expectLayout = [&](const char* when) {
        const Cell begin = gridCell(0, Item::QSO_Begin);
        EXPECT_EQ(begin.text, shown) << when;
        // The default layout aligns every column right.
        for (int item : {Item::Call, Item::DXCCPrefix, Item::QSO_Begin, Item::Band, Item::Mode})
            EXPECT_EQ(gridCell(0, item).alignment, Qt::AlignRight) << when << ": item " << item;
    };
    expectLayout("as logged");
    // The display opened again shows the same.
    logPageDisplay().FilterClearCmd_Click();
    expectLayout("after the display was opened again");
}
