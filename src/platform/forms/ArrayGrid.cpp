/*
 * Shows a caller-owned array of three-text rows in a Qt table view and writes the operator's edits
 * straight back into it. The model reads the array through the grid and keeps no cell text itself.
 * An editor's value goes from the delegate through the model's setData to editCell, which raises
 * the events and changes the array. Code that resizes the array itself must call rebind, since the
 * view learns of new row counts only from the model's notices.
 */
#include "platform/forms/ArrayGrid.h"

#include "platform/forms/EventLoop.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cmath>

namespace platform::forms {

class ArrayGrid::Model : public QAbstractTableModel {
public:
    Model(ArrayGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    int rows() const { return grid_.rows_ ? static_cast<int>(grid_.rows_->size()) : 0; }
    // The rows of the array and the empty row that adds one.
    int rowCount(const QModelIndex& parent = {}) const override {
        // Without an array there is not even the empty row, while an empty array still shows one.
        // A valid parent gets 0 because the cells of a table have no children.
        return parent.isValid() || !grid_.rows_ ? 0 : rows() + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
            return captions[section];
        if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 && section < kColumns)
            return int(alignments[section]);
        return QAbstractTableModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The empty row has the index rows(), one past the array's end, so it must be answered
        // here before the array is indexed.
        if (!index.isValid() || index.row() >= rows())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return (*grid_.rows_)[index.row()][index.column()];
        if (role == Qt::TextAlignmentRole)
            return int(alignments[index.column()] | Qt::AlignVCenter);
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        grid_.editCell(index.row(), index.column(), value.toString());
        return true;
    }
    // A reset makes the view drop its current cell, so row() and col() give -1 until a cell is
    // made current again.
    void reread() {
        beginResetModel();
        endResetModel();
    }
    // A row appended to or removed from the array.
    void append(const std::function<void()>& change) {
        // The row is announced after the empty one: with 3 rows in the array the view shows 0 to 3
        // and is told that row 4 comes in. The old empty row 3 becomes the data row and stays
        // current, and row 4 is the new empty row. The array must change between the begin and end
        // calls.
        beginInsertRows({}, rows() + 1, rows() + 1);
        change();
        endInsertRows();
    }
    void remove(int row, const std::function<void()>& change) {
        beginRemoveRows({}, row, row);
        change();
        endRemoveRows();
    }

    QString captions[kColumns];
    Qt::Alignment alignments[kColumns] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft};

private:
    ArrayGrid& grid_;
};

// A drop-down list for the columns that have one.
class ArrayGrid::Delegate : public QStyledItemDelegate {
public:
    Delegate(ArrayGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int column = index.column();
        // A column without a list gets Qt's standard editor; the casts in the two methods below
        // tell the two kinds apart.
        if (column < 0 || column >= kColumns || grid_.lists_[column].isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        QStringList values = grid_.lists_[column];
        // Sorts a copy, so columnValueList still returns the values in the order they were set.
        if (grid_.sortedLists_[column])
            values.sort(Qt::CaseInsensitive);
        box->addItems(values);
        if (grid_.visibleItems_[column] > 0)
            box->setMaxVisibleItems(grid_.visibleItems_[column]);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // findText gives -1 for a text that is not in the list, and the first entry is then
            // shown.
            box->setCurrentIndex(qMax(0, box->findText(index.data(Qt::EditRole).toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    ArrayGrid& grid_;
};

// The model and the delegate are children of the grid, which deletes them; the view does not take
// ownership of either.
ArrayGrid::ArrayGrid(QWidget* parent) : Control(new QTableView(parent)), model_(new Model(*this)) {
    QTableView* view = tableView();
    view->setModel(model_);
    view->setItemDelegate(new Delegate(*this));
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->installEventFilter(this);
    // Mouse events go to a table view's viewport and key events to the view, so both are watched.
    // ownsEvents must accept the same two.
    view->viewport()->installEventFilter(this);
}

ArrayGrid::~ArrayGrid() = default;

QTableView* ArrayGrid::tableView() const { return static_cast<QTableView*>(widget()); }

bool ArrayGrid::ownsEvents(QObject* watched) const {
    return watched == widget() || watched == tableView()->viewport();
}

void ArrayGrid::setArray(std::vector<Row>* rows) {
    rows_ = rows;
    model_->reread();
}

void ArrayGrid::rebind() { model_->reread(); }

int ArrayGrid::row() const {
    const QModelIndex at = tableView()->currentIndex();
    return at.isValid() ? at.row() : -1;
}

void ArrayGrid::setRow(int row) {
    // With no current cell col() is -1 and column 0 is taken.
    const int column = qMax(0, col());
    tableView()->setCurrentIndex(model_->index(row, column));
}

int ArrayGrid::col() const {
    const QModelIndex at = tableView()->currentIndex();
    return at.isValid() ? at.column() : -1;
}

QString ArrayGrid::text() const {
    // Until the before events have run the array still holds the old text, so their handlers get
    // the new one from here.
    if (committing_)
        return pending_;
    const QModelIndex at = tableView()->currentIndex();
    return at.isValid() ? at.data(Qt::EditRole).toString() : QString();
}

void ArrayGrid::editCell(int row, int column, const QString& value) {
    if (!rows_ || row < 0 || column < 0 || column >= kColumns || row > static_cast<int>(rows_->size()))
        return;
    // A handler may delete the grid, so this pointer is tested before members are used again.
    QPointer<ArrayGrid> self(this);
    // Made current first, so that handlers asking for row() and col() find the cell being edited.
    tableView()->setCurrentIndex(model_->index(row, column));
    committing_ = true;
    pending_ = value;
    // With 3 rows in the array, row 3 adds a row and rows 0 to 2 change an existing one.
    const bool adding = row == static_cast<int>(rows_->size());
    if (adding && onBeforeInsert)
        onBeforeInsert();
    bool cancel = false;
    if (self && onBeforeColUpdate)
        onBeforeColUpdate(column, cancel);
    if (!self)
        return;
    committing_ = false;
    // The array is untouched up to here, so a cancel has nothing to undo. A handler may also have
    // detached the array.
    if (cancel || !rows_)
        return;
    if (adding) {
        model_->append([&] {
            rows_->push_back(Row{});
            (*rows_)[row][column] = value;
        });
        if (onAfterInsert)
            onAfterInsert();
    } else if (row < static_cast<int>(rows_->size())) {
        (*rows_)[row][column] = value;
        emit model_->dataChanged(model_->index(row, column), model_->index(row, column));
        if (onAfterUpdate)
            onAfterUpdate();
    }
}

void ArrayGrid::deleteCurrentRow() {
    const int at = row();
    // The empty row's index equals the array's size, so it cannot be deleted.
    if (!rows_ || at < 0 || at >= static_cast<int>(rows_->size()))
        return;
    QPointer<ArrayGrid> self(this);
    bool cancel = false;
    if (onBeforeDelete)
        onBeforeDelete(cancel);
    // Checked again because the handler may have shortened or detached the array since the index
    // was taken.
    if (!self || cancel || !rows_ || at >= static_cast<int>(rows_->size()))
        return;
    model_->remove(at, [&] { rows_->erase(rows_->begin() + at); });
    if (onAfterDelete)
        onAfterDelete();
}

void ArrayGrid::moveLast() {
    if (rows_ && !rows_->empty())
        setRow(static_cast<int>(rows_->size()) - 1);
}

void ArrayGrid::setColumnCaption(int column, const QString& caption) {
    if (column >= 0 && column < kColumns) {
        model_->captions[column] = caption;
        emit model_->headerDataChanged(Qt::Horizontal, column, column);
    }
}

double ArrayGrid::columnWidth(int column) const {
    return tableView()->horizontalHeader()->sectionSize(column) * twipsPerPixelX();
}

void ArrayGrid::setColumnWidth(int column, double twips) {
    // Widths are kept in whole pixels: at 15 twips a pixel, 1000 twips become 67 pixels, and
    // columnWidth then reads 1005.
    tableView()->horizontalHeader()->resizeSection(column, qMax(0, static_cast<int>(std::lround(twips / twipsPerPixelX()))));
}

void ArrayGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column >= 0 && column < kColumns) {
        model_->alignments[column] = alignment;
        model_->reread();
    }
}

void ArrayGrid::setColumnValueList(int column, const QStringList& values, bool sorted, int visibleItems) {
    if (column < 0 || column >= kColumns)
        return;
    // Used when the next editor opens; one already open keeps its entries. A visibleItems of 0 or
    // less leaves Qt's own number.
    lists_[column] = values;
    sortedLists_[column] = sorted;
    visibleItems_[column] = visibleItems;
}

QStringList ArrayGrid::columnValueList(int column) const {
    return column >= 0 && column < kColumns ? lists_[column] : QStringList();
}

} // namespace platform::forms
