// The WPX progress report and the WAZ credits report over a whole generated
// log (the WPX report in one pass over the displayed QSOs in prefix order,
// the credits report with one search of a copy of the display for each
// award and zone, 65 awards sought). The work copy has every QSO whose
// card came verified for WAZ, so that the credits report lists QSOs. The
// files go to the report folder and are not opened (the desktop is caught).
#include "LogCopy.h"
#include "WASWPXBenchCases.h"

#include "CaseTiming.h"

#include "awards/kit/AwardNeedCodes.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "reports/awardreports/WAZCredits.h"
#include "reports/awardreports/WPXReports.h"

#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>

namespace {

void seekEveryAward() {
    Options::SetWPXCheck(true);
    for (int i = 0; i <= 10; ++i)
        Options::SetWPXBandCheck(i, true);
    for (int i = 1; i <= 3; ++i)
        Options::SetWPXModeCheck(i, true);
    Options::SetWAZMixedCheck(true);
    for (int band = 3; band <= 12; ++band)
        Options::SetWAZBandCheck(band, true);
    for (int mode = 15; mode <= 20; ++mode)
        Options::SetWAZModeCheck(mode, true);
    for (int band = 4; band <= 11; ++band)
        for (int mode = 15; mode <= 20; ++mode)
            Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(band, mode), true);
}

} // namespace

void RunWPXReportBenchCases(const QString& cached, const QString& work, int rows) {
    seekEveryAward();
    benchlog::freshCopy(cached, work);
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    {
        dao::WriteBatch batch(db);
        dao::Recordset cards = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("QSL_Rcvd = 'Y'"));
        for (cards.moveFirst(); !cards.eof(); cards.moveNext()) {
            cards.edit();
            cards.setValue(QStringLiteral("WAZVerified"), QStringLiteral("V"));
            cards.update();
        }
        batch.end();
    }
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    UrlCatcher desktop; // nothing the reports finish is opened
    {
        QString path = QFileInfo(work).absolutePath() + QStringLiteral("/wpx-progress.txt");
        QFile::remove(path);
        const CaseTiming timing;
        WPXModule::GenerateWPXProgressReport(path);
        timing.print(rows, "WPX progress report", QString::number(QFileInfo(path).size() / 1024) + QStringLiteral(" KiB"),
                     true);
    }
    {
        const qsizetype before = desktop.paths().size();
        const CaseTiming timing;
        WAZModule::GenerateWAZCredits();
        const QStringList written = desktop.paths().mid(before);
        qint64 bytes = 0;
        for (const QString& opened : written)
            bytes += QFileInfo(opened).size();
        timing.print(rows, "WAZ credits report (65 awards)",
                     QString::number(written.size()) + QStringLiteral(" files, ") +
                         QString::number(bytes / 1024) + QStringLiteral(" KiB"),
                     true);
    }
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    db = dao::Database();
    QFile::remove(work);
}
