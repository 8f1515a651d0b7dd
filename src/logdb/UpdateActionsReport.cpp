#include "logdb/UpdateActionsReport.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "config/CorvelSetup.h"
#include "logdb/Items.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Value.h"
#include "reference/EntityDatabase.h"
#include "reference/ItemAccess.h"

#include <QFile>
#include <memory>

namespace CorvelModule {

namespace {

bool reportOpen = false;
QString reportPathname;
std::unique_ptr<QFile> reportFile;

const QString kTitle = QStringLiteral("Log Update Actions");
const QString kCrLf = QStringLiteral("\r\n");

// The text padded with blanks to width; a longer text is written whole.
QString pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), false); }

void write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (reportFile->write(bytes) != bytes.size())
        throw platform::Error(75, reportFile->errorString());
}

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

void openReport() {
    const QString call = corvelSetup().MyCallsign.text();
    const QDate date = platform::Clock::current().nowUtc().toLocalTime().date();
    const QString path = ReportFolderName() + QLatin1Char('/') + Common::Safefilename(call) + QLatin1Char(' ') +
                         kTitle + QLatin1Char(' ') + date.toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".txt");
    reportFile = std::make_unique<QFile>(path);
    if (!reportFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::Error(75, reportFile->errorString());
    write(call.toUpper() + QLatin1Char(' ') + kTitle + QStringLiteral(" Report ") +
          ReportDateFormat(today(), QString()) + kCrLf);
    write(kCrLf);
    write(kCrLf);
    write(pad(QStringLiteral("Call"), 18) + pad(QStringLiteral("Date"), 18) + pad(QStringLiteral("Band"), 9) +
          pad(QStringLiteral("Mode"), 9) + pad(QStringLiteral("DXCC ID"), 9) + pad(QStringLiteral("DXCC Entity"), 35) +
          QStringLiteral("Error or Action") + kCrLf);
    write(kCrLf);
    reportPathname = path;
    reportOpen = true;
}

} // namespace

bool UpdateLogReportOpen() { return reportOpen; }
QString UpdateLogReportPathname() { return reportPathname; }

void ResetUpdateLogReport() {
    reportFile.reset();
    reportOpen = false;
}

void ReportUpdateLogAction(const dao::Recordset& qsoRecordset, const QString& action) {
    try {
        if (!reportOpen) {
            try {
                openReport();
            } catch (...) {
                reportFile.reset();
                throw;
            }
        }
        const QString blanks(3, QLatin1Char(' '));
        const QString entity = GetDXCCEntity(GetQSOField(qsoRecordset, Item::DXCCID)).left(32).trimmed();
        write(pad(GetQSOField(qsoRecordset, Item::Call), 18) + dateColumn(qsoRecordset) + blanks +
              pad(GetQSOField(qsoRecordset, Item::Band), 6) + blanks + pad(GetQSOField(qsoRecordset, Item::Mode), 6) + blanks +
              pad(GetQSOField(qsoRecordset, Item::DXCCID), 6) + blanks + pad(entity, 32) + blanks + action + kCrLf);
        reportFile->flush();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportUpdateLogAction"));
    }
}

void CloseAndShowUpdateLogReport() {
    if (!reportOpen)
        return;
    if (reportFile)
        reportFile->close();
    reportFile.reset();
    reportOpen = false;
    Common::RunShellExecute(QStringLiteral("Open"), reportPathname, QString(), QString(), 1);
}

} // namespace CorvelModule
