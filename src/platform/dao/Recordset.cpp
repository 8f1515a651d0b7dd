#include "platform/dao/Recordset.h"

#include "platform/dao/Collation.h"
#include "platform/dao/Errors.h"
#include "platform/dao/detail/State.h"

#include <sqlite3.h>

#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>

namespace dao {

using detail::CursorState;
using detail::Stmt;
using Where = CursorState::Where;
using Leave = RecordsetListener::Leave;

namespace detail {

const TableMeta& readMeta(CursorState& c) {
    Connection& k = conn(c);
    if (!c.meta || c.metaSchema != k.schemaVersion()) {
        auto m = k.table(c.table);
        if (!m)
            err::raise(err::TableNotFound, c.table);
        if (c.mode != EditMode::None && (!c.meta || m->fields.size() != c.meta->fields.size()))
            discardEdit(c); // the fields under the edit buffer changed
        c.meta = std::move(m);
        c.metaSchema = k.schemaVersion();
        c.cacheRowid = -1;
        c.keptRows.clear();
    }
    return *c.meta;
}

// A sort list whose every key is descending and takes no parameter: read
// backwards along an index that serves it.
static bool descendingKeys(const jet::Sql& order) {
    return !order.keys.empty() && order.params.empty() &&
           std::all_of(order.keys.begin(), order.keys.end(), [](const jet::OrderKey& k) { return k.descending; });
}

// The rowids of a whole table are as many as its rows: room for them at once.
// Counting them first would read the table twice: while the count is not
// known the span of its rowids stands for it (room only reserved, which
// costs no memory until used, and a log's rowids leave few gaps). Once
// read, they give the count.
static void reserveWholeTable(CursorState& c, Rowids& rows) {
    if (!c.where.empty())
        return;
    Connection& k = conn(c);
    qint64 count = k.knownRowCount(c.table);
    if (count < 0) {
        const QString q = quoteIdent(c.table);
        Stmt s = k.prepare(QStringLiteral("SELECT (SELECT max(rowid) FROM ") + q + QStringLiteral(") - (SELECT min(rowid) FROM ") +
                           q + QStringLiteral(") + 1"));
        count = s.step(Ctx::Read, c.table) && !s.isNull(0) ? s.int64(0) : 0;
    }
    if (count > 0 && count < INT_MAX)
        rows.reserve(Keyset::withRoom(static_cast<size_t>(count)));
}

// A whole table's rowids in order, made rather than read when they run
// without a gap (a log that was only added to): its count of rows is then
// the span of its rowids. SQLite counts the rows from the pages of its
// smallest index without reading them, and the one statement gives the
// count and both ends as of one reading of the file. With a bound (the
// rows of an opening, rows added since above it), the rows up to it.
// Nothing when there are gaps or no rows: then the rowids are read.
static std::optional<Rowids> gaplessRows(CursorState& c, qint64 bound) {
    Connection& k = conn(c);
    const QString q = quoteIdent(c.table);
    Stmt s = k.prepare(QStringLiteral("SELECT (SELECT min(rowid) FROM ") + q + QStringLiteral("), (SELECT max(rowid) FROM ") +
                       q + QStringLiteral("), (SELECT count(*) FROM ") + q + QLatin1Char(')'));
    if (!s.step(Ctx::Read, c.table) || s.isNull(0))
        return std::nullopt;
    const qint64 first = s.int64(0), last = s.int64(1), count = s.int64(2);
    s.reset();
    if (count != last - first + 1 || count >= INT_MAX)
        return std::nullopt;
    const qint64 end = bound > 0 ? std::min(last, bound) : last;
    Rowids rows;
    const size_t n = end >= first ? static_cast<size_t>(end - first + 1) : 0;
    rows.reserve(Keyset::withRoom(n));
    rows.resize(n);
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

static void noteWholeTable(CursorState& c, const Rowids& rows) {
    if (c.where.empty())
        conn(c).noteRowCount(c.table, static_cast<qint64>(rows.size()));
}

// A whole table's rowids as just read in rowid order, kept by the connection
// as their runs when they leave few gaps (a run costs what 16 rows do).
static void keepRowidRuns(CursorState& c, const Rowids& rows) {
    const size_t most = rows.size() / 16 + 1;
    Connection::RowidRuns runs;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!runs.empty() && rows[i] == runs.back().second + 1) {
            runs.back().second = rows[i];
            continue;
        }
        if (runs.size() == most || (!runs.empty() && rows[i] <= runs.back().second))
            return; // many gaps, or not in rowid order
        runs.emplace_back(rows[i], rows[i]);
    }
    conn(c).noteRowidRuns(c.table, std::move(runs));
}

// The whole table's rowids from the runs the connection keeps of it, while
// they still hold; up to a bound (rows added since an opening above it).
static std::optional<Rowids> keptRows(CursorState& c, qint64 bound) {
    const Connection::RowidRuns* runs = conn(c).keptRowidRuns(c.table);
    if (!runs)
        return std::nullopt;
    const qint64 end = bound > 0 ? bound : LLONG_MAX;
    size_t n = 0;
    for (const auto& [first, last] : *runs)
        if (first <= end)
            n += static_cast<size_t>(std::min(last, end) - first + 1);
    Rowids rows;
    rows.reserve(Keyset::withRoom(n));
    rows.resize(n);
    auto at = rows.begin();
    for (const auto& [first, last] : *runs) {
        if (first > end)
            break;
        const auto next = at + static_cast<std::ptrdiff_t>(std::min(last, end) - first + 1);
        std::iota(at, next, first);
        at = next;
    }
    return rows;
}

// The rows in descending key order with equal keys in rowid order: read with
// the rowids descending too (so that an index read backwards gives them
// without a sort), each run of equal keys then turned round.
static Rowids loadDescending(CursorState& c, QString sql, const std::vector<jet::SqlParam>& params) {
    Connection& k = conn(c);
    QStringList select{QStringLiteral("rowid")}, order;
    for (const jet::OrderKey& key : c.order.keys) {
        select << key.text;
        order << key.text + QStringLiteral(" DESC");
    }
    sql.replace(0, QStringLiteral("SELECT rowid").size(), QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")));
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")) + QStringLiteral(", rowid DESC");
    const int keys = static_cast<int>(c.order.keys.size());
    std::vector<bool> textKey;
    for (const jet::OrderKey& key : c.order.keys)
        textKey.push_back(key.text.endsWith(QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation)));

    struct KeyValue {
        int type = 0;
        double number = 0;
        QByteArray bytes;
    };
    std::vector<KeyValue> previous(static_cast<size_t>(keys));
    const auto sameKeys = [&](const Stmt& s) {
        for (int i = 0; i < keys; ++i) {
            const KeyValue& p = previous[static_cast<size_t>(i)];
            const int t = s.type(i + 1);
            const bool numeric = t == SQLITE_INTEGER || t == SQLITE_FLOAT;
            const bool wasNumeric = p.type == SQLITE_INTEGER || p.type == SQLITE_FLOAT;
            if (numeric != wasNumeric || (!numeric && t != p.type))
                return false;
            if (numeric ? s.real(i + 1) != p.number
                        : t != SQLITE_NULL && (t == SQLITE_TEXT && textKey[static_cast<size_t>(i)]
                                                   ? compareTextUtf8(s.bytes(i + 1), p.bytes) != 0
                                                   : s.bytes(i + 1) != p.bytes))
                return false;
        }
        return true;
    };
    Rowids rows;
    reserveWholeTable(c, rows);
    Stmt s = k.prepare(sql);
    s.bindAll(params);
    size_t run = 0; // where the current run of equal keys starts
    while (s.step(Ctx::Read, c.table)) {
        if (!rows.empty() && !sameKeys(s)) {
            std::reverse(rows.begin() + static_cast<std::ptrdiff_t>(run), rows.end());
            run = rows.size();
        }
        rows.push_back(s.int64(0));
        for (int i = 0; i < keys; ++i) {
            KeyValue& p = previous[static_cast<size_t>(i)];
            p.type = s.type(i + 1);
            if (p.type == SQLITE_INTEGER || p.type == SQLITE_FLOAT)
                p.number = s.real(i + 1);
            else if (p.type != SQLITE_NULL)
                p.bytes = s.bytes(i + 1).toByteArray();
        }
    }
    std::reverse(rows.begin() + static_cast<std::ptrdiff_t>(run), rows.end());
    noteWholeTable(c, rows);
    return rows;
}

Rowids loadKeyset(CursorState& c) {
    Connection& k = conn(c);
    const TableMeta& m = meta(c);
    QString sql = QStringLiteral("SELECT rowid FROM ") + quoteIdent(m.name);
    std::vector<jet::SqlParam> params;
    for (size_t i = 0; i < c.where.size(); ++i) {
        sql += i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (");
        sql += shiftParams(c.where[i].text, static_cast<int>(params.size())) + QLatin1Char(')');
        params.insert(params.end(), c.where[i].params.begin(), c.where[i].params.end());
    }
    // In rowid order the rowids are sorted here: SQLite can then read them from
    // the smallest index (or the index that serves the filter) instead of
    // walking every page of the table.
    const bool byRowid = c.order.text.isEmpty();
    const quint64 version = k.tableVersion(c.table);
    if (byRowid && c.where.empty()) {
        std::optional<Rowids> rows = keptRows(c, 0);
        if (!rows && (rows = gaplessRows(c, 0)))
            k.noteRowidRuns(c.table, {{rows->front(), rows->back()}});
        if (rows) {
            noteWholeTable(c, *rows);
            if (c.keyset)
                c.keyset->tableVersionSeen = version;
            return std::move(*rows);
        }
    }
    if (!byRowid && descendingKeys(c.order)) {
        Rowids rows = loadDescending(c, sql, params);
        if (c.keyset)
            c.keyset->tableVersionSeen = version;
        return rows;
    }
    if (!byRowid) {
        sql += QStringLiteral(" ORDER BY ") + shiftParams(c.order.text, static_cast<int>(params.size())) +
               QStringLiteral(", rowid");
        params.insert(params.end(), c.order.params.begin(), c.order.params.end());
    }
    Rowids rows;
    reserveWholeTable(c, rows);
    Stmt s = k.prepare(sql);
    s.bindAll(params);
    while (s.step(Ctx::Read, m.name))
        rows.push_back(s.int64(0));
    noteWholeTable(c, rows);
    if (byRowid && !std::is_sorted(rows.begin(), rows.end()))
        std::sort(rows.begin(), rows.end());
    if (byRowid && c.where.empty())
        keepRowidRuns(c, rows);
    if (c.keyset)
        c.keyset->tableVersionSeen = version;
    return rows;
}

void refreshTable(CursorState& c) {
    if (c.type != RecordsetType::Table)
        return;
    Connection& k = conn(c);
    if (c.tableKey.isEmpty())
        c.tableKey = c.table.toLower();
    if (k.tableVersionOfKey(c.tableKey) == c.keyset->tableVersionSeen)
        return;
    c.keyset->replace(loadKeyset(c));
}

void setRowAtSlot(CursorState& c, int slot) {
    const qint64 rowid = c.keyset->rowidAt(slot); // (a row not read yet is read first)
    c.where_ = Where::Row;
    c.slot = slot;
    c.rowid = rowid;
}

void setRow(CursorState& c, int position) { setRowAtSlot(c, c.keyset->slotAt(position)); }

int position(const CursorState& c) { return c.keyset->positionOf(c.slot); }

void discardEdit(CursorState& c) {
    c.mode = EditMode::None;
    c.buffer.clear();
    c.dirty.clear();
    c.bufferRead.clear();
}

void leaveRow(const std::shared_ptr<CursorState>& c, Leave why) {
    if (!c->listener)
        return;
    Recordset h = RecordsetAccess::make(c);
    if (!c->listener->beforeLeaveRow(h, why))
        err::raise(err::CancelledByObject);
    if (c->closed)
        err::raise(err::ObjectClosed);
}

void notifyMove(const std::shared_ptr<CursorState>& c) {
    if (!c->listener)
        return;
    Recordset h = RecordsetAccess::make(c);
    c->listener->afterMove(h);
}

// The text is the bytes, every one of them ASCII (a text beyond it is told
// by decoding it).
static bool sameAsciiText(const QString& text, QByteArrayView bytes) {
    if (text.size() != bytes.size())
        return false;
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 || chars[i].unicode() != b)
            return false;
    }
    return true;
}

bool readRow(CursorState& c, qint64 rowid, std::vector<Value>& out, Ctx ctx) {
    Connection& k = conn(c);
    const TableMeta& m = meta(c);
    Stmt s = k.prepareKept(m.selectRowSql, c.rowStmt);
    s.bind(1, rowid);
    if (!s.step(ctx, m.name))
        return false;
    out.resize(m.fields.size());
    for (size_t i = 0; i < m.fields.size(); ++i) {
        const int col = static_cast<int>(i);
        const FieldType type = m.fields[i].type;
        const int stored = s.type(col);
        // An empty field (most of a QSO's are) where the row read before had
        // one too is left as it is.
        if (stored == SQLITE_NULL) {
            if (!out[i].isNull())
                out[i] = Value();
            continue;
        }
        // A text the row read before held in this field too (most fields of
        // the rows of a scan repeat the last one's) is kept as it is: no
        // decoding, and no text freed for one just like it.
        if (isTextType(type)) {
            if (const QString* held = out[i].textPtr();
                held && !held->isEmpty() && stored == SQLITE_TEXT && sameAsciiText(*held, s.utf8(col)))
                continue;
        }
        out[i] = s.value(col, type);
    }
    return true;
}

quint64 findRowDataVersion(CursorState& c) {
    Connection& k = conn(c);
    if (!c.tableDataSlot) {
        if (c.tableKey.isEmpty())
            c.tableKey = c.table.toLower();
        c.tableDataSlot = k.tableDataSlot(c.tableKey);
    }
    return k.tableDataVersionAt(c.tableDataSlot);
}

const std::vector<Value>& currentRow(CursorState& c) {
    if (c.where_ != Where::Row)
        err::raise(c.where_ == Where::Gone ? c.goneError : err::NoCurrentRecord);
    meta(c);
    const quint64 version = rowDataVersion(c);
    if (c.cacheRowid == c.rowid && c.cacheData == version)
        return c.cache;
    // (Only on a file no other program changes: a row read before is as it
    // was while nothing was written here.)
    if (c.keptRows.empty() && c.keyset && !c.keyset->deferred() &&
        c.keyset->size() <= CursorState::kKeptRowsSetRows &&
        (conn(c).access() == Access::Exclusive || conn(c).immutable()))
        c.keptRows.resize(static_cast<size_t>(
            std::clamp(c.keyset->size(), CursorState::kKeptRows, CursorState::kKeptRowsMost)));
    if (!c.keptRows.empty()) {
        const size_t fields = c.meta->fields.size();
        const auto place = [&c](qint64 rowid) -> CursorState::KeptRow& {
            return c.keptRows[static_cast<size_t>(rowid) % c.keptRows.size()];
        };
        // The row held goes to its place (what it takes the place of was
        // read before it) and the row asked for comes from its own.
        if (c.cacheRowid >= 0 && c.cacheData == version && c.cache.size() == fields) {
            CursorState::KeptRow& held = place(c.cacheRowid);
            held.rowid = c.cacheRowid;
            held.data = version;
            held.row.swap(c.cache);
        }
        c.cacheRowid = -1;
        CursorState::KeptRow& wanted = place(c.rowid);
        const bool current = wanted.data == version ||
                             (c.ownWritesSince != 0 && version == c.ownWritesThrough && wanted.data >= c.ownWritesSince);
        if (wanted.rowid == c.rowid && current && wanted.row.size() == fields) {
            c.cache.swap(wanted.row);
            wanted.rowid = -1;
            c.cacheRowid = c.rowid;
            c.cacheData = version;
            return c.cache;
        }
    }
    if (!readRow(c, c.rowid, c.cache, Ctx::Read)) {
        c.cacheRowid = -1;
        err::raise(err::RecordDeleted);
    }
    c.cacheRowid = c.rowid;
    c.cacheData = version;
    return c.cache;
}

static void placeFirst(CursorState& c) {
    if (c.keyset->empty())
        c.where_ = Where::Bof;
    else
        setRow(c, 0);
}

static quint64 nextLineage() {
    static quint64 n = 0;
    return ++n;
}

// A whole table in rowid order on a held file: its rows are read when first
// needed (see Keyset), the recordset put on the lowest rowid now.
static bool deferRows(const std::shared_ptr<CursorState>& c) {
    Connection& k = conn(*c);
    if (c->type != RecordsetType::Dynaset || !c->where.empty() || !c->order.text.isEmpty() ||
        k.access() != Access::Exclusive)
        return false;
    const TableMeta& m = meta(*c);
    // Each extreme alone, so that each is one look along the table's tree.
    const QString q = quoteIdent(m.name);
    Stmt s = k.prepare(QStringLiteral("SELECT (SELECT min(rowid) FROM ") + q + QStringLiteral("), (SELECT max(rowid) FROM ") +
                       q + QLatin1Char(')'));
    if (!s.step(Ctx::Read, m.name) || s.isNull(0))
        return false; // an empty table: nothing to defer
    const qint64 first = s.int64(0), last = s.int64(1);
    std::weak_ptr<DatabaseState> db = c->db;
    const QString table = c->table;
    // Rows added later have higher rowids (rowids only grow while no row
    // is deleted, and a deletion reads the rows first). The bound is kept
    // off the table's own tree ("+rowid") so that the rowids still come from
    // the smallest index rather than from every page of the table.
    c->keyset->defer(table, last, [db, table, last] {
        CursorState whole;
        whole.db = db.lock();
        if (!whole.db)
            err::raise(err::ObjectClosed);
        whole.table = table;
        if (std::optional<Rowids> rows = keptRows(whole, last))
            return std::move(*rows);
        if (std::optional<Rowids> rows = gaplessRows(whole, last))
            return std::move(*rows);
        whole.where.push_back(jet::Sql{QStringLiteral("+rowid <= ?1"), {jet::SqlParam(last)}, {}});
        return loadKeyset(whole);
    });
    k.deferRows(c->keyset);
    c->where_ = Where::Row;
    c->slot = 0;
    c->rowid = first;
    return true;
}

// A whole table in an order its index serves, on a held file: its rows are
// read in parts as they are asked for (see Keyset), the recordset put on
// its first row now. A small table is read at once.
static bool readInParts(const std::shared_ptr<CursorState>& c) {
    Connection& k = conn(*c);
    if (c->type != RecordsetType::Dynaset || !c->where.empty() || c->order.keys.empty() ||
        !c->order.params.empty() || k.access() != Access::Exclusive)
        return false;
    const TableMeta& m = meta(*c);
    const qint64 rows = k.rowCount(m.name);
    if (rows <= 2 * static_cast<qint64>(Keyset::partRows) || rows >= INT_MAX)
        return false;
    const QString q = quoteIdent(m.name);
    const auto orderBy = [&](bool fromEnd) {
        QStringList keys;
        for (const jet::OrderKey& key : c->order.keys)
            keys << key.text + (key.descending != fromEnd ? QStringLiteral(" DESC") : QString());
        return keys.join(QStringLiteral(", ")) + (fromEnd ? QStringLiteral(", rowid DESC") : QStringLiteral(", rowid"));
    };
    // Rows added since the opening have higher rowids: while there are none
    // the rows are read without the bound (a test of every row).
    const auto part = [&](bool fromEnd, bool bounded) {
        return QStringLiteral("SELECT rowid FROM ") + q +
               (bounded ? QStringLiteral(" WHERE +rowid <= ?3") : QString()) + QStringLiteral(" ORDER BY ") +
               orderBy(fromEnd) + QStringLiteral(" LIMIT ?1 OFFSET ?2");
    };
    const QStringList parts{part(false, false), part(true, false), part(false, true), part(true, true)};
    // Each part is read along an index: an order that must sort the whole
    // table first is read at once.
    for (const QString& sql : {parts[0], parts[1]}) {
        Stmt plan = k.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (plan.step(Ctx::Read, m.name))
            if (plan.text(3).contains(QLatin1String("TEMP B-TREE FOR ORDER BY")))
                return false;
    }
    Stmt s = k.prepare(QStringLiteral("SELECT max(rowid) FROM ") + q);
    if (!s.step(Ctx::Read, m.name) || s.isNull(0))
        return false;
    const qint64 last = s.int64(0);
    std::weak_ptr<DatabaseState> db = c->db;
    const QString table = m.name;
    QStringList keys;
    for (const jet::OrderKey& key : c->order.keys)
        keys << key.text;
    c->keyset->readInParts(table, last, static_cast<int>(rows), keys,
                           [db, table, last, parts](bool fromEnd, qint64 skip, int count) {
                               const auto open = db.lock();
                               if (!open)
                                   err::raise(err::ObjectClosed);
                               Connection& k = open->live();
                               const bool bounded = k.rowidFloor(table) > last;
                               Stmt read = k.prepare(parts[(fromEnd ? 1 : 0) + (bounded ? 2 : 0)]);
                               read.bind(1, static_cast<qint64>(count));
                               read.bind(2, skip);
                               if (bounded)
                                   read.bind(3, last);
                               std::vector<qint64> rows;
                               rows.reserve(static_cast<size_t>(count));
                               while (read.step(Ctx::Read, table))
                                   rows.push_back(read.int64(0));
                               return rows;
                           });
    k.readInParts(c->keyset);
    c->keyset->tableVersionSeen = k.tableVersion(m.name);
    placeFirst(*c);
    return true;
}

static bool sameSql(const jet::Sql& a, const jet::Sql& b) { return a.text == b.text && a.params == b.params; }

// The rows of another open recordset of the same table, filter and sort
// read while the file was as it is now (held, so no other program changed
// it): they are the rows a reading would give, copied instead of read
// (the display reopened as it was). Empty when there is none.
static std::optional<Rowids> rowsOfTwin(CursorState& c) {
    Connection& k = conn(c);
    if (c.type != RecordsetType::Dynaset || k.access() != Access::Exclusive)
        return std::nullopt;
    for (const auto& w : c.db->cursors) {
        const auto other = w.lock();
        if (!other || other.get() == &c || other->closed || !other->keyset || other->keyset->deferred() ||
            other->keyset->inParts() ||
            other->type != RecordsetType::Dynaset || other->keyset->readAtData != k.dataVersion() ||
            other->table != c.table || !sameSql(other->order, c.order) || other->where.size() != c.where.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < c.where.size() && same; ++i)
            same = sameSql(other->where[i], c.where[i]);
        const Keyset& rows = *other->keyset;
        if (!same || rows.size() != rows.slotCount())
            continue;
        return rows.copyRows();
    }
    return std::nullopt;
}

void openCursor(const std::shared_ptr<CursorState>& c) {
    if (c->lineage == 0)
        c->lineage = nextLineage();
    auto k = std::make_shared<Keyset>();
    c->attach(k);
    if (!deferRows(c) && !readInParts(c)) {
        const quint64 data = conn(*c).dataVersion();
        std::optional<Rowids> twin = rowsOfTwin(*c);
        k->assign(twin ? std::move(*twin) : loadKeyset(*c));
        k->readAtData = data;
        placeFirst(*c);
    }
    c->db->cursors.push_back(c);
    // Forget cursors that are gone so the list does not grow without bound.
    auto& v = c->db->cursors;
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::weak_ptr<CursorState>& w) { return w.expired(); }),
            v.end());
}

} // namespace detail

// ---------------------------------------------------------------- basics

Recordset::Recordset() = default;

CursorState& Recordset::st() const {
    if (!s_ || s_->closed || !s_->db->conn)
        err::raise(err::ObjectClosed);
    return *s_;
}

bool Recordset::isOpen() const { return s_ && !s_->closed && s_->db->conn; }
QString Recordset::name() const { return st().table; }
RecordsetType Recordset::type() const { return st().type; }

int Recordset::fieldCount() const { return static_cast<int>(detail::meta(st()).fields.size()); }

FieldInfo Recordset::field(int ordinal) const {
    const auto& m = detail::meta(st());
    if (ordinal < 0 || ordinal >= static_cast<int>(m.fields.size()))
        err::raise(err::ItemNotFound);
    return m.fields[static_cast<size_t>(ordinal)];
}

FieldInfo Recordset::field(const QString& name) const {
    const auto& m = detail::meta(st());
    const int i = m.fieldIndex(name);
    if (i < 0)
        err::raise(err::ItemNotFound);
    return m.fields[static_cast<size_t>(i)];
}

int Recordset::fieldIndex(const QString& name) const { return detail::meta(st()).fieldIndex(name); }

std::shared_ptr<const void> Recordset::fieldLayout() const {
    CursorState& c = st();
    detail::meta(c);
    return c.meta;
}

bool Recordset::hasFieldLayout(const std::shared_ptr<const void>& layout) const {
    CursorState& c = st();
    detail::meta(c);
    return layout && c.meta.get() == layout.get();
}

bool Recordset::bof() const {
    const CursorState& c = st();
    return c.where_ == Where::Bof || (c.keyset->empty() && c.where_ != Where::Gone);
}

bool Recordset::eof() const {
    const CursorState& c = st();
    return c.where_ == Where::Eof || (c.keyset->empty() && c.where_ != Where::Gone);
}

int Recordset::recordCount() const {
    CursorState& c = st();
    detail::refreshTable(c);
    return c.keyset->size();
}

bool Recordset::isEmpty() const {
    CursorState& c = st();
    detail::refreshTable(c);
    return c.keyset->empty();
}

// ---------------------------------------------------------------- moves

void Recordset::moveFirst() {
    CursorState& c = st();
    detail::refreshTable(c);
    if (c.keyset->empty())
        err::raise(err::NoCurrentRecord);
    detail::leaveRow(s_, Leave::Move);
    detail::discardEdit(c);
    if (c.keyset->empty())
        err::raise(err::NoCurrentRecord);
    detail::setRow(c, 0);
    detail::notifyMove(s_);
}

void Recordset::moveLast() {
    CursorState& c = st();
    detail::refreshTable(c);
    if (c.keyset->empty())
        err::raise(err::NoCurrentRecord);
    detail::leaveRow(s_, Leave::Move);
    detail::discardEdit(c);
    if (c.keyset->empty())
        err::raise(err::NoCurrentRecord);
    detail::setRow(c, c.keyset->size() - 1);
    detail::notifyMove(s_);
}

namespace {
// The position a step forward or back leads to: a row index, or -1 for BOF
// and the row count for EOF; nullopt when the step is not possible (3021).
std::optional<int> stepTarget(const CursorState& c, bool forward) {
    const int size = c.keyset->size();
    if (size == 0 && c.where_ != Where::Gone) // after deleting the last row a step reaches BOF/EOF
        return std::nullopt;
    switch (c.where_) {
    case Where::Bof: return forward ? std::optional<int>(0) : std::nullopt;
    case Where::Eof: return forward ? std::nullopt : std::optional<int>(size - 1);
    case Where::Row: return forward ? detail::position(c) + 1 : detail::position(c) - 1;
    case Where::Gone: return forward ? detail::position(c) : detail::position(c) - 1;
    }
    return std::nullopt;
}
} // namespace

static void step(const std::shared_ptr<CursorState>& s, bool forward) {
    CursorState& c = *s;
    detail::refreshTable(c);
    if (!stepTarget(c, forward))
        err::raise(err::NoCurrentRecord);
    detail::leaveRow(s, Leave::Move);
    detail::discardEdit(c);
    const auto target = stepTarget(c, forward); // the listener may have changed the rows
    if (!target)
        err::raise(err::NoCurrentRecord);
    const int size = c.keyset->size();
    if (*target < 0)
        c.where_ = Where::Bof;
    else if (*target >= size)
        c.where_ = Where::Eof;
    else
        detail::setRow(c, *target);
    detail::notifyMove(s);
}

void Recordset::moveNext() {
    st();
    step(s_, true);
}

void Recordset::movePrevious() {
    st();
    step(s_, false);
}

int Recordset::absolutePosition() const {
    const CursorState& c = st();
    return c.where_ == Where::Row ? detail::position(c) : -1;
}

void Recordset::setAbsolutePosition(int position) {
    CursorState& c = st();
    detail::refreshTable(c);
    if (position < 0 || position >= c.keyset->size())
        err::raise(err::InvalidArgument);
    detail::leaveRow(s_, Leave::Move);
    detail::discardEdit(c);
    if (position >= c.keyset->size())
        err::raise(err::InvalidArgument);
    detail::setRow(c, position);
    detail::notifyMove(s_);
}

Bookmark Recordset::bookmark() const {
    const CursorState& c = st();
    if (c.where_ != Where::Row)
        err::raise(c.where_ == Where::Gone ? c.goneError : err::NoCurrentRecord);
    return Bookmark{c.lineage, c.rowid};
}

void Recordset::setBookmark(const Bookmark& b) {
    CursorState& c = st();
    detail::refreshTable(c);
    if (b.lineage != c.lineage || c.keyset->indexOf(b.rowid) < 0)
        err::raise(err::InvalidBookmark);
    detail::leaveRow(s_, Leave::Bookmark);
    detail::discardEdit(c);
    const int slot = c.keyset->slotOf(b.rowid);
    if (slot < 0)
        err::raise(err::InvalidBookmark);
    detail::setRowAtSlot(c, slot);
    detail::notifyMove(s_);
}

Bookmark Recordset::lastModified() const {
    const CursorState& c = st();
    return c.lastModified ? Bookmark{c.lineage, c.lastModified} : Bookmark{};
}

// ---------------------------------------------------------------- find and seek

namespace {
// The slots of the keyset's rows among those the query returns, ascending.
std::vector<int> matchingSlots(CursorState& c, const QString& sql, const std::vector<jet::SqlParam>& params,
                               const std::vector<Value>* keys, qsizetype* read = nullptr) {
    detail::Connection& k = detail::conn(c);
    Stmt s = k.prepare(sql);
    if (keys) {
        int n = 1;
        for (const Value& v : *keys)
            if (!v.isNull())
                s.bind(n++, v);
    } else {
        s.bindAll(params);
    }
    std::vector<int> hits;
    if (c.keyset->inParts()) {
        // The rows found are read first (where they are not yet), then looked up.
        std::vector<qint64> rows;
        while (s.step(detail::Ctx::Read, c.table))
            rows.push_back(s.int64(0));
        s.reset();
        c.keyset->locate(rows);
        for (const qint64 rowid : rows)
            if (const int slot = c.keyset->slotOf(rowid); slot >= 0)
                hits.push_back(slot);
        if (read)
            *read = static_cast<qsizetype>(rows.size());
    } else {
        qsizetype rows = 0;
        while (s.step(detail::Ctx::Read, c.table)) {
            ++rows;
            if (const int slot = c.keyset->slotOf(s.int64(0)); slot >= 0)
                hits.push_back(slot);
        }
        if (read)
            *read = rows;
    }
    std::sort(hits.begin(), hits.end());
    return hits;
}

// Whether the rows of the last Find of these criteria are still current.
bool foundValid(CursorState& c, const CursorState::Found& f) {
    return f.keyset == c.keyset.get() && f.generation == c.keyset->generation && f.data == detail::rowDataVersion(c);
}

bool foundCurrent(CursorState& c, const QString& criteria) { return foundValid(c, c.found) && c.found.criteria == criteria; }

// The rows found before for the criteria, while they still hold, made the
// last Find's again (the last Find's kept in their place).
bool foundAgain(CursorState& c, const QString& criteria) {
    for (CursorState::Found& f : c.foundBefore)
        if (f.criteria == criteria && foundValid(c, f)) {
            std::swap(f, c.found);
            return true;
        }
    return false;
}

// The last Find's rows kept among those found before, when they are few and
// still hold, in place of the oldest.
void keepFound(CursorState& c) {
    CursorState::Found& f = c.found;
    if (f.criteria.isEmpty() || f.inParts || f.hits.size() > CursorState::kFoundBeforeHits || !foundValid(c, f))
        return;
    if (c.foundBefore.size() < CursorState::kFoundBefore) {
        c.foundBefore.push_back(std::move(f));
    } else {
        c.foundBefore[c.foundBeforeNext] = std::move(f);
        c.foundBeforeNext = (c.foundBeforeNext + 1) % CursorState::kFoundBefore;
    }
    f = CursorState::Found{};
}

// The statements that read the matches of criteria past a rowid, in rowid
// order: at most a part's rows, all of them (the rest), or those up to a
// second rowid along the table, even where an index serves the criteria.
enum class Part { Rows, Rest, Span };
QString partSql(CursorState& c, const QString& criteria, int params, Part part) {
    const QString after = QStringLiteral(") AND rowid > ?") + QString::number(params + 1);
    const QString second = QString::number(params + 2);
    return QStringLiteral("SELECT rowid FROM ") + detail::quoteIdent(c.meta->name) +
           (part == Part::Span ? QStringLiteral(" NOT INDEXED") : QString()) + QStringLiteral(" WHERE (") + criteria +
           after + (part == Part::Span ? QStringLiteral(" AND rowid <= ?") + second : QString()) +
           QStringLiteral(" ORDER BY rowid") + (part == Part::Rows ? QStringLiteral(" LIMIT ?") + second : QString());
}

// Whether many of the rows meet criteria that an index serves: a sixteenth
// of the set's first rows or more (CursorState::findManyMatchesRows). Their
// first parts are then read along the table, where the first matches come
// at once, rather than every match along the index first.
bool manyMatches(CursorState& c, const jet::Sql& crit) {
    const qint64 kRows = std::max(1, CursorState::findManyMatchesRows);
    const int params = static_cast<int>(crit.params.size());
    Stmt s = detail::conn(c).prepare(QStringLiteral("SELECT count(*) FROM ") + detail::quoteIdent(c.meta->name) +
                                     QStringLiteral(" NOT INDEXED WHERE (") + crit.text + QStringLiteral(") AND rowid BETWEEN ?") +
                                     QString::number(params + 1) + QStringLiteral(" AND ?") + QString::number(params + 2));
    s.bindAll(crit.params);
    const qint64 first = c.keyset->rowidAt(0);
    s.bind(params + 1, first);
    s.bind(params + 2, first + kRows - 1);
    const bool many = s.step(detail::Ctx::Read, c.table) && s.int64(0) * 16 >= kRows;
    s.reset();
    return many;
}

// The statement that reads every row meeting translated criteria.
QString matchesSql(const CursorState& c, const QString& criteria) {
    return QStringLiteral("SELECT rowid FROM ") + detail::quoteIdent(c.meta->name) + QStringLiteral(" WHERE ") + criteria;
}

// What SQLite's plan of a statement reads: the indexes its lines search, in
// order; whether a line reads the table itself (a scan, or a range of
// rowids), and whether it sorts the rows first.
struct PlanReads {
    QStringList indexes;
    bool table = false;
    bool sorts = false;
};
PlanReads planReads(CursorState& c, const QString& sql) {
    PlanReads reads;
    Stmt plan = detail::conn(c).prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    while (plan.step(detail::Ctx::Read, c.table)) {
        const QString line = plan.text(3);
        if (line.contains(QLatin1String("TEMP B-TREE")))
            reads.sorts = true;
        if (!line.startsWith(QLatin1String("SEARCH ")) && !line.startsWith(QLatin1String("SCAN ")))
            continue;
        const qsizetype at = line.indexOf(QLatin1String(" INDEX "));
        if (at < 0) {
            reads.table = true;
            continue;
        }
        const qsizetype from = at + 7;
        const qsizetype end = line.indexOf(QLatin1Char(' '), from);
        reads.indexes << line.mid(from, end < 0 ? -1 : end - from);
    }
    return reads;
}

// Whether the finds of these criteria read their matches in parts: the set
// is large and in rowid order, and SQLite reads the matches past a rowid in
// that order (along the table) rather than sorting every match first (along
// an index that serves the criteria, which reads only the matches: then
// they are all read at once, unless many rows match, when the parts but the
// rest are read along the table: `alongTable`). A part's statement may also
// get its rowid order from an index that serves fewer of the criteria than
// the one SQLite takes for them all (a call's QSOs in rowid order, where an
// index of call, band, mode and time finds the one QSO): each part would then
// read every row of that index's keys, as many as the log holds for the call.
// Such criteria are first read at once along the better index, when it has
// few matches (`atOnceFirst`, see foundSlots). The plan is kept by
// translation.
bool readsInParts(CursorState& c, const jet::Sql& crit, bool& alongTable, bool& atOnceFirst) {
    alongTable = false;
    atOnceFirst = false;
    if (c.keyset->slotCount() <= CursorState::findPartsFromRows || !c.keyset->inRowidOrder())
        return false;
    detail::Connection& k = detail::conn(c);
    if (c.partPlansSchema != k.schemaVersion()) {
        c.partPlans.clear();
        c.partPlansSchema = k.schemaVersion();
    }
    using Plan = CursorState::PartPlan;
    auto known = c.partPlans.constFind(crit.text);
    if (known == c.partPlans.constEnd()) {
        const PlanReads parts = planReads(c, partSql(c, crit.text, static_cast<int>(crit.params.size()), Part::Rows));
        Plan planned = parts.sorts ? Plan::Sorted : Plan::InParts;
        if (planned == Plan::InParts && !parts.table && !parts.indexes.isEmpty()) {
            const PlanReads atOnce = planReads(c, matchesSql(c, crit.text));
            if (!atOnce.table && !atOnce.indexes.isEmpty() && atOnce.indexes != parts.indexes)
                planned = Plan::AtOnce;
        }
        constexpr qsizetype kMaxPlans = 64;
        if (c.partPlans.size() >= kMaxPlans)
            c.partPlans.clear();
        known = c.partPlans.insert(crit.text, planned);
    }
    if (*known != Plan::Sorted) {
        atOnceFirst = *known == Plan::AtOnce;
        return true;
    }
    alongTable = manyMatches(c, crit);
    return alongTable;
}

// The next part of the matches of the last Find (see CursorState::Found).
// Along the table past an index, a part reads the matches among sixteen
// times its rows (so that a run of matches that ends costs no scan of the
// rest of the table), and once the matches thin out the rest is read along
// the index.
void readNextPart(CursorState& c) {
    constexpr int kParts = 6; // then the rest at once
    CursorState::Found& f = c.found;
    const int params = static_cast<int>(f.params.size());
    const bool rest = f.parts >= kParts;
    if (f.parts == 0)
        f.partRows = std::max(1, CursorState::findFirstPartRows);
    const Part part = rest ? Part::Rest : f.alongTable ? Part::Span : Part::Rows;
    const qint64 through = f.upTo + static_cast<qint64>(f.partRows) * 16;
    Stmt s = detail::conn(c).prepare(partSql(c, f.sql, params, part));
    s.bindAll(f.params);
    s.bind(params + 1, f.upTo);
    if (part != Part::Rest)
        s.bind(params + 2, part == Part::Span ? through : static_cast<qint64>(f.partRows));
    int read = 0;
    qint64 last = f.upTo;
    while (s.step(detail::Ctx::Read, c.table)) {
        last = s.int64(0);
        ++read;
        if (const int slot = c.keyset->slotOf(last); slot >= 0)
            f.hits.push_back(slot);
    }
    s.reset();
    if (part == Part::Span) {
        const int rowCount = c.keyset->slotCount();
        f.upTo = rowCount == 0 || through >= c.keyset->rowidAt(rowCount - 1) ? LLONG_MAX : through;
        if (read * 4 < f.partRows)
            f.parts = kParts - 1;
    } else {
        f.upTo = rest || read < f.partRows ? LLONG_MAX : last;
    }
    ++f.parts;
    // Each part twice the last, up to what an int holds.
    f.partRows = f.partRows > INT_MAX / 2 ? INT_MAX : f.partRows * 2;
}

// The first slot at or after `from` among the rows meeting the last Find's
// criteria; -1 when there is none.
int firstHit(CursorState& c, int from) {
    CursorState::Found& f = c.found;
    if (!f.inParts) {
        const auto it = std::lower_bound(f.hits.begin(), f.hits.end(), from);
        return it == f.hits.end() ? -1 : *it;
    }
    if (from >= c.keyset->slotCount())
        return -1;
    // The matches read serve a find from a row within or just past them;
    // one from elsewhere reads from that row on.
    const qint64 start = c.keyset->rowidAt(from);
    if (start <= f.after || (f.upTo != LLONG_MAX && start > f.upTo + 1)) {
        f.hits.clear();
        f.after = f.upTo = start - 1;
        f.parts = 0;
    }
    for (;;) {
        const auto it = std::lower_bound(f.hits.begin(), f.hits.end(), from);
        if (it != f.hits.end())
            return *it;
        if (f.upTo == LLONG_MAX)
            return -1;
        readNextPart(c);
    }
}

// The rows meeting the criteria (c.found, firstHit's): found once, then kept
// until the rows or the data change, so that each FindNext is a binary
// search (of a part read so far, for matches read in parts). Without the
// translated criteria they are translated when the rows are found again.
void foundSlots(CursorState& c, const QString& criteria, const jet::Sql* given) {
    CursorState::Found& f = c.found;
    const quint64 data = detail::rowDataVersion(c);
    if (foundCurrent(c, criteria) || foundAgain(c, criteria))
        return;
    keepFound(c);
    jet::Sql translated;
    if (!given)
        translated = detail::conn(c).criteria(detail::meta(c), criteria);
    const jet::Sql& crit = given ? *given : translated;
    bool atOnceFirst = false;
    f.inParts = readsInParts(c, crit, f.alongTable, atOnceFirst);
    if (atOnceFirst) {
        // Along the index that serves the criteria best, all of its matches
        // when they are few; otherwise the parts in rowid order, from then on
        // for every find of these criteria.
        const qsizetype limit = std::max(1, CursorState::findAtOnceRows);
        qsizetype read = 0;
        std::vector<int> hits = matchingSlots(
            c, matchesSql(c, crit.text) + QStringLiteral(" LIMIT ") + QString::number(limit), crit.params, nullptr, &read);
        if (read < limit) {
            f.inParts = false;
            f.hits = std::move(hits);
            f.params.clear();
        } else {
            c.partPlans.insert(crit.text, CursorState::PartPlan::InParts);
        }
    }
    if (f.inParts) {
        f.hits.clear();
        f.after = f.upTo = 0; // set by the first find
        f.params = crit.params;
    } else if (!atOnceFirst) {
        f.hits = matchingSlots(c, matchesSql(c, crit.text), crit.params, nullptr);
        f.params.clear();
    }
    f.criteria = criteria;
    f.sql = crit.text;
    f.keyset = c.keyset.get();
    f.generation = c.keyset->generation;
    f.data = data;
}
} // namespace

static void find(const std::shared_ptr<CursorState>& s, const QString& criteria, bool first) {
    CursorState& c = *s;
    detail::Connection& k = detail::conn(c);
    const detail::TableMeta& m = detail::meta(c);
    detail::refreshTable(c);
    // The rows found last time serve criteria of the same text (translated
    // then); other criteria are translated first, so that bad ones move nothing.
    std::optional<jet::Sql> crit;
    if (!foundCurrent(c, criteria) && !foundAgain(c, criteria))
        crit = k.criteria(m, criteria); // a copy: the cache may change under listeners
    detail::leaveRow(s, Leave::Find);
    detail::meta(c);
    // The first matching slot at or after `from`.
    int from = 0;
    if (!first) {
        switch (c.where_) {
        case Where::Bof: from = 0; break;
        case Where::Row: from = c.slot + 1; break;
        case Where::Gone: from = c.slot; break;
        case Where::Eof: from = c.keyset->slotCount(); break;
        }
    }
    foundSlots(c, criteria, crit ? &*crit : nullptr);
    const int hit = firstHit(c, from);
    c.noMatch = hit < 0;
    if (c.noMatch)
        return;
    detail::discardEdit(c);
    detail::setRowAtSlot(c, hit);
    detail::notifyMove(s);
}

void Recordset::findFirst(const QString& criteria) {
    st();
    find(s_, criteria, true);
}

void Recordset::findNext(const QString& criteria) {
    st();
    find(s_, criteria, false);
}

bool Recordset::noMatch() const { return st().noMatch; }

void Recordset::setIndex(const QString& indexName) {
    CursorState& c = st();
    if (c.type != RecordsetType::Table)
        err::raise(err::ObjectNotSupported);
    const detail::TableMeta& m = detail::meta(c);
    const IndexInfo* idx = m.index(indexName);
    if (!idx || idx->key != IndexKey::Value || !idx->onlyValue.isEmpty())
        err::raise(err::NoIndex, indexName);
    detail::leaveRow(s_, Leave::Index);
    detail::discardEdit(c);
    QStringList keys;
    for (const QString& f : idx->fields) {
        const int i = m.fieldIndex(f);
        keys << detail::quoteIdent(f) +
                    (i >= 0 && isTextType(m.fields[static_cast<size_t>(i)].type)
                         ? QStringLiteral(" COLLATE ") + QString::fromLatin1(kTextCollation)
                         : QString());
    }
    c.indexName = idx->name;
    c.order = jet::Sql{keys.join(QStringLiteral(", ")), {}, {}};
    for (const QString& key : keys)
        c.order.keys.push_back({key, false});
    auto ks = std::make_shared<detail::Keyset>();
    c.attach(ks);
    ks->assign(detail::loadKeyset(c));
    if (ks->empty())
        c.where_ = Where::Bof;
    else
        detail::setRow(c, 0);
    if (c.listener) {
        Recordset h(s_);
        c.listener->rowsReset(h);
    }
    detail::notifyMove(s_);
}

QString Recordset::index() const { return st().indexName; }

namespace {
// The statement that finds the rows of an index's keys (Null keys compared
// with IS NULL), built once per index and pattern of Null keys.
const CursorState::SeekPlan& seekPlan(CursorState& c, const detail::TableMeta& m, const IndexInfo& idx,
                                      const Value* keys, size_t count) {
    CursorState::SeekPlan& p = c.seekPlan;
    const quint64 schema = detail::conn(c).schemaVersion();
    bool same = p.schema == schema && p.nullKeys.size() == count && p.index == idx.name;
    for (size_t i = 0; same && i < count; ++i)
        same = p.nullKeys[i] == keys[i].isNull();
    if (same)
        return p;
    p = CursorState::SeekPlan{};
    p.readsRow = idx.unique && count == static_cast<size_t>(idx.fields.size()) &&
                 std::none_of(keys, keys + count, [](const Value& v) { return v.isNull(); });
    QString sql = QStringLiteral("SELECT rowid") +
                  (p.readsRow ? QLatin1Char(',') + m.selectColumns : QString()) + QStringLiteral(" FROM ") +
                  detail::quoteIdent(m.name) + QStringLiteral(" WHERE ");
    for (size_t i = 0; i < count; ++i) {
        const int f = m.fieldIndex(idx.fields[static_cast<qsizetype>(i)]);
        const FieldInfo& fi = m.fields[static_cast<size_t>(f)];
        if (i)
            sql += QStringLiteral(" AND ");
        sql += detail::quoteIdent(fi.name);
        p.nullKeys.push_back(keys[i].isNull());
        if (keys[i].isNull()) {
            sql += QStringLiteral(" IS NULL");
            continue;
        }
        p.types.push_back(fi.type);
        sql += QStringLiteral(" = ?") + QString::number(p.types.size());
        if (isTextType(fi.type))
            sql += QStringLiteral(" COLLATE ") + QString::fromLatin1(kTextCollation);
    }
    p.sql = sql;
    p.index = idx.name;
    p.schema = schema;
    return p;
}
} // namespace

void Recordset::seek(const QString& op, const Value* keys, size_t count) {
    CursorState& c = st();
    if (c.type != RecordsetType::Table)
        err::raise(err::ObjectNotSupported);
    if (c.indexName.isEmpty())
        err::raise(err::NoCurrentIndex);
    if (op != QLatin1String("=") && op.trimmed() != QLatin1String("="))
        err::raise(err::InvalidArgument);
    const detail::TableMeta& m = detail::meta(c);
    const IndexInfo* idx = m.index(c.indexName);
    if (!idx)
        err::raise(err::NoCurrentIndex);
    if (count == 0 || count > static_cast<size_t>(idx->fields.size()))
        err::raise(err::InvalidArgument);
    detail::refreshTable(c);

    const CursorState::SeekPlan& plan = seekPlan(c, m, *idx, keys, count);
    QVarLengthArray<Value, 4> bound;
    for (size_t i = 0; i < count; ++i) {
        if (keys[i].isNull())
            continue;
        int error = 0;
        auto v = convert(keys[i], plan.types[bound.size()], &error);
        if (!v)
            err::raise(error);
        bound.append(std::move(*v));
    }
    const QString sql = plan.sql;
    const bool readsRow = plan.readsRow;
    detail::Connection& k = detail::conn(c);
    // A file that does not change gives every seek the answer it gave the
    // first time: kept with the row, by the index, the Null keys and the
    // others' types and values.
    QString hitKey;
    if (k.immutable()) {
        hitKey.reserve(idx->name.size() + 64);
        hitKey += idx->name;
        for (size_t i = 0; i < count; ++i)
            hitKey += keys[i].isNull() ? QLatin1Char('0') : QLatin1Char('1');
        for (const Value& v : bound) {
            hitKey += QChar(0x1f);
            hitKey += QChar(u'0' + static_cast<int>(v.type()));
            if (const QString* text = v.textPtr())
                hitKey += *text;
            else
                hitKey += QString::number(v.toDouble(), 'g', 17);
        }
    }
    detail::leaveRow(s_, Leave::Seek);
    // The first of the matching rows in the recordset's order.
    int first = -1;
    std::vector<Value> row;
    if (!hitKey.isEmpty()) {
        if (c.seekHitsKeyset != c.keyset.get() || c.seekHitsGeneration != c.keyset->generation) {
            c.seekHits.clear();
            c.seekHitsKeyset = c.keyset.get();
            c.seekHitsGeneration = c.keyset->generation;
        }
        const auto hit = c.seekHits.constFind(hitKey);
        if (hit != c.seekHits.constEnd()) {
            c.noMatch = hit->slot < 0;
            if (hit->slot < 0)
                return;
            detail::discardEdit(c);
            detail::setRowAtSlot(c, hit->slot);
            if (!hit->row.empty()) {
                c.cache = hit->row;
                c.cacheRowid = c.rowid;
                c.cacheData = detail::rowDataVersion(c);
            }
            detail::notifyMove(s_);
            return;
        }
    }
    {
        // (The listener may have sought with other keys meanwhile.)
        Stmt s = c.seekPlan.sql.constData() == sql.constData() ? k.prepareKept(sql, c.seekPlan.stmt)
                                                                : k.prepare(sql);
        for (qsizetype i = 0; i < bound.size(); ++i)
            s.bind(static_cast<int>(i) + 1, bound[i]);
        while (s.step(detail::Ctx::Read, c.table)) {
            const int slot = c.keyset->slotOf(s.int64(0));
            if (slot < 0 || (first >= 0 && slot > first))
                continue;
            first = slot;
            if (readsRow) {
                const detail::TableMeta& now = detail::meta(c);
                row.resize(now.fields.size());
                for (size_t i = 0; i < row.size(); ++i)
                    row[i] = s.value(static_cast<int>(i) + 1, now.fields[i].type);
            }
        }
    }
    c.noMatch = first < 0;
    if (!hitKey.isEmpty()) {
        constexpr qsizetype kMaxSeekHits = 4096;
        if (c.seekHits.size() >= kMaxSeekHits)
            c.seekHits.clear();
        CursorState::SeekHit& kept = c.seekHits[hitKey];
        kept.slot = first;
        if (first >= 0 && !readsRow && !detail::readRow(c, c.keyset->rowidAt(first), row, detail::Ctx::Read))
            row.clear();
        if (first >= 0)
            kept.row = row;
    }
    if (first < 0)
        return;
    detail::discardEdit(c);
    detail::setRowAtSlot(c, first);
    if (!row.empty()) {
        c.cache = std::move(row);
        c.cacheRowid = c.rowid;
        c.cacheData = detail::rowDataVersion(c);
    }
    detail::notifyMove(s_);
}

// ---------------------------------------------------------------- derived sets

QString Recordset::filter() const { return st().filter; }
void Recordset::setFilter(const QString& f) {
    CursorState& c = st();
    c.filter = f;
    c.narrow.chunkRowids.clear();
    c.narrow.hitRow = nullptr;
}
QString Recordset::sort() const { return st().sort; }
void Recordset::setSort(const QString& s) {
    CursorState& c = st();
    c.sort = s;
    c.narrow.chunkRowids.clear();
    c.narrow.hitRow = nullptr;
}

Recordset Recordset::openRecordset() const {
    CursorState& c = st();
    detail::Connection& k = detail::conn(c);
    const detail::TableMeta& m = detail::meta(c);
    auto n = std::make_shared<CursorState>();
    n->db = c.db;
    n->type = RecordsetType::Dynaset;
    n->table = c.table;
    n->where = c.where;
    if (!c.filter.trimmed().isEmpty())
        n->where.push_back(k.criteria(m, c.filter));
    n->order = c.order;
    if (!c.sort.trimmed().isEmpty())
        n->order = jet::translateOrder(c.sort, detail::TableSchema(m));
    detail::openCursor(n);
    return Recordset(n);
}

Recordset Recordset::clone() const {
    CursorState& c = st();
    auto n = std::make_shared<CursorState>();
    n->db = c.db;
    n->type = c.type;
    n->readOnly = c.readOnly;
    n->table = c.table;
    n->where = c.where;
    n->order = c.order;
    n->indexName = c.indexName;
    n->lineage = c.lineage;
    n->attach(c.keyset);
    if (c.keyset->empty())
        n->where_ = Where::Bof;
    else
        detail::setRow(*n, 0);
    c.db->cursors.push_back(n);
    return Recordset(n);
}

void Recordset::requery() {
    CursorState& c = st();
    detail::leaveRow(s_, Leave::Requery);
    detail::discardEdit(c);
    c.narrow.chunkRowids.clear();
    c.narrow.hitRow = nullptr;
    // A fresh keyset of its own: clones keep the rows they had.
    auto ks = std::make_shared<detail::Keyset>();
    c.attach(ks);
    if (!detail::readInParts(s_)) {
        ks->assign(detail::loadKeyset(c));
        detail::placeFirst(c);
    }
    c.noMatch = false;
    if (c.listener) {
        Recordset h(s_);
        c.listener->rowsReset(h);
    }
    detail::notifyMove(s_);
}

void Recordset::close() {
    CursorState& c = st();
    detail::leaveRow(s_, Leave::Close);
    detail::discardEdit(c);
    c.closed = true;
    c.detach();
    if (c.listener) {
        Recordset h(s_);
        c.listener->closed(h);
    }
}

void Recordset::setListener(RecordsetListener* l) { st().listener = l; }
RecordsetListener* Recordset::listener() const { return st().listener; }

} // namespace dao
