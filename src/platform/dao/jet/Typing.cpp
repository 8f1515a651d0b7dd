// Typing: resolves names against the schema, gives every node a static type
// and converts text literals compared with numbers or dates to that type.
#include "platform/core/Error.h"
#include "platform/dao/jet/Ast.h"
#include "platform/dao/jet/JetExpr.h"
#include "platform/dao/jet/Vba.h"

#include <algorithm>
#include <cmath>

namespace dao::jet::detail {

namespace {

// Control must not come back from here: coerceLiteral reads the converted number right after the
// check that calls this.
[[noreturn]] void mismatch() {
    throw platform::Error(3464, QStringLiteral("Data type mismatch in criteria expression."));
}

bool isTextLiteral(const Node& n) { return n.kind == Node::Literal && n.type == Type::Text; }
// True for a plain text column only. A call such as Left(name, 2) is Text as well but not a field,
// so coercePair does not refuse it against a number.
bool isTextField(const Node& n) { return n.kind == Node::Field && n.type == Type::Text; }
// Date literals are not included, so a text field compared with one passes coercePair.
bool isNumberLiteral(const Node& n) {
    return n.kind == Node::Literal && (n.type == Type::Int || n.type == Type::Double || n.type == Type::Bool);
}

// Codes without a case become Any, which postpones the decision about their type instead of
// failing.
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
    // Date, Any and Null are returned as they are; promote depends on that for its Null and Any
    // tests.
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

// Null outranks Any, and Any outranks the numbers. Two integers stay Int, with Booleans counted as
// integers; other pairs, such as Int with Single, give Double.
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
    // Stored in upper case without "$", the form findFunction compares with.
    const char* name;
    int minArgs, maxArgs;
    bool dollarForm; // also written with a trailing "$"
};
// A function added here is typed Int by resolveCall unless it gets a branch there.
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

// The canonical name is the upper-cased one without its "$": "chr$" gives CHR. "Len$" is refused
// because LEN has no dollar form, and canonical is then left untouched.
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

// Walks the tree once from the leaves up and changes it in place: fields receive their column,
// calls their canonical name, literals sometimes a new value, and nodes their type. Problems are
// thrown as errors at the first one met, which leaves the tree partly typed.
class Typer {
public:
    Typer(const QString& source, const Schema& schema) : source_(source), schema_(schema) {}

    void resolve(Node& n) {
        // Must precede the switch, so that the new call is typed by resolveCall. Written in
        // brackets, [Date] remains a field name and fails below if the schema has no such field.
        if (n.kind == Node::Field && !n.bracketed && !schema_.find(n.name) && n.qualifier.isEmpty() &&
            (n.name.compare(QLatin1String("Now"), Qt::CaseInsensitive) == 0 ||
             n.name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)) {
            n.kind = Node::Call; // Now and Date without parentheses, when no field has the name
            n.hasParens = false;
        }
        // The parents' types are computed from those of the children, so the children come first.
        for (NodePtr& k : n.kids)
            resolve(*k);
        switch (n.kind) {
        case Node::Literal:
            break;
        case Node::Field: {
            std::optional<Column> col = schema_.find(n.name);
            // The lookup uses the bare name and would also succeed for a field of the same name
            // under a foreign qualifier. Dropping the column here makes that case report the
            // unknown name, qualifier included.
            if (!n.qualifier.isEmpty() && n.qualifier.compare(schema_.tableName(), Qt::CaseInsensitive) != 0)
                col.reset(); // a field of another table
            if (!col)
                throw platform::Error(
                    3070, QStringLiteral("The database engine does not recognize '%1' as a valid field name or "
                                         "expression.")
                              .arg(n.qualifier.isEmpty() ? n.name : n.qualifier + QLatin1Char('.') + n.name));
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
            // Has to see both children typed, and may retype one of them.
            coercePair(*n.kids[0], *n.kids[1]);
            n.type = Type::Bool;
            break;
        case Node::Like:
            // Checks a literal pattern during typing; a computed pattern is not known yet and
            // passes.
            if (isTextLiteral(*n.kids[1])) {
                useLiteralValue(*n.kids[1]);
                if (!vba::LikePattern::compile(std::get<QString>(n.kids[1]->value)))
                    syntaxError(source_); // a pattern with an open bracket or a descending range
            }
            n.type = Type::Bool;
            break;
        case Node::In:
        case Node::Between:
            // The left side can change at the first item and then affects the later ones: in "'5'
            // In (1, '6')" it becomes the integer 5, after which '6' becomes 6.
            for (size_t i = 1; i < n.kids.size(); ++i)
                coercePair(*n.kids[0], *n.kids[i]);
            n.type = Type::Bool;
            break;
        case Node::IsNull:
            // The operand's type does not matter, as a null test on a number or text is still a
            // Boolean.
            n.type = Type::Bool;
            break;
        case Node::Not:
        case Node::Logic:
            // Logical on conditions and Booleans, bit by bit on other values.
            n.type = std::all_of(n.kids.begin(), n.kids.end(),
                                 [](const NodePtr& k) { return k->type == Type::Bool || k->type == Type::Null; })
                         ? Type::Bool
                         : Type::Int;
            break;
        }
    }

    // Rules for text, Any and dates come before the general promotion, which would lose a Date
    // result. Date + 1 is a Date, Date - Date a Double, and '2' + 3 a Double because only text
    // with text or Null is joined.
    static Type arithmeticType(const QString& op, Type a, Type b) {
        if (op == QLatin1String("&"))
            return Type::Text;
        if (op == QLatin1String("+")) {
            if ((a == Type::Text && (b == Type::Text || b == Type::Null)) || (b == Type::Text && a == Type::Null))
                return Type::Text;
            if (a == Type::Any || b == Type::Any)
                return Type::Any;
            if ((a == Type::Date && isNumeric(b)) || (b == Type::Date && isNumeric(a)) ||
                (a == Type::Date && b == Type::Date))
                return Type::Date;
        } else if (op == QLatin1String("-")) {
            if (a == Type::Date && b == Type::Date)
                return Type::Double;
            if ((a == Type::Date && isNumeric(b)) || (b == Type::Date && isNumeric(a)))
                return Type::Date;
        } else if (op == QLatin1String("/") || op == QLatin1String("^")) {
            return a == Type::Null || b == Type::Null ? Type::Null : Type::Double;
        } else if (op == QLatin1String("\\") || op == QLatin1String("MOD")) {
            return a == Type::Null || b == Type::Null ? Type::Null : Type::Int;
        }
        // Dates left over, as in a multiplication, count as Double.
        const Type t = promote(a == Type::Date ? Type::Double : a, b == Type::Date ? Type::Double : b);
        return t;
    }

    // A text literal compared with a number or a date takes that type now, so
    // that SQLite compares like with like ("val(cqz) = '5'"). A text field
    // compared with a number literal is refused, as the engine refuses it.
    void coercePair(Node& a, Node& b) {
        // Tested before any conversion and in both directions. It applies to literals only: a text
        // field against a numeric column is let through.
        if ((isTextField(a) && isNumberLiteral(b)) || (isTextField(b) && isNumberLiteral(a)))
            mismatch();
        if (isTextLiteral(a) && !isTextLiteral(b))
            coerceLiteral(a, b.type);
        else if (isTextLiteral(b) && !isTextLiteral(a))
            coerceLiteral(b, a.type);
    }

    // Changes the literal's value and type together. Targets other than numbers and dates leave it
    // as text.
    static void coerceLiteral(Node& lit, Type target) {
        // Has to come before the text is read, and is skipped for targets that leave the literal
        // alone.
        if (isNumeric(target) || target == Type::Date)
            useLiteralValue(lit); // the type it takes depends on its text
        const QString text = std::get<QString>(lit.value);
        if (isNumeric(target)) {
            std::optional<double> v = vba::toNumber(text);
            // True and False are understood as words against a Boolean only, and become -1 and 0.
            if (!v && target == Type::Bool) {
                if (text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                    v = -1;
                else if (text.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                    v = 0;
            }
            if (!v)
                mismatch();
            // Whole numbers below 9e15 are exact in a double and fit a qint64: '7' becomes the
            // integer 7, '7.5' stays a Double.
            if (std::trunc(*v) == *v && std::fabs(*v) < 9e15) {
                lit.value = static_cast<qint64>(*v);
                lit.type = Type::Int;
            } else {
                lit.value = *v;
                lit.type = Type::Double;
            }
        } else if (target == Type::Date) {
            // A date reading is preferred to a number reading; text that allows neither is a
            // mismatch.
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
        // Keeps the canonical name beside the written one, so that later steps need not deal with
        // case or "$".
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
            // The call becomes an Is Null node, the same kind as the operator form.
            n.kind = Node::IsNull;
            n.type = Type::Bool;
        } else if (is("IIF")) {
            n.type = common(n.kids[1]->type, n.kids[2]->type);
        } else if (is("NZ")) {
            n.type = argc == 1 ? n.kids[0]->type : common(n.kids[0]->type, n.kids[1]->type);
            // The default keeps the result from being Null, so its type is left open instead.
            if (n.type == Type::Null)
                n.type = Type::Any;
        } else if (is("ABS")) {
            n.type = arithmetic(n.kids[0]->type == Type::Date ? Type::Double : n.kids[0]->type);
        } else if (is("INT")) {
            // Unlike Abs above, Int keeps a Date as a Date.
            n.type = arithmetic(n.kids[0]->type);
        } else {
            n.type = Type::Int; // Len, InStr, Year ... Second, Weekday, DatePart, CInt, CLng, Asc
        }
    }

    // Null yields to the other type, different numeric types are promoted, and mixtures such as
    // Text with Date give Any.
    static Type common(Type a, Type b) {
        if (a == b || b == Type::Null)
            return a;
        if (a == Type::Null)
            return b;
        if (isNumeric(a) && isNumeric(b))
            return promote(a, b);
        return Type::Any;
    }

private:
    const QString& source_;
    const Schema& schema_;
};

} // namespace

// The Typer keeps references to the schema and source, which is sound because it lives only for
// this call.
void resolve(Node& root, const Schema& schema, const QString& source) { Typer(source, schema).resolve(root); }

} // namespace dao::jet::detail
