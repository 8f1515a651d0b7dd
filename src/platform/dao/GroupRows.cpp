// Questions about a table's rows answered by SQLite in one statement each:
// whether any row meets a filter, a field's largest value, grouped counts
// and the selected rows' fields one row at a time; and one field set on the
// rows a filter selects.
#include "platform/dao/Database.h"

#include "platform/dao/Collation.h"
#include "platform/dao/Errors.h"
#include "platform/dao/detail/State.h"

#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>

namespace dao {

using detail::Connection;
using detail::Ctx;

namespace {

// An expression's value as SQLite gives it.
Value untypedValue(const detail::Stmt& s, int col) {
    switch (s.type(col)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: {
        const qint64 n = s.int64(col);
        return n >= INT_MIN && n <= INT_MAX ? Value(static_cast<int>(n)) : Value(static_cast<double>(n));
    }
    case SQLITE_FLOAT: return Value(s.real(col));
    default: return Value(s.text(col));
    }
}

// The table's description: 3078 when there is no such table.
std::shared_ptr<const detail::TableMeta> knownTable(Connection& k, const QString& table) {
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    return m;
}

// One of the table's fields: 3265 when it has no such field.
const FieldInfo& knownField(const detail::TableMeta& m, const QString& field) {
    const int ordinal = m.fieldIndex(field);
    if (ordinal < 0)
        err::raise(err::ItemNotFound, field);
    return m.fields[static_cast<size_t>(ordinal)];
}

// The statement's column list of the named fields ("1" for none), each
// checked as knownField does, their types in the same order.
QString selectedFields(const detail::TableMeta& m, const QStringList& fields, std::vector<FieldType>& types) {
    QStringList columns;
    types.clear();
    for (const QString& name : fields) {
        const FieldInfo& f = knownField(m, name);
        columns << detail::quoteIdent(f.name);
        types.push_back(f.type);
    }
    return columns.isEmpty() ? QStringLiteral("1") : columns.join(QLatin1Char(','));
}

// A value as the field stores it; a value the field cannot take raises the
// conversion's error, a text too long for it FieldTooSmall.
Value storedValue(const FieldInfo& f, const Value& value) {
    int error = err::ConversionError;
    std::optional<Value> stored = convert(value, f.type, &error);
    if (!stored)
        err::raise(error);
    if (f.type == FieldType::Text && stored->toString().size() > f.size)
        err::raise(err::FieldTooSmall);
    return std::move(*stored);
}

// A statement of setFieldWhere's kind (one field set on rows of the table),
// run inside the caller's transaction: the keysets read in parts whose
// order reads the field are read first; the others stay to be read (the
// statement moves no row in theirs).
void runFieldSet(Connection& k, detail::Stmt& s, const QString& table, const QString& field) {
    k.beforeRowsUpdated(table, {field});
    k.runOwnRowWrite(s, table);
}

// A filter's translation as a statement's terms (none for an empty filter),
// its literals as the parameters ?1..?n.
struct FilterTerms {
    QString text;
    std::vector<jet::SqlParam> params;
};

FilterTerms filterTermsOf(Connection& k, const detail::TableMeta& m, const QString& filter, const QString& before,
                          const QString& after) {
    if (filter.trimmed().isEmpty())
        return {};
    const jet::Sql& criteria = k.criteria(m, filter);
    return {before + criteria.text + after, criteria.params};
}

} // namespace

bool Database::hasRows(const QString& table, const QString& filter) {
    Connection& k = st().live();
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    const FilterTerms where = filterTermsOf(k, *m, filter, QStringLiteral(" WHERE "), QString());
    detail::Stmt s = k.prepare(QStringLiteral("SELECT 1 FROM ") + detail::quoteIdent(m->name) + where.text +
                               QStringLiteral(" LIMIT 1"));
    s.bindAll(where.params);
    return s.step(Ctx::Read, m->name);
}

std::optional<std::vector<Value>> Database::firstRow(const QString& table, const QString& filter, const QString& sort,
                                                    const QStringList& fields) {
    Connection& k = st().live();
    const auto m = knownTable(k, table);
    // The statement's parts but the filter's, kept for an order without
    // parameters of its own (their numbers follow the filter's).
    const QChar gap(0x1f);
    const QString key = m->name.toLower() + gap + sort + gap + fields.join(gap);
    QHash<QString, Connection::RowQueryShape>& shapes = k.rowQueryShapes();
    const auto kept = shapes.constFind(key);
    const bool known = kept != shapes.constEnd();
    Connection::RowQueryShape shape;
    if (!known)
        shape.head = QStringLiteral("SELECT ") + selectedFields(*m, fields, shape.types) + QStringLiteral(" FROM ") +
                     detail::quoteIdent(m->name);
    FilterTerms where = filterTermsOf(k, *m, filter, QStringLiteral(" WHERE "), QString());
    if (!known && !sort.trimmed().isEmpty())
        shape.order = jet::translateOrder(sort, detail::TableSchema(*m), static_cast<int>(where.params.size()) + 1);
    const Connection::RowQueryShape& used = known ? *kept : shape;
    const std::vector<FieldType>& types = used.types;
    QString sql = used.head + where.text + QStringLiteral(" ORDER BY ");
    if (!sort.trimmed().isEmpty()) {
        sql += used.order.text + QStringLiteral(", ");
        where.params.insert(where.params.end(), used.order.params.begin(), used.order.params.end());
    }
    sql += QStringLiteral("rowid LIMIT 1");
    detail::Stmt s = k.prepare(sql);
    s.bindAll(where.params);
    std::optional<std::vector<Value>> values;
    if (s.step(Ctx::Read, m->name)) {
        values.emplace();
        values->reserve(types.size());
        for (size_t i = 0; i < types.size(); ++i)
            values->push_back(s.value(static_cast<int>(i), types[i]));
    }
    if (!known && shape.order.params.empty()) {
        if (shapes.size() >= 512)
            shapes.clear();
        shapes.insert(key, std::move(shape));
    }
    return values;
}

Value Database::greatest(const QString& table, const QString& field) {
    Connection& k = st().live();
    const auto m = knownTable(k, table);
    const FieldInfo& f = knownField(*m, field);
    detail::Stmt s = k.prepare(QStringLiteral("SELECT MAX(") + detail::quoteIdent(f.name) + QStringLiteral(") FROM ") +
                               detail::quoteIdent(m->name));
    return s.step(Ctx::Read, m->name) ? s.value(0, f.type) : Value();
}

qint64 Database::setFieldWhere(const QString& table, const QString& filter, const QString& field, const Value& value) {
    Connection& k = st().live();
    const auto m = knownTable(k, table);
    const FieldInfo& f = knownField(*m, field);
    const Value stored = storedValue(f, value);
    // The filter's literals are ?1..?n; the value follows them.
    const FilterTerms filterTerms = filterTermsOf(k, *m, filter, QStringLiteral(" WHERE "), QString());
    const int valueParam = static_cast<int>(filterTerms.params.size()) + 1;
    const QString sql = QStringLiteral("UPDATE ") + detail::quoteIdent(m->name) + QStringLiteral(" SET ") +
                        detail::quoteIdent(f.name) + QStringLiteral("=?") + QString::number(valueParam) +
                        filterTerms.text;
    qint64 changed = 0;
    detail::atomically(k, Ctx::Write, [&] {
        detail::Stmt s = k.prepare(sql, Ctx::Write);
        s.bindAll(filterTerms.params, 1);
        s.bind(valueParam, stored);
        runFieldSet(k, s, m->name, f.name);
        changed = k.changes();
    });
    k.dataChanged();
    return changed;
}

qint64 Database::deleteWhere(const QString& table, const QString& filter) {
    Connection& k = st().live();
    const auto m = knownTable(k, table);
    const FilterTerms filterTerms = filterTermsOf(k, *m, filter, QStringLiteral(" WHERE "), QString());
    const QString sql = QStringLiteral("DELETE FROM ") + detail::quoteIdent(m->name) + filterTerms.text;
    qint64 deleted = 0;
    detail::atomically(k, Ctx::Write, [&] {
        detail::Stmt s = k.prepare(sql, Ctx::Write);
        s.bindAll(filterTerms.params, 1);
        s.run(Ctx::Write, m->name);
        deleted = k.changes();
    });
    k.dataChanged();
    return deleted;
}

namespace {

// setFieldWhereKeyIn keeps its keys, and the rowids of the rows that hold
// them (setFieldWhereRowidIn the rowids it is given), in tables of the connection's own (temporary: never in the file,
// never listed), the keys under the text collation so that SQLite finds a
// row's key among them as the filters compare text. Statements on them go
// to SQLite directly: they change nothing of the file, so the keysets not
// read yet and the writes failing on demand are not concerned.
constexpr const char* kDropKeys = "DROP TABLE IF EXISTS temp.\"dao_keys\"; DROP TABLE IF EXISTS temp.\"dao_rows\"";

void execOnConnection(Connection& k, const QString& sql) {
    const int rc = sqlite3_exec(k.db(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        k.fail(sqlite3_extended_errcode(k.db()), Ctx::Write);
}

// The least and the greatest value of a one-row query of two columns
// (first > last when they are Null).
std::pair<qint64, qint64> rangeOf(Connection& k, const QString& sql) {
    std::pair<qint64, qint64> range{1, 0};
    sqlite3_stmt* s = nullptr;
    const QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(k.db(), u.constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
        range = {sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)};
    rc = rc == SQLITE_OK ? sqlite3_finalize(s) : (sqlite3_finalize(s), rc);
    if (rc != SQLITE_OK)
        k.fail(sqlite3_extended_errcode(k.db()), Ctx::Read);
    return range;
}

// The least and the greatest rowid of a table (first > last when it has no
// rows). Each is a query of its own: SQLite finds a lone MIN or MAX of the
// rowid at one end of the table's tree, but reads the whole table for the two
// together.
std::pair<qint64, qint64> rowidRangeOf(Connection& k, const QString& table) {
    const QString from = QStringLiteral(" FROM ") + table + QLatin1Char(')');
    return rangeOf(k, QStringLiteral("SELECT (SELECT MIN(rowid)") + from + QStringLiteral(", (SELECT MAX(rowid)") + from);
}

// The number of rows a counting query finds (its one value).
qint64 countOf(Connection& k, const QString& sql) {
    const std::pair<qint64, qint64> n = rangeOf(k, QStringLiteral("SELECT n, n FROM (") + sql + QLatin1Char(')'));
    return n.first > n.second ? 0 : n.first;
}

// The keys' table filled. When the rows of the keys are a quarter of the
// table's rowid span or more, the pass reads the whole span in rowid order
// and picks them as it goes (`scannedKeyField` set to the key field), each
// row's key looked up in the keys' table: the rowids' table would cost more
// to fill. Otherwise the rowids' table holds the rowids of the rows of
// the keys (found through an index on the key field where there is one). The
// range of the rowids the pass goes over (first > last when there are none).
std::pair<qint64, qint64> keyRows(Connection& k, const QString& table, const QString& keyField,
                                  const QStringList& keys, QString& scannedKeyField) {
    execOnConnection(k, QString::fromLatin1(kDropKeys));
    execOnConnection(k, QStringLiteral("PRAGMA temp.cache_size = -32768"));
    execOnConnection(k, QStringLiteral("CREATE TEMP TABLE \"dao_keys\" (\"k\" TEXT COLLATE ") +
                            QLatin1String(kTextCollation) + QStringLiteral(" PRIMARY KEY) WITHOUT ROWID"));
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(k.db(), "INSERT OR IGNORE INTO temp.\"dao_keys\" VALUES (?1)", -1, &s, nullptr);
    for (qsizetype i = 0; rc == SQLITE_OK && i < keys.size(); ++i) {
        const QByteArray u = keys[i].toUtf8();
        sqlite3_bind_text(s, 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(k.db());
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_OK)
        k.fail(rc, Ctx::Write);
    const QString main = QStringLiteral(" FROM main.") + detail::quoteIdent(table);
    const QString ofKeys = QStringLiteral(" WHERE ") + detail::quoteIdent(keyField) +
                           QStringLiteral(" IN (SELECT \"k\" FROM temp.\"dao_keys\")");
    const std::pair<qint64, qint64> span = rowidRangeOf(k, QStringLiteral("main.") + detail::quoteIdent(table));
    if (span.first > span.second)
        return span;
    // (Counted no further than the quarter: a large table's count is then cheap.)
    const qint64 quarter = std::max<qint64>(1, (span.second - span.first + 1) / 4);
    if (countOf(k, QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1") + main + ofKeys + QStringLiteral(" LIMIT ") +
                       QString::number(quarter) + QLatin1Char(')')) >= quarter) {
        scannedKeyField = keyField;
        return span;
    }
    execOnConnection(k, QStringLiteral("CREATE TEMP TABLE \"dao_rows\" (\"r\" INTEGER PRIMARY KEY)"));
    execOnConnection(k, QStringLiteral("INSERT INTO temp.\"dao_rows\" SELECT rowid") + main + ofKeys);
    return rowidRangeOf(k, QStringLiteral("temp.\"dao_rows\""));
}

// The rowids' table filled with the rowids given; their range (first > last
// when there are none).
std::pair<qint64, qint64> listedRows(Connection& k, const std::vector<qint64>& rowids) {
    execOnConnection(k, QString::fromLatin1(kDropKeys));
    execOnConnection(k, QStringLiteral("PRAGMA temp.cache_size = -32768"));
    execOnConnection(k, QStringLiteral("CREATE TEMP TABLE \"dao_rows\" (\"r\" INTEGER PRIMARY KEY)"));
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(k.db(), "INSERT OR IGNORE INTO temp.\"dao_rows\" VALUES (?1)", -1, &s, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < rowids.size(); ++i) {
        sqlite3_bind_int64(s, 1, rowids[i]);
        rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(k.db());
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_OK)
        k.fail(rc, Ctx::Write);
    if (rowids.empty())
        return {1, 0};
    const auto [least, most] = std::minmax_element(rowids.begin(), rowids.end());
    return {*least, *most};
}

} // namespace

qint64 Database::setFieldWhereKeyIn(const QString& table, const QString& keyField, const QStringList& keys,
                                    const QString& filter, const QString& field, const Value& value,
                                    const std::function<bool()>& between, qint64 sliceRowids) {
    QString name, keyName;
    {
        Connection& k = st().live();
        const auto m = knownTable(k, table);
        const FieldInfo& key = knownField(*m, keyField);
        if (key.type != FieldType::Text)
            err::raise(err::InvalidArgument, keyField);
        storedValue(knownField(*m, field), value);
        name = m->name;
        keyName = key.name;
    }
    if (keys.isEmpty())
        return 0;
    return setFieldOfListedRows(name, filter, field, value, between, sliceRowids, [&](Connection& k, QString& scanned) {
        return keyRows(k, name, keyName, keys, scanned);
    });
}

qint64 Database::setFieldWhereRowidIn(const QString& table, const std::vector<qint64>& rowids, const QString& field,
                                      const Value& value, const std::function<bool()>& between, qint64 sliceRowids) {
    QString name;
    {
        Connection& k = st().live();
        const auto m = knownTable(k, table);
        storedValue(knownField(*m, field), value);
        name = m->name;
    }
    if (rowids.empty())
        return 0;
    return setFieldOfListedRows(name, QString(), field, value, between, sliceRowids,
                                [&](Connection& k, QString&) { return listedRows(k, rowids); });
}

qint64 Database::setFieldOfListedRows(const QString& name, const QString& filter, const QString& field,
                                      const Value& value, const std::function<bool()>& between, qint64 sliceRowids,
                                      const std::function<std::pair<qint64, qint64>(detail::Connection&, QString&)>& list) {
    sliceRowids = std::max<qint64>(sliceRowids, 1);
    // (The keys and rowids go with the pass, also when it fails, if the file
    // is still open.)
    const auto dropKeys = qScopeGuard([this] {
        try {
            if (isOpen()) {
                sqlite3_exec(st().live().db(), kDropKeys, nullptr, nullptr, nullptr);
            }
        } catch (const std::exception&) {
        }
    });
    QString scannedKeyField;
    const auto [first, last] = list(st().live(), scannedKeyField);
    qint64 changed = 0;
    for (qint64 from = first; from <= last; from += sliceRowids) {
        // The table looked up again after every pause: whoever ran meanwhile
        // may have changed or closed the file.
        Connection& k = st().live();
        const auto m = knownTable(k, name);
        const FieldInfo& f = knownField(*m, field);
        const Value stored = storedValue(f, value);
        // The filter's literals are ?1..?n; the value and the slice's bounds
        // follow them. The table is read by rowid only, in the rowids' order:
        // the slice's rows listed in the rowids' table, or each row of the
        // slice that meets the filter looked up among the keys. (No function
        // in the statement: SQLite takes a statement that calls one as
        // possibly failing part way and would keep the old image of every
        // page it changes, to undo it.)
        const FilterTerms filterTerms = filterTermsOf(k, *m, filter, QStringLiteral(" AND ("), QStringLiteral(")"));
        const int valueParam = static_cast<int>(filterTerms.params.size()) + 1;
        const QString lower = QStringLiteral("?") + QString::number(valueParam + 1);
        const QString upper = QStringLiteral("?") + QString::number(valueParam + 2);
        const QString rows =
            scannedKeyField.isEmpty()
                ? QStringLiteral("rowid IN (SELECT \"r\" FROM temp.\"dao_rows\" WHERE \"r\" >= ") + lower +
                      QStringLiteral(" AND \"r\" < ") + upper + QLatin1Char(')') + filterTerms.text
                : QStringLiteral("rowid >= ") + lower + QStringLiteral(" AND rowid < ") + upper + filterTerms.text +
                      QStringLiteral(" AND ") + detail::quoteIdent(scannedKeyField) +
                      QStringLiteral(" IN (SELECT \"k\" FROM temp.\"dao_keys\")");
        const QString sql = QStringLiteral("UPDATE ") + detail::quoteIdent(m->name) + QStringLiteral(" NOT INDEXED SET ") +
                            detail::quoteIdent(f.name) + QStringLiteral("=?") + QString::number(valueParam) +
                            QStringLiteral(" WHERE ") + rows;
        // The slice is one statement, whole or not at all by itself: SQLite
        // undoes a statement that fails part way, or the whole transaction
        // for a failure of the file or of memory (as it would also through
        // a savepoint). A savepoint of ours inside the caller's transaction
        // would make SQLite keep the old image of every page the slice
        // changes.
        try {
            detail::Stmt s = k.prepare(sql, Ctx::Write);
            s.bindAll(filterTerms.params, 1);
            s.bind(valueParam, stored);
            s.bind(valueParam + 1, from);
            s.bind(valueParam + 2, from + sliceRowids);
            runFieldSet(k, s, m->name, f.name);
            changed += k.changes();
        } catch (...) {
            k.schemaChanged(); // (the transaction may be gone, and with it what it changed)
            throw;
        }
        k.dataChanged();
        if (from + sliceRowids <= last && between && !between())
            break;
    }
    return changed;
}

std::vector<GroupRow> Database::groupRows(const QString& table, const QString& filter, const QStringList& keyFields,
                                          const QStringList& keyExpressions, const QStringList& extremeExpressions) {
    Connection& k = st().live();
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    const auto fieldOf = [&m](const QString& name) -> const FieldInfo& {
        const int i = m->fieldIndex(name);
        if (i < 0)
            err::raise(err::ItemNotFound, name);
        return m->fields[static_cast<size_t>(i)];
    };

    std::vector<jet::SqlParam> params;
    QStringList keys, select;
    std::vector<FieldType> keyTypes;
    for (const QString& name : keyFields) {
        const FieldInfo& f = fieldOf(name);
        keys << detail::quoteIdent(f.name);
        keyTypes.push_back(f.type);
    }
    for (const QString& expression : keyExpressions) {
        const jet::Sql sql =
            jet::translateOrder(expression, detail::TableSchema(*m), static_cast<int>(params.size()) + 1);
        if (sql.keys.size() != 1)
            err::raise(err::InvalidArgument, expression);
        keys << sql.keys.front().text;
        params.insert(params.end(), sql.params.begin(), sql.params.end());
    }
    select = keys;
    select << QStringLiteral("COUNT(*)");
    for (const QString& expression : extremeExpressions) {
        const jet::Sql sql =
            jet::translateOrder(expression, detail::TableSchema(*m), static_cast<int>(params.size()) + 1);
        if (sql.keys.size() != 1)
            err::raise(err::InvalidArgument, expression);
        select << QStringLiteral("MIN(") + sql.keys.front().text + QLatin1Char(')')
               << QStringLiteral("MAX(") + sql.keys.front().text + QLatin1Char(')');
        params.insert(params.end(), sql.params.begin(), sql.params.end());
    }
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  detail::quoteIdent(m->name);
    if (!filter.trimmed().isEmpty()) {
        const jet::Sql where = k.criteria(*m, filter);
        sql += QStringLiteral(" WHERE ") + detail::shiftParams(where.text, static_cast<int>(params.size()));
        params.insert(params.end(), where.params.begin(), where.params.end());
    }
    if (!keys.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", "));

    std::vector<GroupRow> rows;
    detail::Stmt s = k.prepare(sql);
    s.bindAll(params);
    const int fieldKeys = static_cast<int>(keyTypes.size());
    const int allKeys = static_cast<int>(keys.size());
    while (s.step(Ctx::Read, m->name)) {
        GroupRow row;
        for (int i = 0; i < allKeys; ++i)
            row.keys.push_back(i < fieldKeys ? s.value(i, keyTypes[static_cast<size_t>(i)]) : untypedValue(s, i));
        row.count = s.int64(allKeys);
        for (int e = 0; e < static_cast<int>(extremeExpressions.size()); ++e) {
            row.least.push_back(untypedValue(s, allKeys + 1 + 2 * e));
            row.greatest.push_back(untypedValue(s, allKeys + 2 + 2 * e));
        }
        if (row.count > 0)
            rows.push_back(std::move(row));
    }
    return rows;
}

qint64 Database::eachRow(const QString& table, const QString& filter, const QStringList& fields,
                         const std::function<bool(const std::vector<Value>& values)>& take, const QString& index) {
    Connection& k = st().live();
    const auto m = knownTable(k, table);
    QString through;
    if (!index.isEmpty()) {
        const IndexInfo* idx = m->index(index);
        if (!idx || idx->key != IndexKey::Value || !idx->onlyValue.isEmpty())
            err::raise(err::NoIndex, index);
        through = QStringLiteral(" INDEXED BY ") + detail::quoteIdent(detail::indexSqlName(m->name, idx->name));
    }
    std::vector<FieldType> types;
    const QString columns = selectedFields(*m, fields, types);
    const FilterTerms where = filterTermsOf(k, *m, filter, QStringLiteral(" WHERE "), QString());
    detail::Stmt s = k.prepare(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                               detail::quoteIdent(m->name) + through + where.text);
    s.bindAll(where.params);
    // One vector for every row: its texts are replaced, not reallocated.
    std::vector<Value> values(types.size());
    qint64 given = 0;
    while (s.step(Ctx::Read, m->name)) {
        for (int c = 0; c < static_cast<int>(types.size()); ++c)
            values[static_cast<size_t>(c)] = s.value(c, types[static_cast<size_t>(c)]);
        ++given;
        if (!take(values))
            break;
    }
    return given;
}

} // namespace dao

namespace dao {

namespace {

// The statements of one walk over an index from group to group, made once per
// pattern of Null keys.
class GroupWalk {
public:
    GroupWalk(Connection& k, const detail::TableMeta& m, const IndexInfo& index, int keyCount)
        : k_(k), keyCount_(keyCount) {
        for (const QString& name : index.fields) {
            const int i = m.fieldIndex(name);
            if (i < 0)
                err::raise(err::ItemNotFound, name);
            columns_ << detail::quoteIdent(m.fields[static_cast<size_t>(i)].name);
            types_.push_back(m.fields[static_cast<size_t>(i)].type);
        }
        from_ = QStringLiteral("SELECT ") + columns_.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                detail::quoteIdent(m.name) + QStringLiteral(" INDEXED BY ") +
                detail::quoteIdent(detail::indexSqlName(m.name, index.name)) + QStringLiteral(" WHERE ") +
                columns_[0] + QStringLiteral("=?1");
    }

    FieldType type(int column) const { return types_[static_cast<size_t>(column)]; }
    int columnCount() const { return static_cast<int>(types_.size()); }

    // The last entry of the last group, or (given a group's keys) of the
    // group before it; false when there is none.
    bool step(const Value& lead, const std::vector<Value>* keys, std::vector<Value>& row) {
        const quint64 slot = keys ? nullPattern(*keys) : ~quint64(0);
        auto it = statements_.find(slot);
        if (it == statements_.end()) {
            const QString sql = keys ? before(*keys) : from_ + orderFrom(1) + QStringLiteral(" LIMIT 1");
            if (sql.isEmpty())
                return false; // every key Null: nothing sorts before the group
            it = statements_.emplace(slot, k_.prepare(sql)).first;
        }
        detail::Stmt& s = it->second;
        s.bind(1, lead);
        if (keys)
            bindKeys(s, *keys);
        return fetch(s, row);
    }

    // The last entry of the group whose field after the keys is below the
    // bound (Null sorting before every value); false when there is none.
    bool below(const Value& lead, const std::vector<Value>& keys, const Value& bound, std::vector<Value>& row) {
        const quint64 pattern = nullPattern(keys);
        auto it = belowStatements_.find(pattern);
        if (it == belowStatements_.end()) {
            QString group = from_;
            for (int i = 0; i < keyCount_; ++i)
                group += QStringLiteral(" AND ") + columns_[i + 1] +
                         (keys[static_cast<size_t>(i)].isNull() ? QStringLiteral(" IS NULL")
                                                                : QStringLiteral("=?") + QString::number(i + 2));
            const QString& column = columns_[keyCount_ + 1];
            const QString sql = QStringLiteral("SELECT * FROM (") + group + QStringLiteral(" AND ") + column +
                                QStringLiteral("<?") + QString::number(keyCount_ + 2) + orderFrom(keyCount_ + 1) +
                                QStringLiteral(" LIMIT 1) UNION ALL SELECT * FROM (") + group + QStringLiteral(" AND ") +
                                column + QStringLiteral(" IS NULL") + orderFrom(keyCount_ + 2) +
                                QStringLiteral(" LIMIT 1) LIMIT 1");
            it = belowStatements_.emplace(pattern, k_.prepare(sql)).first;
        }
        detail::Stmt& s = it->second;
        s.bind(1, lead);
        bindKeys(s, keys);
        s.bind(keyCount_ + 2, bound);
        return fetch(s, row);
    }

private:
    // The keys that are Null, one bit each (a statement per pattern).
    quint64 nullPattern(const std::vector<Value>& keys) const {
        quint64 pattern = 0;
        for (int i = 0; i < keyCount_; ++i)
            if (keys[static_cast<size_t>(i)].isNull())
                pattern |= quint64(1) << i;
        return pattern;
    }

    void bindKeys(detail::Stmt& s, const std::vector<Value>& keys) const {
        for (int i = 0; i < keyCount_; ++i)
            if (!keys[static_cast<size_t>(i)].isNull())
                s.bind(i + 2, keys[static_cast<size_t>(i)]);
    }

    // The statement's one row, if any, read into row.
    bool fetch(detail::Stmt& s, std::vector<Value>& row) const {
        const bool found = s.step(Ctx::Read);
        if (found) {
            row.resize(types_.size());
            for (int c = 0; c < columnCount(); ++c)
                row[static_cast<size_t>(c)] = s.value(c, types_[static_cast<size_t>(c)]);
        }
        s.reset();
        return found;
    }

    QString orderFrom(int column) const {
        QStringList order;
        for (int c = column; c < columns_.size(); ++c)
            order << columns_[c] + QStringLiteral(" DESC");
        return order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    }

    // The entries before a group in the index's order, nearest first: for
    // each key from the last, the same earlier keys and a smaller one there
    // (Null sorting before every value), tried in turn as one statement.
    QString before(const std::vector<Value>& keys) const {
        QStringList parts;
        for (int level = keyCount_ - 1; level >= 0; --level) {
            if (keys[static_cast<size_t>(level)].isNull())
                continue;
            QString prefix = from_;
            for (int i = 0; i < level; ++i)
                prefix += QStringLiteral(" AND ") + columns_[i + 1] +
                          (keys[static_cast<size_t>(i)].isNull() ? QStringLiteral(" IS NULL")
                                                                 : QStringLiteral("=?") + QString::number(i + 2));
            const QString& column = columns_[level + 1];
            parts << QStringLiteral("SELECT * FROM (") + prefix + QStringLiteral(" AND ") + column +
                         QStringLiteral("<?") + QString::number(level + 2) + orderFrom(level + 1) +
                         QStringLiteral(" LIMIT 1)")
                  << QStringLiteral("SELECT * FROM (") + prefix + QStringLiteral(" AND ") + column +
                         QStringLiteral(" IS NULL") + orderFrom(level + 2) + QStringLiteral(" LIMIT 1)");
        }
        return parts.isEmpty() ? QString() : parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1");
    }

    Connection& k_;
    int keyCount_;
    QStringList columns_;
    std::vector<FieldType> types_;
    QString from_;
    std::map<quint64, detail::Stmt> statements_, belowStatements_;
};

} // namespace

std::vector<std::vector<Value>> Database::lastOfGroups(const QString& table, const QString& index, const Value& value,
                                                       int keyCount, std::vector<double> spanBounds) {
    Connection& k = st().live();
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    const IndexInfo* idx = m->index(index);
    if (!idx || idx->key != IndexKey::Value || !idx->onlyValue.isEmpty())
        err::raise(err::NoIndex, index);
    if (keyCount < 0 || keyCount >= static_cast<int>(idx->fields.size()) || keyCount > 63)
        err::raise(err::InvalidArgument);
    GroupWalk walk(k, *m, *idx, keyCount);
    const std::optional<Value> lead = convert(value, walk.type(0));
    if (!lead)
        err::raise(err::InvalidArgument);
    std::vector<std::vector<Value>> groups;
    std::vector<Value> row;
    if (!spanBounds.empty() && keyCount + 1 >= walk.columnCount())
        err::raise(err::InvalidArgument);
    std::sort(spanBounds.begin(), spanBounds.end());
    if (!walk.step(*lead, nullptr, row))
        return groups;
    for (;;) {
        groups.push_back(row);
        std::vector<Value> keys(row.begin() + 1, row.begin() + 1 + keyCount);
        // The group's spans below the one of its last entry, each by its own
        // last entry: one seek below the bound the entry's span starts at.
        std::vector<Value> spanRow = row;
        for (;;) {
            const Value& at = spanRow[static_cast<size_t>(keyCount + 1)];
            bool numeric = false;
            const double v = at.isNull() ? 0 : at.toDouble(&numeric);
            const auto start = std::upper_bound(spanBounds.begin(), spanBounds.end(), v);
            if (!numeric || start == spanBounds.begin() ||
                !walk.below(*lead, keys, Value(*(start - 1)), spanRow))
                break;
            groups.push_back(spanRow);
        }
        if (!walk.step(*lead, &keys, row))
            break;
    }
    return groups;
}

} // namespace dao
