// Table definitions: fields and indexes, kept in SQLite's schema plus the
// layer's metadata tables so that they read back exactly as defined.
#include "platform/dao/Database.h"

#include "platform/dao/Collation.h"
#include "platform/dao/Errors.h"
#include "platform/dao/detail/State.h"
#include <algorithm>

namespace dao {

using detail::Connection;
using detail::Ctx;
using detail::quoteIdent;
using detail::Stmt;

int storageSize(FieldType t) {
    switch (t) {
    case FieldType::Boolean: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: return 4;
    case FieldType::Single: return 4;
    case FieldType::Double: return 8;
    case FieldType::Date: return 8;
    case FieldType::Text: return 0;
    case FieldType::Memo: return 0;
    }
    // Reached only when t holds a number outside the enumerators above, for example one cast from
    // an int.
    return 0;
}

// The size argument counts only for Text: Text with 20 keeps 20, Text with 0 or a negative size
// gets 50, and Long with 20 gets 4 from storageSize. Attributes keep their default, and empty text
// is allowed for text types only.
FieldInfo FieldInfo::make(const QString& name, FieldType t, int size) {
    FieldInfo f;
    f.name = name;
    f.type = t;
    f.size = t == FieldType::Text ? (size > 0 ? size : 50) : storageSize(t);
    f.allowZeroLength = isTextType(t);
    return f;
}

namespace detail {

// Writes a field's flags beside SQLite's schema.
void storeFieldFlags(Connection& k, const QString& table, const FieldInfo& f, Ctx ctx) {
    // Must come before prepare, since SQLite resolves table names while preparing and would reject
    // a statement on a table that does not exist yet.
    k.ensureMetaTables(ctx);
    Stmt s = k.prepare(QStringLiteral("INSERT OR REPLACE INTO \"_dao_fields\"(tbl, fld, attributes, allow_zero_length) "
                                      "VALUES(?1, ?2, ?3, ?4)"),
                       ctx);
    s.bind(1, table);
    s.bind(2, f.name);
    s.bind(3, static_cast<qint64>(f.attributes));
    s.bind(4, static_cast<qint64>(f.allowZeroLength ? 1 : 0));
    s.run(ctx, table);
}

// Writes the SQL index and then its metadata row as separate statements, so both callers,
// appendIndex and appendTableDef, run it inside atomically. The field list is passed in because a
// table being created has no attached definition to read it from.
void createIndex(Connection& k, const QString& table, const std::vector<FieldInfo>& fields, const IndexInfo& i,
                 Ctx ctx) {
    if (i.name.isEmpty() || i.fields.isEmpty())
        err::raise(err::InvalidArgument);
    const bool partial = !i.onlyValue.isEmpty();
    // A slash key or a partial index takes exactly one field and cannot be unique or primary. Two
    // fields together with an onlyValue, for instance, raise InvalidArgument before any SQL runs.
    if ((i.key != IndexKey::Value || partial) && (i.fields.size() != 1 || i.unique || i.primary))
        err::raise(err::InvalidArgument);
    QStringList cols;
    QString column;
    for (const QString& name : i.fields) {
        // The match ignores case, and the SQL then uses the spelling of the field definition, not
        // the one given in the index.
        const FieldInfo* f = nullptr;
        for (const FieldInfo& fi : fields)
            if (fi.name.compare(name, Qt::CaseInsensitive) == 0)
                f = &fi;
        if (!f)
            err::raise(err::ItemNotFound);
        if ((i.key != IndexKey::Value || partial) && !isTextType(f->type))
            err::raise(err::InvalidArgument);
        column = quoteIdent(f->name);
        // SQLite uses an index for a text comparison only when the collations agree, so each text
        // key names the collation explicitly. Other types get no COLLATE clause.
        cols << slashKeyExpression(i.key, column) +
                    (isTextType(f->type) ? QStringLiteral(" COLLATE ") + QString::fromLatin1(kTextCollation)
                                         : QString());
    }
    // The condition is written as a filter's comparison is (the field with the
    // text collation, "=", the value), so that the engine sees the filter's
    // bound value select the same rows and reads this index.
    QString only;
    if (partial) {
        // SQLite allows no bound parameters in the WHERE of a partial index, so the value becomes
        // a literal with its quotes doubled: O'Neil is written as 'O''Neil'. At this point column
        // holds the index's only field, as the check at the top ensures.
        QString value = i.onlyValue;
        value.replace(QLatin1Char('\''), QStringLiteral("''"));
        only = QStringLiteral(" WHERE ") + column + QStringLiteral(" COLLATE ") +
               QString::fromLatin1(kTextCollation) + QStringLiteral(" = '") + value + QLatin1Char('\'');
    }
    // A primary index is created as UNIQUE even when its unique flag is false. The SQL name is
    // built from table and index name, because SQLite index names are shared by the whole
    // database. Passing all the parts to one arg call keeps a "%1" inside a name or value from
    // being substituted again.
    k.exec(QStringLiteral("CREATE %1INDEX %2 ON %3(%4)%5")
               .arg(i.unique || i.primary ? QStringLiteral("UNIQUE ") : QString(),
                    quoteIdent(indexSqlName(table, i.name)), quoteIdent(table), cols.join(QLatin1Char(',')), only),
           ctx, table);
    k.ensureMetaTables(ctx);
    Stmt s = k.prepare(QStringLiteral("INSERT OR REPLACE INTO \"_dao_indexes\"(tbl, idx, is_primary) VALUES(?1, ?2, ?3)"),
                       ctx);
    s.bind(1, table);
    s.bind(2, i.name);
    s.bind(3, static_cast<qint64>(i.primary ? 1 : 0));
    s.run(ctx, table);
}

// The new column and its flags row belong together, so both are written in one atomic block;
// schemaChanged follows once the block is done.
void addColumn(Connection& k, const QString& table, const FieldInfo& f, Ctx ctx) {
    atomically(k, ctx, [&] {
        k.exec(QStringLiteral("ALTER TABLE ") + quoteIdent(table) + QStringLiteral(" ADD COLUMN ") +
                   columnDefinition(f),
               ctx, table);
        storeFieldFlags(k, table, f, ctx);
    });
    k.schemaChanged();
}

// Recomputes the size by the rules of make, so a Memo given size 100 ends up with 0. The
// attributes and the empty-text flag are copied back afterwards because make replaces them with
// defaults.
FieldInfo normalized(const FieldInfo& in) {
    FieldInfo f = FieldInfo::make(in.name, in.type, in.size);
    f.attributes = in.attributes;
    f.allowZeroLength = in.allowZeroLength;
    return f;
}

} // namespace detail

TableDef::TableDef(const QString& name) : name_(name) {}

// Returns a copy, so changing the result leaves the definition untouched; renameField and
// setAllowZeroLength have to write to fields_ or the file themselves.
std::optional<FieldInfo> TableDef::field(const QString& name) const {
    for (const FieldInfo& f : fields_)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

void TableDef::appendField(const FieldInfo& in) {
    // Trimming serves only this test: a name of blanks is refused, but spaces around a real name
    // are stored as given.
    if (in.name.trimmed().isEmpty() || !isValidFieldType(static_cast<int>(in.type)))
        err::raise(err::InvalidArgument);
    if (field(in.name))
        err::raise(err::DuplicateField, in.name);
    // Done before the branch so that a definition in memory shows the same sizes as an attached
    // one.
    const FieldInfo f = detail::normalized(in);
    if (!db_) {
        fields_.push_back(f);
        return;
    }
    detail::addColumn(db_->live(), name_, f, Ctx::Ddl);
    reload();
}

void TableDef::appendIndex(const IndexInfo& i) {
    for (const IndexInfo& have : indexes_)
        if (have.name.compare(i.name, Qt::CaseInsensitive) == 0)
            err::raise(err::IndexExists);
    // In memory only the index name has been checked. Unknown fields and bad combinations are
    // raised by createIndex, when appendTableDef creates the table.
    if (!db_) {
        indexes_.push_back(i);
        return;
    }
    Connection& k = db_->live();
    detail::atomically(k, Ctx::Ddl, [&] { detail::createIndex(k, name_, fields_, i, Ctx::Ddl); });
    k.schemaChanged();
    reload();
}

void TableDef::deleteIndex(const QString& name) {
    const auto it = std::find_if(indexes_.begin(), indexes_.end(), [&name](const IndexInfo& have) {
        return have.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == indexes_.end())
        err::raise(err::ItemNotFound, name);
    if (!db_) {
        indexes_.erase(it);
        return;
    }
    // The caller's name may differ in case, so the DROP and the metadata delete both use the
    // spelling held in the definition.
    const QString stored = it->name;
    Connection& k = db_->live();
    detail::atomically(k, Ctx::Ddl, [&] {
        k.exec(QStringLiteral("DROP INDEX ") + quoteIdent(detail::indexSqlName(name_, stored)), Ctx::Ddl, name_);
        // Leaves only the lambda; schemaChanged and reload below still run.
        if (!k.hasMetaTables())
            return;
        Stmt s = k.prepare(QStringLiteral("DELETE FROM \"_dao_indexes\" WHERE tbl=?1 AND idx=?2"), Ctx::Ddl);
        s.bind(1, name_);
        s.bind(2, stored);
        s.run(Ctx::Ddl, name_);
    });
    k.schemaChanged();
    reload();
}

void TableDef::renameField(const QString& from, const QString& to) {
    auto f = field(from);
    if (!f)
        err::raise(err::ItemNotFound);
    if (to.trimmed().isEmpty())
        err::raise(err::InvalidArgument);
    // A change of case alone, such as "call" to "Call", must skip the duplicate test, because
    // field(to) would find the very field being renamed.
    if (from.compare(to, Qt::CaseInsensitive) != 0 && field(to))
        err::raise(err::DuplicateField, to);
    if (!db_) {
        for (FieldInfo& x : fields_)
            if (x.name == f->name)
                x.name = to;
        return;
    }
    Connection& k = db_->live();
    detail::atomically(k, Ctx::Ddl, [&] {
        k.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                   .arg(quoteIdent(name_), quoteIdent(f->name), quoteIdent(to)),
               Ctx::Ddl, name_);
        if (!k.hasMetaTables())
            return;
        // The flags row is keyed by field name, so it has to follow the rename or the field would
        // lose its stored flags.
        Stmt s = k.prepare(QStringLiteral("UPDATE \"_dao_fields\" SET fld=?3 WHERE tbl=?1 AND fld=?2"), Ctx::Ddl);
        s.bind(1, name_);
        s.bind(2, f->name);
        s.bind(3, to);
        s.run(Ctx::Ddl, name_);
    });
    k.schemaChanged();
    reload();
}

void TableDef::setAllowZeroLength(const QString& name, bool allow) {
    auto f = field(name);
    if (!f)
        err::raise(err::ItemNotFound);
    if (!db_) {
        for (FieldInfo& x : fields_)
            if (x.name == f->name)
                x.allowZeroLength = allow;
        return;
    }
    Connection& k = db_->live();
    // Changes the copy only. The whole flags row is then written with the attributes carried over,
    // no column is altered, and reload brings the new flag into fields_.
    f->allowZeroLength = allow;
    detail::storeFieldFlags(k, name_, *f, Ctx::Ddl);
    k.schemaChanged();
    reload();
}

// ---------------------------------------------------------------- on the database

int TableDef::recordCount() const {
    if (!db_)
        return 0;
    Connection& k = db_->live();
    auto m = k.table(name_);
    if (!m)
        err::raise(err::TableNotFound, name_);
    return static_cast<int>(k.rowCount(m->name));
}

// Needs db_ to be set, as it is dereferenced without a test. The name is taken over too, so a
// definition opened as "LOG" for a table stored as "Log" reports "Log" afterwards.
void TableDef::reload() {
    auto m = db_->live().table(name_);
    if (!m)
        err::raise(err::TableNotFound, name_);
    name_ = m->name;
    fields_ = m->fields;
    indexes_ = m->indexes;
}

TableDef Database::tableDef(const QString& name) const {
    if (!s_)
        err::raise(err::ObjectClosed);
    // Tested here so that an unknown name raises ItemNotFound; reload alone would raise
    // TableNotFound.
    if (!s_->live().table(name))
        err::raise(err::ItemNotFound);
    TableDef d(name);
    // Has to precede reload, which reads through db_. The state is shared, so the definition keeps
    // it alive.
    d.db_ = s_;
    d.reload();
    return d;
}

TableDef Database::createTableDef(const QString& name) const {
    if (!s_)
        err::raise(err::ObjectClosed);
    s_->live();
    return TableDef(name);
}

// Creates the table from a definition built in memory and then attaches that same object, so its
// later changes go straight to the file. Passing it a second time raises TableExists.
void Database::appendTableDef(TableDef& def) {
    if (!s_)
        err::raise(err::ObjectClosed);
    Connection& k = s_->live();
    if (def.isAttached())
        err::raise(err::TableExists, def.name());
    if (def.name().trimmed().isEmpty() || detail::isInternalTable(def.name()) || def.fields().empty())
        err::raise(err::InvalidArgument);
    if (k.table(def.name()))
        err::raise(err::TableExists, def.name());
    // Table, field flags and indexes form one unit. The table comes first because CREATE INDEX
    // needs it to exist.
    detail::atomically(k, Ctx::Ddl, [&] {
        QStringList cols;
        for (const FieldInfo& f : def.fields())
            cols << detail::columnDefinition(f);
        k.exec(QStringLiteral("CREATE TABLE ") + quoteIdent(def.name()) + QLatin1Char('(') +
                   cols.join(QStringLiteral(", ")) + QLatin1Char(')'),
               Ctx::Ddl, def.name());
        for (const FieldInfo& f : def.fields())
            detail::storeFieldFlags(k, def.name(), f, Ctx::Ddl);
        for (const IndexInfo& i : def.indexes())
            detail::createIndex(k, def.name(), def.fields(), i, Ctx::Ddl);
    });
    k.schemaChanged();
    // Set only after the block has finished, so a definition whose creation raised an error stays
    // in memory.
    def.db_ = s_;
    def.reload();
}

void Database::deleteTableDef(const QString& name) {
    if (!s_)
        err::raise(err::ObjectClosed);
    Connection& k = s_->live();
    auto m = k.table(name);
    if (!m)
        err::raise(err::ItemNotFound);
    const QString table = m->name;
    detail::atomically(k, Ctx::DdlSql, [&] {
        // SQLite drops the table's indexes along with it, so only the metadata rows are left to
        // delete.
        k.exec(QStringLiteral("DROP TABLE ") + quoteIdent(table), Ctx::DdlSql, table);
        if (!k.hasMetaTables())
            return;
        for (const char* metaTable : {"_dao_fields", "_dao_indexes"}) {
            // A table name cannot be a bound parameter, so it is inserted from the fixed list
            // above, while the user's table name is bound.
            Stmt s = k.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE tbl=?1").arg(QLatin1String(metaTable)),
                               Ctx::DdlSql);
            s.bind(1, table);
            s.run(Ctx::DdlSql, table);
        }
    });
    k.schemaChanged();
    k.tableRowsChanged(table);
}

} // namespace dao
