// Editing through a recordset: the edit buffer, Update, Delete and field access.
#include "platform/dao/Recordset.h"

#include "platform/dao/Errors.h"
#include "platform/dao/detail/State.h"
#include "platform/core/OleDate.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace dao {

using detail::CursorState;
using detail::Stmt;
using Where = CursorState::Where;
using Leave = RecordsetListener::Leave;

namespace {

void requireWritable(const CursorState& c) {
    if (c.readOnly)
        err::raise(err::ReadOnly);
}

void requireRow(const CursorState& c) {
    if (c.where_ != Where::Row)
        err::raise(c.where_ == Where::Gone ? c.goneError : err::NoCurrentRecord);
}

void loadEditBuffer(CursorState& c) {
    if (!detail::readRow(c, c.rowid, c.buffer, detail::Ctx::Write))
        err::raise(err::RecordDeleted);
    c.dirty.assign(c.buffer.size(), false);
    c.bufferRead.clear();
}

// (The narrow read's, below.)
inline void narrowResolve(CursorState& c, const detail::TableMeta& m);
const Value* narrowValue(CursorState& c, const detail::TableMeta& m, int ordinal);

// The edit buffer of the current row from the narrow read's fields (read
// ahead with the rows after it): the row's other fields are read when one
// of them is first read. False when the narrow read names no field of the
// table. 2167 for a row deleted elsewhere.
bool editNarrowly(CursorState& c, const detail::TableMeta& m) {
    narrowResolve(c, m);
    const CursorState::NarrowRead& n = c.narrow;
    if (n.ordinals.empty())
        return false;
    // (The row's narrow values at hand, or 2167.) Read ahead or read alone,
    // they lie by column from the first one's on: taken from there rather
    // than looked up field by field.
    const Value* first = narrowValue(c, m, n.ordinals.front());
    const size_t columns = n.ordinals.size();
    const bool inChunk = !n.chunkValues.empty() && first >= n.chunkValues.data() &&
                         first + columns <= n.chunkValues.data() + n.chunkValues.size();
    const bool inSingle = n.values.size() == columns && first == n.values.data();
    c.buffer.clear();
    c.buffer.resize(m.fields.size()); // (all Null)
    c.bufferRead.assign(m.fields.size(), false);
    for (size_t col = 0; col < columns; ++col) {
        const auto ordinal = static_cast<size_t>(n.ordinals[col]);
        const Value& v = inChunk || inSingle ? first[col] : *narrowValue(c, m, n.ordinals[col]);
        if (!v.isNull())
            c.buffer[ordinal] = v;
        c.bufferRead[ordinal] = true;
    }
    c.dirty.assign(m.fields.size(), false);
    return true;
}

// The rest of a narrow Edit's buffer: the fields neither read nor set yet,
// as the stored row holds them. The row is then this recordset's reading.
void completeEditBuffer(CursorState& c) {
    const std::vector<Value>& row = detail::currentRow(c); // (2167 for a row deleted elsewhere)
    for (size_t i = 0; i < row.size() && i < c.buffer.size(); ++i)
        if (!c.bufferRead[i] && !c.dirty[i])
            c.buffer[i] = row[i];
    c.bufferRead.clear();
}

// The row as this recordset last read or wrote it, while nothing has been
// written since that may change its table; null otherwise.
const std::vector<Value>* cachedRow(CursorState& c) {
    const bool valid = c.cacheRowid == c.rowid && c.cacheData == detail::rowDataVersion(c) &&
                       c.cache.size() == detail::meta(c).fields.size();
    return valid ? &c.cache : nullptr;
}

// A value just written (already converted to its field's type) made as a
// reading of the file gives it back: a number that is no number is stored
// as Null, the empty text reads as the empty text. False for a text that
// UTF-8 cannot carry as it is (a lone surrogate): the row must be read.
bool makeAsRead(Value& v) {
    switch (v.type()) {
    case Value::Type::Single:
    case Value::Type::Double:
    case Value::Type::Date:
        if (std::isnan(v.toDouble()))
            v = Value();
        break;
    case Value::Type::Text: {
        const QString& t = *v.textPtr();
        if (t.isEmpty()) {
            static const Value readEmpty(QString::fromUtf8("", 0)); // the empty text as a reading gives it
            v = readEmpty;
        } else if (!t.isValidUtf16()) {
            return false;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Keeps the values just written to a row as this recordset's reading of it
// (see makeAsRead; a value that cannot be kept leaves the row to be read).
// The reading kept before goes into `row`: the edit buffer then keeps its
// room for the next row (one allocation less for each row an import adds).
void keepWrittenRow(CursorState& c, std::vector<Value>& row, qint64 rowid) {
    // (A narrow Edit's buffer is not the whole row.)
    if (!c.bufferRead.empty()) {
        c.cacheRowid = -1;
        return;
    }
    for (Value& v : row)
        if (!makeAsRead(v)) {
            c.cacheRowid = -1;
            return;
        }
    c.cache.swap(row);
    c.cacheRowid = rowid;
    c.cacheData = detail::rowDataVersion(c);
}

// The fields the edit buffer gives another value than the stored row has
// (every field set when the row is gone: the update then fails anyway).
QStringList changedFields(CursorState& c, qint64 rowid) {
    const detail::TableMeta& m = detail::meta(c);
    std::vector<Value> read;
    const std::vector<Value>* stored = cachedRow(c);
    if (!stored && detail::readRow(c, rowid, read, detail::Ctx::Write))
        stored = &read;
    QStringList changed;
    for (size_t i = 0; i < c.dirty.size() && i < m.fields.size(); ++i)
        if (c.dirty[i] && (!stored || i >= stored->size() || (*stored)[i] != c.buffer[i]))
            changed << m.fields[i].name;
    return changed;
}

int ordinalOf(CursorState& c, const QString& name) {
    const detail::TableMeta& m = detail::meta(c);
    if (!c.names || c.namesSchema != c.metaSchema) {
        c.names = std::make_unique<std::array<CursorState::NameSlot, 512>>();
        c.namesSchema = c.metaSchema;
    }
    auto& names = *c.names;
    constexpr size_t kProbes = 4;
    const auto at = reinterpret_cast<quintptr>(name.constData());
    const size_t home = ((at >> 4) ^ (at >> 13)) % names.size();
    for (size_t probe = 0; probe < kProbes; ++probe) {
        const CursorState::NameSlot& slot = names[(home + probe) % names.size()];
        if (slot.ordinal < 0)
            break;
        if (slot.name.constData() != name.constData() || slot.name.size() != name.size())
            continue;
        if (slot.name.data_ptr().isSharedWith(name.data_ptr()) ||
            QStringView(m.fields[static_cast<size_t>(slot.ordinal)].name) == QStringView(name))
            return slot.ordinal;
    }
    const int i = m.fieldIndex(name);
    if (i < 0)
        err::raise(err::ItemNotFound);
    // Into the first free slot of the probes, else over the one the name falls on.
    size_t free = home;
    for (size_t probe = 0; probe < kProbes; ++probe)
        if (names[(home + probe) % names.size()].ordinal < 0) {
            free = (home + probe) % names.size();
            break;
        }
    names[free] = {name, i};
    return i;
}

// Whether the last Find's translated criteria name a field the edit
// changed. Each field's answer is kept for the translation and definition:
// the criteria of a run share a few translations (one per shape), and an
// Update changes a handful of fields.
bool namesAnyChanged(CursorState& c, const detail::TableMeta& m) {
    const CursorState::Found& f = c.found;
    if (c.namedFieldsSchema != c.metaSchema || c.foldedNames.size() != m.fields.size()) {
        c.namedFields.clear();
        c.foldedNames.clear();
        for (const FieldInfo& field : m.fields)
            c.foldedNames.push_back(field.name.toCaseFolded());
        c.namedFieldsSchema = c.metaSchema;
    }
    auto it = c.namedFields.find(f.sql);
    if (it == c.namedFields.end()) {
        constexpr qsizetype kMaxTranslations = 16;
        if (c.namedFields.size() >= kMaxTranslations)
            c.namedFields.clear();
        it = c.namedFields.insert(f.sql, {f.sql.toCaseFolded(), std::vector<signed char>(m.fields.size(), -1)});
    }
    CursorState::NamedFields& known = *it;
    for (size_t i = 0; i < c.dirty.size() && i < known.names.size(); ++i) {
        if (!c.dirty[i])
            continue;
        signed char& named = known.names[i];
        // (A case-sensitive search of the folded texts: Qt's
        // case-insensitive one compares character by character.)
        if (named < 0)
            named = known.foldedSql.contains(c.foldedNames[i]) ? 1 : 0;
        if (named)
            return true;
    }
    return false;
}

// Whether the rows the last Find found are still the rows it would find
// after this recordset's Edit of the current row changed the dirty fields:
// they were current before, and the criteria name none of those fields.
bool foundOutlivesEdit(CursorState& c, const detail::TableMeta& m, quint64 dataBefore) {
    const CursorState::Found& f = c.found;
    if (f.keyset != c.keyset.get() || f.generation != c.keyset->generation || f.data != dataBefore)
        return false;
    return !namesAnyChanged(c, m);
}

// A field an Edit set to the value the row already holds is not written:
// rewriting it would store the same, but cost the row's entries in every
// index that holds the field. Only where the row's reading is known to be
// what the file holds (nothing written to its table since it was read here)
// and only on a held file, which no other program changes meanwhile.
void dropUnchangedFields(CursorState& c, const detail::Connection& k) {
    if (k.access() != Access::Exclusive)
        return;
    if (const std::vector<Value>* stored = cachedRow(c)) {
        for (size_t i = 0; i < c.dirty.size() && i < stored->size(); ++i)
            if (c.dirty[i] && (*stored)[i] == c.buffer[i])
                c.dirty[i] = false;
        return;
    }
    // A narrow Edit: the fields it read are compared with the narrow reading.
    if (c.bufferRead.empty())
        return;
    const detail::TableMeta& m = detail::meta(c);
    for (size_t i = 0; i < c.dirty.size() && i < c.bufferRead.size(); ++i)
        if (c.dirty[i] && c.bufferRead[i])
            if (const Value* v = narrowValue(c, m, static_cast<int>(i)); v && *v == c.buffer[i])
                c.dirty[i] = false;
}

// The narrow read's values kept through this recordset's own update of its
// current row (`fields`: the ordinals written; `before` and `after`: the
// table's data version around the write): the rows read ahead are as they
// were, and the row written holds what the update gave those fields. Only
// values read while nothing else was written since: any other write still
// has them read again.
void carryNarrowRead(CursorState& c, qint64 written, const std::vector<int>& fields, quint64 before, quint64 after) {
    CursorState::NarrowRead& n = c.narrow;
    if (n.names.isEmpty() || !n.resolved || n.schema != c.metaSchema)
        return;
    const bool chunk = !n.chunkRowids.empty() && n.chunkData == before;
    const bool single = n.rowid >= 0 && n.data == before;
    if (!chunk && !single)
        return;
    size_t row = n.chunkRowids.size();
    if (chunk) {
        for (size_t at = n.chunkAt; at < n.chunkRowids.size() && row == n.chunkRowids.size(); ++at)
            if (n.chunkRowids[at] == written)
                row = at;
        for (size_t at = 0; at < n.chunkAt && at < n.chunkRowids.size() && row == n.chunkRowids.size(); ++at)
            if (n.chunkRowids[at] == written)
                row = at;
    }
    const bool inChunk = row < n.chunkRowids.size() && n.chunkStored[row];
    const bool inSingle = single && n.rowid == written;
    const size_t columns = n.ordinals.size();
    for (int pass = 0; pass < 2 && (inChunk || inSingle); ++pass) {
        for (const int field : fields) {
            const auto i = static_cast<size_t>(field);
            const int column = i < n.columnOf.size() ? n.columnOf[i] : -1;
            if (column < 0)
                continue;
            Value v = c.buffer[i];
            if (!makeAsRead(v))
                return; // (found in the first pass, before anything is kept)
            if (pass == 0)
                continue;
            if (inChunk)
                n.chunkValues[row * columns + static_cast<size_t>(column)] = v;
            if (inSingle)
                n.values[static_cast<size_t>(column)] = std::move(v);
        }
    }
    if (chunk)
        n.chunkData = after;
    if (single)
        n.data = after;
}

// The kept rows stay as stored through this recordset's own update of one
// row (see CursorState::ownWritesSince), that row taken out of them.
void keepRowsThroughOwnWrite(CursorState& c, qint64 written, quint64 before, quint64 after) {
    if (c.keptRows.empty())
        return;
    CursorState::KeptRow& place = c.keptRows[static_cast<size_t>(written) % c.keptRows.size()];
    if (place.rowid == written)
        place.rowid = -1;
    if (c.ownWritesSince == 0 || c.ownWritesThrough != before)
        c.ownWritesSince = before; // (rows kept before it saw another write)
    c.ownWritesThrough = after;
}

} // namespace

EditMode Recordset::editMode() const { return st().mode; }

void Recordset::edit() {
    CursorState& c = st();
    requireWritable(c);
    requireRow(c);
    const detail::TableMeta& m = detail::meta(c);
    if (const std::vector<Value>* row = cachedRow(c)) {
        // Read since the last write: the buffer starts from that reading.
        c.buffer = *row;
        c.dirty.assign(c.buffer.size(), false);
        c.bufferRead.clear();
        c.mode = EditMode::Edit;
        return;
    }
    if (!c.narrow.names.isEmpty() && editNarrowly(c, m)) {
        c.mode = EditMode::Edit;
        return;
    }
    std::vector<Value> before = std::move(c.buffer);
    try {
        loadEditBuffer(c);
    } catch (...) {
        c.buffer = std::move(before);
        throw;
    }
    c.mode = EditMode::Edit;
}

void Recordset::addNew() {
    CursorState& c = st();
    requireWritable(c);
    detail::leaveRow(s_, Leave::AddNew);
    const auto& m = detail::meta(c);
    c.buffer.assign(m.fields.size(), Value());
    c.dirty.assign(m.fields.size(), false);
    c.bufferRead.clear();
    c.mode = EditMode::Add;
}

void Recordset::cancelUpdate() {
    CursorState& c = st();
    if (c.mode == EditMode::None)
        err::raise(err::UpdateWithoutEdit);
    detail::discardEdit(c);
}

void Recordset::resetEditBuffer() {
    CursorState& c = st();
    if (c.mode == EditMode::Edit) {
        requireRow(c);
        loadEditBuffer(c);
    } else if (c.mode == EditMode::Add) {
        c.buffer.assign(c.buffer.size(), Value());
        c.dirty.assign(c.buffer.size(), false);
    }
}

std::vector<Value> Recordset::newRowValues() const {
    const CursorState& c = st();
    if (c.mode != EditMode::Add)
        err::raise(err::UpdateWithoutEdit);
    return c.buffer;
}

bool Recordset::setNewRowValues(const std::vector<Value>& values) {
    CursorState& c = st();
    if (c.mode != EditMode::Add)
        err::raise(err::UpdateWithoutEdit);
    if (values.size() != c.buffer.size())
        return false;
    std::copy(values.begin(), values.end(), c.buffer.begin());
    std::fill(c.dirty.begin(), c.dirty.end(), true);
    return true;
}

void Recordset::update() {
    CursorState& c = st();
    if (c.mode == EditMode::None)
        err::raise(err::UpdateWithoutEdit);
    detail::Connection& k = detail::conn(c);
    const detail::TableMeta& m = detail::meta(c);
    if (c.mode == EditMode::None) // the table changed under the edit
        err::raise(err::UpdateWithoutEdit);
    const EditMode mode = c.mode;
    qint64 written;
    if (mode == EditMode::Add) {
        detail::rowDataVersion(c); // (sets the table's key)
        const bool above = k.rowidFloorIsTopOfKey(c.tableKey);
        Stmt s = above ? k.prepareKept(m.insertAboveSql, c.insertAboveStmt, detail::Ctx::Write)
                       : k.prepareKept(m.insertSql, c.insertStmt, detail::Ctx::Write);
        s.bind(1, k.rowidFloorOfKey(c.tableKey));
        s.bindRowKeeping(2, c.buffer);
        s.run(detail::Ctx::Write, m.name);
        written = k.lastInsertRowid();
        k.rowAdded(c.tableKey, written);
        c.keyset->append(written);
    } else {
        requireRow(c);
        written = c.rowid;
        dropUnchangedFields(c, k);
        std::vector<int> fields; // the ordinals of the fields changed
        fields.reserve(16);
        for (size_t i = 0; i < c.dirty.size(); ++i)
            if (c.dirty[i])
                fields.push_back(static_cast<int>(i));
        // The statement of the fields changed, kept for the next Updates
        // that change the same ones.
        CursorState::UpdatePlan* found = nullptr;
        for (CursorState::UpdatePlan& kept : c.updatePlans)
            if (kept.schema == k.schemaVersion() && kept.fields == fields) {
                found = &kept;
                break;
            }
        if (!found) {
            found = &c.updatePlans[c.nextUpdatePlan];
            c.nextUpdatePlan = (c.nextUpdatePlan + 1) % c.updatePlans.size();
        }
        CursorState::UpdatePlan& plan = *found;
        if (plan.fields != fields || plan.schema != k.schemaVersion()) {
            QString sets;
            int n = 1;
            for (const int i : fields) {
                if (!sets.isEmpty())
                    sets += QLatin1Char(',');
                sets += detail::quoteIdent(m.fields[static_cast<size_t>(i)].name) + QStringLiteral("=?") + QString::number(++n);
            }
            plan = CursorState::UpdatePlan{};
            plan.fields = fields;
            plan.schema = k.schemaVersion();
            if (!sets.isEmpty())
                plan.sql = QStringLiteral("UPDATE ") + detail::quoteIdent(m.name) + QStringLiteral(" SET ") + sets +
                           QStringLiteral(" WHERE rowid=?1");
        }
        if (plan.sql.isEmpty()) { // nothing changed: just make sure the row is still there
            std::vector<Value> probe;
            if (!detail::readRow(c, written, probe, detail::Ctx::Write))
                err::raise(err::RecordDeleted);
        } else {
            if (k.hasRowsInParts())
                k.beforeRowUpdated(m.name, written, changedFields(c, written));
            Stmt s = k.prepareKept(plan.sql, plan.stmt, detail::Ctx::Write);
            s.bind(1, written);
            s.bindRow(2, c.buffer, &fields);
            const quint64 dataBefore = detail::rowDataVersion(c);
            const bool foundStays = foundOutlivesEdit(c, m, dataBefore);
            k.runOwnRowWrite(s, m.name);
            if (k.changes() == 0)
                err::raise(err::RecordDeleted);
            k.tableDataChanged(c.tableKey);
            carryNarrowRead(c, written, fields, dataBefore, detail::rowDataVersion(c));
            keepRowsThroughOwnWrite(c, written, dataBefore, detail::rowDataVersion(c));
            if (foundStays) {
                // The rows found before for criteria of the same translation
                // name no field the edit changed either.
                const quint64 data = detail::rowDataVersion(c);
                for (CursorState::Found& f : c.foundBefore)
                    if (f.sql == c.found.sql && f.keyset == c.found.keyset && f.generation == c.found.generation &&
                        f.data == dataBefore)
                        f.data = data;
                c.found.data = data;
            }
        }
    }
    c.lastModified = written;
    // The row now holds the buffer's values (an added row: the Null of every
    // field not set): kept as this recordset's reading, so that moving to
    // the row reads nothing.
    keepWrittenRow(c, c.buffer, written);
    detail::discardEdit(c);
    if (c.listener) {
        Recordset h(s_);
        c.listener->afterUpdate(h, mode, Bookmark{c.lineage, written});
    }
}

void Recordset::deleteRow() {
    CursorState& c = st();
    requireWritable(c);
    requireRow(c);
    detail::leaveRow(s_, Leave::Delete);
    requireRow(c);
    detail::discardEdit(c);
    detail::Connection& k = detail::conn(c);
    const detail::TableMeta& m = detail::meta(c);
    const qint64 rowid = c.rowid;
    Stmt s = k.prepare(QStringLiteral("DELETE FROM ") + detail::quoteIdent(m.name) + QStringLiteral(" WHERE rowid=?1"),
                       detail::Ctx::Write);
    s.bind(1, rowid);
    k.beforeRowDeleted(m.name, rowid);
    k.runOwnRowWrite(s, m.name);
    const bool deleted = k.changes() > 0;
    if (deleted) {
        k.noteRowid(m.name, rowid); // a row added later never takes its rowid
        k.noteRowDeleted(m.name, rowid);
    }
    const bool wasCurrent = c.keyset->tableVersionSeen == k.tableVersion(m.name);
    k.tableRowsChanged(m.name);
    if (!deleted)
        err::raise(err::RecordDeleted);
    k.rowsAdded(m.name, -1);
    c.keyset->erase(c.slot, &c);
    if (wasCurrent) // the keyset already reflects this change
        c.keyset->tableVersionSeen = k.tableVersion(m.name);
    if (c.listener) {
        Recordset h(s_);
        c.listener->afterDelete(h, Bookmark{c.lineage, rowid});
    }
}

namespace {

// The narrow read's columns for the table's definition, found anew.
void resolveNarrowRead(CursorState& c, const detail::TableMeta& m) {
    CursorState::NarrowRead& n = c.narrow;
    n.columnOf.assign(m.fields.size(), -1);
    n.ordinals.clear();
    QStringList cols;
    for (const QString& name : std::as_const(n.names)) {
        const int i = m.fieldIndex(name);
        if (i < 0 || n.columnOf[static_cast<size_t>(i)] >= 0)
            continue;
        n.columnOf[static_cast<size_t>(i)] = static_cast<int>(n.ordinals.size());
        n.ordinals.push_back(i);
        cols << detail::quoteIdent(m.fields[static_cast<size_t>(i)].name);
    }
    n.sql = cols.isEmpty() ? QString()
                           : QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                                 detail::quoteIdent(m.name) + QStringLiteral(" WHERE rowid=?1");
    n.stmt.reset();
    n.rowid = -1;
    n.chunkRowids.clear();
    n.hitRow = nullptr;
    n.recentTexts.assign(n.ordinals.size(), {});
    n.chunkSql.clear();
    n.chunkStmts.clear();
    n.schema = c.metaSchema;
    n.resolved = true;
}

// The narrow read's columns for the table's definition as it stands.
inline void narrowResolve(CursorState& c, const detail::TableMeta& m) {
    if (!c.narrow.resolved || c.narrow.schema != c.metaSchema)
        resolveNarrowRead(c, m);
}

// Whether rows may be read ahead of the cursor: no other program changes the file.
bool mayReadAhead(const detail::Connection& k) { return k.access() == Access::Exclusive || k.immutable(); }

// The statement that reads the narrow fields of `size` rows by rowid (size a
// power of two from 2 on; 0: the rows between two rowids), kept.
Stmt chunkStatement(CursorState& c, const detail::TableMeta& m, int size) {
    CursorState::NarrowRead& n = c.narrow;
    int at = size == 0 ? 0 : 1;
    while (size > 0 && (1 << at) < size)
        ++at;
    if (n.chunkSql.size() <= static_cast<size_t>(at)) {
        n.chunkSql.resize(static_cast<size_t>(at) + 1);
        n.chunkStmts.resize(static_cast<size_t>(at) + 1);
    }
    QString& sql = n.chunkSql[static_cast<size_t>(at)];
    if (sql.isEmpty()) {
        QStringList cols{QStringLiteral("rowid")}, params;
        for (const int ordinal : n.ordinals)
            cols << detail::quoteIdent(m.fields[static_cast<size_t>(ordinal)].name);
        for (int i = 1; at > 0 && i <= (1 << at); ++i)
            params << QLatin1Char('?') + QString::number(i);
        sql = QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + detail::quoteIdent(m.name) +
              (at == 0 ? QStringLiteral(" WHERE rowid BETWEEN ?1 AND ?2")
                       : QStringLiteral(" WHERE rowid IN (") + params.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    Stmt s = detail::conn(c).prepareKept(sql, n.chunkStmts[static_cast<size_t>(at)]);
    for (int i = 1; at > 0 && i <= (1 << at); ++i)
        s.bindNull(i);
    return s;
}

// Reads the narrow fields of the current row and the rows after it in the
// keyset, up to the chunk's size; false when there is no row after it.
bool readChunk(CursorState& c, const detail::TableMeta& m, quint64 version) {
    CursorState::NarrowRead& n = c.narrow;
    const detail::Keyset& rows = *c.keyset;
    std::vector<qint64> rowids;
    rowids.reserve(static_cast<size_t>(n.chunkRows));
    const int end = rows.slotCount();
    for (int slot = c.slot; slot < end && static_cast<int>(rowids.size()) < n.chunkRows; ++slot)
        if (rows.isAlive(slot))
            rowids.push_back(rows.rowidAt(slot));
    if (rowids.size() < 2 || rowids.front() != c.rowid)
        return false;
    // The rows come back in the statement's order: found by rowid.
    std::vector<std::pair<qint64, size_t>> byRowid;
    byRowid.reserve(rowids.size());
    for (size_t i = 0; i < rowids.size(); ++i)
        byRowid.emplace_back(rowids[i], i);
    std::sort(byRowid.begin(), byRowid.end());
    const size_t columns = n.ordinals.size();
    n.hitRow = nullptr; // (the values are read anew)
    // The fields' types by column, looked up once per chunk.
    std::vector<FieldType> types(columns);
    for (size_t col = 0; col < columns; ++col)
        types[col] = m.fields[static_cast<size_t>(n.ordinals[col])].type;
    n.chunkRowids.clear();
    n.chunkStored.assign(rowids.size(), false);
    n.chunkValues.resize(rowids.size() * columns); // (a row not stored is never read)
    // Rows that lie close together in rowid order (a log kept in the order it
    // was made) are read along the table between the first and the last
    // rather than one by one.
    const bool span = byRowid.back().first - byRowid.front().first < 2 * static_cast<qint64>(rowids.size());
    Stmt s = span ? chunkStatement(c, m, 0) : chunkStatement(c, m, static_cast<int>(rowids.size()));
    if (span) {
        s.bind(1, byRowid.front().first);
        s.bind(2, byRowid.back().first);
    } else {
        for (size_t i = 0; i < rowids.size(); ++i)
            s.bind(static_cast<int>(i) + 1, rowids[i]);
    }
    sqlite3_stmt* const raw = s.handle();
    while (s.step(detail::Ctx::Read, m.name)) {
        const qint64 rowid = sqlite3_column_int64(raw, 0);
        const auto hit = std::lower_bound(byRowid.begin(), byRowid.end(), std::pair<qint64, size_t>(rowid, 0));
        if (hit == byRowid.end() || hit->first != rowid)
            continue;
        n.chunkStored[hit->second] = true;
        Value* out = &n.chunkValues[hit->second * columns];
        for (size_t col = 0; col < columns; ++col) {
            const int at = static_cast<int>(col) + 1;
            const FieldType type = types[col];
            Value& slot = out[col];
            // Each column through one lookup of the engine's value; a slot
            // that already holds what is read (a Null, a kept text it
            // shares) is left as it is; the rest typed as Stmt::value types
            // it.
            sqlite3_value* const read = sqlite3_column_value(raw, at);
            const int storage = sqlite3_value_type(read);
            if (storage == SQLITE_NULL) {
                if (!slot.isNull())
                    slot = Value();
                continue;
            }
            if (isTextType(type) && storage == SQLITE_TEXT) {
                // The text's bytes, decoded only when it is not kept (as Stmt::value decodes it).
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(read));
                const QByteArrayView bytes(p, sqlite3_value_bytes(read));
                CursorState::NarrowRead::RecentTexts& recent = n.recentTexts[col];
                if (bytes.size() <= recent.kLongest && recent.kept()) {
                    const Value& kept = recent.text(bytes);
                    const QString* had = slot.textPtr();
                    if (!had || !had->data_ptr().isSharedWith(kept.textPtr()->data_ptr()))
                        slot = kept;
                    continue;
                }
                slot = Value(QString::fromUtf8(bytes));
                continue;
            }
            slot = detail::typedValue(read, type);
        }
    }
    n.chunkRowids = std::move(rowids);
    n.chunkAt = 0;
    n.chunkData = version;
    n.chunkRows = std::min(CursorState::NarrowRead::kChunkRows, n.chunkRows * 2);
    return true;
}

// The current row's value of a field the narrow read names, or null when it
// names none such (the caller reads the whole row). A step forward from the
// row read last is served from the chunk read ahead, or reads the next one.
const Value* narrowValue(CursorState& c, const detail::TableMeta& m, int ordinal) {
    narrowResolve(c, m);
    CursorState::NarrowRead& n = c.narrow;
    const int column = n.columnOf[static_cast<size_t>(ordinal)];
    if (column < 0)
        return nullptr;
    if (c.where_ != Where::Row)
        err::raise(c.where_ == Where::Gone ? c.goneError : err::NoCurrentRecord);
    const quint64 version = detail::rowDataVersion(c);
    if (c.cacheRowid == c.rowid && c.cacheData == version) // the whole row is at hand
        return &c.cache[static_cast<size_t>(ordinal)];
    if (n.rowid == c.rowid && n.data == version)
        return &n.values[static_cast<size_t>(column)];
    if (n.hitRow && n.hitRowid == c.rowid && n.hitData == version && n.lastSlot == c.slot &&
        n.lastKeyset == c.keyset.get())
        return &n.hitRow[column];
    const auto fromChunk = [&](size_t row) -> const Value* {
        n.chunkAt = row;
        n.lastSlot = c.slot;
        n.lastKeyset = c.keyset.get();
        if (!n.chunkStored[row])
            err::raise(err::RecordDeleted);
        n.hitRow = &n.chunkValues[row * n.ordinals.size()];
        n.hitRowid = c.rowid;
        n.hitData = n.chunkData;
        return &n.hitRow[column];
    };
    if (!n.chunkRowids.empty()) {
        if (n.chunkData == version) {
            for (size_t row = n.chunkAt; row < n.chunkRowids.size(); ++row)
                if (n.chunkRowids[row] == c.rowid)
                    return fromChunk(row);
        } else if (n.chunkAt + 1 < n.chunkRowids.size()) {
            n.chunkRows = 1; // a write left rows of the chunk unread
        }
        n.chunkRowids.clear();
        n.hitRow = nullptr;
    }
    const bool forward = n.lastKeyset == c.keyset.get() && c.slot > n.lastSlot && c.slot - n.lastSlot <= 16;
    n.lastSlot = c.slot;
    n.lastKeyset = c.keyset.get();
    if (forward && mayReadAhead(detail::conn(c))) {
        if (n.chunkRows > 1 && readChunk(c, m, version))
            return fromChunk(0);
        n.chunkRows = 2;
    }
    n.rowid = -1;
    Stmt s = detail::conn(c).prepareKept(n.sql, n.stmt);
    s.bind(1, c.rowid);
    if (!s.step(detail::Ctx::Read, m.name))
        err::raise(err::RecordDeleted);
    n.values.resize(n.ordinals.size());
    for (size_t i = 0; i < n.ordinals.size(); ++i)
        n.values[i] = s.value(static_cast<int>(i), m.fields[static_cast<size_t>(n.ordinals[i])].type);
    n.rowid = c.rowid;
    n.data = version;
    return &n.values[static_cast<size_t>(column)];
}

} // namespace

Value Recordset::value(int ordinal) const { return valueInPlace(ordinal); }

const Value& Recordset::valueInPlace(int ordinal) const {
    CursorState& c = st();
    const auto& m = detail::meta(c);
    if (ordinal < 0 || ordinal >= static_cast<int>(m.fields.size()))
        err::raise(err::ItemNotFound);
    if (c.mode != EditMode::None) {
        const auto at = static_cast<size_t>(ordinal);
        if (!c.bufferRead.empty() && !c.bufferRead[at] && !c.dirty[at])
            completeEditBuffer(c);
        return c.buffer[at];
    }
    if (!c.narrow.names.isEmpty())
        if (const Value* v = narrowValue(c, m, ordinal))
            return *v;
    return detail::currentRow(c)[static_cast<size_t>(ordinal)];
}

void Recordset::setReadFields(const QStringList& names) {
    CursorState& c = st();
    c.narrow = CursorState::NarrowRead{};
    c.narrow.names = names;
}

QStringList Recordset::readFields() const { return st().narrow.names; }

bool Recordset::rowStored() const {
    CursorState& c = st();
    if (c.where_ != Where::Row)
        err::raise(c.where_ == Where::Gone ? c.goneError : err::NoCurrentRecord);
    if (c.mode != EditMode::None)
        return true;
    const auto& m = detail::meta(c);
    try {
        if (!c.narrow.names.isEmpty()) {
            narrowResolve(c, m);
            if (!c.narrow.ordinals.empty()) {
                narrowValue(c, m, c.narrow.ordinals.front());
                return true;
            }
        }
        detail::currentRow(c);
        return true;
    } catch (const platform::Error& e) {
        if (e.number() == err::RecordDeleted)
            return false;
        throw;
    }
}

Value Recordset::value(const QString& name) const { return value(ordinalOf(st(), name)); }

namespace {

// A value of the field's own type that needs no check: stored as it is.
bool storedAsItIs(const Value& v, FieldType t) {
    switch (v.type()) {
    case Value::Type::Boolean:
        return t == FieldType::Boolean;
    case Value::Type::Integer:
        return t == FieldType::Integer;
    case Value::Type::Long:
        return t == FieldType::Long;
    case Value::Type::Double:
        return t == FieldType::Double;
    default:
        return false;
    }
}

// convert(), the date of the text converted last kept with it: a row written
// by an import gives most of its date fields the same text (the date that
// stands for none). Only a text written as a date is kept (a number's
// reading may follow the locale).
std::optional<Value> convertKeepingLastDate(const Value& v, FieldType t, int* error) {
    const QString* text = v.textPtr();
    if (t != FieldType::Date || !text)
        return convert(v, t, error);
    thread_local QString lastText;
    thread_local Value lastDate;
    if (!lastText.isNull() && *text == lastText)
        return lastDate;
    std::optional<Value> cv = convert(v, t, error);
    double written = 0;
    if (cv && platform::ole::parse(*text, written)) {
        lastText = *text;
        lastDate = *cv;
    }
    return cv;
}

void setValueAt(CursorState& c, const detail::TableMeta& m, int ordinal, Value&& v) {
    if (ordinal < 0 || ordinal >= static_cast<int>(m.fields.size()))
        err::raise(err::ItemNotFound);
    if (c.mode == EditMode::None)
        err::raise(err::UpdateWithoutEdit);
    const FieldInfo& f = m.fields[static_cast<size_t>(ordinal)];
    auto checkText = [&f](const QString& t) {
        if (f.type == FieldType::Text && t.size() > f.size)
            err::raise(err::FieldTooSmall);
        if (t.isEmpty() && !f.allowZeroLength)
            err::raise(err::ZeroLength, f.name);
    };
    if (const QString* text = v.textPtr(); text && isTextType(f.type)) {
        // A text for a text field: stored as it is.
        checkText(*text);
        c.buffer[static_cast<size_t>(ordinal)] = std::move(v);
    } else if (storedAsItIs(v, f.type)) {
        c.buffer[static_cast<size_t>(ordinal)] = std::move(v);
    } else {
        int error = err::ConversionError;
        std::optional<Value> cv = convertKeepingLastDate(v, f.type, &error);
        if (!cv)
            err::raise(error);
        if (const QString* t = cv->textPtr())
            checkText(*t);
        c.buffer[static_cast<size_t>(ordinal)] = std::move(*cv);
    }
    c.dirty[static_cast<size_t>(ordinal)] = true;
}

} // namespace

void Recordset::setValue(int ordinal, const Value& v) { setValue(ordinal, Value(v)); }

void Recordset::setValue(int ordinal, Value&& v) {
    CursorState& c = st();
    setValueAt(c, detail::meta(c), ordinal, std::move(v));
}

void Recordset::setValue(const QString& name, const Value& v) { setValue(name, Value(v)); }

void Recordset::setValue(const QString& name, Value&& v) {
    CursorState& c = st();
    const int ordinal = ordinalOf(c, name);
    setValueAt(c, *c.meta, ordinal, std::move(v));
}

} // namespace dao
