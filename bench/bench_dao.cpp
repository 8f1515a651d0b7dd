// Inserts 100,000 log-like rows of 126 fields, one row per commit, through the
// database layer (AddNew/Update) and through raw prepared SQLite statements,
// and prints both rates and their ratio; then times 10,000 FindFirst on an
// indexed field and 10,000 single-row edits; then Seek on a reference table
// of 30,000 keys opened shared and opened read-only; then the cost of the
// layer's text collation against SQLite's NOCASE on an index of 1,000,000 calls.
// Usage: bench_dao [rows] [finds] [folder]
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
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

    // The same table, created by the layer, in two files.
    for (const QString& p : {layerPath, rawPath}) {
        Database db = Engine::instance().createDatabase(p);
        createTable(db, "QSOs", fields);
        db.close();
    }

    // Raw SQLite: one prepared INSERT, rebound per row, each row its own commit.
    double rawSecs = 0;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(rawPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        registerTextCollation(db); // the layer's text indexes compare under it
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        QString sql = "INSERT INTO QSOs VALUES(";
        for (int c = 0; c < kFields; ++c)
            sql += c ? ",?" : "?";
        sql += ")";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < rows; ++r) {
            const std::vector<Value>& row = pool[static_cast<size_t>(r % kPool)];
            for (int c = 0; c < kFields; ++c) {
                const Value& v = c == 0 ? Value(callOf(r)) : c == 1 ? Value::date(timeOf(r)) : row[c];
                switch (v.type()) {
                case Value::Type::Null: sqlite3_bind_null(st, c + 1); break;
                case Value::Type::Text: {
                    const QByteArray u = v.toString().toUtf8();
                    sqlite3_bind_text(st, c + 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
                    break;
                }
                case Value::Type::Boolean: sqlite3_bind_int64(st, c + 1, v.toBool() ? -1 : 0); break;
                case Value::Type::Integer:
                case Value::Type::Long: sqlite3_bind_int64(st, c + 1, v.toLongLong()); break;
                default: sqlite3_bind_double(st, c + 1, v.toDouble()); break;
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE) {
                std::fprintf(stderr, "raw insert failed: %s\n", sqlite3_errmsg(db));
                return 1;
            }
            sqlite3_reset(st);
        }
        rawSecs = seconds(t);
        sqlite3_finalize(st);
        sqlite3_close(db);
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
        rs.close();
    }
    db.close();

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
    return 0;
}
