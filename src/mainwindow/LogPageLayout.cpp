/*
 * Carries the log grid's layout between the grid and the settings. The save functions read the
 * live header or view and write one setting per position, item or split; InitializeLogLayout goes
 * the other way and applies the split sizes and row height. Order and widths come from a single
 * view chosen by layoutView, whereas the scroll positions are taken from each split.
 * LogGridColumnItem ties grid columns to QSO items, so widths are stored by item and do not depend
 * on where a column stands.
 */
#include "mainwindow/LogPageLayout.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/LogPageDisplay.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"

#include <QHeaderView>
#include <QTableView>

namespace {

const QString kGridLayoutApp = QStringLiteral("Varnoke");
const QString kGridLayoutSection = QStringLiteral("LogGrid");

// The split whose columns the layout is taken from.
QTableView* layoutView() {
    // With one split the remembered active split is disregarded and split 0 is used. The grid's
    // main table view serves when the split has no view of its own.
    platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
    const int split = grid.splitCount() > 1 ? logPageDisplay().GetLogGridActiveSplit() : 0;
    return grid.splitView(split) ? grid.splitView(split) : grid.tableView();
}

} // namespace

namespace CorvelModule {

// Expects the model's column number, not the position on screen. The field name is compared with
// each item's name regardless of case, and the first match wins.
int LogGridColumnItem(int column) {
    const QString field = logPageDisplay().LogGrid.model()->fieldName(column);
    if (field.isEmpty())
        return -1;
    for (int item = 0; item < kQSOFieldCount; ++item)
        if (QSOFieldName(item).compare(field, Qt::CaseInsensitive) == 0)
            return item;
    return -1;
}

void SaveLogOrder() {
    try {
        const QHeaderView* header = layoutView()->horizontalHeader();
        for (int position = 0; position < header->count(); ++position) {
            // The header counts positions as shown, while the model keeps its own column numbers,
            // so the position is translated first. If model column 5 was dragged to the front,
            // position 0 gives column 5 and FieldOrder0 receives its item. A column without an
            // item writes nothing, which leaves any earlier setting for that position in place.
            const int item = LogGridColumnItem(header->logicalIndex(position));
            if (item >= 0)
                Common::SaveSetting(kGridLayoutApp, kGridLayoutSection, QStringLiteral("FieldOrder") + QString::number(position),
                                    QString::number(item));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SaveLogOrder"));
    }
}

void UpdateLogGridColumnWidths() {
    try {
        const QHeaderView* header = layoutView()->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            const int item = LogGridColumnItem(column);
            if (item < 0)
                continue;
            // A hidden column is stored as width 0. Otherwise pixels become twips with the
            // fraction cut off: at 15 twips per pixel, 80 pixels are stored as 1200.
            const int twips = header->isSectionHidden(column)
                                  ? 0
                                  : static_cast<int>(header->sectionSize(column) * platform::forms::twipsPerPixelX());
            Common::SaveSetting(kGridLayoutApp, kGridLayoutSection, QStringLiteral("LogColumnWidth") + QString::number(item),
                                QString::number(twips));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateLogGridColumnWidths"));
    }
}

void SaveHorizontalScroll() {
    try {
        platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
        const int splits = grid.splitCount();
        // Settings exist for two splits, so the loop stops there even if the grid reports more.
        for (int split = 0; split < splits && split < 2; ++split) {
            const QTableView* view = grid.splitView(split);
            // Finds the column at the view's left edge, x = 0, which may be only partly visible.
            // The setting receives its field name, not an item number as in SaveLogOrder.
            const int column = view->columnAt(0);
            Common::SaveSetting(kGridLayoutApp, kGridLayoutSection, QStringLiteral("LogGridLeft") + QString::number(split),
                                grid.model()->fieldName(column));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SaveHorizontalScroll"));
    }
}

void UpdateColumnVisibility(int column) { Q_UNUSED(column); }

void PromptConfigurationSave() {}

void InitializeLogLayout() {
    try {
        platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
        const int size0 = Common::GetIntegerSetting(kGridLayoutApp, kGridLayoutSection, QStringLiteral("LogGridSplitSize0"),
                                                    QStringLiteral("0"));
        const int size1 = Common::GetIntegerSetting(kGridLayoutApp, kGridLayoutSection, QStringLiteral("LogGridSplitSize1"),
                                                    QStringLiteral("0"));
        // The grid is split only when the second size is positive and it still has one split, so a
        // repeated call does not override an existing division.
        if (size1 > 0 && grid.splitCount() == 1)
            grid.setSplitSizes(size0, size1);
        const int rowHeight = Common::GetIntegerSetting(kGridLayoutApp, QStringLiteral("Configuration"),
                                                        QStringLiteral("LogRowHeight"), QStringLiteral("225"));
        // A stored height of 0 or less leaves the grid's present row height unchanged.
        if (rowHeight > 0)
            grid.setRowHeight(rowHeight);
        // The award progress display's weight; the log panel font's when
        // none was chosen.
        const bool panelBold = Common::GetBooleanSetting(kGridLayoutApp, QStringLiteral("Configuration"),
                                                         QStringLiteral("LogPanelFontBold"), QStringLiteral("False"));
        corvelSetup().RestoreDisplayRATBold(panelBold);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeLogLayout"));
    }
}

} // namespace CorvelModule
