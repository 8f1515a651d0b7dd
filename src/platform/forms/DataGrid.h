#pragma once

#include "platform/dao/Recordset.h"
#include "platform/dao/RecordsetListener.h"
#include "platform/forms/Control.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QSplitter;
class QTableView;

namespace platform::forms {

class DataControl;
class RecordsetModel;
struct ColumnValueList;

// A grid bound to a data control: one row per row of the control's
// recordset (in its order), one column per field. The control's current row
// is the grid's current row, and picking a row in the grid moves the
// control there (a move the control refuses leaves the grid where it was).
// The grid follows the control through its listeners: a new recordset, a
// move, an update or a deletion shows at once.
//
// Only the rows on screen (and a few screens around them) are read. The grid
// has one or two splits: side-by-side views of the same rows that scroll
// their columns on their own and share the current row. The second split
// is there from the start with no width; the operator drags it out from the
// grid's right edge and removes it by dragging the divider to either edge.
class DataGrid : public Control, public dao::RecordsetListener {
public:
    static constexpr int kMaxSplits = 2;

    explicit DataGrid(QWidget* parent);
    ~DataGrid() override;

    void setDataSource(DataControl& source);

    // The per-row styling switch (FetchRowStyle): while on, onFetchRowStyle
    // gives each shown row's colours (red + 256*green + 65536*blue; -1 keeps
    // the grid's own).
    bool fetchRowStyle() const { return fetchRowStyle_; }
    void setFetchRowStyle(bool on);
    std::function<void(int row, long& foreColor, long& backColor)> onFetchRowStyle;
    // The tip of a shown cell (row -1: the column's heading); "" for none.
    std::function<QString(int row, int column)> onFetchCellTips;
    // Floating cell tips: a cell's tip shows once the pointer has rested on
    // it for the delay and follows it from cell to cell (-1, the default:
    // the desktop's own tips and delay).
    void setCellTipDelay(int ms);
    int cellTipDelay() const { return cellTipDelay_; }
    // The shown text of a cell, from the stored text (FormatText).
    std::function<void(int row, int column, QString& text)> onFormatText;

    // Before the operator moves the current row (a click, a key): setting
    // cancel keeps the grid and the control where they are. Moves made by
    // code on the recordset are not asked about.
    std::function<void(bool& cancel)> onBeforeRowColChange;

    // Layout events, raised after the operator's change: a split was added,
    // removed or resized; a column moved (new display position); a column
    // resized (its index); the rows' height changed (rows keep one height
    // here, which only code sets: not raised yet); the grid scrolled.
    std::function<void()> onSplitChange;
    std::function<void(int column, int newPosition)> onColMove;
    std::function<void(int column)> onColResize;
    std::function<void()> onRowResize;
    std::function<void()> onScroll;
    // A double click on a column's heading.
    std::function<void(int column)> onHeadDblClick;
    // A click on a column's heading (the column becomes the selected one).
    std::function<void(int column)> onHeadClick;

    // The current column (-1 for none) and moving it.
    int col() const;
    void setCol(int column);
    // The first and last selected column: the column whose heading was
    // clicked last, until a cell is picked or the rows change; -1 for none.
    int selStartCol() const { return selectedColumn_; }
    int selEndCol() const { return selectedColumn_; }

    // Posts a message number; onPostEvent gets it once the event that posted
    // it has returned (PostMsg / PostEvent).
    void postMsg(int message);
    std::function<void(int message)> onPostEvent;

    // The splits: how many have room (1 or 2), the size of each (pixels;
    // 0 for a split without room), and removing or making the second split.
    int splitCount() const;
    int splitSize(int split) const;
    void setSplitSizes(int size0, int size1);
    void removeSplit(int split);
    // The view of a split (0 or 1).
    QTableView* splitView(int split) const;
    // The split under a point given in twips from the grid's left edge.
    int splitAt(double xTwips) const;

    // The height of every row, in twips (raises nothing).
    double rowHeight() const;
    void setRowHeight(double twips);

    // Scrolls by whole columns and rows (as far as there are any).
    void scroll(int columns, int rows);
    // Reads every row again from the control's recordset; the grid shows
    // them with the next paint (the event loop's, or a repaint()).
    void refresh();
    // Shows every row again (values, styles, texts) from the same recordset,
    // keeping the current row and the scroll positions.
    void repaintRows();
    int rowCount() const;
    // The row at the top of the visible part.
    int topRow() const;
    // The shown text of a cell.
    QString cellText(int row, int column) const;
    // The row under a point given in twips from the grid's top edge; -1 for none.
    int rowAt(double yTwips) const;

    // The columns (one per field), addressed by their index. Settings
    // without a split apply to both splits; a split's own settings (order,
    // widths, left-most column) take split 0 or 1. Widths are twips; a
    // hidden column keeps its width for when it is shown again.
    int columnCount() const;
    bool columnVisible(int column, int split = 0) const;
    void setColumnVisible(int column, bool visible, int split = -1);
    // Whether the operator may resize the column by its heading's edge.
    bool columnAllowSizing(int column, int split = 0) const;
    void setColumnAllowSizing(int column, bool allow, int split = -1);
    double columnWidth(int column, int split = 0) const;
    void setColumnWidth(int column, double twips, int split = -1);
    // The display position (0 = left-most); giving a column a position moves
    // it there and shifts the columns in between.
    int columnPosition(int column, int split = 0) const;
    void setColumnPosition(int column, int position, int split = -1);
    QString columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);
    // The width (twips) a column needs to show a heading whole.
    double headingWidth(const QString& caption) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    // The left-most visible column of a split (-1 without columns), and
    // scrolling the split so that a column is its left-most one.
    int leftColumn(int split = 0) const;
    void setLeftColumn(int column, int split = 0);
    // Whether the operator may resize a split.
    void setSplitAllowSizing(int split, bool allow);
    bool splitAllowSizing(int split) const;
    // A split's scroll bars: none, the horizontal or the vertical one only,
    // both, or each as the rows and columns need it (the default).
    enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3, Automatic = 4 };
    void setSplitScrollBars(int split, ScrollBars bars);
    ScrollBars splitScrollBars(int split) const;

    // Value lists (GridValueLists.cpp): a column's stored values shown as
    // words, which a drop-down list edits, or as a check box.
    void setColumnValueList(int column, const ColumnValueList& list);
    void clearColumnValueList(int column);
    // Asked before the operator edits a cell (BeforeColEdit): cancel refuses
    // it. Without a handler no cell is editable. An accepted edit is written
    // to the row through the data control and updated at once.
    std::function<void(int column, bool& cancel)> onBeforeColEdit;
    std::function<void(int column)> onAfterColUpdate;
    // The current column (Col): -1 without a current cell.
    int currentColumn() const;
    void setCurrentColumn(int column);
    // The field a column shows.
    QString columnField(int column) const;

    // The view of the first split.
    QTableView* tableView() const;
    RecordsetModel* model() const { return model_; }

    // dao::RecordsetListener
    bool beforeLeaveRow(dao::Recordset& rs, Leave action) override;
    void afterMove(dao::Recordset& rs) override;
    void afterUpdate(dao::Recordset& rs, dao::EditMode mode, const dao::Bookmark& row) override;
    void afterDelete(dao::Recordset& rs, const dao::Bookmark& row) override;
    void rowsReset(dao::Recordset& rs) override;
    void closed(dao::Recordset& rs) override;

protected:
    bool ownsEvents(QObject* watched) const override;
    QWidget* keyTarget() const override;
    bool clickFromMouse() const override { return true; }

private:
    // refresh() without its immediate repaint.
    void reloadRows();
    class Selection;
    QSplitter* splitter() const;
    void wireView(QTableView* view);
    void attachView(QTableView* view);
    void attachSplits(); // the splits with room read the rows
    void showCurrentRow();
    void wireValueLists();
    bool writeCell(int row, int column, const QString& stored);
    void rowPicked(int row);
    bool askRowChange();

    RecordsetModel* model_;
    Selection* selection_;
    QTableView* views_[kMaxSplits] = {};
    QPointer<DataControl> source_;
    bool fetchRowStyle_ = false;
    bool following_ = false;
    bool syncingScroll_ = false;
    // Set while code changes the columns: the header's signals are not the operator's.
    bool codeChange_ = false;
    int lastSplitCount_ = 1;
    int selectedColumn_ = -1;
    QHash<int, double> hiddenWidths_[kMaxSplits];
    // The widths code gave (twips): a column still as wide as that, to the
    // pixel, reads it back unrounded.
    QHash<int, double> givenWidths_[kMaxSplits];
    double shownWidth(int column, int split) const;
    // The row a Delete is about to take away (its position and bookmark),
    // so that only that row leaves the views.
    int deletingRow_ = -1;
    dao::Bookmark deleting_;
    class CellTips;
    CellTips* cellTips_[kMaxSplits] = {};
    int cellTipDelay_ = -1;
};

} // namespace platform::forms
