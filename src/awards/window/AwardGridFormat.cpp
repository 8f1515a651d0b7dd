/*
 * Turns a list of columns into the layout of an award grid, then sets the fonts of its cells and
 * headings. Format does the whole job and ends by calling SetCellWeight, which can also run alone
 * when only bold or regular type changes. The table's fields must already be in the grid, since
 * its column count decides which listed fields are used.
 */
#include "awards/window/AwardGridFormat.h"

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
    // Only what differs is set: the grid is formatted again after every
    // refilter, mostly with the layout it already has.
    std::vector<bool> wanted(static_cast<size_t>(std::max(n, 0)), false);
    for (const Column& column : shown)
        if (column.field >= 0 && column.field < n)
            wanted[static_cast<size_t>(column.field)] = true;
    for (int c = 0; c < n; ++c)
        if (!wanted[static_cast<size_t>(c)])
            grid.setColumnVisible(c, false);
    const QFontMetrics metrics(QApplication::font());
    int position = 0;
    // A field outside the grid takes no position, so the shown columns stay contiguous, but its
    // entry still counts towards keyColumns.
    for (size_t i = 0; i < shown.size(); ++i) {
        const Column& column = shown[i];
        if (column.field < 0 || column.field >= n)
            continue;
        grid.setColumnVisible(column.field, true);
        if (grid.columnCaption(column.field) != column.caption)
            grid.setColumnCaption(column.field, column.caption);
        grid.setColumnPosition(column.field, position++);
        const bool key = static_cast<int>(i) < keyColumns;
        const int chars = column.chars > 0 ? column.chars : (key ? 6 : 2);
        const int text = metrics.horizontalAdvance(QString(chars, QLatin1Char('A')));
        // For a status column captioned "160" with chars 0, this compares three blanks plus "160"
        // with "AA" and takes the wider.
        const int width = std::max(metrics.horizontalAdvance(QStringLiteral("   ") + column.caption), text);
        grid.setColumnWidth(column.field, platform::forms::pixelsToTwipsX(width));
        const Qt::Alignment alignment = key ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        if (grid.columnAlignment(column.field) != alignment)
            grid.setColumnAlignment(column.field, alignment);
        if (!key)
            statusColumns.insert(column.field);
    }
    // The set is captured by value because the handler outlives this call. Only a whole "F" or "f"
    // is changed; longer text stays.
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
    // An equal font may be merely inherited, so WA_SetFont is tested too: the view must have a
    // font of its own.
    if (view->font() != cells || !view->testAttribute(Qt::WA_SetFont))
        view->setFont(cells);
    // The header is a child of the view and would otherwise inherit its bold cells.
    QFont heading = QApplication::font();
    heading.setBold(false);
    QHeaderView* header = view->horizontalHeader();
    if (header->font() != heading || !header->testAttribute(Qt::WA_SetFont))
        header->setFont(heading);
}

} // namespace AwardGridFormat
