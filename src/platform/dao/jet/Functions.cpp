// The jet_* SQL functions that translated expressions call. Each follows the
// engine's result for the function it stands for; Null in gives Null out, and
// where the engine would stop the whole query with a run-time error (an
// invalid argument, an overflow, Val of Null) the function gives Null instead,
// so that one odd row cannot make a filter fail.
#include "platform/core/Clock.h"
#include "platform/dao/Collation.h"
#include "platform/dao/jet/JetExpr.h"
#include "platform/dao/jet/Vba.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace dao::jet {

namespace {

using vba::kBool;
using vba::kDate;
using vba::kSingle;

// The range of dates the engine knows: 100-01-01 .. 9999-12-31.
constexpr double kMinDate = -657434.0;
// The fraction lets the last day carry a time: 23:59:59 is 86399/86400, about 0.99999 when rounded
// up, and still falls just below this limit.
constexpr double kMaxDate = 2958465.99999;

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// Reads the value as UTF-16. The text call has to come before the byte count, because it is the
// call that converts the value and the count then describes the converted buffer. The buffer
// belongs to SQLite, so the characters are copied into the QString.
QString rawText(sqlite3_value* v) {
    const void* p = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    // A missing pointer becomes an empty string that is not a null QString. Callers that must tell
    // SQL Null from "" test isNull first.
    if (!p)
        return QString(QLatin1String(""));
    // The count is in bytes and fromUtf16 wants code units, two bytes each.
    return QString::fromUtf16(static_cast<const char16_t*>(p), bytes / 2);
}

// A value as text, numbers written as CStr writes them.
QString textOf(sqlite3_value* v, int tag = vba::kAny) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        // The tag changes how numbers are written and has no effect on text. Under kBool any
        // non-zero number, 1 as well as -1, reads "True".
        if (tag == kBool)
            return d != 0 ? QStringLiteral("True") : QStringLiteral("False");
        if (tag == kDate)
            return vba::dateText(d);
        // Integers are printed from their 64-bit value, not from d, since a double cannot hold
        // every integer above 2^53 exactly.
        if (sqlite3_value_type(v) == SQLITE_INTEGER)
            return QString::number(sqlite3_value_int64(v));
        return tag == kSingle ? vba::singleText(d) : vba::doubleText(d);
    }
    default:
        return rawText(v);
    }
}

// A value as a number: numbers as they are, text when it reads wholly as one.
std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return vba::toNumber(rawText(v));
    // Null and blobs both end here, so callers that skip an explicit Null test still get an empty
    // optional for a Null argument.
    default:
        return std::nullopt;
    }
}

// Gives a whole number within lo..hi, both ends included. A stored integer is tested directly and
// so keeps all 64 bits; other values go through numberOf and are rounded. With lo 0 and hi 255,
// the integer 256 gives nothing, which callers turn into Null.
std::optional<qint64> integerOf(sqlite3_value* v, qint64 lo, qint64 hi) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        const qint64 i = sqlite3_value_int64(v);
        return i >= lo && i <= hi ? std::optional<qint64>(i) : std::nullopt;
    }
    const std::optional<double> d = numberOf(v);
    return d ? vba::roundToInteger(*d, lo, hi) : std::nullopt;
}

// A value as a date: numbers are serials, text is read as a date.
std::optional<double> dateOf(sqlite3_value* v) {
    std::optional<double> d;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        // Date reading is tried first and plain number reading second, so text that could be both
        // is taken as a date. fnFormat tries them the other way round.
        double parsed = 0;
        if (vba::parseDate(rawText(v), parsed))
            d = parsed;
        else
            d = vba::toNumber(rawText(v));
    } else {
        d = numberOf(v);
    }
    // The range test covers every path above, including a serial given directly as a number. An
    // empty d also covers a Null argument, which is why the date functions can call this without
    // nullIn.
    if (!d || *d < kMinDate || *d > kMaxDate)
        return std::nullopt;
    return d;
}

// SQLite turns a null text pointer into SQL Null, so a null QString is sent as a pointer to a
// static empty string. Callers can therefore pass QString() to mean "". SQLITE_TRANSIENT makes
// SQLite copy the characters before s goes away.
void resultText(sqlite3_context* ctx, const QString& s) {
    static const char16_t empty[1] = {0};
    sqlite3_result_text16(ctx, s.isNull() ? static_cast<const void*>(empty) : static_cast<const void*>(s.utf16()),
                          static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
}

// Infinity and NaN become Null here, which is how an overflow in fnAdd or fnPow turns into Null
// without a check of its own.
void resultNumber(sqlite3_context* ctx, double d) {
    if (std::isfinite(d))
        sqlite3_result_double(ctx, d);
    else
        sqlite3_result_null(ctx);
}

void resultOptional(sqlite3_context* ctx, const std::optional<qint64>& i) {
    if (i)
        sqlite3_result_int64(ctx, *i);
    else
        sqlite3_result_null(ctx);
}

// Returns true (having set a Null result) when any argument is Null.
bool nullIn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) {
            // The result is already set when this returns true, so the caller must return at once
            // and leave it as it is.
            sqlite3_result_null(ctx);
            return true;
        }
    return false;
}

// A Long is 32 bits wide, -2147483648 to 2147483647, but the limits are held as qint64 so that
// they can be compared with SQLite's 64-bit integers without narrowing.
constexpr qint64 kLongMin = std::numeric_limits<qint32>::min();
constexpr qint64 kLongMax = std::numeric_limits<qint32>::max();

// ------------------------------------------------------------ conversions and operators

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    // SQLite keeps auxiliary data for an argument that is constant in the statement, so a fixed
    // pattern is compiled once and reused for later rows. When the pattern comes from a column,
    // this gives null and the pattern is compiled again.
    auto* cached = static_cast<vba::LikePattern*>(sqlite3_get_auxdata(ctx, 1));
    if (cached) {
        sqlite3_result_int(ctx, cached->matches(textOf(argv[0])) ? 1 : 0);
        return;
    }
    std::optional<vba::LikePattern> pattern = vba::LikePattern::compile(textOf(argv[1]));
    // No auxiliary data is stored on this path, so an invalid pattern is compiled again at the
    // next call.
    if (!pattern) { // an invalid pattern matches nothing
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The match runs before the pattern is moved into the cached copy below. SQLite owns that copy
    // from then on and may free it straight away through the given destructor, so it must not be
    // used after the call.
    sqlite3_result_int(ctx, pattern->matches(textOf(argv[0])) ? 1 : 0);
    sqlite3_set_auxdata(ctx, 1, new vba::LikePattern(std::move(*pattern)),
                        [](void* p) { delete static_cast<vba::LikePattern*>(p); });
}

void fnStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // The second argument is the type tag from vba, such as kBool or kDate. It is needed because
    // SQLite stores both of those as plain numbers.
    resultText(ctx, textOf(argv[0], sqlite3_value_int(argv[1])));
}

void fnNum(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int t = sqlite3_value_type(argv[0]);
    // Numbers are passed through untouched, so an integer stays an integer and loses no digits by
    // way of double.
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    const std::optional<double> d = numberOf(argv[0]);
    if (d)
        resultNumber(ctx, *d);
    else
        sqlite3_result_null(ctx);
}

void fnCDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Null needs no test of its own: dateOf gives nothing for it, as it does for unreadable text
    // and for serials outside the range.
    const std::optional<double> d = dateOf(argv[0]);
    if (d)
        sqlite3_result_double(ctx, *d);
    else
        sqlite3_result_null(ctx);
}

void fnCBool(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Numeric text is tried first, so "0" is false and "2" is true. The words are tested when that
    // fails, ignoring case and outer white space.
    std::optional<double> d = numberOf(argv[0]);
    if (!d && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString s = rawText(argv[0]).trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            d = -1;
        else if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            d = 0;
    }
    // The result is 1 or 0, even though the word True was read as -1 above.
    if (d)
        sqlite3_result_int(ctx, *d != 0 ? 1 : 0);
    else
        sqlite3_result_null(ctx);
}

// a & b & ...: Null counts as "" unless every operand is Null.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString out;
    // This flag, not the length of out, decides between "" and Null: "" & Null gives "", while
    // Null & Null gives Null.
    bool any = false;
    for (int i = 0; i < argc; ++i)
        if (!isNull(argv[i])) {
            out += textOf(argv[i]);
            any = true;
        }
    if (any)
        resultText(ctx, out);
    else
        sqlite3_result_null(ctx);
}

// a + b when the types are known only at run time: two texts join, otherwise numbers add.
void fnAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    // Two texts join even when both look like numbers: "1" + "2" is "12", while "1" + 2 goes on to
    // the addition below and gives 3.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
        return resultText(ctx, rawText(argv[0]) + rawText(argv[1]));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        qint64 r = 0;
        // An integer sum that fits keeps its integer type. One that overflows 64 bits falls
        // through and is added again as doubles, giving an approximate result instead of a wrapped
        // one.
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    const std::optional<double> a = numberOf(argv[0]), b = numberOf(argv[1]);
    if (a && b)
        resultNumber(ctx, *a + *b);
    else
        sqlite3_result_null(ctx);
}

// And, Or, Xor, Eqv and Not on numbers work bit by bit on the operands
// rounded to Long integers. A Null operand gives Null, except where the
// other operand decides the result alone (0 And Null is 0, -1 Or Null is -1).
std::optional<qint64> bitsOf(sqlite3_value* v) {
    // The words are tested before integerOf because that would find no number in them. True is -1,
    // all bits set, so bitwise And and Or act on it as logical ones. Null and non-numeric text
    // both give nothing here, so callers tell them apart with isNull.
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const QString s = rawText(v).trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
    }
    return integerOf(v, kLongMin, kLongMax);
}

// Op picks the operation at compile time: '&', '|', '^', and '=' for Eqv, which the default branch
// handles.
template <char Op>
void fnBits(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const bool nullA = isNull(argv[0]), nullB = isNull(argv[1]);
    const std::optional<qint64> a = nullA ? std::nullopt : bitsOf(argv[0]);
    const std::optional<qint64> b = nullB ? std::nullopt : bitsOf(argv[1]);
    // This test comes before the one-sided rules, so 0 And "abc" is Null although 0 And Null is 0.
    if ((!nullA && !a) || (!nullB && !b)) // not a number: a type mismatch
        return sqlite3_result_null(ctx);
    if (!a || !b) {
        // One operand at least is Null here. If both are, known refers to an empty optional and
        // the code falls through to Null.
        const std::optional<qint64>& known = a ? a : b;
        if (known && Op == '&' && *known == 0)
            return sqlite3_result_int64(ctx, 0);
        // The value must be exactly -1, since other numbers leave some bits undecided: 1 Or Null
        // is Null.
        if (known && Op == '|' && *known == -1)
            return sqlite3_result_int64(ctx, -1);
        return sqlite3_result_null(ctx);
    }
    // The casts lose nothing, because bitsOf has already held both values to the Long range.
    const auto x = static_cast<qint32>(*a), y = static_cast<qint32>(*b);
    qint32 r = 0;
    // With 6 and 3, And gives 2, Or gives 7, Xor gives 5, and Eqv inverts the Xor to give -6.
    switch (Op) {
    case '&': r = x & y; break;
    case '|': r = x | y; break;
    case '^': r = x ^ y; break;
    default: r = ~(x ^ y); break; // Eqv
    }
    sqlite3_result_int64(ctx, r);
}

void fnNot(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<qint64> a = isNull(argv[0]) ? std::nullopt : bitsOf(argv[0]);
    // The inversion is done on 32 bits: 0 becomes -1, -1 becomes 0, and 5 becomes -6.
    if (a)
        sqlite3_result_int64(ctx, ~static_cast<qint32>(*a));
    else
        sqlite3_result_null(ctx);
}

// a \ b and a Mod b round both operands to whole numbers first.
void fnIntDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool remainder) {
    if (nullIn(ctx, argc, argv))
        return;
    // The limit is symmetric and well inside 64 bits, so the one overflowing division, the
    // smallest qint64 by -1, cannot reach the operators below.
    constexpr qint64 lim = std::numeric_limits<qint64>::max() / 2;
    const std::optional<qint64> a = integerOf(argv[0], -lim, lim), b = integerOf(argv[1], -lim, lim);
    // Zero is tested after rounding, so a divisor of 0.4 counts as 0 and gives Null.
    if (!a || !b || *b == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, remainder ? *a % *b : *a / *b);
}
void fnIDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv) { fnIntDivide(ctx, argc, argv, false); }
void fnMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) { fnIntDivide(ctx, argc, argv, true); }

void fnPow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    const std::optional<double> a = numberOf(argv[0]), b = numberOf(argv[1]);
    // A result that is not finite turns into Null in resultNumber: 0 to the power -1 is infinite,
    // and -8 to the power 0.5 is not a real number.
    if (a && b)
        resultNumber(ctx, std::pow(*a, *b));
    else
        sqlite3_result_null(ctx);
}

// ------------------------------------------------------------ text

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    const QString s = textOf(argv[0]);
    const std::optional<qint64> start = integerOf(argv[1], 1, kLongMax);
    // Without a third argument the length is the largest Long, which means the rest of the text.
    std::optional<qint64> len = argc == 3 ? integerOf(argv[2], 0, kLongMax) : std::optional<qint64>(kLongMax);
    if (!start || !len) // start below 1 or a negative length: an invalid call
        return sqlite3_result_null(ctx);
    // A start past the end is a valid call and gives "", not Null.
    if (*start > s.size())
        return resultText(ctx, QString());
    // The start is 1-based and QString counts from 0: for "abcdef", 3, 2 this is mid(2, 2), "cd".
    // QString::mid cuts a length that runs past the end.
    resultText(ctx, s.mid(*start - 1, static_cast<qsizetype>(std::min<qint64>(*len, s.size()))));
}

void fnLeftRight(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (nullIn(ctx, argc, argv))
        return;
    const QString s = textOf(argv[0]);
    // A negative count is outside the range and gives Null; zero gives "".
    const std::optional<qint64> n = integerOf(argv[1], 0, kLongMax);
    if (!n)
        return sqlite3_result_null(ctx);
    // A count beyond the text is cut to its size, so the whole text comes back.
    const qsizetype k = static_cast<qsizetype>(std::min<qint64>(*n, s.size()));
    resultText(ctx, left ? s.left(k) : s.right(k));
}
void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) { fnLeftRight(ctx, argc, argv, true); }
void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) { fnLeftRight(ctx, argc, argv, false); }

void fnLen(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    // Counts UTF-16 code units, so a character outside the basic plane counts as two. A number is
    // measured by its written form: 123 has length 3.
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

// InStr(start, text, sought, compare): 1-based position or 0; compare 0 is binary, else without case.
void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    const std::optional<qint64> start = integerOf(argv[0], 1, kLongMax);
    // 0, 1 and 2 are accepted and other values give Null; 1 and 2 both compare without case.
    const std::optional<qint64> compare = integerOf(argv[3], 0, 2);
    if (!start || !compare)
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[1]);
    const QString sought = textOf(argv[2]);
    // This test must stay ahead of the empty-search test below: looking for "" in "" from position
    // 1 gives 0, while looking for "" in "abc" from position 2 gives 2.
    if (*start > s.size())
        return sqlite3_result_int(ctx, 0);
    if (sought.isEmpty())
        return sqlite3_result_int64(ctx, *start);
    const Qt::CaseSensitivity cs = *compare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // indexOf counts from 0 and gives -1 when nothing is found, so adding 1 yields both the
    // 1-based position and the 0 for "not found". Seeking "b" in "abcabc" from 3 searches from
    // index 2, finds index 4 and returns 5.
    sqlite3_result_int64(ctx, s.indexOf(sought, static_cast<qsizetype>(*start - 1), cs) + 1);
}

void fnUCase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!nullIn(ctx, argc, argv))
        resultText(ctx, textOf(argv[0]).toUpper());
}
void fnLCase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!nullIn(ctx, argc, argv))
        resultText(ctx, textOf(argv[0]).toLower());
}

// Trim, LTrim and RTrim remove spaces only (not tabs or line ends).
QString trimSpaces(const QString& s, bool lead, bool trail) {
    qsizetype b = 0, e = s.size();
    // Both loops stop when b meets e, so text made up of spaces ends as "" and no index leaves the
    // string.
    while (lead && b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (trail && e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!nullIn(ctx, argc, argv))
        resultText(ctx, trimSpaces(textOf(argv[0]), true, true));
}
void fnLTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!nullIn(ctx, argc, argv))
        resultText(ctx, trimSpaces(textOf(argv[0]), true, false));
}
void fnRTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!nullIn(ctx, argc, argv))
        resultText(ctx, trimSpaces(textOf(argv[0]), false, true));
}

// The keys of the slash-part indexes (dao::IndexKey), read on the UTF-8
// bytes ("/" is one byte there and never part of another character): the
// part after the last "/" (Null without one), and the part between the first
// and the last "/" (Null with fewer than two, "/" with three or more, which
// no part equals).
void fnSlashLast(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // Returning without setting a result leaves SQLite's default, Null. The same holds when the
    // loop below finds no slash.
    if (!text)
        return;
    // The byte count is read after sqlite3_value_text, so that it measures the UTF-8 form the
    // pointer refers to.
    const int n = sqlite3_value_bytes(argv[0]);
    for (int i = n - 1; i >= 0; --i)
        if (text[i] == '/') {
            // "a/b/c" gives "c" and "a/" gives "", which differs from the Null for text with no
            // slash. The pointer lies inside the argument's own buffer, so SQLite is told to copy
            // it.
            sqlite3_result_text(ctx, text + i + 1, n - i - 1, SQLITE_TRANSIENT);
            return;
        }
}
void fnSlashInner(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text)
        return;
    const int n = sqlite3_value_bytes(argv[0]);
    // One pass finds the outer slashes and counts them. For "a/b/c" first is 1 and last is 3, so
    // the part starts at 2 and is 3 - 1 - 1 = 1 byte long: "b". Two adjacent slashes, as in
    // "a//c", give "".
    int first = -1, last = -1, slashes = 0;
    for (int i = 0; i < n; ++i)
        if (text[i] == '/') {
            if (first < 0)
                first = i;
            last = i;
            ++slashes;
        }
    if (slashes < 2)
        return;
    // Where an index is built on these results, a change to this rule makes stored keys disagree
    // with newly computed ones until the index is rebuilt.
    if (slashes > 2)
        sqlite3_result_text(ctx, "/", 1, SQLITE_STATIC);
    else
        sqlite3_result_text(ctx, text + first + 1, last - first - 1, SQLITE_TRANSIENT);
}

void fnVal(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Val of Null ends in nullIn. Other values, numbers included, are first written as text and
    // then read by vba::val.
    if (!nullIn(ctx, argc, argv))
        resultNumber(ctx, vba::val(textOf(argv[0])));
}

void fnAsc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    const QString s = textOf(argv[0]);
    // Empty text has no first character to take a code from, so it gives Null; s[0] below relies
    // on this test.
    if (s.isEmpty())
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, vba::ansiCode(s[0]));
}

void fnChr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    const std::optional<qint64> code = integerOf(argv[0], 0, 255);
    // Null comes out both for a code outside 0 to 255 and for a code that ansiChar has no
    // character for.
    const std::optional<QChar> c = code ? vba::ansiChar(static_cast<int>(*code)) : std::nullopt;
    if (c)
        resultText(ctx, QString(*c));
    else
        sqlite3_result_null(ctx);
}

// ------------------------------------------------------------ numbers

void fnCInt(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The limits are those of a 16-bit integer. 40000 gives Null here but passes in fnCLng.
    if (!nullIn(ctx, argc, argv))
        resultOptional(ctx, integerOf(argv[0], -32768, 32767));
}
void fnCLng(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!nullIn(ctx, argc, argv))
        resultOptional(ctx, integerOf(argv[0], kLongMin, kLongMax));
}
void fnCDbl(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    const std::optional<double> d = numberOf(argv[0]);
    if (d)
        resultNumber(ctx, *d);
    else
        sqlite3_result_null(ctx);
}

void fnAbs(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    // The smallest 64-bit integer has no positive counterpart, so it is left to the double branch
    // below. Other integers keep their type and all their digits.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != std::numeric_limits<qint64>::min())
        return sqlite3_result_int64(ctx, std::llabs(sqlite3_value_int64(argv[0])));
    const std::optional<double> d = numberOf(argv[0]);
    if (d)
        resultNumber(ctx, std::fabs(*d));
    else
        sqlite3_result_null(ctx);
}

// Int rounds down (Int(-1.5) = -2).
void fnInt(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    // Integers are already whole and are returned as they are, which avoids the rounding a trip
    // through double could bring.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    const std::optional<double> d = numberOf(argv[0]);
    if (d)
        resultNumber(ctx, std::floor(*d));
    else
        sqlite3_result_null(ctx);
}

// ------------------------------------------------------------ dates

template <int Field>
void fnDateField(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<double> d = dateOf(argv[0]);
    if (!d)
        return sqlite3_result_null(ctx);
    const platform::ole::DateParts p = vba::dateParts(*d);
    // Field is an index into this array, so its order must match the template numbers in
    // kRegistrations, from 0 for the year to 5 for the second.
    const int values[] = {p.year, p.month, p.day, p.hour, p.minute, p.second};
    sqlite3_result_int(ctx, values[Field]);
}

void fnWeekday(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<double> d = dateOf(argv[0]);
    // The first day of the week must be 0 to 7; a Null or another value makes the result Null.
    const std::optional<qint64> first = integerOf(argv[1], 0, 7);
    if (!d || !first)
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, vba::weekday(*d, static_cast<int>(*first)));
}

void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<double> d = dateOf(argv[1]);
    const std::optional<qint64> first = integerOf(argv[2], 0, 7);
    const std::optional<qint64> week = integerOf(argv[3], 0, 3);
    // The interval needs its own Null test because textOf would turn Null into "". The other three
    // arguments come back empty from dateOf or integerOf when they are Null.
    if (isNull(argv[0]) || !d || !first || !week)
        return sqlite3_result_null(ctx);
    const std::optional<int> v =
        vba::datePartOf(textOf(argv[0]), *d, static_cast<int>(*first), static_cast<int>(*week));
    if (v)
        sqlite3_result_int(ctx, *v);
    else
        sqlite3_result_null(ctx);
}

void fnDateSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullIn(ctx, argc, argv))
        return;
    // Year, month and day are held to 16 bits, not to calendar limits. A month such as 13 is
    // passed on to fromDate, and the serial it returns is checked against the date range
    // afterwards.
    std::optional<qint64> y = integerOf(argv[0], -32768, 32767);
    const std::optional<qint64> m = integerOf(argv[1], -32768, 32767);
    const std::optional<qint64> d = integerOf(argv[2], -32768, 32767);
    if (!y || !m || !d)
        return sqlite3_result_null(ctx);
    // Short years are placed in a century: 0 to 29 become 2000 to 2029, and 30 to 99 become 1930
    // to 1999. So 29 is 2029, 30 is 1930, and 100 stays the year 100.
    if (*y >= 0 && *y < 30)
        *y += 2000;
    else if (*y >= 30 && *y < 100)
        *y += 1900;
    const double serial = platform::ole::fromDate(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d));
    if (serial < kMinDate || serial > kMaxDate)
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, serial);
}

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<double> d = dateOf(argv[0]);
    if (d)
        sqlite3_result_double(ctx, vba::datePart(*d));
    else
        sqlite3_result_null(ctx);
}

// The clock is read once and both date and time are taken from that value, so they cannot fall on
// different sides of midnight. The time is local and fractions of a second are dropped. Using
// platform::Clock means the SQL functions follow whatever clock is current there.
double nowSerial() {
    const QDateTime local = platform::Clock::current().nowUtc().toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return platform::ole::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}
void fnNow(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, nowSerial()); }
void fnDate(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, vba::datePart(nowSerial())); }

// ------------------------------------------------------------ Format

bool isTextPattern(const QString& p) {
    // '@' or '&' anywhere marks a text pattern. '<' and '>' do so when there is no digit
    // placeholder: ">" is a text pattern, ">0" is not.
    return p.contains(QLatin1Char('@')) || p.contains(QLatin1Char('&')) ||
           ((p.contains(QLatin1Char('<')) || p.contains(QLatin1Char('>'))) && !p.contains(QLatin1Char('0')) &&
            !p.contains(QLatin1Char('#')));
}

void fnFormat(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // A Null pattern is treated like an empty one, so the value comes back as plain text instead
    // of Null.
    const QString pattern = isNull(argv[1]) ? QString() : textOf(argv[1]);
    const int tag = sqlite3_value_int(argv[2]);
    const int type = sqlite3_value_type(argv[0]);
    // Text patterns are handled before the type is looked at, so a number under such a pattern is
    // first written as text according to its tag.
    if (isTextPattern(pattern))
        return resultText(ctx, vba::formatText(textOf(argv[0], tag), pattern));
    // The formatting call can return nothing, and that becomes Null.
    const auto result = [ctx](const std::optional<QString>& s) {
        if (s)
            resultText(ctx, *s);
        else
            sqlite3_result_null(ctx);
    };
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        if (pattern.isEmpty())
            return resultText(ctx, textOf(argv[0], tag));
        // The last argument says whether the number is a date, which the stored value alone cannot
        // show; it comes from the tag.
        return result(vba::formatNumber(sqlite3_value_double(argv[0]), pattern, tag == kDate));
    }
    const QString text = textOf(argv[0]);
    if (pattern.isEmpty())
        return resultText(ctx, text);
    // Text is tried as a number, then as a date, and is returned unchanged when it is neither. The
    // order matters for text that both readers accept, which is formatted as a number.
    if (const std::optional<double> n = vba::toNumber(text))
        return result(vba::formatNumber(*n, pattern, false));
    double d = 0;
    if (vba::parseDate(text, d))
        return result(vba::formatNumber(d, pattern, true));
    resultText(ctx, text);
}

// args is what SQLite checks before it calls fn, and the functions index argv on the strength of
// it: fnInStr reads argv[3] without looking at argc. A count of -1 accepts any number of
// arguments.
struct Registration {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

// SQLite tells functions apart by name and argument count together, so jet_mid is listed twice for
// its optional length. The deterministic flag is false for the two functions that read the clock,
// since equal arguments there do not mean equal results.
const Registration kRegistrations[] = {
    {"jet_like", 2, fnLike, true},
    {"jet_str", 2, fnStr, true},
    {"jet_num", 1, fnNum, true},
    {"jet_cdate", 1, fnCDate, true},
    {"jet_cbool", 1, fnCBool, true},
    {"jet_concat", -1, fnConcat, true},
    {"jet_add", 2, fnAdd, true},
    {"jet_idiv", 2, fnIDiv, true},
    {"jet_mod", 2, fnMod, true},
    {"jet_pow", 2, fnPow, true},
    {"jet_and", 2, fnBits<'&'>, true},
    {"jet_or", 2, fnBits<'|'>, true},
    {"jet_xor", 2, fnBits<'^'>, true},
    {"jet_eqv", 2, fnBits<'='>, true},
    {"jet_not", 1, fnNot, true},
    {"jet_mid", 2, fnMid, true},
    {"jet_mid", 3, fnMid, true},
    {"jet_left", 2, fnLeft, true},
    {"jet_right", 2, fnRight, true},
    {"jet_len", 1, fnLen, true},
    {"jet_instr", 4, fnInStr, true},
    {"jet_ucase", 1, fnUCase, true},
    {"jet_lcase", 1, fnLCase, true},
    {"jet_trim", 1, fnTrim, true},
    {"jet_ltrim", 1, fnLTrim, true},
    {"jet_rtrim", 1, fnRTrim, true},
    {"jet_val", 1, fnVal, true},
    {"jet_asc", 1, fnAsc, true},
    {"jet_chr", 1, fnChr, true},
    {"jet_cint", 1, fnCInt, true},
    {"jet_clng", 1, fnCLng, true},
    {"jet_cdbl", 1, fnCDbl, true},
    {"jet_abs", 1, fnAbs, true},
    {"jet_int", 1, fnInt, true},
    {"jet_year", 1, fnDateField<0>, true},
    {"jet_month", 1, fnDateField<1>, true},
    {"jet_day", 1, fnDateField<2>, true},
    {"jet_hour", 1, fnDateField<3>, true},
    {"jet_minute", 1, fnDateField<4>, true},
    {"jet_second", 1, fnDateField<5>, true},
    {"jet_weekday", 2, fnWeekday, true},
    {"jet_datepart", 4, fnDatePart, true},
    {"jet_dateserial", 3, fnDateSerial, true},
    {"jet_datevalue", 1, fnDateValue, true},
    {"jet_format", 3, fnFormat, true},
    {"jet_slashlast", 1, fnSlashLast, true},
    {"jet_slashinner", 1, fnSlashInner, true},
    {"jet_now", 0, fnNow, false},
    {"jet_date", 0, fnDate, false},
};

} // namespace

// Functions, collations and these settings belong to one SQLite connection, so each connection
// that runs translated expressions needs this call before its statements are prepared.
void registerFunctions(sqlite3* db) {
    // Text in double quotes is a name only, never a string: a misspelt or
    // vanished column is an error rather than a constant.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    // DML covers ordinary queries and changes; DDL covers schema statements such as CREATE INDEX,
    // and each has its own switch.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
    registerTextCollation(db);
    for (const Registration& r : kRegistrations) {
        // SQLITE_DETERMINISTIC lets SQLite reuse a result for constant arguments and is required
        // for a function used in an index expression. SQLITE_INNOCUOUS permits use from views,
        // triggers and indexes even where the schema is not trusted, so a function added to the
        // table must have no side effects.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, r.name, r.args, flags, nullptr, r.fn, nullptr, nullptr, nullptr);
    }
}

} // namespace dao::jet
