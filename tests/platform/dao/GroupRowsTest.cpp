// Grouped counts: groups follow the text collation, Null and expression keys,
// extremes of expressions per group, bound literals in the filter and the keys.
#include "DaoFixture.h"

#include <algorithm>

namespace {

using daotest::DaoTest;
using daotest::errorOf;

// A group as one comparable line: keys (calls upper-cased), count, extremes.
QStringList lines(const std::vector<dao::GroupRow>& groups) {
    QStringList out;
    for (const dao::GroupRow& g : groups) {
        QStringList parts;
        for (const dao::Value& k : g.keys)
            parts << (k.isNull() ? QStringLiteral("Null") : k.toString().toUpper());
        parts << QString::number(g.count);
        for (size_t i = 0; i < g.least.size(); ++i)
            parts << (g.least[i].isNull() ? QStringLiteral("Null") : g.least[i].toString())
                  << (g.greatest[i].isNull() ? QStringLiteral("Null") : g.greatest[i].toString());
        out << parts.join(QLatin1Char('|'));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(DaoTest, GroupRowsCountsEachCombinationOfKeysAndHasRowsFindsOne) {
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    const struct {
        const char* call;
        int zone;
        double freq; // 0: Null
        int year;    // 0: Null
    } rows[] = {{"K1ABC", 3, 14.0, 1970}, {"k1abc", 3, 7.0, 1980},  {"K1ABC", 3, 21.0, 1990},
                {"W1AW", 3, 0, 0},        {"DL1X", 14, 3.5, 2000}, {"O'Hara", 14, 1.8, 2001}};
    for (const auto& r : rows) {
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromUtf8(r.call));
        rs.setValue(QStringLiteral("Zone"), r.zone);
        rs.setValue(QStringLiteral("Freq"), r.freq == 0 ? dao::Value() : dao::Value(r.freq));
        rs.setValue(QStringLiteral("QSO_Begin"),
                    r.year == 0 ? dao::Value() : dao::Value::date(platform::ole::fromDate(r.year, 6, 1)));
        rs.update();
    }
    rs.close();

    // Cases of a text fold into one group; the date class is an expression
    // key (a Null date is not before the date); Freq's extremes skip Nulls,
    // and an expression's extremes take only the rows it gives a value.
    const QString beforeCW = QStringLiteral("IIf(QSO_Begin < #1975-01-01#, 1, 0)");
    EXPECT_EQ(lines(db_.groupRows(QStringLiteral("QSOs"), QStringLiteral("Zone = 3"), {QStringLiteral("Call")},
                                  {beforeCW}, {QStringLiteral("Freq"), QStringLiteral("IIf(Freq > 10, Freq, Null)")})),
              (QStringList{QStringLiteral("K1ABC|0|2|7|21|21|21"), QStringLiteral("K1ABC|1|1|14|14|14|14"),
                           QStringLiteral("W1AW|0|1|Null|Null|Null|Null")}));
    // Typed keys: Zone reads as the Integer it is; a literal with a quote is bound.
    const auto zones = db_.groupRows(QStringLiteral("QSOs"), QStringLiteral("Call = 'o''hara' Or Call = 'DL1X'"),
                                     {QStringLiteral("Zone")}, {}, {QStringLiteral("Call")});
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].keys[0], dao::Value(qint16(14)));
    EXPECT_EQ(zones[0].count, 2);
    EXPECT_EQ(zones[0].least[0], dao::Value(QStringLiteral("DL1X")));
    EXPECT_EQ(zones[0].greatest[0], dao::Value(QStringLiteral("O'Hara")));
    // No keys: the whole selection as one group; nothing selected: no group.
    EXPECT_EQ(lines(db_.groupRows(QStringLiteral("QSOs"), QString(), {})), QStringList{QStringLiteral("6")});
    EXPECT_TRUE(db_.groupRows(QStringLiteral("QSOs"), QStringLiteral("Zone = 99"), {QStringLiteral("Call")}).empty());

    // Whether any row meets a filter, with its literals bound.
    EXPECT_TRUE(db_.hasRows(QStringLiteral("QSOs"), QStringLiteral("Call = 'o''hara'")));
    EXPECT_TRUE(db_.hasRows(QStringLiteral("QSOs"), QString()));
    EXPECT_FALSE(db_.hasRows(QStringLiteral("QSOs"), QStringLiteral("Zone = 3 And Call = 'DL1X'")));
    EXPECT_EQ(errorOf([&] { db_.hasRows(QStringLiteral("Nope"), QString()); }), 3078);
    EXPECT_EQ(errorOf([&] { db_.hasRows(QStringLiteral("QSOs"), QStringLiteral("Band = 1")); }), 3070);

    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("Nope"), QString(), {QStringLiteral("Call")}); }), 3078);
    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("QSOs"), QString(), {QStringLiteral("Band")}); }), 3265);
    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("QSOs"), QString(), {}, {}, {QStringLiteral("Band")}); }), 3070);
    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("QSOs"), QStringLiteral("Band = 1"), {}); }), 3070);
}

} // namespace

TEST_F(DaoTest, SetFieldWhereSetsTheFieldOfTheSelectedRowsInOneStatementAndFindsSeeTheChange) {
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    for (const char* call : {"K1ABC", "k1abc", "W1AW", "O'Hara"}) {
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromUtf8(call));
        rs.setValue(QStringLiteral("Zone"), 3);
        rs.update();
    }
    rs.findFirst(QStringLiteral("Zone = 5"));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(db_.setFieldWhere(QStringLiteral("QSOs"), QStringLiteral("Call = 'K1ABC'"), QStringLiteral("Zone"), 5), 2)
        << "text compares without regard to case";
    EXPECT_EQ(db_.setFieldWhere(QStringLiteral("QSOs"), QStringLiteral("Call = 'o''hara'"), QStringLiteral("Zone"),
                                QStringLiteral("7")),
              1)
        << "a literal with a quote is bound, the value converted to the field's type";
    rs.findFirst(QStringLiteral("Zone = 5"));
    ASSERT_FALSE(rs.noMatch()) << "a find made before sees the rows changed since";
    EXPECT_EQ(rs.value(QStringLiteral("Call")).toString().toUpper(), QStringLiteral("K1ABC"));
    EXPECT_EQ(db_.setFieldWhere(QStringLiteral("QSOs"), QStringLiteral("Zone = 99"), QStringLiteral("Zone"), 1), 0);
    rs.close();
    EXPECT_EQ(errorOf([&] { db_.setFieldWhere(QStringLiteral("QSOs"), QString(), QStringLiteral("Band"), 1); }), 3265);
    EXPECT_EQ(errorOf([&] {
                  db_.setFieldWhere(QStringLiteral("QSOs"), QString(), QStringLiteral("Zone"), QStringLiteral("x"));
              }),
              3421);
    EXPECT_EQ(errorOf([&] { db_.setFieldWhere(QStringLiteral("Nope"), QString(), QStringLiteral("Zone"), 1); }), 3078);
}
