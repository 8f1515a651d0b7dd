#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace dao {

// Field type codes as the table definitions and recordset fields report them.
enum class FieldType : int {
    Boolean = 1,
    Integer = 3, // 16-bit
    Long = 4,    // 32-bit
    Single = 6,
    Double = 7,
    Date = 8,    // OLE Automation date (double days since 1899-12-30)
    Text = 10,   // Text(n), n characters at most
    Memo = 12,
};

bool isTextType(FieldType t);
bool isValidFieldType(int code);

// A field value: Null (distinct from the empty text) or one typed value.
// Booleans are stored as -1/0; dates are OLE doubles.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Long, Single, Double, Date, Text };

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(qint16 i) : v_(i) {}
    Value(int i) : v_(static_cast<qint32>(i)) {} // a Long
    Value(float f) : v_(f) {}
    Value(double d) : v_(d) {}
    Value(const QString& s) : v_(s) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}

    static Value null() { return Value(); }
    static Value date(double oleDate);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumeric() const; // Boolean, Integer, Long, Single, Double or Date

    // Plain accessors: Null gives "" / 0 / false. Text is converted when it holds a number.
    QString toString() const;
    // The text of a Text value, without a copy; null for every other type.
    const QString* textPtr() const { return std::get_if<QString>(&v_); }
    double toDouble(bool* ok = nullptr) const;
    qint64 toLongLong(bool* ok = nullptr) const; // rounded half to even, as the engine rounds
    bool toBool() const;

    // Same type and equal value (Null equals Null).
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    struct DateTag {
        double d;
        bool operator==(const DateTag& o) const { return d == o.d; }
    };
    std::variant<std::monostate, bool, qint16, qint32, float, double, DateTag, QString> v_;

    friend std::optional<Value> convert(const Value&, FieldType, int* error);
};

// Converts a value to what a field of type t stores: Null stays Null, text is
// parsed (numbers with "." or the default locale's separator; dates ISO, US
// m/d/yyyy or a serial number), numbers are rounded and range-checked.
// Returns nullopt when it does not convert; *error then receives the engine
// error number (3421 conversion, 3349 overflow). Text length is not checked here.
std::optional<Value> convert(const Value& v, FieldType t, int* error = nullptr);

} // namespace dao
