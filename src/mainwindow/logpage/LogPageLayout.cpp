// The Log Page Display's layout rows and column order, their settings and
// the default layout.
#include "mainwindow/logpage/LogPageLayout.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "platform/core/Error.h"
#include "platform/forms/RecordsetModel.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// Holds the log grid's layout in one shared state and carries it between memory, the grid and the
// settings. CreateDefaultLayout fills the state from a fixed table, ImplementLogLayout pushes the
// state to the grid and stores it, and SaveLogOrder goes the other way, reading the order back
// from the grid. Items are matched to grid columns by field name, so the grid's model must have
// its fields before these run; a missing one raises error 3265 in most paths.
const QString kLayoutApp = QStringLiteral("Varnoke");
const QString kLayoutSection = QStringLiteral("LogGrid");

// fieldOrder is indexed by position and holds items, while columnWidth is indexed by item.
// Confusing the two indexes mixes up columns without raising an error.
struct LogLayoutState {
    std::vector<CorvelModule::LogLayoutRow> rows;
    // Index of the last layout row, -1 for none. It is set separately from the size of rows, so
    // the two can differ.
    int depth = -1;
    std::array<int, CorvelModule::kQSOFieldCount> fieldOrder{};
    std::array<int, CorvelModule::kQSOFieldCount> columnWidth{};
    // Each position starts with the item of the same number, so the order names every item once
    // even before a layout is set.
    LogLayoutState() {
        for (int i = 0; i < CorvelModule::kQSOFieldCount; ++i)
            fieldOrder[i] = i;
    }
};

LogLayoutState layoutState;

void saveGrid(const std::vector<std::pair<QString, QString>>& entries) {
    Common::SaveSettings(kLayoutApp, kLayoutSection, entries);
}

// The three keys that keep one layout row.
std::vector<std::pair<QString, QString>> layoutRowEntries(int row, const QString& name, const QString& caption,
                                                          const QString& alignment) {
    // Row 3 is kept under FieldName3, FieldCaption3 and FieldAlignment3.
    const QString r = QString::number(row);
    return {{QStringLiteral("FieldName") + r, name},
            {QStringLiteral("FieldCaption") + r, caption},
            {QStringLiteral("FieldAlignment") + r, alignment}};
}

platform::forms::DataGrid& grid() { return logPageDisplay().LogGrid; }

// The grid column of an item, error 3265 (item not found) when the grid has none.
int itemColumn(int item) {
    const int column = CorvelModule::LogGridItemColumn(CorvelModule::QSOFieldName(item));
    if (column < 0)
        throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
    return column;
}

// Like itemColumn, but for a name as a layout row holds it.
int namedColumn(const QString& name) {
    const int column = CorvelModule::LogGridItemColumn(name);
    if (column < 0)
        throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
    return column;
}

} // namespace

namespace CorvelModule {

// Hands out the rows themselves, so a caller can change or resize them; the depth doesn't follow
// and must be set as well.
std::vector<LogLayoutRow>& LogLayoutArray() { return layoutState.rows; }
int GetLogLayoutArrayDepth() { return layoutState.depth; }
void SetLogLayoutArrayDepth(int depth) { layoutState.depth = depth; }
int GetFieldOrder(int position) {
    return position >= 0 && position < kQSOFieldCount ? layoutState.fieldOrder[position] : -1;
}
// A bad position raises here, whereas GetFieldOrder answers it with -1 and the width functions
// read 0 or drop the write.
void SetFieldOrder(int position, int item) {
    if (position < 0 || position >= kQSOFieldCount)
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
    layoutState.fieldOrder[position] = item;
}
int GetLogColumnWidth(int item) { return item >= 0 && item < kQSOFieldCount ? layoutState.columnWidth[item] : 0; }
void SetLogColumnWidth(int item, int twips) {
    if (item >= 0 && item < kQSOFieldCount)
        layoutState.columnWidth[item] = twips;
}
// Back to no rows, depth -1, the item-number order and zero widths. The grid and the settings
// aren't touched.
void ResetLogLayoutState() { layoutState = LogLayoutState(); }

// The reverse of LogGridItemColumn: compares the column's field with each item name, ignoring
// case. Gives -1 for a column without a field or with one that is no item.
int LogGridColumnItem(int column) {
    const QString field = grid().model()->fieldName(column);
    if (field.isEmpty())
        return -1;
    for (int item = 0; item < kQSOFieldCount; ++item)
        if (QSOFieldName(item).compare(field, Qt::CaseInsensitive) == 0)
            return item;
    return -1;
}

int LogGridItemColumn(const QString& field) { return field.isEmpty() ? -1 : grid().model()->columnOf(field); }

// Must be called with positions rising from 0, because the resize also cuts: position 2 after
// position 7 would drop rows 3 to 7.
void InitializeColumn(qint16 position, qint16 item, const QString& caption, const QString& alignment) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // Comes first so that an item without a column raises before the depth and rows change.
        grid().setColumnPosition(itemColumn(item), position);
        layoutState.depth = position;
        layoutState.rows.resize(static_cast<size_t>(position) + 1);
        layoutState.rows[position] = {QSOFieldName(item), caption, alignment};
    });
}

// Sets up eight right-aligned rows at positions 0 to 7. Only the column order is stored here, not
// the rows, and no column is shown or hidden.
void CreateDefaultLayout() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        static const struct {
            int item;
            const char* caption;
        } columns[] = {{Item::Call, "Call"},  {Item::DXCCPrefix, "DXCC"}, {Item::QSO_Begin, "Starting UTC"},
                       {Item::Band, "Band"},  {Item::Mode, "Mode"},       {Item::RST_Sent, "Sent"},
                       {Item::RST_Rcvd, "Rcvd"}, {Item::Name, "Name"}};
        qint16 position = 0;
        for (const auto& c : columns)
            InitializeColumn(position++, static_cast<qint16>(c.item), QString::fromLatin1(c.caption),
                             QStringLiteral("Right"));
        platform::forms::DataGrid& g = grid();
        // Runs over all items, not just the eight, since moving those to the front can shift the
        // others. Items without a column are skipped here.
        for (int item = 0; item < kQSOFieldCount; ++item) {
            const int column = LogGridItemColumn(QSOFieldName(item));
            if (column >= 0)
                SetFieldOrder(g.columnPosition(column), item);
        }
        SaveLogOrder();
    });
}

// Applies names, captions, visibility and order; alignment and widths are left to FormatLogGrid.
void ImplementLogLayout() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        corvelSetup().LogLayout.rebind();
        platform::forms::DataGrid& g = grid();
        for (int column = 0; column < g.columnCount(); ++column)
            g.setColumnVisible(column, false);
        // Both limits are needed: the depth says how many rows count, and the size check keeps the
        // index valid if the depth was set beyond the rows.
        for (int r = 0; r <= layoutState.depth && r < static_cast<int>(layoutState.rows.size()); ++r) {
            const LogLayoutRow& row = layoutState.rows[r];
            if (row[LayoutName].isEmpty())
                continue;
            const int column = namedColumn(row[LayoutName]);
            g.setColumnVisible(column, true);
            g.setColumnCaption(column, row[LayoutCaption]);
        }
        for (int position = 0; position < kQSOFieldCount; ++position)
            g.setColumnPosition(itemColumn(layoutState.fieldOrder[position]), position);
        RestoreHorizontalScroll();
        // Must follow the positioning loop, as it reads the order back from the grid and would
        // otherwise store the former one.
        SaveLogOrder();
        SaveLogLayout();
    });
}

// With two splits, the active one decides the order and the other is made to match.
void SaveLogOrder() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        platform::forms::DataGrid& g = grid();
        const bool two = g.splitCount() > 1;
        const int active = two ? logPageDisplay().GetLogGridActiveSplit() : 0;
        // Turns 0 into 1 and 1 into 0, which relies on there being at most two splits.
        const int other = 1 - active;
        std::vector<std::pair<QString, QString>> order;
        for (int item = 0; item < kQSOFieldCount; ++item) {
            const int position = g.columnPosition(itemColumn(item), active);
            SetFieldOrder(position, item);
            // The setting is the inverse of fieldOrder: item 4 at position 2 gives fieldOrder[2] =
            // 4 but FieldOrder4 = "2".
            order.emplace_back(QStringLiteral("FieldOrder") + QString::number(item), QString::number(position));
        }
        // Stored in one go after the loop, so an item without a column raises before any of the
        // order is written.
        saveGrid(order);
        // The other split takes the same order, left to right.
        if (two)
            for (int position = 0; position < kQSOFieldCount; ++position)
                g.setColumnPosition(itemColumn(layoutState.fieldOrder[position]), position, other);
    });
}

void SaveLogLayoutRow(qint16 row) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // The checked access raises for a row past the end, and for a negative one, which becomes
        // a huge index.
        const LogLayoutRow& cells = layoutState.rows.at(static_cast<size_t>(row));
        Common::DebugLog(QStringLiteral("CorvelModule.SaveLogLayoutRow: row ") + QString::number(row) +
                         QStringLiteral(", Name = ") + cells[LayoutName]);
        saveGrid(layoutRowEntries(row, cells[LayoutName], cells[LayoutCaption], cells[LayoutAlignment]));
    });
}

void SaveLogLayout() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        const int rows = static_cast<int>(layoutState.rows.size());
        std::vector<std::pair<QString, QString>> all;
        for (int r = 0; r < rows; ++r) {
            const LogLayoutRow& cells = layoutState.rows[static_cast<size_t>(r)];
            Common::DebugLog(QStringLiteral("CorvelModule.SaveLogLayoutRow: row ") + QString::number(r) +
                             QStringLiteral(", Name = ") + cells[LayoutName]);
            const auto row = layoutRowEntries(r, cells[LayoutName], cells[LayoutCaption], cells[LayoutAlignment]);
            all.insert(all.end(), row.begin(), row.end());
        }
        const int columns = grid().columnCount();
        // Rows past the layout are overwritten with blanks up to the grid's column count, so that
        // a longer layout stored earlier leaves no names behind. With 8 rows, blanking starts at
        // row 8.
        for (int r = rows; r < columns; ++r) {
            const auto row = layoutRowEntries(r, QString(), QString(), QStringLiteral("Right"));
            all.insert(all.end(), row.begin(), row.end());
        }
        saveGrid(all);
    });
}

// Goes by the rows present rather than the depth; -1 for an empty layout.
qint16 LogLayoutUpperBound() { return static_cast<qint16>(static_cast<int>(layoutState.rows.size()) - 1); }

void RefreshLogGrid() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // Applies the filter already in force again under the caption the frame shows, so neither
        // changes.
        FilterDisplay(GetLogFilter(), logPageDisplay().FilterFrame.caption(), true, false);
    });
}

} // namespace CorvelModule
