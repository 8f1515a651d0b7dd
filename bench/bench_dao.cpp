// Inserts 100,000 log-like rows of 126 fields, one row per commit, through the
// database layer (AddNew/Update) and through raw prepared SQLite statements,
// and prints both rates and their ratio; then times 10,000 FindFirst on an
// indexed field and 10,000 single-row edits; then FindFirst and FindNext on
// the indexed field at rows and at ten times rows (tables filled in bulk,
// four rows to a call), on the whole table opened shared and held and on
// the held table in time order, and the ratio of their costs (a find
// through the index costs about the same at either size);
// then Seek on a reference table of 30,000 keys opened shared and opened
// read-only; then the cost of the layer's text collation against SQLite's
// NOCASE on an index of 1,000,000 calls. Ends non-zero when a check fails
// (rows stored, finds that found their rows).
// Usage: bench_dao [rows] [finds] [folder]
// BENCH_DAO_FINDS_ONLY set measures the finds at the two sizes alone.
#include "BenchGoals.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

using namespace dao;

namespace {

constexpr int kFields = 126;
constexpr int kPool = 512; // distinct rows cycled through; call and time vary per row

std::vector<FieldInfo> qsoFields() {
    std::vector<FieldInfo> f;
    auto add = [&](const char* name, FieldType t, int size = 0) { f.push_back(FieldInfo::make(name, t, size)); };
    add("CALL", FieldType::Text, 20);
    add("QSO_BEGIN", FieldType::Date);
    add("QSO_END", FieldType::Date);
    add("FREQ", FieldType::Double);
    add("FREQ_RX", FieldType::Double);
    add("BAND", FieldType::Text, 10);
    add("MODE", FieldType::Text, 20);
    add("RST_SENT", FieldType::Text, 10);
    add("RST_RCVD", FieldType::Text, 10);
    add("DXCC", FieldType::Long);
    add("CQZ", FieldType::Integer);
    add("ITUZ", FieldType::Integer);
    add("VALID", FieldType::Boolean);
    add("TX_PWR", FieldType::Single);
    add("COMMENT", FieldType::Memo);
    add("NOTES", FieldType::Memo);
    for (int i = static_cast<int>(f.size()); i < kFields; ++i)
        f.push_back(FieldInfo::make(QString("APP_FIELD_%1").arg(i, 3, 10, QLatin1Char('0')), FieldType::Text, 50));
    return f;
}

Value sample(const FieldInfo& f, int row, int col) {
    switch (f.type) {
    case FieldType::Boolean: return Value(row % 3 == 0);
    case FieldType::Integer: return Value(static_cast<qint16>(row % 40 + 1));
    case FieldType::Long: return Value(row % 340 + 1);
    case FieldType::Single: return Value(static_cast<float>(5 + row % 1500));
    case FieldType::Double: return Value(14.0 + (row % 350) / 1000.0);
    case FieldType::Date: return Value::date(platform::ole::fromParts(2024, 1, 1 + row % 28, row % 24, row % 60, 0));
    default: break;
    }
    if ((row + col) % 7 == 0)
        return Value(); // some items are empty
    QString s = QString("v%1-%2").arg(col).arg(row);
    if (col % 3 == 0)
        s += QStringLiteral(" with a longer text");
    return Value(s.left(f.size ? f.size : 200));
}

QString callOf(int row) { return QString("K%1AB").arg(row); }
double timeOf(int row) { return platform::ole::fromParts(2020, 1, 1) + row / 1440.0; }

void createTable(Database& db, const QString& name, const std::vector<FieldInfo>& fields) {
    TableDef t = db.createTableDef(name);
    for (const FieldInfo& f : fields)
        t.appendField(f);
    t.appendIndex({"Callsign", {"CALL"}, false, false});
    t.appendIndex({"Timestamp", {"QSO_BEGIN"}, false, false});
    db.appendTableDef(t);
}

double seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// One prepared INSERT into the table of a file the layer made, rebound per row.
class RawInsert {
public:
    explicit RawInsert(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        registerTextCollation(db_); // the layer's text indexes compare under it
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        QString sql = "INSERT INTO QSOs VALUES(";
        for (int c = 0; c < kFields; ++c)
            sql += c ? ",?" : "?";
        sql += ")";
        sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st_, nullptr);
    }
    ~RawInsert() {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    const char* error() const { return sqlite3_errmsg(db_); }
    // The row with its call and time in place of the pool's.
    bool insert(const std::vector<Value>& row, const QString& call, double time) {
        for (int c = 0; c < kFields; ++c) {
            const Value& v = c == 0 ? Value(call) : c == 1 ? Value::date(time) : row[static_cast<size_t>(c)];
            switch (v.type()) {
            case Value::Type::Null: sqlite3_bind_null(st_, c + 1); break;
            case Value::Type::Text: {
                const QByteArray u = v.toString().toUtf8();
                sqlite3_bind_text(st_, c + 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case Value::Type::Boolean: sqlite3_bind_int64(st_, c + 1, v.toBool() ? -1 : 0); break;
            case Value::Type::Integer:
            case Value::Type::Long: sqlite3_bind_int64(st_, c + 1, v.toLongLong()); break;
            default: sqlite3_bind_double(st_, c + 1, v.toDouble()); break;
            }
        }
        const bool done = sqlite3_step(st_) == SQLITE_DONE;
        sqlite3_reset(st_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

// The finds' tables: four rows to a call, so that a FindFirst has three FindNext after it.
constexpr int kRowsPerCall = 4;
QString groupCallOf(int row) { return QString("W%1XY").arg(row / kRowsPerCall); }

// A table of n rows made by the layer and filled in bulk (transactions of 50,000).
bool makeFindTable(const QString& path, const std::vector<FieldInfo>& fields,
                   const std::vector<std::vector<Value>>& pool, int n) {
    {
        Database db = Engine::instance().createDatabase(path);
        createTable(db, "QSOs", fields);
        db.close();
    }
    RawInsert raw(path);
    raw.exec("BEGIN");
    for (int r = 0; r < n; ++r) {
        if (!raw.insert(pool[static_cast<size_t>(r % kPool)], groupCallOf(r), timeOf(r))) {
            std::fprintf(stderr, "bulk insert failed: %s\n", raw.error());
            return false;
        }
        if ((r + 1) % 50000 == 0) {
            raw.exec("COMMIT");
            raw.exec("BEGIN");
        }
    }
    raw.exec("COMMIT");
    return true;
}

struct FindCost {
    double openingMs = 0;           // the first FindFirst: it reads the recordset's rows where they are not yet
    double firstUs = 0, nextUs = 0; // per find, the first one left out
    int rows = 0, found = 0, nexts = 0, nextsFound = 0;
};

// The recordsets the finds run on: the whole table opened shared and held,
// and the held table in QSO_BEGIN order (as the Log Page Display has it).
struct FindSet {
    const char* name;
    Access access;
    const char* sort;
};
constexpr FindSet kFindSets[] = {{"whole table, shared", Access::Shared, ""},
                                 {"whole table, held  ", Access::Exclusive, ""},
                                 {"time order, held   ", Access::Exclusive, "QSO_BEGIN"}};

// FindFirst of random calls, each followed by FindNext until no match, on
// the recordset just opened. The first find reads the rows of a held
// table's recordset (which are read when first needed) and is counted
// apart; the clock of the others includes the index's pages they read.
FindCost findCost(const QString& path, const FindSet& set, int finds) {
    FindCost cost;
    Database db = Engine::instance().openDatabase(path, set.access);
    Recordset rs = db.openRecordset("QSOs", QString(), QString::fromLatin1(set.sort));
    cost.rows = db.tableDef("QSOs").recordCount();
    const int calls = cost.rows / kRowsPerCall;
    qint64 firstNs = 0, nextNs = 0;
    QElapsedTimer t;
    quint32 seed = 777;
    for (int i = 0; i < finds; ++i) {
        seed = seed * 1103515245u + 12345u;
        const QString criteria =
            "CALL = '" + groupCallOf(static_cast<int>((seed >> 8) % static_cast<quint32>(calls)) * kRowsPerCall) + "'";
        t.start();
        rs.findFirst(criteria);
        if (i == 0)
            cost.openingMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        else
            firstNs += t.nsecsElapsed();
        if (rs.noMatch())
            continue;
        ++cost.found;
        for (;;) {
            t.start();
            rs.findNext(criteria);
            nextNs += t.nsecsElapsed();
            ++cost.nexts;
            if (rs.noMatch())
                break;
            ++cost.nextsFound;
        }
    }
    rs.close();
    db.close();
    cost.firstUs = static_cast<double>(firstNs) / 1e3 / std::max(1, finds - 1);
    cost.nextUs = cost.nexts ? static_cast<double>(nextNs) / 1e3 / cost.nexts : 0;
    return cost;
}

using Check = std::function<void(bool, const QString&)>;

// FindFirst and FindNext on the indexed field at rows and ten times rows:
// the index gives the matches, so a find costs about the same at either size.
bool findRatios(const QTemporaryDir& tmp, const std::vector<FieldInfo>& fields,
                const std::vector<std::vector<Value>>& pool, int rows, int finds, const Check& check) {
    const int sizes[] = {rows, rows * 10};
    constexpr int kSets = static_cast<int>(std::size(kFindSets));
    FindCost costs[2][kSets];
    for (int k = 0; k < 2; ++k) {
        const QString path = tmp.filePath(QString("finds-%1.db").arg(sizes[k]));
        QElapsedTimer t;
        t.start();
        if (!makeFindTable(path, fields, pool, sizes[k]))
            return false;
        std::printf("finds: table of %d rows filled in %.1f s\n", sizes[k], seconds(t));
        std::fflush(stdout);
        for (int a = 0; a < kSets; ++a) {
            const FindCost c = findCost(path, kFindSets[a], finds);
            costs[k][a] = c;
            std::printf("  %8d rows, %s: findFirst %7.2f us, findNext %6.2f us (%d found, %d of %d next found), "
                        "first find %.1f ms\n",
                        c.rows, kFindSets[a].name, c.firstUs, c.nextUs, c.found, c.nextsFound, c.nexts, c.openingMs);
            std::fflush(stdout);
            // A find through the index costs about the same at either size.
            benchgoals::recordFlat(QStringLiteral("findFirst, %1").arg(QString::fromLatin1(kFindSets[a].name).trimmed()), sizes[k],
                                   c.firstUs / 1e6, 1.5);
            benchgoals::recordFlat(QStringLiteral("findNext, %1").arg(QString::fromLatin1(kFindSets[a].name).trimmed()), sizes[k],
                                   c.nextUs / 1e6, 1.5);
            check(c.rows == sizes[k], QString("the find table holds %1 of %2 rows").arg(c.rows).arg(sizes[k]));
            check(c.found == finds && c.nextsFound == finds * (kRowsPerCall - 1),
                  QString("%1 of %2 finds and %3 of %4 next finds found their rows")
                      .arg(c.found).arg(finds).arg(c.nextsFound).arg(finds * (kRowsPerCall - 1)));
        }
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(path + side);
    }
    for (int a = 0; a < kSets; ++a)
        std::printf("find cost ratio %d/%d rows, %s: findFirst %.2fx, findNext %.2fx (goal <= 1.5x)\n", sizes[1],
                    sizes[0], kFindSets[a].name, costs[1][a].firstUs / costs[0][a].firstUs,
                    costs[1][a].nextUs / costs[0][a].nextUs);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int finds = argc > 2 ? std::atoi(argv[2]) : 10000;
    QTemporaryDir tmp(argc > 3 ? QString::fromLocal8Bit(argv[3]) + "/bench_dao-XXXXXX" : QString());
    const QString layerPath = tmp.filePath("layer.db");
    const QString rawPath = tmp.filePath("raw.db");

    const std::vector<FieldInfo> fields = qsoFields();
    std::vector<std::vector<Value>> pool(kPool);
    for (int r = 0; r < kPool; ++r)
        for (int c = 0; c < kFields; ++c)
            pool[r].push_back(sample(fields[static_cast<size_t>(c)], r, c));
    int failures = 0;
    const Check check = [&failures](bool ok, const QString& what) {
        if (!ok) {
            std::printf("FAILED: %s\n", qPrintable(what));
            ++failures;
        }
    };
    if (qEnvironmentVariableIsSet("BENCH_DAO_FINDS_ONLY"))
        return findRatios(tmp, fields, pool, rows, finds, check) && failures == 0 ? 0 : 1;

    // The same table, created by the layer, in two files.
    for (const QString& p : {layerPath, rawPath}) {
        Database db = Engine::instance().createDatabase(p);
        createTable(db, "QSOs", fields);
        db.close();
    }

    // Raw SQLite: one prepared INSERT, rebound per row, each row its own commit.
    double rawSecs = 0;
    {
        RawInsert raw(rawPath);
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < rows; ++r) {
            if (!raw.insert(pool[static_cast<size_t>(r % kPool)], callOf(r), timeOf(r))) {
                std::fprintf(stderr, "raw insert failed: %s\n", raw.error());
                return 1;
            }
        }
        rawSecs = seconds(t);
    }

    // The layer: AddNew, items set by name, Update.
    double layerSecs = 0;
    Database db = Engine::instance().openDatabase(layerPath);
    {
        QStringList names;
        for (const FieldInfo& f : fields)
            names << f.name;
        Recordset rs = db.openRecordset("QSOs");
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < rows; ++r) {
            const std::vector<Value>& row = pool[static_cast<size_t>(r % kPool)];
            rs.addNew();
            rs.setValue(names[0], callOf(r));
            rs.setValue(names[1], Value::date(timeOf(r)));
            for (int c = 2; c < kFields; ++c)
                rs.setValue(names[c], row[static_cast<size_t>(c)]);
            rs.update();
        }
        layerSecs = seconds(t);
        rs.close();
    }

    std::printf("insert %d rows of %d fields, one commit per row\n", rows, kFields);
    std::printf("  raw sqlite3 : %8.0f rows/s (%.2f s)\n", rows / rawSecs, rawSecs);
    std::printf("  AddNew/Update: %8.0f rows/s (%.2f s)\n", rows / layerSecs, layerSecs);
    std::printf("  ratio layer/raw time: %.2fx (goal <= 1.5x)\n", layerSecs / rawSecs);
    benchgoals::figure(QStringLiteral("insert, layer/raw time"), rows, QStringLiteral("%1x").arg(layerSecs / rawSecs, 0, 'f', 2),
                       QStringLiteral("<= 1.5x"), layerSecs <= 1.5 * rawSecs);
    {
        Database raw = Engine::instance().openDatabase(rawPath);
        const int stored[] = {db.tableDef("QSOs").recordCount(), raw.tableDef("QSOs").recordCount()};
        raw.close();
        check(stored[0] == rows && stored[1] == rows,
              QString("the layer stored %1, raw sqlite3 %2 of %3 rows").arg(stored[0]).arg(stored[1]).arg(rows));
    }

    // FindFirst on the indexed CALL field over the whole log.
    {
        Recordset rs = db.openRecordset("QSOs");
        QElapsedTimer t;
        t.start();
        int found = 0;
        quint32 seed = 12345;
        for (int i = 0; i < finds; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int r = static_cast<int>((seed >> 8) % static_cast<quint32>(rows));
            rs.findFirst("CALL = '" + callOf(r) + "'");
            found += rs.noMatch() ? 0 : 1;
        }
        const double s = seconds(t);
        std::printf("findFirst %d times on an indexed field over %d rows: %8.0f finds/s (%.2f s), %d found\n",
                    finds, rs.recordCount(), finds / s, s, found);
        check(found == finds, QString("findFirst found %1 of %2 rows").arg(found).arg(finds));
        benchgoals::record(QStringLiteral("findFirst on an indexed field"), rows, s / finds, 0.05);

        // Single-row updates, each its own commit, as a QSO is edited and saved.
        t.restart();
        for (int i = 0; i < finds; ++i) {
            seed = seed * 1103515245u + 12345u;
            rs.setAbsolutePosition(static_cast<int>((seed >> 8) % static_cast<quint32>(rs.recordCount())));
            rs.edit();
            rs.setValue("COMMENT", QString("edited %1").arg(i));
            rs.setValue("QSO_END", Value::date(timeOf(i)));
            rs.update();
        }
        const double u = seconds(t);
        std::printf("edit/update %d rows at random positions: %8.0f updates/s (%.2f s)\n", finds, finds / u, u);
        benchgoals::record(QStringLiteral("edit/update of one row"), rows, u / finds, 0.05);
        rs.close();
    }
    db.close();

    if (!findRatios(tmp, fields, pool, rows, finds, check))
        return 1;

    // Seek by key in a reference table, as callsign resolution does.
    {
        const QString refPath = tmp.filePath("reference.db");
        {
            Database ref = Engine::instance().createDatabase(refPath);
            TableDef t = ref.createTableDef("Prefixes");
            t.appendField(FieldInfo::make("Key", FieldType::Text, 10));
            t.appendField(FieldInfo::make("Info", FieldType::Long));
            t.appendIndex({"PrimaryKey", {"Key"}, true, true});
            ref.appendTableDef(t);
            Recordset rs = ref.openRecordset("Prefixes");
            ref.beginTrans();
            for (int i = 0; i < 30000; ++i) {
                rs.addNew();
                rs.setValue("Key", QString("P%1").arg(i * 7919 % 30000));
                rs.setValue("Info", i);
                rs.update();
            }
            ref.commitTrans();
            ref.close();
        }
        for (const Access access : {Access::Shared, Access::ReadOnly}) {
            Database ref = Engine::instance().openDatabase(refPath, access);
            Recordset t = ref.openRecordset("Prefixes", RecordsetType::Table);
            t.setIndex("PrimaryKey");
            QElapsedTimer timer;
            timer.start();
            int hits = 0;
            quint32 seed = 99;
            for (int i = 0; i < finds * 5; ++i) {
                seed = seed * 1103515245u + 12345u;
                t.seek("=", Value(QString("p%1").arg((seed >> 8) % 33000)));
                hits += t.noMatch() ? 0 : 1;
            }
            const double s = seconds(timer);
            std::printf("seek %d keys, reference opened %s: %8.0f seeks/s (%.2f s), %d found\n", finds * 5,
                        access == Access::Shared ? "shared   " : "read-only", finds * 5 / s, s, hits);
            ref.close();
        }
    }

    // The text collation against NOCASE: building an index of calls and
    // reading them in its order, and a thousand range reads.
    {
        sqlite3* raw = nullptr;
        sqlite3_open(":memory:", &raw);
        registerTextCollation(raw);
        sqlite3_exec(raw, "CREATE TABLE C(Call TEXT)", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO C VALUES(?1)", -1, &ins, nullptr);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        quint32 seed = 5;
        for (int i = 0; i < 1000000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const QByteArray call = (QString("K%1").arg(seed % 10) + QChar('A' + (seed >> 8) % 26) +
                                     QChar('a' + (seed >> 13) % 26) + QChar('A' + (seed >> 18) % 26))
                                        .toUtf8();
            sqlite3_bind_text(ins, 1, call.constData(), static_cast<int>(call.size()), SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(ins);
        for (const char* collation : {"NOCASE", kTextCollation}) {
            QElapsedTimer timer;
            timer.start();
            const QByteArray create = QByteArray("CREATE INDEX I_") + collation + " ON C(Call COLLATE " + collation + ")";
            sqlite3_exec(raw, create.constData(), nullptr, nullptr, nullptr);
            const double build = seconds(timer);
            timer.restart();
            sqlite3_stmt* st = nullptr;
            const QByteArray scan = QByteArray("SELECT Call FROM C ORDER BY Call COLLATE ") + collation;
            sqlite3_prepare_v2(raw, scan.constData(), -1, &st, nullptr);
            int n = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                ++n;
            sqlite3_finalize(st);
            const double read = seconds(timer);
            timer.restart();
            const QByteArray range = QByteArray("SELECT count(*) FROM C WHERE Call COLLATE ") + collation +
                                     " >= ?1 AND Call COLLATE " + collation + " < ?2";
            sqlite3_prepare_v2(raw, range.constData(), -1, &st, nullptr);
            for (int i = 0; i < 1000; ++i) {
                const QByteArray lo = QString("k%1%2").arg(i % 10).arg(QChar('a' + i % 26)).toUtf8();
                QByteArray hi = lo;
                hi[hi.size() - 1] = static_cast<char>(hi[hi.size() - 1] + 1);
                sqlite3_bind_text(st, 1, lo.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, hi.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            std::printf("collation %-9s: index of %d calls built in %.2f s, read in order in %.2f s, 1000 ranges in %.3f s\n",
                        collation, n, build, read, seconds(timer));
        }
        sqlite3_close(raw);
    }
    benchgoals::print();
    return failures == 0 ? 0 : 1;
}
