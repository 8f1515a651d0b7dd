/*
 * Lays out the queue grid on the QSL tab and remembers the column widths the user sets.
 * FormatQSLGrid does the whole layout in an order that matters, since the default widths are
 * measured from the captions set earlier, and ends by having InitializeQSLGrid attach the value
 * lists. QSLQueueColumnResize saves a width under the settings key that the next FormatQSLGrid
 * reads, so the two share the key's form. When there is no QSL tab, the grid commands return
 * without doing anything.
 */
#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/RecordsetModel.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"

#include <algorithm>
#include <cmath>

namespace DXQSLModule {

namespace {

// Joined with the field's name for both saving and reading; changing it would make widths already
// saved go unnoticed.
const QString kWidthKeyPrefix = QStringLiteral("QSLQueueColumnWidth_");

// The ten columns the layout positions, left to right, with their captions
// and minimum character counts (0: the field's size).
struct ShownColumn {
    const char* field;
    const char* caption;
    int minimumCharacters;
};

// The order of the rows is the order on screen, and a field's presence here is what makes
// FormatQSLGrid show it.
const ShownColumn kShownColumns[] = {
    {"ENABLED", "QSL", 0},
    {"CALL", "Call", 8},
    {"VIA", "Via", 8},
    {"QSL_SENT_VIA", "Sent Via", 4},
    {"QSO_BEGIN", "Begin", 20},
    {"MODE", "Mode", 4},
    {"BAND", "Band", 0},
    {"STATION_CALLSIGN", "Station call", 8},
    {"MYQTHID", "myQTH ID", 16},
    {"NOTES", "QSL Msg", 32},
};

// Columns the layout leaves alone: shown, under the grid's own captions
// (their fields' names), after the positioned ones.
const char* const kMemberColumns[] = {"LOTW_MEMBER", "EQSL_MEMBER"};

// Compared with exact case, unlike shownColumn. A member column spelled otherwise would not be
// recognised and would be hidden with the rest.
bool leftAlone(const QString& field) {
    for (const char* c : kMemberColumns)
        if (field == QLatin1String(c))
            return true;
    return false;
}

// Points into the static table, so the result stays valid; null means that the layout hides the
// field or leaves it alone.
const ShownColumn* shownColumn(const QString& field) {
    for (const ShownColumn& c : kShownColumns)
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

int columnOf(const QSLTab& tab, const QString& field) { return tab.QSLGrid.model()->columnOf(field); }

QString dateTimeFormat() { return PanelFormat::DateTimeFormat(); }

} // namespace

double DefaultQueueColumnWidth(const QString& field, const QString& caption, int fieldSize,
                               const std::function<double(const QString& character)>& charWidth) {
    const ShownColumn* shown = shownColumn(field);
    const int minimum = shown && shown->minimumCharacters > 0 ? shown->minimumCharacters : fieldSize;
    // The date column holds mostly digits and so is measured with "0"; the others use the width of
    // a capital "T".
    const QString measure = field.compare(QLatin1String("QSO_BEGIN"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("0")
                                : QStringLiteral("T");
    // The longer of caption and minimum counts, plus one character of room. CALL gives (8 + 1)
    // widths of "T"; STATION_CALLSIGN gives 12 + 1, because its caption is longer than its minimum
    // of 8.
    return (std::max(static_cast<int>(caption.size()), minimum) + 1) * charWidth(measure);
}

void FormatQSLGrid() {
    QSLTab* tab = QueueTab();
    if (!tab)
        return;
    platform::forms::DataGrid& grid = tab->QSLGrid;
    // Tells the error log which step failed. The index i goes with it, but it follows the loop
    // only in steps 1 and 4; in the steps between it keeps its last value.
    int state = 0;
    int i = 0;
    try {
        state = 1;
        for (i = 0; i < grid.columnCount(); ++i) {
            const QString field = grid.columnField(i);
            if (leftAlone(field))
                continue;
            grid.setColumnVisible(i, shownColumn(field) != nullptr);
        }
        state = 2;
        // Has to come before the widths, which are measured from the captions as the grid holds
        // them.
        for (const ShownColumn& c : kShownColumns) {
            const int column = columnOf(*tab, QString::fromLatin1(c.field));
            if (column >= 0)
                grid.setColumnCaption(column, QString::fromLatin1(c.caption));
        }
        state = 3;
        // Counts only the columns found, so a missing field leaves no gap and the next one moves
        // up.
        int position = 0;
        for (const ShownColumn& c : kShownColumns) {
            const int column = columnOf(*tab, QString::fromLatin1(c.field));
            if (column >= 0)
                grid.setColumnPosition(column, position++);
        }
        state = 4;
        const auto charWidth = [&grid](const QString& character) { return grid.textWidth(character); };
        // Goes through all the queue's fields, hidden ones too, so each column found has a width.
        // The computed value is only the default: a saved width takes its place as it is, even one
        // narrower than the heading.
        for (i = 0; i < kQSLQueueFieldCount; ++i) {
            const CorvelModule::FieldDefinition definition = QSLQueueField(i);
            const int column = columnOf(*tab, definition.FieldName);
            if (column < 0)
                continue;
            // Never narrower than its heading.
            const double fallback =
                std::max(DefaultQueueColumnWidth(definition.FieldName, grid.columnCaption(column), definition.FieldSize,
                                                 charWidth),
                         grid.headingWidth(grid.columnCaption(column)));
            // Read as a long: the default of a wide hidden field (ADDRESS)
            // passes the 32767 an integer holds.
            const int width = Common::GetLongSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                        kWidthKeyPrefix + definition.FieldName,
                                                        QString::number(std::floor(fallback), 'f', 0));
            grid.setColumnWidth(column, width);
        }
        state = 6;
        // Gives the frame the same margin right of the grid as left of it: a grid 600 wide at left
        // 8 makes a frame 616 wide.
        tab->PrintQueueFrame.setWidth(grid.width() + 2 * grid.left());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.FormatQSLGrid, State = ") + QString::number(state) +
                                   QStringLiteral(", I = ") + QString::number(i));
        // A failed layout ends here, so the date format, the value lists and the caption update
        // are left out as well.
        return;
    }
    try {
        const int begin = columnOf(*tab, QStringLiteral("QSO_BEGIN"));
        const QString format = dateTimeFormat();
        // The column number and the format are copied into the function, so a later change of
        // either takes effect only when FormatQSLGrid runs again. It alters the displayed text
        // alone, and empty dates stay empty.
        grid.onFormatText = [begin, format](int, int column, QString& text) {
            if (column == begin && !text.isEmpty())
                text = PanelFormat::FormatDateText(text, format);
        };
    } catch (const std::exception&) {
    }
    grid.setCurrentColumn(columnOf(*tab, QStringLiteral("ENABLED")));
    InitializeQSLGrid();
    CorvelModule::UpdateCaption(QString());
}

void InitializeQSLGrid() {
    QSLTab* tab = QueueTab();
    if (!tab)
        return;
    try {
        using platform::forms::ColumnValueList;
        ColumnValueList enabled;
        enabled.presentation = ColumnValueList::Presentation::CheckBox;
        enabled.translate = true;
        // Pairs the stored letter with the check box's value, so the table keeps "N" and "Y" while
        // the grid works with 0 and 1. The file exports test for that stored "N".
        enabled.items = {{QStringLiteral("N"), QStringLiteral("0")}, {QStringLiteral("Y"), QStringLiteral("1")}};
        const int enabledColumn = columnOf(*tab, QStringLiteral("ENABLED"));
        if (enabledColumn >= 0)
            tab->QSLGrid.setColumnValueList(enabledColumn, enabled);
        ColumnValueList via;
        via.translate = true;
        // The letters are those MatchesSentViaFilter knows. The empty pair covers entries with no
        // route set, which show as blank.
        via.items = {{QString(), QString()},
                     {QStringLiteral("B"), QStringLiteral("buro")},
                     {QStringLiteral("D"), QStringLiteral("direct")},
                     {QStringLiteral("E"), QStringLiteral("EFT")},
                     {QStringLiteral("R"), QStringLiteral("reply card")}};
        const int viaColumn = columnOf(*tab, QStringLiteral("QSL_SENT_VIA"));
        if (viaColumn >= 0)
            tab->QSLGrid.setColumnValueList(viaColumn, via);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.InitializeQSLGrid"));
    }
}

void QSLQueueColumnResize(int column) {
    try {
        QSLTab* tab = QueueTab();
        if (!tab)
            return;
        const QString field = tab->QSLGrid.columnField(column);
        // Without a field name the width would be saved under the bare prefix, a key that belongs
        // to no column.
        if (field.isEmpty())
            return;
        // Saved as a whole number because FormatQSLGrid reads it back as a long: 84.6 is stored as
        // "84".
        const double width = std::trunc(tab->QSLGrid.columnWidth(column));
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), kWidthKeyPrefix + field,
                            QString::number(width, 'f', 0));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLQueueColumnResize"));
    }
}

} // namespace DXQSLModule
