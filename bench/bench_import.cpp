// The file import from file to committed rows, through the Import QSOs
// tab's path (dialog, progress window, write batch, record import), on
// generated files: QSOs of real callsigns (the hamradio-files MASTER.SCP list
// when the build has it, else a fixed synthetic list) on real bands and
// modes, a minute or so apart. One case per run, so that the peak memory is
// the case's own:
//   empty      100k QSOs into an empty log (the new-log routine's)
//   into1M     100k QSOs into a log of 1M QSOs (made once into the cache)
//   empty1M    1M QSOs into an empty log
//   dup        100k QSOs, 10% of them repeats of earlier ones 0-4 minutes
//              apart, with the duplicate check at +/- 5 minutes
//   tdf        100k tab-delimited lines into an empty log
//   strip      the copy without binary tags of a 20 MB file
//   window     the empty case's file through the real main window's Import
//              QSOs tab (Start) into an empty log, by turns with the same
//              import by this bench in a process of its own, `pairs` pairs
//              (3): each pair, the medians of both and the window's over the
//              bench's (goal <= 1.2x)
// Usage: bench_import <case> [cache folder] [count] [pairs]
// Each import case runs the import and its floor by turns, `pairs` times
// (3; 2 for empty1M), and takes the ratio of their medians.
// QSO/s counts the file's records over the import's wall time; rss is
// sampled at a tenth of the records and at the end (memory flat: the two
// agree), peak is the process's high-water mark, all three of the first
// import; anon is its anonymous memory (resident set less file maps) before,
// at its peak and after: the case fails when the level after is more than
// 50 MB above the level before, or an import of a million records peaks at
// 400 MB or more.
#include "Checks.h"
#include "BenchGoals.h"
#include "LogCopy.h"
#include "ProgramBench.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "ImportFloor.h"
#include "support/ProcessFolders.h"
#include "adif/import/FileImport.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "adif/import/StripBinary.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/PauseHooks.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "tools/DuplicateCheck.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include "Memory.h"

#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using benchmem::peakMB;
using benchmem::rssMB;

// Callsigns: the contest callsign list when the build has it, else made up.
std::vector<QString> callsigns() {
    std::vector<QString> calls;
    QFile scp(QStringLiteral(VARNOKE_MASTER_SCP));
    if (!QString::fromLatin1(VARNOKE_MASTER_SCP).isEmpty() && scp.open(QIODevice::ReadOnly)) {
        while (!scp.atEnd()) {
            const QString line = QString::fromLatin1(scp.readLine()).trimmed().toUpper();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            calls.push_back(line);
        }
        std::printf("callsigns: %zu from %s\n", calls.size(), VARNOKE_MASTER_SCP);
    }
    if (calls.size() < 1000) {
        calls.clear();
        std::mt19937 random(4242);
        for (int i = 0; i < 40000; ++i) {
            const lpdgen::Entity& e = lpdgen::kEntities[lpdgen::entityOf(
                static_cast<int>(random() % static_cast<unsigned>(lpdgen::totalShare())))];
            QString call = QString::fromLatin1(e.prefix) + QString::number(random() % 10);
            for (int l = 1 + static_cast<int>(random() % 3); l > 0; --l)
                call += QChar('A' + static_cast<int>(random() % 26));
            calls.push_back(call);
        }
        std::printf("callsigns: %zu synthetic\n", calls.size());
    }
    return calls;
}

struct Band {
    const char* name;
    double low, high;
};
const Band kBands[] = {{"160M", 1.8, 2.0},     {"80M", 3.5, 4.0},     {"40M", 7.0, 7.3},   {"30M", 10.1, 10.15},
                       {"20M", 14.0, 14.35},   {"17M", 18.068, 18.168}, {"15M", 21.0, 21.45}, {"12M", 24.89, 24.99},
                       {"10M", 28.0, 29.7},    {"6M", 50.0, 54.0}};
// MODE and SUBMODE as ADIF writes them.
const std::pair<const char*, const char*> kModes[] = {{"FT8", ""},  {"CW", ""},   {"SSB", "USB"}, {"FT8", ""},
                                                      {"RTTY", ""}, {"MFSK", "FT4"}, {"CW", ""},  {"SSB", "LSB"},
                                                      {"PSK", "PSK31"}, {"FT8", ""}};

struct Qso {
    QString call, date, timeOn, timeOff, band, freq, mode, submode, rstSent, rstRcvd, name, grid, comment;
};

// n QSOs, `duplicates` of every hundred repeating an earlier QSO 0-4 minutes
// apart (the call in small letters now and then).
std::vector<Qso> generate(int n, int duplicates) {
    static const std::vector<QString> calls = callsigns();
    std::mt19937 random(20250101);
    std::vector<Qso> out;
    out.reserve(static_cast<size_t>(n));
    qint64 seconds = 0; // from 2020-01-01 00:00
    const QDateTime epoch(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    auto stamp = [&epoch](qint64 s, QString& date, QString& time) {
        const QDateTime t = epoch.addSecs(s);
        date = t.toString(QStringLiteral("yyyyMMdd"));
        time = t.toString(QStringLiteral("HHmmss"));
    };
    for (int i = 0; i < n; ++i) {
        if (duplicates > 0 && i >= 1000 && static_cast<int>(random() % 100) < duplicates) {
            Qso q = out[static_cast<size_t>(i - 1 - static_cast<int>(random() % 1000))];
            qint64 s = epoch.secsTo(QDateTime(QDate::fromString(q.date, QStringLiteral("yyyyMMdd")),
                                              QTime::fromString(q.timeOn, QStringLiteral("HHmmss")), Qt::UTC));
            s += (static_cast<int>(random() % 9) - 4) * 60;
            stamp(s, q.date, q.timeOn);
            if (random() % 4 == 0)
                q.call = q.call.toLower();
            out.push_back(q);
            continue;
        }
        seconds += 30 + static_cast<qint64>(random() % 90);
        Qso q;
        q.call = calls[random() % calls.size()];
        stamp(seconds, q.date, q.timeOn);
        QString offDate;
        stamp(seconds + 20 + static_cast<qint64>(random() % 300), offDate, q.timeOff);
        const Band& b = kBands[random() % std::size(kBands)];
        q.band = QString::fromLatin1(b.name);
        q.freq = QString::number(b.low + (b.high - b.low) * static_cast<double>(random() % 1000) / 1000.0, 'f', 4);
        const auto& m = kModes[random() % std::size(kModes)];
        q.mode = QString::fromLatin1(m.first);
        q.submode = QString::fromLatin1(m.second);
        const bool phone = q.mode == QLatin1String("SSB");
        q.rstSent = phone ? QStringLiteral("59") : QStringLiteral("599");
        q.rstRcvd = phone ? QStringLiteral("5%1").arg(random() % 10) : QStringLiteral("5%19").arg(random() % 10);
        if (random() % 3 == 0)
            q.name = QStringLiteral("Op %1").arg(random() % 5000);
        if (random() % 2 == 0)
            q.grid = QStringLiteral("%1%2%3%4")
                         .arg(QChar('A' + static_cast<int>(random() % 18)))
                         .arg(QChar('A' + static_cast<int>(random() % 18)))
                         .arg(random() % 10)
                         .arg(random() % 10);
        if (random() % 5 == 0)
            q.comment = QStringLiteral("tnx fer QSO, rig %1").arg(random() % 40);
        out.push_back(q);
    }
    return out;
}

QByteArray tag(const char* name, const QString& value) {
    if (value.isEmpty())
        return {};
    const QByteArray v = value.toUtf8();
    return "<" + QByteArray(name) + ":" + QByteArray::number(v.size()) + ">" + v;
}

void writeAdif(const QString& path, const std::vector<Qso>& qsos, int binaryEvery = 0) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        benchcheck::stop(1);
    f.write("Generated by bench_import\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:12>bench_import <EOH>\r\n");
    int i = 0;
    for (const Qso& q : qsos) {
        QByteArray r = tag("CALL", q.call) + tag("QSO_DATE", q.date) + tag("TIME_ON", q.timeOn) +
                       tag("TIME_OFF", q.timeOff) + tag("BAND", q.band) + tag("FREQ", q.freq) + tag("MODE", q.mode) +
                       tag("SUBMODE", q.submode) + tag("RST_SENT", q.rstSent) + tag("RST_RCVD", q.rstRcvd) +
                       tag("NAME", q.name) + tag("GRIDSQUARE", q.grid) + tag("COMMENT", q.comment) +
                       tag("STATION_CALLSIGN", QStringLiteral("K1ZZ"));
        if (binaryEvery > 0 && ++i % binaryEvery == 0) {
            QByteArray picture(96, 0);
            for (int b = 0; b < picture.size(); ++b)
                picture[b] = static_cast<char>((b * 37 + i) & 0xff);
            r += "<APP_BENCH_PICTURE:96>" + picture;
        }
        f.write(r + "<EOR>\r\n");
    }
}

void writeTabDelimited(const QString& path, const std::vector<Qso>& qsos) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        benchcheck::stop(1);
    f.write("CALL\tQSO_DATE\tTIME_ON\tTIME_OFF\tBAND\tFREQ\tMODE\tSUBMODE\tRST_SENT\tRST_RCVD\tNAME\tGRIDSQUARE\tCOMMENT\r\n");
    for (const Qso& q : qsos) {
        const QStringList cells{q.call,    q.date,    q.timeOn,  q.timeOff, q.band, q.freq,   q.mode,
                                q.submode, q.rstSent, q.rstRcvd, q.name,    q.grid, q.comment};
        f.write(cells.join(QLatin1Char('\t')).toUtf8() + "\r\n");
    }
}

// The tab's options for the case.
class BenchTab final : public ImportTabLink {
public:
    ADIF::ImportOptions ImportOptionValues() override { return options; }
    ADIF::ImportOptions options;
};

// A new log by the program's own routine, filled with n generated QSOs.
void makeLog(const QString& path, int n) { lpdgen::makeProgramLog(path, n); }

using Cpu = benchcpu::UserSystem;

// An import of a million records peaks under this much anonymous memory.
constexpr int kMillionRecords = 1000000;
constexpr double kMillionImportAnonPeakMB = 400;

struct Result {
    int records = 0;
    double seconds = 0;
    double cpu = 0;    // CPU seconds of the import: the rate on a machine others share
    double system = 0; // of them in the system (file writes and syncs)
    double rssTenth = 0, rssEnd = 0;
    qint64 rowsBefore = 0, rowsAfter = 0;
    int imported = 0, duplicates = 0;
    double peak = 0; // the process's high-water mark after the import
    // Its anonymous memory (the resident set less file maps) before, at its
    // highest and after, and the goals it missed.
    double anonBefore = 0, anonPeak = 0, anonAfter = 0;
    QStringList anonMisses;
};

// Imports the file into the log at logPath through the Import QSOs tab's path.
Result importFile(const QString& logPath, const QString& file, int records) {
    Result r;
    r.records = records;
    dao::Database db = dao::Engine::instance().openDatabase(logPath, dao::Access::Exclusive);
    CorvelModule::SetLogDatabase(db);
    // The log's settings and myQTHs open as an opening leaves them.
    CorvelModule::OpenSettingsRecordset();
    CorvelModule::QTHRecordset() = db.openRecordset(QStringLiteral("QTHs"));
    r.rowsBefore = db.tableDef(QStringLiteral("QSOs")).recordCount();
    dao::Recordset log = db.openRecordset(QStringLiteral("QSOs"));
    platform::ScriptedDialogs dialogs([](const QString& message) {
        std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(message));
    });
    dialogs.answerFile(file);
    platform::Dialogs::install(&dialogs);
    const int tenth = std::max(1, records / 10);
    const int hook = platform::addPauseHook([&r, tenth] {
        if (r.rssTenth == 0 && ADIF::importState().ProcessedCount >= tenth)
            r.rssTenth = rssMB();
    });
    benchmem::AnonWatch anon;
    QElapsedTimer t;
    const Cpu cpuBefore = benchcpu::userSystem();
    t.start();
    ADIF::ImportQSOs(log);
    r.seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    const Cpu cpuAfter = benchcpu::userSystem();
    anon.finish();
    r.anonBefore = anon.before();
    r.anonPeak = anon.peak();
    r.anonAfter = anon.after();
    r.anonMisses = anon.misses(records >= kMillionRecords ? kMillionImportAnonPeakMB : 0);
    r.cpu = cpuAfter.total() - cpuBefore.total();
    r.system = cpuAfter.system - cpuBefore.system;
    r.rssEnd = rssMB();
    r.peak = peakMB();
    platform::removePauseHook(hook);
    platform::Dialogs::install(nullptr);
    log.close();
    CorvelModule::SettingsRecordset().close();
    CorvelModule::QTHRecordset().close();
    r.rowsAfter = db.tableDef(QStringLiteral("QSOs")).recordCount();
    r.imported = ADIF::importState().ImportedCount;
    r.duplicates = ADIF::importState().DuplicateCount;
    CorvelModule::SetLogDatabase(dao::Database());
    db.close();
    return r;
}

// Why the import called records illegal, from its report (the progress
// window's): each reason with its count and callsigns. With the contest
// callsign list, a few of its calls have a prefix the country file gives no
// entity (2N8N, VO3A, XX0XX): the import keeps such a QSO without an entity
// and reports it, as it should.
void printIllegalReasons() {
    QMap<QString, QStringList> reasons;
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]+"));
    static const QRegularExpression callOf(QStringLiteral("<CALL:\\d+>([^<]*)"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : importProgress().ImportReport.text().split(lineEnds)) {
        if (!line.startsWith(QLatin1String("Illegal - ")))
            continue;
        QString reason = line.mid(10).section(QLatin1Char(':'), 0, 0);
        const QString call = callOf.match(line).captured(1);
        if (!call.isEmpty())
            reason.replace(call, QStringLiteral("<call>"));
        reasons[reason] << call;
    }
    qsizetype listed = 0;
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it) {
        std::printf("  illegal: %lld \"%s\": %s%s\n", static_cast<long long>(it->size()), qPrintable(it.key()),
                    qPrintable(it->mid(0, 12).join(QLatin1Char(' '))), it->size() > 12 ? " ..." : "");
        listed += it->size();
    }
    if (listed < ADIF::importState().IllegalCount)
        std::printf("  (the import's report stops at its size limit: %lld of the %d illegal records listed)\n",
                    static_cast<long long>(listed), ADIF::importState().IllegalCount);
}

void print(const char* name, const Result& r) {
    const ADIF::ImportState& s = ADIF::importState();
    std::printf("%-8s %9d records %8.1f s %9.0f QSO/s (cpu %.1f s, system %.1f s, %.0f QSO/s)  imported %d, "
                "duplicates %d, illegal %d, rows %lld -> %lld  rss %.0f MB at 10%% -> %.0f MB at end, peak %.0f MB; "
                "anon %.0f MB before, peak %.0f MB, %.0f MB after\n",
                name, r.records, r.seconds, r.records / r.seconds, r.cpu, r.system, r.records / r.cpu, s.ImportedCount,
                s.DuplicateCount, s.IllegalCount,
                static_cast<long long>(r.rowsBefore), static_cast<long long>(r.rowsAfter), r.rssTenth, r.rssEnd,
                r.peak, r.anonBefore, r.anonPeak, r.anonAfter);
}

// The largest rowid of the log's QSOs (0 when it has none).
qint64 lastRowid(const QString& logPath) {
    dao::Database db = dao::Engine::instance().openDatabase(logPath);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    qint64 last = 0;
    if (!rs.isEmpty()) {
        rs.moveLast();
        last = rs.bookmark().rowid;
    }
    rs.close();
    db.close();
    return last;
}

// The median of the times (the middle one; of two, their mean).
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n == 0 ? 0 : n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// Imports the file into the log and stores the rows it added again into a
// copy of the log as it was before, the floor (ImportFloor.h), by turns,
// `pairs` times (each import into the log as it was before, each floor into
// a fresh copy), and prints every pair, both medians and the ratio of the
// one to the other (the machine's load swings from one moment to the next:
// pairs run by turns meet it alike, and the median leaves out the pair it
// swung most), and what the import did: false when the rows stored are not
// the records imported, or not the records expected.
bool importCase(const char* name, const QString& work, const QString& file, int records, bool merging,
                const QString& floorLog, int pairs) {
    const QString before = floorLog + QStringLiteral(".before");
    benchlog::freshCopyOnDisk(work, before);
    const qint64 lastBefore = lastRowid(work);
    std::vector<Result> imports;
    std::vector<importfloor::Result> floors;
    std::vector<double> importTimes, floorTimes;
    for (int pair = 0; pair < pairs; ++pair) {
        if (pair > 0) {
            dao::Engine::instance().releaseFile(work);
            benchlog::freshCopyOnDisk(before, work);
        }
        imports.push_back(importFile(work, file, records));
        // BENCH_IMPORT_KEEP_LOG names a file the first import's log is copied
        // to (for a comparison of its tables between two builds).
        if (const QString keep = qEnvironmentVariable("BENCH_IMPORT_KEEP_LOG"); pair == 0 && !keep.isEmpty()) {
            dao::Engine::instance().releaseFile(work);
            QFile::remove(keep);
            QFile::copy(work, keep);
        }
        benchlog::freshCopyOnDisk(before, floorLog);
        floors.push_back(importfloor::insertImportedRows(work, lastBefore, floorLog));
        QFile::remove(floorLog);
        importTimes.push_back(imports.back().seconds);
        floorTimes.push_back(floors.back().seconds);
        std::printf("%-8s pair %d: import %.2f s (cpu %.1f s), floor %.2f s (cpu %.1f s): %.2fx\n", name, pair + 1,
                    imports.back().seconds, imports.back().cpu, floors.back().seconds, floors.back().cpu,
                    imports.back().seconds / floors.back().seconds);
        std::fflush(stdout);
    }
    QFile::remove(before);
    // The import and the floor nearest their medians stand for the case.
    const double importMedian = median(importTimes);
    const double floorMedian = median(floorTimes);
    const auto nearest = [](const auto& runs, double m) {
        size_t best = 0;
        for (size_t i = 1; i < runs.size(); ++i)
            if (std::abs(runs[i].seconds - m) < std::abs(runs[best].seconds - m))
                best = i;
        return best;
    };
    Result r = imports[nearest(imports, importMedian)];
    r.seconds = importMedian;
    // The memory of the first import, before any floor held its rows (the
    // process keeps what a floor freed).
    r.rssTenth = imports.front().rssTenth;
    r.rssEnd = imports.front().rssEnd;
    r.peak = imports.front().peak;
    r.anonBefore = imports.front().anonBefore;
    r.anonPeak = imports.front().anonPeak;
    r.anonAfter = imports.front().anonAfter;
    importfloor::Result floor = floors[nearest(floors, floorMedian)];
    floor.seconds = floorMedian;
    for (const importfloor::Result& f : floors)
        if (floor.error.isEmpty())
            floor.error = f.error;
    print(name, r);
    printIllegalReasons();
    std::printf("%-8s floor (median of %d, each after its import): %lld rows of %.0f "
                "items (%.0f filled) in %.2f s (cpu %.1f s), %.0f rows/s; import/floor (medians) %.2fx, cpu %.2fx "
                "(goal <= 1.5x)%s\n",
                name, pairs, static_cast<long long>(floor.rows), floor.itemsPerRow,
                floor.filledPerRow, floor.seconds, floor.cpu, static_cast<double>(floor.rows) / floor.seconds,
                r.seconds / floor.seconds, r.cpu / floor.cpu,
                floor.error.isEmpty() ? "" : qPrintable(QStringLiteral(", ") + floor.error));
    // The empty log's two cases share a row: 100k and 1M records.
    const QString operation = QLatin1String(name).startsWith(QLatin1String("empty"))
                                  ? QStringLiteral("import into an empty log")
                                  : QStringLiteral("import, ") + QLatin1String(name);
    benchgoals::recordScaling(operation, records, r.seconds);
    benchgoals::figure(operation + QStringLiteral(", import/floor"), records,
                       QStringLiteral("%1x").arg(r.seconds / floor.seconds, 0, 'f', 2), QStringLiteral("<= 1.5x"),
                       r.seconds <= 1.5 * floor.seconds);
    bool ok = true;
    const auto check = [&ok](bool good, const QString& what) {
        if (!good) {
            std::printf("FAILED: %s\n", qPrintable(what));
            ok = false;
        }
    };
    // Every import stored every record, or (merging duplicates) merged it
    // into the QSO it repeats, and did the same as the first.
    for (const Result& i : imports)
        check(i.rowsAfter - i.rowsBefore == i.imported && i.imported + (merging ? i.duplicates : 0) == records &&
                  (merging || i.duplicates == 0) && i.imported == imports.front().imported &&
                  i.duplicates == imports.front().duplicates,
              QStringLiteral("%1 of %2 records imported, %3 duplicates, %4 rows stored")
                  .arg(i.imported)
                  .arg(records)
                  .arg(i.duplicates)
                  .arg(i.rowsAfter - i.rowsBefore));
    // The first import's memory: back to its level before once it ended,
    // and (a million records) under its ceiling meanwhile.
    for (const QString& missed : imports.front().anonMisses)
        check(false, missed);
    for (size_t i = 0; i < floors.size(); ++i)
        check(floors[i].error.isEmpty() && floors[i].rows == imports[i].rowsAfter - imports[i].rowsBefore,
              QStringLiteral("the floor stored %1 of %2 rows")
                  .arg(floors[i].rows)
                  .arg(imports[i].rowsAfter - imports[i].rowsBefore));
    std::fflush(stdout);
    return ok;
}

// The operator of the window case: the file dialog answered with the file,
// every message box answered OK, Yes or Ignore and kept.
class WindowOperator final : public platform::Dialogs {
public:
    explicit WindowOperator(QString file) : file_(std::move(file)) { platform::Dialogs::install(this); }
    ~WindowOperator() override { platform::Dialogs::install(nullptr); }
    QStringList messages;
    int filesAsked = 0;

protected:
    int doMsgBox(const QString& prompt, int style, const QString&) override {
        messages << prompt;
        switch (style & 7) {
        case platform::vbOKOnly:
        case platform::vbOKCancel: return platform::vbOK;
        case platform::vbAbortRetryIgnore: return platform::vbIgnore;
        default: return platform::vbYes;
        }
    }
    QString doInputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool doFile(platform::FileRequest& request, bool save) override {
        if (save)
            return false;
        ++filesAsked;
        request.fileName = file_;
        return true;
    }
    QString doPickFolder(const QString&, const QString&) override { return {}; }
    std::optional<platform::FontChoice> doPickFont(const platform::FontChoice&) override { return std::nullopt; }
    std::optional<long> doPickColor(long) override { return std::nullopt; }

private:
    QString file_;
};

struct WindowResult {
    double seconds = 0, cpu = 0;
    qint64 rowsBefore = 0, rowsAfter = 0;
    int imported = 0, illegal = 0, duplicates = 0;
    double peak = 0;
    QStringList messages;
    bool sameOptions = false;
};

// The file imported through the main window's Import QSOs tab: the window
// started on a copy of the empty log, Start clicked and the events the
// import leaves run, then the window closed.
WindowResult importThroughWindow(const QString& emptyLog, const QString& databases, const QString& file) {
    WindowResult r;
    const QString log = databases + QStringLiteral("/K1ABC.mdb");
    benchlog::freshCopy(emptyLog, log);
    QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("Callsign"),
                        QStringLiteral("K1ABC"));
    // No network service: the machine's ports are not the bench's.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                        QStringLiteral("off"));
    WindowOperator answers(file);
    CorvelMain& main = programbench::startMain();
    // The deferred start-up done: the log actions enabled.
    if (!programbench::runUntil([] { return logSession().lifeCycle().logActionsEnabled(); }, 60000))
        r.messages << QStringLiteral("(the window did not enable the log actions within a minute)");
    r.sameOptions = main.importQSOsTab().Options() == ADIF::ImportOptions();
    r.rowsBefore = CorvelModule::LogSize();
    QElapsedTimer t;
    const Cpu cpuBefore = benchcpu::userSystem();
    t.start();
    main.importQSOsTab().ImportCmd.onClick();
    QCoreApplication::processEvents();
    r.seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    r.cpu = benchcpu::userSystem().total() - cpuBefore.total();
    r.rowsAfter = CorvelModule::LogSize();
    const ADIF::ImportState& s = ADIF::importState();
    r.imported = s.ImportedCount;
    r.illegal = s.IllegalCount;
    r.duplicates = s.DuplicateCount;
    r.messages = answers.messages;
    if (answers.filesAsked != 1)
        r.messages << QStringLiteral("(the file dialog was asked %1 times)").arg(answers.filesAsked);
    programbench::stopMain();
    // BENCH_IMPORT_KEEP_LOG: the imported log copied there (see importCase).
    if (const QString keep = qEnvironmentVariable("BENCH_IMPORT_KEEP_LOG"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(log, keep);
    }
    r.peak = peakMB();
    return r;
}

// The bench's own import of the empty case's file, once, in a process of its
// own (its memory its own; case "windowbench"): its output passed on, its
// import's time returned (0 when it failed).
double standInEmptyCase(const QString& cache, int count) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("windowbench"), cache, QString::number(count)});
    if (!child.waitForFinished(-1))
        return 0;
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    std::printf("%s", qPrintable(out));
    static const QRegularExpression line(QStringLiteral("^bench\\s+\\d+ records\\s+([0-9.]+) s"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(out);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !m.hasMatch())
        return 0;
    return m.captured(1).toDouble();
}

// The case "windowbench": the empty case's file imported once by the bench's
// own path into a fresh empty log put on disk first, as the empty case's;
// false when it did not store every record.
bool windowBenchImport(const QString& home, int count) {
    const QString made = home + QStringLiteral("/made.mdb");
    const QString work = home + QStringLiteral("/work.mdb");
    const QString file = home + QStringLiteral("/file.adi");
    makeLog(made, 0);
    benchlog::freshCopyOnDisk(made, work);
    writeAdif(file, generate(count, 0));
    const Result r = importFile(work, file, count);
    print("bench", r);
    const bool ok = r.rowsAfter - r.rowsBefore == count && ADIF::importState().ImportedCount == count;
    if (!ok)
        std::printf("FAILED: the bench stored %lld rows, imported %d of %d records\n",
                    static_cast<long long>(r.rowsAfter - r.rowsBefore), ADIF::importState().ImportedCount, count);
    std::fflush(stdout);
    return ok;
}

// The window case: `pairs` pairs, each the bench's own import of the file (in
// a process of its own) and then the same file through the window (into a
// fresh empty log), so that both meet the machine's load alike; the medians
// of each and the ratio of the medians. False when the bench's import failed
// or the window did not store every record.
bool windowCase(const QString& home, const QString& cache, int count, int pairs) {
    // BENCH_IMPORT_WINDOW_ONLY set leaves the bench's import out (a profile
    // of the window alone).
    const bool windowOnly = qEnvironmentVariableIsSet("BENCH_IMPORT_WINDOW_ONLY");
    const QString databases = programbench::prepareProgramFolder(home);
    const QString file = home + QStringLiteral("/file.adi");
    writeAdif(file, generate(count, 0));
    const QString emptyLog = home + QStringLiteral("/empty.mdb");
    makeLog(emptyLog, 0);
    bool ok = true;
    std::vector<double> benchTimes, windowTimes, windowCpu;
    for (int pair = 1; pair <= pairs; ++pair) {
        if (!windowOnly) {
            const double standIn = standInEmptyCase(cache, count);
            if (standIn <= 0) {
                std::printf("FAILED: the bench's import\n");
                return false;
            }
            benchTimes.push_back(standIn);
        }
        const WindowResult r = importThroughWindow(emptyLog, databases, file);
        std::printf("window   %9d records %8.1f s %9.0f QSO/s (cpu %.1f s)  imported %d, duplicates %d, illegal %d, "
                    "rows %lld -> %lld, peak %.0f MB%s\n",
                    count, r.seconds, count / r.seconds, r.cpu, r.imported, r.duplicates, r.illegal,
                    static_cast<long long>(r.rowsBefore), static_cast<long long>(r.rowsAfter), r.peak,
                    r.sameOptions ? "" : " (the tab's options are not the bench's)");
        for (const QString& m : r.messages)
            std::printf("  message: %s\n", qPrintable(m.left(160)));
        if (r.rowsAfter - r.rowsBefore != count || r.imported != count) {
            std::printf("FAILED: the window stored %lld rows, imported %d of %d records\n",
                        static_cast<long long>(r.rowsAfter - r.rowsBefore), r.imported, count);
            ok = false;
        }
        windowTimes.push_back(r.seconds);
        windowCpu.push_back(r.cpu);
        if (!windowOnly)
            std::printf("pair %d: window %.2f s / bench %.2f s: %.2fx\n", pair, r.seconds, benchTimes.back(),
                        r.seconds / benchTimes.back());
        std::fflush(stdout);
    }
    const double window = median(windowTimes);
    std::printf("window   median of %d: %.2f s (cpu %.2f s)\n", pairs, window, median(windowCpu));
    if (!windowOnly) {
        const double bench = median(benchTimes);
        const double ratio = window / bench;
        std::printf("window %.2f s / bench %.2f s (medians of %d pairs, bench and window by turns): %.2fx "
                    "(goal <= 1.2x)\n",
                    window, bench, pairs, ratio);
        benchgoals::figure(QStringLiteral("import through the window / the bench's"), count,
                           QStringLiteral("%1x").arg(ratio, 0, 'f', 2), QStringLiteral("<= 1.2x"), ratio <= 1.2);
    }
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (the main window would take them for a
    // log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_import empty|into1M|empty1M|dup|tdf|strip|window [cache folder] [count] [pairs]\n");
        return 2;
    }
    const QString which = QString::fromLocal8Bit(argv[1]);
    const QString cache = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                   : QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-cache");
    QDir().mkpath(cache);
    const int count = argc > 3 ? std::atoi(argv[3]) : (which == QLatin1String("empty1M") ? 1000000 : 100000);
    // Pairs of import and floor: three, two for the 1M records (each pair of
    // them takes minutes).
    const int pairs = std::max(1, argc > 4 ? std::atoi(argv[4]) : (which == QLatin1String("empty1M") ? 2 : 3));
    if (which == QLatin1String("window"))
        return windowCase(folders.home(), cache, count, pairs) ? 0 : 1;

    const QString databases = folders.home() + QStringLiteral("/Databases");
    QDir().mkpath(databases);
    for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb",
                             "DefaultBands.txt", "DefaultModes.txt", "Config.xml", "DefaultSatellites.txt"})
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/") + QString::fromLatin1(name),
                    databases + QLatin1Char('/') + QString::fromLatin1(name));
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();
    CorvelModule::LoadBandTable(databases + QStringLiteral("/DefaultBands.txt"));
    // The entity databases the program opens at start-up: records resolve
    // their entities and the awards take them.
    CorvelModule::OpenDXCCDatabase(databases + QStringLiteral("/DXCC.mdb"));
    CorvelModule::OpenSubdivisionDatabases(databases + QStringLiteral("/PrimarySubdivisionDatabase.mdb"),
                                           databases + QStringLiteral("/SecondarySubdivisionDatabase.mdb"));

    BenchTab tab;
    Link<ImportTabLink>::install(&tab);
    // The duplicate pre-check table and merge rule, as the program installs them.
    InstallDuplicateCheckLinks();
    const QString work = folders.home() + QStringLiteral("/work.mdb");
    const QString floorLog = folders.home() + QStringLiteral("/floor.mdb");
    int status = 0;
    if (which == QLatin1String("windowbench")) {
        status = windowBenchImport(folders.home(), count) ? 0 : 1;
    } else if (which == QLatin1String("strip")) {
        // About 20 MB: records of ~220 bytes, every 50th with a binary tag.
        const QString file = folders.home() + QStringLiteral("/strip.adi");
        writeAdif(file, generate(104000, 0), 50);
        const double mb = static_cast<double>(QFileInfo(file).size()) / 1e6;
        QElapsedTimer t;
        t.start();
        const ADIF::StripResult result = ADIF::StripBinary(file, folders.home() + QStringLiteral("/stripped.adi"));
        const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        std::printf("strip    %.1f MB in %.2f s, %.1f MB/s, %s, peak %.0f MB\n", mb, seconds, mb / seconds,
                    result == ADIF::StripResult::Copied ? "copied" : "FAILED", peakMB());
        status = result == ADIF::StripResult::Copied ? 0 : 1;
        benchgoals::record(QStringLiteral("strip of a 20 MB file"), 104000, seconds, 1);
    } else if (which == QLatin1String("into1M")) {
        const QString cached = QDir(cache).filePath(QStringLiteral("import-1000000.mdb"));
        if (!QFileInfo::exists(cached)) {
            QElapsedTimer t;
            t.start();
            makeLog(cached, 1000000);
            std::printf("made %s in %.0f s\n", qPrintable(cached), static_cast<double>(t.elapsed()) / 1000);
        }
        benchlog::freshCopyOnDisk(cached, work); // before the clock starts
        const QString file = folders.home() + QStringLiteral("/into.adi");
        writeAdif(file, generate(count, 0));
        status = importCase("into1M", work, file, count, false, floorLog, pairs) ? 0 : 1;
    } else if (which == QLatin1String("empty") || which == QLatin1String("empty1M") || which == QLatin1String("dup") ||
               which == QLatin1String("tdf")) {
        makeLog(work, 0);
        const bool dup = which == QLatin1String("dup");
        const bool tdf = which == QLatin1String("tdf");
        const QString file = folders.home() + (tdf ? QStringLiteral("/lines.txt") : QStringLiteral("/file.adi"));
        {
            // The generated QSOs are gone before the import starts.
            const std::vector<Qso> qsos = generate(count, dup ? 10 : 0);
            if (tdf)
                writeTabDelimited(file, qsos);
            else
                writeAdif(file, qsos);
        }
        if (tdf)
            tab.options.ImportStyle = ADIF::Style::TabDelimited;
        if (dup) {
            tab.options.ImportDuplicates = true;
            tab.options.DupCheckRange = QStringLiteral("5");
            tab.options.ImportDuplicateCheckMerge = true;
        }
        status = importCase(qPrintable(which), work, file, count, dup, floorLog, pairs) ? 0 : 1;
    } else {
        std::fprintf(stderr, "unknown case %s\n", qPrintable(which));
        status = 2;
    }
    Link<ImportTabLink>::uninstall(&tab);
    platform::forms::destroyDefaultInstances();
    CorvelModule::CloseSubdivisionDatabases();
    CorvelModule::CloseDXCCDatabase();
    return status;
}
