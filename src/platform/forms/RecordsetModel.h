#pragma once

#include "platform/dao/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace platform::forms {

// A column's value list: its stored values shown as words (edited through a
// drop-down list of the words) or as a check box. Items are (stored value,
// shown word); a check box's words are "0" (unticked) and "1" (ticked).
struct ColumnValueList {
    enum class Presentation { Words, CheckBox };
    Presentation presentation = Presentation::Words;
    // Off: the stored values are shown as they are.
    bool translate = false;
    QVector<QPair<QString, QString>> items;

    // The word of a stored value (compared without regard to case); the
    // value itself when no item has it.
    QString shown(const QString& stored) const;
    // The stored value of a word; nullopt when no item has it.
    std::optional<QString> stored(const QString& word) const;
};

// A table model over the rows of a recordset, one column per field. It reads
// through a cursor of its own (a clone), so the bound control's current row
// never moves while a view paints, and it reads only the rows a view asks
// for: a few screens of rows are kept, the rest of the rows are never loaded.
class RecordsetModel : public QAbstractTableModel {
public:
    // The rows kept in memory (a few screens of rows).
    static constexpr int kCachedRows = 256;

    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    // Reads the rows of rs from now on (an unset recordset: no rows).
    void reset(const dao::Recordset& rs);
    // The row's stored values changed; it is read again when next shown.
    void rowChanged(int row);
    // The row at that position left the recordset (deleted through the
    // recordset the model reads a clone of): the rows after it move up and
    // the views keep the rest of what they hold.
    void rowRemoved(int row);
    // Every row is read and styled again when next shown (no reset: the
    // views keep their current row and scroll positions).
    void invalidateRows();

    // The display text of a cell ("" for Null, a row deleted meanwhile or out of range).
    QString cellText(int row, int column) const;
    // The cell's stored text, before its value list and its format.
    QString storedText(int row, int column) const;
    // The field name shown in a column.
    QString fieldName(int column) const;
    // The column of a field (names compared without regard to case); -1 for none.
    int columnOf(const QString& field) const;
    int rowsInMemory() const { return static_cast<int>(cache_.size()); }

    // Per-row colours (red + 256*green + 65536*blue; -1 keeps the view's
    // own), asked for shown rows only while rowStyles is on.
    bool rowStyles = false;
    std::function<void(int row, long& foreColor, long& backColor)> onRowStyle;
    // While held (a view painting its rows), each row's colours are asked
    // for once and kept for its every cell and both colours, until the last
    // hold ends: a row of 30 columns asked onRowStyle 60 times a paint.
    void holdRowStyles(bool hold);
    // The tip of a cell (row -1: the column's heading); empty for none.
    std::function<QString(int row, int column)> onCellTip;
    // The shown text of a cell from its stored text.
    std::function<void(int row, int column, QString& text)> onFormatText;

    // A column's heading text in place of its field name ("" is a heading
    // too) and its cells' alignment; both outlive a new recordset.
    void setColumnCaption(int column, const QString& caption);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    QString columnCaption(int column) const;
    Qt::Alignment columnAlignment(int column) const;

    // Value lists by column (they outlive a new recordset); an empty list
    // removes it.
    void setColumnValueList(int column, const ColumnValueList& list);
    const ColumnValueList* columnValueList(int column) const;
    // Whether the operator may edit a column's cells (unset: none), and the
    // write of an edit's stored value (false: refused, the cell stays).
    std::function<bool(int column)> onCanEdit;
    std::function<bool(int row, int column, const QString& stored)> onCellEdit;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    struct CachedRow {
        int row = -1;
        quint64 used = 0;
        QStringList values;
    };
    const QStringList& rowValues(int row) const;

    mutable dao::Recordset reader_;
    int rows_ = 0;
    int columns_ = 0;
    QStringList names_;
    QHash<int, QString> captions_;
    QHash<int, Qt::Alignment> alignments_;
    QHash<int, ColumnValueList> valueLists_;
    QHash<QString, int> columnsByName_;
    mutable std::vector<CachedRow> cache_;
    int styleHolds_ = 0;
    mutable QHash<int, QPair<long, long>> heldStyles_;
    mutable quint64 clock_ = 0;
    mutable int lastHit_ = -1;
};

} // namespace platform::forms
