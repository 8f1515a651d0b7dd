/*
 * Sets up a grid as a read-only table with single-row selection that shows just the requested
 * columns. Format lays out the columns, installs the text hook and ends by applying the cell
 * weight from the options; SetCellWeight can also be called alone to change the weight without a
 * new layout.
 */
#include "awards/AwardGridFormat.h"

#include "common/Options.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/EventLoop.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QTableView>

#include <algorithm>

namespace AwardGridFormat {

void Format(platform::forms::DataGrid& grid, const std::vector<Column>& shown, int keyColumns) {
    QTableView* view = grid.tableView();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    const int n = grid.columnCount();
    QSet<int> statusColumns;
    for (int c = 0; c < n; ++c)
        grid.setColumnVisible(c, false);
    const QFontMetrics metrics(QApplication::font());
    int position = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Column& column = shown[i];
        // A field the grid lacks is skipped without using up a position, so the visible columns
        // stay contiguous; key status still goes by the index in shown.
        if (column.field < 0 || column.field >= n)
            continue;
        grid.setColumnVisible(column.field, true);
        grid.setColumnCaption(column.field, column.caption);
        grid.setColumnPosition(column.field, position++);
        const bool key = static_cast<int>(i) < keyColumns;
        const int text = metrics.horizontalAdvance(QString::fromLatin1(key ? "AAAAAA" : "AA"));
        const int width = std::max(metrics.horizontalAdvance(QStringLiteral("   ") + column.caption), text);
        grid.setColumnWidth(column.field, platform::forms::pixelsToTwipsX(width));
        grid.setColumnAlignment(column.field, key ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (!key)
            statusColumns.insert(column.field);
    }
    // The set is captured by value because the hook outlives this call. Key columns are left out
    // of it, so a key that is just "F" keeps its text.
    grid.onFormatText = [statusColumns](int, int column, QString& text) {
        if (statusColumns.contains(column) && text.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            text = QStringLiteral("C");
    };
    SetCellWeight(grid, Options::DisplayRATBoldCheck());
}

void SetCellWeight(platform::forms::DataGrid& grid, bool bold) {
    QTableView* view = grid.tableView();
    QFont cells = QApplication::font();
    cells.setBold(bold);
    view->setFont(cells);
    // The header inherits the view's font unless given its own, so without this bold cells would
    // bring a bold heading.
    QFont heading = QApplication::font();
    heading.setBold(false);
    view->horizontalHeader()->setFont(heading);
}

} // namespace AwardGridFormat
