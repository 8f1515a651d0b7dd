// The layout file: a whole Log Page Display layout (column order, widths and
// layout rows) in a text file of its own.
#include "mainwindow/logpage/LogPageLayout.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDECommon.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/Error.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Writes and reads the layout file: a line of field order numbers, a line of column widths, then
// one line of encoded fields for each layout row. SaveLogConfiguration gathers these from the
// field order, the log grid and LogLayoutArray. LoadLogConfiguration decodes the bytes, lets
// ParseLogLayoutFile fill a LogLayoutFileContent, and only then changes the order, widths and rows
// in use. Content that fails to parse leads to the default layout, while merely short number lines
// are filled up. Both number lines run by item or position index up to kQSOFieldCount.
const QString kCRLF = QStringLiteral("\r\n");

// The pieces of an order or widths line, split at every ",".
QStringList splitNumbers(const QString& line) {
    // The added comma yields a last empty piece, which is removed again: "1,2" gives "1" and "2",
    // and "1,2," gives "1", "2" and "". An empty line gives one empty piece, which the parser
    // rejects as a number.
    QStringList entries = (line + QLatin1Char(',')).split(QLatin1Char(','));
    entries.removeLast();
    return entries;
}

} // namespace

namespace CorvelModule {

QString DecodeLogLayoutFile(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end count as an error too. A single-byte "é"
    // followed by a plain letter is not valid UTF-8, so such a file falls through to Latin-1; pure
    // ASCII reads the same either way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// On false the content still holds what was read up to the bad piece, which LoadLogConfiguration
// uses. A bad width or a missing second line therefore leaves a full order behind. A file without
// layout rows is valid.
bool ParseLogLayoutFile(const QString& text, LogLayoutFileContent& content) {
    content = LogLayoutFileContent();
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The last line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return false;
    // The order and the widths are taken one number after the other: those
    // read before a bad one stay with the caller.
    // An empty piece (a trailing "," too) or more numbers than columns
    // is a bad format.
    QStringList entries = splitNumbers(lines[0]);
    for (const QString& entry : entries) {
        bool ok = false;
        const int item = entry.trimmed().toInt(&ok);
        if (!ok || content.order.size() == static_cast<size_t>(kQSOFieldCount))
            return false;
        content.order.push_back(item);
    }
    const bool shortOrder = entries.size() < kQSOFieldCount;
    // Positions the line does not cover get their own index: "2,0,1" goes on with 3, 4, 5 and so
    // on. Callers can then index the order up to kQSOFieldCount.
    for (int k = static_cast<int>(content.order.size()); k < kQSOFieldCount; ++k)
        content.order.push_back(k);
    if (lines.size() < 2)
        return false;
    entries = splitNumbers(lines[1]);
    for (const QString& entry : entries) {
        bool ok = false;
        const double width = entry.trimmed().toDouble(&ok);
        if (!ok || std::fabs(width) > 32767 || content.widths.size() == static_cast<size_t>(kQSOFieldCount))
            return false;
        // Widths may carry decimals, as the file is written from floating-point values. In the
        // default rounding mode halves go to the even number: 1200.5 becomes 1200 and 1201.5
        // becomes 1202.
        content.widths.push_back(static_cast<int>(std::nearbyint(width)));
    }
    const bool shortWidths = entries.size() < kQSOFieldCount;
    for (int i = static_cast<int>(content.widths.size()); i < kQSOFieldCount; ++i)
        content.widths.push_back(0);
    // Tells the loader that numbers were filled in, so that it can write the file again in full.
    content.incomplete = shortOrder || shortWidths;
    for (int l = 2; l < lines.size(); ++l) {
        const DDECommon::RecordFields fields = DDECommon::ParseFields(lines[l]);
        // The values are taken by position, so SaveLogConfiguration must keep writing Name,
        // Caption and Alignment in this order.
        content.rows.push_back(
            {DDECommon::FieldValue(fields, 1), DDECommon::FieldValue(fields, 2), DDECommon::FieldValue(fields, 3)});
    }
    return true;
}

void SaveLogConfiguration() {
    const QString filename = corvelSetup().LogPageConfigurationFilename.text();
    Common::ProcedureScope scope("CorvelModule");
    try {
        if (filename.isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("no filename specified"), platform::vbOKOnly,
                                                QStringLiteral("Varnoke"));
            return;
        }
        if (!QDir(Common::ContainingDirectory(filename)).exists()) {
            platform::Dialogs::current().msgBox(QStringLiteral("the specified folder does not exist"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return;
        }
        // The single-byte code page where the rows hold no other character
        // (the numbers are digits alone).
        const std::vector<LogLayoutRow>& rows = LogLayoutArray();
        // Decided once for the whole file, since the decoder applies one encoding to all of its
        // bytes. A caption "Größe" keeps it single-byte; one "Ω" in a single cell turns every line
        // to UTF-8.
        const bool latin1 = std::all_of(rows.begin(), rows.end(), [](const LogLayoutRow& row) {
            return std::all_of(row.begin(), row.end(), [](const QString& cell) {
                return std::all_of(cell.begin(), cell.end(), [](QChar c) { return c.unicode() < 256; });
            });
        });
        scope.step(1);
        QFile file(filename);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::Error(75, QStringLiteral("Path/File access error"));
        scope.step(2);
        // Each line goes to the file as it is made: a failure leaves the
        // lines before it written.
        auto writeLine = [&](const QString& line) {
            const QByteArray bytes = (latin1 ? line.toLatin1() : line.toUtf8()) + QByteArrayLiteral("\r\n");
            if (file.write(bytes) != bytes.size())
                throw platform::Error(61, QStringLiteral("Disk full"));
        };
        scope.step(3);
        QStringList order;
        for (int k = 0; k < kQSOFieldCount; ++k)
            order << QString::number(GetFieldOrder(k));
        const QString orderLine = order.join(QLatin1Char(','));
        writeLine(orderLine);
        Common::DebugLog(QStringLiteral("CorvelModule.SaveLogConfiguration: ") + orderLine);
        scope.step(4);
        platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
        QStringList widths;
        for (int item = 0; item < kQSOFieldCount; ++item) {
            // The widths are listed by item and not by the column's place in the grid, because the
            // loader assigns them by item. A missing column stops the save, as skipping it would
            // shift all the widths after it.
            const int column = LogGridItemColumn(QSOFieldName(item));
            if (column < 0)
                throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
            // QString::number writes a decimal point whatever the locale, so a fraction cannot be
            // mistaken for the separating comma.
            widths << QString::number(static_cast<float>(grid.columnWidth(column)), 'g', 7);
        }
        const QString widthsLine = widths.join(QLatin1Char(','));
        writeLine(widthsLine);
        Common::DebugLog(QStringLiteral("CorvelModule.SaveLogConfiguration: ") + widthsLine);
        scope.step(5);
        for (const LogLayoutRow& row : rows) {
            const QString rowLine = DDECommon::EncodeField(QStringLiteral("Name"), row[LayoutName]) +
                                    DDECommon::EncodeField(QStringLiteral("Caption"), row[LayoutCaption]) +
                                    DDECommon::EncodeField(QStringLiteral("Alignment"), row[LayoutAlignment]);
            writeLine(rowLine);
            Common::DebugLog(QStringLiteral("CorvelModule.SaveLogConfiguration: ") + rowLine);
        }
        scope.step(6);
        file.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.reportText() +
                                   QStringLiteral(", Filename = ") + filename + QStringLiteral(", theFile = 1"));
    }
}

// True only when the file's own layout is in use. False covers no filename, no such file, a bad
// format (the default layout is then in place) and a failure that was reported.
bool LoadLogConfiguration() {
    Common::ProcedureScope scope("CorvelModule");
    const QString filename = corvelSetup().LogPageConfigurationFilename.text();
    try {
        if (filename.isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("no filename specified"), platform::vbOKOnly,
                                                QStringLiteral("Varnoke"));
            return false;
        }
        if (!QFileInfo(filename).isFile()) {
            platform::Dialogs::current().msgBox(QStringLiteral("the specified file does not exist"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return false;
        }
        // A depth of -1 stands for no rows, in keeping with the row count less one.
        SetLogLayoutArrayDepth(-1);
        QFile file(filename);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(75, QStringLiteral("Path/File access error"));
        const QString text = DecodeLogLayoutFile(file.readAll());
        file.close();
        LogLayoutFileContent content;
        if (!ParseLogLayoutFile(text, content)) {
            // What was read before the bad piece stays until the default
            // layout takes the order from the grid.
            for (size_t k = 0; k < content.order.size(); ++k)
                SetFieldOrder(static_cast<int>(k), content.order[k]);
            for (size_t item = 0; item < content.widths.size(); ++item) {
                SetLogColumnWidth(static_cast<int>(item), content.widths[item]);
                const int column = LogGridItemColumn(QSOFieldName(static_cast<int>(item)));
                if (column >= 0)
                    logPageDisplay().LogGrid.setColumnWidth(column, content.widths[item]);
            }
            Common::DebugLog(QStringLiteral("CorvelModule.LoadLogConfiguration: bad format"));
            platform::Dialogs::current().msgBox(
                filename + QStringLiteral(" does not contain a valid Log Page Display layout; the default layout will be used"),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
            // The rows are emptied first so that the default layout is not built on those of the
            // former one.
            LogLayoutArray().clear();
            CreateDefaultLayout();
            return false;
        }
        for (int k = 0; k < kQSOFieldCount; ++k)
            SetFieldOrder(k, content.order[k]);
        platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
        for (int item = 0; item < kQSOFieldCount; ++item) {
            SetLogColumnWidth(item, content.widths[item]);
            const int column = LogGridItemColumn(QSOFieldName(item));
            // A width without a grid column is still recorded for its item; here a missing column
            // is passed over, whereas saving treats it as an error.
            if (column >= 0)
                grid.setColumnWidth(column, content.widths[item]);
        }
        SaveLogGridColumnWidths();
        LogLayoutArray() = content.rows;
        SetLogLayoutArrayDepth(static_cast<int>(content.rows.size()) - 1);
        for (const LogLayoutRow& row : content.rows)
            Common::DebugLog(QStringLiteral("   Name = ") + row[LayoutName] + QStringLiteral(", Caption = ") +
                             row[LayoutCaption] + QStringLiteral(", Align = ") + row[LayoutAlignment]);
        // This has to come last, since saving reads the order, grid widths and rows set above. A
        // failed rewrite is reported by SaveLogConfiguration itself and does not change the
        // result, because the layout is already loaded.
        if (content.incomplete && Options::AutoLayoutUpdate() &&
            QDir(Common::ContainingDirectory(filename)).exists())
            SaveLogConfiguration();
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

} // namespace CorvelModule
