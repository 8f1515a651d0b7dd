// Keeping the layout rows, the log grid and the layout file in step after
// the operator changed the layout in the configuration's layout grid or
// resized a column of the log grid.
#include "mainwindow/logpage/LogPageLayout.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/MainFrame.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/ui/Dialogs.h"
#include "common/TextHelpers.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <cmath>

namespace {

// Carries layout changes between three places: the layout rows in LogLayoutArray, the columns of
// the log grid, and the layout grid of the configuration. An edited layout cell passes through
// ChangeLayoutColumn to UpdateLayout, which stores the row and then adjusts the matching log grid
// column. UpdateColumnVisibility works the other way, adding or deleting a layout row after a log
// grid column was shown or hidden. The array depth is the index of the last row, one less than the
// row count, and has to move together with the rows. PromptConfigurationSave then decides whether
// the layout file is rewritten.
platform::forms::DataGrid& editGrid() { return logPageDisplay().LogGrid; }

// Turns the -1 of an unknown column name into an exception, so that callers never pass a negative
// index to the grid; their guard or catch reports it.
int editColumn(const QString& name) {
    const int column = CorvelModule::LogGridItemColumn(name);
    if (column < 0)
        throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
    return column;
}

// A caption that outgrows its column widens it, up to three quarters of the grid.
void fitColumnCaption(int column, const QString& caption) {
    platform::forms::DataGrid& g = editGrid();
    const int current = static_cast<int>(std::lround(g.columnWidth(column)));
    const int text = static_cast<int>(std::lround(
        QFontMetrics(MainFrame::Window()->font()).horizontalAdvance(caption + QStringLiteral("  ")) *
        platform::forms::twipsPerPixelX()));
    // The larger of text and current width is taken, then capped. In a grid 12000 wide the cap is
    // 9000: a column of 2000 whose caption needs 2600 becomes 2600, and one of 10000 comes down to
    // 9000.
    const int width = static_cast<int>(std::lround(qMin(static_cast<double>(qMax(text, current)), 0.75 * g.width())));
    if (width != current)
        g.setColumnWidth(column, width);
}


} // namespace

namespace CorvelModule {

// The row must still be in LogLayoutArray, since its name tells which grid column to hide. Only
// the depth is lowered here; the row itself is left in the array.
void HideLayoutColumn(qint16 row) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        SetLogLayoutArrayDepth(GetLogLayoutArrayDepth() - 1);
        const QString name = LogLayoutArray().at(static_cast<size_t>(row))[LayoutName];
        if (!name.isEmpty())
            editGrid().setColumnVisible(editColumn(name), false);
    });
}

void ChangeLayoutColumn(qint16 row, qint16 column) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // The old name has to be read before UpdateLayout overwrites it, or its column would stay
        // visible with no row for it. Changing a row from "Call" to "Band" hides Call here, and
        // UpdateLayout then shows Band.
        if (column == LayoutName) {
            const QString before = LogLayoutArray().at(static_cast<size_t>(row))[LayoutName];
            if (!before.isEmpty())
                editGrid().setColumnVisible(editColumn(before), false);
        }
        platform::forms::ArrayGrid& layout = corvelSetup().LogLayout;
        UpdateLayout(static_cast<qint16>(layout.row()), column, layout.text());
    });
}

void UpdateLayout(qint16 row, qint16 column, const QString& text) {
    Common::ProcedureScope scope("CorvelModule");
    // Declared outside the try so that the catch can log how far the update had come; both stay
    // empty if it failed before the row was read.
    QString name;
    QString caption;
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateLayout: ") + QString::number(column) + QLatin1Char(' ') +
                         QString::number(row) + QLatin1Char(' ') + text);
        std::vector<LogLayoutRow>& rows = LogLayoutArray();
        // Brings the depth back in line with the rows: five rows give a depth of 4.
        SetLogLayoutArrayDepth(static_cast<int>(rows.size()) - 1);
        LogLayoutRow& cells = rows.at(static_cast<size_t>(row));
        if (column >= 0 && column < 3)
            cells[column] = text;
        // The row is stored before the grid is touched, so the edit is kept even when the name
        // matches no grid column and editColumn throws.
        SaveLogLayoutRow(row);
        name = cells[LayoutName];
        caption = cells[LayoutCaption];
        platform::forms::DataGrid& g = editGrid();
        if (column == LayoutName) {
            if (text.isEmpty())
                return;
            const int at = editColumn(text);
            g.setColumnVisible(at, true);
            g.setColumnCaption(at, caption);
            fitColumnCaption(at, caption);
            SetColumnAlignment(text, cells[LayoutAlignment]);
        } else if (column == LayoutCaption) {
            // A caption can reach the grid only through the row's name; with either of them empty
            // the stored row is all that changes.
            if (text.isEmpty() || name.isEmpty())
                return;
            const int at = editColumn(name);
            g.setColumnCaption(at, text);
            fitColumnCaption(at, text);
        } else if (column == LayoutAlignment) {
            SetColumnAlignment(name, text);
        }
    } catch (const std::exception& e) {
        scope.report(e);
        Common::WriteErrorLog(QStringLiteral("   theColumn = ") + QString::number(column));
        Common::WriteErrorLog(QStringLiteral("   theRow = ") + QString::number(row));
        Common::WriteErrorLog(QStringLiteral("   theData = ") + text);
        Common::WriteErrorLog(QStringLiteral("   LogColumnName = ") + name);
        Common::WriteErrorLog(QStringLiteral("   FieldCaption = ") + caption);
        Common::WriteErrorLog(QStringLiteral("   LogLayoutArrayDepth = ") + QString::number(GetLogLayoutArrayDepth()));
        Common::WriteErrorLog(QStringLiteral("   CorvelMain.LogGrid.Columns.Count = ") +
                              QString::number(editGrid().columnCount()));
    }
}

void PromptConfigurationSave() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        CorvelSetup& setup = corvelSetup();
        const QString file = setup.LogPageConfigurationFilename.text();
        // Only a layout file that already exists is offered for saving; nothing is created from
        // here.
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return;
        if (setup.AutoLayoutUpdate.value() == 1) {
            SaveLogConfiguration();
            return;
        }
        const int answer = platform::Dialogs::current().msgBox(
            QStringLiteral("Save changes in Log Page Display layout file ") + file + QStringLiteral(" ?"),
            platform::vbYesNo, QStringLiteral("Varnoke's Log Page Display layout has changed"));
        if (answer == platform::vbYes)
            SaveLogConfiguration();
    });
}

void UpdateColumnVisibility(int column) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        platform::forms::DataGrid& g = editGrid();
        const QString name = g.model()->fieldName(column);
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateColumnVisibility: column name = ") + name);
        std::vector<LogLayoutRow>& rows = LogLayoutArray();
        int found = -1;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            if (rows[r][LayoutName] == name) {
                found = r;
                break;
            }
        const bool wasVisible = found >= 0;
        // A column dragged to zero width counts as hidden, even though the grid still has it
        // marked visible.
        const bool isVisible = g.columnVisible(column) && g.columnWidth(column) > 0;
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateColumnVisibility: ColWasVisible = ") + Common::TrueFalseText(wasVisible));
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateColumnVisibility: ColIsVisible = ") + Common::TrueFalseText(isVisible));
        platform::forms::ArrayGrid& layout = corvelSetup().LogLayout;
        if (wasVisible && !isVisible) {
            layout.setRow(found);
            layout.deleteCurrentRow();
            layout.refresh();
            platform::forms::doEvents();
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateColumnVisibility: column removed"));
        } else if (!wasVisible && isVisible) {
            // The resize takes its size from the depth, so the depth must equal the row count less
            // one beforehand. With five rows it goes from 4 to 5 and the array to six rows, the
            // last of them new; a depth that lagged behind would cut off existing rows.
            SetLogLayoutArrayDepth(GetLogLayoutArrayDepth() + 1);
            rows.resize(static_cast<size_t>(GetLogLayoutArrayDepth()) + 1);
            rows.back() = {name, g.columnCaption(column), QStringLiteral("Right")};
            // The layout grid is bound again because the array behind it has grown; moving to the
            // last row before that would not reach the new one.
            layout.rebind();
            platform::forms::doEvents();
            layout.refresh();
            platform::forms::doEvents();
            layout.moveLast();
            platform::forms::doEvents();
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateColumnVisibility: column added"));
        }
    });
}

} // namespace CorvelModule
