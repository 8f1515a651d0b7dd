// Editing through a recordset: the edit buffer, Update, Delete and field access.
#include "platform/dao/Recordset.h"

#include "platform/dao/Errors.h"
#include "platform/dao/detail/State.h"

#include <algorithm>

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
}

// The row as this recordset last read or wrote it, while nothing has been
// written to its table since through the connection; null otherwise.
const std::vector<Value>* cachedRow(CursorState& c) {
    const bool valid = c.cacheRowid == c.rowid && c.cacheStamp == detail::rowStamp(c) &&
                       c.cache.size() == detail::meta(c).fields.size();
    return valid ? &c.cache : nullptr;
}

int ordinalOf(CursorState& c, const QString& name) {
    const int i = detail::meta(c).fieldIndex(name);
    if (i < 0)
        err::raise(err::ItemNotFound);
    return i;
}

} // namespace

EditMode Recordset::editMode() const { return st().mode; }

void Recordset::edit() {
    CursorState& c = st();
    requireWritable(c);
    requireRow(c);
    detail::meta(c);
    if (const std::vector<Value>* row = cachedRow(c)) {
        // Read since the last write: the buffer starts from that reading.
        c.buffer = *row;
        c.dirty.assign(c.buffer.size(), false);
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
        Stmt s = k.prepare(m.insertSql, detail::Ctx::Write);
        s.bind(1, k.rowidFloor(m.name));
        for (size_t i = 0; i < c.buffer.size(); ++i)
            s.bind(static_cast<int>(i) + 2, c.buffer[i]);
        s.run(detail::Ctx::Write, m.name);
        written = k.lastInsertRowid();
        k.noteRowid(m.name, written);
        k.tableRowsChanged(m.name);
        k.rowsAdded(m.name, 1);
        c.keyset->append(written);
    } else {
        requireRow(c);
        written = c.rowid;
        QString sets;
        sets.reserve(static_cast<qsizetype>(std::count(c.dirty.begin(), c.dirty.end(), true)) * 40);
        int n = 1;
        for (size_t i = 0; i < c.dirty.size(); ++i) {
            if (!c.dirty[i])
                continue;
            if (!sets.isEmpty())
                sets += QLatin1Char(',');
            sets += m.quotedNames[static_cast<qsizetype>(i)];
            sets += QStringLiteral("=?");
            sets += QString::number(++n);
        }
        if (sets.isEmpty()) { // nothing changed: just make sure the row is still there
            std::vector<Value> probe;
            if (!detail::readRow(c, written, probe, detail::Ctx::Write))
                err::raise(err::RecordDeleted);
        } else {
            Stmt s = k.prepare(QStringLiteral("UPDATE ") + detail::quoteIdent(m.name) + QStringLiteral(" SET ") + sets +
                                   QStringLiteral(" WHERE rowid=?1"),
                               detail::Ctx::Write);
            s.bind(1, written);
            n = 1;
            for (size_t i = 0; i < c.dirty.size(); ++i)
                if (c.dirty[i])
                    s.bind(++n, c.buffer[i]);
            s.run(detail::Ctx::Write, m.name);
            if (k.changes() == 0)
                err::raise(err::RecordDeleted);
            k.tableDataChanged(m.name);
        }
    }
    c.lastModified = written;
    if (mode == EditMode::Edit) {
        // The row now holds the buffer's values, converted to the fields'
        // types as a reading gives them: kept as this recordset's reading.
        c.cache = std::move(c.buffer);
        c.cacheRowid = written;
        c.cacheStamp = detail::rowStamp(c);
    }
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
    k.deletingOneRow = true;
    try {
        s.run(detail::Ctx::Write, m.name);
    } catch (...) {
        k.deletingOneRow = false;
        throw;
    }
    k.deletingOneRow = false;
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

Value Recordset::value(int ordinal) const {
    CursorState& c = st();
    const auto& m = detail::meta(c);
    if (ordinal < 0 || ordinal >= static_cast<int>(m.fields.size()))
        err::raise(err::ItemNotFound);
    if (c.mode != EditMode::None)
        return c.buffer[static_cast<size_t>(ordinal)];
    return detail::currentRow(c)[static_cast<size_t>(ordinal)];
}

Value Recordset::value(const QString& name) const { return value(ordinalOf(st(), name)); }

void Recordset::setValue(int ordinal, const Value& v) {
    CursorState& c = st();
    const auto& m = detail::meta(c);
    if (ordinal < 0 || ordinal >= static_cast<int>(m.fields.size()))
        err::raise(err::ItemNotFound);
    if (c.mode == EditMode::None)
        err::raise(err::UpdateWithoutEdit);
    const FieldInfo& f = m.fields[static_cast<size_t>(ordinal)];
    int error = err::ConversionError;
    std::optional<Value> cv = convert(v, f.type, &error);
    if (!cv)
        err::raise(error);
    if (cv->type() == Value::Type::Text) {
        const QString t = cv->toString();
        if (f.type == FieldType::Text && t.size() > f.size)
            err::raise(err::FieldTooSmall);
        if (t.isEmpty() && !f.allowZeroLength)
            err::raise(err::ZeroLength, f.name);
    }
    c.buffer[static_cast<size_t>(ordinal)] = std::move(*cv);
    c.dirty[static_cast<size_t>(ordinal)] = true;
}

void Recordset::setValue(const QString& name, const Value& v) { setValue(ordinalOf(st(), name), v); }

} // namespace dao
