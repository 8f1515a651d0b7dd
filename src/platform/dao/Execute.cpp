// The few SQL statements the program executes, parsed here and carried out
// with the layer's own metadata kept in step.
#include "platform/dao/Database.h"

#include "platform/dao/Errors.h"
#include "platform/dao/detail/State.h"

namespace dao {

using detail::Connection;
using detail::Ctx;
using detail::quoteIdent;
using detail::Stmt;

namespace detail {
// Declared here by hand, so the parameters must stay the same as in its definition; a difference
// would declare another overload and fail only at link time.
void addColumn(Connection& k, const QString& table, const FieldInfo& f, Ctx ctx);
}

namespace {

// Word and Name are kept apart because only a Word can match a keyword: [ADD] is a name wherever
// it stands, ADD may be either.
struct Token {
    enum Kind { Word, Name, Number, Punct, End } kind;
    QString text;
};

// Words, [bracketed] and "quoted" names, numbers and single punctuation marks.
std::vector<Token> tokenize(const QString& sql, int syntaxError) {
    std::vector<Token> out;
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            // The name runs to the first closing bracket and is taken as it stands, spaces
            // included, so [My Field] is one token. A bracket left open raises the caller's syntax
            // error.
            const int j = sql.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0)
                err::raise(syntaxError);
            out.push_back({Token::Name, sql.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // The mark that opened the name must close it, so a backtick may stand inside double
            // quotes. A doubled mark is no escape: it ends one name and begins the next.
            const int j = sql.indexOf(c, i + 1);
            if (j < 0)
                err::raise(syntaxError);
            out.push_back({Token::Name, sql.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c.isDigit()) {
            // Only digits are gathered, without sign or decimal point: 1.5 becomes the number 1, a
            // full stop and the number 5.
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            out.push_back({Token::Number, sql.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            // Digits and the dollar sign may continue a word but not begin one, which keeps type
            // names such as FLOAT4 in one token.
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            out.push_back({Token::Word, sql.mid(i, j - i)});
            i = j;
        } else {
            out.push_back({Token::Punct, QString(c)});
            ++i;
        }
    }
    // The End token closes every list, even that of an empty text. The parser steps only over
    // tokens of the other kinds, so its position never runs past the list.
    out.push_back({Token::End, {}});
    return out;
}

class Parser {
public:
    // The text is split here, so constructing a parser can already raise the syntax error.
    Parser(const QString& sql, int syntaxError) : t_(tokenize(sql, syntaxError)), error_(syntaxError) {}

    // Steps forward only on a match. A caller can therefore try one keyword after another at the
    // same place, or ignore the answer for an optional word.
    bool word(const char* w) {
        if (t_[p_].kind == Token::Word && t_[p_].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) {
            ++p_;
            return true;
        }
        return false;
    }
    void expectWord(const char* w) {
        if (!word(w))
            err::raise(error_);
    }
    bool punct(char ch) {
        if (t_[p_].kind == Token::Punct && t_[p_].text == QLatin1Char(ch)) {
            ++p_;
            return true;
        }
        return false;
    }
    // Keywords are accepted as names too, since the grammar around the call decides what is
    // expected there.
    QString name() {
        if (t_[p_].kind != Token::Word && t_[p_].kind != Token::Name)
            err::raise(error_);
        return t_[p_++].text;
    }
    // A number too large for int comes back from toInt as 0, which the size check in
    // parseColumnType refuses.
    int number() {
        if (t_[p_].kind != Token::Number)
            err::raise(error_);
        return t_[p_++].text.toInt();
    }
    // A column reference, optionally qualified by the table: c, t.c, [t].[c].
    QString column(const QString& table) {
        // The first name counts as the column until a full stop follows; then it must be the
        // statement's own table, case aside, and the column is read after it.
        QString a = name();
        if (punct('.')) {
            if (a.compare(table, Qt::CaseInsensitive) != 0)
                err::raise(error_);
            a = name();
        }
        return a;
    }
    // One closing semicolon is allowed; anything after it is a syntax error, so a second statement
    // cannot follow the first.
    void end() {
        punct(';');
        if (t_[p_].kind != Token::End)
            err::raise(error_);
    }

private:
    std::vector<Token> t_;
    size_t p_ = 0;
    int error_;
};

// The engine's SQL type names for a column of ALTER TABLE ... ADD.
FieldInfo parseColumnType(Parser& p, const QString& name) {
    // Upper case because the keys of the type table below are, and its lookup is exact.
    const QString type = p.name().toUpper();
    int size = 0;
    const bool sized = p.punct('(');
    if (sized) {
        size = p.number();
        if (!p.punct(')') || size <= 0 || size > 255)
            err::raise(err::AlterSyntax);
    }
    static const QHash<QString, FieldType> types = {
        {QStringLiteral("BIT"), FieldType::Boolean},      {QStringLiteral("YESNO"), FieldType::Boolean},
        {QStringLiteral("LOGICAL"), FieldType::Boolean},  {QStringLiteral("LOGICAL1"), FieldType::Boolean},
        {QStringLiteral("BOOLEAN"), FieldType::Boolean},  {QStringLiteral("SHORT"), FieldType::Integer},
        {QStringLiteral("SMALLINT"), FieldType::Integer}, {QStringLiteral("INTEGER2"), FieldType::Integer},
        {QStringLiteral("LONG"), FieldType::Long},        {QStringLiteral("INT"), FieldType::Long},
        {QStringLiteral("INTEGER"), FieldType::Long},     {QStringLiteral("INTEGER4"), FieldType::Long},
        {QStringLiteral("SINGLE"), FieldType::Single},    {QStringLiteral("REAL"), FieldType::Single},
        {QStringLiteral("FLOAT4"), FieldType::Single},    {QStringLiteral("IEEESINGLE"), FieldType::Single},
        {QStringLiteral("DOUBLE"), FieldType::Double},    {QStringLiteral("FLOAT"), FieldType::Double},
        {QStringLiteral("FLOAT8"), FieldType::Double},    {QStringLiteral("IEEEDOUBLE"), FieldType::Double},
        {QStringLiteral("NUMBER"), FieldType::Double},    {QStringLiteral("NUMERIC"), FieldType::Double},
        {QStringLiteral("DATE"), FieldType::Date},        {QStringLiteral("DATETIME"), FieldType::Date},
        {QStringLiteral("TIME"), FieldType::Date},        {QStringLiteral("TIMESTAMP"), FieldType::Date},
        {QStringLiteral("TEXT"), FieldType::Text},        {QStringLiteral("VARCHAR"), FieldType::Text},
        {QStringLiteral("CHAR"), FieldType::Text},        {QStringLiteral("CHARACTER"), FieldType::Text},
        {QStringLiteral("STRING"), FieldType::Text},      {QStringLiteral("ALPHANUMERIC"), FieldType::Text},
        {QStringLiteral("MEMO"), FieldType::Memo},        {QStringLiteral("LONGTEXT"), FieldType::Memo},
        {QStringLiteral("LONGCHAR"), FieldType::Memo},    {QStringLiteral("NOTE"), FieldType::Memo},
    };
    auto it = types.constFind(type);
    // Only text types take a size: TEXT(40) passes, MEMO(40) and NUMBER(5) raise 3293.
    if (it == types.constEnd() || (sized && *it != FieldType::Text))
        err::raise(err::AlterSyntax);
    // TEXT(40) gives a size of 40, TEXT alone the full 255, and every other type 0.
    FieldInfo f = FieldInfo::make(name, *it, *it == FieldType::Text ? (sized ? size : 255) : 0);
    return f;
}

// Each branch parses to the end of the statement and makes its checks before it changes anything,
// so a refused statement leaves the table as it was.
void alterTable(Connection& k, Parser& p) {
    const QString tableName = p.name();
    auto m = k.table(tableName);
    if (!m)
        err::raise(err::TableNotFound, tableName);
    const QString table = m->name;
    if (p.word("ADD")) {
        // The optional word is taken whenever it stands here, so a column of that name needs
        // brackets: in ADD Column TEXT the new column would be TEXT and its type would be missing
        // (3293).
        p.word("COLUMN");
        const QString col = p.name();
        const FieldInfo f = parseColumnType(p, col);
        p.end();
        if (m->fieldIndex(col) >= 0)
            err::raise(err::FieldExists, col);
        detail::addColumn(k, table, f, Ctx::DdlSql);
        return;
    }
    if (p.word("DROP")) {
        p.word("COLUMN");
        const QString col = p.name();
        p.end();
        const int i = m->fieldIndex(col);
        if (i < 0)
            err::raise(err::ItemNotFound);
        // The spelling the layer holds, not the one typed, goes into the index check, the SQL and
        // the _dao_fields lookup.
        const QString stored = m->fields[static_cast<size_t>(i)].name;
        for (const IndexInfo& idx : m->indexes)
            for (const QString& f : idx.fields)
                if (f.compare(stored, Qt::CaseInsensitive) == 0)
                    err::raise(err::FieldInIndex);
        // SQLite does not drop the only column of a table, so this is refused beforehand with the
        // layer's own error.
        if (m->fields.size() == 1)
            err::raise(err::FieldInIndex);
        detail::atomically(k, Ctx::DdlSql, [&] {
            k.exec(QStringLiteral("ALTER TABLE ") + quoteIdent(table) + QStringLiteral(" DROP COLUMN ") +
                       quoteIdent(stored),
                   Ctx::DdlSql, table);
            // This leaves only the lambda: without the metadata tables there is no row to delete,
            // but the schema change is still announced below.
            if (!k.hasMetaTables())
                return;
            Stmt s = k.prepare(QStringLiteral("DELETE FROM \"_dao_fields\" WHERE tbl=?1 AND fld=?2"), Ctx::DdlSql);
            s.bind(1, table);
            s.bind(2, stored);
            s.run(Ctx::DdlSql, table);
        });
        // Reached only when the drop went through, as an error leaves by exception before it.
        k.schemaChanged();
        return;
    }
    err::raise(err::AlterSyntax);
}

// UPDATE t SET [t.]c = [t.]d | Null [, ...]: every row, values converted to c's type.
void updateTable(Connection& k, bool failOnError, Parser& p) {
    const QString tableName = p.name();
    auto m = k.table(tableName);
    if (!m)
        err::raise(err::TableNotFound, tableName);
    p.expectWord("SET");
    // Both members are positions in the table's field list.
    struct Assign {
        int target;
        int source; // -1: Null
    };
    std::vector<Assign> assigns;
    do {
        const QString target = p.column(m->name);
        if (!p.punct('='))
            err::raise(err::UpdateSyntax);
        int source = -1;
        // Tested before a column is read, so a source field named Null has to be bracketed.
        if (!p.word("NULL")) {
            const QString s = p.column(m->name);
            source = m->fieldIndex(s);
            if (source < 0)
                err::raise(err::TooFewParameters, s);
        }
        const int t = m->fieldIndex(target);
        if (t < 0)
            err::raise(err::TooFewParameters, target);
        assigns.push_back({t, source});
    } while (p.punct(','));
    p.end();

    const QString table = m->name;
    QStringList sets;
    QStringList cols;
    // Parameter 1 is the rowid, so assignment i binds parameter i + 2 and reads result column i +
    // 1. SET a=b, c=Null selects rowid, b, NULL and updates a=?2, c=?3; the NULL placeholder keeps
    // the columns in step with the assignments.
    for (size_t i = 0; i < assigns.size(); ++i) {
        sets << quoteIdent(m->fields[static_cast<size_t>(assigns[i].target)].name) + QStringLiteral("=?") +
                    QString::number(i + 2);
        cols << (assigns[i].source < 0 ? QStringLiteral("NULL")
                                       : quoteIdent(m->fields[static_cast<size_t>(assigns[i].source)].name));
    }
    const QString updateSql = QStringLiteral("UPDATE ") + quoteIdent(table) + QStringLiteral(" SET ") +
                              sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid=?1");
    detail::atomically(k, Ctx::DdlSql, [&] {
        // Read every row first, then write: no statement reads a table it is changing.
        struct Row {
            qint64 rowid;
            std::vector<Value> values;
        };
        // Every row's source values are held in memory until the writing is done. As all are read
        // beforehand, SET a=b, b=a swaps the two fields.
        std::vector<Row> rows;
        {
            // The inner block ends the reading statement before the first update runs.
            Stmt s = k.prepare(QStringLiteral("SELECT rowid,") + cols.join(QLatin1Char(',')) +
                                   QStringLiteral(" FROM ") + quoteIdent(table),
                               Ctx::DdlSql);
            while (s.step(Ctx::DdlSql, table)) {
                Row r{s.int64(0), {}};
                for (size_t i = 0; i < assigns.size(); ++i)
                    r.values.push_back(assigns[i].source < 0
                                           ? Value()
                                           : s.value(static_cast<int>(i) + 1,
                                                     m->fields[static_cast<size_t>(assigns[i].source)].type));
                rows.push_back(std::move(r));
            }
        }
        Stmt u = k.prepare(updateSql, Ctx::DdlSql);
        for (Row& r : rows) {
            u.bind(1, r.rowid);
            for (size_t i = 0; i < assigns.size(); ++i) {
                const FieldInfo& f = m->fields[static_cast<size_t>(assigns[i].target)];
                int error = err::ConversionError;
                // The value was read as the source field's type and is converted to the target's;
                // on failure the result is empty and error holds the number to raise.
                std::optional<Value> v = convert(r.values[i], f.type, &error);
                // Text that is too long is not cut: 41 characters for a field of 40 count as a
                // failure with 3163, which without failOnError stores Null.
                if (v && f.type == FieldType::Text && v->toString().size() > f.size) {
                    v.reset();
                    error = err::FieldTooSmall;
                }
                if (!v && failOnError)
                    err::raise(error);
                u.bind(static_cast<int>(i) + 2, v.value_or(Value()));
            }
            u.run(Ctx::DdlSql, table);
            // SQLite takes new bindings only after a reset, and the one prepared statement serves
            // all rows.
            u.reset();
        }
    });
    k.dataChanged();
}

} // namespace

// The first parser only finds the leading keyword; the second reads the text again from the start
// with that statement's own syntax error. Since the first splits the whole text, a name left open
// anywhere raises 3129, even in an ALTER or UPDATE.
void Database::execute(const QString& sql, bool failOnError) {
    Connection& k = st().live();
    Parser head(sql, err::InvalidSql);
    if (head.word("ALTER")) {
        Parser p(sql, err::AlterSyntax);
        p.word("ALTER");
        p.expectWord("TABLE");
        alterTable(k, p);
    } else if (head.word("UPDATE")) {
        Parser p(sql, err::UpdateSyntax);
        p.word("UPDATE");
        updateTable(k, failOnError, p);
    } else {
        err::raise(err::InvalidSql);
    }
}

} // namespace dao
