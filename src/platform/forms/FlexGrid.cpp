/*
 * Keeps a text grid in a QTableWidget, whose items are the only store of text, colours, bold and
 * alignment. Reads and writes of a cell's content go through cell(), which checks the indexes and
 * creates the item on first use, so even a read may add one. Sizes cross between twips and pixels
 * by the EventLoop functions, so a column width reads back rounded to whole pixels.
 */
#include "platform/forms/FlexGrid.h"

#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/VbColor.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace platform::forms {

namespace {
// Flags stored beside the brushes: an item without a brush of its own still returns a default one,
// whose colour alone could not tell unset from black.
constexpr int kForeSetRole = Qt::UserRole + 1;
constexpr int kBackSetRole = Qt::UserRole + 2;
} // namespace

FlexGrid::FlexGrid(QWidget* parent) : Control(new QTableWidget(parent)) {
    QTableWidget* t = table();
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    QObject::connect(t, &QTableWidget::cellPressed, this, [t](int row, int col) { t->setCurrentCell(row, col); });
}

// A table's mouse events arrive at its viewport rather than at the table itself, so both count as
// this control's.
bool FlexGrid::ownsEvents(QObject* watched) const { return watched == widget() || watched == table()->viewport(); }

QTableWidget* FlexGrid::table() const { return static_cast<QTableWidget*>(widget()); }

int FlexGrid::rows() const { return table()->rowCount(); }
void FlexGrid::setRows(int n) { table()->setRowCount(std::max(0, n)); }
int FlexGrid::cols() const { return table()->columnCount(); }
void FlexGrid::setCols(int n) { table()->setColumnCount(std::max(0, n)); }

QTableWidgetItem& FlexGrid::cell(int row, int col) const {
    QTableWidget* t = table();
    if (row < 0 || col < 0 || row >= t->rowCount() || col >= t->columnCount())
        throw Error(381, QStringLiteral("Subscript out of range"));
    QTableWidgetItem* item = t->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // The table takes ownership of the item and deletes it when its row or column is removed.
        t->setItem(row, col, item);
    }
    return *item;
}

int FlexGrid::row() const { return table()->currentRow(); }
int FlexGrid::col() const { return table()->currentColumn(); }
void FlexGrid::setCurrentCell(int row, int col) { table()->setCurrentCell(row, col); }

QString FlexGrid::textMatrix(int row, int col) const { return cell(row, col).text(); }
void FlexGrid::setTextMatrix(int row, int col, const QString& text) { cell(row, col).setText(text); }

long FlexGrid::cellForeColor(int row, int col) const {
    const QTableWidgetItem& c = cell(row, col);
    return c.data(kForeSetRole).toBool() ? fromQColor(c.foreground().color()) : -1;
}

void FlexGrid::setCellForeColor(int row, int col, long colour) {
    QTableWidgetItem& c = cell(row, col);
    c.setForeground(toQColor(colour));
    c.setData(kForeSetRole, true);
}

long FlexGrid::cellBackColor(int row, int col) const {
    const QTableWidgetItem& c = cell(row, col);
    return c.data(kBackSetRole).toBool() ? fromQColor(c.background().color()) : -1;
}

void FlexGrid::setCellBackColor(int row, int col, long colour) {
    QTableWidgetItem& c = cell(row, col);
    c.setBackground(toQColor(colour));
    c.setData(kBackSetRole, true);
}

bool FlexGrid::cellFontBold(int row, int col) const { return cell(row, col).font().bold(); }

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    QTableWidgetItem& c = cell(row, col);
    QFont f = c.font();
    f.setBold(bold);
    c.setFont(f);
}

double FlexGrid::colWidth(int col) const { return pixelsToTwipsX(table()->columnWidth(col)); }
void FlexGrid::setColWidth(int col, double twips) { table()->setColumnWidth(col, twipsToPixelsX(twips)); }
double FlexGrid::rowHeight(int row) const { return pixelsToTwipsY(table()->rowHeight(row)); }

void FlexGrid::setColAlignment(int col, int code) {
    // Codes run in threes: the group picks left, centre or right, the remainder top, centre or
    // bottom. Code 7 lies in 6-8 and leaves remainder 1, hence right and vertically centred. A
    // code outside 3-8 goes left.
    Qt::Alignment h = Qt::AlignLeft;
    if (code >= 3 && code <= 5)
        h = Qt::AlignHCenter;
    else if (code >= 6 && code <= 8)
        h = Qt::AlignRight;
    const Qt::Alignment v = code % 3 == 1 ? Qt::AlignVCenter : code % 3 == 2 ? Qt::AlignBottom : Qt::AlignTop;
    // Alignment is held per cell, so rows added later start without it: set the row count first.
    for (int r = 0; r < rows(); ++r)
        cell(r, col).setTextAlignment(h | v);
}

} // namespace platform::forms
