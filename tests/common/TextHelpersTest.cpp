/*
 * Checks the helpers for number tests, locale dates, caption texts and column printing against
 * fixed expected values. The separators and date format they work with are held by LocaleInfo for
 * the whole process, so a LocaleScope installs them ahead of the calls and its destructor puts US
 * English back. Errors that a helper reports are read through an ErrorLogProbe, which is created
 * before the call under test and keeps its entries, so checks for a quiet log stand ahead of the
 * calls meant to fail. The column printers write to a stream, which printed() turns into a string
 * to compare.
 */
#include "common/TextHelpers.h"

#include "ErrorLogProbe.h"
#include "common/LocaleInfo.h"
#include "platform/core/OleDate.h"

#include <QBuffer>
#include <QLocale>
#include <QStringList>
#include <QTextStream>
#include "support/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Common;

namespace {

using testsupport::u;

// Installs the separators and short date format of a locale for one test.
class LocaleScope {
public:
    // Starts from the C locale, so items not overwritten here do not depend on the machine. The
    // time separator is a colon in each scope; a test of times such as "12:30" therefore varies
    // the decimal, thousand and date items alone.
    LocaleScope(const char* decimal, const char* thousand, const char* shortDate) {
        LocaleInfo::LocaleItems items = LocaleInfo::ItemsOf(QLocale::c());
        items.localeId = 0x0407;
        items.decimal = u(decimal);
        items.thousand = u(thousand);
        items.shortDateFormat = u(shortDate);
        items.time = QStringLiteral(":");
        LocaleInfo::Initialize(items);
    }
    // Puts back US English, not the items that were active before. Scopes can follow one another
    // but not nest: after an inner one ends, the outer block would run with US items.
    ~LocaleScope() { LocaleInfo::Initialize(us()); }
    static LocaleInfo::LocaleItems us() {
        LocaleInfo::LocaleItems items = LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates));
        return items;
    }
};

// Runs a printer on a stream over a local string. The flush comes before the string is returned,
// so no text can still be waiting in the stream.
QString printed(const std::function<void(QTextStream&)>& print) {
    QString out;
    QTextStream s(&out);
    print(s);
    s.flush();
    return out;
}

} // namespace

TEST(TextHelpers, MinMax) {
    ErrorLogProbe log;
    EXPECT_EQ(Max(3, 3), 3);
    EXPECT_EQ(Min(-2, 5), -2);
    EXPECT_EQ(MinLong(70000, -5), -5);
    EXPECT_FALSE(log.contains(QStringLiteral("Common.MinLong")));
    // The result has to be in range, not each argument: 70000 with -5 gives -5 without a report,
    // while here even the smaller value, 40000, is too large, so error 6 is logged and 0 returned.
    // The check for a quiet log has to precede this call, as its entry stays in the probe.
    EXPECT_EQ(MinLong(70000, 40000), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("program error 6 in module Common.MinLong")));
}

// IsDigit judges the first character alone, so "7A" passes and "A7" does not, while ContainsDigits
// finds a digit further on. Empty text is false for both.
TEST(TextHelpers, DigitTests) {
    EXPECT_TRUE(IsDigit(u("7")));
    EXPECT_TRUE(IsDigit(u("7A")));
    EXPECT_TRUE(IsDigit(u("7.5")));
    EXPECT_FALSE(IsDigit(u("A7")));
    EXPECT_FALSE(IsDigit(u(" ")));
    EXPECT_FALSE(IsDigit(u("")));
    EXPECT_TRUE(ContainsDigits(u("A7")));
    EXPECT_FALSE(ContainsDigits(u("ABC")));
    EXPECT_FALSE(ContainsDigits(u("")));
}

TEST(TextHelpers, IntegerAndLongTests) {
    LocaleScope locale(".", ",", "M/d/yyyy");
    // The range is that of a 16-bit integer, -32768 to 32767, and leading blanks are allowed. A
    // true result does not mean the text is one well-formed number: a lone sign, "1-2" and "+-5"
    // pass too.
    for (const char* s : {"123", "+123", "-123", "32767", "-32768", "  12", "+", "-", "7", "1-2", "+-5"})
        EXPECT_TRUE(IsInteger(u(s))) << s;
    // One step outside the range fails on either side. Blanks fail inside or after the digits,
    // though they pass in front, and so do the thousand and decimal separators of the locale.
    for (const char* s : {"32768", "-32769", "12A", "1 2", "12 ", "+-", "", "   ", "1,000", "1.5"})
        EXPECT_FALSE(IsInteger(u(s))) << s;
    for (const char* s : {"2147483647", "-2147483648", "99999"})
        EXPECT_TRUE(IsLong(u(s))) << s;
    // The last text is larger than even a 64-bit integer can hold, so the range test must not rely
    // on a conversion that wraps around.
    for (const char* s : {"2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_FALSE(IsLong(u(s))) << s;
}

TEST(TextHelpers, RealTestsFollowTheLocale) {
    {
        LocaleScope locale(".", ",", "M/d/yyyy");
        // IsReal lets a second decimal separator through, as in "1.2.3", but wants at least one
        // digit and takes no exponent.
        for (const char* s : {"3.5", "-3.5", ".5", "1.2.3", " 4"})
            EXPECT_TRUE(IsReal(u(s))) << s;
        for (const char* s : {"3,5", ".", "-", "3e5", ""})
            EXPECT_FALSE(IsReal(u(s))) << s;
        EXPECT_TRUE(IsFormattedReal(u("1,234.5")));
        EXPECT_TRUE(IsFormattedReal(u("1,2,3")));
        EXPECT_FALSE(IsFormattedReal(u("1 234")));
    }
    {
        // The same characters change roles here: "3.5" is no longer a real, because the dot is now
        // the thousand separator, which IsFormattedReal accepts and IsReal does not.
        LocaleScope locale(",", ".", "dd.MM.yyyy");
        EXPECT_TRUE(IsReal(u("3,5")));
        EXPECT_FALSE(IsReal(u("3.5")));
        EXPECT_TRUE(IsFormattedReal(u("1.234,5")));
        double v = 0;
        // The outer blanks are ignored, the dot is dropped as a thousand separator and the comma
        // read as the decimal one, which gives -1234.5.
        ASSERT_TRUE(LocaleTextToNumber(u(" -1.234,5 "), v));
        EXPECT_EQ(v, -1234.5);
        // The conversion is stricter than the tests above: two decimal separators make it fail,
        // though IsReal accepts "1.2.3" where the dot is the decimal separator.
        EXPECT_FALSE(LocaleTextToNumber(u("1,2,3"), v));
        EXPECT_FALSE(LocaleTextToNumber(u("12a"), v));
        EXPECT_FALSE(IsInteger(u("1,5")));
    }
}

// A plain number (sign, digits, one decimal separator) reads as the C
// locale reads the same digits: value, sign of a zero and the last bit of a
// long fraction, or not at all where the C reading fails.
TEST(TextHelpers, PlainNumbersReadAsTheCLocaleReadsThem) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(77);
    // The long values sit where a double runs out of digits: 999999999999999 is exact, but
    // 9999999999999999 lies above 2^53 = 9007199254740992 and has to be rounded just as the C
    // locale rounds it. Malformed texts such as "1.2.3" and "-" are included because both readings
    // must refuse them.
    QStringList texts{u("0"), u("-0"), u("+7"), u("007"), u("5."), u(".5"), u("-.5"), u("1.2.3"), u("-"), u("+"),
                      u("0.1"), u("14.074"), u("999999999999999"), u("9999999999999999"), u("0.000000000000001"),
                      u("1234567.89012345"), u("12345678.901234567")};
    for (int i = 0; i < 3000; ++i) {
        QString t = random() % 4 == 0 ? u("-") : QString();
        const int digits = 1 + static_cast<int>(random() % 17);
        // The point falls in 0..digits, and both ends mean no separator: 0 is skipped by the d > 0
        // test and digits is never reached by the loop. With 4 digits, point 2 gives a text like
        // "12.34" and point 0 or 4 one like "1234".
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                t += QLatin1Char('.');
            t += QChar(u'0' + static_cast<char16_t>(random() % 10));
        }
        texts << t;
    }
    for (const char* decimal : {".", ","}) {
        // The thousand separator is always the other character; if both were the same, a separator
        // in the text would be ambiguous.
        LocaleScope locale(decimal, decimal[0] == '.' ? "," : ".", "M/d/yyyy");
        for (const QString& plain : texts) {
            // The list is kept in dot form, which the C locale can read as the reference, and only
            // this copy gets the separator under test: "14.074" is read as "14,074" in the second
            // pass.
            const QString text = QString(plain).replace(QLatin1Char('.'), QLatin1String(decimal));
            bool expectedRead = false;
            const double expected = QLocale::c().toDouble(plain, &expectedRead);
            double v = 0;
            const bool read = LocaleTextToNumber(text, v);
            ASSERT_EQ(read, expectedRead) << qPrintable(text);
            if (read) {
                EXPECT_EQ(v, expected) << qPrintable(text);
                // 0.0 and -0.0 compare equal, so the check above cannot tell "-0" from "0"; the
                // sign bit can.
                EXPECT_EQ(std::signbit(v), std::signbit(expected)) << qPrintable(text);
            }
        }
    }
}

TEST(TextHelpers, DatesFollowTheLocale) {
    {
        LocaleScope locale(".", ",", "M/d/yyyy");
        double v = 0;
        // The order of day and month comes from the short date format: 3/4 is 4 March here, while
        // 03.04 in the second block is 3 April.
        ASSERT_TRUE(LocaleTextToDate(u("3/4/2024"), v));
        EXPECT_EQ(v, platform::ole::fromDate(2024, 3, 4));
        ASSERT_TRUE(LocaleTextToDate(u("2024-03-04 13:05:06"), v));
        EXPECT_EQ(v, platform::ole::fromParts(2024, 3, 4, 13, 5, 6));
        ASSERT_TRUE(LocaleTextToDate(u("Mar 4, 2024 1:05 PM"), v));
        EXPECT_EQ(v, platform::ole::fromParts(2024, 3, 4, 13, 5, 0));
        ASSERT_TRUE(LocaleTextToDate(u("4-Mar-24"), v));
        EXPECT_EQ(v, platform::ole::fromDate(2024, 3, 4));
        EXPECT_TRUE(IsDate(u("12:30")));
        EXPECT_FALSE(IsDate(u("")));
        // A bare number is no date, whereas "12:30" above counts as one although it has no day.
        EXPECT_FALSE(IsDate(u("12")));
        EXPECT_FALSE(IsDate(u("2/30/2024")));
        EXPECT_FALSE(IsDate(u("yesterday")));
    }
    {
        LocaleScope locale(",", ".", "dd.MM.yyyy");
        double v = 0;
        ASSERT_TRUE(LocaleTextToDate(u("03.04.2024"), v));
        EXPECT_EQ(v, platform::ole::fromDate(2024, 4, 3));
        // Neither 13 nor 31 can be a month, so the text fails in whichever order it is read.
        EXPECT_FALSE(IsDate(u("13/31/2024")));
    }
}

// The program's own ISO form, read in any locale, with its limits.
TEST(TextHelpers, ISODatesAndTimesReadInAnyLocale) {
    // The installed date format has dots and the day first, so a text that passes was not read by
    // the locale's own pattern.
    LocaleScope locale(",", ".", "dd.MM.yyyy");
    const struct {
        const char* text;
        double value; // -1: not a date
    } cases[] = {
        {"2024-03-04", platform::ole::fromDate(2024, 3, 4)},
        {"2024-3-4 7:05", platform::ole::fromParts(2024, 3, 4, 7, 5, 0)},
        {"2024-03-04 13:05:06", platform::ole::fromParts(2024, 3, 4, 13, 5, 6)},
        {"  2024-03-04   13:05 ", platform::ole::fromParts(2024, 3, 4, 13, 5, 0)},
        {"1850-06-01 12:00", platform::ole::fromDate(1850, 6, 1) - 0.5}, // before 1899 the time counts down
        {"2024-02-30", -1},
        {"2024-03-04 24:00", -1},
        {"2024-03-04 13:60", -1},
        {"0099-01-01", -1},
        {"2024-03-04 13", -1},
        {"2024-03-04T13:05", -1},
    };
    for (const auto& c : cases) {
        // The start value equals the marker for failure. The second check therefore also proves
        // that a refused text leaves v untouched. As a date, -1 is 1899-12-29, so that day cannot
        // serve as a case.
        double v = -1;
        EXPECT_EQ(LocaleTextToDate(u(c.text), v), c.value != -1) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// The general date form reads back as the same date-time, in a 12-hour and a
// 24-hour locale, also around midnight and noon and with a two-digit year in
// the short date.
TEST(TextHelpers, GeneralDateTimeTextReadsBackExactly) {
    // The year is written in full, so reading 2035 back needs no guess at the century. At exactly
    // midnight the time is left out, and the bare date still reads back as the same value.
    const struct {
        QLocale locale;
        int hour, minute, second;
        const char* text;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, 30, 5, "12/31/2035 12:30:05 AM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 12, 0, 0, "12/31/2035 12:00:00 PM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 23, 59, 59, "12/31/2035 11:59:59 PM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, 0, 0, "12/31/2035"},
        {QLocale(QLocale::German, QLocale::Germany), 9, 5, 0, "31.12.2035 09:05:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(c.locale));
        const double when = platform::ole::fromParts(2035, 12, 31, c.hour, c.minute, c.second);
        EXPECT_EQ(GeneralDateTimeText(when), u(c.text));
        double back = 0;
        ASSERT_TRUE(LocaleTextToDate(GeneralDateTimeText(when), back));
        EXPECT_EQ(back, when);
    }
    // The loop ends with the German items. US English has to return before the next check, which
    // expects "AM", and for the tests that run later.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(GeneralDateTimeText(platform::ole::fromTime(9, 30, 0)), u("9:30:00 AM")) << "a time on day 0 alone";
}

// 4000 is the answer for unreadable text and for years out of range; 1901 and 3999 are the
// outermost years that come back as themselves. "10:00" reads as a time on day 0, which is
// 1899-12-30, and so falls below the range.
TEST(TextHelpers, ValidYear) {
    LocaleScope locale(".", ",", "M/d/yyyy");
    EXPECT_EQ(ValidYear(u("not a date")), 4000);
    EXPECT_EQ(ValidYear(u("1900-06-01")), 4000);
    EXPECT_EQ(ValidYear(u("4000-01-01")), 4000);
    EXPECT_EQ(ValidYear(u("1901-01-01")), 1901);
    EXPECT_EQ(ValidYear(u("12/31/3999")), 3999);
    EXPECT_EQ(ValidYear(u("10:00")), 4000);
}

TEST(TextHelpers, AmpersandsAndBlanks) {
    // Both functions work on ampersands, whatever their names say. DoubleAmpersand doubles each
    // one, so "&&&" becomes six; DoubleApostrophe doubles only an ampersand that stands alone and
    // leaves "&&" and "&&&" as they are.
    struct Case {
        const char* in;
        const char* doubled;
        const char* lone;
    };
    const Case cases[] = {{"A&B", "A&&B", "A&&B"},     {"&", "&&", "&&"},   {"A&&B", "A&&&&B", "A&&B"},
                          {"a=1&b=2", "a=1&&b=2", "a=1&&b=2"}, {"x&", "x&&", "x&&"}, {"AB", "AB", "AB"},
                          {"", "", ""},                 {"&&&", "&&&&&&", "&&&"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleAmpersand(u(c.in)), u(c.doubled)) << c.in;
        EXPECT_EQ(DoubleApostrophe(u(c.in)), u(c.lone)) << c.in;
    }
    EXPECT_EQ(RemoveBlanks(u("AB \t \tC ")), u("ABC"));
}

TEST(TextHelpers, RightAlignAndColours) {
    ErrorLogProbe log;
    EXPECT_EQ(RightAlign(u("42"), u("5")), u("   42"));
    EXPECT_EQ(RightAlign(u("42"), u("2")), u("42"));
    // The width is passed as text. A text wider than it is not cut: the result is empty and an
    // error is logged.
    EXPECT_EQ(RightAlign(u("123"), u("2")), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("in module Common.RightAlign")));
    // The components are listed from bits 16-23 down to the lowest byte, so this value gives 1, 2,
    // 3. Bits above 23 are ignored, which is why -1 gives three times 255.
    EXPECT_EQ(ColorComponents((1 << 16) | (2 << 8) | 3), u("1, 2, 3"));
    EXPECT_EQ(ColorComponents(0), u("0, 0, 0"));
    EXPECT_EQ(ColorComponents(-1), u("255, 255, 255"));
}

TEST(TextHelpers, ColumnPrinters) {
    ErrorLogProbe log;
    EXPECT_EQ(printed([](QTextStream& f) { PrintField(f, u("ABCDEF"), 4); }), u("ABCD"));
    EXPECT_EQ(printed([](QTextStream& f) { PrintField(f, u("AB"), 4); }), u("  AB"));
    EXPECT_EQ(printed([](QTextStream& f) { PrintLeftField(f, u("AB"), 4); }), u("AB  "));
    EXPECT_EQ(printed([](QTextStream& f) { PrintLeftField(f, u("ABCDEF"), 4); }), u("ABCD"));
    // The last argument is the number of blanks kept at the right end, inside the total width: 6
    // with 2 leaves 4 places, where a short text is right-aligned and a long one cut.
    EXPECT_EQ(printed([](QTextStream& f) { PrintRightField(f, u("ABCDEF"), 6, 2); }), u("ABCD  "));
    EXPECT_EQ(printed([](QTextStream& f) { PrintRightField(f, u("AB"), 6, 2); }), u("  AB  "));
    EXPECT_EQ(printed([](QTextStream& f) {
                  // A width of zero is valid and prints nothing, which the check for a quiet log
                  // confirms before the failing calls below.
                  PrintField(f, u("AB"), 0);
                  PrintLeftField(f, u("AB"), 0);
                  PrintRightField(f, u("AB"), 0, 0);
              }),
              QString());
    EXPECT_FALSE(log.contains(QStringLiteral("program error")));
    EXPECT_EQ(printed([](QTextStream& f) {
                  // A negative width, a margin wider than the field (5 in 4) and a negative margin
                  // each write nothing and log error 5, hence one entry for PrintField and two for
                  // PrintRightField.
                  PrintField(f, u("AB"), -1);
                  PrintRightField(f, u("AB"), 4, 5);
                  PrintRightField(f, u("AB"), 4, -1);
              }),
              QString());
    EXPECT_EQ(log.count(QStringLiteral("program error 5 in module Common.PrintRightField, theFile = ")), 2);
    EXPECT_EQ(log.count(QStringLiteral("program error 5 in module Common.PrintField, theFile = ")), 1);
}
