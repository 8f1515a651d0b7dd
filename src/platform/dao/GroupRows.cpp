// Questions about a table's rows answered by SQLite in one statement each:
// whether any row meets a filter, and grouped counts; and one field set on
// the rows a filter selects.
#include "platform/dao/Database.h"

#include "platform/dao/Errors.h"
#include "platform/dao/detail/State.h"

#include <sqlite3.h>

#include <climits>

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

} // namespace

bool Database::hasRows(const QString& table, const QString& filter) {
    Connection& k = st().live();
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    QString sql = QStringLiteral("SELECT 1 FROM ") + detail::quoteIdent(m->name);
    std::vector<jet::SqlParam> params;
    if (!filter.trimmed().isEmpty()) {
        const jet::Sql& where = k.criteria(*m, filter);
        sql += QStringLiteral(" WHERE ") + where.text;
        params = where.params;
    }
    detail::Stmt s = k.prepare(sql + QStringLiteral(" LIMIT 1"));
    s.bindAll(params);
    return s.step(Ctx::Read, m->name);
}

qint64 Database::setFieldWhere(const QString& table, const QString& filter, const QString& field, const Value& value) {
    Connection& k = st().live();
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    const int ordinal = m->fieldIndex(field);
    if (ordinal < 0)
        err::raise(err::ItemNotFound, field);
    const FieldInfo& f = m->fields[static_cast<size_t>(ordinal)];
    int error = err::ConversionError;
    const std::optional<Value> stored = convert(value, f.type, &error);
    if (!stored)
        err::raise(error);
    if (f.type == FieldType::Text && stored->toString().size() > f.size)
        err::raise(err::FieldTooSmall);
    // The filter's literals are ?1..?n; the value follows them.
    std::vector<jet::SqlParam> params;
    QString where;
    if (!filter.trimmed().isEmpty()) {
        const jet::Sql& criteria = k.criteria(*m, filter);
        where = QStringLiteral(" WHERE ") + criteria.text;
        params = criteria.params;
    }
    const int valueParam = static_cast<int>(params.size()) + 1;
    const QString sql = QStringLiteral("UPDATE ") + detail::quoteIdent(m->name) + QStringLiteral(" SET ") +
                        detail::quoteIdent(f.name) + QStringLiteral("=?") + QString::number(valueParam) + where;
    qint64 changed = 0;
    detail::atomically(k, Ctx::Write, [&] {
        detail::Stmt s = k.prepare(sql, Ctx::Write);
        s.bindAll(params, 1);
        s.bind(valueParam, *stored);
        s.run(Ctx::Write, m->name);
        changed = k.changes();
    });
    k.dataChanged();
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

} // namespace dao
