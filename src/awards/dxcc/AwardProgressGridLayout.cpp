/*
 * Lays out the award progress window's two grids. The progress grid is worked on by field index:
 * columns are hidden, moved, captioned, measured and aligned in that order, and the measuring
 * depends on the captions already being set. Moving a header section changes only where a column
 * appears, so the field indexes stay usable throughout. The detail grid's format is delegated,
 * after which the window is laid out again around its new size. Both entry points report a
 * standard exception instead of passing it on.
 */
#include "awards/window/AwardProgressDisplays.h"

#include "awards/window/AwardGridFormat.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/RecordsetModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cmath>

// The DXCC progress grid's columns: which are shown, in which order, with
// which captions, widths and alignment.

namespace {

// Progress fields by index.
constexpr int kGridCountryCodeField = 0, kGridPrefixField = 1, kGridValidField = 2, kGridFamilyField = 17, kGridBandModesField = 18,
              kGridCountryStatusField = 19;

// The columns placed before the band columns, by their position among all
// columns (CountryCode 0 and Prefix 1 keep theirs).
struct GridOrder {
    // The field index, which is the header's logical index; position is the visual place, counted
    // from 0 with hidden columns included.
    int field;
    int position;
};
// Listed by rising position, because each move pushes the columns to its right along by one. From
// the natural order, the five moves give 0, 1, 19, 14, 15, 16, 17, 2, 3 and so on to 13, then 18.
// In another order a later move could shift a column already placed.
constexpr GridOrder kGridOrder[] = {{kGridCountryStatusField, 2}, {14, 3}, {15, 4}, {16, 5}, {kGridFamilyField, 6}};

QString gridCaption(int field, const QString& fieldName) {
    switch (field) {
    case kGridCountryStatusField: return QStringLiteral("Entity");
    case 14: return QStringLiteral("Phone");
    case 15: return QStringLiteral("  CW");
    case 16: return QStringLiteral("DIGI");
    case kGridFamilyField: return Options::UserMode1Combo();
    case 12: return QStringLiteral(" 6m");
    case 13: return QStringLiteral(" 2m");
    default:
        // The first character of the stored name is dropped and "m" added, so a name made of one
        // letter and 160 becomes "160m".
        if (field >= 3 && field <= 11)
            return fieldName.mid(1) + QLatin1Char('m');
        return fieldName;
    }
}

// Rounds to the nearest whole number and holds the result at the 16-bit limits instead of
// wrapping: 40000 gives 32767.
qint16 toInteger16(double value) {
    return static_cast<qint16>(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace

namespace CorvelModule {

void FormatProgressGrid() {
    // Names the step last entered, so that the error report tells how far the formatting came.
    int state = 0;
    try {
        AwardProgressUI& ui = awardProgressUI();
        platform::forms::DataGrid& grid = ui.ProgressGrid;
        QTableView* view = grid.tableView();
        QHeaderView* header = view->horizontalHeader();
        platform::forms::RecordsetModel* model = grid.model();
        const int n = model->columnCount();
        state = 1;
        header->setSectionHidden(kGridCountryCodeField, true);
        header->setSectionHidden(kGridValidField, true);
        state = 2;
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->setVisible(false);
        state = 3;
        // The present visual index is looked up for each move, since the earlier moves have
        // already shifted the columns. A field the model does not have is skipped.
        for (const GridOrder& o : kGridOrder)
            if (o.field < n)
                header->moveSection(header->visualIndex(o.field), o.position);
        state = 4;
        // The hidden fields and the prefix keep the captions the model gives them.
        for (int i = 0; i < n; ++i)
            if (i != kGridCountryCodeField && i != kGridPrefixField && i != kGridValidField && i != kGridBandModesField)
                model->setColumnCaption(i, gridCaption(i, model->fieldName(i)));
        state = 5;
        if (kGridBandModesField < n)
            header->setSectionHidden(kGridBandModesField, true);
        if (kGridCountryStatusField < n)
            header->setSectionHidden(kGridCountryStatusField, false);
        state = 6;
        const QFontMetrics metrics(QApplication::font());
        const dao::Recordset& bound = ui.ProgressPosition.recordset();
        for (int i = 0; i < n; ++i) {
            const QString caption = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            int size = 0;
            // A size that cannot be read counts as 0, as for a closed recordset; the caption alone
            // then sets the width, and one bad field does not stop the layout.
            try {
                size = bound.isOpen() ? bound.field(i).size : 0;
            } catch (const std::exception&) {
            }
            // The wider of the caption with three spaces of margin and the field's size in letters
            // "A". With "A" 8 pixels wide and a caption measuring 40, size 1 gives 40 and size 10
            // gives 80; the prefix column then grows by a quarter, from 80 to 100.
            double width = std::max<int>(toInteger16(metrics.horizontalAdvance(QStringLiteral("   ") + caption)),
                                         size * toInteger16(metrics.horizontalAdvance(QLatin1Char('A'))));
            if (i == kGridPrefixField)
                width *= 1.25;
            // At least one pixel, so that a column without caption or size keeps a width.
            header->resizeSection(i, std::max(1, static_cast<int>(std::lround(width))));
            model->setColumnAlignment(i, i == kGridPrefixField ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
        state = 8;
        // Fields 3-17 and 19 pass through the grid's display text (a stored
        // "F" shows as "C"): the grid's own onFormatText.
        AwardGridFormat::SetCellWeight(grid, Options::DisplayRATBoldCheck());
        state = 9;
        UpdateAwardProgressCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FormatProgressGrid, State = ") + QString::number(state));
    }
}

void FormatDetailGrid() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        StatusString::FormatGrid(ui.DetailGrid, Options::DisplayRATBoldCheck());
        // The detail frame and what lies below it follow the grid's new size.
        ui.Form_Resize();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FormatDetailGrid"));
    }
}

} // namespace CorvelModule
