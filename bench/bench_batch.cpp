// The log batch operations over the Log Page Display (the whole log, sorted
// by QSO_Begin) on generated logs: the duplicate search (range 10 minutes
// and 32,767, both passes), the Needed marking, the request clearing and
// the Select set and reset (every row changing), and 1,000,000 pre-check
// calls. Each log carries 0.3 % injected duplicates (a QSO's copy two
// minutes later). The log is held as the program holds its own. Each figure
// is the median of the runs; the peak memory is the process's (the Zipf
// calls' rewrite included). On the 5,000-QSO log the outcome of each operation is
// checked against a plain scan of the rule; a failed check ends non-zero.
// A second table gives the duplicate search on the same log with its calls
// drawn from a Zipf law (exponents 0.6 and 0.8), 1,000,000 LoTW lookups in
// a 200,000-call membership database, and the selection by a 50,000-line
// callsign file over the whole log (one run each).
//
// Usage: bench_batch [sizes, default 5000,100000] [cache folder] [runs, default 3]
#include "BenchGoals.h"
#include "BenchHome.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "WorkLog.h"

#include "awards/kit/AwardProgressTables.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/dao/Database.h"
#include "platform/dao/jet/JetExpr.h"
#include "platform/sys/Paths.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/lookups/Membership.h"
#include "reference/lookups/MembershipDatabases.h"
#include "support/LotWMembershipFile.h"
#include "tools/CallsignFileSelection.h"
#include "tools/DuplicateCheck.h"
#include "tools/DuplicateSearch.h"
#include "tools/LogBatchSelection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Copies 0.3 % of the QSOs two minutes later.
void injectDuplicates(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    std::vector<std::vector<dao::Value>> copies;
    const int fields = 126;
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        if (i % 333 != 7)
            continue;
        std::vector<dao::Value> row;
        for (int f = 0; f < fields; ++f)
            row.push_back(rs.value(CorvelModule::QSOFieldName(f)));
        copies.push_back(std::move(row));
    }
    db.beginTrans();
    for (auto& row : copies) {
        rs.addNew();
        for (int f = 0; f < fields; ++f)
            if (!row[size_t(f)].isNull() && f != Item::APP_Varnoke_QSO_NUMBER)
                rs.setValue(CorvelModule::QSOFieldName(f), row[size_t(f)]);
        rs.setValue(CorvelModule::QSOFieldName(Item::QSO_Begin),
                    dao::Value::date(row[size_t(Item::QSO_Begin)].toDouble() + 2.0 / 1440.0));
        rs.update();
    }
    db.commitTrans();
    rs.close();
}

dao::Database openLog(const QString& cached, const QString& work,
                      const std::function<void(const QString&)>& prepare = {}) {
    // Held as the program holds its log, so that a walk reads rows ahead as
    // it does in the program.
    benchlog::openWorkCopy(cached, work, prepare);
    dao::Database db = CorvelModule::OpenLogDatabaseFile(work);
    benchlog::makeProgramLog(db);
    CorvelModule::SetLogPathname(work);
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    CorvelModule::LogRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    CorvelModule::LogRecordset().setSort(QStringLiteral("QSO_Begin"));
    CorvelModule::LogDisplayRecordset() = CorvelModule::LogRecordset().openRecordset();
    return db;
}

qint64 countWhere(const QString& where) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), where);
    const qint64 n = rs.isEmpty() ? 0 : rs.recordCount();
    rs.close();
    return n;
}

// The duplicate search's rule read plainly: the display's QSOs in order; a
// QSO whose pre-check slot was seen before queries the QSOs of its call,
// band and mode within the range, and all but the first of them are marked.
std::set<qint64> expectedDuplicates(int range) {
    struct Q {
        qint64 rowid;
        QString call, band, mode;
        double begin;
    };
    std::vector<Q> rows;
    dao::Recordset rs = CorvelModule::LogDisplayRecordset().clone();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({rs.bookmark().rowid, rs.value(QStringLiteral("Call")).toString(),
                        rs.value(QStringLiteral("Band")).toString(), rs.value(QStringLiteral("Mode")).toString(),
                        rs.value(QStringLiteral("QSO_Begin")).toDouble()});
    rs.close();
    std::map<std::tuple<QString, QString, QString>, std::vector<size_t>> byTriple;
    for (size_t i = 0; i < rows.size(); ++i)
        byTriple[{rows[i].call.toUpper(), rows[i].band.toUpper(), rows[i].mode.toUpper()}].push_back(i);
    std::set<int> seen;
    std::set<qint64> marked;
    for (const Q& q : rows) {
        const int slot = CorvelModule::DupCheckSlot(q.call, q.band, q.mode);
        if (seen.insert(slot).second)
            continue;
        bool first = true;
        for (size_t j : byTriple[{q.call.toUpper(), q.band.toUpper(), q.mode.toUpper()}]) {
            const double d = std::abs(rows[j].begin - q.begin) * 1440.0;
            if (range == 0 ? rows[j].begin != q.begin : d > range + 1e-6)
                continue;
            if (!first)
                marked.insert(rows[j].rowid);
            first = false;
        }
    }
    return marked;
}

std::set<qint64> selectedRows() {
    std::set<qint64> rows;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                      QStringLiteral("APP_Varnoke_SELECT = 'Y'"));
    if (!rs.isEmpty())
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.insert(rs.bookmark().rowid);
    rs.close();
    return rows;
}

bool failed = false;
void check(bool ok, const char* what) {
    if (!ok) {
        std::printf("   CHECK FAILED: %s\n", what);
        failed = true;
    }
}

// Gives every QSO of the log file a call drawn from a Zipf law of the
// exponent over a pool of n / 10 calls (rank r weighs 1 / r^s). The draw is
// keyed on the QSO's own call, so an injected copy keeps its original's new
// call and the same log gets the same calls on every run. The file is
// rewritten before the log opens, by SQLite directly: one prepared update
// in one transaction, the rows in rowid order.
void drawZipfCalls(const QString& path, int n, double s) {
    const int pool = std::max(1000, n / 10);
    std::vector<double> cdf(static_cast<size_t>(pool));
    double sum = 0;
    for (int r = 1; r <= pool; ++r)
        cdf[size_t(r - 1)] = sum += 1.0 / std::pow(r, s);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::printf("   cannot open %s: %s\n", qPrintable(path), sqlite3_errmsg(db));
        sqlite3_close(db);
        failed = true;
        return;
    }
    dao::jet::registerFunctions(db); // the text collation and the functions the indexes use
    sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    std::vector<std::pair<qint64, qsizetype>> calls; // rowid, rank
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, Call FROM QSOs ORDER BY rowid", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const QString call = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)),
                                               sqlite3_column_bytes(read, 1));
        const quint64 h = quint64(qHash(call, 59)) * 0x9E3779B97F4A7C15ull;
        const double u = double(h >> 11) / double(1ull << 53) * sum;
        const auto at = std::lower_bound(cdf.begin(), cdf.end(), u);
        calls.emplace_back(sqlite3_column_int64(read, 0), std::min<qsizetype>(at - cdf.begin(), pool - 1) + 1);
    }
    sqlite3_finalize(read);
    sqlite3_stmt* write = nullptr;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "UPDATE QSOs SET Call = ?1 WHERE rowid = ?2", -1, &write, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < calls.size(); ++i) {
        const QByteArray call = "W" + QByteArray::number(calls[i].second) + "Z";
        sqlite3_bind_text(write, 1, call.constData(), int(call.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(write, 2, calls[i].first);
        ok = sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::printf("   rewriting the calls failed: %s\n", sqlite3_errmsg(db));
        failed = true;
    }
    sqlite3_close(db);
}

// The LoTW membership database of the program's Databases folder with the
// given number of calls W1Z, W2Z, ...: every third one uploaded 30 months
// ago, the others last month.
void writeLotWDatabase(int calls) {
    const QString path = CorvelModule::GetLotWDatabasePathname();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    const double now = platform::ole::fromParts(2024, 6, 1);
    testsupport::writeLotWMembership(path, [&](dao::Recordset& rs) {
        for (int i = 1; i <= calls; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("Callsign"), QStringLiteral("W%1Z").arg(i));
            rs.setValue(QStringLiteral("LastUpload"), dao::Value::date(now - (i % 3 == 0 ? 900 : 30)));
            rs.update();
        }
    });
}

// The Zipf call mixes, the LoTW lookups and the callsign file, one run each.
void runSecondTable(int n, const QString& cached, const QString& work) {
    std::map<std::string, double> times;
    QElapsedTimer t;
    for (const double s : {0.6, 0.8}) {
        t.start();
        dao::Database db = openLog(cached, work, [n, s](const QString& path) { drawZipfCalls(path, n, s); });
        std::printf("   zipf %.1f: calls drawn in %.1f s\n", s, t.elapsed() / 1000.0);
        check(countWhere(QStringLiteral("Call Like 'W*Z'")) == CorvelModule::LogRecordset().recordCount(),
              "every QSO has a drawn call");
        const bool checking = n <= 5000;
        const std::set<qint64> expected = checking ? expectedDuplicates(10) : std::set<qint64>();
        CorvelModule::DuplicateSearchWindow window;
        window.range = [] { return QStringLiteral("10"); };
        window.merge = [] { return false; };
        CommandInProgressScope lock;
        t.start();
        const qint64 marked = CorvelModule::FlagDuplicateQSOs(window);
        times[s < 0.7 ? "zipf06" : "zipf08"] = t.elapsed() / 1000.0;
        if (checking)
            std::printf("   zipf %.1f: %lld marked, %zu by the rule, %zu selected\n", s, marked, expected.size(), selectedRows().size());
        if (checking)
            check(marked > 0 && selectedRows() == expected, "the duplicate search on a Zipf mix marks the rule's QSOs");
        benchlog::closeProgramLog(db);
    }
    {
        writeLotWDatabase(200000);
        CorvelModule::OpenLotWDatabase();
        check(CorvelModule::LotWDatabaseOpen(), "the LoTW membership database opens");
        Options::SetMaxLotWUploadAge(QStringLiteral("12"));
        const QString date = QStringLiteral("2023-05-01");
        int members = 0;
        t.start();
        for (int i = 0; i < 1000000; ++i)
            members += CorvelModule::QSLsViaLotW(QStringLiteral("W%1Z").arg(1 + i * 7 % 400000), date).isEmpty() ? 0 : 1;
        times["lotw"] = t.elapsed() / 1000.0;
        CorvelModule::CloseLotWDatabase();
        QFile::remove(CorvelModule::GetLotWDatabasePathname());
        check(members > 0 && members < 1000000, "some lookups answer Y, some not");
    }
    {
        dao::Database db = openLog(cached, work);
        const QString file = QDir(QFileInfo(work).absolutePath()).filePath(QStringLiteral("batch-calls.txt"));
        qint64 listed = 0;
        {
            std::set<QString> calls;
            dao::Recordset rs = CorvelModule::LogDisplayRecordset().clone();
            for (rs.moveFirst(); !rs.eof() && calls.size() < 40000; rs.moveNext())
                calls.insert(rs.value(QStringLiteral("Call")).toString());
            rs.close();
            QFile out(file);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            int lines = 0;
            listed = qint64(calls.size());
            for (const QString& call : calls)
                out.write((call + QStringLiteral(",x\r\n")).toLatin1()), ++lines;
            for (; lines < 50000; ++lines)
                out.write(QByteArrayLiteral("N0NE") + QByteArray::number(lines) + "Q\r\n");
        }
        platform::ScriptedDialogs dialogs;
        dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call&) { return platform::vbOK; });
        platform::Dialogs::install(&dialogs);
        CommandInProgressScope lock;
        t.start();
        const CorvelModule::CallsignFileCounts counts = CorvelModule::SelectFromCallsignFile(file, {});
        times["callsigns"] = t.elapsed() / 1000.0;
        platform::Dialogs::install(nullptr);
        check(counts.lines == 50000 && counts.qsos >= listed, "every line read, each listed call's QSOs set");
        QFile::remove(file);
        benchlog::closeProgramLog(db);
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(work + QLatin1String(side));
    }
    std::printf("%-8s %-14s %-14s %-16s %-16s %-10s\n", "QSOs", "zipf0.6 dup s", "zipf0.8 dup s", "LotW 1M look s",
                "50k calls s", "peak MB");
    const auto figure = [&times](const char* name) {
        return times.count(name) ? QByteArray::number(times[name], 'f', 2) : QByteArrayLiteral("-");
    };
    std::printf("%-8d %-14s %-14s %-16s %-16s %-10.0f\n", n, figure("zipf06").constData(), figure("zipf08").constData(),
                figure("lotw").constData(), figure("callsigns").constData(), benchmem::peakMB());
    std::fflush(stdout);
    for (const char* name : {"zipf06", "zipf08", "callsigns"})
        if (times.count(name))
            benchgoals::recordScaling(QStringLiteral("%1 (second table)").arg(QLatin1String(name)), n, times[name]);
    if (times.count("lotw"))
        benchgoals::recordFlat(QStringLiteral("lotw 1,000,000 lookups"), n, times["lotw"]);
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir home;
    UseBenchHome(home);
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {5000, 100000}, 3);
    lpdgen::initializeLogDefinitions();
    platform::forms::TimeSlicedYield::setDefaultSliceMs(20);
    Options::SetOQRSSetLoTWQSLSentCheck(true);

    std::printf("%-8s %-12s %-12s %-12s %-12s %-12s %-12s %-12s %-10s\n", "QSOs", "dup10 s", "dup32767 s",
                "needed s", "requests s", "select s", "reset s", "CheckDup1M s", "peak MB");
    for (const int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("batch-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            std::printf("%d: generating %s\n", n, qPrintable(cached));
            std::fflush(stdout);
            lpdgen::makeProgramLog(cached, n, injectDuplicates);
        }
        const QString work = QDir(home.path()).filePath(QStringLiteral("batch-work.mdb"));
        std::map<std::string, std::vector<double>> times;
        const bool checking = n <= 5000;
        for (int run = 0; run < given.runs; ++run) {
            dao::Database db = openLog(cached, work);
            CommandInProgressScope lock;
            QElapsedTimer t;
            for (const int range : {10, 32767}) {
                CorvelModule::DuplicateSearchWindow window;
                window.range = [range] { return QString::number(range); };
                window.merge = [] { return false; };
                CorvelModule::LogDisplayRecordset() = CorvelModule::LogRecordset().openRecordset();
                const std::set<qint64> expected = checking && run == 0 ? expectedDuplicates(range) : std::set<qint64>();
                t.start();
                const qint64 marked = CorvelModule::FlagDuplicateQSOs(window);
                times[range == 10 ? "dup10" : "dup32767"].push_back(t.elapsed() / 1000.0);
                if (run == 0)
                    check(marked > 0, "the duplicate search marks the injected copies");
                if (checking && run == 0)
                    check(selectedRows() == expected, "the duplicate search marks the rule's QSOs");
                CorvelModule::LogDisplayRecordset() = CorvelModule::LogRecordset().openRecordset();
            }
            t.start();
            CorvelModule::SetNeededInNeededQSOs(false);
            times["needed"].push_back(t.elapsed() / 1000.0);
            if (run == 0)
                check(countWhere(QStringLiteral("APP_Varnoke_Needed = 'Y' or APP_Varnoke_Needed = 'N'")) ==
                          CorvelModule::LogRecordset().recordCount(),
                      "every QSO gets its Needed mark");
            CorvelModule::LogDisplayRecordset() = CorvelModule::LogRecordset().openRecordset();
            t.start();
            CorvelModule::ClearQSLeQSLLoTWRequests();
            times["requests"].push_back(t.elapsed() / 1000.0);
            if (run == 0)
                check(countWhere(QStringLiteral("APP_Varnoke_LotW_QSL_SENT = 'Y'")) == 0,
                      "every LoTW request cleared");
            t.start();
            CorvelModule::SetLogPageDisplaySelection(QStringLiteral("Y"));
            times["select"].push_back(t.elapsed() / 1000.0);
            t.start();
            CorvelModule::ResetLogSelection();
            times["reset"].push_back(t.elapsed() / 1000.0);
            if (run == 0)
                check(countWhere(QStringLiteral("APP_Varnoke_SELECT = 'N'")) == CorvelModule::LogRecordset().recordCount(),
                      "every Select reset");
            benchlog::closeProgramLog(db);
        }
        {
            CorvelModule::ClearDupCheckTable();
            QElapsedTimer t;
            t.start();
            int hits = 0;
            std::vector<QString> calls;
            for (int i = 0; i < 1000; ++i)
                calls.push_back(QStringLiteral("K%1A%2").arg(i % 10).arg(QChar('A' + i / 40 % 26)));
            const QString bands[] = {QStringLiteral("20M"), QStringLiteral("40M"), QStringLiteral("6M")};
            const QString mode = QStringLiteral("CW");
            for (int i = 0; i < 1000000; ++i)
                hits += CorvelModule::CheckDup(calls[size_t(i % 1000)], bands[i % 3], mode);
            times["checkdup"].push_back(t.elapsed() / 1000.0);
            (void)hits;
        }
        std::printf("%-8d %-12.2f %-12.2f %-12.2f %-12.2f %-12.2f %-12.2f %-12.3f %-10.0f\n", n,
                    medianOf(times["dup10"]), medianOf(times["dup32767"]), medianOf(times["needed"]),
                    medianOf(times["requests"]), medianOf(times["select"]), medianOf(times["reset"]),
                    medianOf(times["checkdup"]), benchmem::peakMB());
        std::fflush(stdout);
        for (const char* name : {"dup10", "dup32767", "needed", "requests", "select", "reset"})
            benchgoals::recordScaling(QLatin1String(name), n, medianOf(times[name]));
        benchgoals::record(QStringLiteral("checkdup 1,000,000 calls"), n, medianOf(times["checkdup"]), 1);
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(work + QLatin1String(side));
        runSecondTable(n, cached, work);
    }
    benchgoals::print();
    return failed ? 1 : 0;
}
