#include "platform/forms/DataGrid.h"

#include "platform/forms/DataControl.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace platform::forms {

namespace {

QColor vbColor(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

} // namespace

// Reads the rows through a cursor of its own, so the control's current row
// never moves while the grid paints.
class DataGrid::Model : public QAbstractTableModel {
public:
    explicit Model(DataGrid& grid) : grid_(grid) {}

    void reset(const dao::Recordset& rs) {
        beginResetModel();
        try {
            if (reader_.isOpen())
                reader_.close();
        } catch (const std::exception&) {
        }
        reader_ = dao::Recordset();
        rows_ = columns_ = 0;
        names_.clear();
        cachedRow_ = -1;
        try {
            if (rs.isOpen()) {
                reader_ = rs.clone();
                rows_ = reader_.recordCount();
                columns_ = reader_.fieldCount();
                for (int i = 0; i < columns_; ++i)
                    names_ << reader_.field(i).name;
            }
        } catch (const std::exception&) {
            rows_ = columns_ = 0;
        }
        endResetModel();
    }
    void rowChanged(int row) {
        if (row == cachedRow_)
            cachedRow_ = -1;
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, 0), index(row, columns_ - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal)
            return section < names_.size() ? QVariant(names_[section]) : QVariant();
        return section + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return cell(index.row(), index.column());
        if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && grid_.fetchRowStyle_ &&
            grid_.onFetchRowStyle) {
            long fore = -1, back = -1;
            grid_.onFetchRowStyle(index.row(), fore, back);
            const long c = role == Qt::ForegroundRole ? fore : back;
            return c < 0 ? QVariant() : QVariant(vbColor(c));
        }
        return {};
    }

private:
    QString cell(int row, int column) const {
        if (row != cachedRow_) {
            cachedValues_.clear();
            cachedRow_ = row;
            try {
                reader_.setAbsolutePosition(row);
                for (int i = 0; i < columns_; ++i) {
                    const dao::Value v = reader_.value(i);
                    cachedValues_ << (v.isNull() ? QString() : v.toString());
                }
            } catch (const std::exception&) {
                cachedValues_.clear(); // a row deleted meanwhile shows empty
            }
        }
        return column < cachedValues_.size() ? cachedValues_[column] : QString();
    }

    DataGrid& grid_;
    mutable dao::Recordset reader_;
    int rows_ = 0;
    int columns_ = 0;
    QStringList names_;
    mutable int cachedRow_ = -1;
    mutable QStringList cachedValues_;
};

DataGrid::DataGrid(QWidget* parent) : Control(new QTableView(parent)), model_(new Model(*this)) {
    model_->setParent(this);
    QTableView* view = tableView();
    view->setModel(model_);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current, const QModelIndex&) {
                         if (current.isValid())
                             rowPicked(current.row());
                     });
}

DataGrid::~DataGrid() {
    if (source_)
        source_->removeListener(this);
}

QTableView* DataGrid::tableView() const { return static_cast<QTableView*>(widget()); }

void DataGrid::setDataSource(DataControl& source) {
    if (source_)
        source_->removeListener(this);
    source_ = &source;
    source.addListener(this);
    refresh();
}

void DataGrid::setFetchRowStyle(bool on) {
    if (on == fetchRowStyle_)
        return;
    fetchRowStyle_ = on;
    tableView()->viewport()->update();
}

void DataGrid::scroll(int columns, int rows) {
    QTableView* view = tableView();
    QScrollBar* v = view->verticalScrollBar();
    QScrollBar* h = view->horizontalScrollBar();
    v->setValue(qBound(v->minimum(), v->value() + rows, v->maximum()));
    h->setValue(qBound(h->minimum(), h->value() + columns, h->maximum()));
}

void DataGrid::refresh() {
    model_->reset(source_ ? source_->recordset() : dao::Recordset());
    showCurrentRow();
    Control::refresh();
}

int DataGrid::rowCount() const { return model_->rowCount(); }
int DataGrid::topRow() const { return tableView()->rowAt(0); }

void DataGrid::showCurrentRow() {
    if (!source_)
        return;
    int row = -1;
    try {
        const dao::Recordset& rs = source_->recordset();
        if (rs.isOpen())
            row = rs.absolutePosition();
    } catch (const std::exception&) {
    }
    following_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex at = model_->index(row, 0);
        tableView()->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        tableView()->scrollTo(at);
    } else {
        tableView()->selectionModel()->clearSelection();
    }
    following_ = false;
}

void DataGrid::rowPicked(int row) {
    if (following_ || !source_)
        return;
    try {
        dao::Recordset& rs = source_->recordset();
        if (rs.isOpen() && rs.absolutePosition() != row)
            rs.setAbsolutePosition(row);
    } catch (const std::exception&) {
        showCurrentRow(); // the control stays on its row
    }
}

void DataGrid::afterMove(dao::Recordset&) { showCurrentRow(); }

void DataGrid::afterUpdate(dao::Recordset& rs, dao::EditMode mode, const dao::Bookmark&) {
    if (mode == dao::EditMode::Add) {
        refresh();
        return;
    }
    try {
        model_->rowChanged(rs.absolutePosition());
    } catch (const std::exception&) {
    }
}

void DataGrid::afterDelete(dao::Recordset&, const dao::Bookmark&) { refresh(); }
void DataGrid::rowsReset(dao::Recordset&) { refresh(); }
void DataGrid::closed(dao::Recordset&) { model_->reset(dao::Recordset()); }

} // namespace platform::forms
