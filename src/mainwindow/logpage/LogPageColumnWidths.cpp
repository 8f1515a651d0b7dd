// The log grid's column widths and the left-most column of each split.
#include "mainwindow/logpage/LogPageLayout.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "platform/core/Error.h"
#include "platform/forms/RecordsetModel.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Keeps the log grid's column widths and its horizontal scroll position, both in memory and in the
// settings. Widths are filed by item number and found in the grid by field name; storeColumnWidths
// does this for saving, for copying the active split to the other, and after a reset measured from
// the layout. The scroll position is remembered as the name of the left-most field, which
// FindColumn turns back into a column on restoring. Restoring reads the names held in memory, so
// these must be set beforehand.
const QString kWidthsApp = QStringLiteral("Varnoke");
const QString kWidthsSection = QStringLiteral("LogGrid");

platform::forms::DataGrid& widthsGrid() { return logPageDisplay().LogGrid; }

// A width taken from the grid: the nearest whole twip, halves to even.
int wholeTwips(double twips) { return static_cast<int>(std::nearbyint(twips)); }

// The "M" count of an item's width by its field's type.
int emCount(const dao::FieldInfo& field) {
    // The result is a number of letters, not a width; ResetLogGridColumnWidths measures that many
    // "M"s in the grid's measuring font.
    switch (field.type) {
    case dao::FieldType::Date:
        // The two time-bearing fields get 18 letters, other dates 10.
        return field.name.compare(QStringLiteral("QSO_Begin"), Qt::CaseInsensitive) == 0 ||
                       field.name.compare(QStringLiteral("QSO_End"), Qt::CaseInsensitive) == 0
                   ? 18
                   : 10;
    case dao::FieldType::Double: return 12;
    case dao::FieldType::Single:
    case dao::FieldType::Long: return 8;
    case dao::FieldType::Memo: return 16;
    // Other types use the field's declared size, so a text field of size 12 is measured as 12
    // letters.
    default: return field.size;
    }
}

// The remembered left-most fields: 0 one split, 1 and 2 the splits of two.
QString currentLeftCol(int which) { return CorvelModule::GetLogGridLeft(which); }
void setCurrentLeftCol(int which, const QString& field) {
    // The setter takes all three names together, so the other two are read first and passed back
    // unchanged.
    QString left[3] = {currentLeftCol(0), currentLeftCol(1), currentLeftCol(2)};
    left[which] = field;
    CorvelModule::SetLogGridLeftColumns(left[0], left[1], left[2]);
}

// Keeps and stores the widths of one split's columns, giving each to the
// split copyTo as well when there is one. The widths read before a missing
// column are still stored.
void storeColumnWidths(platform::forms::DataGrid& g, int split, int copyTo) {
    std::vector<std::pair<QString, QString>> widths;
    bool missing = false;
    // Bounded by both counts, as the loop number serves as an item number while the grid may have
    // fewer columns.
    for (int item = 0; item < g.columnCount() && item < CorvelModule::kQSOFieldCount; ++item) {
        const int column = CorvelModule::LogGridItemColumn(CorvelModule::QSOFieldName(item));
        if (column < 0) {
            missing = true;
            break;
        }
        // The rounded width goes into memory first and is read back for the setting and for the
        // other split, so all three agree.
        CorvelModule::SetLogColumnWidth(item, wholeTwips(g.columnWidth(column, split)));
        // The key carries the item number, not the grid column: item 3 is stored as
        // "LogColumnWidth3" wherever its column stands.
        widths.emplace_back(QStringLiteral("LogColumnWidth") + QString::number(item),
                            QString::number(CorvelModule::GetLogColumnWidth(item)));
        if (copyTo >= 0)
            g.setColumnWidth(column, CorvelModule::GetLogColumnWidth(item), copyTo);
    }
    Common::SaveSettings(kWidthsApp, kWidthsSection, widths);
    // Thrown after the save, so the caller's guard still learns of the missing column.
    if (missing)
        throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
}

} // namespace

namespace CorvelModule {

void SaveLogGridColumnWidths() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // Split 0 is the source and -1 means there is no split to copy to.
        storeColumnWidths(widthsGrid(), 0, -1);
    });
}

void UpdateLogGridColumnWidths() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        platform::forms::DataGrid& g = widthsGrid();
        const bool two = g.splitCount() > 1;
        const int active = two ? logPageDisplay().GetLogGridActiveSplit() : 0;
        // With two splits, 1 - active is the other one: active 1 copies to 0, and active 0 to 1.
        storeColumnWidths(g, active, two ? 1 - active : -1);
    });
}

void ResetLogGridColumnWidths() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        platform::forms::DataGrid& g = widthsGrid();
        const platform::forms::Label& measure = corvelSetup().FontPictureBox;
        for (const LogLayoutRow& row : LogLayoutArray()) {
            // Layout rows without a field name have no column to size.
            if (row[LayoutName].isEmpty())
                continue;
            const dao::FieldInfo field = LogRecordset().field(row[LayoutName]);
            const int ems = wholeTwips(measure.textWidth(QString(emCount(field), QLatin1Char('M'))));
            const int caption = wholeTwips(measure.textWidth(row[LayoutCaption]));
            const int column = LogGridItemColumn(row[LayoutName]);
            // Leaving here skips the save below; columns already resized keep their new width in
            // the grid.
            if (column < 0)
                throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
            // The wider of the two wins, so a short field with a long caption still shows its
            // caption in full.
            g.setColumnWidth(column, qMax(ems, caption));
        }
        // Saved once, after the whole layout has been applied, by reading the widths back from the
        // grid.
        SaveLogGridColumnWidths();
    });
}

qint16 FindColumn(const QString& fieldName) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        platform::forms::DataGrid& g = widthsGrid();
        const int count = g.columnCount();
        // An empty name matches nothing and goes on to the fallback, as does a field no longer in
        // the grid.
        for (int column = 0; column < count; ++column)
            if (!fieldName.isEmpty() && g.model()->fieldName(column).compare(fieldName, Qt::CaseInsensitive) == 0)
                return static_cast<qint16>(column);
        // Falls back to the column displayed furthest left, which need not be column 0 once
        // columns have been moved: positions 2, 0, 1 give column 1. A failure, or a grid without
        // columns, gives 0.
        int best = 0;
        for (int column = 1; column < count; ++column)
            if (g.columnPosition(column) < g.columnPosition(best))
                best = column;
        return static_cast<qint16>(best);
    } catch (const std::exception& e) {
        scope.report(e);
        return 0;
    }
}

void SaveHorizontalScroll() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelModule.SaveHorizontalScroll"));
        platform::forms::DataGrid& g = widthsGrid();
        auto leftField = [&g](int split) { return g.model()->fieldName(g.leftColumn(split)); };
        if (g.splitCount() > 1) {
            // With two splits, split 0 uses slot 1 and the setting "LogGridLeft0", and split 1
            // uses slot 2 and "LogGridLeft1". Slot 0 belongs to the single-split view, so each
            // view keeps its own position.
            setCurrentLeftCol(1, leftField(0));
            setCurrentLeftCol(2, leftField(1));
            Common::SaveSetting(kWidthsApp, kWidthsSection, QStringLiteral("LogGridLeft0"), currentLeftCol(1));
            Common::SaveSetting(kWidthsApp, kWidthsSection, QStringLiteral("LogGridLeft1"), currentLeftCol(2));
            Common::DebugLog(QStringLiteral("   CurrentLeftCol0 = ") + currentLeftCol(1) +
                             QStringLiteral(", CurrentLeftCol1 = ") + currentLeftCol(2));
        } else {
            setCurrentLeftCol(0, leftField(0));
            Common::SaveSetting(kWidthsApp, kWidthsSection, QStringLiteral("LogGridLeft"), currentLeftCol(0));
            Common::DebugLog(QStringLiteral("   CurrentLeftCol = ") + currentLeftCol(0));
        }
    });
}

void RestoreHorizontalScroll() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelModule.RestoreHorizontalScroll"));
        platform::forms::DataGrid& g = widthsGrid();
        if (g.splitCount() > 1) {
            // The slot number is one higher than the split number here and must match the pairing
            // used in SaveHorizontalScroll.
            g.setLeftColumn(FindColumn(currentLeftCol(1)), 0);
            g.setLeftColumn(FindColumn(currentLeftCol(2)), 1);
            Common::DebugLog(QStringLiteral("   CurrentLeftCol0 = ") + currentLeftCol(1) +
                             QStringLiteral(", CurrentLeftCol1 = ") + currentLeftCol(2));
        } else {
            g.setLeftColumn(FindColumn(currentLeftCol(0)), 0);
            Common::DebugLog(QStringLiteral("   CurrentLeftCol = ") + currentLeftCol(0));
        }
    });
}

} // namespace CorvelModule
