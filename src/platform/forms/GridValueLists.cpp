// The data grid's value lists and its editable cells.
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/RecordsetModel.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableView>

namespace platform::forms {

namespace {

// Edits a column with a word list through a drop-down list of its words.
class ValueListDelegate : public QStyledItemDelegate {
public:
    // The model is borrowed: the delegate never deletes it, so it has to live as long as the view
    // can open editors.
    ValueListDelegate(RecordsetModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const ColumnValueList* list = model_->columnValueList(index.column());
        // Columns without a word list get Qt's standard editor. That is why the two methods below
        // test the editor's type before treating it as a drop-down.
        if (!list || list->presentation != ColumnValueList::Presentation::Words)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        for (const auto& item : list->items)
            combo->addItem(list->translate ? item.second : item.first);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // findText gives -1 for a text that is not among the words; the editor then opens on
            // the first word.
            const int at = combo->findText(index.data(Qt::EditRole).toString());
            combo->setCurrentIndex(at < 0 ? 0 : at);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The shown word is passed on, not its position in the list, so the model receives the
            // same kind of text as from a standard editor.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    RecordsetModel* model_;
};

} // namespace

// Both callbacks capture this grid, so the model must not call them after the grid is gone.
// Without an onBeforeColEdit handler no cell can be edited; with one, a column is editable unless
// the handler sets cancel.
void DataGrid::wireValueLists() {
    model_->onCanEdit = [this](int column) {
        if (!onBeforeColEdit)
            return false;
        bool cancel = false;
        onBeforeColEdit(column, cancel);
        return !cancel;
    };
    model_->onCellEdit = [this](int row, int column, const QString& stored) { return writeCell(row, column, stored); };
    for (QTableView* view : views_) {
        // A view does not take ownership of its delegate, so the view is made its parent and
        // deletes it. Each view has its own, since Qt delegates should not be shared between
        // views.
        view->setItemDelegate(new ValueListDelegate(model_, view));
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed);
    }
}

// Returns true only once the record has been updated. A missing source, a closed recordset or a
// standard exception on the way gives false, and onAfterColUpdate is then not raised.
bool DataGrid::writeCell(int row, int column, const QString& stored) {
    if (!source_)
        return false;
    try {
        dao::Recordset& rs = source_->recordset();
        if (!rs.isOpen())
            return false;
        // setBoundText takes no row, so the recordset must first stand on the edited one; row and
        // absolutePosition count from the same base.
        if (rs.absolutePosition() != row)
            rs.setAbsolutePosition(row);
        source_->setBoundText(model_->fieldName(column), stored);
        source_->updateRecord();
    } catch (const std::exception&) {
        return false;
    }
    // Called outside the try block, so an exception from the handler reaches the caller instead of
    // passing for a failed write.
    if (onAfterColUpdate)
        onAfterColUpdate(column);
    return true;
}

void DataGrid::setColumnValueList(int column, const ColumnValueList& list) { model_->setColumnValueList(column, list); }

void DataGrid::clearColumnValueList(int column) { model_->setColumnValueList(column, ColumnValueList()); }

int DataGrid::currentColumn() const {
    const QModelIndex current = views_[0]->currentIndex();
    return current.isValid() ? current.column() : -1;
}

// Moves within the current row only: with no current cell, or a column outside 0 to columnCount()
// - 1, nothing happens.
void DataGrid::setCurrentColumn(int column) {
    const QModelIndex current = views_[0]->currentIndex();
    if (!current.isValid() || column < 0 || column >= model_->columnCount())
        return;
    views_[0]->setCurrentIndex(model_->index(current.row(), column));
}

QString DataGrid::columnField(int column) const { return model_->fieldName(column); }

} // namespace platform::forms
