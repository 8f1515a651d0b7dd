#pragma once

// The Log Page Display's sort and cell rules as values, apart from the grid
// that shows them: the column sort's state and the order and caption it
// gives, the sort buttons' orders, the columns' number formats and
// translations, and the LoTW confirmation item read as one sentence.
#include "logdb/Items.h"

#include <QHash>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace platform::forms {
class RecordsetModel;
}

namespace LogGridRules {

// The column sort: per column the direction of its next heading sort
// (nonzero: the last sort was descending, the next sorts ascending), and the
// column the grid is sorted by (-1: no column sort).
class ColumnSort {
public:
    ColumnSort() { reset(); }
    // Every column ascending on its next heading sort; no column sort.
    void reset();
    qint16 descending(int column) const;
    void setDescending(int column, qint16 value);
    int field() const { return Field; }
    void setField(int column) { Field = column; }
    // True when the column sort is ascending (false, reported, without one).
    bool ascending() const;
    // A heading double-click: the grid sorted by the column, its direction
    // turned.
    void turn(int column);

private:
    qint16 Descending[Item::Count] = {};
    int Field = -1;
};

// What SortDisplay takes and the sort frame shows.
struct SortOrder {
    QString sort;
    QString caption;
};
// A column sort: the column's field ("val(Band)" for the band), " DESC" when
// descending; the caption names the heading.
SortOrder ColumnSortOrder(const QString& field, const QString& heading, bool descending);
// The Call (0), UTC (1) and user-defined (2) sort buttons' orders.
QString SortButtonOrder(int kind);

// The number format that leaves a column's cells to the grid's own text
// event.
inline const QString kFormatTextEvent = QStringLiteral("FormatText Event");

// The columns' number formats and translation entries, by grid column; each
// lasts until it is set again.
class ColumnFormats {
public:
    void setNumberFormat(int column, const QString& format, bool dateColumn);
    QString numberFormat(int column) const { return Formats.value(column).numberFormat; }
    void setTranslate(int column, bool on) { Formats[column].translate = on; }
    void clearValueItems(int column) { Formats[column].valueItems.clear(); }
    void addValueItem(int column, const QString& value, const QString& displayText) {
        Formats[column].valueItems.emplace_back(value, displayText);
    }
    // The stored text of a cell in its column's format, and the translation
    // of a value that matches an entry (by its formatted text, or as a
    // number).
    void apply(int column, QString& value) const;

private:
    struct Format {
        QString numberFormat;
        bool dateColumn = false;
        bool translate = false;
        std::vector<std::pair<QString, QString>> valueItems;
    };
    QHash<int, Format> Formats;
};

// The LoTW confirmation item of a row as one sentence; cell gives the row's
// item texts.
QString LoTWConfirmationText(const std::function<QString(int item)>& cell);

// The log grid's two splits' sizes (pixels): as last read from the grid, as
// last kept (saved), and as kept before those; -1 while none were kept.
class SplitSizes {
public:
    int size(int split) const { return split == 0 || split == 1 ? read_[split] : 0; }
    void read(int first, int second) {
        read_[0] = first;
        read_[1] = second;
    }
    void readFirst(int first) { read_[0] = first; }
    int total() const { return read_[0] + read_[1]; }
    // Whether the sizes read differ from the ones last kept.
    bool changed() const { return read_[0] != kept_[0] || read_[1] != kept_[1]; }
    // The sizes read become the ones kept; withPrior: the ones kept so far
    // become the prior ones.
    void keep(bool withPrior) {
        for (int split = 0; split < 2; ++split) {
            if (withPrior)
                prior_[split] = kept_[split];
            kept_[split] = read_[split];
        }
    }
    int prior(int split) const { return split == 0 || split == 1 ? prior_[split] : -1; }

private:
    int read_[2] = {0, 0};
    int kept_[2] = {-1, -1};
    int prior_[2] = {-1, -1};
};

// The text of a shown row's cell of an item ("" when the grid has no column
// for it); dates as they are stored ("4000-01-01" for none), whatever format
// the column shows them in.
QString CellText(const platform::forms::RecordsetModel& model, int row, int item);

} // namespace LogGridRules
