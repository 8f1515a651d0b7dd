/*
 * Presents a recordset as a Qt table, reading rows on demand through a clone into a cache of
 * limited size. reset() takes over the clone, its size and its field names; data() then gets
 * values from rowValues(), passes them through the column's value list and the format callback,
 * and asks further callbacks for colours and tips. setData() turns an edit back into its stored
 * form and leaves the storing to onCellEdit. A row changed elsewhere has to be reported through
 * rowChanged(), rowRemoved() or invalidateRows(), since a cached row is not read again.
 */
#include "platform/forms/RecordsetModel.h"

#include <QColor>

#include <algorithm>

namespace platform::forms {

namespace {

// The lowest byte is red, the next green, the third blue: 0x0000FF gives red and 0xFF0000 blue.
QColor rowStyleColor(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

} // namespace

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel() {
    // An exception that leaves a destructor would end the program, so an error on closing is
    // dropped.
    try {
        if (reader_.isOpen())
            reader_.close();
    } catch (const std::exception&) {
    }
}

void RecordsetModel::reset(const dao::Recordset& rs) {
    // Errors are caught below so that endResetModel() still follows and attached views are not
    // left in the middle of a reset.
    beginResetModel();
    try {
        if (reader_.isOpen())
            reader_.close();
    } catch (const std::exception&) {
    }
    reader_ = dao::Recordset();
    // Only what came from the old recordset is dropped. Captions, alignments and value lists are
    // kept by column number and apply to the next recordset too.
    rows_ = columns_ = 0;
    names_.clear();
    columnsByName_.clear();
    cache_.clear();
    heldStyles_.clear();
    lastHit_ = -1;
    try {
        if (rs.isOpen()) {
            // The model reads through its own clone because rowValues() moves the position of
            // reader_.
            reader_ = rs.clone();
            rows_ = reader_.recordCount();
            columns_ = reader_.fieldCount();
            for (int i = 0; i < columns_; ++i) {
                names_ << reader_.field(i).name;
                // Stored in upper case, as columnOf() looks it up. If two names differ only in
                // case, the later column is the one found.
                columnsByName_.insert(names_.back().toUpper(), i);
            }
        }
    } catch (const std::exception&) {
        // A recordset that fails halfway shows as an empty table, not with part of its columns.
        rows_ = columns_ = 0;
        names_.clear();
        columnsByName_.clear();
    }
    endResetModel();
}

void RecordsetModel::holdRowStyles(bool hold) {
    // Holds are counted so that they can nest: hold, hold, release leaves 1 and the styles stay.
    // Surplus releases stop at 0. While the count is above 0, data() asks onRowStyle once for a
    // row and reuses the answer for its other cells.
    styleHolds_ = std::max(0, styleHolds_ + (hold ? 1 : -1));
    if (styleHolds_ == 0)
        heldStyles_.clear();
}

void RecordsetModel::invalidateRows() {
    heldStyles_.clear();
    cache_.clear();
    lastHit_ = -1;
    // The row count is not read again, so this serves for changed contents; a different number of
    // rows needs reset() or rowRemoved().
    if (rows_ > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columns_ > 0 ? columns_ - 1 : 0);
}

void RecordsetModel::rowChanged(int row) {
    heldStyles_.remove(row);
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->row == row) {
            // Erasing shifts the slots behind it, so the remembered slot is dropped. A row is
            // cached at most once, so the search can stop.
            cache_.erase(it);
            lastHit_ = -1;
            break;
        }
    if (row >= 0 && row < rows_ && columns_ > 0)
        emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

void RecordsetModel::rowRemoved(int row) {
    if (row < 0 || row >= rows_)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Styles are held by row number, and the numbers after the removed row no longer fit.
    heldStyles_.clear();
    --rows_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->row == row) {
            it = cache_.erase(it);
            continue;
        }
        // Later rows move up and keep their values: with row 4 removed, cached row 7 becomes row
        // 6.
        if (it->row > row)
            --it->row;
        ++it;
    }
    lastHit_ = -1;
    endRemoveRows();
}

// The reference points into the cache, so it holds only until the next call that reads another row
// or drops cached rows; copy what is needed longer.
const QStringList& RecordsetModel::rowValues(int row) const {
    // Cells of one row are often asked for in succession, so the last slot is tried before the
    // search.
    if (lastHit_ >= 0 && lastHit_ < static_cast<int>(cache_.size()) && cache_[lastHit_].row == row) {
        cache_[lastHit_].used = ++clock_;
        return cache_[lastHit_].values;
    }
    for (size_t i = 0; i < cache_.size(); ++i)
        if (cache_[i].row == row) {
            cache_[i].used = ++clock_;
            lastHit_ = static_cast<int>(i);
            return cache_[i].values;
        }
    // A row not in memory: it takes the place of the one shown longest ago.
    size_t slot = cache_.size();
    if (cache_.size() >= static_cast<size_t>(kCachedRows)) {
        slot = 0;
        // clock_ grows with each access, so the smallest mark is the oldest: with marks 12, 5 and
        // 9 slot 1 is reused.
        for (size_t i = 1; i < cache_.size(); ++i)
            if (cache_[i].used < cache_[slot].used)
                slot = i;
    } else {
        cache_.emplace_back();
    }
    CachedRow& entry = cache_[slot];
    // The slot takes the row number before the read, so a row that cannot be read is remembered as
    // empty and not tried again for each cell.
    entry.row = row;
    entry.used = ++clock_;
    entry.values.clear();
    try {
        reader_.setAbsolutePosition(row);
        for (int i = 0; i < columns_; ++i) {
            const dao::Value v = reader_.value(i);
            entry.values << (v.isNull() ? QString() : v.toString());
        }
    } catch (const std::exception&) {
        entry.values.clear(); // a row deleted meanwhile shows empty
    }
    lastHit_ = static_cast<int>(slot);
    return entry.values;
}

QString RecordsetModel::storedText(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return QString();
    const QStringList& values = rowValues(row);
    // A row that could not be read has no values, so the column is checked against the list as
    // well.
    return column < values.size() ? values[column] : QString();
}

QString RecordsetModel::cellText(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return QString();
    const QStringList& values = rowValues(row);
    QString text = column < values.size() ? values[column] : QString();
    // The value list translates first and the callback runs last, so it receives the translated
    // word and may replace it.
    if (const ColumnValueList* list = columnValueList(column);
        list && list->translate && list->presentation == ColumnValueList::Presentation::Words)
        text = list->shown(text);
    if (onFormatText)
        onFormatText(row, column, text);
    return text;
}

QString RecordsetModel::fieldName(int column) const { return column >= 0 && column < names_.size() ? names_[column] : QString(); }

void RecordsetModel::setColumnCaption(int column, const QString& caption) {
    captions_.insert(column, caption);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    alignments_.insert(column, alignment);
    if (rows_ > 0 && column >= 0 && column < columns_)
        emit dataChanged(index(0, column), index(rows_ - 1, column), {Qt::TextAlignmentRole});
}

QString RecordsetModel::columnCaption(int column) const {
    const auto it = captions_.constFind(column);
    return it != captions_.constEnd() ? *it : fieldName(column);
}

Qt::Alignment RecordsetModel::columnAlignment(int column) const {
    return alignments_.value(column, Qt::AlignLeft | Qt::AlignVCenter);
}

int RecordsetModel::columnOf(const QString& field) const { return columnsByName_.value(field.toUpper(), -1); }

int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::ToolTipRole && onCellTip) {
        // Row -1 tells the callback that the tip is for the column's header.
        const QString tip = onCellTip(-1, section);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal) {
        if (const auto it = captions_.constFind(section); it != captions_.constEnd())
            return *it;
        return section < names_.size() ? QVariant(names_[section]) : QVariant();
    }
    return section + 1;
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const ColumnValueList* list = columnValueList(index.column());
        // The value shows as a tick, so no text stands beside the box.
        if (list && list->presentation == ColumnValueList::Presentation::CheckBox)
            return QString();
        return cellText(index.row(), index.column());
    }
    case Qt::CheckStateRole: {
        const ColumnValueList* list = columnValueList(index.column());
        if (!list || list->presentation != ColumnValueList::Presentation::CheckBox)
            return {};
        const QStringList& values = rowValues(index.row());
        const QString stored = index.column() < values.size() ? values[index.column()] : QString();
        // Ticked when the list turns the stored value into "1": with the pairs Y/1 and N/0, a
        // stored "y" is ticked. A value without a pair stands for itself.
        return list->shown(stored) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (!rowStyles || !onRowStyle)
            return {};
        // -1 means no colour; if the callback leaves it so, the view uses its own.
        long fore = -1, back = -1;
        if (styleHolds_ > 0) {
            const auto held = heldStyles_.constFind(index.row());
            if (held != heldStyles_.constEnd()) {
                fore = held->first;
                back = held->second;
            } else {
                onRowStyle(index.row(), fore, back);
                heldStyles_.insert(index.row(), {fore, back});
            }
        } else {
            onRowStyle(index.row(), fore, back);
        }
        const long c = role == Qt::ForegroundRole ? fore : back;
        return c < 0 ? QVariant() : QVariant(rowStyleColor(c));
    }
    case Qt::TextAlignmentRole: {
        const auto it = alignments_.constFind(index.column());
        return it == alignments_.constEnd() ? QVariant() : QVariant(int(*it));
    }
    case Qt::ToolTipRole: {
        if (!onCellTip)
            return {};
        const QString tip = onCellTip(index.row(), index.column());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
        return {};
    }
}

QString ColumnValueList::shown(const QString& value) const {
    // Stored values match without regard to case, and a value not in the list is shown as it is.
    for (const auto& item : items)
        if (item.first.compare(value, Qt::CaseInsensitive) == 0)
            return item.second;
    return value;
}

std::optional<QString> ColumnValueList::stored(const QString& word) const {
    // The way back is exact, case included, and the first match wins. No match gives nullopt and
    // not an empty string, which could itself be a stored value.
    for (const auto& item : items)
        if (item.second == word)
            return item.first;
    return std::nullopt;
}

void RecordsetModel::setColumnValueList(int column, const ColumnValueList& list) {
    // An empty list removes the column's entry, so columnValueList() answers nullptr for it.
    if (list.items.isEmpty())
        valueLists_.remove(column);
    else
        valueLists_.insert(column, list);
    if (rows_ > 0 && column >= 0 && column < columns_)
        emit dataChanged(index(0, column), index(rows_ - 1, column));
}

// The pointer leads into valueLists_, so it must not be kept across setColumnValueList().
const ColumnValueList* RecordsetModel::columnValueList(int column) const {
    const auto it = valueLists_.constFind(column);
    return it == valueLists_.constEnd() ? nullptr : &*it;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || !onCanEdit || !onCanEdit(index.column()))
        return f;
    const ColumnValueList* list = columnValueList(index.column());
    // A check-box column is ticked in place and gets no text editor.
    if (list && list->presentation == ColumnValueList::Presentation::CheckBox)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !onCellEdit || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const ColumnValueList* list = columnValueList(index.column());
    QString stored;
    if (role == Qt::CheckStateRole) {
        if (!list || list->presentation != ColumnValueList::Presentation::CheckBox)
            return false;
        const bool ticked = value.toInt() == Qt::Checked;
        // Reverses the coding used by data(): with the pairs Y/1 and N/0 a tick stores "Y". If the
        // list has no pair for the new state, the edit is refused.
        const std::optional<QString> s = list->stored(ticked ? QStringLiteral("1") : QStringLiteral("0"));
        if (!s)
            return false;
        stored = *s;
    } else if (role == Qt::EditRole) {
        stored = value.toString();
        // The editor returns the word shown, so it is turned into its stored value; a word outside
        // the list is refused.
        if (list && list->translate) {
            const std::optional<QString> s = list->stored(stored);
            if (!s)
                return false;
            stored = *s;
        }
    } else {
        return false;
    }
    // The callback may refuse the value, and the cached row then stays as it is.
    if (!onCellEdit(index.row(), index.column(), stored))
        return false;
    // Drops the cached row, so the view shows what the recordset now holds rather than what was
    // typed.
    rowChanged(index.row());
    return true;
}

} // namespace platform::forms
