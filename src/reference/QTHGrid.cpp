/*
 * Lays out the columns of the myQTH grid from stored settings: order first, then widths, then the
 * scroll position. FormatQTHGrid makes two passes over the columns, hiding and moving each in the
 * first, sizing and showing each in the second. A setting that is not there falls back to the
 * column's own index or to a width measured from its heading. Widths are reckoned in twips and
 * turned into pixels only when they are applied.
 */
#include "reference/QTHGrid.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/core/Error.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kQTHGridApp = QStringLiteral("Varnoke");
const QString kQTHGridSection = QStringLiteral("QTH");
// The myQTH item whose column is never shown.
constexpr int kHiddenQTHItem = 19;

// The key ends in the column's logical index, such as "QTHFieldOrder3"; an empty result means that
// nothing is stored.
QString storedQTHGridValue(const QString& key, int column) {
    return Common::GetStringSetting(kQTHGridApp, kQTHGridSection, key + QString::number(column), QString());
}

// A stored number as a 16-bit integer (halves to even); none when it is not
// a number or lies beyond the range.
std::optional<int> storedQTHGridInteger(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The range is tested after rounding: 2.5 gives 2, 32767.4 gives 32767, but 32767.5 rounds to
    // 32768 and is refused.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace

namespace CorvelModule {

void FormatQTHGrid(platform::forms::DataGrid& grid) {
    // Both are declared outside the try so that the handler can report the column and the step
    // reached.
    int column = 0;
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.FormatQTHGrid start"));
        QTableView* view = grid.tableView();
        QHeaderView* header = view->horizontalHeader();
        const int n = header->count();

        state = 1;
        for (column = 0; column < n; ++column) {
            header->setSectionHidden(column, true);
            const QString stored = storedQTHGridValue(QStringLiteral("QTHFieldOrder"), column);
            const std::optional<int> position = stored.isEmpty() ? std::optional<int>(column)
                                                                 : storedQTHGridInteger(stored);
            // An unusable stored position ends the formatting: the handler reports it, and the
            // second pass, which shows the columns again, does not run.
            if (!position)
                throw platform::Error(13, QStringLiteral("Type mismatch"));
            // With 5 columns a stored 9 becomes 4 and a stored -1 becomes 0, so moveSection gets a
            // position that exists.
            const int to = std::clamp(*position, 0, n - 1);
            // moveSection takes visual positions, and earlier moves may have shifted this column,
            // so its present one is asked for each time.
            header->moveSection(header->visualIndex(column), to);
        }

        state = 3;
        const double twipsPerPixel = platform::forms::twipsPerPixelX();
        const double gridWidth = grid.width();
        for (column = 0; column < n; ++column) {
            state = 5;
            const QString heading = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            int defaultWidth = 500;
            try {
                // Room for one more "W" than the heading has characters: at 12 pixels per "W" and
                // 15 twips per pixel, "Name" gives 12 * 15 * 5 = 900 twips. If measuring throws,
                // 500 stays.
                defaultWidth = static_cast<int>(std::lround(QFontMetrics(view->font()).horizontalAdvance(QLatin1Char('W')) *
                                                            twipsPerPixel * (heading.size() + 1)));
            } catch (const std::exception&) {
            }
            state = 51;
            // This 500 remains only when a stored width is present but is not a usable number;
            // with none stored, the measured default is taken.
            int width = 500;
            const QString stored = storedQTHGridValue(QStringLiteral("QTHColumnWidth"), column);
            // Stored and default widths alike are capped at three quarters of the grid: a grid
            // 9000 twips wide allows 6750.
            if (const std::optional<int> value = stored.isEmpty() ? std::optional<int>(defaultWidth)
                                                                  : storedQTHGridInteger(stored))
                width = std::min(*value, static_cast<int>(std::lround(gridWidth * 3 / 4)));
            state = 6;
            // At least one pixel, so a stored width of zero or less still gives a valid section
            // size.
            header->resizeSection(column, std::max(1, static_cast<int>(std::lround(width / twipsPerPixel))));
            header->setSectionHidden(column, false);
        }

        state = 10;
        // Must follow the second pass, which shows every column; a grid with fewer columns has
        // nothing to hide here.
        if (kHiddenQTHItem < n)
            header->setSectionHidden(kHiddenQTHItem, true);
        view->horizontalScrollBar()->setValue(header->sectionPosition(FindLeftMostQTHColumn(grid)));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FormatQTHGrid I = ") + QString::number(column) +
                                   QStringLiteral(", State = ") + QString::number(state));
    }
}

// Returns the logical index of the column with the lowest visual position, not the position
// itself. Hidden columns count too, and a grid without columns gives 0.
int FindLeftMostQTHColumn(const platform::forms::DataGrid& grid) {
    const QHeaderView* header = grid.tableView()->horizontalHeader();
    const int n = header->count();
    int best = n;
    int result = 0;
    for (int column = 0; column < n; ++column) {
        if (header->visualIndex(column) < best) {
            best = header->visualIndex(column);
            result = column;
        }
    }
    return result;
}

} // namespace CorvelModule
