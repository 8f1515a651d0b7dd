// Emission: writes a typed tree as SQLite text whose every literal is a bound
// parameter and whose every identifier is a schema field, double-quoted.
//
// Values follow the engine: Booleans are -1/0, so a condition used as a value
// is negated ("-(a = b)"); a value used as a condition is tested against 0.
// Text is compared and sorted under dao::kTextCollation.
//
// Fragments carry their SQLite precedence and are parenthesised only where
// needed, so long AND/OR chains stay flat: SQLite's parser has a small stack.
// The finished text is prepared once on a private connection; what SQLite
// refuses there (nesting too deep) is reported as 3360 before any caller sees it.
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/jet/Ast.h"
#include "platform/dao/jet/JetExpr.h"
#include "platform/dao/jet/Vba.h"

#include <QSet>
#include <algorithm>
#include <sqlite3.h>

#include <set>

namespace dao::jet {

using namespace detail;

namespace {

// SQLite's operator precedence, loosest first.
enum Prec { kOr = 1, kAnd, kNot, kEq, kCmp, kBit, kAdd, kMul, kConcat, kCollate, kUnary, kAtom };

struct Frag {
    QString sql;
    int prec = kAtom;
};

QString at(const Frag& f, int min) { return f.prec >= min ? f.sql : QLatin1Char('(') + f.sql + QLatin1Char(')'); }

enum class Mode { Text, Number, Date, Native };

Mode compareMode(Type a, Type b) {
    const bool textA = a == Type::Text, textB = b == Type::Text;
    if (textA && textB)
        return Mode::Text;
    if ((textA && (b == Type::Any || b == Type::Null)) || (textB && (a == Type::Any || a == Type::Null)))
        return Mode::Text;
    if ((textA && isNumeric(b)) || (textB && isNumeric(a)))
        return Mode::Number;
    if ((textA && b == Type::Date) || (textB && a == Type::Date))
        return Mode::Date;
    return Mode::Native;
}

bool collated(Mode m, Type a, Type b) {
    return m == Mode::Text || (m == Mode::Native && (a == Type::Any || b == Type::Any));
}

int tag(Type t) {
    switch (t) {
    case Type::Bool:
        return vba::kBool;
    case Type::Single:
        return vba::kSingle;
    case Type::Date:
        return vba::kDate;
    default:
        return vba::kAny;
    }
}

QString identifier(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString collate() { return QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation); }

// SQLite accepts at most 127 arguments to a function.
constexpr int kMaxConcatArgs = 100;

class Emitter {
public:
    explicit Emitter(int firstParam) : firstParam_(firstParam) {}

    Sql sql;
    std::set<QString> columns; // fields the text names
    bool literalValueRead = false; // the text depends on a literal's value

    // A parameter: a literal of the expression (its ordinal) or a value of the
    // translation's own (-1).
    Frag param(const SqlParam& v, int literal = -1) {
        const QString* s = std::get_if<QString>(&v);
        if (s && s->isNull())
            sql.params.emplace_back(QStringLiteral("")); // '' is text, never NULL
        else
            sql.params.push_back(v);
        sql.paramLiterals.push_back(literal);
        return {QLatin1Char('?') + QString::number(firstParam_ + static_cast<int>(sql.params.size()) - 1)};
    }

    static Frag call(const char* name, const QStringList& args) {
        return {QLatin1String(name) + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')')};
    }

    // The node's value as the engine has it (Booleans -1/0).
    Frag value(const Node& n) {
        if (n.isCondition())
            return {QStringLiteral("- ") + at(cond(n), kUnary), kUnary};
        switch (n.kind) {
        case Node::Literal:
            if (n.literal == kLiteralValueUsed)
                literalValueRead = true;
            return param(n.value, std::max(n.literal, -1));
        case Node::Field:
            columns.insert(n.column.name);
            if (n.unindexed)
                return {QStringLiteral("+") + identifier(n.column.name), kUnary};
            return {identifier(n.column.name)};
        case Node::Call:
            return function(n);
        case Node::Neg:
            return {QStringLiteral("- ") + at(asNumber(*n.kids[0]), kUnary), kUnary};
        case Node::Arith:
            return arith(n);
        case Node::Not: // bit by bit (a logical Not is a condition, above)
            return call("jet_not", {value(*n.kids[0]).sql});
        case Node::Logic: {
            const QString l = value(*n.kids[0]).sql;
            const QString r = value(*n.kids[1]).sql;
            return call(n.op == QLatin1String("AND")   ? "jet_and"
                        : n.op == QLatin1String("OR")  ? "jet_or"
                        : n.op == QLatin1String("XOR") ? "jet_xor"
                                                       : "jet_eqv",
                        {l, r});
        }
        default:
            break;
        }
        return {QStringLiteral("NULL")}; // not reached: conditions are handled above
    }

    Frag asText(const Node& n) {
        if (n.type == Type::Text || n.type == Type::Null)
            return value(n);
        return call("jet_str", {value(n).sql, QString::number(tag(n.type))});
    }
    Frag asNumber(const Node& n) {
        if (n.type == Type::Text || n.type == Type::Any)
            return call("jet_num", {value(n).sql});
        return value(n);
    }
    Frag asDate(const Node& n) {
        if (n.type == Type::Text || n.type == Type::Any)
            return call("jet_cdate", {value(n).sql});
        return value(n);
    }
    Frag operand(const Node& n, Mode m) {
        switch (m) {
        case Mode::Text:
            return asText(n);
        case Mode::Number:
            return asNumber(n);
        case Mode::Date:
            return asDate(n);
        case Mode::Native:
            break;
        }
        return value(n);
    }
    // The left operand of a comparison, with the collation when text is compared.
    Frag left(const Node& n, Mode m, bool withCollation, int prec) {
        const Frag f = operand(n, m);
        if (withCollation)
            return {at(f, kUnary) + collate(), kCollate};
        return {at(f, prec), f.prec};
    }

    // A condition: 1, 0 or NULL.
    Frag cond(const Node& n) {
        switch (n.kind) {
        case Node::Compare:
            if (const std::optional<Frag> ranged = midRange(n))
                return *ranged;
            return compare(n.op, *n.kids[0], *n.kids[1]);
        case Node::Like: {
            if (!n.negated) {
                if (const std::optional<Frag> ranged = likeRange(n))
                    return *ranged;
                if (const std::optional<Frag> part = likeSlashPart(n))
                    return *part;
            }
            const Frag like = call("jet_like", {asText(*n.kids[0]).sql, asText(*n.kids[1]).sql});
            return n.negated ? Frag{QStringLiteral("NOT ") + like.sql, kNot} : like;
        }
        case Node::IsNull:
            return {at(value(*n.kids[0]), kEq + 1) + (n.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")),
                    kEq};
        case Node::In:
            return in(n);
        case Node::Between:
            return between(n);
        case Node::Not:
            if (!n.isCondition())
                break; // bit by bit: a number tested against 0 below
            return {QStringLiteral("NOT ") + at(cond(*n.kids[0]), kNot), kNot};
        case Node::Logic: {
            if (!n.isCondition())
                break;
            // Left before right, so that parameters are numbered in reading order.
            const Frag l = cond(*n.kids[0]);
            const Frag r = cond(*n.kids[1]);
            if (n.op == QLatin1String("XOR") || n.op == QLatin1String("EQV")) {
                const QString op = n.op == QLatin1String("XOR") ? QStringLiteral(" <> ") : QStringLiteral(" = ");
                return {at(l, kEq) + op + at(r, kEq + 1), kEq};
            }
            const int p = n.op == QLatin1String("AND") ? kAnd : kOr;
            return {at(l, p) + QLatin1Char(' ') + n.op + QLatin1Char(' ') + at(r, p + 1), p};
        }
        default:
            break;
        }
        if (n.type == Type::Text || n.type == Type::Any)
            return call("jet_cbool", {value(n).sql});
        return {at(value(n), kEq + 1) + QStringLiteral(" <> 0"), kEq};
    }

    // A text field Like a pattern that starts with literal characters: the
    // range of keys that start with them (under the text collation, which
    // folds case as Like does), so that an index on the field serves it, and
    // the exact test within the range.
    std::optional<Frag> likeRange(const Node& n) {
        const Node& x = *n.kids[0];
        const Node& p = *n.kids[1];
        if (x.kind != Node::Field || x.type != Type::Text || !isTextLiteral(p))
            return std::nullopt;
        literalValueRead = true;
        const std::optional<vba::LikePattern> pattern = vba::LikePattern::compile(std::get<QString>(p.value));
        bool whole = false;
        const QString prefix = pattern ? pattern->literalPrefix(&whole) : QString();
        if (prefix.isEmpty())
            return std::nullopt;
        const QString field = at(value(x), kUnary) + collate();
        QStringList parts;
        if (whole) {
            parts << field + QStringLiteral(" = ") + param(prefix).sql;
        } else {
            parts << field + QStringLiteral(" >= ") + param(prefix).sql;
            if (const std::optional<QString> above = followingPrefix(prefix))
                parts << field + QStringLiteral(" < ") + param(*above).sql;
        }
        parts << call("jet_like", {value(x).sql, value(p).sql}).sql;
        return Frag{parts.join(QStringLiteral(" AND ")), kAnd};
    }

    // Mid(text field, 1, n) = a text of n characters (a grid square's first
    // four): the range of keys that start with that text, as for Like "x*",
    // and the exact comparison within the range.
    std::optional<Frag> midRange(const Node& n) {
        if (n.op != QLatin1String("=") || !isTextLiteral(*n.kids[1]))
            return std::nullopt;
        const Node& mid = *n.kids[0];
        if (mid.kind != Node::Call || mid.name.compare(QLatin1String("MID"), Qt::CaseInsensitive) != 0 ||
            mid.kids.size() != 3)
            return std::nullopt;
        const Node& x = *mid.kids[0];
        literalValueRead = true;
        const QString text = std::get<QString>(n.kids[1]->value);
        const auto wholeNumber = [](const Node& k, qint64 v) {
            const qint64* i = k.kind == Node::Literal ? std::get_if<qint64>(&k.value) : nullptr;
            return i && *i == v;
        };
        if (x.kind != Node::Field || x.type != Type::Text || x.unindexed || text.isEmpty() ||
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); }) ||
            !wholeNumber(*mid.kids[1], 1) || !wholeNumber(*mid.kids[2], text.size()))
            return std::nullopt;
        const QString prefix = foldText(text);
        const QString field = at(value(x), kUnary) + collate();
        QStringList parts{field + QStringLiteral(" >= ") + param(prefix).sql};
        if (const std::optional<QString> above = followingPrefix(prefix))
            parts << field + QStringLiteral(" < ") + param(*above).sql;
        parts << at(compare(n.op, mid, *n.kids[1]), kAnd + 1);
        return Frag{parts.join(QStringLiteral(" AND ")), kAnd};
    }

    // A text field Like "*/x" or "*/x/*" (a callsign behind a prefix, between
    // a prefix and a suffix): the key of the slash-part index that serves it
    // (dao::IndexKey; without the index the same keys are computed row by
    // row), and the exact test.
    std::optional<Frag> likeSlashPart(const Node& n) {
        const Node& x = *n.kids[0];
        const Node& p = *n.kids[1];
        if (x.kind != Node::Field || x.type != Type::Text || !isTextLiteral(p))
            return std::nullopt;
        literalValueRead = true;
        const std::optional<vba::LikePattern> pattern = vba::LikePattern::compile(std::get<QString>(p.value));
        const auto part = pattern ? pattern->slashPart() : std::nullopt;
        if (!part)
            return std::nullopt;
        const bool last = part->first == vba::LikePattern::SlashPart::Last;
        const QString key = (last ? QStringLiteral("jet_slashlast(") : QStringLiteral("jet_slashinner(")) +
                            value(x).sql + QLatin1Char(')') + collate();
        const QString keys = last ? key + QStringLiteral(" = ") + param(part->second).sql
                                  : key + QStringLiteral(" IN (") + param(part->second).sql + QStringLiteral(", ") +
                                        param(QStringLiteral("/")).sql + QLatin1Char(')');
        return Frag{keys + QStringLiteral(" AND ") + call("jet_like", {value(x).sql, value(p).sql}).sql, kAnd};
    }

    // The least text above every text that starts with prefix (case-folded,
    // Basic Multilingual Plane): its last character raised to the next one
    // that folds to itself; nullopt when there is none.
    static std::optional<QString> followingPrefix(const QString& prefix) {
        char32_t c = prefix.back().unicode();
        do {
            ++c;
            if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xE000;
            if (c > 0xFFFF)
                return std::nullopt;
        } while (QChar::toCaseFolded(c) != c);
        return prefix.left(prefix.size() - 1) + QChar(static_cast<char16_t>(c));
    }

    static bool isTextLiteral(const Node& n) { return n.kind == Node::Literal && n.type == Type::Text; }

    Frag compare(const QString& op, const Node& a, const Node& b) {
        const Mode m = compareMode(a.type, b.type);
        const int p = op == QLatin1String("=") || op == QLatin1String("<>") ? kEq : kCmp;
        const Frag l = left(a, m, collated(m, a.type, b.type), p);
        return {l.sql + QLatin1Char(' ') + op + QLatin1Char(' ') + at(operand(b, m), p + 1), p};
    }

    Frag in(const Node& n) {
        const Node& x = *n.kids[0];
        const Mode m = n.kids.size() > 1 ? compareMode(x.type, n.kids[1]->type) : Mode::Native;
        bool uniform = true, withCollation = false;
        for (size_t i = 1; i < n.kids.size(); ++i) {
            uniform = uniform && compareMode(x.type, n.kids[i]->type) == m;
            withCollation = withCollation || collated(m, x.type, n.kids[i]->type);
        }
        if (uniform) {
            QStringList items;
            const Frag l = left(x, m, withCollation, kEq + 1);
            for (size_t i = 1; i < n.kids.size(); ++i)
                items << operand(*n.kids[i], m).sql;
            return {l.sql + (n.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                        items.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    kEq};
        }
        // Items of different kinds: one comparison each.
        QStringList parts;
        for (size_t i = 1; i < n.kids.size(); ++i)
            parts << at(compare(QStringLiteral("="), x, *n.kids[i]), kOr + 1);
        const Frag any{parts.join(QStringLiteral(" OR ")), kOr};
        return n.negated ? Frag{QStringLiteral("NOT ") + at(any, kNot), kNot} : any;
    }

    Frag between(const Node& n) {
        const Node& x = *n.kids[0];
        const Node& lo = *n.kids[1];
        const Node& hi = *n.kids[2];
        const Mode m = compareMode(x.type, lo.type);
        Frag out;
        if (m == compareMode(x.type, hi.type)) {
            const bool c = collated(m, x.type, lo.type) || collated(m, x.type, hi.type);
            const Frag l = left(x, m, c, kEq + 1);
            const Frag a = operand(lo, m);
            const Frag b = operand(hi, m);
            out = {l.sql + QStringLiteral(" BETWEEN ") + at(a, kEq + 1) + QStringLiteral(" AND ") + at(b, kEq + 1), kEq};
        } else {
            const Frag a = compare(QStringLiteral(">="), x, lo);
            const Frag b = compare(QStringLiteral("<="), x, hi);
            out = {at(a, kAnd) + QStringLiteral(" AND ") + at(b, kAnd + 1), kAnd};
        }
        return n.negated ? Frag{QStringLiteral("NOT ") + at(out, kNot), kNot} : out;
    }

    // The operands of a chain of & (flattened: one call for the whole chain).
    void concatOperands(const Node& n, std::vector<Frag>& out) {
        if (n.kind == Node::Arith && n.op == QLatin1String("&")) {
            concatOperands(*n.kids[0], out);
            concatOperands(*n.kids[1], out);
        } else {
            out.push_back(asText(n));
        }
    }

    Frag arith(const Node& n) {
        const Node& a = *n.kids[0];
        const Node& b = *n.kids[1];
        const QString& op = n.op;
        if (op == QLatin1String("&")) {
            std::vector<Frag> parts;
            concatOperands(n, parts);
            while (parts.size() > static_cast<size_t>(kMaxConcatArgs)) { // fold the first ones into one call
                QStringList head;
                for (int i = 0; i < kMaxConcatArgs; ++i)
                    head << parts[static_cast<size_t>(i)].sql;
                parts.erase(parts.begin(), parts.begin() + kMaxConcatArgs);
                parts.insert(parts.begin(), call("jet_concat", head));
            }
            QStringList args;
            for (const Frag& f : parts)
                args << f.sql;
            return call("jet_concat", args);
        }
        if (op == QLatin1String("+")) {
            if (n.type == Type::Text) {
                const Frag l = value(a);
                const Frag r = value(b);
                return {at(l, kConcat) + QStringLiteral(" || ") + at(r, kConcat + 1), kConcat};
            }
            if (n.type == Type::Any)
                return call("jet_add", {value(a).sql, value(b).sql});
        }
        const Frag l = asNumber(a);
        const Frag r = asNumber(b);
        if (op == QLatin1String("/"))
            return {at(l, kMul) + QStringLiteral(" * 1.0 / ") + at(r, kMul + 1), kMul};
        if (op == QLatin1String("\\"))
            return call("jet_idiv", {l.sql, r.sql});
        if (op == QLatin1String("MOD"))
            return call("jet_mod", {l.sql, r.sql});
        if (op == QLatin1String("^"))
            return call("jet_pow", {l.sql, r.sql});
        const int p = op == QLatin1String("*") ? kMul : kAdd;
        return {at(l, p) + QLatin1Char(' ') + op + QLatin1Char(' ') + at(r, p + 1), p};
    }

    Frag function(const Node& n) {
        const QString& f = n.op;
        const auto is = [&](const char* s) { return f == QLatin1String(s); };
        const auto& k = n.kids;
        const size_t argc = k.size();
        const QString one = QStringLiteral("1");
        const auto named = [&](const QStringList& args) {
            return Frag{QStringLiteral("jet_") + f.toLower() + QLatin1Char('(') + args.join(QStringLiteral(", ")) +
                        QLatin1Char(')')};
        };
        if (is("MID"))
            return argc == 2 ? named({asText(*k[0]).sql, asNumber(*k[1]).sql})
                             : named({asText(*k[0]).sql, asNumber(*k[1]).sql, asNumber(*k[2]).sql});
        if (is("LEFT") || is("RIGHT"))
            return named({asText(*k[0]).sql, asNumber(*k[1]).sql});
        if (is("LEN") || is("UCASE") || is("LCASE") || is("TRIM") || is("LTRIM") || is("RTRIM") || is("VAL") ||
            is("ASC"))
            return named({asText(*k[0]).sql});
        if (is("INSTR")) {
            if (argc == 2)
                return named({one, asText(*k[0]).sql, asText(*k[1]).sql, one});
            return named({asNumber(*k[0]).sql, asText(*k[1]).sql, asText(*k[2]).sql,
                          argc == 4 ? asNumber(*k[3]).sql : one});
        }
        if (is("IIF")) {
            const QStringList parts{cond(*k[0]).sql, value(*k[1]).sql, value(*k[2]).sql};
            return {QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(parts[0], parts[1], parts[2])};
        }
        if (is("NZ")) {
            if (argc == 2)
                return call("COALESCE", {value(*k[0]).sql, value(*k[1]).sql});
            // Without a default a Null becomes 0 for a number or date, "" otherwise.
            const Type t = k[0]->type;
            const SqlParam dflt = isNumeric(t) || t == Type::Date ? SqlParam(qint64(0)) : SqlParam(QString());
            const QString v = value(*k[0]).sql;
            return call("COALESCE", {v, param(dflt).sql});
        }
        if (is("YEAR") || is("MONTH") || is("DAY") || is("HOUR") || is("MINUTE") || is("SECOND"))
            return named({asDate(*k[0]).sql});
        if (is("WEEKDAY"))
            return named({asDate(*k[0]).sql, argc == 2 ? asNumber(*k[1]).sql : one});
        if (is("DATEPART"))
            return named({asText(*k[0]).sql, asDate(*k[1]).sql, argc >= 3 ? asNumber(*k[2]).sql : one,
                          argc == 4 ? asNumber(*k[3]).sql : one});
        if (is("DATESERIAL"))
            return named({asNumber(*k[0]).sql, asNumber(*k[1]).sql, asNumber(*k[2]).sql});
        if (is("DATEVALUE") || is("CDATE") || is("CINT") || is("CLNG") || is("CDBL"))
            return named({value(*k[0]).sql});
        if (is("FORMAT"))
            return named({value(*k[0]).sql, argc == 2 ? asText(*k[1]).sql : QStringLiteral("NULL"),
                          QString::number(tag(k[0]->type))});
        if (is("CSTR"))
            return call("jet_str", {value(*k[0]).sql, QString::number(tag(k[0]->type))});
        if (is("CHR") || is("ABS") || is("INT"))
            return named({asNumber(*k[0]).sql});
        if (is("NOW") || is("DATE"))
            return named({});
        return {QStringLiteral("NULL")}; // not reached: resolve() knows only the names above
    }

private:
    int firstParam_;
};

// A private connection per thread on which finished text is prepared once.
struct ProbeConnection {
    sqlite3* db = nullptr;
    ProbeConnection() {
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
            registerFunctions(db);
    }
    ~ProbeConnection() { sqlite3_close(db); }
};

// Prepares "SELECT 1 FROM (the named fields) WHERE|ORDER BY text": SQLite's
// own limits (parser stack, expression depth, argument counts) answer 3360.
void probe(const QString& source, const Emitter& e, const QString& text, bool order) {
    thread_local ProbeConnection connection;
    if (!connection.db)
        return;
    QStringList fields;
    for (const QString& c : e.columns)
        fields << QStringLiteral("NULL AS ") + identifier(c);
    QString statement = QStringLiteral("SELECT 1");
    if (!fields.isEmpty())
        statement += QStringLiteral(" FROM (SELECT ") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
    statement += (order ? QStringLiteral(" ORDER BY ") : QStringLiteral(" WHERE ")) + text;
    // A statement that prepared once prepares again: criteria of one shape
    // with other values (their literals are parameters) are probed once.
    thread_local QSet<QString> prepared;
    if (prepared.contains(statement))
        return;
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = statement.toUtf8();
    const int rc = sqlite3_prepare_v2(connection.db, utf8.constData(), static_cast<int>(utf8.size()), &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_OK) {
        if (prepared.size() >= 4096)
            prepared.clear();
        prepared.insert(statement);
        return;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(connection.db));
    if (message.contains(QLatin1String("overflow")) || message.contains(QLatin1String("too large")) ||
        message.contains(QLatin1String("too many")))
        tooComplex();
    syntaxError(source);
}

// Every literal is a numbered parameter, and SQLite takes time quadratic in
// their number to prepare a statement: an expression with too many is too complex.
void checkLiterals(const Emitter& e) {
    if (e.sql.params.size() > static_cast<size_t>(kMaxLiterals))
        tooComplex();
}

// Whether a literal of the tree had its value read or changed.
bool literalValueUsed(const Node& n) {
    if (n.kind == Node::Literal && n.literal == kLiteralValueUsed)
        return true;
    return std::any_of(n.kids.begin(), n.kids.end(), [](const NodePtr& k) { return literalValueUsed(*k); });
}

Sql translateTokens(const QString& expr, std::vector<Token> tokens, const Schema& schema, int firstParam) {
    NodePtr root = parseExpression(expr, std::move(tokens));
    resolve(*root, schema, expr);
    Emitter e(firstParam);
    const Frag f = e.cond(*root);
    e.sql.text = at(f, kAtom); // parenthesised, so callers can combine it with AND freely
    checkLiterals(e);
    probe(expr, e, e.sql.text, false);
    e.sql.bindable = !e.literalValueRead && !literalValueUsed(*root);
    return std::move(e.sql);
}

} // namespace

Sql translateWhere(const QString& expr, const Schema& schema, int firstParam) {
    return translateTokens(expr, lex(expr), schema, firstParam);
}

Sql translateWhere(const QString& expr, const Schema& schema) { return translateWhere(expr, schema, 1); }

Sql WhereCache::translate(const QString& scope, const QString& expr, const Schema& schema, bool* reused) {
    if (reused)
        *reused = false;
    const Shape read = shapeOf(scope, expr);
    if (const auto it = shapes_.constFind(read.key); it != shapes_.constEnd()) {
        const Sql& shape = *it;
        Sql sql;
        sql.text = shape.text;
        sql.paramLiterals = shape.paramLiterals;
        sql.bindable = true;
        sql.params.reserve(shape.params.size());
        for (size_t i = 0; i < shape.params.size(); ++i) {
            const int literal = shape.paramLiterals[i];
            sql.params.push_back(literal >= 0 ? read.literals[static_cast<size_t>(literal)] : shape.params[i]);
        }
        if (reused)
            *reused = true;
        return sql;
    }
    Sql sql = translateTokens(expr, lex(expr), schema, 1);
    if (sql.bindable) {
        if (shapes_.size() >= kMaxShapes)
            shapes_.clear();
        shapes_.insert(read.key, sql);
    }
    return sql;
}

void WhereCache::clear() { shapes_.clear(); }

Sql translateOrder(const QString& sort, const Schema& schema, int firstParam) {
    std::vector<SortKey> keys = parseSort(sort);
    Emitter e(firstParam);
    QStringList parts;
    for (SortKey& key : keys) {
        resolve(*key.expr, schema, sort);
        const Frag f = e.value(*key.expr);
        QString s = f.sql;
        if (key.expr->type == Type::Text || key.expr->type == Type::Any)
            s = at(f, kUnary) + collate();
        e.sql.keys.push_back({s, key.descending});
        if (key.descending)
            s += QStringLiteral(" DESC");
        parts << s;
    }
    e.sql.text = parts.join(QStringLiteral(", "));
    checkLiterals(e);
    if (!parts.isEmpty())
        probe(sort, e, e.sql.text, true);
    return std::move(e.sql);
}

Sql translateOrder(const QString& sort, const Schema& schema) { return translateOrder(sort, schema, 1); }

QString dateLiteral(double oleDate) {
    return QLatin1Char('#') + platform::ole::isoDateTime(oleDate) + QLatin1Char('#');
}

} // namespace dao::jet
