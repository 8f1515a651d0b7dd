// Typing and emission: resolves names against the schema, gives every node a
// static type, converts literals compared with values of another type, and
// writes SQLite text whose every literal is a bound parameter.
//
// Values follow the engine: Booleans are -1/0, so a condition used as a value
// is negated ("(-(a = b))"); a value used as a condition is tested against 0.
// Text is compared under dao::kTextCollation.
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/jet/Ast.h"
#include "platform/dao/jet/JetExpr.h"
#include "platform/dao/jet/Vba.h"

#include <cmath>

namespace dao::jet {

using namespace detail;

namespace {

// Raised during typing, when coerceLiteral cannot convert a literal. It must not return:
// coerceLiteral goes straight on to read the converted number, which would be an empty optional.
[[noreturn]] void mismatch() {
    throw platform::Error(3464, QStringLiteral("Data type mismatch in criteria expression."));
}

// Date, Any and Null do not count as numeric, so compareMode, arithmeticType and coerceLiteral
// need branches of their own for dates.
bool isNumeric(Type t) { return t == Type::Bool || t == Type::Int || t == Type::Single || t == Type::Double; }
// Stops being true once coerceLiteral has given the literal a number or date type, so a literal is
// converted at most once, even as the left side of a long In list.
bool isTextLiteral(const Node& n) { return n.kind == Node::Literal && n.type == Type::Text; }

// A code without a case gives Any rather than an error; such a column then goes through jet_str,
// jet_num or jet_cdate wherever a definite type is needed.
Type typeOfColumn(int code) {
    switch (code) {
    case 1:
        return Type::Bool;
    case 3:
    case 4:
        return Type::Int;
    case 6:
        return Type::Single;
    case 7:
        return Type::Double;
    case 8:
        return Type::Date;
    case 10:
    case 12:
        return Type::Text;
    default:
        return Type::Any;
    }
}

// The type arithmetic sees: Booleans count as integers, text is read as a number.
Type arithmetic(Type t) {
    // Single widens to Double, so the sum of two Single columns is typed Double. Date, Any and
    // Null come back unchanged, which promote relies on for its Null and Any tests.
    switch (t) {
    case Type::Bool:
        return Type::Int;
    case Type::Text:
    case Type::Single:
        return Type::Double;
    default:
        return t;
    }
}

// The order of the tests matters: Null wins over Any, and Any over the numbers. Bool with Int
// gives Int, Text with Int gives Double. A Date that gets this far also ends as Double, so callers
// that want a Date result must decide that first.
Type promote(Type a, Type b) {
    a = arithmetic(a);
    b = arithmetic(b);
    if (a == Type::Null || b == Type::Null)
        return Type::Null;
    if (a == Type::Any || b == Type::Any)
        return Type::Any;
    if (a == Type::Int && b == Type::Int)
        return Type::Int;
    return Type::Double;
}

// The functions the language offers: name, fewest and most arguments.
struct FunctionSpec {
    // Upper case without the "$", because findFunction compares it with the upper-cased name. For
    // several functions call() also builds the SQLite name from it, as "UCASE" becomes jet_ucase.
    const char* name;
    // Both bounds are inclusive. resolveCall checks them once, and call() then indexes the
    // arguments without checking again.
    int minArgs, maxArgs;
    bool dollarForm; // also written with a trailing "$"
};
// A new entry also needs a branch in call(), which otherwise returns an empty string, and one in
// resolveCall unless its result is an Int.
const FunctionSpec kFunctions[] = {
    {"MID", 2, 3, true},      {"LEFT", 2, 2, true},      {"RIGHT", 2, 2, true},     {"LEN", 1, 1, false},
    {"INSTR", 2, 4, false},   {"UCASE", 1, 1, true},     {"LCASE", 1, 1, true},     {"TRIM", 1, 1, true},
    {"LTRIM", 1, 1, true},    {"RTRIM", 1, 1, true},     {"VAL", 1, 1, false},      {"IIF", 3, 3, false},
    {"NZ", 1, 2, false},      {"ISNULL", 1, 1, false},   {"YEAR", 1, 1, false},     {"MONTH", 1, 1, false},
    {"DAY", 1, 1, false},     {"HOUR", 1, 1, false},     {"MINUTE", 1, 1, false},   {"SECOND", 1, 1, false},
    {"WEEKDAY", 1, 2, false}, {"DATEPART", 2, 4, false}, {"DATESERIAL", 3, 3, false}, {"DATEVALUE", 1, 1, false},
    {"CDATE", 1, 1, false},   {"FORMAT", 1, 2, true},    {"CSTR", 1, 1, false},     {"CINT", 1, 1, false},
    {"CLNG", 1, 1, false},    {"CDBL", 1, 1, false},     {"ASC", 1, 1, false},      {"CHR", 1, 1, true},
    {"ABS", 1, 1, false},     {"INT", 1, 1, false},      {"NOW", 0, 0, false},      {"DATE", 0, 0, false},
};

// Accepts any letter case and strips one trailing "$": "Mid$" finds MID, while "Len$" finds
// nothing because LEN has no dollar form. On failure it returns null and leaves canonical as it
// was.
const FunctionSpec* findFunction(const QString& written, QString& canonical) {
    QString upper = written.toUpper();
    const bool dollar = upper.endsWith(QLatin1Char('$'));
    if (dollar)
        upper.chop(1);
    for (const FunctionSpec& f : kFunctions)
        if (upper == QLatin1String(f.name) && (!dollar || f.dollarForm)) {
            canonical = upper;
            return &f;
        }
    return nullptr;
}

// How both sides of a comparison are brought to one kind before SQLite sees them; Native writes
// them unconverted.
enum class Mode { Text, Number, Date, Native };

// Picks the conversion from the static types, whichever side the text is on. A text column against
// an Int gives Number, against a Date gives Date, and against an Any value gives Text. Text
// literals facing numbers or dates were already retyped by coercePair, so "Val(x) = '5'" arrives
// as Double against Int and is Native.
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

// Works in two passes over one syntax tree. resolve() fills in the type, column and canonical
// function name of the nodes; then cond() or value() turns the tree into SQL, adding literals to
// sql.params on the way. Emission reads what resolve() stored, so resolve() must have finished on
// a tree before either is called on it.
class Translator {
public:
    Translator(const QString& source, const Schema& schema, int firstParam)
        : source_(source), schema_(schema), firstParam_(firstParam) {}

    // The emitters fill params as a side effect, while the text is assigned by translateWhere and
    // translateOrder at the end. Emitting a node twice therefore binds its literals twice.
    Sql sql;

    // ------------------------------------------------------------ typing

    void resolve(Node& n) {
        // This must come before the switch, so that the changed node is handled by resolveCall. A
        // schema field called Date wins over the function, and a qualified name stays a field.
        if (n.kind == Node::Field && !schema_.find(n.name) && n.qualifier.isEmpty() &&
            (n.name.compare(QLatin1String("Now"), Qt::CaseInsensitive) == 0 ||
             n.name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)) {
            n.kind = Node::Call; // Now and Date without parentheses, when no field has the name
            n.hasParens = false;
        }
        // Children go first, because the type of a node is worked out from the types of its
        // children.
        for (NodePtr& k : n.kids)
            resolve(*k);
        switch (n.kind) {
        case Node::Literal:
            break;
        case Node::Field: {
            const std::optional<Column> col = schema_.find(n.name);
            if (!col)
                throw platform::Error(
                    3070, QStringLiteral("The database engine does not recognize '%1' as a valid field name or "
                                         "expression.")
                              .arg(n.qualifier.isEmpty() ? n.name : n.qualifier + QLatin1Char('.') + n.name));
            // Emission uses this schema column, so the SQL carries the schema's spelling of the
            // name and not the one in the expression.
            n.column = *col;
            n.type = typeOfColumn(col->type);
            break;
        }
        case Node::Call:
            resolveCall(n);
            break;
        case Node::Neg:
            n.type = arithmetic(n.kids[0]->type);
            break;
        case Node::Arith:
            n.type = arithmeticType(n.op, n.kids[0]->type, n.kids[1]->type);
            break;
        case Node::Compare:
            // May change the value and type of either child, which is why it runs here, before
            // compareMode looks at the types during emission.
            coercePair(*n.kids[0], *n.kids[1]);
            n.type = Type::Bool;
            break;
        case Node::Like:
            // The compiled pattern is thrown away; compiling serves to reject a bad literal during
            // typing. A pattern computed from a field is first seen by jet_like when the query
            // runs.
            if (isTextLiteral(*n.kids[1]) && !vba::LikePattern::compile(std::get<QString>(n.kids[1]->value)))
                syntaxError(source_); // a pattern with an open bracket or a descending range
            n.type = Type::Bool;
            break;
        case Node::In:
        case Node::Between:
            // The left side is paired with the items in order and may change on the way. In "'5'
            // In (1, '6')" the first pair turns '5' into the integer 5, and the second then turns
            // '6' into 6.
            for (size_t i = 1; i < n.kids.size(); ++i)
                coercePair(*n.kids[0], *n.kids[i]);
            n.type = Type::Bool;
            break;
        case Node::IsNull:
        case Node::Not:
        case Node::Logic:
            n.type = Type::Bool;
            break;
        }
    }

    // The result type also steers emission: for "+", arith() writes "||" for Text, jet_add for Any
    // and a plain sum otherwise.
    static Type arithmeticType(const QString& op, Type a, Type b) {
        if (op == QLatin1String("&"))
            return Type::Text;
        if (op == QLatin1String("+")) {
            // Text joins only with text or Null. Text plus a number falls through to promote,
            // giving Double, so '2' + 3 is an addition.
            if ((a == Type::Text && (b == Type::Text || b == Type::Null)) || (b == Type::Text && a == Type::Null))
                return Type::Text;
            // Tested before the date rules, so Any plus Date stays Any and is settled by jet_add
            // at run time.
            if (a == Type::Any || b == Type::Any)
                return Type::Any;
            if ((a == Type::Date && isNumeric(b)) || (b == Type::Date && isNumeric(a)) ||
                (a == Type::Date && b == Type::Date))
                return Type::Date;
        } else if (op == QLatin1String("-")) {
            // The difference of two dates is a number of days, whereas a date less a number is
            // again a date.
            if (a == Type::Date && b == Type::Date)
                return Type::Double;
            if ((a == Type::Date && isNumeric(b)) || (b == Type::Date && isNumeric(a)))
                return Type::Date;
        } else if (op == QLatin1String("/") || op == QLatin1String("^")) {
            // Double even for two integers, which matches the real division that arith() writes.
            return a == Type::Null || b == Type::Null ? Type::Null : Type::Double;
        } else if (op == QLatin1String("\\") || op == QLatin1String("MOD")) {
            return a == Type::Null || b == Type::Null ? Type::Null : Type::Int;
        }
        // Dates reaching this point, as in a multiplication, count as plain numbers.
        const Type t = promote(a == Type::Date ? Type::Double : a, b == Type::Date ? Type::Double : b);
        return t;
    }

    // A text literal compared with a number or a date takes that type now, so
    // that SQLite compares like with like ("val(cqz) = '5'").
    void coercePair(Node& a, Node& b) {
        // Two text literals are left alone and compare as text. At most one side is converted, to
        // the type of the other.
        if (isTextLiteral(a) && !isTextLiteral(b))
            coerceLiteral(a, b.type);
        else if (isTextLiteral(b) && !isTextLiteral(a))
            coerceLiteral(b, a.type);
    }

    // A target of Text, Any or Null leaves the literal unchanged.
    static void coerceLiteral(Node& lit, Type target) {
        const QString text = std::get<QString>(lit.value);
        if (isNumeric(target)) {
            std::optional<double> v = vba::toNumber(text);
            // The words are tried when the text is not a number, and only against a Boolean. True
            // becomes -1, the value the engine stores for it, so a Yes/No column can be compared
            // directly.
            if (!v && target == Type::Bool) {
                if (text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                    v = -1;
                else if (text.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                    v = 0;
            }
            if (!v)
                mismatch();
            // Below 9e15 a whole double is exact and fits a qint64, so '5' is bound as the integer
            // 5. '2.5', larger values and infinities stay Double.
            if (std::trunc(*v) == *v && std::fabs(*v) < 9e15) {
                lit.value = static_cast<qint64>(*v);
                lit.type = Type::Int;
            } else {
                lit.value = *v;
                lit.type = Type::Double;
            }
        } else if (target == Type::Date) {
            // Read as a date first and as a serial number second; text that is neither raises the
            // type mismatch. Either way the literal is bound as a double.
            double d = 0;
            if (vba::parseDate(text, d)) {
                lit.value = d;
            } else if (const std::optional<double> v = vba::toNumber(text)) {
                lit.value = *v;
            } else {
                mismatch();
            }
            lit.type = Type::Date;
        }
    }

    // Runs after the arguments have their types. It checks the name, then the argument count, and
    // then derives the result type, for some functions from the arguments.
    void resolveCall(Node& n) {
        QString name;
        const FunctionSpec* f = findFunction(n.name, name);
        if (!f)
            throw platform::Error(3085, QStringLiteral("Undefined function '%1' in expression.").arg(n.name));
        const int argc = static_cast<int>(n.kids.size());
        if (argc < f->minArgs || argc > f->maxArgs)
            throw platform::Error(
                3075,
                QStringLiteral("Wrong number of arguments used with function in query expression '%1'.").arg(source_));
        // call() chooses its branch by this canonical name, so "left$" and "Left" are emitted
        // alike.
        n.op = name;
        const auto is = [&](const char* s) { return name == QLatin1String(s); };
        if (is("MID") || is("LEFT") || is("RIGHT") || is("UCASE") || is("LCASE") || is("TRIM") || is("LTRIM") ||
            is("RTRIM") || is("FORMAT") || is("CSTR") || is("CHR")) {
            n.type = Type::Text;
        } else if (is("VAL") || is("CDBL")) {
            n.type = Type::Double;
        } else if (is("DATESERIAL") || is("DATEVALUE") || is("CDATE") || is("NOW") || is("DATE")) {
            n.type = Type::Date;
        } else if (is("ISNULL")) {
            // From here on the node is an ordinary Is Null test, which cond() writes as "(x IS
            // NULL)"; call() has no branch for it.
            n.kind = Node::IsNull;
            n.type = Type::Bool;
        } else if (is("IIF")) {
            // The condition has no part in the type. Branches of Int and Null give Int, Text and
            // Int give Any.
            n.type = common(n.kids[1]->type, n.kids[2]->type);
        } else if (is("NZ")) {
            n.type = argc == 1 ? n.kids[0]->type : common(n.kids[0]->type, n.kids[1]->type);
            // A Null type would tell the callers that the result is Null, but Nz supplies a
            // default, so the type is left open.
            if (n.type == Type::Null)
                n.type = Type::Any;
        } else if (is("ABS")) {
            // Abs turns a date into a plain number, while Int below keeps the type Date.
            n.type = arithmetic(n.kids[0]->type == Type::Date ? Type::Double : n.kids[0]->type);
        } else if (is("INT")) {
            n.type = arithmetic(n.kids[0]->type);
        } else {
            n.type = Type::Int; // Len, InStr, Year ... Second, Weekday, DatePart, CInt, CLng, Asc
        }
    }

    // The one type that covers both results. Null adds nothing, two different numeric types are
    // promoted (Bool and Int give Int), and other mixtures become Any.
    static Type common(Type a, Type b) {
        if (a == b || b == Type::Null)
            return a;
        if (a == Type::Null)
            return b;
        if (isNumeric(a) && isNumeric(b))
            return promote(a, b);
        return Type::Any;
    }

    // ------------------------------------------------------------ emission

    QString param(const SqlParam& v) {
        const QString* s = std::get_if<QString>(&v);
        if (s && s->isNull())
            sql.params.emplace_back(QStringLiteral("")); // '' is text, never NULL
        else
            sql.params.push_back(v);
        // Numbers are explicit, so a placeholder finds its value whatever order the pieces are
        // emitted or joined in. With firstParam_ 3 the first literal is 3 + 1 - 1, hence ?3, and
        // the next ?4.
        return QLatin1Char('?') + QString::number(firstParam_ + static_cast<int>(sql.params.size()) - 1);
    }

    // Inner quotes are doubled, so a column named a"b becomes "a""b" and cannot end the identifier
    // early.
    static QString identifier(const QString& name) {
        QString n = name;
        n.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + n + QLatin1Char('"');
    }

    static QString collate() { return QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation); }

    // SQLite has no Boolean or date storage class: a stored -1 may be True or a number. The tag
    // tells jet_str and jet_format which static type the value had.
    static int tag(Type t) {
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

    // SQL giving the node's value as the engine has it (Booleans -1/0).
    QString value(const Node& n) {
        // SQLite yields 1 or 0 here, and the minus makes it -1 or 0; NULL stays NULL. cond() hands
        // the kinds it does not know back to value(), so isCondition() must agree with its switch,
        // or the two would call each other without end.
        if (n.isCondition())
            return QStringLiteral("(-(") + cond(n) + QStringLiteral("))");
        switch (n.kind) {
        case Node::Literal:
            return param(n.value);
        case Node::Field:
            return identifier(n.column.name);
        case Node::Call:
            return call(n);
        case Node::Neg:
            return QStringLiteral("(-(") + asNumber(*n.kids[0]) + QStringLiteral("))");
        case Node::Arith:
            return arith(n);
        default:
            break;
        }
        return QString(); // not reached: conditions are handled above
    }

    // Null passes through unconverted. Other types, Any included, go through jet_str with their
    // tag.
    QString asText(const Node& n) {
        if (n.type == Type::Text || n.type == Type::Null)
            return value(n);
        return QStringLiteral("jet_str(%1, %2)").arg(value(n)).arg(tag(n.type));
    }
    // Booleans and dates are already numbers in storage, so only Text and Any need converting.
    QString asNumber(const Node& n) {
        if (n.type == Type::Text || n.type == Type::Any)
            return QStringLiteral("jet_num(%1)").arg(value(n));
        return value(n);
    }
    // Numbers pass unchanged and count as date serials.
    QString asDate(const Node& n) {
        if (n.type == Type::Text || n.type == Type::Any)
            return QStringLiteral("jet_cdate(%1)").arg(value(n));
        return value(n);
    }
    QString operand(const Node& n, Mode m) {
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
    // A Native comparison with an Any side may meet text at run time, so it needs the collation
    // too. For numbers SQLite ignores a collation, so adding it does no harm.
    static bool collated(Mode m, Type a, Type b) {
        return m == Mode::Text || (m == Mode::Native && (a == Type::Any || b == Type::Any));
    }

    // SQL giving 1, 0 or NULL.
    QString cond(const Node& n) {
        // Nodes that are conditions are written directly; a field, literal or call falls to the
        // test at the end.
        switch (n.kind) {
        case Node::Compare:
            return compare(n.op, *n.kids[0], *n.kids[1]);
        case Node::Like: {
            const QString like =
                QStringLiteral("jet_like(%1, %2)").arg(asText(*n.kids[0]), asText(*n.kids[1]));
            return n.negated ? QStringLiteral("(NOT ") + like + QLatin1Char(')') : like;
        }
        case Node::IsNull:
            return QLatin1Char('(') + value(*n.kids[0]) +
                   (n.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        case Node::In:
            return in(n);
        case Node::Between:
            return between(n);
        case Node::Not:
            return QStringLiteral("(NOT ") + cond(*n.kids[0]) + QLatin1Char(')');
        case Node::Logic: {
            const QString a = cond(*n.kids[0]);
            const QString b = cond(*n.kids[1]);
            // XOR and EQV become comparisons, which works because cond() has reduced both sides to
            // 1 or 0. For 5 Xor 3 both sides are 1, and 1 <> 1 gives 0; comparing the raw values
            // would wrongly give 1.
            const QString op = n.op == QLatin1String("XOR") ? QStringLiteral(" <> ")
                               : n.op == QLatin1String("EQV") ? QStringLiteral(" = ")
                                                               : QLatin1Char(' ') + n.op + QLatin1Char(' ');
            return QLatin1Char('(') + a + op + b + QLatin1Char(')');
        }
        default:
            break;
        }
        // Text or a value of open type cannot simply be tested against 0, so jet_cbool decides.
        if (n.type == Type::Text || n.type == Type::Any)
            return QStringLiteral("jet_cbool(%1)").arg(value(n));
        return QLatin1Char('(') + value(n) + QStringLiteral(" <> 0)");
    }

    // The collation goes on the left operand, where SQLite lets an explicit COLLATE govern the
    // whole comparison.
    QString compare(const QString& op, const Node& a, const Node& b) {
        const Mode m = compareMode(a.type, b.type);
        const QString l = operand(a, m);
        const QString r = operand(b, m);
        return QLatin1Char('(') + l + (collated(m, a.type, b.type) ? collate() : QString()) + QLatin1Char(' ') + op +
               QLatin1Char(' ') + r + QLatin1Char(')');
    }

    // Writes one SQL list when all items need the same conversion, since the left side appears
    // there once and can have one form.
    QString in(const Node& n) {
        const Node& x = *n.kids[0];
        bool uniform = true;
        bool anyCollate = false;
        // The first item sets the mode the others must match. With no items the result is an empty
        // list, which SQLite accepts.
        const Mode m = n.kids.size() > 1 ? compareMode(x.type, n.kids[1]->type) : Mode::Native;
        for (size_t i = 1; i < n.kids.size(); ++i) {
            uniform = uniform && compareMode(x.type, n.kids[i]->type) == m;
            anyCollate = anyCollate || collated(m, x.type, n.kids[i]->type);
        }
        QString out;
        if (uniform) {
            QStringList items;
            const QString l = operand(x, m);
            for (size_t i = 1; i < n.kids.size(); ++i)
                items << operand(*n.kids[i], m);
            out = QLatin1Char('(') + l + (anyCollate ? collate() : QString()) +
                  (n.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items.join(QStringLiteral(", ")) +
                  QStringLiteral("))");
            return out;
        }
        // Items of different kinds: one comparison each.
        QStringList parts;
        // For a text column x, "x In ('a', 1)" needs Text for one item and Number for the other,
        // giving (x = ?1) OR (jet_num(x) = ?2), the first collated. x is emitted anew per item,
        // with fresh parameters for its literals.
        for (size_t i = 1; i < n.kids.size(); ++i)
            parts << compare(QStringLiteral("="), x, *n.kids[i]);
        out = QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        return n.negated ? QStringLiteral("(NOT ") + out + QLatin1Char(')') : out;
    }

    QString between(const Node& n) {
        const Node& x = *n.kids[0];
        const Node& lo = *n.kids[1];
        const Node& hi = *n.kids[2];
        const Mode m = compareMode(x.type, lo.type);
        QString out;
        // One BETWEEN needs the same form of x for both bounds. The collation on x then governs
        // both of them, so it is added if either bound calls for it.
        if (m == compareMode(x.type, hi.type)) {
            const bool c = collated(m, x.type, lo.type) || collated(m, x.type, hi.type);
            out = QLatin1Char('(') + operand(x, m) + (c ? collate() : QString()) + QStringLiteral(" BETWEEN ") +
                  operand(lo, m) + QStringLiteral(" AND ") + operand(hi, m) + QLatin1Char(')');
        } else {
            // The bounds need different conversions, so x is written twice, each time in the form
            // its bound requires. Both ends stay inclusive.
            out = QLatin1Char('(') + compare(QStringLiteral(">="), x, lo) + QStringLiteral(" AND ") +
                  compare(QStringLiteral("<="), x, hi) + QLatin1Char(')');
        }
        return n.negated ? QStringLiteral("(NOT ") + out + QLatin1Char(')') : out;
    }

    QString arith(const Node& n) {
        const Node& a = *n.kids[0];
        const Node& b = *n.kids[1];
        const QString& op = n.op;
        if (op == QLatin1String("&"))
            return QStringLiteral("jet_concat(%1, %2)").arg(asText(a), asText(b));
        if (op == QLatin1String("+")) {
            // resolve() gives "+" the type Text just when both sides are text or one is Null, so
            // no conversion is needed. "||" yields NULL if either side is NULL.
            if (n.type == Type::Text)
                return QLatin1Char('(') + value(a) + QStringLiteral(" || ") + value(b) + QLatin1Char(')');
            if (n.type == Type::Any)
                return QStringLiteral("jet_add(%1, %2)").arg(value(a), value(b));
        }
        const QString l = asNumber(a);
        const QString r = asNumber(b);
        // The factor 1.0 forces real division: 5 / 2 becomes 5 * 1.0 / 2 = 2.5, where SQLite's
        // integer division would give 2.
        if (op == QLatin1String("/"))
            return QLatin1Char('(') + l + QStringLiteral(" * 1.0 / ") + r + QLatin1Char(')');
        if (op == QLatin1String("\\"))
            return QStringLiteral("jet_idiv(%1, %2)").arg(l, r);
        if (op == QLatin1String("MOD"))
            return QStringLiteral("jet_mod(%1, %2)").arg(l, r);
        if (op == QLatin1String("^"))
            return QStringLiteral("jet_pow(%1, %2)").arg(l, r);
        return QLatin1Char('(') + l + QLatin1Char(' ') + op + QLatin1Char(' ') + r + QLatin1Char(')');
    }

    // Missing optional arguments are filled in here, apart from Mid's length, so most of the jet_
    // functions get a fixed number of arguments.
    QString call(const Node& n) {
        const QString& f = n.op;
        const auto is = [&](const char* s) { return f == QLatin1String(s); };
        const auto& k = n.kids;
        const size_t argc = k.size();
        const auto fn = [](const char* name, const QStringList& args) {
            return QLatin1String(name) + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
        };
        if (is("MID"))
            return argc == 2 ? fn("jet_mid", {asText(*k[0]), asNumber(*k[1])})
                             : fn("jet_mid", {asText(*k[0]), asNumber(*k[1]), asNumber(*k[2])});
        if (is("LEFT"))
            return fn("jet_left", {asText(*k[0]), asNumber(*k[1])});
        if (is("RIGHT"))
            return fn("jet_right", {asText(*k[0]), asNumber(*k[1])});
        if (is("LEN"))
            return fn("jet_len", {asText(*k[0])});
        if (is("INSTR")) {
            // With two arguments the first is the text searched; with three or four it is the
            // start position and the texts move one place to the right.
            if (argc == 2)
                return fn("jet_instr", {QStringLiteral("1"), asText(*k[0]), asText(*k[1]), QStringLiteral("1")});
            return fn("jet_instr", {asNumber(*k[0]), asText(*k[1]), asText(*k[2]),
                                    argc == 4 ? asNumber(*k[3]) : QStringLiteral("1")});
        }
        // The SQLite name is built from the canonical one, so the functions registered with SQLite
        // must keep these names.
        if (is("UCASE") || is("LCASE") || is("TRIM") || is("LTRIM") || is("RTRIM") || is("VAL") || is("ASC"))
            return QStringLiteral("jet_") + f.toLower() + QLatin1Char('(') + asText(*k[0]) + QLatin1Char(')');
        // The test is emitted with cond() and the branches with value(), so a comparison used as a
        // branch gives -1 or 0. A NULL test takes the ELSE branch.
        if (is("IIF"))
            return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(cond(*k[0]), value(*k[1]), value(*k[2]));
        if (is("NZ")) {
            if (argc == 2)
                return fn("COALESCE", {value(*k[0]), value(*k[1])});
            // Without a default a Null becomes 0 for a number or date, "" otherwise.
            const Type t = k[0]->type;
            // The null QString is turned into an empty text by param(); bound as it is, it might
            // count as NULL and defeat the default.
            const SqlParam dflt = isNumeric(t) || t == Type::Date ? SqlParam(qint64(0)) : SqlParam(QString());
            return fn("COALESCE", {value(*k[0]), param(dflt)});
        }
        if (is("YEAR") || is("MONTH") || is("DAY") || is("HOUR") || is("MINUTE") || is("SECOND"))
            return QStringLiteral("jet_") + f.toLower() + QLatin1Char('(') + asDate(*k[0]) + QLatin1Char(')');
        if (is("WEEKDAY"))
            return fn("jet_weekday", {asDate(*k[0]), argc == 2 ? asNumber(*k[1]) : QStringLiteral("1")});
        if (is("DATEPART"))
            return fn("jet_datepart", {asText(*k[0]), asDate(*k[1]), argc >= 3 ? asNumber(*k[2]) : QStringLiteral("1"),
                                       argc == 4 ? asNumber(*k[3]) : QStringLiteral("1")});
        if (is("DATESERIAL"))
            return fn("jet_dateserial", {asNumber(*k[0]), asNumber(*k[1]), asNumber(*k[2])});
        if (is("DATEVALUE"))
            return fn("jet_datevalue", {value(*k[0])});
        if (is("CDATE"))
            return fn("jet_cdate", {value(*k[0])});
        // The value goes in unconverted, with its type tag as third argument, because a date and a
        // number look the same in storage.
        if (is("FORMAT"))
            return fn("jet_format", {value(*k[0]), argc == 2 ? asText(*k[1]) : QStringLiteral("NULL"),
                                     QString::number(tag(k[0]->type))});
        if (is("CSTR"))
            return QStringLiteral("jet_str(%1, %2)").arg(value(*k[0])).arg(tag(k[0]->type));
        if (is("CINT") || is("CLNG") || is("CDBL"))
            return QStringLiteral("jet_") + f.toLower() + QLatin1Char('(') + value(*k[0]) + QLatin1Char(')');
        if (is("CHR"))
            return fn("jet_chr", {asNumber(*k[0])});
        if (is("ABS") || is("INT"))
            return QStringLiteral("jet_") + f.toLower() + QLatin1Char('(') + asNumber(*k[0]) + QLatin1Char(')');
        if (is("NOW"))
            return QStringLiteral("jet_now()");
        if (is("DATE"))
            return QStringLiteral("jet_date()");
        return QString(); // not reached: resolveCall knows only the names above
    }

    // A reference, as is schema_: the caller's string and schema must outlive the Translator.
    const QString& source_;
    const Schema& schema_;
    int firstParam_;
};

} // namespace

// A caller that joins several fragments in one statement passes the next free number: after a
// filter that bound two values from 1, the next fragment starts at 3.
Sql translateWhere(const QString& expr, const Schema& schema, int firstParam) {
    NodePtr root = parseExpression(expr);
    Translator t(expr, schema, firstParam);
    t.resolve(*root);
    // The root goes through cond(), so a bare field or number as the filter is turned into a test.
    t.sql.text = t.cond(*root);
    return std::move(t.sql);
}

Sql translateWhere(const QString& expr, const Schema& schema) { return translateWhere(expr, schema, 1); }

Sql translateOrder(const QString& sort, const Schema& schema, int firstParam) {
    // One Translator serves all the keys, so parameter numbers run on from key to key.
    std::vector<SortKey> keys = parseSort(sort);
    Translator t(sort, schema, firstParam);
    QStringList parts;
    for (SortKey& key : keys) {
        t.resolve(*key.expr);
        // Keys are values, not conditions: a comparison sorts as -1 or 0, so true rows come first
        // in ascending order. A literal key becomes a parameter, so SQLite does not take the
        // number 1 for a column position.
        QString s = t.value(*key.expr);
        // COLLATE must stand before DESC in SQLite's grammar. Any is included because its values
        // may be text.
        if (key.expr->type == Type::Text || key.expr->type == Type::Any)
            s += Translator::collate();
        if (key.descending)
            s += QStringLiteral(" DESC");
        parts << s;
    }
    t.sql.text = parts.join(QStringLiteral(", "));
    return std::move(t.sql);
}

Sql translateOrder(const QString& sort, const Schema& schema) { return translateOrder(sort, schema, 1); }

// Gives text to be placed in an expression; the "#" signs mark a date literal in the Jet language.
QString dateLiteral(double oleDate) {
    return QLatin1Char('#') + platform::ole::isoDateTime(oleDate) + QLatin1Char('#');
}

} // namespace dao::jet
