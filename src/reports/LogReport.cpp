/*
 * Writes the Log Page Display to a text file as columns of fixed width. GenerateLogReport takes
 * the columns from LogReportLink, adjusts some widths, fills a CellRules from the options and the
 * column formats, and then walks a clone of the display. For each row, cellText turns an item into
 * text and cell brings that text to the column's width. Cells are joined without a separator, so
 * the line-up of the columns rests on cell alone. The report file is shared through TheReportFile,
 * so a run that has opened it must also close it, on failure too.
 */
#include "reports/LogReport.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ReportFiles.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"

#include <QStringList>

#include <cmath>

// Each width is the larger of the name's length and the field size, held to 40: a name of 8
// characters gives 40 with a field of 255, and 8 with a field of 4.
std::vector<LogReportLink::Column> LogReportLink::ShownColumns() {
    std::vector<Column> columns;
    for (int item = 0; item < Item::Count; ++item) {
        const QString name = CorvelModule::QSOFieldName(item);
        const int width = std::max<int>(static_cast<int>(name.size()), CorvelModule::QSOFieldSize(item));
        columns.push_back({item, name, std::min(width, 40), 0, QString()});
    }
    return columns;
}

namespace logreport {

// The text in a cell of the width: a text as long as the width or longer
// is cut to it (in characters, a surrogate pair being one); a shorter one
// is padded by the report frame's alignment rule.
QString cell(const QString& text, int width, int alignment) {
    // units counts UTF-16 code units, which the cut needs, while characters counts what the width
    // allows. A surrogate pair adds two to the first and one to the second, so the cut cannot fall
    // inside a pair.
    qsizetype units = 0;
    int characters = 0;
    while (units < text.size() && characters < width) {
        units += text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate() ? 2 : 1;
        ++characters;
    }
    // A text of exactly the width is returned whole, and a width of 0 gives an empty cell. At
    // width 5, "ABCDEFG" becomes "ABCDE", while "ABC" goes on to be padded.
    if (units < text.size() || characters == width)
        return text.left(units);
    return CorvelModule::AlignText(alignment, text, width);
}

// The length of the longest entity name (entity codes 1-1000).
int longestEntityName() {
    // This makes 1000 lookups, so it belongs in the setup of the columns and not in the loop over
    // the rows.
    int longest = 0;
    for (int code = 1; code <= 1000; ++code)
        longest = std::max(longest, static_cast<int>(CorvelModule::GetDXCCEntity(QString::number(code)).size()));
    return longest;
}

// What one run reads once: the options and the number formats.
struct CellRules {
    bool entityNames = false;
    bool seconds = false;
    bool miles = false;
    QString freqFormat;
    QString powerFormat;
};

// An item's value as a number; 0 when it is none.
double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// What a QSO's item shows in the report.
QString cellText(const dao::Recordset& rs, int item, const CellRules& rules) {
    const QString text = CorvelModule::GetQSOField(rs, item);
    switch (item) {
    case Item::DXCCPrefix:
        if (!rules.entityNames)
            return text;
        // The entity's name comes from a second field of the row, so GenerateLogReport has to put
        // the entity code among the fields it reads.
        return text + QStringLiteral(" - ") + CorvelModule::GetDXCCEntity(CorvelModule::GetQSOField(rs, Item::DXCCID));
    case Item::DXCCID: {
        // The code is rounded to a whole number and filled with zeros to three digits: 5 starts
        // with "005 - ", and an empty item gives "000 - [none]".
        const int code = static_cast<int>(std::nearbyint(numberOf(text)));
        const QString entity = code == 0 ? QStringLiteral("[none]") : CorvelModule::GetDXCCEntity(QString::number(code));
        return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')) + QStringLiteral(" - ") + entity;
    }
    case Item::Freq:
    case Item::FREQ_RX:
    case Item::TX_Power: {
        const double value = numberOf(text);
        // Zero stands for nothing to show, so an empty or unreadable value leaves a blank cell
        // instead of a formatted 0.
        if (value == 0)
            return QString();
        const QString& format = item == Item::TX_Power ? rules.powerFormat : rules.freqFormat;
        // A column without a number format shows the stored text.
        return format.isEmpty() ? text : PanelFormat::FormatNumberAmongLiterals(value, format);
    }
    case Item::DISTANCE: {
        const double km = numberOf(text);
        if (km == 0)
            return QString();
        // The stored distance is in kilometres: 100 becomes 62.1371 miles and is shown with one
        // decimal as 62.1.
        return PanelFormat::FormatNumber(rules.miles ? km * 0.621371 : km, QStringLiteral("#.0"));
    }
    default:
        break;
    }
    const qint16 type = CorvelModule::QSOFieldType(item);
    if (type == CorvelModule::kDateType) {
        // The date is taken from the recordset as a number, not from the item's text. A null
        // leaves ok false and so shows question marks, just as an unreadable value does.
        const dao::Value value = rs.value(CorvelModule::QSOFieldName(item));
        bool ok = false;
        const double date = value.isNull() ? 0 : value.toDouble(&ok);
        const bool qsoTime = item == Item::QSO_Begin || item == Item::QSO_End;
        if (!ok)
            return qsoTime ? QStringLiteral("??.??") : QStringLiteral("?");
        if (qsoTime)
            return CorvelModule::ReportDateFormat(date, rules.seconds ? QStringLiteral(" hh:nn:ss")
                                                                      : QStringLiteral(" hh:nn"));
        // 4000-01-01 is the log's value for "no date".
        if (date == platform::ole::kNoDate)
            return QString();
        return CorvelModule::ReportDateFormat(date, QString());
    }
    // A floating-point 0 and a long -1 are shown as blanks, but a long 0 stays visible.
    if ((type == CorvelModule::kDoubleType || type == CorvelModule::kSingleType) && numberOf(text) == 0)
        return QString();
    if (type == CorvelModule::kLongType && text == QStringLiteral("-1"))
        return QString();
    return text;
}

} // namespace logreport

namespace CorvelModule {

// The floor drops the time of day, so 45000.25 and 45000.75 give the same pathname: two reports
// for one callsign on one day share a file.
QString LogReportPathname(const QString& callsign, double date) {
    return ReportFolderName() + QLatin1Char('/') + Common::Safefilename(callsign) + QStringLiteral(" Log ") +
           platform::ole::isoDate(std::floor(date)) + QStringLiteral(".txt");
}

// With a digit of 120 twips, 960 gives 8 and then 9. A width of 900 gives 7.5 and then 8.5, which
// goes to 8, while 1020 gives 9.5, which goes to 10.
int LogReportColumnWidth(double twips, double digitTwips) {
    // Without a usable digit width there is nothing to divide by, so the column gets one
    // character.
    if (digitTwips <= 0)
        return 1;
    // Both roundings go to the even neighbour on a half (the default mode).
    return static_cast<int>(std::nearbyint(std::nearbyint(twips) / digitTwips + 1));
}

void GenerateLogReport(const QString& pathname, double reportDate) {
    LogReportLink& link = Link<LogReportLink>::current();
    // True only between opening and closing the report file, so the failure path knows whether
    // there is a file to close.
    bool opened = false;
    dao::Recordset clone;
    try {
        dao::Recordset& display = LogDisplayRecordset();
        // Checked before the file is opened, so an empty display does not touch a report that
        // already exists.
        if (!display.isOpen() || display.recordCount() == 0)
            return;
        if (!OpenReportFile(pathname)) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                                    QStringLiteral(" for output; a log report cannot be generated"),
                                                platform::vbOKOnly, GetProgramName());
            return;
        }
        opened = true;
        // Has to come before the row loop, which would stop at once on an abort left by an earlier
        // operation.
        ClearAbortLogReport();
        ReportFile& out = TheReportFile();
        const QString filter = LogRecordset().isOpen() ? LogRecordset().filter() : QString();
        const QString sort = LogRecordset().isOpen() ? LogRecordset().sort() : QString();
        out.writeLine(Options::MyCallsign().toUpper() + QStringLiteral(" Log Report ") +
                      ReportDateFormat(reportDate, QString()));
        out.writeLine(QString());
        out.writeLine(QStringLiteral("   Filter: ") + (filter.isEmpty() ? QStringLiteral("none") : filter));
        out.writeLine(QStringLiteral("   Sort:   ") + sort);
        out.writeLine(QString());
        out.writeLine(QString());

        // The options are read once, before the rows, so one set of rules holds for the whole
        // report even if an option changes meanwhile.
        logreport::CellRules rules;
        rules.entityNames = Options::IncludeEntityNameCheck();
        rules.seconds = Options::DisplaySecondsCheckbox();
        rules.miles = Options::DistanceUnit() == 0;
        std::vector<LogReportLink::Column> columns = link.ShownColumns();
        QString line;
        for (LogReportLink::Column& column : columns) {
            if (column.item == Item::QSO_Begin || column.item == Item::QSO_End)
                column.width = 22;
            else if (column.item == Item::DXCCID)
                column.width = logreport::longestEntityName() + 8;
            else if (column.item == Item::Freq)
                rules.freqFormat = column.numberFormat;
            else if (column.item == Item::TX_Power)
                rules.powerFormat = column.numberFormat;
            else if (column.item == Item::FREQ_RX && rules.freqFormat.isEmpty())
                rules.freqFormat = column.numberFormat;
            line += logreport::cell(column.caption, column.width, column.alignment);
        }
        out.writeLine(line);

        const int count = display.recordCount();
        ReportRun run(QStringLiteral("Generating Log Report (") + QString::number(count) + QStringLiteral(" QSOs)"),
                      QStringLiteral("Progress of Log Report generation"));
        // Walking a clone leaves the current record of the display where it is.
        clone = display.clone();
        // Only the shown items' fields, and the entity code the prefix column names.
        QStringList readFields;
        for (const LogReportLink::Column& column : columns) {
            if (column.item < 0 || column.item >= Item::Count)
                continue;
            readFields << QSOFieldName(column.item);
            if (column.item == Item::DXCCPrefix && rules.entityNames)
                readFields << QSOFieldName(Item::DXCCID);
        }
        // If cellText comes to use a further field for some item, that field has to be added to
        // this list as well.
        clone.setReadFields(readFields);
        if (clone.recordCount() > 0)
            clone.moveFirst();
        qint64 written = 0;
        while (!clone.eof() && !GetAbortLogReport()) {
            // A row passed over here is not counted in written.
            if (!clone.rowStored()) { // deleted behind the display
                clone.moveNext();
                continue;
            }
            line.clear();
            for (const LogReportLink::Column& column : columns)
                line += logreport::cell(logreport::cellText(clone, column.item, rules), column.width, column.alignment);
            out.writeLine(line);
            ++written;
            clone.moveNext();
            // The total is read again for each row because the display may change or close during
            // the run; once it is closed, the count taken at the start is used.
            run.progress(written, display.isOpen() ? display.recordCount() : count);
        }
        clone.close();
        // An aborted run comes through here too, so its file is closed in the same way, holding
        // the rows written up to then.
        CloseReportFile(pathname);
        // From here on, a failure in the remaining steps must not close the file a second time.
        opened = false;
        run.end();
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GenerateLogReport"));
        // A failure during this cleanup is dropped; the one that caused it has already been
        // reported.
        try {
            if (clone.isOpen())
                clone.close();
            // What was written stays; the file is not opened for the operator.
            if (opened)
                TheReportFile().close();
        } catch (...) {
        }
    }
}

} // namespace CorvelModule
