// The WPX summary page over a whole generated log shown in the Log Page
// Display: one pass in prefix order. The page goes to the cache folder and
// is caught, not opened. It runs first on each log, so that the peak it
// prints is the run's own (beside the log's opening).
#include "CaseTiming.h"
#include "Memory.h"
#include "WorkLog.h"

#include "logdb/logfile/LogFile.h"
#include "reference/ModeTable.h"
#include "reports/awardreports/WPXSummaryReport.h"

#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>

void RunWPXSummaryBenchCases(const QString& cached, const QString& work, int rows) {
    // The mode table gives the WPX mode groups.
    CorvelModule::InitializeModes();
    dao::Database db = benchlog::openWorkCopy(cached, work);
    benchlog::makeProgramLog(db);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    UrlCatcher desktop;
    const QString page = QFileInfo(work).absolutePath() + QStringLiteral("/wpx-summary.htm");
    QFile::remove(page);
    QString path = page;
    const double before = benchmem::rssMB();
    const CaseTiming timing;
    WPXModule::GenerateWPXSummaryReport(path);
    const bool opened = desktop.paths() == QStringList{page};
    // The (Mixed, Mixed) cell: the first data row's last cell.
    QString mixed;
    QFile written(page);
    if (written.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = written.readAll().split('\n');
        for (qsizetype i = 0; i + 12 < lines.size(); ++i)
            if (lines[i].contains("width=\"12%\"")) {
                const QByteArray& cell = lines[i + 12];
                const qsizetype from = cell.indexOf("\">", cell.indexOf("<font")) + 2;
                mixed = QString::fromLatin1(cell.mid(from, cell.indexOf("</font>") - from));
                break;
            }
    }
    timing.print(rows, "WPX summary", (opened ? QStringLiteral("page opened, ") : QStringLiteral("NOT OPENED, ")) +
                                          QString::number(QFileInfo(page).size()) + QStringLiteral(" bytes, Mixed ") + mixed +
                                          QStringLiteral(", rss before ") +
                                          QString::number(before, 'f', 0) + QStringLiteral(" MB"),
                 true);
    QFile::remove(page);
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    db = dao::Database();
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(work + QLatin1String(side));
}
