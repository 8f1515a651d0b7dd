// The IOTA status file: the groups granted for the operator's QSOs, set into
// the log with an action line per row.
#include "reports/awardreports/IOTAReports.h"

#include "awards/iota/IOTAModule.h"
#include "common/CsvRow.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/ReportFiles.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/CreditImport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>

namespace IOTAModule {

namespace {

// kTitle heads the report and goes into its default pathname; kBoxTitle is for the backup dialog.
const QString kTitle = QStringLiteral("Islands On The Air Status Update");
const QString kBoxTitle = QStringLiteral("Varnoke IOTA Status Update");

// The file's lines: UTF-8, or Windows-1252 when it is not valid UTF-8.
QStringList fileLines(const QString& path) {
    // A file that cannot be opened gives an empty list, the same answer as an empty file, so run
    // shows one message for both.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder cp1252("windows-1252");
        // Whether Qt knows windows-1252 by name depends on its build. Latin-1 stands in for it and
        // differs only for the bytes 0x80 to 0x9F.
        text = cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes);
    }
    // A byte-order mark left in front would make the header check in run fail, as it expects the
    // first line to begin with a quote and "Ref.".
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Splitting at the line feed and then dropping a trailing carriage return takes both kinds of
    // line ending. "a\r\nb\r\n" splits into "a", "b" and an empty last piece, which is dropped
    // below; an empty file comes out as an empty list the same way.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void column(QTextStream& out, const QString& text, int width) { Common::PrintLeftField(out, text, width); }

// The QSO a row names among those the Log Page Display shows: the first,
// in the display's order, with the call, a begin within 15 minutes and a
// frequency of the row's category; unset when none.
dao::Recordset findQSO(const IOTAStatusRow& row) {
    // OLE dates count in days, so 15 minutes is 15/1440 of one. A row at 12:00 matches QSOs
    // beginning from 11:45 to 12:15, both ends included.
    const double minutes15 = 15.0 / 1440.0;
    const QString begin = CorvelModule::QSOFieldName(Item::QSO_Begin);
    const QString freq = CorvelModule::QSOFieldName(Item::Freq);
    // The frequency limits meet without overlap: a QSO at exactly 50 MHz matches a VHF row and not
    // an HF one.
    const QString criteria = CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), row.call) +
                             QStringLiteral(" AND ") + begin + QStringLiteral(" >= #") +
                             platform::ole::isoDateTime(row.when - minutes15) + QStringLiteral("# AND ") + begin +
                             QStringLiteral(" <= #") + platform::ole::isoDateTime(row.when + minutes15) +
                             QStringLiteral("# AND ") + freq +
                             (row.vhf ? QStringLiteral(" >= 50") : QStringLiteral(" < 50"));
    return CreditImport::FindShownQSOs(criteria);
}

// The changes one row stages in its QSO (edited: the QSO is to be saved),
// and their action text.
QString applyRow(const IOTAStatusRow& row, dao::Recordset& qso, bool& changed, bool& edited) {
    QStringList actions;
    const QString iotaField = CorvelModule::QSOFieldName(Item::IOTA);
    const QString verifiedField = CorvelModule::QSOFieldName(Item::IOTAVerified);
    // The log's value is trimmed and upper-cased before it is compared, so one that differs from
    // the row only in case or outer blanks is not rewritten.
    const QString old = CorvelModule::GetQSOField(qso, Item::IOTA).trimmed().toUpper();
    edited = false;
    // A change staged marks the log changed, even when its save then fails.
    auto edit = [&] {
        // The recordset enters edit mode at the first change only, so a new reference and a new
        // "V" share one edit and the single update made by run.
        if (!edited)
            qso.edit();
        edited = true;
        changed = true;
    };
    // The reference is taken over whatever the row's status is; only the verified item depends on
    // "ACCEPTED".
    if (old != row.reference) {
        edit();
        qso.setValue(iotaField, row.reference);
        actions << (old.isEmpty() ? QStringLiteral("IOTA item set to ") + row.reference
                                  : QStringLiteral("IOTA item changed from ") + old + QStringLiteral(" to ") +
                                        row.reference);
    }
    const bool verified = CorvelModule::GetQSOField(qso, Item::IOTAVerified).trimmed().toUpper() == QLatin1String("V");
    const bool accepted = row.status == QLatin1String("ACCEPTED");
    // A "V" already in the log is never taken back. A row neither accepted nor verified adds no
    // text, so with an unchanged reference its action is empty. An accepted row for a QSO without
    // a reference gives "IOTA item set to EU-005; IOTA verified item set to 'V'".
    if (accepted && !verified) {
        edit();
        qso.setValue(verifiedField, QStringLiteral("V"));
        actions << QStringLiteral("IOTA verified item set to 'V'");
    } else if (accepted) {
        actions << QStringLiteral("IOTA verified item was already set to 'V'");
    } else if (verified) {
        actions << QStringLiteral("not accepted, but IOTA verified item was already set to 'V'");
    }
    return actions.join(QStringLiteral("; "));
}

// What is done is in the result as it goes, for a failure part way.
void run(CreditImport::Result& result) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    Common::DebugLog(QStringLiteral("IOTAModule.UpdateIOTAStatus: start"));
    SayIOTADatabaseMissingOnce();
    if (!CreditImport::OfferBackup(
            {QStringLiteral("Would you like to backup your log before updating IOTA status (strongly recommended)?"),
             kBoxTitle, QStringLiteral("IOTA Status Update"), kBoxTitle}))
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Select IOTA Status File");
    request.defaultExt = QStringLiteral(".csv");
    request.filter = QStringLiteral("Comma-delimited (*.csv)|*.csv");
    const QString path = CreditImport::ChooseFile(request, QStringLiteral("IOTA"), QStringLiteral("IOTAStatusDirectory"),
                                                  QStringLiteral("IOTAStatusFilename"), QStringLiteral("myqsos.csv"));
    if (path.isEmpty())
        return;
    const double now = CorvelModule::ReportLocalNow();
    const QString reportPath = CorvelModule::DefaultReportPathname(Options::MyCallsign(), kTitle, now, QStringLiteral(".txt"));
    // An earlier report under the same pathname goes before the file is checked, so a run that
    // stops at the checks below does not leave it behind as if it were the new one.
    QFile::remove(reportPath);
    const QStringList lines = fileLines(path);
    if (lines.isEmpty()) {
        dialogs.msgBox(QStringLiteral("The selected IOTA status file is empty"), platform::vbOKOnly,
                       CorvelModule::GetProgramName());
        return;
    }
    if (!lines.first().startsWith(QStringLiteral("\"Ref."))) {
        dialogs.msgBox(QStringLiteral("The selected IOTA status file does not begin with a header row"),
                       platform::vbOKOnly, CorvelModule::GetProgramName());
        return;
    }
    if (!CreditImport::StartReport(reportPath, kTitle, now,
                                   {{"IOTA", 8}, {"Callsign", 16}, {"Date & Time", 22}, {"Bands", 6},
                                    {"IOTA Method", 24}, {"IOTA Status", 16}}))
        return;
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    // Declared before the bar and the batch, so it is destroyed after them, whether run ends
    // normally or by an exception.
    const CorvelModule::ReportFileCloser closer;
    // Set only once the report has been started: the returns above leave it empty, which tells the
    // caller that nothing was written.
    result.report = reportPath;
    QTextStream& out = file.stream();

    // The main window's bar follows the characters read of the file's size.
    struct ProgressBar {
        ProgressBar() { checkProgressNotices().showProgress(QStringLiteral("Updating IOTA"),
                                                            QStringLiteral("Progress of updating IOTA")); }
        ~ProgressBar() { checkProgressNotices().setRecomputeShown(false); }
    } bar;
    // The bar runs from 0 to 1000. With a 5000-byte file, 2500 characters read put it at 500. Line
    // ends are not counted and characters may take several bytes, so this is an estimate, capped
    // at 1000 where it is used; the lower bound of 1 avoids a division by zero.
    const double scale = 1000.0 / std::max<qint64>(1, QFileInfo(path).size());
    qint64 read = lines.first().size();

    // The batch spans the saves of all rows. Standard exceptions of a single row are caught inside
    // the loop, so they do not keep the run from reaching the batch's end.
    dao::WriteBatch batch(CorvelModule::GetLogDatabase());
    platform::forms::TimeSlicedYield slice;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        read += lines[i].size();
        checkProgressNotices().setRecomputeProgress(std::min(1000.0, double(read) * scale));
        const QString extended = lines[i] + QLatin1Char(',');
        const IOTAStatusRow row = ReadIOTAStatusRow(lines[i]);
        // A row that could not be read is echoed with its reason and never searched for in the
        // log.
        if (!row.error.isEmpty()) {
            out << (row.ignoring ? QStringLiteral("Ignoring ") : QStringLiteral("Error in ")) << extended
                << QStringLiteral(" - ") << row.error;
            file.endLine();
            continue;
        }
        // These widths repeat those of the headings given to StartReport; change both together.
        column(out, row.reference, 8);
        column(out, row.call, 16);
        column(out, platform::ole::toQDateTime(row.when).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 22);
        column(out, row.vhf ? QStringLiteral("VHF") : QStringLiteral("HF"), 6);
        column(out, row.method, 24);
        column(out, row.status, 16);
        // A failure of the row's search, change or save is logged, and the
        // run goes on with the next row; the action text is written before
        // the QSO is saved.
        try {
            dao::Recordset qso = findQSO(row);
            if (!qso.isOpen()) {
                out << QStringLiteral("not found in log");
            } else {
                // edited belongs to this row and decides on its save, while result.changed stays
                // set for the whole run once a row has staged a change.
                bool edited = false;
                out << applyRow(row, qso, result.changed, edited);
                if (edited)
                    qso.update();
                qso.close();
            }
        } catch (const std::exception& e) {
            // The index is zero-based, so adding 1 gives the row's place in the file with the
            // header as row 1.
            Common::ReportError(e, QStringLiteral("IOTAModule.UpdateIOTAStatus, row ") + QString::number(i + 1));
        }
        // Outside the try block, so the line is ended even when the row failed and the next row
        // starts on its own line.
        file.endLine();
        if (slice.due())
            slice.yield();
    }
    batch.end();
    Common::DebugLog(QStringLiteral("IOTAModule.UpdateIOTAStatus: complete"));
}

} // namespace

QString Dequote(const QString& text) {
    QString t = text;
    // Each end loses one quote at most, and each is tested on its own. A text that is a single
    // quote becomes empty with the first removal, and the second test then finds nothing.
    if (t.startsWith(QLatin1Char('"')))
        t.remove(0, 1);
    if (t.endsWith(QLatin1Char('"')))
        t.chop(1);
    return t;
}

IOTAStatusRow ReadIOTAStatusRow(const QString& text) {
    IOTAStatusRow row;
    const QStringList f = Common::SplitCsvRow(text);
    auto fail = [&row](const char* why, bool ignoring = false) {
        row.error = QString::fromLatin1(why);
        row.ignoring = ignoring;
        return row;
    };
    // The field count is checked in stages, just before the fields are needed. A short row with an
    // all-zero date is therefore ignored for its date instead of being reported as an error for
    // its missing fields.
    if (f.size() < 3)
        return fail("missing expected field");
    const QString when = f[2].trimmed().toUpper();
    if (when == QLatin1String("0000-00-00 00:00:00"))
        return fail("missing date-and-time", true);
    if (!CreditImport::ReadDate(when, row.when))
        return fail("invalid date-and-time");
    if (f.size() < 6)
        return fail("missing expected field");
    const QString bands = f[5].toUpper();
    // The blank is part of the test: "HF 20m" is HF, but a bare "HF" is an unknown band. A text
    // beginning with "VHF " cannot match the first test.
    if (bands.startsWith(QLatin1String("HF ")))
        row.vhf = false;
    else if (bands.startsWith(QLatin1String("VHF ")))
        row.vhf = true;
    else
        return fail("unknown bands");
    if (f.size() < 8)
        return fail("missing expected field");
    // The reference and the callsign as the file gives them, upper-cased.
    row.reference = f[0].toUpper();
    row.call = f[1].toUpper();
    row.method = f[6].toUpper();
    row.status = f[7].toUpper();
    return row;
}

QString UpdateIOTAStatus() { return CreditImport::Run(QStringLiteral("IOTAModule.UpdateIOTAStatus"), run); }

} // namespace IOTAModule
