// The WITU and Helvetia 26 reports and the contest analysis on logs of
// 100,000 and 1,000,000 QSOs made by the new-log routine, three QSOs in ten
// without an ITU zone (the WITU report looks each up once per callsign and
// day and stores it) and every Swiss QSO in a canton. Each case runs over
// the whole log as the Log Page Display shows it, on a fresh copy, and
// prints its wall and CPU time, the peak memory and its file's size; the
// WITU case also the QSOs left without a zone, and ends the bench non-zero
// when a QSO's zone was not filled in.
// Usage: bench_witu_contest [sizes, e.g. 100000,1000000] [cache folder]
#include "CaseTiming.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "WorkLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOIndexes.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/ContestAnalysis.h"
#include "reports/awardreports/HelvetiaReport.h"
#include "reports/awardreports/WITUReport.h"
#include "support/ProcessFolders.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The cached log: every tenth QSO's three first in ten without an ITU zone,
// the Swiss QSOs in the cantons in turn.
void makeLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [](dao::Database& db) {
        lpdgen::editEachQSO(db, [](dao::Recordset& rs, int i) {
            if (i % 10 < 3)
                rs.setValue(::Item::ITUZ, QString());
            if (rs.value(::Item::DXCCID).toString() == QLatin1String("287"))
                rs.setValue(::Item::State, HelvetiaModule::SwissCantonName(static_cast<qint16>(i % 26)));
        });
    });
}

// A copy of the log made the program's log, shown whole in the display.
dao::Database open(const QString& cached, const QString& work) {
    dao::Database db = benchlog::openWorkCopy(cached, work);
    benchlog::makeProgramLog(db);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    return db;
}

void close(dao::Database& db, const QString& work) {
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    if (db.isOpen())
        db.close();
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(work + QLatin1String(side));
}

QString size(const QString& path) { return QString::number(QFileInfo(path).size() / 1024) + QStringLiteral(" KiB"); }

int withoutZone(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("(ITUZ = '') Or (ITUZ Is Null)"));
    const int n = rs.recordCount();
    rs.close();
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    lpdgen::initializeLogDefinitions();
    Common::Initialize(folders.home() + QStringLiteral("/ErrorLog.txt"));
    const QString databases = QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/");
    if (!CorvelModule::OpenDXCCDatabase(databases + QStringLiteral("DXCC.mdb"))) {
        std::fprintf(stderr, "the entity database %sDXCC.mdb cannot be opened\n", qPrintable(databases));
        return 1;
    }
    CorvelModule::OpenSubdivisionDatabases(databases + QStringLiteral("PrimarySubdivisionDatabase.mdb"),
                                           databases + QStringLiteral("SecondarySubdivisionDatabase.mdb"));
    Options::SetMyCallsign(QStringLiteral("K1ZZ"));
    platform::forms::TimeSlicedYield::setDefaultSliceMs(30);
    const QString out = folders.home() + QStringLiteral("/reports");
    QDir().mkpath(out);
    UrlCatcher desktop; // nothing the reports finish is opened
    int failures = 0;
    for (const int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("witu-contest-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached))
            makeLog(cached, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("witu-contest-work-%1.mdb").arg(n));
        std::printf("== %d QSOs\n", n);
        {
            dao::Database db = open(cached, work);
            const int before = withoutZone(db);
            QString path = out + QStringLiteral("/witu.htm");
            const CaseTiming timing;
            WITUModule::GenerateWITUReport(path);
            const int after = withoutZone(db);
            timing.print(n, "WITU report (30 % of ITUZ looked up)",
                         size(path) + QStringLiteral(", %1 QSOs without a zone before, %2 after").arg(before).arg(after),
                         true);
            failures += before == 0 || after != 0 || QFileInfo(path).size() == 0;
            close(db, work);
        }
        {
            dao::Database db = open(cached, work);
            QString path = out + QStringLiteral("/helvetia.txt");
            const CaseTiming timing;
            HelvetiaModule::GenerateHelvetiaReport(path);
            timing.print(n, "Helvetia 26 report", size(path), true);
            failures += QFileInfo(path).size() == 0;
            close(db, work);
        }
        {
            dao::Database db = open(cached, work);
            const QString path = ContestModule::ContestAnalysisPathname(Options::MyCallsign(), CorvelModule::ReportLocalNow());
            QFile::remove(path);
            const CaseTiming timing;
            ContestModule::AnalyzeContestQSOs();
            timing.print(n, "Contest analysis", size(path), true);
            failures += QFileInfo(path).size() == 0;
            QFile::remove(path);
            close(db, work);
        }
        std::printf("   peak %.0f MB\n", benchmem::peakMB());
        std::fflush(stdout);
    }
    CorvelModule::ResetSubdivisionDatabasesState();
    platform::forms::destroyDefaultInstances();
    benchgoals::print();
    return failures == 0 ? 0 : 1;
}
