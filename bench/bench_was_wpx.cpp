// The WAS and WPX engines and their reports on logs of 100,000 and 1,000,000
// QSOs made by the new-log routine, with the award items (20,000 WPX
// prefixes, the US states of the United States' QSOs). The cases live in
// their own files (WASWPXBenchCases.h); this program makes the logs, prints
// the busiest state's share of each and runs the cases that are built in.
// Usage: bench_was_wpx [sizes, e.g. 100000,1000000] [cache folder] [runs]
#include "BenchGoals.h"
#include "Checks.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "WASWPXBenchCases.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

namespace {

// The busiest state of the log and its share of the QSOs.
void printBusiestState(const QString& cached, int rows) {
    dao::Database db = dao::Engine::instance().openDatabase(cached);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("State <> ''"));
    QHash<QString, int> counts;
    for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
        ++counts[qsos.value(QStringLiteral("State")).toString()];
    qsos.close();
    db.close();
    QString busiest;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            busiest = it.key();
        }
    std::printf("   (%d QSOs; busiest state %s: %d QSOs, %.2f %% of the log)\n", rows, qPrintable(busiest), most,
                rows > 0 ? 100.0 * most / rows : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    lpdgen::initializeLogDefinitions();
    lpdgen::AwardItems award;
    award.prefixes = 20000;
    for (const int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("was-wpx-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached))
            lpdgen::makeProgramLog(cached, n, {}, award);
        const QString work = QDir(given.cache).filePath(QStringLiteral("was-wpx-work-%1.mdb").arg(n));
        std::printf("== %d QSOs\n", n);
        printBusiestState(cached, n);
#ifdef VARNOKE_WAS_BENCH_CASES
        RunWASBenchCases(cached, work, n);
#endif
#ifdef VARNOKE_WPX_BENCH_CASES
        RunWPXBenchCases(cached, work, n);
#endif
#ifdef VARNOKE_WAS_REPORT_BENCH_CASES
        RunWASReportBenchCases(cached, work, n);
#endif
#ifdef VARNOKE_WPX_REPORT_BENCH_CASES
        RunWPXReportBenchCases(cached, work, n);
#endif
        std::printf("   peak %.0f MB\n", benchmem::peakMB());
        std::fflush(stdout);
    }
    platform::forms::destroyDefaultInstances();
    benchgoals::print();
    return benchcheck::exitCode();
}
