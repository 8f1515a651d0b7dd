// The filters the Capture window's labels put on the Log Page Display select,
// through the log's item indexes, exactly the rows they select without them
// (the same terms written with a unary plus, which never chooses an index),
// on a log of 5,000 QSOs whose values differ in case, accents, wildcard
// characters and by a hair at the range ends.
#include "LogDbFixture.h"

#include "logdb/Items.h"
#include "logdb/schema/QSOIndexes.h"

#include <random>
#include <set>

using namespace logdbtest;

namespace {

class ItemIndexFilters : public LogDbTest {};

std::set<qint64> selected(dao::Database& db, const QString& filter) {
    std::set<qint64> rows;
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), filter);
    while (!rs.eof()) {
        rows.insert(rs.value(QStringLiteral("APP_Varnoke_QSO_NUMBER")).toLongLong());
        rs.moveNext();
    }
    rs.close();
    return rows;
}

} // namespace

TEST_F(ItemIndexFilters, SelectTheSameRowsAsWithoutTheIndexes) {
    buildLog(path());
    {
        const QStringList calls = {s("K1ABC"), s("k1abc"), s("K1ABC/P"), s("W1AW"), s("DL1ÄB"), s("dl1äb"), s("DL1AB")};
        const QStringList grids = {s("FN42"), s("fn42aa"), s("FN42AB"), s("FN4"), s("FN43"), s("FN41ZZ"),
                                   s("FN4_AA"), s("FN42%"), s("EM12"), s("")};
        const QStringList states = {s("CT"), s("ct"), s("CT "), s("MA"), s("")};
        const QStringList counties = {s("CT,Hartford"), s("ct,hartford"), s("CT,Hartfordx"), s("MA,Essex"), s("")};
        const QStringList zones = {s("5"), s("05"), s("8"), s("15"), s("")};
        const QStringList iotas = {s("EU-005"), s("eu-005"), s("EU-0050"), s("NA-001"), s("")};
        const double freqs[] = {14.025, 14.026, 14.0255, 14.0249999, 14.0260001, 7.025, 0};
        std::mt19937 random(5000);
        auto pick = [&random](const QStringList& from) { return from[int(random() % unsigned(from.size()))]; };
        dao::Database db = dao::Engine::instance().openDatabase(path());
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        db.beginTrans();
        for (int i = 1; i <= 5000; ++i) {
            rs.addNew();
            rs.setValue(s("APP_Varnoke_QSO_NUMBER"), dao::Value(i));
            rs.setValue(s("Call"), pick(calls));
            rs.setValue(s("GRIDSQUARE"), pick(grids));
            rs.setValue(s("State"), pick(states));
            rs.setValue(s("CNTY"), pick(counties));
            rs.setValue(s("CQZ"), pick(zones));
            rs.setValue(s("ITUZ"), pick(zones));
            rs.setValue(s("IOTA"), pick(iotas));
            rs.setValue(s("Freq"), freqs[random() % std::size(freqs)]);
            rs.update();
        }
        db.commitTrans();
        rs.close();
        ASSERT_TRUE(CorvelModule::AddMissingQSOIndexes(db));
        db.close();
    }

    dao::Database db = dao::Engine::instance().openDatabase(path());
    const struct {
        const char* field;
        const char* term;
    } cases[] = {
        {"Call", " = 'K1ABC'"},
        {"Call", " = 'dl1äb'"},
        {"GRIDSQUARE", " LIKE 'FN42*'"},
        {"GRIDSQUARE", " LIKE 'fn4_*'"},
        {"State", " = 'CT'"},
        {"CNTY", " = 'CT,Hartford'"},
        {"CQZ", " = '5'"},
        {"ITUZ", " = '8'"},
        {"IOTA", " = 'EU-005'"},
        {"Freq", " between 0000014.025 and 0000014.026"},
    };
    for (const auto& c : cases) {
        const QString term = QString::fromUtf8(c.term);
        const QString field = QString::fromLatin1(c.field);
        const std::set<qint64> indexed = selected(db, field + term);
        const std::set<qint64> scanned = selected(db, QLatin1Char('+') + field + term);
        EXPECT_FALSE(scanned.empty()) << c.field << c.term;
        EXPECT_EQ(indexed, scanned) << c.field << c.term;
    }
    // The grid's first four characters, as a prefix match does.
    EXPECT_EQ(selected(db, s("Mid(GRIDSQUARE, 1, 4) = 'FN42'")), selected(db, s("+GRIDSQUARE LIKE 'FN42*'")));
    db.close();
}
