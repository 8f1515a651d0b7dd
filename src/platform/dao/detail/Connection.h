#pragma once

// Internal: the one SQLite connection per database file that every Database
// handle on that file shares, with its prepared-statement cache and the
// table metadata the layer keeps beside SQLite's own schema.

#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"
#include "platform/dao/Value.h"
#include "platform/dao/jet/JetExpr.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace dao::detail {

// What an SQLite failure interrupted; decides the engine number it maps to.
enum class Ctx {
    Read,    // reads, keysets, finds
    Write,   // Update / Delete of a row (busy -> 3260)
    Ddl,     // table definition changes (busy -> 3262)
    DdlSql,  // executed statements and table deletion (busy -> 3211)
    Open,    // opening a file (busy -> 3051)
};

// A table's definition as the layer reports it, with the statements built from it.
struct TableMeta {
    QString name; // as stored
    std::vector<FieldInfo> fields;
    std::vector<IndexInfo> indexes;
    QHash<QString, int> exact;  // field name -> ordinal
    QHash<QString, int> folded; // lower-case name -> ordinal
    QString selectRowSql;       // every field of one row by rowid
    QString selectColumns;      // every field, quoted, joined by commas
    QString insertSql;          // ?1 = rowid floor, ?2.. = the fields
    QString insertAboveSql;     // the same, the row at ?1 + 1 (the floor known to be the table's top)

    int fieldIndex(const QString& name) const; // -1 when absent
    const IndexInfo* index(const QString& name) const;
};

// The metadata seen by the expression translator.
class TableSchema : public jet::Schema {
public:
    explicit TableSchema(const TableMeta& m) : meta_(m) {}
    std::optional<jet::Column> find(const QString& name) const override;
    QString tableName() const override { return meta_.name; }

private:
    const TableMeta& meta_;
};

QString quoteIdent(const QString& name);
QString indexSqlName(const QString& table, const QString& index); // "<table>$<index>"
// The key expression of an index on the (quoted) column: the column itself,
// or the SQL function that gives its slash part.
QString slashKeyExpression(IndexKey key, const QString& quotedColumn);
QString columnDefinition(const FieldInfo& f);                     // "name" TYPE [COLLATE ...]
FieldInfo fieldFromDeclaredType(const QString& name, const QString& declared);
// Renumbers the parameters of a translated piece of SQL ("?", "?N") so that
// its ?1 becomes ?(1+offset); used to join pieces whose parameters follow each other.
QString shiftParams(const QString& sql, int offset);

class Connection;
struct Keyset;
// SQLite's quick check of a file no connection here has open, read only
// (Engine::checkFileIntegrity).
IntegrityVerdict quickCheckFile(const QString& path);
// A background check of a connection's file and the commits that wait for it (IntegrityCheck.cpp).
struct IntegrityGate;

// Room for the UTF-8 of the texts of a row being bound, so that SQLite
// takes them as they are instead of copying each; reused from row to row.
struct RowTexts {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    char* room(size_t n); // n bytes at least; what was there is not kept
};

// What a statement that changes the file does to the keysets not read yet
// (see Connection::deferRows and readInParts).
struct WriteKind {
    bool mayRemoveRows = true; // every statement but a plain INSERT or UPDATE
    bool addsOnly = false;     // a plain INSERT: rowids only grow
    QString table;             // the table it writes, in lower case; empty when not known
};

struct CachedStmt {
    sqlite3_stmt* stmt = nullptr; // null once finalized
    bool inUse = false;
    bool orphan = false; // dropped from the cache: finalized (on return when borrowed)
    RowTexts texts;       // the UTF-8 of the texts bound by bindRow, until the next reset (or bindRowKeeping)
    std::optional<WriteKind> writeKind; // once asked
    // Kept by bindRowKeeping from one use of the statement to the next (its
    // bindings are then not cleared when it is returned): for each value of
    // the row, from keptFirst on, whether its parameter still holds Null or
    // the empty text. Forgotten (the bindings cleared) when the statement is
    // handed out by its text.
    std::vector<unsigned char> keptBinds;
    int keptFirst = 0;
};

// A prepared statement borrowed for one call; reset (releasing every lock it
// holds) and unbound (but for bindRowKeeping's) when it goes out of scope, so
// none stays open between calls.
// A column's value as the engine holds it (sqlite3_column_value), typed as a
// field of type t reads it: what Stmt::value gives.
Value typedValue(sqlite3_value* v, FieldType t);

class Stmt {
public:
    Stmt(Connection* c, sqlite3_stmt* s, std::shared_ptr<CachedStmt> cached);
    ~Stmt();
    Stmt(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& operator=(Stmt&&) = delete;

    void bindNull(int i);
    void bind(int i, qint64 v);
    void bind(int i, double v);
    void bind(int i, const QString& v);
    void bind(int i, const Value& v); // a value already converted to its field's type
    void bind(int i, const jet::SqlParam& p);
    void bindAll(const std::vector<jet::SqlParam>& ps, int first = 1);
    // The values of a row (converted to their fields' types) to the
    // parameters from `first` on, in order; with `only`, just the values of
    // the ordinals it lists, in its order. Their texts stay with the
    // statement until it is reset.
    void bindRow(int first, const std::vector<Value>& values, const std::vector<int>* only = nullptr);
    // bindRow of a whole row for a kept statement (prepareKept) whose every
    // user binds every parameter at every use: a Null or an empty text
    // already bound to its parameter by the last use is left as it is (an
    // import's new rows leave most fields empty alike).
    void bindRowKeeping(int first, const std::vector<Value>& values);

    bool step(Ctx ctx, const QString& arg = {}); // true: a row; false: done
    void run(Ctx ctx, const QString& arg = {}) { step(ctx, arg); }
    void reset(); // ready to run again with new bindings

    bool isNull(int col) const;
    int type(int col) const; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    QByteArrayView bytes(int col) const; // text or blob, valid until the next step
    QByteArrayView utf8(int col) const;  // as text(), undecoded, valid until the next step
    qint64 int64(int col) const;
    double real(int col) const;
    QString text(int col) const;
    Value value(int col, FieldType t) const; // typed as a field of type t reads
    // The statement itself, for a reader that walks many columns of many
    // rows through the engine's own value calls (valid while this lives).
    sqlite3_stmt* handle() const { return s_; }

private:
    friend class Connection;
    void bindRowValue(int at, const Value& v, char*& out);

    Connection* c_;
    sqlite3_stmt* s_;
    std::shared_ptr<CachedStmt> cached_; // null for a one-off statement
    RowTexts ownTexts_;                  // bindRow's texts of a one-off statement
};

class Connection {
public:
    // Opens (create=false) or creates a database file; raises the engine's errors.
    static std::shared_ptr<Connection> open(const QString& path, bool create, Access access,
                                            const QString& locale = {});
    // Whether another connection holds any lock on the file (Engine::isHeldElsewhere).
    static bool heldElsewhere(const QString& path);
    // What a file that no connection here has open holds (Engine::examineFile).
    static FileKind examine(const QString& path, const QString& table, QStringList* fields);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    QString path() const { return path_; }
    Access access() const { return access_; }
    // Keysets whose rows are read when first needed (only on a held file,
    // which no other program changes); every one is read before the first
    // statement that changes the file and before a rollback.
    void deferRows(const std::shared_ptr<Keyset>& keyset);
    void readDeferredRows();
    bool hasDeferredRows() const { return !deferredRows_.empty() && !ownRowWrite; }
    // A recordset's delete or edit of one row by rowid, or the layer's own
    // UPDATE of fields (beforeRowsUpdated), whose effect on the keysets not
    // read yet was seen to before it (a row deleted is kept as deleted
    // rather than every keyset being read first). Set around the one
    // statement.
    bool ownRowWrite = false;
    // Runs such a statement with ownRowWrite set around it.
    void runOwnRowWrite(Stmt& s, const QString& table);
    void noteRowDeleted(const QString& table, qint64 rowid);
    // Keysets read in parts (only on a held file): the rest of their rows is
    // read before a statement that may change their table's rows or their
    // order (every one but a plain INSERT) and before a rollback; a
    // recordset's own delete or edit of one row asks first.
    void readInParts(const std::shared_ptr<Keyset>& keyset);
    bool hasRowsInParts() const { return !partRows_.empty() && !ownRowWrite; }
    void readRowsInParts(const QString& lowerCaseTable = {}); // empty: of every table
    void beforeRowDeleted(const QString& table, qint64 rowid);
    void beforeRowUpdated(const QString& table, qint64 rowid, const QStringList& changedFields);
    // The layer's own UPDATE of fields of any rows of the table (no row
    // added, deleted or given another rowid): the keysets read in parts
    // whose order reads one of the fields are read first, and the statement
    // then runs with ownRowWrite set, so that the others stay to be read.
    void beforeRowsUpdated(const QString& table, const QStringList& changedFields);
    // Opens the file again with another access (Shared -> Exclusive only, with
    // no transaction and no statement running): 3045 otherwise; 3051 when
    // another program has the file, which then stays open shared.
    void reopen(Access access);
    // Rebuilds indexes that older releases of the layer made under SQLite's
    // NOCASE with the layer's text collation, each on its own; an index whose
    // keys the new collation finds duplicate stays as it was.
    void upgradeTextIndexes();
    // A passive checkpoint: the main file takes every frame no reader needs.
    void checkpoint();
    void setAutoCheckpoint(bool on);
    void leaveFoldToNextCheckpoint();
    // Reads through a memory map of the file's first `bytes` (0: none), kept
    // across a reconnection.
    void setReadMapping(qint64 bytes);
    // The page cache's size in KiB (kDefaultPageCacheKiB unless a write batch
    // asked for more).
    void setPageCacheKiB(int kib);
    static constexpr int kDefaultPageCacheKiB = 65536;
    // Lets go every cached page no statement uses, and gives the memory back.
    void releaseCache();
    // The bytes the page cache holds now.
    qint64 cacheBytes() const;
    // SQLite's integrity check: its problem lines, none when the file is whole.
    QStringList integrityCheck();
    // SQLite's quick check through this connection.
    IntegrityVerdict quickCheck();
    // Database::checkIntegrityInBackground and integrityVerdict.
    void checkIntegrityInBackground(std::function<void(const IntegrityVerdict&)> done);
    IntegrityVerdict integrityVerdict() const;

    Stmt prepare(const QString& sql, Ctx ctx = Ctx::Read);
    // The same for a statement its user runs again and again (a recordset's
    // seek): `kept` holds it between calls, so that while the connection keeps
    // it, it is borrowed again without looking its text up.
    Stmt prepareKept(const QString& sql, std::shared_ptr<CachedStmt>& kept, Ctx ctx = Ctx::Read);
    void exec(const QString& sql, Ctx ctx, const QString& arg = {});
    [[noreturn]] void fail(int rc, Ctx ctx, const QString& arg = {});

    // Reads and writes of the file that failed for want of room (a full
    // disk, the file-size limit: 3049) or by a disk error (3043) since the
    // connection opened, and the number of the last; a WriteBatch tells from
    // them that what it wrote may be lost.
    quint64 storageFailures() const { return storageFailures_; }
    int lastStorageError() const { return lastStorageError_; }
    void noteStorageFailure(int number);
    // True while a transaction is open (the engine may end one itself when
    // a write fails for want of room).
    bool inTransaction() const;

    // Bumped on every write made through this connection.
    quint64 dataVersion() const { return dataVersion_; }
    // A write that may have changed any table (an executed statement, a
    // commit or rollback, a change of the schema).
    void dataChanged() { anyTableData_ = ++dataVersion_; }
    // A write to the rows of one table only (a recordset's Update, AddNew or
    // Delete), the table named in lower case.
    void tableDataChanged(const QString& lowerCaseTable) { tableData_[lowerCaseTable] = ++dataVersion_; }
    // What a reading of one table's rows is kept against: moves with every
    // write that may have changed them, and with no write to another table.
    quint64 tableDataVersionOfKey(const QString& lowerCaseTable) {
        return tableDataVersionAt(tableDataSlot(lowerCaseTable));
    }
    // The same through the table's slot, which stays where it is while the
    // connection lives: a recordset finds it once.
    const quint64* tableDataSlot(const QString& lowerCaseTable) { return &tableData_[lowerCaseTable]; }
    quint64 tableDataVersionAt(const quint64* slot) const { return std::max(anyTableData_, *slot); }
    // Rows added to or removed from a table (table-type recordsets follow it).
    quint64 tableVersion(const QString& table) const { return tableVersions_.value(table.toLower()); }
    quint64 tableVersionOfKey(const QString& lowerCaseTable) const { return tableVersions_.value(lowerCaseTable); }
    void tableRowsChanged(const QString& table);
    quint64 schemaVersion() const { return schemaVersion_; }
    void schemaChanged(); // drops cached metadata, statements and criteria

    std::shared_ptr<const TableMeta> table(const QString& name); // null when absent
    QStringList tableNames();
    QString locale();

    // Rowids only grow, so a row deleted elsewhere never comes back under its
    // old rowid in another recordset's keyset.
    qint64 rowidFloor(const QString& table) const { return hwm_.value(table.toLower()); }
    qint64 rowidFloorOfKey(const QString& lowerCaseTable) const { return hwm_.value(lowerCaseTable); }
    // Whether the floor is at least the table's largest rowid: a row was
    // added through this connection since anything else may have added one
    // (an executed statement, a commit or rollback, a change of the schema),
    // on a held file, which no other program writes. A row added then needs
    // no look for the table's largest rowid.
    bool rowidFloorIsTopOfKey(const QString& lowerCaseTable) const {
        return access_ == Access::Exclusive && floorTopAt_.value(lowerCaseTable) == anyTableData_;
    }
    void noteRowid(const QString& table, qint64 rowid);
    // A row added to a table (its name in lower case) through a recordset:
    // noteRowid, tableRowsChanged and rowsAdded at once.
    void rowAdded(const QString& lowerCaseTable, qint64 rowid);

    // A translated criteria/filter, cached per table and text, and per table
    // and shape for criteria that differ only in their literals.
    jet::Sql criteria(const TableMeta& t, const QString& expr);

    // What Database::firstRow puts around a filter, cached per table, sort
    // and fields for an order without parameters of its own: the statement's
    // start up to FROM and the table, the fields' types, and the order's
    // terms (each search of a duplicate check asks the same).
    struct RowQueryShape {
        QString head;
        std::vector<FieldType> types;
        jet::Sql order;
    };
    QHash<QString, RowQueryShape>& rowQueryShapes() { return rowQueryShapes_; }

    // The rows of a table, counted once and then kept in step with the rows
    // this connection adds and deletes; counted again after a rollback, a
    // schema change or a change committed by another connection.
    qint64 rowCount(const QString& table);
    void rowsAdded(const QString& table, qint64 n); // n < 0: removed
    // The count when it is known without counting; -1 otherwise.
    qint64 knownRowCount(const QString& table);
    // The rows of the whole table as just read (kept as rowCount keeps its count).
    void noteRowCount(const QString& table, qint64 rows);
    void forgetRowCounts() { rowCounts_.clear(); }

    // The rowids of a whole table as last read, in runs of consecutive
    // rowids (first, last), kept while nothing could have changed them: no
    // write through this connection (any statement that writes drops them),
    // no commit by another connection, no change of the schema. A table
    // whose rows only leave a few gaps is then not read again each time a
    // recordset opens on all of it. Only tables of few runs are kept.
    using RowidRuns = std::vector<std::pair<qint64, qint64>>;
    void noteRowidRuns(const QString& table, RowidRuns runs);
    // The runs still as read, or null.
    const RowidRuns* keptRowidRuns(const QString& table);
    bool hasRowidRuns() const { return !rowidRuns_.empty(); }
    void forgetRowidRuns() { rowidRuns_.clear(); }

    // The layer's metadata tables are made when first written, so that
    // opening a file leaves it as it was.
    bool hasMetaTables();
    void ensureMetaTables(Ctx ctx);

    static inline int busyTimeoutMs = 5000;
    // Engine::failWritesAfter: the writes still to succeed (-1: all) and the error of the next.
    static inline int writesBeforeFailure = -1;
    static inline int writeFailure = 0;
    void applyBusyTimeout();

    // A file read as immutable (read-only, no write-ahead log) is read in one
    // read transaction held from the open on, so that its statements neither
    // begin nor end one of their own each. The program's own transactions on
    // it end the held one while they run.
    void holdRead();
    void releaseRead();
    // Read-only without a write-ahead log: nothing changes the file while it is open.
    bool immutable() const { return immutable_; }

    qint64 lastInsertRowid() const;
    int changes() const;

    int savepointDepth = 0;

private:
    Connection() = default;
    void connect(bool create); // opens db_ for path_ with access_
    void disconnect();
    std::shared_ptr<TableMeta> loadTable(const QString& name);
    qint64 externalVersion(); // PRAGMA data_version: moves with other connections' commits

    void dropStatements();
    // Stops a background check still running and forgets its verdict.
    void stopIntegrityCheck();
    static int commitGate(void* connection);
    sqlite3* db_ = nullptr;
    std::shared_ptr<IntegrityGate> integrityGate_;
    QString path_;
    Access access_ = Access::Shared;
    std::vector<std::weak_ptr<Keyset>> deferredRows_;
    std::vector<std::weak_ptr<Keyset>> partRows_;
    // The keysets of partRows_ still read in parts, the others forgotten.
    std::vector<std::shared_ptr<Keyset>> liveRowsInParts();
    bool immutable_ = false; // read-only without a write-ahead log
    bool autoCheckpointAfterFold_ = false; // (leaveFoldToNextCheckpoint)
    qint64 readMapping_ = 0;
    bool readHeld_ = false;
    int metaTables_ = -1; // unknown until asked: -1; 0 absent; 1 present
    quint64 storageFailures_ = 0;
    int lastStorageError_ = 0;
    struct RowCount {
        qint64 rows;
        qint64 external;
    };
    QHash<QString, RowCount> rowCounts_;
    struct KeptRuns {
        RowidRuns runs;
        quint64 data;     // tableDataVersionOfKey when read
        qint64 external;  // externalVersion when read
    };
    QHash<QString, KeptRuns> rowidRuns_;
    quint64 dataVersion_ = 1;
    quint64 anyTableData_ = 1;
    // Lower-case name -> dataVersion_ at its last write; its nodes stay put.
    std::unordered_map<QString, quint64> tableData_;
    quint64 schemaVersion_ = 1;
    QHash<QString, std::shared_ptr<CachedStmt>> stmts_;
    QHash<QString, std::shared_ptr<TableMeta>> tables_;
    QHash<QString, quint64> tableVersions_;
    QHash<QString, qint64> hwm_;
    QHash<QString, quint64> floorTopAt_; // lower-case name -> anyTableData_ when a row was last added
    QHash<QString, jet::Sql> criteria_;
    jet::WhereCache criteriaShapes_; // criteria of other texts, by shape
    QHash<QString, RowQueryShape> rowQueryShapes_;
};

// Metadata tables kept beside the user's tables (never listed as tables).
inline constexpr const char* kMetaTable = "_dao_meta";
inline constexpr const char* kFieldsTable = "_dao_fields";
inline constexpr const char* kIndexesTable = "_dao_indexes";
bool isInternalTable(const QString& name);

// Runs fn inside a savepoint: all of it or none of it.
template <class F>
void atomically(Connection& c, Ctx ctx, F&& fn) {
    const QString sp = QStringLiteral("dao_sp%1").arg(c.savepointDepth);
    c.exec(QStringLiteral("SAVEPOINT ") + sp, ctx);
    ++c.savepointDepth;
    try {
        fn();
    } catch (...) {
        --c.savepointDepth;
        try {
            c.exec(QStringLiteral("ROLLBACK TO ") + sp, ctx);
            c.exec(QStringLiteral("RELEASE ") + sp, ctx);
        } catch (...) {
        }
        c.schemaChanged();
        throw;
    }
    --c.savepointDepth;
    c.exec(QStringLiteral("RELEASE ") + sp, ctx);
}

} // namespace dao::detail
