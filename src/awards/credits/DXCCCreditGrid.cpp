// The DXCC Credits window's grid: its columns formatted from the credit
// field table, the two panels laid out under the columns, the Dup column's
// check boxes and the window's caption.
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/ShutdownLink.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace DXCCCreditModule;

namespace {

struct ColumnLook {
    const char* caption; // nullptr: hidden
    int position;
    double factor;
    bool right;
};
// By field: caption, display position (1 = left-most), width factor, right alignment.
constexpr ColumnLook kColumns[kDXCCCreditFieldCount] = {
    {"Callsign", 5, 0.7, false},       {"Prefix", 1, 0.75, false},      {nullptr, 0, 1, false},
    {"Begin time", 6, 0.8, false},     {"Band", 2, 0.9, true},          {"Freq", 3, 0.8, true},
    {"Mode", 4, 0.6, false},           {nullptr, 0, 1, false},          {"QSO callsign", 9, 0.7, false},
    {"QSO begin time", 10, 0.8, false}, {"Dup", 11, 1, false},          {"QSO band", 7, 1, true},
    {"QSO mode", 8, 0.55, false},      {nullptr, 0, 1, false},
};

// The credit panel's boxes from left to right (-1: the formatted frequency,
// -2: the Dup check box).
constexpr int kCreditRow[] = {PrefixField, BandField, -1, ModeField, CallField, DateField, LoggedBandField,
                              LoggedModeField, LoggedCallsignField, LoggedDateTimeField, -2};

constexpr double kPanelLeft = 420;
constexpr double kGap = 50;
// The grid's widest (the frames' width).
constexpr double kGridWidth = 12495 + DXCCCreditUI::kExtraWidth;

// What the grid needs beside its columns: its frame and vertical scroll bar.
double gridFrameTwips(QTableView& view) {
    const int frame = 2 * view.frameWidth();
    const int scroll = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    return platform::forms::pixelsToTwipsX(frame + scroll + 2);
}

// The measured text width in twips, to the nearest whole twip (halves to even).
double measure(const QFontMetrics& metrics, const QString& text) {
    return std::nearbyint(platform::forms::pixelsToTwipsX(metrics.horizontalAdvance(text)) * 1.0);
}

std::function<bool()>& entitySelectorBold() {
    static std::function<bool()> source;
    return source;
}

} // namespace

namespace DXCCCreditModule {
void SetEntitySelectorBoldSource(std::function<bool()> source) { entitySelectorBold() = std::move(source); }
} // namespace DXCCCreditModule

void DXCCCreditUI::LayOutPanels(const std::array<double, kDXCCCreditFieldCount>& columnWidths) {
    // Every box 50 narrower than its column, so that it starts where its
    // column does.
    for (int i = 0; i < kDXCCCreditFieldCount; ++i)
        if (DXCCCreditField[i].visible() || i == FreqField || i == DupField)
            DXCCCreditField[i].setWidth(std::max(0.0, columnWidths[i] - kGap));
    DXCCCreditFormatField.setWidth(DXCCCreditField[FreqField].width());
    SelectedQSOField[5].setWidth(DXCCCreditField[FreqField].width());
    SelectedQSOLabel[5].setWidth(DXCCCreditField[FreqField].width());
    DXCCCreditDupCheck.setWidth(DXCCCreditField[DupField].width());
    for (int i : {1, 4, 6})
        SelectedQSOField[i].setWidth(DXCCCreditField[i].width());
    // Kept (b): the QSO's callsign and begin time stand under the credit's
    // Callsign and Begin time columns and take those boxes' widths; the QSO
    // columns' own, wider by their longer headings, would overlap the next
    // box.
    SelectedQSOField[8].setWidth(DXCCCreditField[CallField].width());
    SelectedQSOField[9].setWidth(DXCCCreditField[DateField].width());
    // The credit panel from left to right: where the grid shows the columns
    // (the header's sections, in pixels), else one after the other. Kept (b):
    // widths summed in twips drift from the columns drawn in whole pixels.
    QTableView* view = DXCCCreditGrid.tableView();
    const bool fromHeader = view && view->model() && view->model()->columnCount() >= kDXCCCreditFieldCount;
    double left = kPanelLeft;
    for (int box : kCreditRow) {
        const int field = box == -1 ? FreqField : box == -2 ? DupField : box;
        Control& c = box == -1 ? static_cast<Control&>(DXCCCreditFormatField)
                     : box == -2 ? static_cast<Control&>(DXCCCreditDupCheck)
                                 : static_cast<Control&>(DXCCCreditField[box]);
        if (fromHeader) {
            const QPoint at = view->viewport()->mapToGlobal(
                QPoint(view->horizontalHeader()->sectionViewportPosition(field), 0));
            left = platform::forms::pixelsToTwipsX(CreditFrame.widget()->mapFromGlobal(at).x());
        }
        c.setLeft(left);
        left += c.width() + kGap;
    }
    if (fromHeader)
        DXCCCreditGrid.setWidth(std::min(kGridWidth, gridFrameTwips(*view) + platform::forms::pixelsToTwipsX(
                                                                              view->horizontalHeader()->length())));
    else
        DXCCCreditGrid.setWidth(DXCCCreditDupCheck.left() + DXCCCreditDupCheck.width() + kPanelLeft - 75);
    // Each label under its box, as wide as it. Kept (b): at its design width
    // a label under a narrowed column would overlap the next one.
    for (int i : {0, 1, 3, 4, 6, 8, 9, 11, 12})
        DXCCCreditFieldLabel[i].move(DXCCCreditField[i].left(), DXCCCreditFieldLabel[i].top(), DXCCCreditField[i].width());
    DXCCCreditFieldLabel[FreqField].move(DXCCCreditFormatField.left(), DXCCCreditFieldLabel[FreqField].top(),
                                         DXCCCreditFormatField.width());
    DXCCCreditFieldLabel[DupField].move(DXCCCreditDupCheck.left(), DXCCCreditFieldLabel[DupField].top(),
                                        DXCCCreditDupCheck.width());
    // The selected QSO under the credit's columns.
    for (int i : {1, 4, 6})
        SelectedQSOField[i].setLeft(DXCCCreditField[i].left());
    SelectedQSOField[5].setLeft(DXCCCreditFormatField.left());
    SelectedQSOField[8].setLeft(DXCCCreditField[CallField].left());
    SelectedQSOField[9].setLeft(DXCCCreditField[DateField].left());
    SelectedQSOField[0].setLeft(DXCCCreditField[DateField].left() + DXCCCreditField[DateField].width() + kGap);
    SelectedQSOField[3].setLeft(SelectedQSOField[0].left() + SelectedQSOLabel[0].width() + kGap);
    for (int i : {0, 1, 3, 4, 5, 6, 8, 9})
        SelectedQSOLabel[i].setLeft(SelectedQSOField[i].left());
    for (int i : {1, 4, 6, 8, 9})
        SelectedQSOLabel[i].setWidth(SelectedQSOField[i].width());
}

namespace CorvelModule {

void FormatDXCCCreditGrid() {
    int state = 0;
    int column = -1;
    try {
        if (Link<ShutdownLink>::current().Terminating())
            return;
        DXCCCreditUI& ui = dxccCreditUI();
        dao::Recordset& rs = ui.DXCCCreditPosition.recordset();
        try {
            if (!rs.isOpen())
                return;
            (void)rs.recordCount();
        } catch (const std::exception&) {
            return;
        }
        platform::forms::DataGrid& grid = ui.DXCCCreditGrid;
        if (grid.columnCount() < kDXCCCreditFieldCount)
            return;
        state = 1;
        for (int i : {CountryCodeField, NumberField, LinkStatusField})
            grid.setColumnVisible(i, false);
        state = 2;
        grid.setSplitAllowSizing(0, false);
        // Floating tips, from the window's cell-tip handler, after 100 ms.
        grid.setCellTipDelay(100);
        QTableView* view = grid.tableView();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        state = 3;
        for (int position = 1; position <= 11; ++position)
            for (int i = 0; i < kDXCCCreditFieldCount; ++i)
                if (kColumns[i].caption && kColumns[i].position == position)
                    grid.setColumnPosition(i, position - 1);
        state = 4;
        for (int i = 0; i < kDXCCCreditFieldCount; ++i)
            if (kColumns[i].caption)
                grid.setColumnCaption(i, QString::fromLatin1(kColumns[i].caption));
        state = 5;
        grid.onFormatText = [](int, int col, QString& text) {
            if (col == FreqField && !text.isEmpty()) {
                bool ok = false;
                const double freq = text.toDouble(&ok);
                if (ok)
                    text = QString::number(freq, 'f', 3);
            }
        };
        const QFontMetrics metrics(QApplication::font());
        const double a = measure(metrics, QStringLiteral("A"));
        std::array<double, kDXCCCreditFieldCount> widths{};
        for (column = 0; column < grid.columnCount(); ++column) {
            state = 6;
            if (column >= kDXCCCreditFieldCount)
                throw std::runtime_error("the credit grid has more columns than the credit table has fields");
            state = 7;
            const QString caption = grid.columnCaption(column);
            const int fieldSize = CreditFieldSize(column);
            const int size = fieldSize > 0 ? fieldSize : (column == FreqField ? 8 : 2);
            state = 8;
            const double m = std::max(measure(metrics, QStringLiteral("   ") + caption), size * a);
            widths[column] = m * kColumns[column].factor;
        }
        column = -1;
        // Kept (b): the frequency and time columns at least as wide as a
        // whole frequency or date and time (bold, as the cells may be),
        // which this desktop's fonts would otherwise cut off.
        QFont boldCells = QApplication::font();
        boldCells.setBold(true);
        const QFontMetrics boldMetrics(boldCells);
        for (const int field : {DateField, LoggedDateTimeField})
            widths[field] = std::max(widths[field], measure(boldMetrics, QStringLiteral("   0000-00-00 00:00:00   ")));
        widths[FreqField] = std::max(widths[FreqField], measure(boldMetrics, QStringLiteral("   0000.000   ")));
        // Kept (b): every column as wide as its heading in bold, which would
        // otherwise be cut off: the header draws the headings bold while a
        // row is selected.
        const QHeaderView* header = view->horizontalHeader();
        const double headerMargins = platform::forms::pixelsToTwipsX(
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2);
        std::array<double, kDXCCCreditFieldCount> headings{};
        for (int i = 0; i < kDXCCCreditFieldCount; ++i)
            if (kColumns[i].caption) {
                headings[i] = std::ceil(measure(boldMetrics, QString::fromLatin1(kColumns[i].caption)) + headerMargins);
                widths[i] = std::max(widths[i], headings[i]);
            }
        // Kept (b): measured in a font wider than the window was designed
        // for, the columns give up what they hold beyond their headings
        // alike until the grid fits the window (all of them alike when even
        // the headings do not fit), rather than hide the last columns.
        view->verticalHeader()->setVisible(false);
        const double room = kGridWidth - gridFrameTwips(*view);
        double total = 0, headingTotal = 0;
        for (int box : kCreditRow) {
            const int field = box == -1 ? FreqField : box == -2 ? DupField : box;
            total += widths[field];
            headingTotal += headings[field];
        }
        if (total > room && headingTotal < room) {
            const double scale = (room - headingTotal) / (total - headingTotal);
            for (int i = 0; i < kDXCCCreditFieldCount; ++i)
                widths[i] = headings[i] + std::floor((widths[i] - headings[i]) * scale);
        } else if (total > room) {
            const double scale = room / total;
            for (double& w : widths)
                w = std::floor(w * scale);
        }
        for (int i = 0; i < kDXCCCreditFieldCount; ++i)
            if (kColumns[i].caption)
                grid.setColumnWidth(i, widths[i]);
        state = 12;
        for (int i = 0; i < kDXCCCreditFieldCount; ++i)
            grid.setColumnAlignment(i, (kColumns[i].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        state = 20;
        QFont cells = QApplication::font();
        cells.setBold(entitySelectorBold() ? entitySelectorBold()() : false);
        view->setFont(cells);
        QFont heading = QApplication::font();
        heading.setBold(false);
        view->horizontalHeader()->setFont(heading);
        state = 21;
        ui.LayOutPanels(widths);
        state = 35;
        InitializeDXCCCreditGrid();
        state = 36;
        UpdateDXCCCreditUICaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FormatDXCCCreditGrid, State = ") + QString::number(state) +
                                   QStringLiteral(", I = ") + QString::number(column));
    }
}

void InitializeDXCCCreditGrid() {
    try {
        platform::forms::ColumnValueList dup;
        dup.presentation = platform::forms::ColumnValueList::Presentation::CheckBox;
        dup.translate = true;
        dup.items = {{QStringLiteral("N"), QStringLiteral("0")}, {QStringLiteral("Y"), QStringLiteral("1")}};
        dxccCreditUI().DXCCCreditGrid.setColumnValueList(DupField, dup);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeDXCCCreditGrid"));
    }
}

void UpdateDXCCCreditUICaption() {
    int count = 0;
    try {
        // Every credit of the table, whoever added it since the dynaset was opened.
        if (DXCCCreditBase().isOpen()) {
            dao::Recordset table = GetLogDatabase().openRecordset(QStringLiteral("DXCCCredit"));
            count = table.recordCount();
            table.close();
        }
    } catch (const std::exception& e) {
        count = 0;
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateDXCCCreditUICaption"));
    }
    dxccCreditUI().setCaption(QStringLiteral("DXCC Credits Granted: ") + QString::number(count));
}

} // namespace CorvelModule
