#pragma once

#include "platform/dao/Recordset.h"
#include "platform/dao/Schema.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dao {

// One group of Database::groupRows: the rows that share every key.
struct GroupRow {
    std::vector<Value> keys; // the key fields' values (as the fields read), then each key expression's
    qint64 count = 0;        // the group's rows
    std::vector<Value> least, greatest; // the smallest and largest value of each extreme expression (Null: none)
};

namespace detail {
class Connection;
struct DatabaseState;
struct DatabaseAccess;
}

// The locale text every database of the program is created with.
inline constexpr const char* kGeneralLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// How a file is opened.
enum class Access {
    // Read-write; other programs may open the file as well.
    Shared,
    // Read-write, and held against every other program until the last handle
    // on it here closes: another program's open is refused with 3051 and its
    // reads and writes fail. Compacting (Engine::compactDatabase) and
    // checkpoints work through the holding connection.
    Exclusive,
    // Read only, for a file that does not change while it is open (reference
    // data): it is read without taking any lock, no statement asks whether it
    // changed, and nothing is written to it or beside it. Writes raise 3027.
    // A file open here read-write is shared as it is.
    ReadOnly,
};

// What a file holds, judged by reading it only.
enum class FileKind {
    Absent,     // no such file (or a folder)
    Unreadable, // it cannot be read (permissions)
    Held,       // another program holds it exclusively
    Foreign,    // not a database of the engine (an empty file included)
    Damaged,    // a database of the engine, truncated or corrupt
    NoTable,    // a readable database without the table asked for
    Ready,      // a readable database with the table
};

// What SQLite's quick check of a file's pages found (every page, row and
// index structure; not whether each index holds its rows' keys).
struct IntegrityVerdict {
    enum State {
        Unknown, // not checked: still running, stopped, or the file could not be read
        Whole,
        Damaged,
    };
    State state = Unknown;
    QString problem; // the first problem the check names (Damaged)
};

// An open database file. A Database is a handle: copies share one open
// database; close() invalidates it and its recordsets (3420 afterwards).
// Handles on the same file share one connection.
class Database {
public:
    Database(); // not set: every call raises 3420

    bool isOpen() const;
    QString name() const; // the file's path as opened
    QString locale() const; // as given when created

    // A table-type (optionally read-only) or dynaset recordset; 3078 for an absent table.
    Recordset openRecordset(const QString& table, RecordsetType type = RecordsetType::Dynaset,
                            bool readOnly = false);
    // A dynaset of the table's rows meeting the filter, in the sort's order (as
    // a table's dynaset with Filter and Sort set would open, without reading
    // the table's other rows first); errors as Recordset::openRecordset.
    Recordset openRecordset(const QString& table, const QString& filter, const QString& sort = {});

    // The table's rows meeting the filter, grouped on the key fields (text
    // compared under the layer's collation, so a group takes every case of a
    // text: its key is one of them) and on the key expressions (the engine's
    // expression language, as a sort key writes them: IIf(QSO_Begin < #1975-01-01#, 1, 0)),
    // one row per group in no set order, answered by SQLite in one statement
    // (an index that holds the filter's fields and the keys serves it without
    // reading the rows; key fields in the index's order stream the groups
    // without a sort). With each group the smallest and largest non-Null value
    // of each extreme expression (IIf(QSO_Begin >= #1975-01-01#, Call, Null)),
    // read as SQLite gives them. Every literal is bound. Errors as
    // openRecordset; 3265 for an unknown key field.
    std::vector<GroupRow> groupRows(const QString& table, const QString& filter, const QStringList& keyFields,
                                    const QStringList& keyExpressions = {},
                                    const QStringList& extremeExpressions = {});

    // The fields' values of the table's rows meeting the filter, one row at a
    // time in no set order, read by one statement (an index that serves the
    // filter finds the rows; only the fields asked for are read of them) until
    // take answers false; take must not change the file. The rows given.
    // Given an index, the rows are found through it (for a filter on its
    // first fields that SQLite would rather answer through another, reading
    // each row to test the rest); 3015 for an unknown index or one keyed on a
    // slash part. Errors as groupRows.
    qint64 eachRow(const QString& table, const QString& filter, const QStringList& fields,
                   const std::function<bool(const std::vector<Value>& values)>& take, const QString& index = {});

    // The groups of the table's rows whose first field of the index equals
    // the value and that share its next keyCount fields (text under the
    // layer's collation, so a group takes every case of a text; Null is a
    // key of its own), found by walking the index from group to group: one
    // seek per group, however many rows each holds. Each group is given as
    // its last entry in the index's order (the greatest values of the fields
    // after the keys): the values of the index's fields, in its order, from
    // the last group to the first. 3015 for an unknown index or one keyed on
    // a slash part, 3001 for a key count beyond the index's fields or a value
    // that does not convert to the first field's type.
    // Given span bounds for the (numeric) field that follows the keys, each
    // group is given as the last entry of each span of that field it holds
    // (a span from one bound up to the next; the values below the least
    // bound, and Null, are one span), one seek each, from the last span to
    // the first.
    std::vector<std::vector<Value>> lastOfGroups(const QString& table, const QString& index, const Value& value,
                                                 int keyCount, std::vector<double> spanBounds = {});

    // Whether any row of the table meets the filter: the first one found
    // answers (through an index that serves the filter), no keyset is made.
    // Errors as openRecordset.
    bool hasRows(const QString& table, const QString& filter);
    // The first of the table's rows meeting the filter in the sort's order
    // (rowid breaking ties: the row a dynaset opened with them shows first),
    // or nothing when none does: the named fields' values as a recordset
    // reads them, in one statement through an index that serves the filter,
    // no keyset made. Errors as openRecordset; 3265 for an unknown field.
    std::optional<std::vector<Value>> firstRow(const QString& table, const QString& filter, const QString& sort,
                                               const QStringList& fields);

    // The largest non-Null value of the field among all the table's rows
    // (Null when there is none), in one statement: with an index on the field
    // SQLite reads it from the index's end, without reading the rows. 3078 for
    // an absent table, 3265 for an unknown field.
    Value greatest(const QString& table, const QString& field);

    // Sets one field of the table's rows meeting the filter to the value (the
    // rows whose field already holds it included), in one statement, with
    // the value and every literal of the filter bound; the number of rows
    // changed. The value is converted to the field's type (3421 when it does
    // not convert, 3163 when text is too long); 3265 for an unknown field;
    // other errors as openRecordset.
    qint64 setFieldWhere(const QString& table, const QString& filter, const QString& field, const Value& value);
    // Deletes the table's rows meeting the filter (every row for an empty
    // one) in one statement with the filter's literals bound; the number of
    // rows deleted. Errors as openRecordset.
    qint64 deleteWhere(const QString& table, const QString& filter);

    // The same for the rows whose text field `keyField` equals one of `keys`
    // (compared as every text is, case aside) and that meet the filter (none
    // when empty): the rows of the keys are found first (through an index on
    // the key field where there is one; when they are a quarter of the
    // table's rowid span or more, each row's key is looked up among the keys
    // as the table is read instead), then changed in rowid order, so
    // that each page is written once however many keys share it, in slices
    // of `sliceRowids` rowids, each in a statement of its own, with `between`
    // called after each slice but the last; when it answers false the pass
    // stops there, the slices done staying done. The rows changed. 3001 when
    // the key field is not text; other errors as setFieldWhere.
    qint64 setFieldWhereKeyIn(const QString& table, const QString& keyField, const QStringList& keys,
                              const QString& filter, const QString& field, const Value& value,
                              const std::function<bool()>& between = {}, qint64 sliceRowids = 8192);
    // The same for the rows of the rowids given (a walk's choice, in any
    // order; a rowid no longer stored is passed over).
    qint64 setFieldWhereRowidIn(const QString& table, const std::vector<qint64>& rowids, const QString& field,
                                const Value& value, const std::function<bool()>& between = {},
                                qint64 sliceRowids = 8192);

    // The statements the program runs:
    //   ALTER TABLE t ADD [COLUMN] c <type>   (TEXT(n), MEMO, NUMBER, INTEGER, LONG, SHORT, SINGLE,
    //                                          DOUBLE, DATE/DATETIME, BIT/YESNO, ...)
    //   ALTER TABLE t DROP [COLUMN] c
    //   UPDATE t SET [t.]c = [t.]d [, ...]    (values converted to c's type; a value that does not
    //                                          convert becomes Null, or with failOnError fails the
    //                                          whole statement with 3421)
    // Names may be bracketed. Anything else raises 3129.
    void execute(const QString& sql, bool failOnError = false);

    // Folds the write-ahead log into the main file as far as no reader still
    // needs it (a passive checkpoint: it never waits), so that the main file
    // alone holds every committed row. Cheap when there is little to fold;
    // nothing to do for a read-only file.
    void checkpoint();
    // Whether a commit that leaves a large write-ahead log folds it into the
    // main file (SQLite's automatic checkpoint; on unless an operation that
    // checkpoints on its own schedule, a WriteBatch, turned it off).
    void setAutoCheckpoint(bool on);
    // SQLite's automatic checkpoint off until the next checkpoint() (which
    // turns it on again): an operation that leaves its last fold to an idle
    // moment, so that the small writes after it (its stamps) do not fold
    // its large write-ahead log on their way.
    void leaveFoldToNextCheckpoint();
    // For an operation that reads rows all over a large file for long (a
    // synchronisation over the whole log): pages are read from a memory map
    // of the file's first `bytes` instead of being copied into the page cache
    // (0 ends it). The map costs address space, and the pages read count as the
    // process's resident memory while they stay in the system's file cache
    // (shared with it, not copied). Writes go through the page cache as before.
    void setReadMapping(qint64 bytes);
    // The size of the page cache in KiB, for an operation that changes more
    // pages between commits than the cache holds (a write batch with spaced
    // commits); 0 gives back the layer's own size (64 MiB).
    void setPageCacheKiB(int kib);
    // SQLite's check of the whole file (pages, rows, indexes under the layer's
    // collation): the problems it finds, none when the file is whole.
    QStringList integrityCheck();
    // SQLite's quick check of the held file on a thread of its own, begun at
    // once: the main file is first made whole (the write-ahead log folded),
    // and is then read through a connection of the check's own, which takes
    // no lock, while this one reads on. Until the verdict comes every commit
    // of the file waits for it; once the file is found damaged every commit
    // is rolled back (3343), so that nothing reaches the file. `done` is
    // called on the program's thread with a verdict that came while the
    // connection stayed open (never after it closed). Closing the file stops
    // a check still running. A connection is checked once: a further call
    // while it stays open does nothing.
    void checkIntegrityInBackground(std::function<void(const IntegrityVerdict&)> done);
    // The background check's verdict: Unknown while it runs or when none began.
    IntegrityVerdict integrityVerdict() const;

    QStringList tableNames() const;
    bool hasTable(const QString& name) const;
    TableDef tableDef(const QString& name) const; // attached; 3265 when absent
    TableDef createTableDef(const QString& name) const; // in memory until appendTableDef
    void appendTableDef(TableDef& def); // 3010 when the table exists
    void deleteTableDef(const QString& name); // 3265 when absent

    // For the layer's own use and for tests; the program writes row by row.
    void beginTrans();
    void commitTrans();
    // Also when the engine has already ended the transaction itself (a write
    // that failed for want of room may): what the layer keeps of the rows is
    // read again either way.
    void rollback();
    bool inTransaction() const;
    // Reads and writes of the file that failed for want of room (a full
    // disk, the file-size limit: 3049) or by a disk error (3043) while it was
    // open here, and the number of the last (0: none).
    quint64 storageFailures() const;
    int lastStorageError() const;

    void close();

    bool operator==(const Database& o) const { return s_ == o.s_; }

private:
    friend class Engine;
    friend class TableDef;
    friend struct detail::DatabaseAccess;
    explicit Database(std::shared_ptr<detail::DatabaseState> s) : s_(std::move(s)) {}
    detail::DatabaseState& st() const; // 3420 once closed
    // The slices of setFieldWhereKeyIn and setFieldWhereRowidIn over the
    // rowids that `list` puts in the connection's rowid table, or, when it
    // names a key field in its second argument, over every row of the range
    // it gives whose key is in the connection's keys' table.
    qint64 setFieldOfListedRows(const QString& table, const QString& filter, const QString& field, const Value& value,
                                const std::function<bool()>& between, qint64 sliceRowids,
                                const std::function<std::pair<qint64, qint64>(detail::Connection&, QString&)>& list);
    std::shared_ptr<detail::DatabaseState> s_;
};

// The database engine: one SQLite connection per file, shared by every
// Database handle on it and closed with the last of them. Files opened for
// writing are in WAL mode with synchronous=NORMAL.
class Engine {
public:
    static Engine& instance();

    // 3204 when the file exists; 3044 when its folder does not.
    Database createDatabase(const QString& path, const QString& locale = QString::fromLatin1(kGeneralLocale));
    // 3024 when absent; 3051 when read-only (for writing) or held by another
    // program; 3343 when not a database. A file already open here is shared;
    // asking Exclusive for a file open here Shared holds it from then on (3045
    // while a transaction is open on it); asking Shared or Exclusive for a file
    // open here ReadOnly raises 3045.
    Database openDatabase(const QString& path, Access access = Access::Shared);
    // What the file holds and whether it has the table, judged without
    // changing it: no journal switch, no metadata tables, no lock held after
    // the call. Absent, Unreadable, Held (another program holds it
    // exclusively), Foreign (not a database of the engine: another kind of
    // file, an empty file), Damaged (the engine's header, but truncated or
    // unreadable), NoTable or Ready. A file open here is judged from its
    // open connection. With fields, the names of the table's fields when it
    // is Ready, in the table's order.
    FileKind examineFile(const QString& path, const QString& table, QStringList* fields = nullptr);
    // SQLite's quick check of the whole file, read only, before it is copied
    // or moved: through its open connection when it is open here, else
    // through one of its own that changes nothing. It reads every page.
    IntegrityVerdict checkFileIntegrity(const QString& path);
    // Copies src into a new compact file dst (3204 when dst exists).
    void compactDatabase(const QString& src, const QString& dst);
    // Makes the file whole on its own before it is copied or moved: folds any
    // write-ahead log into it. 3045 while a handle on it is open.
    void releaseFile(const QString& path);
    // True while a Database handle on the file is open.
    bool isInUse(const QString& path) const;
    // True when another program has the file open: a connection of its own
    // asks for the file exclusively, without waiting, and is refused while
    // any other connection reads or writes it. Removing, renaming or
    // replacing a file does not fail while another program has it open, so
    // this is asked first. 3045 while a handle on it is open here; 3024 when
    // the file is absent.
    bool isHeldElsewhere(const QString& path);
    // How long a write waits for another program's lock before it fails
    // (5000 ms unless changed; tests shorten it).
    void setBusyTimeout(int ms);
    // For tests: after count more statements that change a file (inserts,
    // updates, deletes, definitions; not the start or end of a transaction)
    // every further one fails with the engine error given (3049 by default, as
    // a full disk), changing nothing, until called with a negative count.
    void failWritesAfter(int count, int error = 3049);

private:
    Engine() = default;
};

} // namespace dao
