/*
 * Holds one field value and turns it into text, a number, a truth value or the form another field
 * type stores. Reading goes by type(), the variant's index, so each std::get matches the
 * alternative held. The accessors are lenient and give 0 or false for a text they cannot read,
 * while convert() refuses it with an error number. Both use the same text parsers.
 */
#include "platform/dao/Value.h"

#include "platform/core/OleDate.h"
#include "platform/dao/Errors.h"

#include <QLocale>
#include <cfloat>
#include <cmath>

namespace dao {

bool isTextType(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// The accepted codes are exactly the enumerators of FieldType; a type added there needs its code
// here too.
bool isValidFieldType(int code) {
    switch (code) {
    case 1: case 3: case 4: case 6: case 7: case 8: case 10: case 12: return true;
    default: return false;
    }
}

namespace {

// Numbers typed or stored as text: "." always works as the decimal separator,
// the default locale's separator too; group separators are refused so that
// "1,5" never silently becomes 15.
bool parseNumber(const QString& text, double& out) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    out = c.toDouble(t, &ok);
    // What the C locale reads is settled here, so "1.5" is 1.5 under every default locale; only a
    // text it refuses, such as "1,5", goes on to the default locale.
    if (ok)
        return std::isfinite(out);
    QLocale sys;
    sys.setNumberOptions(QLocale::RejectGroupSeparator);
    out = sys.toDouble(t, &ok);
    return ok && std::isfinite(out);
}

// Takes the words True and False, else a number: "-1" gives true, "0" false, and "Yes" fails and
// leaves out untouched.
bool parseBool(const QString& text, bool& out) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    double d;
    if (!parseNumber(t, d))
        return false;
    out = d != 0;
    return true;
}

bool parseDate(const QString& text, double& out) {
    if (platform::ole::parse(text, out))
        return true;
    return parseNumber(text, out);
}

// With 7 digits 1234567 stays "1234567", while 10000000 is not below 10^7 and becomes "1E+07".
QString formatDouble(double d, int digits) {
    // A whole number of fewer digits than asked for is written without a
    // point or an exponent: its plain digits (not for -0, which keeps its sign).
    if (d == std::trunc(d) && std::fabs(d) < std::pow(10.0, digits) && !(d == 0 && std::signbit(d)))
        return QString::number(static_cast<qint64>(d));
    QString s = QString::number(d, 'g', digits);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

QString formatDate(double d) {
    const platform::ole::DateParts p = platform::ole::toParts(d);
    const bool hasTime = p.hour || p.minute || p.second || p.millisecond;
    if (!hasTime)
        return platform::ole::isoDate(d);
    const QString dt = platform::ole::isoDateTime(d);
    // Day zero with a time is a bare time of day: 0.5 loses its ten-character date and the
    // separator. Plain 0 has no time and was returned as a date above.
    return std::trunc(d) == 0 ? dt.mid(11) : dt;
}

} // namespace

Value Value::date(double oleDate) {
    Value v;
    v.v_ = DateTag{oleDate};
    return v;
}

bool Value::isNumeric() const { return type() != Type::Null && type() != Type::Text; }

QString Value::toString() const {
    switch (type()) {
    case Type::Null: return QString();
    case Type::Boolean: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer: return QString::number(std::get<qint16>(v_));
    case Type::Long: return QString::number(std::get<qint32>(v_));
    // Seven digits hide the float's widening to double: 0.1f, about 0.100000001, prints as "0.1".
    case Type::Single: return formatDouble(std::get<float>(v_), 7);
    case Type::Double: return formatDouble(std::get<double>(v_), 15);
    case Type::Date: return formatDate(std::get<DateTag>(v_).d);
    case Type::Text: return std::get<QString>(v_);
    }
    return QString();
}

double Value::toDouble(bool* ok) const {
    if (ok)
        *ok = true;
    switch (type()) {
    case Type::Null: return 0;
    case Type::Boolean: return std::get<bool>(v_) ? -1 : 0;
    case Type::Integer: return std::get<qint16>(v_);
    case Type::Long: return std::get<qint32>(v_);
    case Type::Single: return std::get<float>(v_);
    case Type::Double: return std::get<double>(v_);
    case Type::Date: return std::get<DateTag>(v_).d;
    case Type::Text: {
        double d = 0;
        const bool good = parseNumber(std::get<QString>(v_), d);
        if (ok)
            *ok = good;
        return good ? d : 0;
    }
    }
    return 0;
}

qint64 Value::toLongLong(bool* ok) const {
    bool good = true;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The
    // limits below lie just inside qint64's range, about 9.22e18 either way.
    const double d = std::nearbyint(toDouble(&good));
    if (!good || d < -9.2e18 || d > 9.2e18) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    return static_cast<qint64>(d);
}

bool Value::toBool() const {
    if (type() == Type::Text) {
        bool b = false;
        // A text that is neither a word nor a number counts as false here, where convert() to
        // Boolean fails.
        return parseBool(std::get<QString>(v_), b) && b;
    }
    return toDouble() != 0;
}

// The variant compares the alternative first, so an Integer 5 differs from a Long 5, and a Date
// from a Double of the same number.
bool Value::operator==(const Value& o) const { return v_ == o.v_; }

std::optional<Value> convert(const Value& v, FieldType t, int* error) {
    auto fail = [error](int number) -> std::optional<Value> {
        if (error)
            *error = number;
        return std::nullopt;
    };
    // Null passes for every target type and leaves *error unwritten, as each success does.
    if (v.isNull())
        return Value();
    const bool isText = v.type() == Value::Type::Text;
    const QString* text = isText ? &std::get<QString>(v.v_) : nullptr;

    switch (t) {
    case FieldType::Text:
    case FieldType::Memo:
        return Value(v.toString());
    case FieldType::Boolean: {
        if (!isText)
            return Value(v.toDouble() != 0);
        bool b;
        if (!parseBool(*text, b))
            return fail(err::ConversionError);
        return Value(b);
    }
    case FieldType::Date: {
        double d;
        if (isText) {
            if (!parseDate(*text, d))
                return fail(err::ConversionError);
        } else {
            d = v.toDouble();
        }
        // The upper bound is exclusive so that the times of the last day fit: 2958465.75 is still
        // 9999-12-31.
        if (d < -657434.0 || d >= 2958466.0) // 100-01-01 .. 9999-12-31
            return fail(err::ConversionError);
        return Value::date(d);
    }
    default:
        break;
    }

    // The number types share this step. Text must be a number here, so "True" fails for an Integer
    // field while a Boolean true becomes -1.
    double d;
    if (isText) {
        if (!parseNumber(*text, d))
            return fail(err::ConversionError);
    } else {
        d = v.toDouble();
    }
    switch (t) {
    case FieldType::Integer: {
        const double r = std::nearbyint(d);
        // The range is tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes
        // 32768 and overflows.
        if (r < -32768 || r > 32767)
            return fail(err::NumericOverflow);
        return Value(static_cast<qint16>(r));
    }
    case FieldType::Long: {
        const double r = std::nearbyint(d);
        if (r < -2147483648.0 || r > 2147483647.0)
            return fail(err::NumericOverflow);
        return Value(static_cast<int>(r));
    }
    case FieldType::Single:
        if (std::fabs(d) > FLT_MAX)
            return fail(err::NumericOverflow);
        return Value(static_cast<float>(d));
    case FieldType::Double:
        return Value(d);
    default:
        break;
    }
    return fail(err::ConversionError);
}

} // namespace dao
