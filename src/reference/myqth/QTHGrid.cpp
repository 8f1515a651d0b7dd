/*
 * Arranges the columns of the myQTH grid from stored settings, writes the operator's arrangement
 * back and words the tips of the cells. FormatQTHGrid reads a position and a width per column,
 * applies all positions first and then headings and widths; SaveQTHOrder and
 * SaveQTHGridColumnWidths write the same keys. A flag read through FormattingQTHGrid is up during
 * the layout, so that handlers of column moves and resizes can tell the program's changes from the
 * operator's. QTHCellTip stands apart and uses neither grid nor settings.
 */
#include "reference/myqth/QTHGrid.h"

#include "reference/myqth/MyQTHsTab.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kQTHGridApp = QStringLiteral("Varnoke");
const QString kQTHGridSection = QStringLiteral("QTH");
// True while FormatQTHGrid lays the columns out: the moves and resizes it
// makes are not the operator's.
bool qthGridFormatting = false;

// The myQTH item whose column is never shown.
constexpr int kHiddenQTHItem = 19;

// An empty result stands for a value that was not stored, since the default handed over is an
// empty string; FormatQTHGrid tests for that before it parses the text. The key for column 4 is,
// for example, QTHFieldOrder4.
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
    // Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32768 is
    // refused. Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

// One error-log line for a stored text of the section that is refused, the
// first time it is met in the run (the grid is laid out at every visit of
// its tab).
void refusedQTHGridValue(const QString& key, const QString& text, int fallback) {
    // The whole line is remembered, not just the key, so a different bad text under the same key
    // is reported again.
    static QSet<QString> told;
    const QString line = QStringLiteral("CorvelModule.FormatQTHGrid: ") + kQTHGridSection + QLatin1Char('\\') + key +
                         QStringLiteral(" = \"") + text + QStringLiteral("\" is not a valid value; its default \"") +
                         QString::number(fallback) + QStringLiteral("\" is used");
    if (!told.contains(line)) {
        told.insert(line);
        Common::WriteErrorLog(line);
    }
}

} // namespace

namespace CorvelModule {

bool FormattingQTHGrid() { return qthGridFormatting; }

// Works in two passes over the logical columns, positions first, then headings, alignment and
// widths. column, state and applying live outside the try block so that the handler can say which
// column, step and text were in hand.
void FormatQTHGrid(platform::forms::DataGrid& grid) {
    int column = 0;
    int state = 0;
    QString applying; // the stored position, heading or width being applied
    // The destructor lowers the flag on every way out, exceptions included. As the object is
    // declared before the try block, the flag is still up while the handler below reports an
    // error.
    struct Formatting {
        Formatting() { qthGridFormatting = true; }
        ~Formatting() { qthGridFormatting = false; }
    } formatting;
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.FormatQTHGrid start"));
        grid.setCellTipDelay(100);
        QTableView* view = grid.tableView();
        QHeaderView* header = view->horizontalHeader();
        // A rebinding lays the columns out anew once events run; done now, it
        // cannot undo the layout given below.
        header->doItemsLayout();
        const int n = header->count();

        state = 1;
        for (column = 0; column < n; ++column) {
            header->setSectionHidden(column, true);
            const QString stored = storedQTHGridValue(QStringLiteral("QTHFieldOrder"), column);
            applying = stored;
            std::optional<int> position = stored.isEmpty() ? std::optional<int>(column) : storedQTHGridInteger(stored);
            // A stored position that is no number leaves the column where it
            // stands by default, as the operator is told once.
            if (!position) {
                refusedQTHGridValue(QStringLiteral("QTHFieldOrder") + QString::number(column), stored, column);
                position = column;
            }
            // Positions out of range go to the nearest end: with 25 columns, 40 becomes 24 and -3
            // becomes 0.
            const int to = std::clamp(*position, 0, n - 1);
            // moveSection takes display positions, so the column's present one is looked up first;
            // earlier moves may have shifted it. With three columns stored at 1, 2 and 0 the order
            // runs 0 1 2, then 1 0 2, then 0 2 1, and ends as 2 0 1.
            header->moveSection(header->visualIndex(column), to);
        }

        state = 3;
        const double twipsPerPixel = platform::forms::twipsPerPixelX();
        const double gridWidth = grid.width();
        for (column = 0; column < n; ++column) {
            state = 4;
            // The captions are replaced before the heading is read, so the default width is worked
            // out from the new text.
            if (column == 2)
                grid.model()->setColumnCaption(column, QStringLiteral("Sec sub"));
            else if (column == 3)
                grid.model()->setColumnCaption(column, QStringLiteral("Pri sub"));
            const QString heading = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            applying = heading;
            state = 5;
            int defaultWidth = 500;
            try {
                // Room for one capital W per character and one more, in twips. A seven-character
                // heading with a W 10 pixels wide at 15 twips per pixel gives 10 * 15 * 8 = 1200.
                defaultWidth = static_cast<int>(std::lround(QFontMetrics(view->font()).horizontalAdvance(QLatin1Char('W')) *
                                                            twipsPerPixel * (heading.size() + 1)));
            } catch (const std::exception&) {
            }
            state = 51;
            int width = 500;
            const QString stored = storedQTHGridValue(QStringLiteral("QTHColumnWidth"), column);
            applying = stored;
            // The cap applies to stored and default widths alike: in a grid 8000 twips wide, a
            // stored 9000 becomes 6000. Text that is not a 16-bit number leaves the 500 set above.
            if (const std::optional<int> value = stored.isEmpty() ? std::optional<int>(defaultWidth)
                                                                  : storedQTHGridInteger(stored))
                width = std::min(*value, static_cast<int>(std::lround(gridWidth * 3 / 4)));
            state = 6;
            grid.model()->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            header->setSectionHidden(column, false);
            // Twips become pixels here, 1200 at 15 per pixel giving 80; a zero or negative stored
            // width still yields one pixel.
            header->resizeSection(column, std::max(1, static_cast<int>(std::lround(width / twipsPerPixel))));
        }

        state = 10;
        // This must follow the second pass, which shows each column it sizes. The test covers a
        // grid with fewer columns.
        if (kHiddenQTHItem < n)
            header->setSectionHidden(kHiddenQTHItem, true);
        view->horizontalScrollBar()->setValue(header->sectionPosition(FindLeftMostQTHColumn(grid)));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FormatQTHGrid I = ") + QString::number(column) +
                                   QStringLiteral(", State = ") + QString::number(state));
        if (state == 1)
            Common::DebugLog(QStringLiteral("   FieldOrder = ") + applying);
        else if (state == 4)
            Common::DebugLog(QStringLiteral("   FieldCaption = ") + applying);
        else if (state == 5 || state == 51)
            Common::DebugLog(QStringLiteral("   ColWidth = ") + applying);
    }
}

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

// Hidden columns get a position too. The layout flag is not consulted here: a caller reacting to a
// column move has to ask FormattingQTHGrid first, or a half-finished layout would overwrite the
// stored order.
void SaveQTHOrder(const platform::forms::DataGrid& grid) {
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.SaveQTHOrder"));
        const QHeaderView* header = grid.tableView()->horizontalHeader();
        std::vector<std::pair<QString, QString>> order;
        for (int column = 0; column < header->count(); ++column)
            order.emplace_back(QStringLiteral("QTHFieldOrder") + QString::number(column),
                               QString::number(header->visualIndex(column)));
        Common::SaveSettings(kQTHGridApp, kQTHGridSection, order);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SaveQTHOrder"));
    }
}

void SaveQTHGridColumnWidths(const platform::forms::DataGrid& grid) {
    try {
        const QHeaderView* header = grid.tableView()->horizontalHeader();
        const double twipsPerPixel = platform::forms::twipsPerPixelX();
        std::vector<std::pair<QString, QString>> widths;
        // sectionSize is 0 for a hidden section, so a hidden column is stored as 0. Visible widths
        // go from pixels to twips, 80 pixels at 15 giving "1200", the unit FormatQTHGrid divides
        // back.
        for (int column = 0; column < header->count(); ++column)
            widths.emplace_back(QStringLiteral("QTHColumnWidth") + QString::number(column),
                                QString::number(header->sectionSize(column) * twipsPerPixel, 'g', 15));
        Common::SaveSettings(kQTHGridApp, kQTHGridSection, widths);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SaveQTHGridColumnWidths"));
    }
}

// The four award flags are answered first with a sentence of their own; other fields go through
// the table. IOTAVALID is the award flag, IOTA the tag listed in the table.
QString QTHCellTip(const QString& fieldName, const QString& cellText) {
    struct Description {
        const char* field;
        const char* text;
    };
    static const Description kDescriptions[] = {
        {"MYQTHID", "this myQTH's unique identifier"},
        {"CITY", "this myQTH's city"},
        {"COUNTY", "the name of this myQTH's secondary administrative subdivision"},
        {"STATE", "the name of this myQTH's primary administrative subdivision"},
        {"COUNTRY", "the name of this myQTH's country"},
        {"GRID", "this myQTH's grid square"},
        {"LATITUDE", "this myQTH's latitude"},
        {"LONGITUDE", "this myQTH's longitude"},
        {"CQZONE", "this myQTH's CQ zone"},
        {"ITUZONE", "this myQTH's ITU zone"},
        {"IOTA", "this myQTH's IOTA tag"},
        {"STREETADDRESS", "this myQTH's street address"},
        {"POSTALCODE", "this myQTH's postal code"},
        {"NAME", "this myQTH's operator name"},
        {"RIG", "this myQTH's transceiver description"},
        {"EMAIL", "this myQTH's email address"},
        {"SIG", "this myQTH's special interest group"},
        {"SIGINFO", "this myQTH's special interest group information"},
        {"LOTWSTATIONLOCATION", "this myQTH's LoTW Station Location (used when submitting QSOs to LoTW)"},
        {"EQSLACCOUNT", "this myQTH's eQSL account (not currently used)"},
        {"ANT", "this myQTH's antenna description"},
        {"DXCCID", "the ADIF code for this myQTH's DXCC entity"},
        {"PRISUB", "the ADIF code for this myQTH's primary administrative subdivision"},
        {"SECSUB", "the ADIF code for this myQTH's secondary administrative subdivision"},
        {"NOTES", "this myQTH's notes"},
    };
    const QString field = fieldName.toUpper();
    const bool yes = cellText.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    // The award flags: WAS and VUCC count only when "Y", IOTA and Marathon also when empty.
    auto award = [&](bool valid, const char* name) {
        // An empty WAS cell gives " - QSOs made from this myQTH are not valid for WAS awards",
        // while an empty IOTAVALID cell omits the "not".
        return cellText + QStringLiteral(" - QSOs made from this myQTH are ") +
               (valid ? QString() : QStringLiteral("not ")) + QStringLiteral("valid for ") + QLatin1String(name) +
               QStringLiteral(" awards");
    };
    if (field == QLatin1String("WAS"))
        return award(yes, "WAS");
    if (field == QLatin1String("VUCC"))
        return award(yes, "VUCC");
    if (field == QLatin1String("IOTAVALID"))
        return award(yes || cellText.isEmpty(), "IOTA");
    if (field == QLatin1String("MARATHONVALID"))
        return award(yes || cellText.isEmpty(), "Marathon");
    for (const Description& d : kDescriptions)
        if (field == QLatin1String(d.field))
            return cellText + QStringLiteral(" - ") + QLatin1String(d.text);
    return QString();
}

} // namespace CorvelModule
