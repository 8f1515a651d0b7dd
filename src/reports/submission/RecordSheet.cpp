/*
 * Lays out record sheets: a five-line header, numbered QSO lines in fixed columns, and a form feed
 * when a page is full. RecordSheet counts the lines and calls back for the header and the page
 * limit, so one class serves sheets with different titles. Its start() has to come before the
 * first writeQSOLine, since it writes the first page's header.
 */
#include "reports/submission/RecordSheet.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/Items.h"
#include "platform/core/OleDate.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"

namespace CorvelModule {

namespace {

// Has to equal the number of lines WriteRecordSheetHeader writes: the header callback returns
// nothing, so the page count relies on this constant.
constexpr int kHeaderLines = 5;
constexpr int kDefaultLinesPerPage = 30;

// dd-mm-yyyy of a QSO_Begin text; blanks of the same width when it is no date.
QString SheetDate(const QString& begin) {
    double date = 0;
    if (!platform::ole::parse(begin, date))
        return QString(10, QLatin1Char(' '));
    const platform::ole::DateParts p = platform::ole::toParts(date);
    return QStringLiteral("%1-%2-%3")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.year, 4, 10, QLatin1Char('0'));
}

} // namespace

QString RecordSheetLinesPerPageText() { return Options::RecordSheetLPP(); }

qint16 WriteRecordSheetHeader(ReportFile& file, const QString& title, double date, bool withGroup,
                              const QString& traceName) {
    try {
        // The title carries its own blank at each end, as nothing is put between the three parts.
        file.writeLine(Options::MyCallsign().toUpper() + title + ReportDateFormat(date, QString()));
        file.writeLine(QString());
        file.writeLine(QString());
        QString captions = QStringLiteral("       Call              QSO Date       Band   Mode");
        if (withGroup)
            captions += QStringLiteral("      Group");
        file.writeLine(captions + QStringLiteral("   Entity"));
        file.writeLine(QString());
        return 5;
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName);
        return 0;
    }
}

qint16 PrintDXCCCardRecordSheetHeader(double& date) {
    return WriteRecordSheetHeader(TheReportFile(), QStringLiteral(" DXCC QSL Card Record Sheet "), date, true,
                                  QStringLiteral("CorvelModule.PrintDXCCCardRecordSheetHeader"));
}

qint16 PrintLotWRecordSheetHeader(double& date) {
    return WriteRecordSheetHeader(TheReportFile(), QStringLiteral(" DXCC LotW Record Sheet "), date, false,
                                  QStringLiteral("CorvelModule.PrintLotWRecordSheetHeader"));
}

RecordSheet::RecordSheet(ReportFile& file, std::function<void()> writeHeader,
                         std::function<QString()> linesPerPageText)
    : file_(file), writeHeader_(std::move(writeHeader)), linesPerPageText_(std::move(linesPerPageText)) {}

int RecordSheet::LinesPerPage(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // "40" gives 40, while "40 lines" and an empty text give 30; zero and negative numbers are
    // passed on as they are.
    return ok ? value : kDefaultLinesPerPage;
}

void RecordSheet::start() {
    if (writeHeader_)
        writeHeader_();
    onPage_ = kHeaderLines;
}

void RecordSheet::writeQSOLine(const QString& afterNumber) {
    // The limit is read before every line, so a change made while the sheet
    // is written takes effect on the next line.
    linesPerPage_ = LinesPerPage(linesPerPageText_ ? linesPerPageText_() : QString());
    // With a limit of 30 a page holds 25 QSOs: the count starts at 5, reaches 30 after the 25th,
    // and the 26th breaks the page first. The form-feed line itself is not counted.
    if (onPage_ >= linesPerPage_) {
        file_.writeLine(QString(QChar(12)));
        if (writeHeader_)
            writeHeader_();
        onPage_ = kHeaderLines;
    }
    ++number_;
    // The number runs on across pages; from 10000 it takes five digits and shifts its line by one.
    file_.writeLine(QStringLiteral("%1   ").arg(number_, 4, 10, QLatin1Char('0')) + afterNumber);
    ++onPage_;
}

// Values longer than their column are kept whole (the line shifts) rather
// than cut: a sheet that loses part of a callsign or mode is worse than a
// ragged one.
QString RecordSheetQSOColumns(const QSORecord& qso, bool withGroup) {
    // The widths follow the header's captions, where seven blanks before "Call" stand for the four
    // digits and three blanks of the line number, so change both together.
    QString line = qso[Item::Call].leftJustified(18) + SheetDate(qso[Item::QSO_Begin]) + QStringLiteral("   ") +
                   qso[Item::Band].rightJustified(6) + QLatin1Char(' ') + qso[Item::Mode].rightJustified(6) +
                   QStringLiteral("   ");
    if (withGroup)
        line += DXCCGroup(qso[Item::Mode]).rightJustified(8) + QStringLiteral("   ");
    return line + GetDXCCEntity(qso[Item::DXCCID]);
}

} // namespace CorvelModule
