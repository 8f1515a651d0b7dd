/*
 * Writes the Summits on the Air report of the QSOs in the log display, for a chaser or an
 * activator, as a comma-separated file or a text progress report. A copy of the display is scanned
 * in begin order, and the QSOs that carry the role's summit reference go into a table of a
 * temporary working database. A sentinel row is added, then the table is sorted and read back,
 * once for the .csv file and twice for the text report. The program's one report file is open from
 * before the scan, so an exit on the way has to close it.
 */
#include "reports/SOTAReport.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/lookups/POTASOTALookup.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "reports/LogReportAbort.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kStore = QStringLiteral("SOTARefReport.mdb");
// Reading stops at this value, so a row sorted after it would be left out of the report.
const QString kSentinel = QStringLiteral("ZZZZZZZZ");

// A field of the comma-separated file: quoted when it holds a comma, a quote
// or a line end, so that no text can shift the columns.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added; the other order would double the
    // outer ones too. The text say "hi" becomes "say ""hi""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Pads 7 to "07". A longer number is not cut, which is why the caller reduces the year to its last
// two digits first.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString textOf(const dao::Recordset& rs, const char* field) {
    // A null field reads as empty text, so callers need no null test of their own.
    const dao::Value v = rs.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

void writeCsvLine(CorvelModule::ReportFile& file, const dao::Recordset& row, bool chaser) {
    const platform::ole::DateParts p = platform::ole::toParts(row.value(QStringLiteral("Begin")).toDouble());
    // An activator's frequency: "." for the decimal mark and no digit
    // grouping whatever the locale, so that no comma enters the line.
    const QString band = chaser ? SOTAModule::SOTABand(textOf(row, "Band"))
                                : QString::number(row.value(QStringLiteral("Freq")).toDouble(), 'g', 15) +
                                      QStringLiteral("MHz");
    // The order of the fields is the order of the columns. A QSO begun on 5 March 2024 at 14:07
    // gives 05/03/24 and 14:07, and an activator's 14.0625 gives 14.0625MHz.
    const QStringList fields{QStringLiteral("V2"),
                             textOf(row, "StationCall"),
                             textOf(row, "ActivatedCode"),
                             twoDigits(p.day) + QLatin1Char('/') + twoDigits(p.month) + QLatin1Char('/') +
                                 twoDigits(p.year % 100),
                             twoDigits(p.hour) + QLatin1Char(':') + twoDigits(p.minute),
                             band,
                             SOTAModule::SOTAMode(textOf(row, "Mode")),
                             textOf(row, "Call"),
                             textOf(row, "Code"),
                             textOf(row, "QSLMsg")};
    // Each field is quoted on its own before the join, so the joining commas stay the only
    // unquoted ones.
    QStringList written;
    for (const QString& f : fields)
        written << csvField(f);
    file.writeLine(written.join(QLatin1Char(',')));
}

// The working database and its one table, made afresh for a report; empty,
// with the engine's reason, when it cannot be made.
dao::Database makeSummitStore(const QString& pathname, QString& notMade) {
    using dao::FieldType;
    // The scan, the sorts and both writers name these fields by text, so a field renamed here must
    // be renamed there too. Begin is a date and Freq a number, so that they sort and calculate as
    // such.
    return awardreports::MakeWorkStore(pathname, QStringLiteral("SOTARefTable"),
                                       {{QStringLiteral("Code"), FieldType::Memo},
                                        {QStringLiteral("ActivatedCode"), FieldType::Memo},
                                        {QStringLiteral("Call"), FieldType::Memo},
                                        {QStringLiteral("StationCall"), FieldType::Memo},
                                        {QStringLiteral("Begin"), FieldType::Date},
                                        {QStringLiteral("Band"), FieldType::Memo},
                                        {QStringLiteral("Freq"), FieldType::Double},
                                        {QStringLiteral("Mode"), FieldType::Memo},
                                        {QStringLiteral("QSLMsg"), FieldType::Memo}},
                                       notMade);
}

// Closes the working database and deletes its file.
void dropSummitStore(dao::Database& work) {
    if (!work.isOpen())
        return;
    // The database is closed before its files are deleted, since an open file cannot be deleted on
    // every platform. The empty suffix below is the database file itself; a side file that does
    // not exist is passed over, as the result of the removal is not looked at.
    work.close();
    const QString path = awardreports::WorkStorePathname(kStore);
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

namespace SOTAModule {

// An empty pathname asks for the default one, which is handed back through the parameter; a given
// pathname is kept. An exception derived from std::exception is reported here and does not reach
// the caller.
void GenerateSOTAReport(qint16 role, bool csv, QString& pathname) {
    // These stand outside the try block so that the handler can see what was opened or shown and
    // close or hide just that.
    bool progressShown = false;
    dao::Recordset copy;
    dao::Database work;
    dao::Recordset table;
    dao::Recordset sorted;
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    try {
        if (role != kChaser && role != kActivator) {
            Common::DebugLog(QStringLiteral("SOTAModule.GenerateSOTAReport: terminating with invalid SOTARole = ") +
                             QString::number(role));
            return;
        }
        // A negative item means that no user-defined field holds the operator's own summit. An
        // activator report cannot do without it, while a chaser report goes on and leaves that
        // column empty.
        const qint16 myRefItem = CorvelModule::GetUserItemBinding(CorvelModule::MySOTARefBinding);
        if (role == kActivator && myRefItem < 0) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("a user-defined field captioned MY_SOTA_REF has not been created"), platform::vbOKOnly,
                QStringLiteral("Varnoke SOTA Report Generator"));
            return;
        }
        const bool chaser = role == kChaser;
        const QString roleWord = chaser ? QStringLiteral("Chaser") : QStringLiteral("Activator");
        const QString title = csv ? QStringLiteral("SOTA (") + roleWord + QLatin1Char(')')
                                  : QStringLiteral("Summits on the Air Progress Report (") + roleWord + QLatin1Char(')');
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        if (!display.isOpen() || display.recordCount() == 0) {
            // The message is shown only when the caller named no file; with a given pathname the
            // method returns without a word and without creating a file.
            if (pathname.isEmpty())
                platform::Dialogs::current().msgBox(QStringLiteral("No QSOs match the current filter"),
                                                    platform::vbOKOnly, title + QStringLiteral(" Report Generator"));
            return;
        }
        // The clock is read once, so the date in the file name and the one in the heading cannot
        // fall on different days around midnight.
        const double now = platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
        const QString callsign = Options::MyCallsign();
        if (pathname.isEmpty()) {
            // Taking the floor drops the time of day, which is the fraction of the date number.
            // The default names end in "_SOTA (Chaser)_2024-03-05.csv" or " Summits on the Air
            // Progress Report (Chaser) 2024-03-05.txt", after the callsign made safe for a file
            // name.
            const QString date = platform::ole::isoDate(std::floor(now));
            pathname = CorvelModule::ReportFolderName() + QLatin1Char('/') + Common::Safefilename(callsign) +
                       (csv ? QStringLiteral("_") + title + QLatin1Char('_') + date + QStringLiteral(".csv")
                            : QLatin1Char(' ') + title + QLatin1Char(' ') + date + QStringLiteral(".txt"));
        }
        // This also fails while another report holds the file. From here on, each early return has
        // to close the file, or the next report could not open it.
        if (!CorvelModule::OpenReportFile(pathname)) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                                    QStringLiteral(" for output; a log report cannot be generated"),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        // The heading would be read as data in a comma-separated file, so only the text report has
        // one.
        if (!csv) {
            file.writeLine(callsign.toUpper() + QLatin1Char(' ') + title + QStringLiteral(" Report ") +
                           CorvelModule::ReportDateFormat(now, QString()));
            file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
            file.writeLine(QString());
        }

        // A copy of the display in begin order; the display keeps its own filter and sort.
        const QString displayFilter = display.filter(), displaySort = display.sort();
        // The blank filter and the begin sort are meant for the recordset opened from the display,
        // so they are set just before openRecordset and the display's own values are put back
        // right after it.
        display.setFilter(QString());
        display.setSort(QStringLiteral("QSO_Begin"));
        copy = display.openRecordset();
        display.setFilter(displayFilter);
        display.setSort(displaySort);

        // The working database, made afresh.
        if (!awardreports::ClearStaleStore(kStore, QStringLiteral("unable to delete existing SOTARefReport database"),
                                           QStringLiteral("Generate SOTA Report"))) {
            file.close();
            copy.close();
            return;
        }
        // A reason kept from clearing the old store prevents a new one from being made; otherwise
        // makeSummitStore fills in its own. Either way one message tells the operator why.
        QString why = awardreports::TakeStoreFailure();
        if (why.isEmpty())
            work = makeSummitStore(awardreports::WorkStorePathname(kStore), why);
        if (!why.isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to create a SOTARefReport database in ") +
                                                    awardreports::WorkStorePathname(kStore) +
                                                    QStringLiteral(" because ") + why,
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            file.close();
            copy.close();
            return;
        }
        table = work.openRecordset(QStringLiteral("SOTARefTable"), dao::RecordsetType::Dynaset);

        reportProgressNotices().show((csv ? QStringLiteral("Generating SOTA .csv file (")
                                     : QStringLiteral("Generating SOTA Progress Report (")) +
                                    QString::number(copy.recordCount()) + QStringLiteral(" QSOs)"),
                                QStringLiteral("Progress of SOTA Report generation"));
        // Tells the handler that the frame is up and has to be hidden if something below fails.
        progressShown = true;
        // Without this, an abort left from an earlier report would end the scan before its first
        // QSO.
        CorvelModule::ClearAbortLogReport();

        // Collecting: the QSOs of the display that the role reports.
        const double earliest = platform::ole::fromDate(2004, 1, 1);
        qint32 read = 0;
        if (copy.recordCount() > 0)
            copy.moveFirst();
        // An abort ends the scan between two QSOs, so no row is left half written.
        while (!copy.eof() && !CorvelModule::GetAbortLogReport()) {
            const QSORecord qso = QSORecord::fromRow(copy);
            const QString call = qso[Item::Call];
            const dao::Value beginValue = copy.value(QStringLiteral("QSO_Begin"));
            bool dated = false;
            double begin = beginValue.isNull() ? 0 : beginValue.toDouble(&dated);
            if (!dated)
                begin = platform::ole::fromDate(1900, 1, 1);
            const bool skipped = CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) ||
                                 CorvelModule::AeronauticalQSO(call) || begin < earliest;
            if (!skipped) {
                // Both references are put in capitals, so that the same summit typed in different
                // case forms one group.
                const QString code = qso[Item::SOTA_REF].toUpper();
                const QString activated = myRefItem >= 0 ? qso[myRefItem].toUpper() : QString();
                // Only the role's own reference decides: the chaser's is the summit worked, the
                // activator's the summit operated from. The other one may be empty and is stored
                // as it is. Since a blank reference never gets in, the passes below can use an
                // empty group to mean that none has begun.
                if (!(chaser ? code : activated).trimmed().isEmpty()) {
                    QString station = qso[Item::STATION_CALLSIGN].trimmed();
                    // A QSO logged without a station callsign counts as made under the operator's
                    // own.
                    if (station.isEmpty())
                        station = callsign.trimmed();
                    table.addNew();
                    table.setValue(QStringLiteral("Code"), dao::Value(code));
                    table.setValue(QStringLiteral("ActivatedCode"), dao::Value(activated));
                    table.setValue(QStringLiteral("Call"), dao::Value(call));
                    table.setValue(QStringLiteral("StationCall"), dao::Value(station));
                    table.setValue(QStringLiteral("Begin"), dao::Value::date(begin));
                    table.setValue(QStringLiteral("Band"), dao::Value(qso[Item::Band].toUpper()));
                    table.setValue(QStringLiteral("Freq"), dao::Value(qso[Item::Freq].toDouble()));
                    table.setValue(QStringLiteral("Mode"), dao::Value(qso[Item::Mode]));
                    table.setValue(QStringLiteral("QSLMsg"), dao::Value(qso[Item::QSLMsg]));
                    table.update();
                }
            }
            copy.moveNext();
            ++read;
            // The product is widened to 64 bits because 3,000,000 QSOs times 1000 would overflow
            // 32. Dividing by at least 1 guards against a count of 0, and the result is held to
            // 1000. QSO 30 of 120 gives 250.
            reportProgressNotices().setProgress(
                static_cast<int>(std::min<qint64>(1000, qint64(read) * 1000 / std::max(1, copy.recordCount()))));
            // Pending events run here, so that a click on Abort can set the flag that the loop
            // tests next.
            platform::forms::doEvents();
        }
        // The sentinel, last in every order the report reads.
        table.addNew();
        table.setValue(QStringLiteral("Code"), dao::Value(kSentinel));
        table.setValue(QStringLiteral("ActivatedCode"), dao::Value(kSentinel));
        table.setValue(QStringLiteral("Call"), dao::Value(QString()));
        table.setValue(QStringLiteral("Band"), dao::Value(QString()));
        table.setValue(QStringLiteral("Mode"), dao::Value(QString()));
        table.setValue(QStringLiteral("Freq"), dao::Value(0.0));
        table.setValue(QStringLiteral("Begin"), dao::Value::date(platform::ole::kNoDate));
        table.update();

        // After an abort nothing more is written, but the file, the recordsets and the store are
        // still closed below.
        if (!CorvelModule::GetAbortLogReport()) {
            // The text report needs the rows of one summit together, in order of time within it;
            // the .csv file is in order of time alone.
            table.setSort(csv ? QStringLiteral("Begin")
                              : chaser ? QStringLiteral("Code, Begin") : QStringLiteral("ActivatedCode, Begin"));
            sorted = table.openRecordset();
            // The two roles share the passes below and differ in which reference forms the groups
            // and which fills the second column.
            const char* groupField = chaser ? "Code" : "ActivatedCode";
            const char* otherField = chaser ? "ActivatedCode" : "Code";
            if (csv) {
                for (sorted.moveFirst(); !sorted.eof() && textOf(sorted, "Code") != kSentinel; sorted.moveNext()) {
                    writeCsvLine(file, sorted, chaser);
                    platform::forms::doEvents();
                }
            } else {
                // Counting pass: the groups that end, and the rows before the sentinel.
                qint32 uniques = 0, qsos = 0;
                QString current;
                for (sorted.moveFirst(); !sorted.eof(); sorted.moveNext()) {
                    const QString group = textOf(sorted, groupField);
                    if (group != current) {
                        if (!current.isEmpty())
                            ++uniques;
                        if (group == kSentinel)
                            break;
                        current = group;
                    }
                    ++qsos;
                    platform::forms::doEvents();
                }
                file.writeLine(roleWord + QStringLiteral(" Uniques: ") + QString::number(uniques));
                file.writeLine(roleWord + QStringLiteral(" QSOs   : ") + QString::number(qsos));
                file.writeLine(QString());
                file.writeLine(QString());
                QTextStream& out = file.stream();
                // These widths (16, 16, 16, 24, 16, 11, 10, 10) are repeated in the listing pass
                // and must be changed in both places to keep the columns in line.
                Common::PrintLeftField(out, chaser ? QStringLiteral("Summit") : QStringLiteral("My Summit"), 16);
                Common::PrintLeftField(out, chaser ? QStringLiteral("My Summit") : QStringLiteral("Summit"), 16);
                Common::PrintLeftField(out, QStringLiteral("Call"), 16);
                Common::PrintLeftField(out, QStringLiteral("QSO Begin"), 24);
                Common::PrintRightField(out, QStringLiteral("Freq"), 16, 2);
                Common::PrintLeftField(out, QStringLiteral("Band"), 11);
                Common::PrintLeftField(out, QStringLiteral("Mode"), 10);
                Common::PrintLeftField(out, QStringLiteral("SOTA Mode"), 10);
                file.endLine();
                // Listing pass: the group's reference on its first row only,
                // an empty line after each group.
                current.clear();
                qint16 rowInGroup = 0;
                for (sorted.moveFirst(); !sorted.eof(); sorted.moveNext()) {
                    const QString group = textOf(sorted, groupField);
                    if (group != current) {
                        // The sentinel comes through here as well before the loop ends, so the
                        // last group is also followed by an empty line.
                        if (!current.isEmpty())
                            file.writeLine(QString());
                        if (group == kSentinel)
                            break;
                        current = group;
                        rowInGroup = 0;
                    }
                    // The counter has 16 bits and is tested before it is raised: row 32,767 of a
                    // group is still printed, and the next one ends the report with an overflow
                    // error through the handler.
                    if (rowInGroup == std::numeric_limits<qint16>::max())
                        throw platform::Error(6, QStringLiteral("Overflow"));
                    ++rowInGroup;
                    Common::PrintLeftField(out, rowInGroup == 1 ? group : QString(), 16);
                    Common::PrintLeftField(out, textOf(sorted, otherField), 16);
                    Common::PrintLeftField(out, textOf(sorted, "Call"), 16);
                    Common::PrintLeftField(
                        out, Common::ISODateTime(sorted.value(QStringLiteral("Begin")).toDouble(), QStringLiteral(" ")),
                        24);
                    // The frequency is stored in MHz and printed in kHz: 14.0625 becomes
                    // 14,062.50.
                    Common::PrintRightField(out,
                                            PanelFormat::FormatNumber(sorted.value(QStringLiteral("Freq")).toDouble() * 1000,
                                                                      QStringLiteral("#,###,###,###.00")),
                                            16, 2);
                    Common::PrintLeftField(out, SOTAModule::SOTABand(textOf(sorted, "Band")), 11);
                    // The mode is printed twice, first as logged and then as SOTAMode renders it
                    // for the .csv file.
                    Common::PrintLeftField(out, textOf(sorted, "Mode"), 10);
                    Common::PrintLeftField(out, SOTAModule::SOTAMode(textOf(sorted, "Mode")), 10);
                    file.endLine();
                    platform::forms::doEvents();
                }
            }
        }
        // Closing opens the report for viewing unless reports are appended or it was aborted.
        CorvelModule::CloseReportFile(pathname);
        // The recordsets are closed before the working database, and its file is deleted last.
        copy.close();
        reportProgressNotices().hide();
        progressShown = false;
        platform::forms::doEvents();
        // After an abort the sorted recordset was never opened.
        if (sorted.isOpen())
            sorted.close();
        table.close();
        dropSummitStore(work);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SOTAModule.GenerateSOTAReport"));
        try {
            // The file is only closed, not finished through CloseReportFile, so a report that
            // failed is not opened for the operator. It has its own try block, so that a failure
            // here does not skip the clean-up below.
            file.close();
        } catch (...) {
        }
        // Each object is tested first, because the failure may have come before it was opened. A
        // second failure is swallowed, as the first one has been reported already.
        try {
            if (copy.isOpen())
                copy.close();
            if (progressShown)
                reportProgressNotices().hide();
            Link<LogDisplayFilterLink>::current().RestoreLogPosition();
            if (sorted.isOpen())
                sorted.close();
            if (table.isOpen())
                table.close();
            // The file stays until the next report deletes it.
            if (work.isOpen())
                work.close();
        } catch (...) {
        }
    }
}

} // namespace SOTAModule
