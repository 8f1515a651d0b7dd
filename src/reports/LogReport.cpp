#include "reports/LogReport.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/FieldDefinitions.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/EntityDatabase.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

std::vector<LogReportLink::Column> LogReportLink::ShownColumns() {
    std::vector<Column> columns;
    for (int item = 0; item < Item::Count; ++item) {
        const QString name = CorvelModule::QSOFieldName(item);
        const int width = std::max<int>(static_cast<int>(name.size()), CorvelModule::QSOFieldSize(item));
        columns.push_back({item, name, std::min(width, 40), 0});
    }
    return columns;
}

namespace {

// The text aligned in a cell of the width; a longer text is cut to it.
QString reportCell(const QString& text, int width, int alignment) {
    if (text.size() >= width)
        return text.left(width);
    const auto blanks = static_cast<int>(width - text.size());
    switch (alignment) {
    case 1:
        return QString(blanks, QLatin1Char(' ')) + text;
    case 2:
        return QString(blanks / 2, QLatin1Char(' ')) + text + QString(blanks - blanks / 2, QLatin1Char(' '));
    default:
        return text + QString(blanks, QLatin1Char(' '));
    }
}

// The length of the longest entity name (entity codes 1-1000).
int longestEntityName() {
    int longest = 0;
    for (int code = 1; code <= 1000; ++code)
        longest = std::max(longest, static_cast<int>(CorvelModule::GetDXCCEntity(QString::number(code)).size()));
    return longest;
}

// What a QSO's item shows in the report.
QString reportText(const dao::Recordset& rs, int item) {
    const QString text = CorvelModule::GetQSOField(rs, item);
    const qint16 type = CorvelModule::QSOFieldType(item);
    if (item == Item::DXCCID) {
        const int code = static_cast<int>(std::nearbyint(text.toDouble()));
        const QString entity = code == 0 ? QStringLiteral("[none]") : CorvelModule::GetDXCCEntity(QString::number(code));
        return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')) + QStringLiteral(" - ") + entity;
    }
    if (type == CorvelModule::kDateType) {
        const dao::Value value = rs.value(CorvelModule::QSOFieldName(item));
        bool ok = false;
        const double date = value.isNull() ? 0 : value.toDouble(&ok);
        const bool qsoTime = item == Item::QSO_Begin || item == Item::QSO_End;
        if (!ok)
            return qsoTime ? QStringLiteral("??.??") : QStringLiteral("?");
        // 4000-01-01 is the log's value for "no date".
        if (!qsoTime && date == platform::ole::kNoDate)
            return QString();
        return CorvelModule::ReportDateFormat(date, qsoTime ? QStringLiteral("hh:nn") : QString());
    }
    if ((type == CorvelModule::kDoubleType || type == CorvelModule::kSingleType) && text.toDouble() == 0)
        return QString();
    if (type == CorvelModule::kLongType && text == QStringLiteral("-1"))
        return QString();
    return text;
}

} // namespace

namespace CorvelModule {

QString LogReportPathname(const QString& callsign, double date) {
    return ReportFolderName() + QLatin1Char('/') + Common::Safefilename(callsign) + QStringLiteral(" Log ") +
           platform::ole::isoDate(std::floor(date)) + QStringLiteral(".txt");
}

void GenerateLogReport(const QString& pathname, double reportDate) {
    LogReportLink& link = Link<LogReportLink>::current();
    bool progressShown = false;
    dao::Recordset clone;
    try {
        dao::Recordset& display = LogDisplayRecordset();
        if (!display.isOpen() || display.recordCount() == 0)
            return;
        QFile file(pathname);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                                    QStringLiteral(" for output; a log report cannot be generated"),
                                                platform::vbOKOnly, GetProgramName());
            return;
        }
        ClearAbortLogReport();
        QTextStream out(&file);
        const QString filter = LogRecordset().isOpen() ? LogRecordset().filter() : QString();
        const QString sort = LogRecordset().isOpen() ? LogRecordset().sort() : QString();
        out << Options::MyCallsign().toUpper() << " Log Report " << ReportDateFormat(reportDate, QString()) << '\n'
            << '\n'
            << "   Filter: " << (filter.isEmpty() ? QStringLiteral("none") : filter) << '\n'
            << "   Sort:   " << sort << '\n'
            << '\n'
            << '\n';

        std::vector<LogReportLink::Column> columns = link.ShownColumns();
        for (LogReportLink::Column& column : columns) {
            if (column.item == Item::QSO_Begin || column.item == Item::QSO_End)
                column.width = 22;
            else if (column.item == Item::DXCCID)
                column.width = longestEntityName() + 8;
            out << reportCell(column.caption, column.width, column.alignment);
        }
        out << '\n';

        const int count = display.recordCount();
        link.ShowLogReportProgress(count);
        progressShown = true;
        clone = display.clone();
        if (clone.recordCount() > 0)
            clone.moveFirst();
        int written = 0;
        while (!clone.eof() && !GetAbortLogReport()) {
            for (const LogReportLink::Column& column : columns)
                out << reportCell(reportText(clone, column.item), column.width, column.alignment);
            out << '\n';
            ++written;
            const int now = std::max(1, display.isOpen() ? display.recordCount() : count);
            link.SetLogReportProgress(std::min(1000, written * 1000 / now));
            clone.moveNext();
            platform::forms::doEvents();
        }
        clone.close();
        out.flush();
        file.close();
        link.HideLogReportProgress();
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GenerateLogReport"));
        try {
            if (clone.isOpen())
                clone.close();
            if (progressShown)
                link.HideLogReportProgress();
        } catch (...) {
        }
    }
}

} // namespace CorvelModule
