// The Log Page Display's formatting after every re-opening of its rows: the
// layout, the widths, the number and date formats and the no-value blanks.
#include "mainwindow/logpage/LogPageLayout.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/EntityNames.h"
#include "mainwindow/shared/LogGridRules.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/RecordsetModel.h"

#include <algorithm>

namespace {

// Reshapes the log grid after its rows are opened again. FormatLogGrid works in three stages:
// layout (visibility, captions, alignment, order, widths), then display formats, then value items
// that turn no-value entries into blanks. Each stage finds columns by field name through
// formatColumn, as an item number isn't a grid column number. The layout comes from the state that
// the layout functions hold, the decimals from the options. A failure in the layout or format
// stage ends the run before the blanks are set.
platform::forms::DataGrid& formatGrid() { return logPageDisplay().LogGrid; }

// Raises when the grid lacks the field, so that -1 never reaches the grid as a column number.
int formatColumn(const QString& name) {
    const int column = CorvelModule::LogGridItemColumn(name);
    if (column < 0)
        throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
    return column;
}

// The column is mapped back to its item to learn the field type, since the formatter must be told
// whether it handles a date. A column that maps to no item counts as not a date.
void setItemFormat(int item, const QString& format) {
    const int column = formatColumn(CorvelModule::QSOFieldName(item));
    const int shown = CorvelModule::LogGridColumnItem(column);
    const bool dateColumn =
        shown >= 0 && CorvelModule::QSOFieldType(shown) == static_cast<qint16>(dao::FieldType::Date);
    logPageDisplay().ColumnFormats.setNumberFormat(column, format, dateColumn);
}

// A whole number from a text, as the decimals boxes hold it.
bool readWholeNumber(const QString& text, int& value) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // Accepts "4" and "4.0" but not "4.5", an empty text or a number outside the 16-bit range. On
    // refusal value isn't touched, so the caller's default stands.
    if (!ok || d != static_cast<double>(static_cast<long long>(d)) || d < -32768 || d > 32767)
        return false;
    value = static_cast<int>(d);
    return true;
}

} // namespace

namespace CorvelModule {

// Decimals are held between 3 and 6, and an unreadable text counts as 3: "5" gives "  0.00000",
// "2" gives "  0.000" and "9" gives six zeros.
QString FrequencyFormat(const QString& decimalsText) {
    int decimals = 3;
    int typed = 0;
    if (readWholeNumber(decimalsText, typed))
        decimals = typed;
    decimals = qBound(3, decimals, 6);
    return QStringLiteral("  0.") + QStringLiteral("000000").left(decimals);
}

// Here the range is 0 to 6 with 0 as the default. Zero decimals need their own case, or the format
// would end in a bare point: "0" gives "  0", "2" gives "  0.00".
QString PowerFormat(const QString& decimalsText) {
    int decimals = 0;
    int typed = 0;
    if (readWholeNumber(decimalsText, typed))
        decimals = typed;
    decimals = qBound(0, decimals, 6);
    return decimals == 0 ? QStringLiteral("  0") : QStringLiteral("  0.") + QStringLiteral("000000").left(decimals);
}

void SetColumnAlignment(const QString& itemName, const QString& alignment) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        if (itemName.isEmpty())
            return;
        const QString upper = alignment.toUpper();
        // Right is the fallback for an empty or unknown alignment text; the comparison ignores
        // case.
        Qt::Alignment a = Qt::AlignRight;
        if (upper == QLatin1String("LEFT"))
            a = Qt::AlignLeft;
        else if (upper == QLatin1String("CENTER"))
            a = Qt::AlignHCenter;
        formatGrid().setColumnAlignment(formatColumn(itemName), a | Qt::AlignVCenter);
    });
}

void FormatLogGrid() {
    Common::ProcedureScope scope("CorvelModule");
    Common::DebugLog(QStringLiteral("CorvelModule.FormatLogGrid: start"));
    if (!LogOpen())
        return;
    platform::forms::DataGrid& g = formatGrid();
    LogPageDisplay& display = logPageDisplay();
    scope.step(0);
    // Declared outside the try blocks so that the handlers can log how far a loop got. It counts
    // items in some loops and layout rows or positions in others.
    int i = 0;
    try {
        scope.step(1);
        g.setCellTipDelay(100);
        // Everything is hidden first; otherwise a column dropped from the layout would stay
        // visible.
        for (i = 0; i < g.columnCount(); ++i)
            g.setColumnVisible(formatColumn(QSOFieldName(i)), false);
        scope.step(2);
        const std::vector<LogLayoutRow>& rows = LogLayoutArray();
        for (i = 0; i < static_cast<int>(rows.size()); ++i) {
            const LogLayoutRow& row = rows[i];
            if (!row[LayoutName].isEmpty()) {
                const int column = formatColumn(row[LayoutName]);
                g.setColumnVisible(column, true);
                g.setColumnCaption(column, row[LayoutCaption]);
            }
            // Stands outside the name check because SetColumnAlignment itself returns on an empty
            // name.
            SetColumnAlignment(row[LayoutName], row[LayoutAlignment]);
        }
        // GetFieldOrder gives the item at a position. If it returns 5 for position 0, the column
        // of item 5 goes leftmost. Hidden columns are placed too.
        for (i = 0; i < g.columnCount(); ++i)
            g.setColumnPosition(formatColumn(QSOFieldName(GetFieldOrder(i))), i);
        scope.step(3);
        g.setSplitAllowSizing(0, true);
        scope.step(5);
        const bool two = g.splitCount() > 1;
        for (i = 0; i < g.columnCount(); ++i) {
            const int column = formatColumn(QSOFieldName(i));
            // Widths are kept by item, not by position, so a column keeps its width when it is
            // moved.
            g.setColumnWidth(column, GetLogColumnWidth(i), two ? -1 : 0);
        }
    } catch (const std::exception& e) {
        scope.report(e);
        Common::WriteErrorLog(QStringLiteral("   I = ") + QString::number(i));
        Common::WriteErrorLog(QStringLiteral("  CorvelMain.LogGrid.Columns.Count = ") + QString::number(g.columnCount()));
        return;
    }
    // Starts as the three-decimal format because the blanking stage needs a value even when
    // reading the option fails. Such a failure is passed over and formatting goes on.
    QString frequencyFormat = FrequencyFormat(QString());
    try {
        scope.step(6);
        frequencyFormat = FrequencyFormat(Options::FreqDecimals());
        setItemFormat(Item::Freq, frequencyFormat);
        setItemFormat(Item::FREQ_RX, frequencyFormat);
    } catch (const std::exception&) {
    }
    // Stays empty if the setup call fails; the format stage still runs with it, and its error
    // report names it.
    QString dateTimeFormat;
    try {
        scope.step(7);
        dateTimeFormat = corvelSetup().GetDateTimeFormat();
    } catch (const std::exception&) {
    }
    // This list and the next are each used twice, for the display format and for the blank. An
    // item added to one gets both.
    static const int dateItems[] = {Item::QSLSDATE,
                                    Item::QSLRDATE,
                                    Item::APP_Varnoke_LotW_QSLSDATE,
                                    Item::APP_Varnoke_LotW_QSLRDATE,
                                    Item::APP_Varnoke_EQSL_QSLSDATE,
                                    Item::APP_Varnoke_EQSL_QSLRDATE,
                                    Item::APP_Varnoke_ClubLogDate,
                                    Item::APP_Varnoke_ClubLog_QSLRDate,
                                    Item::QRZcom_QSO_Upload_Date,
                                    Item::APP_Varnoke_QRZcom_QSLRDate};
    // These items use -1 for no value, so a real 0, such as a K index of 0, stays visible.
    static const int wholeItems[] = {Item::A_INDEX,   Item::K_INDEX,   Item::SFI,      Item::ANT_AZ,
                                     Item::ANT_EL,    Item::MAX_BURSTS, Item::NR_BURSTS, Item::NR_PINGS,
                                     Item::RX_PWR,    Item::APP_Varnoke_QSL_NUMBER};
    try {
        setItemFormat(Item::QSO_Begin, dateTimeFormat);
        scope.step(8);
        setItemFormat(Item::QSO_End, dateTimeFormat);
        scope.step(9);
        for (int item : dateItems)
            setItemFormat(item, PanelFormat::kShortDate);
        setItemFormat(Item::TX_Power, PowerFormat(Options::PowerDecimals()));
        for (int item : wholeItems)
            setItemFormat(item, QStringLiteral("###0"));
        setItemFormat(Item::DISTANCE, LogGridRules::kFormatTextEvent);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(" format error: ") + dateTimeFormat);
        return;
    }
    try {
        // Built with the same short date format as the date columns, so that the blanked text
        // matches what a missing date looks like there.
        const QString noDate = PanelFormat::FormatDate(platform::ole::kNoDate, PanelFormat::kShortDate);
        for (i = 0; i < g.columnCount(); ++i) {
            QString value;
            bool blanked = true;
            if (i == Item::Freq || i == Item::FREQ_RX)
                value = frequencyFormat;
            else if (std::find(std::begin(dateItems), std::end(dateItems), i) != std::end(dateItems))
                value = noDate;
            else if (i == Item::TX_Power || i == Item::DISTANCE)
                value = QStringLiteral("0");
            else if (std::find(std::begin(wholeItems), std::end(wholeItems), i) != std::end(wholeItems))
                value = QStringLiteral("-1");
            else
                blanked = false;
            if (!blanked)
                continue;
            const int column = formatColumn(QSOFieldName(i));
            // The old value items go first because this runs after each re-opening. Without the
            // clearing, entries would pile up, and after a change from 3 to 4 decimals the "
            // 0.000" entry would remain beside "  0.0000".
            display.ColumnFormats.setTranslate(column, true);
            display.ColumnFormats.clearValueItems(column);
            display.ColumnFormats.addValueItem(column, value, QString());
        }
        scope.step(10);
        // Waits until the columns have their final order, visibility and widths, on which the
        // scroll position depends.
        RestoreHorizontalScroll();
        if (Options::IncludeEntityNameCheck())
            RestoreEntityNames();
        g.repaintRows();
    } catch (const std::exception& e) {
        scope.report(e);
        Common::WriteErrorLog(QStringLiteral("   I = ") + QString::number(i));
        Common::WriteErrorLog(QStringLiteral("  CorvelMain.LogGrid.Columns.Count = ") + QString::number(g.columnCount()));
        return;
    }
    Common::DebugLog(QStringLiteral("CorvelModule.FormatLogGrid: complete"));
}

} // namespace CorvelModule
