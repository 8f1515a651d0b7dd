// The WAZ progress report (HTML) and summary (text) over a whole generated
// log: one pass over a copy of the display each, the 40 x 11 x 9 cells in
// memory, the tables written from them. The files go to a folder beside the
// log and are not opened (the desktop is caught).
#include "WAZReportBenchCases.h"

#include "CaseTiming.h"

#include "awards/AwardNeedCodes.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reports/awardreports/WAZReports.h"

#include "support/UrlCatcher.h"

#include <QDir>
#include <QFileInfo>

namespace {

void seekEverySlot() {
    Options::SetWAZMixedCheck(true);
    Options::SetWAZ5BandCheck(true);
    for (int band = 3; band <= 12; ++band)
        Options::SetWAZBandCheck(band, true);
    for (int mode = 15; mode <= 22; ++mode)
        Options::SetWAZModeCheck(mode, true);
    for (int band = 4; band <= 11; ++band)
        for (int mode = 15; mode <= 20; ++mode)
            Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(band, mode), true);
}

} // namespace

void RunWAZReportBenchCases(const QString& log, int rows) {
    seekEverySlot();
    dao::Database db = dao::Engine::instance().openDatabase(log);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    const QString folder = QFileInfo(log).absolutePath() + QStringLiteral("/waz-reports");
    QDir().mkpath(folder);
    UrlCatcher desktop; // nothing the reports finish is opened
    struct Case {
        const char* what;
        const char* file;
        void (*run)(QString&);
    };
    for (const Case& c : {Case{"WAZ HTML progress report", "waz.htm", &WAZModule::GenerateWAZReport},
                          Case{"WAZ summary", "waz-summary.txt", &WAZModule::GenerateWAZSummary}}) {
        QString path = folder + QLatin1Char('/') + QLatin1String(c.file);
        QFile::remove(path);
        const CaseTiming timing;
        c.run(path);
        timing.print(rows, c.what, QString::number(QFileInfo(path).size() / 1024) + QStringLiteral(" KiB"), true);
    }
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}
