// The WPX award credit import of a 5,000-row workbook against a whole
// generated log: once with no row matching a QSO (the import's own cost: one
// search per row), once with every other row a QSO of the log, credited
// with its callsign's prefix (each then also written). WPX tracking is off,
// so that no recompute follows: the program's full recompute has cases of
// its own.
#include "CaseTiming.h"
#include "ImportDialogs.h"

#include "common/Callsigns.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "reports/awardreports/WPXCredit.h"
#include "support/UrlCatcher.h"
#include "support/XlsxWriter.h"
#include "WorkLog.h"

#include <QFileInfo>

#include <cmath>

namespace {

void creditRun(const QString& cached, const QString& work, int rows, bool matched) {
    dao::Database db = benchlog::openWorkCopy(cached, work);
    benchlog::makeProgramLog(db);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    testsupport::XlsxSheet sheet{QStringLiteral("MIXED"), {{"Callsign", "Prefix", "Date", "Band", "Mode", "Cont"}}};
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    for (qsos.moveFirst(); !qsos.eof() && sheet.rows.size() <= 5000; qsos.moveNext()) {
        const bool known = matched && sheet.rows.size() % 2 == 0;
        const QString call = known ? qsos.value(QStringLiteral("Call")).toString() : QStringLiteral("ZZ9ZZ");
        double begin = 0;
        platform::ole::parse(qsos.value(QStringLiteral("QSO_Begin")).toString(), begin);
        sheet.rows.push_back({call, Common::GetWPXPrefix(call), testsupport::XlsxCell::date(std::floor(begin)),
                              qsos.value(QStringLiteral("Band")).toString(), {},
                              qsos.value(QStringLiteral("CONT")).toString()});
    }
    qsos.close();
    const QString path = QFileInfo(work).absolutePath() + QStringLiteral("/wpx-credit.xlsx");
    testsupport::writeXlsx(path, {sheet});
    const benchimport::ImportDialogs dialogs(path);
    UrlCatcher desktop;
    const CaseTiming timing;
    const QString report = WPXModule::UpdateWPXAwardCredit();
    const double perRow = timing.wall() / 5000.0 * 1e6;
    const qint64 verified = [&db] {
        dao::Recordset v = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("WPXVerified = 'V'"));
        const int n = v.recordCount();
        v.close();
        return n;
    }();
    timing.print(rows, matched ? "a 5,000-row WPX credit workbook, half of it in the log"
                               : "a 5,000-row WPX credit workbook matching no QSO",
                 QStringLiteral("%1 us per row, %2 QSOs verified%3")
                     .arg(perRow, 0, 'f', 0)
                     .arg(verified)
                     .arg(report.isEmpty() ? QStringLiteral(", NO REPORT") : QString()),
                 true);
    benchlog::closeProgramLog(db);
}

} // namespace

void RunWPXCreditBenchCases(const QString& cached, const QString& work, int rows) {
    Options::SetRealtimeProgressDisplayCheck(3, false);
    creditRun(cached, work, rows, false);
    creditRun(cached, work, rows, true);
}
