// The WPX submission assembly on a work copy of the generated log, opened
// as the program's log and shown whole in the Log Page Display. The report
// goes beside the work copy and is not opened (the desktop is caught); the
// figures are the run's wall and CPU time, the QSOs listed and marked.
#include "LogCopy.h"
#include "WPXAssemblyBenchCases.h"

#include "CaseTiming.h"

#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "reports/awardreports/WPXSubmission.h"

#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

void RunWPXAssemblyBenchCases(const QString& cached, const QString& work, int rows) {
    Options::SetWPXCheck(true);
    for (int i = 0; i <= 10; ++i)
        Options::SetWPXBandCheck(i, true);
    for (int i = 1; i <= 3; ++i)
        Options::SetWPXModeCheck(i, true);
    benchlog::freshCopy(cached, work);
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    UrlCatcher desktop;
    QString path = QFileInfo(work).absolutePath() + QStringLiteral("/wpx-assembly.txt");
    QFile::remove(path);
    {
        const CaseTiming timing;
        WPXModule::GenerateWPXSubmission(2, path, {1 | 2 | 4, QString(), false, QString()});
        timing.print(rows, "WPX submission assembly",
                     QString::number(QFileInfo(path).size() / 1024) + QStringLiteral(" KiB"), true);
    }
    dao::Recordset marked = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("WPXVerified = 'S'"));
    const int count = marked.isEmpty() ? 0 : (marked.moveLast(), marked.recordCount());
    marked.close();
    std::printf("%8d  %-52s  %d\n", rows, "   QSOs marked submitted", count);
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    db = dao::Database();
    QFile::remove(work);
    QFile::remove(path);
}
