#pragma once

#include "platform/forms/Control.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QTableView;

namespace platform::forms {

// A grid whose storage is an array of rows of three text cells, owned by the
// caller: the operator's edits change the array's cells at once, a value
// typed into the empty row after the last adds a row to the array, and a
// deletion removes one. After code has changed the array's size the grid is
// told to read it again (rebind).
class ArrayGrid : public Control {
public:
    using Row = std::array<QString, 3>;
    static constexpr int kColumns = 3;

    explicit ArrayGrid(QWidget* parent);
    ~ArrayGrid() override;

    // The array shown (nullptr: none) and its re-reading.
    void setArray(std::vector<Row>* rows);
    std::vector<Row>* array() const { return rows_; }
    void rebind();
    // The current row (an array index; the array's size for the empty row
    // after the last) and column, and making a row current.
    int row() const;
    void setRow(int row);
    int col() const;
    // The text of the current cell: while a value is being committed, that value.
    QString text() const;
    // Deletes the current row as the operator does, with the delete events.
    void deleteCurrentRow();
    void moveLast();

    // Per column: the heading, the width (twips), the alignment and a
    // drop-down list of values (shown sorted or in the order given, with a
    // number of entries visible at a time).
    void setColumnCaption(int column, const QString& caption);
    double columnWidth(int column) const;
    void setColumnWidth(int column, double twips);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnValueList(int column, const QStringList& values, bool sorted, int visibleItems);
    QStringList columnValueList(int column) const;

    // The operator's edits: a row is being added (before its first cell is
    // committed) and was added; a cell is about to change (cancel keeps the
    // old value) and its row was written; a row is about to be deleted and
    // was deleted.
    std::function<void()> onBeforeInsert;
    std::function<void()> onAfterInsert;
    std::function<void(int column, bool& cancel)> onBeforeColUpdate;
    std::function<void()> onAfterUpdate;
    std::function<void(bool& cancel)> onBeforeDelete;
    std::function<void()> onAfterDelete;

    // Commits a value into a cell as the operator's edit does (row ==
    // the array's size adds a row).
    void editCell(int row, int column, const QString& value);

    QTableView* tableView() const;

protected:
    bool ownsEvents(QObject* watched) const override;

private:
    class Model;
    class Delegate;
    Model* model_;
    std::vector<Row>* rows_ = nullptr;
    QString pending_;
    bool committing_ = false;
    QStringList lists_[kColumns];
    bool sortedLists_[kColumns] = {};
    int visibleItems_[kColumns] = {};
    friend class Model;
    friend class Delegate;
};

} // namespace platform::forms
