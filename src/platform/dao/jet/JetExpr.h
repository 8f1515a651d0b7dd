#pragma once

// Translation of the engine's expression language (filters, find criteria and
// sort lists, as operators and saved filters write them) into SQLite text.
//
// The text is lexed and parsed into a typed tree, checked against the table's
// fields, and emitted as SQL in which every literal is a bound parameter and
// every identifier is a field of the schema, double-quoted in its stored
// spelling. Nothing of the input is ever copied into the SQL, so outside text
// can change what a statement selects but never what it does.

#include <QHash>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;

namespace dao::jet {

// A field as the translator sees it. type is the field type code:
// 1 Boolean (-1/0), 3 Integer, 4 Long, 6 Single, 7 Double, 8 Date (OLE double),
// 10 Text, 12 Memo.
struct Column {
    QString name;
    int type;
};

// The fields an expression may name (one table).
class Schema {
public:
    virtual ~Schema() = default;
    // Looks a field up without regard to case; the answer carries its stored spelling.
    virtual std::optional<Column> find(const QString& name) const = 0;
    // The table's name: the only qualifier a field may carry (Table.Field).
    virtual QString tableName() const { return QString(); }
};

using SqlParam = std::variant<std::monostate, qint64, double, QString>; // monostate = NULL

// One key of a translated sort list: its SQL (with the collation of a text
// key) without the direction.
struct OrderKey {
    QString text;
    bool descending = false;
};

// SQL text with its parameters: params[i] binds to ?(first + i), first being 1
// unless a first parameter number was given. A translated sort list also
// gives its keys one by one.
struct Sql {
    QString text;
    std::vector<SqlParam> params;
    std::vector<OrderKey> keys{};
    // A translated filter: for each parameter, the ordinal (in reading order)
    // of the expression's literal it binds, or -1 for a value of the
    // translation's own; and whether the text holds for every expression of
    // the same shape with other literals (false when it depended on a
    // literal's value: a Like pattern, text compared with a number or a date,
    // a negative number, Mid(x, 1, n) = 'text').
    std::vector<int> paramLiterals{};
    bool bindable = false;
};

// A criteria/filter expression -> an SQLite boolean expression (no "WHERE").
// Throws platform::Error: 3075 syntax error, 3070 unknown field (a [bracketed]
// name is always a field; a qualifier other than the table's name is unknown),
// 3085 unknown function, 3464 a literal that cannot take the type it is
// compared with (a text field compared with a number included), 3360 an
// expression too deep or with more than a few thousand literals.
Sql translateWhere(const QString& expr, const Schema& schema);
// As above, numbering the parameters from firstParam (to combine several
// translated expressions in one statement).
Sql translateWhere(const QString& expr, const Schema& schema, int firstParam);

// Translated filters kept by their shape: the expression's tokens with every
// literal (text, number, date) standing for its kind. An expression of a shape
// met before takes that shape's text with its own literals bound, without
// being parsed again; a translation that depended on its literals' values
// serves only its own expression and is not kept. Either way the text holds no
// literal. The caller clears the cache when the schema changes.
class WhereCache {
public:
    // As translateWhere(expr, schema); scope names the schema (the table).
    // reused tells whether a kept shape's text served.
    Sql translate(const QString& scope, const QString& expr, const Schema& schema, bool* reused = nullptr);
    void clear();
    qsizetype size() const { return shapes_.size(); }

private:
    static constexpr qsizetype kMaxShapes = 512;
    QHash<QString, Sql> shapes_;
};

// A sort list ("a, b DESC", expressions such as val(Band) allowed) -> an
// SQLite ORDER BY list (no "ORDER BY", no tie-break). Text keys are sorted
// under dao::kTextCollation; Null sorts first ascending. An empty or blank
// list gives empty text. Throws as translateWhere.
Sql translateOrder(const QString& sort, const Schema& schema);
Sql translateOrder(const QString& sort, const Schema& schema, int firstParam);

// Prepares one connection for translated text: registers the jet_* SQL
// functions and the text collation, and turns double-quoted string literals off.
void registerFunctions(sqlite3* db);

// The literal for a date value: "#yyyy-mm-dd hh:nn:ss#".
QString dateLiteral(double oleDate);

} // namespace dao::jet
