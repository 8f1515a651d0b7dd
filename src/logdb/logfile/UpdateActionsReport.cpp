/*
 * Keeps a text report of what a log update changed, one row of fixed columns for each action. The
 * file is created by the first action reported, so an update that changes nothing leaves no
 * report. Later actions append to the open file until it is closed and shown, or dropped by a
 * reset. All functions share one state object, whose pathname outlives the file.
 */
#include "logdb/logfile/UpdateActionsReport.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Value.h"

#include <QFile>
#include <memory>

namespace CorvelModule {

namespace {

// The report of the current run: open or not, its pathname and its file.
struct UpdateActionsReportState {
    bool open = false;
    QString pathname;
    std::unique_ptr<QFile> file;
};

UpdateActionsReportState& report() {
    static UpdateActionsReportState state;
    return state;
}

const QString kTitle = QStringLiteral("Log Update Actions");
const QString kCrLf = QStringLiteral("\r\n");

// The text padded with blanks to width; a longer text is written whole.
QString pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), false); }

// The count compared is that of the UTF-8 bytes, not of the characters; a short write is raised as
// an error. The file must already be open.
void write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (report().file->write(bytes) != bytes.size())
        throw platform::Error(75, report().file->errorString());
}

// Both forms are 15 characters wide, so a missing, null or unconvertible date does not shift the
// columns after it.
QString dateColumn(const dao::Recordset& rs) {
    const QString blank = QStringLiteral("    -  -       ");
    dao::Value v;
    try {
        v = rs.value(QStringLiteral("QSO_Begin"));
    } catch (const std::exception&) {
        return blank;
    }
    const auto d = dao::convert(v, dao::FieldType::Date);
    if (v.isNull() || !d)
        return blank;
    const platform::ole::DateParts p = platform::ole::toParts(d->toDouble());
    return QString::asprintf("%04d-%02d-%02d %02d%02d", p.year, p.month, p.day, p.hour, p.minute);
}

double today() {
    const QDate d = platform::Clock::current().nowUtc().toLocalTime().date();
    return platform::ole::fromDate(d.year(), d.month(), d.day());
}

// The name holds the callsign and the local date, and the file is truncated, so a second report
// for the same callsign on the same day replaces the first.
void openReport() {
    const QString call = Options::MyCallsign();
    const QDate date = platform::Clock::current().nowUtc().toLocalTime().date();
    const QString path = ReportFolderName() + QLatin1Char('/') + Common::Safefilename(call) + QLatin1Char(' ') +
                         kTitle + QLatin1Char(' ') + date.toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".txt");
    report().file = std::make_unique<QFile>(path);
    if (!report().file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::Error(75, report().file->errorString());
    write(call.toUpper() + QLatin1Char(' ') + kTitle + QStringLiteral(" Report ") +
          ReportDateFormat(today(), QString()) + kCrLf);
    write(kCrLf);
    write(kCrLf);
    // Each heading is as wide as its column plus the three blanks that follow it in the rows: 15 +
    // 3 = 18 for the date, 6 + 3 = 9 for the band, 32 + 3 = 35 for the entity.
    write(pad(QStringLiteral("Call"), 18) + pad(QStringLiteral("Date"), 18) + pad(QStringLiteral("Band"), 9) +
          pad(QStringLiteral("Mode"), 9) + pad(QStringLiteral("DXCC ID"), 9) + pad(QStringLiteral("DXCC Entity"), 35) +
          QStringLiteral("Error or Action") + kCrLf);
    write(kCrLf);
    report().pathname = path;
    // Set last, so a failure while writing the heading leaves the report marked as not open and
    // the next action tries again.
    report().open = true;
}

} // namespace

bool UpdateLogReportOpen() { return report().open; }
QString UpdateLogReportPathname() { return report().pathname; }

// Drops the report without showing it; destroying the QFile closes the file, and the pathname is
// kept.
void ResetUpdateLogReport() {
    report().file.reset();
    report().open = false;
}

// Failures derived from std::exception are reported and go no further, so a report that cannot be
// written does not stop the update.
void ReportUpdateLogAction(const dao::Recordset& qsoRecordset, const QString& action) {
    try {
        if (!report().open) {
            try {
                openReport();
            } catch (...) {
                // Releases a file that was opened but whose heading failed, before the error goes
                // on to the outer handler.
                report().file.reset();
                throw;
            }
        }
        const QString blanks(3, QLatin1Char(' '));
        // The name is cut to 32 characters because pad never shortens, and a longer one would push
        // the action text out of line.
        const QString entity = Link<EntityDatabaseLink>::current()
                                   .GetDXCCEntity(GetQSOField(qsoRecordset, Item::DXCCID))
                                   .left(32)
                                   .trimmed();
        write(pad(GetQSOField(qsoRecordset, Item::Call), 18) + dateColumn(qsoRecordset) + blanks +
              pad(GetQSOField(qsoRecordset, Item::Band), 6) + blanks + pad(GetQSOField(qsoRecordset, Item::Mode), 6) + blanks +
              pad(GetQSOField(qsoRecordset, Item::DXCCID), 6) + blanks + pad(entity, 32) + blanks + action + kCrLf);
        // Flushed after each row, so the rows so far are not left in the program's own buffer if
        // the update breaks off.
        report().file->flush();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportUpdateLogAction"));
    }
}

void CloseAndShowUpdateLogReport() {
    // No action was reported since the last close or reset, so there is nothing to show.
    if (!report().open)
        return;
    // Closed before the shell opens it, so that the viewer finds the complete text and the file is
    // no longer held here.
    if (report().file)
        report().file->close();
    report().file.reset();
    report().open = false;
    Common::RunShellExecute(QStringLiteral("Open"), report().pathname, QString(), QString(), 1);
}

} // namespace CorvelModule
