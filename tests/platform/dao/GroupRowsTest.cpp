// Grouped counts: groups follow the text collation, Null and expression keys,
// extremes of expressions per group, bound literals in the filter and the keys;
// whether any row meets a filter and the first that does, a field's largest
// value; the walk over an index from group to group gives the same groups; the
// selected rows' fields read one row at a time.
#include "DaoFixture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>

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

    // The first row meeting a filter in a sort's order, rowid breaking ties
    // (as a dynaset opened so shows it first): the fields asked for, typed.
    const auto first = [&](const char* filter, const char* sort, const QStringList& fields) {
        const std::optional<std::vector<dao::Value>> row =
            db_.firstRow(QStringLiteral("QSOs"), QString::fromUtf8(filter), QString::fromUtf8(sort), fields);
        QStringList out;
        if (!row)
            return QStringLiteral("none");
        for (const dao::Value& v : *row)
            out << (v.isNull() ? QStringLiteral("Null") : v.toString());
        return out.join(QLatin1Char('|'));
    };
    const QStringList callFreq{QStringLiteral("Call"), QStringLiteral("freq")};
    const struct {
        const char* filter;
        const char* sort;
        const char* row;
    } firsts[] = {
        {"Call = 'k1abc'", "QSO_Begin", "K1ABC|14"},      // 1970, whichever case
        {"Call = 'k1abc'", "QSO_Begin DESC", "K1ABC|21"}, // 1990
        {"Zone = 3", "QSO_Begin", "W1AW|Null"},          // a Null date sorts first
        {"Zone = 3", "Zone", "K1ABC|14"},                // equal keys: the first stored
        {"Zone = 14", "Zone DESC", "DL1X|3.5"},
        {"Zone = 14", "", "DL1X|3.5"},
        {"", "Call", "DL1X|3.5"},
        {"Zone = 99", "QSO_Begin", "none"},
    };
    for (const auto& f : firsts)
        EXPECT_EQ(first(f.filter, f.sort, callFreq), QString::fromUtf8(f.row)) << f.filter << " by " << f.sort;
    EXPECT_EQ(db_.firstRow(QStringLiteral("QSOs"), QStringLiteral("Zone = 3"), QString(), {}),
              std::optional<std::vector<dao::Value>>(std::vector<dao::Value>{}));
    EXPECT_EQ(*db_.firstRow(QStringLiteral("QSOs"), QStringLiteral("Call = 'W1AW'"), QString(), {QStringLiteral("Zone")}),
              std::vector<dao::Value>{dao::Value(qint16(3))});
    EXPECT_EQ(errorOf([&] { db_.firstRow(QStringLiteral("QSOs"), QString(), QString(), {QStringLiteral("Band")}); }), 3265);
    EXPECT_EQ(errorOf([&] { db_.firstRow(QStringLiteral("Nope"), QString(), QString(), {}); }), 3078);
    // A field renamed after a search of it: the search asks for it by its new name.
    db_.tableDef(QStringLiteral("QSOs")).renameField(QStringLiteral("Freq"), QStringLiteral("Frequency"));
    EXPECT_EQ(errorOf([&] { first("Zone = 14", "Zone DESC", callFreq); }), 3265);
    EXPECT_EQ(first("Zone = 14", "Zone DESC", {QStringLiteral("Call"), QStringLiteral("Frequency")}),
              QStringLiteral("DL1X|3.5"));
    db_.tableDef(QStringLiteral("QSOs")).renameField(QStringLiteral("Frequency"), QStringLiteral("Freq"));

    // A field's largest value: Nulls skipped, text under the collation.
    EXPECT_EQ(db_.greatest(QStringLiteral("QSOs"), QStringLiteral("Zone")), dao::Value(qint16(14)));
    EXPECT_EQ(db_.greatest(QStringLiteral("QSOs"), QStringLiteral("freq")), dao::Value(21.0));
    EXPECT_EQ(db_.greatest(QStringLiteral("QSOs"), QStringLiteral("Call")), dao::Value(QStringLiteral("W1AW")));
    EXPECT_EQ(errorOf([&] { db_.greatest(QStringLiteral("Nope"), QStringLiteral("Zone")); }), 3078);
    EXPECT_EQ(errorOf([&] { db_.greatest(QStringLiteral("QSOs"), QStringLiteral("Band")); }), 3265);

    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("Nope"), QString(), {QStringLiteral("Call")}); }), 3078);
    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("QSOs"), QString(), {QStringLiteral("Band")}); }), 3265);
    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("QSOs"), QString(), {}, {}, {QStringLiteral("Band")}); }), 3070);
    EXPECT_EQ(errorOf([&] { db_.groupRows(QStringLiteral("QSOs"), QStringLiteral("Band = 1"), {}); }), 3070);
}

// The walk over an index from group to group finds the groups the grouped
// count finds, each by its last entry, for keys with Nulls, cases of a text,
// apostrophes and several entries per group; rows of another lead stay out.
TEST_F(DaoTest, EachRowGivesTheSelectedRowsFieldsUntilTakeStops) {
    add({"K1ABC", "k1abc", "O'Hara"}, 3);
    add({"DL1X"}, 14);
    // Typed values of the fields asked for, the filter's literals bound.
    QStringList seen;
    EXPECT_EQ(db_.eachRow(QStringLiteral("QSOs"), QStringLiteral("Zone = 3 And Call <> 'o''hara'"),
                          {QStringLiteral("Zone"), QStringLiteral("Call")},
                          [&](const std::vector<dao::Value>& v) {
                              EXPECT_EQ(v.size(), 2u);
                              EXPECT_EQ(v[0], dao::Value(qint16(3)));
                              seen << v[1].toString();
                              return true;
                          }),
              2);
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("K1ABC"), QStringLiteral("k1abc")}));
    // Take's false ends the reading at that row; no row: take is not called.
    int taken = 0;
    EXPECT_EQ(db_.eachRow(QStringLiteral("QSOs"), QString(), {QStringLiteral("Call")},
                          [&](const std::vector<dao::Value>&) { return ++taken < 2; }),
              2);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(db_.eachRow(QStringLiteral("QSOs"), QStringLiteral("Zone = 99"), {QStringLiteral("Call")},
                          [&](const std::vector<dao::Value>&) { return ++taken > 0; }),
              0);
    EXPECT_EQ(taken, 2);
    // Through a given index: the same rows.
    EXPECT_EQ(db_.eachRow(QStringLiteral("QSOs"), QStringLiteral("Call = 'K1ABC'"), {QStringLiteral("Zone")},
                          [&](const std::vector<dao::Value>& v) { return v[0] == dao::Value(qint16(3)); },
                          QStringLiteral("Callsign")),
              2);
    EXPECT_EQ(errorOf([&] { db_.eachRow(QStringLiteral("QSOs"), QString(), {}, {}, QStringLiteral("Nope")); }), 3015);
    EXPECT_EQ(errorOf([&] { db_.eachRow(QStringLiteral("QSOs"), QString(), {QStringLiteral("Nope")}, {}); }), 3265);
    EXPECT_EQ(errorOf([&] { db_.eachRow(QStringLiteral("Nope"), QString(), {}, {}); }), 3078);
}

TEST_F(DaoTest, LastOfGroupsWalksTheGroupsTheGroupedCountFinds) {
    dao::TableDef t = db_.tableDef(QStringLiteral("QSOs"));
    t.appendIndex({QStringLiteral("ZoneCallFreq"),
                   {QStringLiteral("Zone"), QStringLiteral("Call"), QStringLiteral("Freq"), QStringLiteral("QSO_Begin")},
                   false,
                   false});
    EXPECT_TRUE(db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("ZoneCallFreq"), dao::Value(3), 2).empty());

    const dao::Value calls[] = {dao::Value(), dao::Value(QStringLiteral("K1ABC")), dao::Value(QStringLiteral("k1abc")),
                                dao::Value(QStringLiteral("O'Hara")), dao::Value(QString()),
                                dao::Value(QStringLiteral("\u00c4X1"))};
    const dao::Value freqs[] = {dao::Value(), dao::Value(7.0), dao::Value(14.0), dao::Value(-1.0)};
    std::mt19937 random(7);
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < 120; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("Zone"), random() % 4 == 0 ? 5 : 3);
        rs.setValue(QStringLiteral("Call"), calls[random() % std::size(calls)]);
        rs.setValue(QStringLiteral("Freq"), freqs[random() % std::size(freqs)]);
        rs.setValue(QStringLiteral("QSO_Begin"),
                    random() % 5 == 0 ? dao::Value() : dao::Value::date(40000 + static_cast<double>(random() % 900)));
        rs.update();
    }
    rs.close();

    const auto line = [](const dao::Value& call, const dao::Value& freq, const dao::Value& begin) {
        const auto text = [](const dao::Value& v) { return v.isNull() ? QStringLiteral("Null") : v.toString(); };
        // (A grouped count's extremes are numbers as SQLite gives them.)
        return text(call).toUpper() + QLatin1Char('|') + text(freq) + QLatin1Char('|') +
               (begin.isNull() ? QStringLiteral("Null") : QString::number(begin.toDouble()));
    };
    QStringList counted;
    for (const dao::GroupRow& g : db_.groupRows(QStringLiteral("QSOs"), QStringLiteral("Zone = 3"),
                                                {QStringLiteral("Call"), QStringLiteral("Freq")}, {},
                                                {QStringLiteral("QSO_Begin")}))
        counted << line(g.keys[0], g.keys[1], g.greatest[0]);
    std::sort(counted.begin(), counted.end());

    const auto walked = db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("ZoneCallFreq"), dao::Value(3), 2);
    QStringList found;
    for (const std::vector<dao::Value>& entry : walked) {
        ASSERT_EQ(entry.size(), 4u);
        EXPECT_EQ(entry[0], dao::Value(qint16(3)));
        found << line(entry[1], entry[2], entry[3]);
    }
    std::sort(found.begin(), found.end());
    EXPECT_GT(counted.size(), 15);
    EXPECT_EQ(found, counted);

    // Each group once, from the last in the index's order to the first: Null
    // calls (sorting first) come last.
    ASSERT_FALSE(walked.empty());
    EXPECT_TRUE(walked.back()[1].isNull());
    EXPECT_FALSE(walked.front()[1].isNull());
    // No keys: one group, the lead's last entry.
    const auto whole = db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("ZoneCallFreq"), dao::Value(3), 0);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0][1], walked.front()[1]);

    // With span bounds on the field after the keys, each group gives the
    // last entry of every span it holds (below 7, with Null; 7 up to 10; 10
    // on), one after the other from the last span down.
    std::map<QString, std::pair<double, double>> last; // call|span -> greatest (freq, begin)
    rs = db_.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Zone = 3"));
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Value f = rs.value(QStringLiteral("Freq")), b = rs.value(QStringLiteral("QSO_Begin"));
        const double freq = f.isNull() ? -1e9 : f.toDouble(), begin = b.isNull() ? -1e9 : b.toDouble();
        const int span = freq >= 10 ? 2 : freq >= 7 ? 1 : 0;
        const QString call = rs.value(QStringLiteral("Call")).isNull()
                                 ? QStringLiteral("Null")
                                 : rs.value(QStringLiteral("Call")).toString().toUpper();
        auto [at, added] = last.try_emplace(call + QLatin1Char('|') + QString::number(span), freq, begin);
        if (!added)
            at->second = std::max(at->second, std::pair{freq, begin});
    }
    rs.close();
    QStringList expected, spanned;
    for (const auto& [key, extremes] : last)
        expected << key.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + QString::number(extremes.first) +
                        QLatin1Char('|') + QString::number(extremes.second);
    const auto spans =
        db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("ZoneCallFreq"), dao::Value(3), 1, {10.0, 7.0});
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto number = [](const dao::Value& v) { return QString::number(v.isNull() ? -1e9 : v.toDouble()); };
        spanned << (spans[i][1].isNull() ? QStringLiteral("Null") : spans[i][1].toString().toUpper()) +
                       QLatin1Char('|') + number(spans[i][2]) + QLatin1Char('|') + number(spans[i][3]);
        if (i > 0 && spans[i][1] == spans[i - 1][1])
            EXPECT_LT(spans[i][2].isNull() ? -1e9 : spans[i][2].toDouble(), spans[i - 1][2].toDouble());
    }
    std::sort(expected.begin(), expected.end());
    std::sort(spanned.begin(), spanned.end());
    EXPECT_GT(expected.size(), 8);
    EXPECT_EQ(spanned, expected);

    EXPECT_EQ(errorOf([&] { db_.lastOfGroups(QStringLiteral("Nope"), QStringLiteral("Callsign"), dao::Value(), 0); }),
              3078);
    EXPECT_EQ(errorOf([&] { db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("Nope"), dao::Value(3), 1); }),
              3015);
    EXPECT_EQ(errorOf([&] {
                  db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("ZoneCallFreq"), dao::Value(3), 4);
              }),
              3001);
    EXPECT_EQ(errorOf([&] {
                  db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("ZoneCallFreq"),
                                   dao::Value(QStringLiteral("three")), 1);
              }),
              3001);
    EXPECT_EQ(errorOf([&] {
                  db_.lastOfGroups(QStringLiteral("QSOs"), QStringLiteral("ZoneCallFreq"), dao::Value(3), 3, {1.0});
              }),
              3001); // no field after the keys to span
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

// The rows of the keys are half of the table's first 40 rows; the table
// holds those alone or 200 more rows of another callsign behind them (the
// keys' rows then a few of the table's: found through the key's index, not
// picked from every row).
class SetFieldWhereKeyInTest : public DaoTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Dao, SetFieldWhereKeyInTest, ::testing::Values(0, 200),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(p.param == 0 ? "KeysOverHalfTheRows" : "KeysOverFewRows");
                         });

TEST_P(SetFieldWhereKeyInTest, ChangesTheRowsOfTheKeysInRowidOrderSliceBySlice) {
    // 40 rows: the callsigns in turn, every fourth of them in zone 4.
    const char* callsigns[] = {"K1ABC", "k1abc", "W1AW", "O'Hara", "\xc3\x84" "1X", "A1X", "DL1X", nullptr};
    const int padding = GetParam();
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < 40 + padding; ++i) {
        rs.addNew();
        if (i >= 40)
            rs.setValue(QStringLiteral("Call"), QStringLiteral("ZZ9ZZ"));
        else if (const char* c = callsigns[i % 8])
            rs.setValue(QStringLiteral("Call"), QString::fromUtf8(c));
        rs.setValue(QStringLiteral("Zone"), i % 4 == 3 ? 4 : 3);
        rs.update();
    }
    rs.findFirst(QStringLiteral("Freq = 7"));
    EXPECT_TRUE(rs.noMatch());
    const QStringList keys = {QStringLiteral("K1ABC"), QStringLiteral("o'hara"), QString::fromUtf8("\xc3\xa4" "1x"),
                              QStringLiteral("k1abc"), QStringLiteral("NOPE")};
    // Which rows a key and the filter select: case aside, accents apart.
    const auto selected = [](int i) {
        const int c = i % 8;
        return (c == 0 || c == 1 || c == 3 || c == 4) && i % 4 != 3;
    };
    int expected = 0;
    for (int i = 0; i < 40; ++i)
        expected += selected(i) ? 1 : 0;
    int pauses = 0;
    EXPECT_EQ(db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), keys, QStringLiteral("Zone = 3"),
                                     QStringLiteral("Freq"), 7, [&] { return ++pauses > 0; }, 8),
              expected);
    EXPECT_GE(pauses, 3) << "the rows of the keys lie in several slices of 8 rowids";
    rs.findFirst(QStringLiteral("Freq = 7"));
    EXPECT_FALSE(rs.noMatch()) << "a find made before sees the rows changed since";
    rs.close();
    const auto changedRows = [this] {
        std::vector<int> rows;
        dao::Recordset all = db_.openRecordset(QStringLiteral("QSOs"));
        for (int i = 0; !all.eof(); all.moveNext(), ++i)
            if (all.value(QStringLiteral("Freq")).toDouble() == 7)
                rows.push_back(i);
        all.close();
        return rows;
    };
    std::vector<int> want;
    for (int i = 0; i < 40; ++i)
        if (selected(i))
            want.push_back(i);
    EXPECT_EQ(changedRows(), want);

    // Stopped at the first pause: the first slice done, the rest as it was.
    EXPECT_EQ(db_.setFieldWhere(QStringLiteral("QSOs"), QString(), QStringLiteral("Freq"), 1), 40 + padding);
    const qint64 firstSlice = db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), keys, QString(),
                                                     QStringLiteral("Freq"), 7, [] { return false; }, 8);
    const std::vector<int> done = changedRows();
    EXPECT_EQ(firstSlice, static_cast<qint64>(done.size()));
    ASSERT_FALSE(done.empty());
    EXPECT_LT(done.back(), 8) << "only the slice of the first key's rows";

    EXPECT_EQ(db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), {}, QString(),
                                     QStringLiteral("Freq"), 7),
              0);
    EXPECT_EQ(db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), {QStringLiteral("DL1X")},
                                     QString(), QStringLiteral("Freq"), 9),
              5)
        << "once more: the keys of the last pass are gone";
    EXPECT_FALSE(db_.tableNames().contains(QStringLiteral("dao_keys"), Qt::CaseInsensitive));
    EXPECT_EQ(db_.deleteWhere(QStringLiteral("QSOs"), QStringLiteral("Call <> 'DL1X' OR Call Is Null")), 35 + padding);
    EXPECT_EQ(db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), {QStringLiteral("dl1x")},
                                     QString(), QStringLiteral("Freq"), 3),
              5)
        << "the rows of the key at both ends of the table";
    EXPECT_EQ(db_.deleteWhere(QStringLiteral("QSOs"), QString()), 5);
    EXPECT_EQ(db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), keys, QString(),
                                     QStringLiteral("Freq"), 7),
              0)
        << "an empty table";
    EXPECT_EQ(errorOf([&] {
                  db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Zone"), keys, QString(),
                                         QStringLiteral("Freq"), 1);
              }),
              3001);
    EXPECT_EQ(errorOf([&] {
                  db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), keys, QString(),
                                         QStringLiteral("Band"), 1);
              }),
              3265);
    EXPECT_EQ(errorOf([&] {
                  db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), keys, QString(),
                                         QStringLiteral("Zone"), QStringLiteral("x"));
              }),
              3421);
    EXPECT_EQ(errorOf([&] {
                  db_.setFieldWhereKeyIn(QStringLiteral("Nope"), QStringLiteral("Call"), keys, QString(),
                                         QStringLiteral("Zone"), 1);
              }),
              3078);
}

// Inside the caller's transaction, field sets whose undo (the old images of
// the pages they change, some 12 MiB here) outgrows what the engine keeps of
// it in memory: they succeed, a rollback undoes them, and a pass that fails
// at a slice keeps the slices before it, the transaction going on.
TEST_F(DaoTest, FieldSetsInsideATransactionOverMorePagesThanTheEngineKeepsInMemoryToUndo) {
    constexpr int kRows = 12000;
    const QString comment(900, QLatin1Char('x')); // four rows to a page
    db_.beginTrans();
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < kRows; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), i % 2 ? QStringLiteral("W1AW") : QStringLiteral("K1ABC"));
        rs.setValue(QStringLiteral("Zone"), 3);
        rs.setValue(QStringLiteral("Comment"), comment);
        rs.update();
    }
    rs.close();
    db_.commitTrans();
    const auto inZone = [this](int zone) {
        qint64 n = 0;
        for (const dao::GroupRow& g : db_.groupRows(QStringLiteral("QSOs"), QStringLiteral("Zone = %1").arg(zone), {}))
            n += g.count;
        return n;
    };

    db_.beginTrans();
    EXPECT_EQ(db_.setFieldWhere(QStringLiteral("QSOs"), QString(), QStringLiteral("Zone"), 5), kRows);
    EXPECT_EQ(db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), {QStringLiteral("k1abc")},
                                     QString(), QStringLiteral("Zone"), 7, {}, kRows),
              kRows / 2);
    db_.commitTrans();
    EXPECT_EQ(inZone(7), kRows / 2);
    EXPECT_EQ(inZone(5), kRows / 2);

    db_.beginTrans();
    EXPECT_EQ(db_.setFieldWhere(QStringLiteral("QSOs"), QString(), QStringLiteral("Zone"), 1), kRows);
    db_.rollback();
    EXPECT_EQ(inZone(7), kRows / 2) << "the rollback undoes the whole change";

    // Slices of 4096 rowids, the second failing as it starts.
    db_.beginTrans();
    dao::Engine::instance().failWritesAfter(1);
    EXPECT_EQ(errorOf([&] {
                  db_.setFieldWhereKeyIn(QStringLiteral("QSOs"), QStringLiteral("Call"), {QStringLiteral("W1AW")},
                                         QString(), QStringLiteral("Zone"), 9, {}, 4096);
              }),
              3049);
    dao::Engine::instance().failWritesAfter(-1);
    ASSERT_TRUE(db_.inTransaction());
    db_.commitTrans();
    EXPECT_EQ(inZone(9), 2048) << "the first slice's rows of the key, and no more";
    EXPECT_EQ(inZone(5), kRows / 2 - 2048);
}

TEST_F(DaoTest, SetFieldWhereRowidInChangesTheRowsGivenInAnyOrderSliceBySlice) {
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    std::vector<qint64> rowids;
    for (int i = 0; i < 30; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("Zone"), 3);
        rs.update();
        rs.setBookmark(rs.lastModified());
        rowids.push_back(rs.bookmark().rowid);
    }
    // Every third row, the last first, one twice, and a rowid not stored.
    std::vector<qint64> chosen;
    for (int i = 27; i >= 0; i -= 3)
        chosen.push_back(rowids[size_t(i)]);
    chosen.push_back(rowids[3]);
    chosen.push_back(rowids.back() + 100);
    int pauses = 0;
    EXPECT_EQ(db_.setFieldWhereRowidIn(QStringLiteral("QSOs"), chosen, QStringLiteral("Zone"), 9,
                                       [&] { return ++pauses > 0; }, 4),
              10);
    EXPECT_GE(pauses, 5) << "the rows lie in several slices of 4 rowids";
    std::vector<int> changed;
    rs.moveFirst();
    for (int i = 0; !rs.eof(); rs.moveNext(), ++i)
        if (rs.value(QStringLiteral("Zone")).toLongLong() == 9)
            changed.push_back(i);
    EXPECT_EQ(changed, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27})) << "a recordset open before sees them";
    rs.close();

    EXPECT_EQ(db_.setFieldWhereRowidIn(QStringLiteral("QSOs"), chosen, QStringLiteral("Zone"), 5, [] { return false; },
                                       4),
              2)
        << "stopped at the first pause: the first slice only";
    EXPECT_EQ(db_.setFieldWhereRowidIn(QStringLiteral("QSOs"), {}, QStringLiteral("Zone"), 1), 0);
    EXPECT_EQ(errorOf([&] { db_.setFieldWhereRowidIn(QStringLiteral("QSOs"), chosen, QStringLiteral("Band"), 1); }),
              3265);
    EXPECT_EQ(errorOf([&] { db_.setFieldWhereRowidIn(QStringLiteral("Nope"), chosen, QStringLiteral("Zone"), 1); }),
              3078);
}
