// The Log Page Display's work at the database layer on logs of 10,000,
// 100,000 and 1,000,000 QSOs of the 126 items: opening the log's dynaset in
// QSO_Begin order either way and in Call then QSO_Begin order, the filters
// DXCCID = n and Call Like 'K1*', FindFirst/FindNext over an entity (as the
// need colour of a callsign asks), deleting one QSO, counting the QSOs,
// listing the columns, counting the QSOs without a callsign, storing a QSO
// with and without a checkpoint.
//
// Then the same at the display level: the data control and the log grid
// (the model of our own over the display's set, a 40-row window painted
// offscreen) on the log with its entity and callsign indexes: the whole log
// in QSO_Begin order to its first screen, on its last QSO; a heading sort
// by Call; the callsign filter with its portable forms and a walk of its
// QSOs as the previous-QSO harvest makes it; the DXCC filter; the Since
// filter; a move of the current row to the last QSO; and the memory the
// display holds per QSO (resident size before and after it opens).
//
// Then the main window in process on bench_window's logs of the same sizes
// (the program's new-log routine, award progress computed): the Log Page
// Display's Sort option Call clicked as the operator clicks it, and Sort:
// UTC back to the time order, each checked for the order it shows (goals:
// under 100 ms at 100,000 QSOs, 300 ms at 1,000,000).
//
// Each log is made once through the layer (AddNew/Update) into the cache
// folder and copied for each run; every figure is the median of its runs.
// Usage: bench_lpd [sizes, e.g. 10000,100000,1000000] [cache folder] [runs]
// The cache folder defaults to bench-cache beside the program's folder.
// BENCH_LPD_DISPLAY_ONLY set measures the display level alone (on the log
// with the indexes it adds first); BENCH_LPD_HELD set holds the log as the
// program does; BENCH_LPD_CPU set gives CPU times instead of wall times.
// Built with LPD_EARLIER_LAYER defined it uses only what earlier releases of
// the layer offer (no TableDef::recordCount, no Database::checkpoint), so that
// the same program measures them.
#include "BenchGoals.h"
#include "LogCopy.h"
#include "CpuTime.h"
#include "LogGenerator.h"
#ifndef LPD_EARLIER_LAYER
#include "ProgramBench.h"
#include "support/ProcessFolders.h"

#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/Clock.h"

#include <QRadioButton>
#include <QTableView>
#include <QTest>
#endif

#include "logdb/Items.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QTableView>
#include <QWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <random>
#include <utility>
#include <vector>

using namespace dao;

namespace {

QString makeLog(const QString& path, int n) { return lpdgen::makeQSOsLog(path, n); }

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// BENCH_LPD_CPU set: the times are the process's CPU time rather than the
// wall's (the work done, on a machine others share).
bool cpuTimes() {
    static const bool cpu = qEnvironmentVariableIsSet("BENCH_LPD_CPU");
    return cpu;
}

// The median of runs of fn, in milliseconds.
double median(int runs, const std::function<void()>& fn) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        const double cpu = benchcpu::seconds();
        t.start();
        fn();
        times.push_back(cpuTimes() ? (benchcpu::seconds() - cpu) * 1000 : ms(t));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What the Log Page Display does with a set: the first screen of rows.
void firstScreen(Recordset& rs) {
    if (rs.recordCount() == 0)
        return;
    rs.moveFirst();
    for (int i = 0; i < 40 && !rs.eof(); ++i) {
        (void)rs.value("Call");
        rs.moveNext();
    }
}

// The display's set opened from the log's dynaset, which stays open.
void openSorted(Recordset& log, const QString& sort, const QString& filter = {}) {
    log.setSort(sort);
    log.setFilter(filter);
    Recordset shown = log.openRecordset();
    firstScreen(shown);
}

// As the need colour asks: every QSO of an entity, by FindFirst/FindNext.
#ifndef LPD_EARLIER_LAYER
// The same asked with one query: the entity's QSOs alone.
int entityQSOs(Database& db, const QString& id) {
    Recordset rs = db.openRecordset("QSOs", QStringLiteral("DXCCID = '") + id + QLatin1Char('\''));
    int n = 0;
    for (; !rs.eof() && rs.recordCount() > 0; rs.moveNext()) {
        (void)rs.value("Band");
        (void)rs.value("Mode");
        ++n;
    }
    return n;
}
#endif

// At most limit matches (0: all of them).
int findEntity(Database& db, const QString& id, int limit = 0) {
    Recordset rs = db.openRecordset("QSOs", RecordsetType::Dynaset, true);
    const QString criteria = QStringLiteral("DXCCID = '") + id + QLatin1Char('\'');
    int n = 0;
    for (rs.findFirst(criteria); !rs.noMatch() && (limit == 0 || n < limit); rs.findNext(criteria)) {
        (void)rs.value("Band");
        (void)rs.value("Mode");
        ++n;
    }
    return n;
}

void storeOne(Database& db, Recordset& rs, int i) {
    rs.addNew();
    rs.setValue("Call", QStringLiteral("N%1XYZ").arg(i % 10));
    rs.setValue("DXCCID", QStringLiteral("291"));
    rs.setValue("Band", QStringLiteral("20M"));
    rs.setValue("Mode", QStringLiteral("FT8"));
    rs.setValue("QSO_Begin", Value::date(platform::ole::fromParts(2030, 1, 1) + i / 1440.0));
    rs.update();
    (void)db;
}

struct Row {
    QString name;
    std::vector<double> values;
};

// The process's resident size in bytes (Linux), 0 when unknown; memory freed
// before is given back to the system first, so that only what is held counts.
double residentBytes() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 : 0;
}

// The Log Page Display's chain: the log's dynaset carrying filter and sort,
// the display's set opened from it, the data control and the grid.
struct Display {
    QWidget window;
    platform::forms::DataControl position;
    platform::forms::DataGrid grid{&window};
    Recordset shown;

    Display() {
        window.resize(1200, 700);
        grid.widget()->setGeometry(0, 0, 1200, 700);
        grid.setDataSource(position);
        window.show();
    }
    void paint() { grid.tableView()->viewport()->repaint(); }
    // A new filter and sort: the display's set reopened and shown.
    void show(Recordset& log, const QString& sort, const QString& filter, bool last) {
        log.setSort(sort);
        log.setFilter(filter);
        Recordset next = log.openRecordset();
        position.setRecordset(next);
        if (shown.isOpen())
            shown.close();
        shown = next;
        if (last && shown.recordCount() > 0)
            shown.moveLast();
        paint();
    }
};

// The previous-QSO filter with its portable forms (call, x/call, call/x,
// x/call/y), as the program writes it.
QString callFilter(const QString& call) {
    return QStringLiteral("(Call = '%1') or (Call LIKE '*/%1') or (Call LIKE '%1/*') or (Call LIKE '*/%1/*')")
        .arg(call);
}

// The previous-QSO harvest's walk: every shown QSO, the items it takes.
int harvest(Recordset& rs) {
    int n = 0;
    if (rs.recordCount() == 0)
        return 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        for (const char* item : {"Name", "QTH", "GRIDSQUARE", "QSO_Begin", "Band", "Mode", "QSL_Rcvd"})
            (void)rs.value(QString::fromLatin1(item));
        ++n;
    }
    return n;
}

void displayFigures(Database& db, size_t col, int runs, const std::function<void(const QString&, size_t, double)>& put) {
    Recordset log = db.openRecordset("QSOs");
    const int n = db.tableDef("QSOs").recordCount();
    {
        // The window, the grid and an empty display first: what remains is
        // what the display holds for the log's QSOs.
        Display d;
        d.show(log, "QSO_Begin", "DXCCID = '-1'", false);
        const double before = residentBytes();
        put("display: whole log by QSO_Begin, last", col,
            median(runs, [&] { d.show(log, "QSO_Begin", QString(), true); }));
        put("display: memory per QSO (bytes)", col, (residentBytes() - before) / std::max(1, n));
        std::vector<double> moves;
        for (int k = 0; k < runs * 4; ++k) {
            d.shown.moveFirst();
            d.paint();
            QElapsedTimer t;
            t.start();
            d.shown.moveLast();
            d.paint();
            moves.push_back(ms(t));
        }
        std::sort(moves.begin(), moves.end());
        put("display: move to the last QSO", col, moves[moves.size() / 2]);
        put("display: heading sort by Call", col, median(runs, [&] { d.show(log, "Call", QString(), false); }));
        // A callsign of the log: the first QSO's.
        d.show(log, "QSO_Begin", QString(), false);
        const QString call = d.shown.value("Call").toString();
        int got = 0;
        put("display: callsign filter + harvest", col, median(runs, [&] {
                d.show(log, "QSO_Begin", callFilter(call), true);
                Recordset walk = d.shown.clone();
                got = harvest(walk);
                walk.close();
            }));
        put("  (QSOs of the callsign)", col, got);
        put("display: callsign filter, a callsign not logged", col,
            median(runs, [&] { d.show(log, "QSO_Begin", callFilter(QStringLiteral("ZZ9ZZZ")), true); }));
        put("display: DXCC filter '291'", col, median(runs, [&] { d.show(log, "QSO_Begin", "DXCCID = '291'", true); }));
        put("display: DXCC filter '242'", col, median(runs, [&] { d.show(log, "QSO_Begin", "DXCCID = '242'", true); }));
        const QString since = QStringLiteral("QSO_Begin >= #") +
                              platform::ole::isoDateTime(platform::ole::fromParts(2024, 1, 1)) + QLatin1Char('#');
        put("display: Since filter (2024 on)", col, median(runs, [&] { d.show(log, "QSO_Begin", since, true); }));
        d.position.setRecordset(Recordset());
        if (d.shown.isOpen())
            d.shown.close();
    }
    log.close();
}

// The cost per QSO of some cases grows from 100,000 to 1,000,000 QSOs in
// SQLite itself: each case's statement run alone through SQLite on the same
// two logs (the layer's page cache of 64 MiB, no map, 5 runs, two series)
// grows about as much. The larger log's table no longer fits in the page
// cache (a scan reads it from the system's file cache each time), a sort of
// every QSO grows by log n, an index's build sorts the whole log, and the
// entity 242 holds 1,040 of the million QSOs but 74 of the 100,000. Such a
// case is held to SQLite's own growth of its statement, with the same 1.2 on
// top that every other case has.
double perQSOLimit(const QString& name) {
    static const std::pair<const char*, double> sqliteOwn[] = {
        {"open, Call then QSO_Begin", 2.74},           // ORDER BY Call, QSO_Begin: 2.78, 2.69
        {"filter Call Like 'K1*'", 2.65},              // the K1 range by QSO_Begin DESC: 2.91, 2.40
        {"filter DXCCID = '291'", 1.30},               // by QSO_Begin DESC: 1.28, 1.33
        {"filter DXCCID = '242'", 1.42},               // by QSO_Begin DESC: 1.44, 1.41
        {"find loop, all of '242'", 1.57},             // the rowids of 242: 1.45, 1.70
        {"entity's dynaset DXCCID = '242'", 1.57},     // the same statement
        {"entity's dynaset DXCCID = '242' +idx", 1.41}, // along the index: its 14.05 times the rows
        {"add the two indexes", 1.23},                 // CREATE INDEX, entity and time 1.22, call and time 1.25
        // the same two keys written in SQL (the part after the last slash, the
        // part after the first) with NOCASE: 1.38, 1.36
        {"add the callsign's slash-part indexes", 1.37},
    };
    for (const auto& [operation, growth] : sqliteOwn)
        if (name == QLatin1String(operation))
            return 1.2 * growth;
    return 1.2;
}

#ifndef LPD_EARLIER_LAYER
int failures = 0;

// The Sort options of the main window's Log Page Display clicked as the
// operator clicks them, on bench_window's log of n QSOs: Call, then UTC
// (the time order back), each time checked for the order the display has.
void sortOptionFigures(const QString& cache, const QString& databases, int n, size_t col, int runs,
                       const std::function<void(const QString&, size_t, double)>& put) {
    programbench::installLog(cache, databases, n);
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                        QStringLiteral("off"));
    programbench::startMain();
    QCoreApplication::processEvents();
    LogPageDisplay& page = logPageDisplay();
    // The first 200 rows in the order of the item, every QSO of the log shown.
    const auto sortedBy = [](const char* item) {
        dao::Recordset rs = CorvelModule::LogDisplayRecordset().clone();
        if (rs.recordCount() != CorvelModule::GetLogDatabase().tableDef(QStringLiteral("QSOs")).recordCount())
            return false;
        const QString name = QString::fromLatin1(item);
        const bool text = name == QLatin1String("Call");
        rs.moveFirst();
        dao::Value previous = rs.value(name);
        for (int i = 0; i < 200 && !rs.eof(); ++i, rs.moveNext()) {
            const dao::Value v = rs.value(name);
            if (text ? previous.toString().compare(v.toString(), Qt::CaseInsensitive) > 0
                     : previous.toDouble() > v.toDouble())
                return false;
            previous = v;
        }
        return true;
    };
    // The click and what the operator then sees: its events handled and the
    // grid painted.
    const auto click = [&page](platform::forms::OptionButton& button) {
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(button.radio(), Qt::LeftButton);
        QCoreApplication::processEvents();
        page.LogGrid.tableView()->viewport()->repaint();
        return ms(t);
    };
    std::vector<double> toCall, toTime;
    for (int r = 0; r < runs; ++r) {
        toCall.push_back(click(page.SortCallButton));
        if (!page.SortCallButton.value() || !sortedBy("Call")) {
            std::printf("FAILED: Sort: Call did not show the log of %d QSOs in callsign order\n", n);
            ++failures;
        }
        toTime.push_back(click(page.SortUTCButton));
        if (!page.SortUTCButton.value() || !sortedBy("QSO_Begin")) {
            std::printf("FAILED: Sort: UTC did not show the log of %d QSOs in time order\n", n);
            ++failures;
        }
    }
    std::sort(toCall.begin(), toCall.end());
    std::sort(toTime.begin(), toTime.end());
    put("main window: Sort: Call option", col, toCall[toCall.size() / 2]);
    put("main window: Sort: UTC option, back", col, toTime[toTime.size() / 2]);
    programbench::stopMain();
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifndef LPD_EARLIER_LAYER
    const testsupport::ProcessFolders folders; // the program's folder and settings, for the main window
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {10000, 100000, 1000000}, 5);
    const std::vector<int>& sizes = given.sizes;
    const QString& cache = given.cache;
    const int runs = given.runs;

    std::vector<Row> rows;
    auto put = [&rows](const QString& name, size_t column, double v) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
        if (it == rows.end()) {
            rows.push_back({name, {}});
            it = rows.end() - 1;
        }
        it->values.resize(std::max(it->values.size(), column + 1), -1);
        it->values[column] = v;
    };

    // BENCH_LPD_HELD set: the log is held as the program holds it (opened
    // exclusively), which lets the layer read a whole table's rows when
    // they are asked for.
    const bool held = qEnvironmentVariableIsSet("BENCH_LPD_HELD");
    for (size_t col = 0; col < sizes.size(); ++col) {
        const int n = sizes[col];
        const QString cached = QDir(cache).filePath(QStringLiteral("lpd-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            QElapsedTimer t;
            t.start();
            makeLog(cached, n);
            std::printf("made %s: %d QSOs in %.1f s (%.0f QSOs/s), %.0f MB\n", qPrintable(cached), n, ms(t) / 1000,
                        n / (ms(t) / 1000), QFileInfo(cached).size() / 1e6);
            std::fflush(stdout);
        }
        const QString work = QDir(cache).filePath(QStringLiteral("work-%1.mdb").arg(n));
        benchlog::freshCopy(cached, work);
        Database db = Engine::instance().openDatabase(work, held ? Access::Exclusive : Access::Shared);

        const bool displayOnly = qEnvironmentVariableIsSet("BENCH_LPD_DISPLAY_ONLY");
        Recordset log;
        if (!displayOnly)
            put("open the log's dynaset (rowid order)", col, median(runs, [&] {
                    log = db.openRecordset("QSOs");
                    firstScreen(log);
                }));
        const auto figures = [&](const QString& suffix) {
            put("open, QSO_Begin ascending" + suffix, col, median(runs, [&] { openSorted(log, "QSO_Begin"); }));
            put("open, QSO_Begin descending" + suffix, col, median(runs, [&] { openSorted(log, "QSO_Begin DESC"); }));
            put("open, Call then QSO_Begin" + suffix, col, median(runs, [&] { openSorted(log, "Call, QSO_Begin"); }));
            put("filter Call Like 'K1*'" + suffix, col,
                median(runs, [&] { openSorted(log, "QSO_Begin DESC", "Call Like 'K1*'"); }));
            put("filter DXCCID = '291'" + suffix, col,
                median(runs, [&] { openSorted(log, "QSO_Begin DESC", "DXCCID = '291'"); }));
            put("filter DXCCID = '242'" + suffix, col,
                median(runs, [&] { openSorted(log, "QSO_Begin DESC", "DXCCID = '242'"); }));
            put("FindFirst + 100 FindNext, '291'" + suffix, col, median(runs, [&] { findEntity(db, "291", 101); }));
            put("FindFirst + 100 FindNext, '242'" + suffix, col, median(runs, [&] { findEntity(db, "242", 101); }));
#ifndef LPD_EARLIER_LAYER
            int found = 0;
            put("find loop, all of '291'" + suffix, col, median(runs, [&] { found = findEntity(db, "291"); }));
            put("  (QSOs of 291)" + suffix, col, found);
            put("find loop, all of '242'" + suffix, col, median(runs, [&] { found = findEntity(db, "242"); }));
            put("  (QSOs of 242)" + suffix, col, found);
            put("entity's dynaset DXCCID = '242'" + suffix, col, median(runs, [&] { entityQSOs(db, "242"); }));
#endif
        };
        if (!displayOnly) {
            figures(QString());

            {
                log.setFilter(QString());
                log.setSort("QSO_Begin");
                Recordset shown = log.openRecordset();
                put("delete one QSO", col, median(runs, [&] {
                        shown.setAbsolutePosition(shown.recordCount() / 2);
                        shown.deleteRow();
                        shown.moveNext();
                    }));
                // As the display comes back to the QSO it showed.
                shown.setAbsolutePosition(shown.recordCount() / 3);
                const Bookmark kept = shown.bookmark();
                put("delete one QSO, back to a bookmark", col, median(runs, [&] {
                        shown.setAbsolutePosition(shown.recordCount() / 2);
                        shown.deleteRow();
                        shown.setBookmark(kept);
                    }));
            }
            put("count, table-type recordset", col, median(runs, [&] {
                    Recordset t = db.openRecordset("QSOs", RecordsetType::Table, true);
                    (void)t.recordCount();
                }));
    #ifndef LPD_EARLIER_LAYER
            put("count, TableDef::recordCount", col, median(runs, [&] { (void)db.tableDef("QSOs").recordCount(); }));
    #endif
            // The log's column listing at opening (missing fields, field upgrade).
            put("list the columns, recordset", col, median(runs, [&] {
                    Recordset r = db.openRecordset("QSOs");
                    QStringList names;
                    for (int f = 0; f < r.fieldCount(); ++f)
                        names << r.field(f).name;
                    r.close();
                }));
    #ifndef LPD_EARLIER_LAYER
            put("list the columns, TableDef::fields", col, median(runs, [&] {
                    const TableDef def = db.tableDef("QSOs");
                    QStringList names;
                    for (const FieldInfo& f : def.fields())
                        names << f.name;
                }));
            // The opening's look for QSOs an interrupted entry left.
            put("count QSOs without a callsign", col, median(runs, [&] {
                    Recordset r = db.openRecordset("QSOs", "(Call Is Null) OR (Call = '')");
                    (void)r.recordCount();
                    r.close();
                }));
    #endif
            {
                Recordset rs = db.openRecordset("QSOs");
                int i = 0;
                put("store one QSO", col, median(runs * 20, [&] { storeOne(db, rs, i++); }));
    #ifndef LPD_EARLIER_LAYER
                put("store one QSO + checkpoint", col, median(runs * 20, [&] {
                        storeOne(db, rs, i++);
                        db.checkpoint();
                    }));
                std::vector<double> alone;
                for (int k = 0; k < runs * 20; ++k) {
                    storeOne(db, rs, i++);
                    QElapsedTimer t;
                    t.start();
                    db.checkpoint();
                    alone.push_back(ms(t));
                }
                std::sort(alone.begin(), alone.end());
                put("  checkpoint alone", col, alone[alone.size() / 2]);
    #endif
            }

        }
        // With the indexes the log would add: the entity and the callsign, each
        // with the time, so that each serves its filter or sort in time order,
        // and the callsign's parts between slashes (its portable forms).
        // Each pair is built three times (dropped between) and its median
        // taken: one build's time swings by half with the machine's load.
        {
            TableDef def = db.tableDef("QSOs");
            const auto build = [&](const char* name, std::initializer_list<IndexInfo> indexes) {
                std::vector<double> times;
                for (int run = 0; run < 3; ++run) {
                    if (run > 0)
                        for (const IndexInfo& i : indexes)
                            def.deleteIndex(i.name);
                    QElapsedTimer t;
                    t.start();
                    for (const IndexInfo& i : indexes)
                        def.appendIndex(i);
                    times.push_back(ms(t));
                }
                std::sort(times.begin(), times.end());
                put(name, col, times[1]);
            };
            build("add the two indexes", {{"EntityTime", {"DXCCID", "QSO_Begin"}, false, false},
                                          {"CallTime", {"Call", "QSO_Begin"}, false, false}});
            build("add the callsign's slash-part indexes",
                  {{"CallsignBehindPrefix", {"Call"}, false, false, IndexKey::AfterLastSlash},
                   {"CallsignBetweenSlashes", {"Call"}, false, false, IndexKey::BetweenSlashes}});
        }
        if (!displayOnly)
            figures(" +idx");
        displayFigures(db, col, runs, put);
        if (log.isOpen())
            log.close();
        db.close();
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(work + QLatin1String(side));
    }

#ifndef LPD_EARLIER_LAYER
    // BENCH_LPD_NO_WINDOW set leaves the main window's figures out.
    if (!qEnvironmentVariableIsSet("BENCH_LPD_NO_WINDOW")) {
        const QString databases = programbench::prepareProgramFolder(folders.home());
        programbench::BenchOperator answers;
        // After the logs' newest QSO, as bench_window has it.
        platform::ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
        platform::Clock::install(&clock);
        for (size_t col = 0; col < sizes.size(); ++col)
            sortOptionFigures(cache, databases, sizes[col], col, runs, put);
        platform::Clock::install(nullptr);
    }
#endif
    std::printf("%-40s", "milliseconds (median)");
    for (int n : sizes)
        std::printf("%14d", n);
    std::printf("\n");
    for (const Row& r : rows) {
        std::printf("%-40s", qPrintable(r.name));
        for (double v : r.values) {
            if (v < 0)
                std::printf("%14s", "-");
            else
                std::printf("%14.2f", v);
        }
        std::printf("\n");
    }
    // The goals: the Sort options' own (the header's); the display's loads
    // under 200 ms and a move under 50 ms; one stored, deleted or found QSO
    // and a count a window operation (under 50 ms); what walks the log held
    // to its cost per QSO; the display's memory per QSO to the same across
    // sizes. The counts in brackets are the finds' checks.
    for (const Row& r : rows) {
        const QString& name = r.name;
        for (size_t col = 0; col < r.values.size() && col < sizes.size(); ++col) {
            const double v = r.values[col];
            const int n = sizes[col];
            if (v < 0)
                continue;
            if (name.startsWith(QLatin1String("  ("))) {
                if (v <= 0)
                    std::printf("FAILED: %s at %d: no QSO found\n", qPrintable(name.trimmed()), n);
#ifndef LPD_EARLIER_LAYER
                failures += v <= 0;
#endif
            } else if (name.contains(QLatin1String("memory per QSO"))) {
                benchgoals::figure(name, n, QStringLiteral("%1 B").arg(v, 0, 'f', 0), benchgoals::flatGoal(1.2), "-");
            } else if (name.startsWith(QLatin1String("main window: Sort"))) {
                benchgoals::record(name, n, v / 1000, n >= 1000000 ? 0.3 : 0.1);
            } else if (name.startsWith(QLatin1String("display: move"))) {
                benchgoals::record(name, n, v / 1000, 0.05);
            } else if (name.startsWith(QLatin1String("display:"))) {
                benchgoals::record(name, n, v / 1000, 0.2);
            } else if (name.startsWith(QLatin1String("store one")) || name.startsWith(QLatin1String("delete one")) ||
                       name.startsWith(QLatin1String("FindFirst + 100")) || name.startsWith(QLatin1String("list the")) ||
                       name.contains(QLatin1String("TableDef::recordCount")) || name.contains(QLatin1String("checkpoint"))) {
                benchgoals::record(name.trimmed(), n, v / 1000, 0.05);
            } else {
                benchgoals::recordScaling(name, n, v / 1000, perQSOLimit(name));
            }
        }
    }
    benchgoals::print();
#ifndef LPD_EARLIER_LAYER
    return failures == 0 ? 0 : 1;
#else
    return 0;
#endif
}
