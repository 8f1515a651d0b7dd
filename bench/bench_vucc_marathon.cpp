// The VUCC and CQ DX Marathon engines and their reports on logs of 100,000
// and 1,000,000 QSOs made by the new-log routine with 10,000 grid squares.
// 30 % of the QSOs are moved to 6 m, 2 m and 70 cm, and the last 100,000
// into the current year. The cases live in their own files
// (VUCCMarathonBenchCases.h); this program makes the logs and runs the
// cases that are built in.
// Usage: bench_vucc_marathon [sizes, e.g. 100000,1000000] [cache folder] [runs]
#include "BenchGoals.h"
#include "Checks.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "VUCCMarathonBenchCases.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/core/OleDate.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

int BenchCurrentYear() {
    return QDate::currentDate().year();
}

namespace {

constexpr int kYearQSOs = 100000;

// The cached log: every tenth QSO in three moved to 6 m, 2 m or 70 cm, the
// last 100,000 spread over the current year in their order.
void makeLog(const QString& path, int n) {
    lpdgen::AwardItems award;
    award.grids = 10000;
    lpdgen::makeProgramLog(
        path, n,
        [n](dao::Database& db) {
            const int firstOfYear = std::max(0, n - kYearQSOs);
            const double yearStart = platform::ole::fromParts(BenchCurrentYear(), 1, 1);
            lpdgen::editEachQSO(db, [&](dao::Recordset& rs, int i) {
                static const char* const bands[] = {"6M", "2M", "70CM"};
                static const double freqs[] = {50.125, 144.2, 432.1};
                const int v = i % 10;
                if (v < 3) {
                    rs.setValue(::Item::Band, QString::fromLatin1(bands[v]));
                    rs.setValue(::Item::Freq, freqs[v] + (i % 100) / 1000.0);
                }
                if (i >= firstOfYear) {
                    const double begin = yearStart + 350.0 * (i - firstOfYear) / kYearQSOs;
                    rs.setValue(::Item::QSO_Begin, dao::Value::date(begin));
                    rs.setValue(::Item::QSO_End, dao::Value::date(begin + 5.0 / 1440.0));
                }
            });
        },
        award);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    lpdgen::initializeLogDefinitions();
    for (const int n : given.sizes) {
        const QString cached =
            QDir(given.cache).filePath(QStringLiteral("vucc-marathon-%1-%2.mdb").arg(n).arg(BenchCurrentYear()));
        if (!QFileInfo::exists(cached))
            makeLog(cached, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("vucc-marathon-work-%1.mdb").arg(n));
        std::printf("== %d QSOs\n", n);
#ifdef VARNOKE_VUCC_BENCH_CASES
        RunVUCCBenchCases(cached, work, n);
#endif
#ifdef VARNOKE_MARATHON_BENCH_CASES
        RunMarathonBenchCases(cached, work, n);
#endif
#ifdef VARNOKE_VUCC_REPORT_BENCH_CASES
        RunVUCCReportBenchCases(cached, work, n);
#endif
#ifdef VARNOKE_MARATHON_REPORT_BENCH_CASES
        RunMarathonReportBenchCases(cached, work, n);
#endif
        std::printf("   peak %.0f MB\n", benchmem::peakMB());
        std::fflush(stdout);
    }
    benchgoals::print();
    platform::forms::destroyDefaultInstances();
    return benchcheck::exitCode();
}
