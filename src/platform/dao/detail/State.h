#pragma once

// Internal: the shared state behind Database and Recordset handles.

#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/detail/Connection.h"
#include "platform/dao/detail/PageArray.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>

#include <functional>
#include <memory>
#include <vector>

namespace dao::detail {

struct CursorState;

// One open Database handle (all copies of a Database share it). Closing it
// drops its hold on the connection and invalidates its recordsets.
struct DatabaseState {
    std::shared_ptr<Connection> conn; // null once closed
    QString path;
    std::vector<std::weak_ptr<CursorState>> cursors;

    Connection& live() const; // 3420 once closed
    void close();
    ~DatabaseState();
};

// The rows of a recordset: rowids in order, fixed until Requery. Clones share
// one keyset; a row deleted through any of them leaves it for all of them.
//
// Each row keeps the slot it was given; a deleted row's slot is only marked,
// and a tree of the counts of deleted rows over the slots (a Fenwick tree)
// gives the position of a slot and the slot at a position. So a delete, a
// step and a position cost O(log n), and slots stay valid across deletes and
// additions.
//
// A row costs 16 bytes: its rowid (a deleted row's stored complemented, so
// the mark needs no room of its own), its node of the tree, and its place in
// the slots ordered by rowid, made at the first lookup by rowid of rows that
// are not in rowid order. The tree starts at zero and the rowids of a set
// read in parts are written as they are read: their memory is taken only
// where they are written (PageArray).
//
// A whole table's rows in rowid order on a held file may be read when first
// needed rather than when the recordset opens (a log's dynaset that only
// serves to open sorted and filtered sets from it). They are then the rows
// of the opening: rows added since have higher rowids and are left out, a
// row a recordset deleted since is put back (noteDeleted), and the
// connection reads them before any other change that may take rows away
// (readDeferredRows).
//
// A whole table in an order on a held file, its order served by an index,
// may be read in parts as its rows are asked for (the log's display, opened
// on its last QSO). The count of its rows and its highest rowid are known
// from the opening: every slot is there from the start, and the rowids of
// the slots at either end are read when first asked for, a part at a time
// (each at least as large as what was read on that side before, so that a
// walk from either end reads each row about twice at most). What is not read
// yet is read as the rows stood at the opening:
// - a row added since has a higher rowid and is left out;
// - a row read, then deleted, is counted on its side, so that the next part
//   on that side starts past it;
// - before a row not read yet is deleted, before an edit changes a field an
//   order key reads, before any other statement that changes the table, and
//   before a rollback, the rest of the rows is read.
// Once every row is read the keyset is as one read at once.
//
// The rows are kept with room for a few more, so that the row a recordset
// adds next does not move them all.
struct Keyset {
    std::vector<CursorState*> cursors; // every cursor moving over these rows
    quint64 tableVersionSeen = 0;      // table-type sets follow rows added elsewhere
    quint64 generation = 0;            // moves whenever the rows change
    quint64 readAtData = 0;            // the connection's data version when read (0: unknown)

    int size() const { ensure(); return alive_; } // the rows
    // A whole table's rows still to be read held a row at the opening, and
    // any change to them but a noted deletion reads them first: no need to
    // read a million rowids to answer.
    bool empty() const {
        if (deferred_ && deleted_.empty())
            return false;
        ensure();
        return alive_ == 0;
    }
    int slotCount() const { ensure(); return static_cast<int>(slots_.size()); } // deleted rows included
    qint64 rowidAt(int slot) const {
        ensure();
        if (parts_ && slot >= parts_->head && slot < parts_->tail)
            readAround(slot);
        return rowidOf(slots_[static_cast<size_t>(slot)]);
    }
    bool isAlive(int slot) const { ensure(); return alive(slot); }
    // The slots run in rowid order (deleted ones included).
    bool inRowidOrder() const { ensure(); return sorted_ && !parts_; }
    int slotAt(int position) const; // the slot of the row at a position in [0, size)
    int positionOf(int slot) const; // the rows before a slot (slotCount() allowed)
    int slotOf(qint64 rowid) const; // -1 when not one of the rows
    int indexOf(qint64 rowid) const; // position; -1 when absent
    // The rowids of every slot, with room for more (rows read, none deleted).
    Rowids copyRows() const;

    void assign(Rowids rows); // new rows, before any cursor moves on them
    // The rows to be read by load when first needed (see above).
    void defer(const QString& table, qint64 lastRowid, std::function<Rowids()> load);
    bool deferred() const { return static_cast<bool>(deferred_); }
    // A row of the table deleted while the rows are not read yet.
    void noteDeleted(const QString& table, qint64 rowid);
    // The room kept for rows: a few more than n.
    static size_t withRoom(size_t n) { return n + n / 64 + 16; }
    void ensure() const {
        if (deferred_)
            readDeferred();
    }

    // Reads `count` rowids of the table's rows up to the highest of the
    // opening, in the order from its first row (fromEnd: backwards from its
    // last one), after skipping `skip` of them.
    using PartReader = std::function<std::vector<qint64>(bool fromEnd, qint64 skip, int count)>;
    // The rows of a whole table in an order, to be read in parts (see
    // above): `rows` rows, rowids up to lastRowid, keyTexts the order's keys.
    void readInParts(const QString& table, qint64 lastRowid, int rows, QStringList keyTexts, PartReader read);
    bool inParts() const { return static_cast<bool>(parts_); }
    bool inPartsOf(const QString& lowerCaseTable) const { return parts_ && parts_->table == lowerCaseTable; }
    void readRest() const; // every row not read yet
    // Reads from both ends until every one of the rows is read (a find's
    // rows, nearer an end than the middle mostly).
    void locate(const std::vector<qint64>& rowids) const;
    // A recordset's statement on one row of the table, still to run: the
    // rest is read first when the change could move the rows not read yet.
    void beforeRowDeleted(qint64 rowid) const;
    void beforeRowUpdated(qint64 rowid, const QStringList& changedFields) const;
    // A statement that sets fields of rows and moves no row: the rest is
    // read first when the order's keys read one of the fields.
    void beforeFieldsChanged(const QStringList& changedFields) const;
    void rowDeleted(qint64 rowid); // the row left the table
    // The rows are read a part at a time, at least this many.
    static inline int partRows = 256;
    void append(qint64 rowid);
    void erase(int slot, CursorState* by);
    void replace(Rowids rows); // same cursors, rows kept by rowid

private:
    // A stored entry: the rowid, complemented (negative) once deleted; the
    // rowids of the tables are positive.
    static qint64 rowidOf(qint64 entry) { return entry < 0 ? ~entry : entry; }
    bool alive(int slot) const { return slots_[static_cast<size_t>(slot)] >= 0; }
    int prefix(int count) const; // rows among the first count slots
    int deadBefore(int count) const; // deleted rows among the first count slots
    void markDead(int slot); // in the tree
    void buildByRowid() const;

    void readDeferred() const;

    struct Parts {
        QString table; // in lower case
        qint64 last = 0; // the highest rowid of the opening
        int rows = 0;    // the rows of the opening: slots [0, rows)
        int head = 0;    // slots [0, head) are read
        int tail = 0;    // and slots [tail, rows)
        int headGone = 0, tailGone = 0; // rows read on each side since deleted
        QStringList keys; // the order's keys, in lower case
        mutable QHash<QString, bool> keyFields; // whether the keys read a field, by its name as asked
        PartReader read;
        QHash<qint64, int> known; // the slots of the rows read or added
    };
    void readAround(int slot) const; // the part holding the slot
    void readPart(bool fromEnd, int count);
    void finishParts();
    std::unique_ptr<Parts> parts_;

    std::function<Rowids()> deferred_;
    QString deferredTable_;       // in lower case
    qint64 deferredLast_ = 0;     // the highest rowid of the opening
    std::vector<qint64> deleted_; // rows of the opening deleted since
    Rowids slots_;
    PageArray<int> tree_; // 1-based counts of deleted rows over the slots
    int alive_ = 0;
    bool sorted_ = true; // rowids ascending: looked up by binary search
    mutable std::vector<int> byRowid_; // slots in rowid order (rows not sorted)
    mutable bool byRowidValid_ = false;
};

// One recordset (a clone is another one over the same keyset).
struct CursorState {
    enum class Where { Bof, Row, Eof, Gone };

    std::shared_ptr<DatabaseState> db;
    bool closed = false;
    RecordsetType type = RecordsetType::Dynaset;
    bool readOnly = false;
    QString table; // as stored

    // What the keyset is built from: a conjunction of conditions and an order.
    std::vector<jet::Sql> where;
    jet::Sql order; // without the rowid tie-break; empty: rowid order
    QString indexName;

    std::shared_ptr<Keyset> keyset;
    quint64 lineage = 0; // bookmarks stay valid across Requery and between clones

    Where where_ = Where::Bof;
    int slot = -1;        // Row: the row's slot; Gone: a slot whose position is the next row's
    qint64 rowid = 0;     // Row / Gone: the row
    int goneError = 0;    // Gone: 3021 deleted here, 2167 deleted through a clone

    EditMode mode = EditMode::None;
    std::vector<Value> buffer;
    std::vector<bool> dirty;
    // An Edit begun while the narrow read was set holds only its fields in
    // the buffer (those it reads, by ordinal, true here) and reads the rest
    // of the row when one of them is first read; empty: the buffer is whole.
    std::vector<bool> bufferRead;
    // While adding, the position stays on the row current before AddNew, which
    // is where Update leaves it.

    // The current row as last read or written, valid while nothing was
    // written that may change its table (rowDataVersion).
    qint64 cacheRowid = -1;
    quint64 cacheData = 0;
    std::vector<Value> cache;
    // The rows of a small set read before, by rowid, with the data version
    // they were read at: a walk that goes back and forth between a few rows
    // (the entries of a progress table, one per QSO of a scan) reads each
    // once for as long as nothing is written that may change its table.
    // Taken up at the first row read of a set of at most kKeptRowsSetRows
    // on a file no other program changes, with a place for each row of the
    // set up to kKeptRowsMost (a table of a few hundred entities, read in
    // any order, then reads each row once rather than each time two rows
    // share a place).
    struct KeptRow {
        qint64 rowid = -1;
        quint64 data = 0;
        std::vector<Value> row;
    };
    static constexpr int kKeptRows = 64;
    static constexpr int kKeptRowsMost = 1024;
    static constexpr int kKeptRowsSetRows = 4096;
    std::vector<KeptRow> keptRows; // placed by rowid; empty until taken up
    // Data versions from `ownWritesSince` to `ownWritesThrough` (the table's
    // version now while no other write came since) saw no write to the table
    // but this recordset's own updates, each of a row then taken out of the
    // kept rows: the rows kept at those versions are still as stored (an
    // award's progress rows, raised one at a time, each read once).
    quint64 ownWritesSince = 0;
    quint64 ownWritesThrough = 0;

    std::shared_ptr<const TableMeta> meta;
    quint64 metaSchema = 0;

    qint64 lastModified = 0;
    bool noMatch = false;
    // The slots of the rows meeting the last Find criteria, ascending; valid
    // while the keyset and the data are as they were when they were found
    // (or changed here only in fields the criteria do not name).
    struct Found {
        QString criteria;
        QString sql; // the criteria translated
        const Keyset* keyset = nullptr;
        quint64 generation = 0;
        quint64 data = 0;
        std::vector<int> hits;
        // Over a large set in rowid order the matches are read a part at a
        // time, in rowid order, as the finds come to them: `hits` then holds
        // every match with a rowid in (after, upTo], and the next part is
        // read past upTo (the whole rest once the parts have grown).
        bool inParts = false;
        bool alongTable = false; // the parts (but the rest) read along the table, past an index
        qint64 after = 0, upTo = 0;
        int partRows = 0; // the size of the next part
        int parts = 0;    // the parts read
        std::vector<jet::SqlParam> params; // of the translated criteria, for the next parts
    } found;
    // Finds read their matches in parts over a set in rowid order of more
    // rows than this, the first part of this many rows.
    static inline int findPartsFromRows = 4096;
    static inline int findFirstPartRows = 64;
    // Criteria an index serves are read in parts along the table when a
    // sixteenth of this many first rows meet them (see manyMatches).
    static inline int findManyMatchesRows = 4096;
    // Criteria read first along the index that serves them best (PartPlan's
    // AtOnce) are read so at once when they match fewer rows than this.
    static inline int findAtOnceRows = 1024;
    // By translated criteria, how a part's statement reads its rows, as
    // planned under the schema version partPlansSchema: in rowid order
    // (InParts), sorting every match first (Sorted), or in rowid order along
    // an index that serves fewer of the criteria than the one SQLite takes
    // for all of them (AtOnce: the matches read at once along that one when
    // they are few, see findAtOnceRows; InParts after a find of more).
    enum class PartPlan { InParts, Sorted, AtOnce };
    QHash<QString, PartPlan> partPlans;
    quint64 partPlansSchema = 0;
    // Rows found before for other criteria of few rows each, valid as the
    // last Find's are: the finds of a scan take turns among a few hundred
    // values of one shape (the entry of each QSO's entity), and each is
    // looked up once while the rows and the data stay.
    static constexpr size_t kFoundBefore = 64;
    static constexpr size_t kFoundBeforeHits = 16;
    std::vector<Found> foundBefore;
    size_t foundBeforeNext = 0;
    QString filter, sort;
    RecordsetListener* listener = nullptr;

    // The statement of the last Seek, kept for the next one on the same
    // index with the same Null keys while the table's definition stays. A
    // seek that can find one row at most (every key of a unique index, none
    // Null) reads that row with it, so that reading its fields costs nothing more.
    struct SeekPlan {
        QString index;
        quint64 schema = 0;
        std::vector<bool> nullKeys;
        std::vector<FieldType> types; // of the non-Null keys, in order
        bool readsRow = false;        // the row's fields follow the rowid
        QString sql;
        std::shared_ptr<CachedStmt> stmt;
    } seekPlan;
    // On a file that does not change while it is open (Connection::immutable),
    // what each seek found: the row's slot (-1: none) and its fields, by the
    // seek's statement and keys.
    struct SeekHit {
        int slot = -1;
        std::vector<Value> row;
    };
    QHash<QString, SeekHit> seekHits;
    const Keyset* seekHitsKeyset = nullptr; // the rows they are slots of, as they were
    quint64 seekHitsGeneration = 0;
    QString tableKey; // the table's name in lower case, once asked for
    // Whether a translation of Find criteria names each field (by ordinal;
    // -1: not asked yet), asked at an Edit's Update for the fields it
    // changed: a case-insensitive search of the translation for the
    // field's name, made once per translation (the same text serves every
    // criteria of one shape; a run's finds take turns between a few
    // shapes) for the definition of namedFieldsSchema.
    struct NamedFields {
        QString foldedSql;
        std::vector<signed char> names;
    };
    QHash<QString, NamedFields> namedFields; // by translation
    std::vector<QString> foldedNames; // the fields' names case-folded
    quint64 namedFieldsSchema = 0;
    const quint64* tableDataSlot = nullptr; // its slot of Connection::tableDataSlot, once asked for
    // Field names looked up by name, by where their text is stored: a
    // program names the fields of a recordset with the same few strings
    // again and again. An entry holds the name it was made for, so that a
    // name that shares its storage is that name; one whose storage it does
    // not own (a literal) is compared. Valid for the definition of namesSchema.
    struct NameSlot {
        QString name;
        int ordinal = -1;
    };
    std::unique_ptr<std::array<NameSlot, 512>> names;
    quint64 namesSchema = 0;
    std::shared_ptr<CachedStmt> rowStmt; // the statement that reads a row, kept
    // The fields Recordset::setReadFields named, resolved for the definition
    // of `schema`: by ordinal, the column of the narrow statement that reads
    // it (-1: not read narrowly); the values of the row last read narrowly,
    // valid for `rowid` at the data version `data`.
    struct NarrowRead {
        QStringList names;
        quint64 schema = 0;
        bool resolved = false;
        std::vector<int> columnOf; // by ordinal
        std::vector<int> ordinals; // by column
        QString sql;
        std::shared_ptr<CachedStmt> stmt;
        qint64 rowid = -1;
        quint64 data = 0;
        std::vector<Value> values; // by column
        int lastSlot = -1;                 // the slot of the row read last (narrowly)
        const Keyset* lastKeyset = nullptr; // and the rows it is a slot of
        // A walk forward reads the rows after the current one ahead, a chunk
        // per statement: their rowids in the order of their slots, whether
        // each is still stored, and the values by row and column, valid at
        // the data version `chunkData`. Chunks grow from one row to
        // kChunkRows while they are used up, and shrink to one again when a
        // write leaves rows of one unread.
        static constexpr int kChunkRows = 64;
        std::vector<qint64> chunkRowids;
        std::vector<bool> chunkStored;
        std::vector<Value> chunkValues;
        size_t chunkAt = 0; // where the next row is looked for first
        // The row of the chunk found last (its first value), for `hitRowid`
        // at the data version `hitData`: the fields a step reads one after
        // another are taken from there. Null when none; made null whenever
        // the chunk is read again or let go.
        const Value* hitRow = nullptr;
        qint64 hitRowid = -1;
        quint64 hitData = 0;
        quint64 chunkData = 0;
        int chunkRows = 1; // the size of the next chunk
        // Texts repeat down a column (a log's bands, modes and QSL letters):
        // the short ones of each column are kept by their bytes, in a small
        // table placed by a hash of them (a text takes the place of the one
        // there before), so that a repeat shares the text read before. A
        // column whose texts seldom repeat (callsigns) stops keeping them
        // after a while.
        struct RecentTexts {
            static constexpr qsizetype kLongest = 16;
            struct Kept {
                qsizetype size = -1; // -1: none
                std::array<char, kLongest> bytes{};
                Value value;
            };
            std::array<Kept, 32> table;
            int looked = 0, found = 0;
            bool kept() const { return looked < 512 || found * 4 >= looked; }
            // The kept text of these bytes (at most kLongest), made and kept
            // when it is not.
            const Value& text(QByteArrayView bytes) {
                quint32 hash = 2166136261u;
                for (const char b : bytes)
                    hash = (hash ^ static_cast<quint8>(b)) * 16777619u;
                Kept& k = table[(hash ^ (hash >> 15)) % table.size()];
                ++looked;
                if (k.size == bytes.size() && std::equal(bytes.begin(), bytes.end(), k.bytes.begin())) {
                    ++found;
                    return k.value;
                }
                k.size = bytes.size();
                std::copy(bytes.begin(), bytes.end(), k.bytes.begin());
                k.value = Value(QString::fromUtf8(bytes));
                return k.value;
            }
        };
        std::vector<RecentTexts> recentTexts; // by column
        // The statements: the rows between two rowids, then by size 2, 4, ...
        // kChunkRows rowids (unused ones Null).
        std::vector<std::shared_ptr<CachedStmt>> chunkStmts;
        std::vector<QString> chunkSql;
    } narrow;
    std::shared_ptr<CachedStmt> insertStmt; // the statement that adds a row, kept
    std::shared_ptr<CachedStmt> insertAboveStmt; // the same above a floor known to be the top, kept
    // The statements of the last Updates of a row, by the fields they
    // changed: a few, as an import's records change one of a few sets of
    // fields by turns (a confirmation with a state, one without, ...).
    struct UpdatePlan {
        std::vector<int> fields; // the ordinals of the fields changed, in order
        quint64 schema = 0;
        QString sql; // empty: no field changed
        std::shared_ptr<CachedStmt> stmt;
    };
    static constexpr size_t kUpdatePlans = 4;
    std::array<UpdatePlan, kUpdatePlans> updatePlans;
    size_t nextUpdatePlan = 0; // the one replaced next when none matches

    CursorState() = default;
    CursorState(const CursorState&) = delete;
    CursorState& operator=(const CursorState&) = delete;
    ~CursorState();
    void attach(std::shared_ptr<Keyset> k);
    void detach();
};

struct DatabaseAccess {
    static Database make(std::shared_ptr<DatabaseState> s) { return Database(std::move(s)); }
    static Connection& connection(const Database& db) { return db.st().live(); }
};

struct RecordsetAccess {
    static Recordset make(std::shared_ptr<CursorState> c) { return Recordset(std::move(c)); }
};

// Builds the keyset of a freshly set-up cursor, puts it on its first row and
// registers it with its database.
void openCursor(const std::shared_ptr<CursorState>& c);

// Cursor helpers shared by the recordset's source files. Every value a scan
// reads asks conn, meta and rowDataVersion first: their common answers are
// given inline.
inline Connection& DatabaseState::live() const {
    if (!conn)
        err::raise(err::ObjectClosed);
    return *conn;
}
inline Connection& conn(const CursorState& c) { return c.db->live(); } // 3420 once the database closed
const TableMeta& readMeta(CursorState& c);
// The current definition; 3078 once the table went.
inline const TableMeta& meta(CursorState& c) {
    if (c.meta && c.metaSchema == conn(c).schemaVersion())
        return *c.meta;
    return readMeta(c);
}
Rowids loadKeyset(CursorState& c);                  // rowids meeting `where`, in `order`
void refreshTable(CursorState& c);                  // table-type: take in rows added elsewhere
void setRow(CursorState& c, int position);
void setRowAtSlot(CursorState& c, int slot);
int position(const CursorState& c); // Row: the row's; Gone: the next row's
void discardEdit(CursorState& c);
void leaveRow(const std::shared_ptr<CursorState>& c, RecordsetListener::Leave why); // 3426 on veto
void notifyMove(const std::shared_ptr<CursorState>& c);
// The version a reading of the cursor's table is kept against (Connection::tableDataVersionOfKey).
quint64 findRowDataVersion(CursorState& c);
inline quint64 rowDataVersion(CursorState& c) {
    if (c.tableDataSlot)
        return conn(c).tableDataVersionAt(c.tableDataSlot);
    return findRowDataVersion(c);
}
// The stored current row (3021 / 2167 without one), cached until the next
// write that may change its table.
const std::vector<Value>& currentRow(CursorState& c);
// The stored row, read now; false when it was deleted.
bool readRow(CursorState& c, qint64 rowid, std::vector<Value>& out, Ctx ctx);

} // namespace dao::detail
