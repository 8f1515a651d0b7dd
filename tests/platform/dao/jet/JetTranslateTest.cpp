// Filters, criteria and sort lists judged by the rows they select on a small table.
//
// Rows: 1 K1ABC 20M cqz "5"  | 2 k1abc/p 40m "05" | 3 DL1XYZ 160M "14" | 4 !odd (mostly Null)
//       5 W1AW/K1ABC/M 20m "" | 6 JA1[X] 2M "25"   (see JetFixture.h)
#include "JetFixture.h"
#include "platform/core/Error.h"
#include "platform/dao/jet/Ast.h"

using jettest::JetTable;

namespace {

struct Case {
    const char* expr;
    // Ascending, as where() returns them.
    std::vector<int> ids;
};

const std::vector<int> kAll{1, 2, 3, 4, 5, 6};
const std::vector<int> kNone{};

const Case kWhereCases[] = {
    // case is ignored in text comparisons, function results included
    {"Call = 'k1abc'", {1}},
    {"(MID(Grid,1,4)='fn42')", {1}},
    {"Call <> 'K1ABC'", {2, 3, 4, 5, 6}},
    {"UCase(Call) = 'k1abc/P'", {2}},
    {"Call > 'j'", {1, 2, 5, 6}},
    // LIKE: * ? # [a-c] [!x], % and _ literal, brackets escape, ! literal outside brackets
    {"(Call LIKE '*/K1ABC/*')", {5}},
    {"Call LIKE 'k1abc*'", {1, 2}},
    {"Call LIKE '?\?1??\?'", {3, 6}},
    {"Grid LIKE 'CN[7-9][!9]*'", {4}},
    {"Grid LIKE 'fn##*'", {1, 2}},
    {"Comment LIKE '50% *'", {1}},
    {"Comment LIKE '%'", kNone},
    {"Comment LIKE 'a_b'", {6}},
    {"Call LIKE 'k_abc'", kNone},
    {"Comment LIKE '[*]*'", {3}},
    {"Call LIKE 'JA1[[]X]'", {6}},
    {"(NOT CALL LIKE '!*')", {1, 2, 3, 5, 6}},
    {"not (mid(Call,1,1)='!')", {1, 2, 3, 5, 6}},
    {"Call NOT LIKE '*1*'", {4}},
    {"(BAND LIKE'20M')", {1, 5}},
    {"Zone LIKE '2*'", {6}},
    // numbers against text, both ways
    {"(val(cqz)='5')", {1, 2}},
    {"Cqz = '5'", {1}},
    {"Zone = '5'", {1, 2}},
    {"(Freq<50)", {1, 2, 3, 5}},
    {"Freq > '14.1'", {5, 6}},
    {"val(Band) = 20", {1, 5}},
    {"Val(Cqz) IN (5, 14)", {1, 2, 3}},
    {"Power = 5.5", {2}},
    {"CStr(Power) = '5.5'", {2}},
    // Booleans are -1/0; a bare TRUE/FALSE filter
    {"(Valid=-1)", {1, 3, 5}},
    {"Valid = True", {1, 3, 5}},
    {"Valid = No", {2, 4, 6}},
    {"Valid", {1, 3, 5}},
    {"Not Valid", {2, 4, 6}},
    {"TRUE", kAll},
    {"FALSE", kNone},
    {"(1 = 1) = True", kAll},
    // double-quoted strings are strings; doubled quotes inside literals
    {"Call = \"K1ABC\"", {1}},
    {"Comment = \"it's\"", {2}},
    {"Comment = 'it''s'", {2}},
    // dates: literals in several forms, equality of computed doubles, functions
    {"(QSO_BEGIN >=#1973-01-01#)", {1, 2, 3, 5, 6}},
    {"QSO_Begin = #2011-11-11 0:0#", {2}},
    {"QSO_Begin = #2024-05-17 13:45:07#", {1}},
    {"QSO_Begin = #5/17/2024 1:45:07 PM#", {1}},
    {"QSO_Begin between #2023-12-31 23:59:59# and #2024-01-01 12:00:00#", {5, 6}},
    {"(YEAR(QSO_BEGIN)=2024)", {1, 6}},
    {"QSO_Begin > '2024-01-01'", {1, 6}},
    {"Month(QSO_Begin) = 11 And Day(QSO_Begin) = 11", {2}},
    {"DateValue(QSO_Begin) = #2024-01-01#", {6}},
    {"Format(QSO_Begin, \"yyyy-mm-dd\") = '2023-12-31'", {5}},
    {"DatePart(\"q\", QSO_Begin) = 4", {2, 5}},
    {"Weekday(QSO_Begin) = 6", {1, 2}},
    {"QSO_Begin < DateSerial(2000, 1, 1)", {3}},
    {"Hour(QSO_Begin) = 23 And Second(QSO_Begin) = 59", {5}},
    {"CDate('2011-11-11') = QSO_Begin", {2}},
    {"QSO_Begin < Now()", {1, 2, 3, 5, 6}},
    {"QSO_Begin < Date", {1, 2, 3, 5, 6}},
    // Null
    {"(Band is Null)", {4}},
    {"Band Is Not Null", {1, 2, 3, 5, 6}},
    {"(isnull (Band)) AND Valid = 0", {4}},
    {"Band = Null", kNone},
    {"Comment is Null OR Comment=''", {4, 5}},
    {"(((len(trim(Comment)))=0))", {5}},
    {"Nz(Band, 'none') = 'none'", {4}},
    {"Nz(Zone) = 0", {4}},
    // Between, In, names that are keywords, qualified and bracketed names
    {"Zone Between 4 And 5", {1, 2, 5}},
    {"Zone Not Between 4 And 5", {3, 6}},
    {"(MID(GROUP,1,2)='EU')", {1, 3}},
    {"[Group] in ('eu')", {1, 3}},
    {"Band IN ('20M','40M')", {1, 2, 5}},
    {"(Band not in ('20M','40M'))", {3, 6}},
    {"Band IN ()", kNone},
    {"T.Call = 'DL1XYZ'", {3}},
    {"[T].[Call] = 'DL1XYZ'", {3}},
    {"[Call] = 'DL1XYZ'", {3}},
    // precedence: NOT below comparison and above AND; AND above OR; XOR, EQV
    {"not(Band='20M')and Valid", {3}},
    {"NOT Band = '20M' OR Zone = 4", {2, 3, 5, 6}},
    {"Valid = -1 AND Zone = 5 OR Zone = 25", {1, 6}},
    {"Zone = 5 XOR Valid", {2, 3, 5}},
    {"Zone = 5 EQV Valid", {1, 6}},
    // on numbers that are not Booleans, Not, And, Or work bit by bit
    {"Zone And 1", {1, 2, 6}},
    {"(Zone Or 2) = 7", {1, 2}},
    {"Not Zone", {1, 2, 3, 5, 6}},
    {"Valid And Zone", {1, 3, 5}},
    // arithmetic and concatenation
    {"Zone * 2 + 1 = 11", {1, 2}},
    {"Zone \\ 2 = 2", {1, 2, 5}},
    {"Zone Mod 5 = 0", {1, 2, 6}},
    {"2 ^ 2 = Zone - 1", {1, 2}},
    {"Zone / 2 = 2.5", {1, 2}},
    {"Call & '-' & Band = 'K1ABC-20M'", {1}},
    {"Call & Band = '!odd'", {4}},
    {"Call + Band = 'K1ABC20M'", {1}},
    {"(Call + Band) Is Null", {4}},
    {"Zone & '' = '25'", {6}},
    // functions on fields
    {"Left(Call, 2) = 'DL'", {3}},
    {"Right(Call, 2) = '/M'", {5}},
    {"Mid(Call, 2, 4) = '1abc'", {1, 2}},
    {"Mid(Call, 10, 2) = ''", {1, 2, 3, 4, 6}},
    {"InStr(Call, '/') > 0", {2, 5}},
    {"InStr(1, Call, 'abc') = 3", {1, 2}},
    {"InStr(1, Call, 'abc', 0) = 3", {2}},
    {"IIf(Valid, 'Y', 'N') = 'Y'", {1, 3, 5}},
    {"CInt(Freq) = 14", {1, 5}},
    {"CInt(Zone / 2) = 2", {1, 2, 5}},
    {"CLng(Cqz) = 5", {1, 2}},
    {"CDbl(Cqz) = 14", {3}},
    {"Asc(Call) = 33", {4}},
    {"Chr(75) = Left(Call, 1)", {1, 2}},
    {"Abs(Zone - 10) = 4", {3}},
    {"Int(Freq) = 7", {2}},
    {"Format(Freq, '0.0') = '14.0'", {1}},
    {"Format(Zone, '000') = '005'", {1, 2}},
    {"Len(Call) = 5", {1}},
    {"LEN(Cqz)>0", {1, 2, 3, 6}},
    // outside text stays a literal
    {"Call = 'x'' OR ''1''=''1'", kNone},
    {"Comment = '\"; DROP TABLE T; --'", kNone},
    {"Call = \"K1ABC\"\" OR 1=1 --\"", kNone},
};

// A Like class is traced best on the grids: 'CN[7-9][!9]*' takes CN87, as 8 is in the range and 7
// is not 9, and leaves CN79, whose second digit is the one excluded.
TEST_F(JetTable, FiltersSelectTheRowsTheEngineWould) {
    for (const Case& c : kWhereCases) {
        // The try is inside the loop, so one rejected filter is reported by its text and the cases
        // after it still run.
        try {
            EXPECT_EQ(where(QString::fromUtf8(c.expr)), c.ids) << c.expr;
        } catch (const platform::Error& e) {
            ADD_FAILURE() << c.expr << " rejected: " << e.number() << " " << e.what();
        }
    }
}

// Constant expressions that the engine evaluates as true: each selects every row.
const char* const kTruths[] = {
    "Val('20M') = 20",
    "Val('  -1 2.5e1x') = -125",
    "Val('&H1F') = 31",
    "Val('abc') = 0",
    "CInt(2.5) = 2 And CInt(3.5) = 4 And CInt(-2.5) = -2",
    "CInt('12.5') = 12",
    "CInt(40000) Is Null",
    "Mid('abc', 2) = 'bc' And Mid$('abc', 5) = '' And Mid('abc', 2, 0) = ''",
    "Mid('abc', 0) Is Null",
    "Left('abc', 10) = 'abc' And Right$('abc', 2) = 'bc'",
    "Len(Null) Is Null And UCase(Null) Is Null And Val(Null) Is Null",
    "Null & 'a' = 'a'",
    "(Null + 'a') Is Null",
    "1 & 2 = '12' And 1.5 & '' = '1.5' And True & '' = 'True'",
    "CStr(1E16) = '1E+16' And CStr(0.00001) = '1E-05'",
    "Int(-1.5) = -2 And Abs(-3) = 3",
    "Asc('A') = 65 And Chr(65) = 'A' And Asc(Chr(128)) = 128",
    "Trim('  x ') = 'x' And LTrim(' x ') = 'x ' And RTrim(' x ') = ' x'",
    "LCase('AbC') = 'abc'",
    "Format(1234.5, '#,##0.00') = '1,234.50'",
    "Format(0.5, '0%') = '50%'",
    "Format(-3.14159, '0.00') = '-3.14'",
    "Format(#2024-05-17 13:45:07#, 'yyyy-mm-dd hh:nn:ss') = '2024-05-17 13:45:07'",
    "Format(#2024-05-17#, 'dd mmm yyyy') = '17 May 2024'",
    "Format(#13:05#, 'h:mm AM/PM') = '1:05 PM'",
    "Format('abc', '>') = 'ABC'",
    "Format(5, 'Fixed') = '5.00'",
    "DateSerial(24, 2, 30) = #2024-03-01#",
    "DatePart('ww', #2024-01-07#) = 2 And DatePart('yyyy', #2024-01-07#) = 2024",
    "Weekday(#2024-05-17#) = 6 And Weekday(#2024-05-17#, 2) = 5",
    "InStr('abc', '') = 1 And InStr(4, 'abc', 'c') = 0",
    "IIf(Null, 1, 2) = 2",
    "Nz(Null, 3) = 3",
    "5 Mod -3 = 2 And -5 Mod 3 = -2 And 7 \\ 2 = 3",
    "2 ^ 3 ^ 2 = 64 And -2 ^ 2 = -4",
    "'abc' < 'ABD' And 'a' = 'A'",
    "#1/2/2020# = #2020-01-02# And #13/1/2020# = #2020-01-13# And #1 Jan 2020# = #2020-01-01#",
    "#2011-11-11 0:0# = CDate('11/11/2011')",
    "#2024-05-17 13:45:07# = #5/17/2024 1:45:07 PM# And #2024-02-29 00:00:00# = #2024-02-29# And "
    "Second(#1899-12-30 23:59:59#) = 59 And #0100-01-01 00:00:00# < #1899-12-30#",
    "3 In (1, 2, 3) And 'B' In ('a', 'b')",
    "2 Between 1 And 3",
    "1 Xor 0",
    "Not (1 Eqv 0)",
    "Hour(#6:30 PM#) = 18 And Minute(#6:30 PM#) = 30",
    "Year(Date()) >= 2024 And Now() >= Date",
    "True = -1 And Yes = True And False = 0",
    "(Not 5) = -6 And (5 And 2) = 0 And (5 Or 2) = 7 And (5 Xor 1) = 4 And (6 Eqv 3) = -6 And (Not 0) = -1",
    "(Null And 0) = 0 And (Null Or -1) = -1 And (Null And 1) Is Null And (Null Xor 0) Is Null",
    "(2.5 And 3) = 2 And ('12' And 4) = 4 And (True And 6) = 6",
    // Format: quoted and escaped text is literal; % and E+ stay in range
    "Format(1234, '0\"e\"0') = '123e4' And Format(1234, '0\\e0') = '123e4' And Format(5, '0\"0\"') = '50'",
    "Format(1e308, '0%e0') Is Null And Format(1e308, '0%') Is Null And Format(1e307, '0.0E+0') = '1.0E+307'",
    "Format(5e-324, '0.0E+0') = '4.9E-324' And Format(9.99, '0.0E+0') = '1.0E+1' And Format(1.5, '.00') = '1.50'",
    "Format(1234.5, '0.00E+00') = '1.23E+03' And Format(0.012, '0.0%') = '1.2%'",
};

// A constant expression has one value for the whole table, so where() gives all six rows when it
// is true and none when it is false or Null. An entry that joins several claims with And therefore
// fails if one of them does.
TEST_F(JetTable, FunctionsAndOperatorsGiveTheEnginesResults) {
    for (const char* t : kTruths) {
        try {
            // Some results need tracing. 2 ^ 3 ^ 2 is 64 because powers group from the left, (2 ^
            // 3) ^ 2; from the right it would be 512. Val('  -1 2.5e1x') skips the blanks, reads
            // -12.5e1 and stops at x: -125. 6 Eqv 3 flips the bits of 6 Xor 3, which is 5, and
            // gives -6. Format(1234, '0"e"0') puts the last digit in the last place and the other
            // three in the first: 123e4. DateSerial(24, 2, 30) runs one day past 29 February into
            // 1 March.
            EXPECT_EQ(where(QString::fromUtf8(t)), kAll) << t;
        } catch (const platform::Error& e) {
            ADD_FAILURE() << t << " rejected: " << e.number() << " " << e.what();
        }
    }
}

struct Rejected {
    const char* expr;
    int number;
};

// The number tells the kinds of refusal apart: 3075 for text that does not parse, an impossible
// date or an unclosed bracket in Like included; 3070 for a name that is no field of the table;
// 3085 for a function the translation does not offer, SQLite's own sqlite_version() included; 3464
// for types that do not compare. In the last entry "Call" in double quotes is a text and no field,
// so comparing it with 1 is a mismatch and not a missing name.
const Rejected kRejected[] = {
    {"", 3075},
    {"Call =", 3075},
    {"Call = 'abc", 3075},
    {"(Call = 'x'", 3075},
    {"Call == 'x'", 3075},
    {"Call != 'x'", 3075},
    {"Call Desc", 3075},
    {"[Call", 3075},
    {"T.Call.X = 1", 3075},
    {"QSO_Begin = #2011-13-45#", 3075},
    {"QSO_Begin = #2023-02-29 12:00:00#", 3075},
    {"QSO_Begin = #2023-01-01 24:00:00#", 3075},
    {"QSO_Begin = #0099-01-01 00:00:00#", 3075},
    {"QSO_Begin = #2011-01-01", 3075},
    {"Call LIKE 'a[b'", 3075},
    {"Mid(Call)", 3075},
    {"Nope = 1", 3070},
    {"[Call Sign] = 'x'", 3070},
    {"Sum(Zone) > 1", 3085},
    {"DLookup('Call', 'T') = 'x'", 3085},
    {"Count(*) > 0", 3075},
    {"Freq = 'abc'", 3464},
    // a text field against a number literal, as the engine refuses it
    {"Cqz = 5", 3464},
    {"5 = Cqz", 3464},
    {"Cqz IN (5, 14)", 3464},
    {"Call Between 1 And 5", 3464},
    {"Comment <> True", 3464},
    // a [bracketed] name is a field, never a function; only the table qualifies a field
    {"[Date] = 1", 3070},
    {"[Now] Is Null", 3070},
    {"Foo.Call = 'x'", 3070},
    {"[Foo].[Call] = 'x'", 3070},
    // attempts to reach the SQL
    {"x' OR 1=1 --", 3075},
    {"Call = 'x' OR 1=1 --", 3075},
    {"Call = 'x'; DROP TABLE T", 3075},
    {"Call = 'x' /* c */", 3075},
    {"Call IN (SELECT Call FROM T)", 3075},
    {"Call = ?", 3075},
    {"sqlite_version() = ''", 3085},
    {"\"Call\" = 1 OR \"Id\" = 1", 3464},
};

TEST_F(JetTable, BadFiltersAreRejectedWithTheEnginesNumbers) {
    for (const Rejected& r : kRejected) {
        try {
            // Only translated, never run: the refusal must come before any SQL reaches the
            // database. If a text is accepted, the SQL made of it is printed.
            const dao::jet::Sql sql = dao::jet::translateWhere(QString::fromUtf8(r.expr), schema_);
            ADD_FAILURE() << r.expr << " was accepted as: " << sql.text.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), r.number) << r.expr << ": " << e.what();
            if (r.number == 3075) {
                // A syntax error quotes the whole filter in its description; the other numbers are
                // not held to that.
                EXPECT_TRUE(e.description().contains(QString::fromUtf8(r.expr))) << e.what();
            }
        }
    }
    EXPECT_EQ(where(QStringLiteral("Id > 0")).size(), 6u); // the table is still there
}

// "field In ('C0', 'C1', ...)" with n items.
QString inList(const QString& field, int n) {
    QStringList items;
    // No Call in the table is C followed by a number, so these items add length to a filter but
    // match no row.
    for (int i = 0; i < n; ++i)
        items << QStringLiteral("'C%1'").arg(i);
    return field + QStringLiteral(" In (") + items.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Tests both sides of the limits: long expressions that must still give their rows, and longer or
// deeper ones that must end in an error and not in a crash.
TEST_F(JetTable, LongAndDeepExpressionsWorkUntilTheyAreTooComplex) {
    // kMaxLiterals - 1 items and the 4 make exactly kMaxLiterals literals, the most that is
    // accepted; the last entry of the list below has one literal more and is refused. Row 5 comes
    // from Zone = 4 alone, so it shows that the term after the long list still counts.
    EXPECT_EQ(where(inList(QStringLiteral("Call"), dao::jet::detail::kMaxLiterals - 1) + QStringLiteral(" Or Zone = 4")),
              std::vector<int>{5});
    // 301 terms joined by OR. The filter is run as well as translated, so its SQL must also stay
    // within SQLite's own limit on the depth of an expression, 1000 by default.
    QString chain = QStringLiteral("Zone = 4");
    for (int i = 0; i < 300; ++i)
        chain += QStringLiteral(" OR Call = 'C%1'").arg(i);
    EXPECT_EQ(where(chain), std::vector<int>{5});
    // Fifty brackets must pass, while the 100000 below must not.
    const QString nested = QStringLiteral("(").repeated(50) + QStringLiteral("Zone = 4") + QStringLiteral(")").repeated(50);
    EXPECT_EQ(where(nested), std::vector<int>{5});
    // Parentheses, Not and minus signs nest, and the OR chain is long without nesting, yet each
    // must be refused. A parser or tree walk that recursed once per term with no limit could run
    // out of stack here and end the whole test program.
    for (const QString& e : {QStringLiteral("(").repeated(100000) + QStringLiteral("1") + QStringLiteral(")").repeated(100000),
                             QStringLiteral("Not ").repeated(100000) + QStringLiteral("Valid"),
                             QStringLiteral("1 = 1") + QStringLiteral(" OR 1 = 1").repeated(100000),
                             QStringLiteral("-").repeated(100000) + QStringLiteral("1 = 1"),
             inList(QStringLiteral("Call"), dao::jet::detail::kMaxLiterals + 1)}) {
        try {
            dao::jet::translateWhere(e, schema_);
            ADD_FAILURE() << "accepted " << e.left(20).toStdString();
        } catch (const platform::Error& err) {
            // Too complex has a number of its own, apart from the 3075 of a syntax error: these
            // texts are well formed. The message shows 20 characters, since a whole expression can
            // be hundreds of thousands long.
            EXPECT_EQ(err.number(), 3360) << e.left(20).toStdString();
        }
    }
}

TEST_F(JetTable, LiteralsAreBoundNeverWrittenIntoTheSql) {
    const dao::jet::Sql sql = dao::jet::translateWhere(
        QStringLiteral("Call = 'DROP' And Comment Like \"*x*\" And Zone In (1, 2.5) And QSO_Begin > #2020-01-01#"),
        schema_);
    // Neither the text nor the number may show up in the SQL; a literal written there could be
    // read as part of the statement.
    EXPECT_FALSE(sql.text.contains(QLatin1String("DROP")));
    EXPECT_FALSE(sql.text.contains(QLatin1String("2.5")));
    // One parameter for each literal: 'DROP', the Like pattern, 1, 2.5 and the date.
    EXPECT_EQ(sql.params.size(), 5u);
    // Parameters stand in the order of the literals, which ids() relies on when it binds params[i]
    // to parameter i + 1.
    EXPECT_EQ(std::get<QString>(sql.params[0]), QStringLiteral("DROP"));
}

// Criteria of one shape with other literals: the first seeds the cache, the
// second is judged by its rows; kept says whether the shape's text serves
// other literals (it does not where a literal's value shaped the text).
struct ShapeCase {
    const char* first;
    const char* second;
    // The rows of the second expression; those of the first are not looked at.
    std::vector<int> ids;
    bool kept;
};

// The kept shapes compare a field with a literal of its own kind, where a new value needs only a
// new binding. In the others the literal's content matters to the translation: where a Like
// pattern has its wildcards, or which number or date a quoted text stands for. 'fn42' and 'cn8'
// show why Mid is among them: Mid(Grid,1,4) of CN87 has four characters and cannot equal the three
// of 'cn8', so a text reused as a search for the first characters would wrongly find row 4.
const ShapeCase kShapeCases[] = {
    {"Call = 'k1abc'", "Call = 'DL1XYZ'", {3}, true},
    {"Comment = 'it''s'", "Comment = ''", {5}, true},
    {"Call = 'k1abc'", "Call = 'x'' OR ''1''=''1'", kNone, true},
    {"Band IN ('20M','40M')", "Band IN ('160M','2M')", {3, 6}, true},
    {"Zone Between 4 And 5", "Zone Between 14 And 25", {3, 6}, true},
    {"QSO_Begin = #2011-11-11 0:0#", "QSO_Begin = #2024-05-17 13:45:07#", {1}, true},
    {"Nz(Band, 'none') = 'none' And Valid = True", "Nz(Band, '20m') = '20M' And Valid = True", {1, 5}, true},
    {"Freq = 14.025", "Freq = 7.074", {2}, true},
    {"Call LIKE 'k1abc*'", "Call LIKE '*/K1ABC/*'", {5}, false},
    {"Call LIKE '*/K1ABC/*'", "Call LIKE 'k1abc*'", {1, 2}, false},
    {"(MID(Grid,1,4)='fn42')", "(MID(Grid,1,4)='CN87')", {4}, false},
    {"(MID(Grid,1,4)='fn42')", "(MID(Grid,1,4)='cn8')", kNone, false},
    {"Zone = '5'", "Zone = '25'", {6}, false},
    {"Freq > '14.1'", "Freq > '100'", {6}, false},
    {"QSO_Begin > '2024-01-01'", "QSO_Begin > '2023-12-31 23:00'", {1, 5, 6}, false},
    {"Zone - 10 = -5", "Zone - 10 = -6", {5}, false},
};

TEST_F(JetTable, CriteriaOfOneShapeShareATranslationWithTheirOwnLiteralsBound) {
    for (const ShapeCase& c : kShapeCases) {
        // A new cache for each case, so that size() below counts this shape alone.
        dao::jet::WhereCache cache;
        const dao::jet::Sql first = cache.translate(QStringLiteral("t"), QString::fromUtf8(c.first), schema_);
        const dao::jet::Sql second = cache.translate(QStringLiteral("t"), QString::fromUtf8(c.second), schema_);
        // Catches a reused text that still carries the first literals: "Call = 'DL1XYZ'" would
        // then give row 1, the row of 'k1abc', and not row 3.
        EXPECT_EQ(ids(QStringLiteral("WHERE ") + second.text + QStringLiteral(" ORDER BY Id"), second), c.ids) << c.second;
        // A shape whose text depends on its literals must not be stored at all, hence size 0 after
        // two translations.
        EXPECT_EQ(cache.size(), c.kept ? 1 : 0) << c.first;
        if (c.kept) {
            EXPECT_EQ(second.text.toStdString(), first.text.toStdString()) << c.second;
        }
        const dao::jet::Sql alone = dao::jet::translateWhere(QString::fromUtf8(c.second), schema_);
        // With or without the cache the SQL and its parameters must be the same, so a caller
        // cannot tell whether a translation was reused.
        EXPECT_EQ(second.text.toStdString(), alone.text.toStdString()) << c.second;
        EXPECT_EQ(second.params, alone.params) << c.second;
    }
    // A literal the shape's first expression took is still checked in the next one.
    dao::jet::WhereCache cache;
    cache.translate(QStringLiteral("t"), QStringLiteral("Zone = '5'"), schema_);
    // 'x' is no number, so it cannot be compared with Zone, although '5' in the same place was
    // accepted just before.
    EXPECT_THROW(cache.translate(QStringLiteral("t"), QStringLiteral("Zone = 'x'"), schema_), platform::Error);
    // A date literal is checked for being a real day on this path too: February 2024 ends on the
    // 29th.
    EXPECT_THROW(cache.translate(QStringLiteral("t"), QStringLiteral("Call = #31 Feb 2024#"), schema_), platform::Error);
}

TEST_F(JetTable, EveryFilterSelectsTheSameRowsThroughTheShapeCache) {
    // One cache for all the filters, so a shape stored by one case is there for later cases of the
    // same shape. A mix-up between two shapes would show as wrong rows.
    dao::jet::WhereCache cache;
    // The first round fills the cache; the second meets the shapes that the first one stored.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : kWhereCases) {
            const dao::jet::Sql sql = cache.translate(QStringLiteral("t"), QString::fromUtf8(c.expr), schema_);
            EXPECT_EQ(ids(QStringLiteral("WHERE ") + sql.text + QStringLiteral(" ORDER BY Id"), sql), c.ids)
                << c.expr << " round " << round;
        }
    }
    // Without this floor a cache that stored nothing would pass, as each filter would simply be
    // translated anew.
    EXPECT_GT(cache.size(), 50);
}

TEST_F(JetTable, DateLiteralRoundTripsToTheSameDouble) {
    // The value of row 1. A time such as 13:45:07 is a fraction of a day with no exact binary
    // form, so equality holds only if the literal is turned back into the very same double.
    const double stored = platform::ole::fromParts(2024, 5, 17, 13, 45, 7);
    EXPECT_EQ(dao::jet::dateLiteral(stored), QStringLiteral("#2024-05-17 13:45:07#"));
    EXPECT_EQ(where(QStringLiteral("QSO_Begin = ") + dao::jet::dateLiteral(stored)), std::vector<int>{1});
    // Between includes both ends: row 2 lies exactly on the lower and row 1 exactly on the upper.
    // Rows 5 and 6 fall between them, row 3 of 1973 is too early, and the Null of row 4 never
    // matches.
    EXPECT_EQ(where(QStringLiteral("QSO_Begin between #") + QStringLiteral("2011-11-11 00:00:00") +
                    QStringLiteral("# and ") + dao::jet::dateLiteral(stored)),
              (std::vector<int>{1, 2, 5, 6}));
}

TEST_F(JetTable, ParametersCanBeNumberedFromAnOffset) {
    const dao::jet::Sql a = dao::jet::translateWhere(QStringLiteral("Zone = 5"), schema_);
    // The last argument is the number of the first parameter. The first condition has used 1, so
    // this one starts at 2; starting again at 1 would make both conditions share one value.
    const dao::jet::Sql b = dao::jet::translateWhere(QStringLiteral("Call LIKE 'k*'"), schema_, 2);
    ASSERT_EQ(a.params.size(), 1u);
    dao::jet::Sql both{QStringLiteral("WHERE ") + a.text + QStringLiteral(" AND ") + b.text + QStringLiteral(" ORDER BY Id"),
                       a.params};
    // Appended in the order of the numbers, since ids() binds by position: the zone to 1, the
    // pattern to 2.
    both.params.insert(both.params.end(), b.params.begin(), b.params.end());
    // The text brings its own WHERE and ORDER BY, because ids() adds only the SELECT in front.
    EXPECT_EQ(ids(both.text, both), (std::vector<int>{1, 2}));
}

struct SortCase {
    const char* sort;
    // In sorted order; equal keys follow by Id, which order() appends.
    std::vector<int> ids;
};

// Null sorts first, and last under DESC. Call ignores case, so k1abc/p stands between K1ABC and
// W1AW/K1ABC/M; by character codes it would come last. Band sorts as text, with 160M before 20M
// before 2M, while val(Band) gives 2, 20, 40, 160. In "Zone = 5, Id" the rows with zone 5 come
// before the other zones because True is -1 and False is 0.
const SortCase kSortCases[] = {
    {"Call", {4, 3, 6, 1, 2, 5}},
    {"Call DESC", {5, 2, 1, 6, 3, 4}},
    {"Band", {4, 3, 1, 5, 6, 2}},
    {"val(Band), Id desc", {4, 6, 5, 1, 2, 3}},
    {"QSO_Begin Desc", {1, 6, 5, 2, 3, 4}},
    {"Valid, Call", {3, 1, 5, 4, 6, 2}},
    {"[Group] ASC, Zone dEsC", {4, 6, 3, 1, 2, 5}},
    {"T.Zone asc", {4, 5, 1, 2, 3, 6}},
    {"Zone = 5, Id", {4, 1, 2, 3, 5, 6}},
    {"Mid(Call, 2), Id", {1, 2, 5, 6, 3, 4}},
};

TEST_F(JetTable, SortListsOrderRowsAsTheEngineWould) {
    for (const SortCase& c : kSortCases) {
        try {
            EXPECT_EQ(order(QString::fromUtf8(c.sort)), c.ids) << c.sort;
        } catch (const platform::Error& e) {
            ADD_FAILURE() << c.sort << " rejected: " << e.number() << " " << e.what();
        }
    }
    // A sort list of blanks is no error: it gives no text, and the caller must then leave ORDER BY
    // out.
    EXPECT_TRUE(dao::jet::translateOrder(QStringLiteral("  "), schema_).text.isEmpty());
    // Sort lists are refused with the same numbers as filters. A trailing comma, a direction given
    // twice and a second statement are all syntax errors.
    for (const auto& [sort, number] : std::vector<std::pair<const char*, int>>{
             {"Call,", 3075}, {"Call DESC DESC", 3075}, {"Nope", 3070}, {"Call; DROP TABLE T", 3075}, {"Max(Zone)", 3085}}) {
        try {
            dao::jet::translateOrder(QString::fromUtf8(sort), schema_);
            ADD_FAILURE() << sort << " was accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), number) << sort;
        }
    }
}

} // namespace

namespace {

// How SQLite would run "SELECT Id FROM T <tail>": the details of its query plan.
QString queryPlan(sqlite3* db, const QString& tail, const dao::jet::Sql& sql) {
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN SELECT Id FROM T ") + tail).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("prepare failed: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // The values matter even though the query itself is not run: SQLite can plan a statement again
    // at its first step if a bound value might change the plan, so they must be bound before it.
    for (size_t i = 0; i < sql.params.size(); ++i)
        jettest::bind(st, static_cast<int>(i + 1), sql.params[i]);
    QStringList details;
    // Each row of EXPLAIN QUERY PLAN is one step of the plan, and its fourth column, number 3,
    // holds the description that names the index used.
    while (sqlite3_step(st) == SQLITE_ROW)
        details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return details.join(QStringLiteral("; "));
}

} // namespace

// An index of the rows holding one value, with its condition written as a
// filter's comparison is, serves that filter with its value bound.
TEST_F(JetTable, IndexOfOneValueServesTheFilterOnThatValue) {
    const QString collation = QLatin1String(dao::kTextCollation);
    // SQLite uses an index with a WHERE only if the query's condition implies the index's own,
    // which it judges by how the two expressions are built. The condition must therefore name the
    // column and the collation as the translation does; otherwise the index would stay unused. No
    // row holds '~', which does not matter, as only the plan is looked at.
    exec(QStringLiteral("CREATE INDEX TMark ON T(Comment COLLATE %1) WHERE \"Comment\" COLLATE %1 = '~'")
             .arg(collation).toUtf8().constData());
    const dao::jet::Sql marked = dao::jet::translateWhere(QStringLiteral("[Comment]='~'"), schema_);
    // The translated text holds a parameter where the index has '~', so the match depends on the
    // bound value. The extra parentheses show that a filter wrapped in a larger condition is
    // served as well.
    EXPECT_TRUE(queryPlan(db_, QStringLiteral("WHERE (") + marked.text + QStringLiteral(")"), marked).contains(
        QLatin1String("TMark")))
        << marked.text.toStdString() << ": " << queryPlan(db_, QStringLiteral("WHERE ") + marked.text, marked).toStdString();
    const dao::jet::Sql other = dao::jet::translateWhere(QStringLiteral("[Comment]='x'"), schema_);
    // The index holds only the rows with '~', so a search for 'x' through it would miss rows; the
    // bound value must rule it out.
    EXPECT_FALSE(queryPlan(db_, QStringLiteral("WHERE ") + other.text, other).contains(QLatin1String("TMark")));
}

// Fields compared with literals of their own kind, Like with a leading
// literal, a text's first characters (Mid from 1), and sorts on indexed
// fields are written so that an index serves them; a unary plus keeps a
// term off its index.
TEST_F(JetTable, IndexedFieldsServeFiltersAndSorts) {
    // SQLite searches a text index only for comparisons under the index's own collation, so it has
    // to be the one the translation compares with.
    exec(QStringLiteral("CREATE INDEX TCall ON T(Call COLLATE %1)").arg(QLatin1String(dao::kTextCollation)).toUtf8().constData());
    exec("CREATE INDEX TZone ON T(Zone)");
    exec("CREATE INDEX TBegin ON T(QSO_Begin)");
    // Forms that are easily written so that they miss the index: Zone = '5' needs the literal made
    // a number and not the field made a text; 'K1[A]B*' has only K1 as a plain start to search by;
    // with "And Valid" the index narrows the rows and the rest is checked on each of them.
    for (const char* expr : {"Call = 'K1ABC'", "Call Like 'k1*'", "Call Like 'k1abc'", "Call Like 'K1[A]B*'",
                             "Call In ('A1', 'B2')", "Call Between 'A' And 'C'", "Call >= 'K'", "Zone = 5",
                             "Zone = '5'", "Zone In (4, 5)", "QSO_Begin > #2020-01-01#", "[Call] = 'x' And Zone > 3",
                             "T.Call Like 'DL*' And Valid", "Mid(Call, 1, 2) = 'k1'"}) {
        const dao::jet::Sql sql = dao::jet::translateWhere(QString::fromUtf8(expr), schema_);
        const QString plan = queryPlan(db_, QStringLiteral("WHERE ") + sql.text, sql);
        // SQLite words it differently when the index alone holds the columns it needs; both
        // wordings count.
        EXPECT_TRUE(plan.contains(QLatin1String("USING INDEX")) || plan.contains(QLatin1String("USING COVERING INDEX")))
            << expr << ": " << plan.toStdString();
    }
    for (const char* sort : {"Call", "Call DESC", "QSO_Begin DESC", "Zone"}) {
        const dao::jet::Sql sql = dao::jet::translateOrder(QString::fromUtf8(sort), schema_);
        const QString plan = queryPlan(db_, QStringLiteral("ORDER BY ") + sql.text, sql);
        // SQLite reports a temporary B-tree when it has to sort the rows itself. Without one the
        // index gives the order, read backwards for DESC. The tail leaves out the ", Id" that
        // order() adds, because that second key would need a sort of its own.
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << sort << ": " << plan.toStdString();
    }
    // In SQLite a plus before a column makes the term an expression that no index on the column
    // can serve. The translation must carry the plus into the SQL for a filter to use this.
    const dao::jet::Sql plus = dao::jet::translateWhere(QStringLiteral("+QSO_Begin > #2020-01-01#"), schema_);
    EXPECT_FALSE(queryPlan(db_, QStringLiteral("WHERE ") + plus.text, plus).contains(QLatin1String("TBegin")));
    // With the indexes the rows are the same.
    EXPECT_EQ(where(QStringLiteral("Call Like 'k1*'")), (std::vector<int>{1, 2}));
    // The pattern's bracket is part of its plain start, so a search range made from that start
    // must hold the bare [ and not the [[] that spells it.
    EXPECT_EQ(where(QStringLiteral("Call Like 'JA1[[]X]'")), std::vector<int>{6});
    // The same list as in kSortCases, where no index existed.
    EXPECT_EQ(order(QStringLiteral("Call DESC")), (std::vector<int>{5, 2, 1, 6, 3, 4}));
}
