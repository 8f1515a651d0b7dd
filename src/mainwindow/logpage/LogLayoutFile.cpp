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

const QString kCRLF = QStringLiteral("\r\n");

// The entries of an order or widths line; false when one is empty or more
// than the grid's columns are given.
bool splitNumbers(const QString& line, QStringList& entries) {
    entries = (line + QLatin1Char(',')).split(QLatin1Char(','));
    entries.removeLast();
    if (entries.size() > CorvelModule::kQSOFieldCount)
        return false;
    for (const QString& entry : entries)
        if (entry.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

namespace CorvelModule {

QString DecodeLogLayoutFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QString LogLayoutFileText(const LogLayoutFileContent& content, const QStringList& widthTexts) {
    QStringList order;
    for (int item : content.order)
        order << QString::number(item);
    QString text = order.join(QLatin1Char(',')) + kCRLF + widthTexts.join(QLatin1Char(',')) + kCRLF;
    for (const LogLayoutRow& row : content.rows)
        text += DDECommon::EncodeField(QStringLiteral("Name"), row[LayoutName]) +
                DDECommon::EncodeField(QStringLiteral("Caption"), row[LayoutCaption]) +
                DDECommon::EncodeField(QStringLiteral("Alignment"), row[LayoutAlignment]) + kCRLF;
    return text;
}

bool ParseLogLayoutFile(const QString& text, LogLayoutFileContent& content) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The last line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 2)
        return false;
    QStringList entries;
    if (!splitNumbers(lines[0], entries))
        return false;
    content.order.clear();
    for (const QString& entry : entries) {
        bool ok = false;
        const int item = entry.trimmed().toInt(&ok);
        if (!ok)
            return false;
        content.order.push_back(item);
    }
    const bool shortOrder = entries.size() < kQSOFieldCount;
    for (int k = static_cast<int>(content.order.size()); k < kQSOFieldCount; ++k)
        content.order.push_back(k);
    // The order must name every item once.
    const std::set<int> items(content.order.begin(), content.order.end());
    if (static_cast<int>(items.size()) != kQSOFieldCount || *items.begin() != 0 || *items.rbegin() != kQSOFieldCount - 1)
        return false;
    if (!splitNumbers(lines[1], entries))
        return false;
    content.widths.clear();
    for (const QString& entry : entries) {
        bool ok = false;
        const double width = entry.trimmed().toDouble(&ok);
        if (!ok || std::fabs(width) > 32767)
            return false;
        content.widths.push_back(static_cast<int>(std::nearbyint(width)));
    }
    // Fewer widths than items: the file of a log with fewer items, whose
    // order line is short too; a short widths line alone is damage.
    if (entries.size() < kQSOFieldCount && !shortOrder)
        return false;
    for (int i = static_cast<int>(content.widths.size()); i < kQSOFieldCount; ++i)
        content.widths.push_back(0);
    content.incomplete = shortOrder || entries.size() < kQSOFieldCount;
    content.rows.clear();
    for (int l = 2; l < lines.size(); ++l) {
        const DDECommon::RecordFields fields = DDECommon::ParseFields(lines[l]);
        content.rows.push_back(
            {DDECommon::FieldValue(fields, 1), DDECommon::FieldValue(fields, 2), DDECommon::FieldValue(fields, 3)});
    }
    // A row without a name ends the rows kept in the settings: the rows
    // after it would be lost at the next log open.
    for (size_t r = 0; r + 1 < content.rows.size(); ++r)
        if (content.rows[r][LayoutName].isEmpty())
            for (size_t later = r + 1; later < content.rows.size(); ++later)
                if (!content.rows[later][LayoutName].isEmpty())
                    return false;
    return true;
}

void SaveLogConfiguration() {
    const QString filename = corvelSetup().LogPageConfigurationFilename.text();
    Common::ProcedureScope scope("CorvelModule");
    scope.step(0);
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
        scope.step(3);
        LogLayoutFileContent content;
        for (int k = 0; k < kQSOFieldCount; ++k)
            content.order.push_back(GetFieldOrder(k));
        scope.step(4);
        platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
        QStringList widths;
        for (int item = 0; item < kQSOFieldCount; ++item) {
            const int column = LogGridItemColumn(QSOFieldName(item));
            if (column < 0)
                throw platform::Error(3265, QStringLiteral("Item not found in this collection."));
            widths << QString::number(static_cast<float>(grid.columnWidth(column)), 'g', 7);
        }
        scope.step(5);
        content.rows = LogLayoutArray();
        const QString text = LogLayoutFileText(content, widths);
        Common::DebugLog(QStringLiteral("CorvelModule.SaveLogConfiguration: ") + text);
        scope.step(1);
        QFile file(filename);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::Error(75, QStringLiteral("Path/File access error"));
        scope.step(2);
        // The single-byte code page where it holds every character.
        const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
        const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
        if (file.write(bytes) != bytes.size())
            throw platform::Error(61, QStringLiteral("Disk full"));
        scope.step(6);
        file.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.reportText() +
                                   QStringLiteral(", Filename = ") + filename + QStringLiteral(", theFile = 1"));
    }
}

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
        SetLogLayoutArrayDepth(-1);
        QFile file(filename);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(75, QStringLiteral("Path/File access error"));
        const QString text = DecodeLogLayoutFile(file.readAll());
        file.close();
        LogLayoutFileContent content;
        if (!ParseLogLayoutFile(text, content)) {
            Common::DebugLog(QStringLiteral("CorvelModule.LoadLogConfiguration: bad format"));
            platform::Dialogs::current().msgBox(
                filename + QStringLiteral(" does not contain a valid Log Page Display layout; the default layout will be used"),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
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
            if (column >= 0)
                grid.setColumnWidth(column, content.widths[item]);
        }
        SaveLogGridColumnWidths();
        LogLayoutArray() = content.rows;
        SetLogLayoutArrayDepth(static_cast<int>(content.rows.size()) - 1);
        for (const LogLayoutRow& row : content.rows)
            Common::DebugLog(QStringLiteral("   Name = ") + row[LayoutName] + QStringLiteral(", Caption = ") +
                             row[LayoutCaption] + QStringLiteral(", Align = ") + row[LayoutAlignment]);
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
