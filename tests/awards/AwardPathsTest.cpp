// On a log of 10,000 QSOs whose every award is tracked, the fast ways give
// what searching and scanning give: the needed-but-unconfirmed answers of a
// pass (a snapshot of the award tables) are those of searching the tables
// QSO by QSO, and the award cells' Log Page Display filters (through the
// QSOs' award indexes, start-date terms kept off the begin index, grid
// squares as key ranges) select the QSOs a scan of every QSO selects.
#include "ProgressLog.h"

#include "awards/window/AwardCellFilters.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "awards/vucc/VUCCModule.h"
#include "awards/waz/WAZModule.h"
#include "common/Options.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

QString l1(const char* text) { return QString::fromLatin1(text); }

// Holds one QSO's items as read back from the log, not as drawn, so the scan judges the same
// stored data the filters see. The begin is kept twice: as text for the needed-but-unconfirmed
// call, and as a day number to compare with start dates.
struct PathQSO {
    int number = 0;
    QString call, dxccId, prefix, band, mode, zone, iota, grids[4], state, pfx, begin;
    double date = 0;
    QString qslRcvd, lotwRcvd, wazVerified, vuccVerified;
};

// Builds a fresh log for each test: options first, then award tables with their display
// recordsets, then the QSOs and their copy in memory. Both generators have fixed seeds, so a
// failure comes back with the same data on the next run.
class AwardPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        // Has to be on before seedTables creates the WAZ table, which gets its zone rows only with
        // this option on. Otherwise the table would be empty and there would be no status fields
        // to fill.
        Options::SetWAZProgressDisplayCheck(true);
        for (int award = 0; award < 4; ++award)
            Options::SetRealtimeProgressDisplayCheck(award, true);
        // The same range of Progress fields that seedTables fills with letters.
        for (int field = 3; field <= 17; ++field)
            Options::SetAwardCheck(field, true);
        for (int i = 1; i <= 8; ++i)
            Options::SetVUCCBandCheck(i, true);
        for (int i = 3; i <= 25; ++i) {
            Options::SetWASBandCheck(i, true);
            Options::SetWASModeCheck(i, true);
            Options::SetWAZBandCheck(i, true);
            Options::SetWAZModeCheck(i, true);
        }
        // Ticks indexes 0, 3, 6 and so on up to 87, which is 30 of the 88, so tracked and
        // untracked combinations both occur.
        for (int i = 0; i < 88; ++i)
            Options::SetWAZBandModeCheck(i, i % 3 == 0);
        for (int i = 0; i <= 10; ++i)
            Options::SetWPXBandCheck(i, true);
        for (int i = 1; i <= 3; ++i)
            Options::SetWPXModeCheck(i, true);
        Options::SetWASCheck(true);
        Options::SetWAZMixedCheck(true);
        Options::SetWPXCheck(true);
        // These are the entities addQSOs draws from, with the same codes and prefixes, so a QSO's
        // entity is always one the log knows.
        db = testsupport::makeProgressLog(dir.file(l1("paths.mdb")),
                                          {{"230", "DL"}, {"1", "VE"}, {"291", "K"}, {"6", "KL"}, {"110", "KH6"}});
        seedTables();
        addQSOs();
    }
    // Runs before the members are destroyed, so the log is closed while its database object and
    // temporary directory still exist.
    void TearDown() override {
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }

    // Each table's rows with letters drawn at random in its status fields.
    void seedTables() {
        // The C++ standard fixes the numbers mt19937 gives for a seed, and plain remainders are
        // used rather than a distribution, whose results may differ between libraries.
        std::mt19937 random(11);
        // With a key field, first adds a row for each of the keys; with a null key it adds none.
        // Either way it then fills fields from to to, both included, in all rows of the table, so
        // a second call without a key can fill a separate range of the rows just added.
        const auto letters = [this, &random](const char* table, const char* key, const QStringList& keys, int from, int to) {
            dao::Recordset rs = db.openRecordset(l1(table));
            if (key)
                for (const QString& k : keys) {
                    rs.addNew();
                    rs.setValue(l1(key), k);
                    rs.update();
                }
            // The empty cell is one of the seven choices, so about one status in seven is blank.
            static const char* const cells[] = {"", "W", "R", "F", "C", "V", "Q"};
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                rs.edit();
                for (int f = from; f <= to; ++f)
                    rs.setValue(f, l1(cells[random() % 7]));
                rs.update();
            }
            rs.close();
        };
        // The two calls for Progress fill 3 to 17 and then 19; field 18 keeps what the log was
        // made with.
        letters("Progress", nullptr, {}, 3, 17);
        letters("Progress", nullptr, {}, 19, 19);
        WAZModule::CreateWAZProgressTable(db);
        letters("WAZProgress", nullptr, {}, 1, 22);
        IOTAModule::CreateIOTAProgressTable(db);
        QStringList keys;
        // Gives EU-001 to EU-020. The QSOs draw groups up to EU-025, so five groups are asked for
        // without having a row.
        for (int i = 1; i <= 20; ++i)
            keys << QStringLiteral("EU-%1").arg(i, 3, 10, QLatin1Char('0'));
        letters("IOTAProgress", "GROUP", keys, 1, 1);
        letters("IOTAProgress", nullptr, {}, 4, 5);
        VUCCModule::CreateVUCCProgressTable(db);
        keys.clear();
        // Takes the first 60 of the 70 squares; the QSOs draw from all 70, so the last ten have no
        // row.
        for (int i = 0; i < 60; ++i)
            keys << squares[static_cast<size_t>(i)];
        letters("VUCCProgress", "GRID", keys, 1, 8);
        WASModule::CreateWASProgressTable(db);
        keys.clear();
        // A table already seeded with its states must not get them twice. The keys then stay
        // empty, and the call below adds no row and just fills the fields.
        if (db.tableDef(l1("WASProgress")).recordCount() == 0)
            keys << l1("CA") << l1("MD") << l1("NY") << l1("TX") << l1("AK");
        letters("WASProgress", "STATE", keys, 1, 25);
        WPXModule::CreateWPXProgressTable(db);
        keys.clear();
        // Leaves the last 20 of the 170 prefixes without a row, as with the squares above.
        for (int i = 0; i < 150; ++i)
            keys << prefixes[static_cast<size_t>(i)];
        letters("WPXProgress", "PREFIX", keys, 1, 17);
        for (const auto award : {AwardDisplays::WAZ, AwardDisplays::IOTA, AwardDisplays::VUCC, AwardDisplays::WAS,
                                 AwardDisplays::WPX}) {
            dao::Recordset rs = db.openRecordset(AwardDisplays::TableName(award), dao::RecordsetType::Dynaset);
            // In DAO a sort set on a recordset takes effect in the recordset opened from it, not
            // in itself, so it is the second one that is handed over.
            rs.setSort(AwardDisplays::SortText(award));
            AwardDisplays::SetProgressRecordset(award, rs.openRecordset());
        }
    }

    // The QSOs: keys of every case and kind, some without a row, some
    // before the awards' start dates.
    void addQSOs() {
        // The QSOs depend on the order of the draws: one more or one fewer call to the generator
        // changes all that follow, and with them the counts the first test checks against its
        // limits.
        std::mt19937 random(23);
        const char* const entities[][2] = {{"230", "DL"}, {"1", "VE"}, {"291", "K"}, {"6", "KL"}, {"110", "KH6"}};
        // The lists mix upper and lower case, unknown values and blanks, so that lookups and
        // filters have to fold case and cope with missing items.
        const char* const bands[] = {"20M", "40m", "15M", "6M", "2M", "70CM", "160M", "30M", "60M", ""};
        const char* const modes[] = {"SSB", "CW", "FT8", "RTTY", "PSK31", "AM", "cw", ""};
        const char* const states[] = {"CA", "ca", "MD", "DC", "NY", "TX", "ZZ", ""};
        const char* const letters[] = {"", "Y", "N", "I", "V", "i"};
        dao::Recordset rs = db.openRecordset(l1("QSOs"));
        // One transaction holds the 10,000 additions, so they are committed together rather than
        // one by one.
        db.beginTrans();
        for (int i = 0; i < 10000; ++i) {
            const auto* e = entities[random() % 5];
            const auto pick = [&random](const auto& list) { return l1(list[random() % std::size(list)]); };
            rs.addNew();
            rs.setValue(l1("APP_Varnoke_QSO_NUMBER"), i + 1);
            // About one call in 50 starts with "!", which the award filters must leave out. The
            // rest join prefix and digit: DL with i = 13 gives DL3ABC.
            rs.setValue(l1("Call"), random() % 50 == 0 ? l1("!X1X") : QStringLiteral("%1%2ABC").arg(l1(e[1])).arg(i % 10));
            rs.setValue(l1("DXCCID"), l1(e[0]));
            rs.setValue(l1("DXCCPrefix"), random() % 7 == 0 ? l1(e[1]).toLower() : l1(e[1]));
            rs.setValue(l1("Band"), pick(bands));
            rs.setValue(l1("Mode"), pick(modes));
            rs.setValue(l1("CQZ"), random() % 9 == 0 ? QString() : QString::number(1 + random() % 40));
            if (random() % 4 == 0)
                rs.setValue(l1("IOTA"), QStringLiteral("EU-%1").arg(1 + random() % 25, 3, 10, QLatin1Char('0')));
            // One in ten stays empty. The others are a square, at times in lower case, with "mm"
            // added, such as AM10mm, so a search for the square AM10 must match on the first four
            // characters.
            rs.setValue(l1("GRIDSQUARE"), random() % 10 == 0 ? QString()
                                                            : (random() % 3 == 0 ? squares[random() % 70].toLower()
                                                                                 : squares[random() % 70]) +
                                                                  l1("mm"));
            if (random() % 5 == 0)
                rs.setValue(l1("APP_Varnoke_Grid2"), squares[random() % 70]);
            // Stores just the two letters, such as AM. This is shorter than a square and must not
            // be selected by a filter for AM10.
            if (random() % 40 == 0)
                rs.setValue(l1("APP_Varnoke_Grid4"), squares[random() % 70].left(2));
            // QSOs with other entities keep an unset state.
            if (qstrcmp(e[0], "291") == 0 || qstrcmp(e[0], "6") == 0)
                rs.setValue(l1("State"), pick(states));
            rs.setValue(l1("PFX"), prefixes[random() % 170]);
            // Draws a whole day from 1940 to nearly 85 years later. The VUCC start of 1983 lies
            // 15,706 days in, so about half the QSOs fall before it.
            rs.setValue(l1("QSO_Begin"), dao::Value::date(platform::ole::fromDate(1940, 1, 1) + random() % 31000));
            rs.setValue(l1("QSL_Rcvd"), pick(letters));
            rs.setValue(l1("APP_Varnoke_LotW_QSL_RCVD"), pick(letters));
            rs.setValue(l1("WAZVerified"), pick(letters));
            rs.setValue(l1("VUCCVerified"), pick(letters));
            rs.update();
        }
        db.commitTrans();
        rs.close();
        dao::Recordset all = db.openRecordset(l1("QSOs"));
        const auto item = [&all](const char* name) { return all.value(l1(name)).toString(); };
        for (; !all.eof(); all.moveNext()) {
            PathQSO q;
            q.number = static_cast<int>(all.value(l1("APP_Varnoke_QSO_NUMBER")).toLongLong());
            q.call = item("Call");
            q.dxccId = item("DXCCID");
            q.prefix = item("DXCCPrefix");
            q.band = item("Band");
            q.mode = item("Mode");
            q.zone = item("CQZ");
            q.iota = item("IOTA");
            q.grids[0] = item("GRIDSQUARE");
            q.grids[1] = item("APP_Varnoke_Grid2");
            // No QSO is given this item above, so it stands for a grid field that was never set.
            q.grids[2] = item("APP_Varnoke_Grid3");
            q.grids[3] = item("APP_Varnoke_Grid4");
            q.state = item("State");
            q.pfx = item("PFX");
            q.begin = item("QSO_Begin");
            q.date = all.value(l1("QSO_Begin")).toDouble();
            q.qslRcvd = item("QSL_Rcvd");
            q.lotwRcvd = item("APP_Varnoke_LotW_QSL_RCVD");
            q.wazVerified = item("WAZVerified");
            q.vuccVerified = item("VUCCVerified");
            qsos.push_back(q);
        }
        all.close();
    }

    // Gives one answer per QSO in the order of qsos, so two results can be compared index by
    // index. The calls are the same with and without a pass; whether a pass object is alive
    // decides how they are answered.
    std::vector<QString> neededOfEveryQSO() const {
        std::vector<QString> out;
        for (const PathQSO& q : qsos)
            out.push_back(CorvelModule::GetNeededButUnconfirmed(q.call, q.dxccId, q.band, q.mode, q.zone, QString(),
                                                                q.iota, q.grids[0], q.grids[1], q.grids[2], q.grids[3],
                                                                q.state, q.pfx, q.begin));
        return out;
    }

    // The numbers of the QSOs the filter selects through the layer, and of
    // those the predicate passes in a scan of every QSO.
    std::vector<int> selected(const QString& filter) {
        std::vector<int> out;
        dao::Recordset rs = db.openRecordset(l1("QSOs"), filter, l1("QSO_Begin"));
        for (; !rs.eof(); rs.moveNext())
            out.push_back(static_cast<int>(rs.value(l1("APP_Varnoke_QSO_NUMBER")).toLongLong()));
        rs.close();
        // The recordset comes in order of begin while the scan follows the order of reading, so
        // both lists are sorted by number before they are compared.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<int> scanned(const std::function<bool(const PathQSO&)>& passes) const {
        std::vector<int> out;
        for (const PathQSO& q : qsos)
            if (passes(q))
                out.push_back(q.number);
        std::sort(out.begin(), out.end());
        return out;
    }

    static bool same(const QString& a, const char* b) { return dao::foldText(a) == dao::foldText(l1(b)); }
    // An unset letter counts as not invalid, and "i" is as invalid as "I".
    static bool notInvalid(const QString& letter) { return !same(letter, "I"); }

    // The number runs from 10 to 79, so a square has four characters and no two are equal. Index
    // 12 gives A, O and 22: AO22.
    static inline const std::vector<QString> squares = [] {
        std::vector<QString> s;
        for (int i = 0; i < 70; ++i)
            s.push_back(QString(QChar('A' + i % 3)) + QChar('M' + i % 5) + QString::number(10 + i));
        return s;
    }();
    // The first letter takes the remainder by 26 and the second the quotient, so no pair repeats.
    // Index 27 gives B, B and 7: BB7.
    static inline const std::vector<QString> prefixes = [] {
        std::vector<QString> p;
        for (int i = 0; i < 170; ++i)
            p.push_back(QString(QChar('A' + i % 26)) + QChar('A' + i / 26) + QString::number(i % 10));
        return p;
    }();

    // Declared before the database so that it is destroyed after it.
    testsupport::TempDir dir;
    dao::Database db;
    std::vector<PathQSO> qsos;
};

TEST_F(AwardPathsTest, APassAnswersWhatSearchingTheTablesAnswers) {
    // Taken while no pass exists, so these answers come from searching the tables.
    const std::vector<QString> searched = neededOfEveryQSO();
    std::vector<QString> snapshot;
    {
        // The pass lasts until the end of this block.
        const CorvelModule::NeededButUnconfirmedPass pass;
        snapshot = neededOfEveryQSO();
        // A pass inside a pass uses the outer snapshot.
        const CorvelModule::NeededButUnconfirmedPass inner;
        EXPECT_EQ(neededOfEveryQSO(), snapshot);
    }
    // Fatal, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(snapshot.size(), searched.size());
    int differing = 0, needed = 0, several = 0;
    for (size_t i = 0; i < searched.size(); ++i) {
        differing += snapshot[i] != searched[i];
        needed += !searched[i].isEmpty();
        // A comma means that one QSO is needed for more than one award.
        several += searched[i].contains(QLatin1Char(','));
    }
    EXPECT_EQ(differing, 0);
    // The QSOs ask every award, with answers of every kind.
    EXPECT_GT(needed, 1000);
    // These limits keep the comparison from passing on answers that are nearly all blank or all
    // alike.
    EXPECT_GT(several, 500);
    EXPECT_LT(needed, 10000);
    // After the pass the tables are searched again.
    EXPECT_EQ(neededOfEveryQSO(), searched);
}

// Writes each condition twice, as filter text and as a predicate, and compares the sorted QSO
// numbers.
TEST_F(AwardPathsTest, CellFiltersSelectTheQSOsOfAScan) {
    const QString dxccExclusion = QString::fromLatin1(CorvelModule::kProgressExclusion);
    // The scan's form of the exclusion: no "!" call and no invalid letter in the given item. DXCC
    // checks the LotW letter as well, next to its QSL letter.
    const auto notExcluded = [](const PathQSO& q, const QString& verified) {
        return !q.call.startsWith(QLatin1Char('!')) && notInvalid(verified);
    };
    // DXCC: a band cell and the entity's cell.
    EXPECT_EQ(selected(l1("(DXCCPrefix = 'DL') and (Band = '20M')") + dxccExclusion), scanned([&](const PathQSO& q) {
                  return same(q.prefix, "DL") && same(q.band, "20M") && notExcluded(q, q.qslRcvd) &&
                         notInvalid(q.lotwRcvd);
              }));
    // The prefix is in lower case on purpose; the filter must still select the QSOs stored as DL
    // and as dl.
    EXPECT_EQ(selected(l1("DXCCPrefix = 'dl'") + dxccExclusion), scanned([&](const PathQSO& q) {
                  return same(q.prefix, "DL") && notExcluded(q, q.qslRcvd) && notInvalid(q.lotwRcvd);
              }));
    // WAZ: zone 14 on 20 m from the band's start date.
    const double wazStart = WAZProgressTableDefinitions::WAZBandStartDate(7);
    // The band filter brings the start date with it, which is why the predicate compares with
    // wazStart although no date is written here.
    EXPECT_EQ(selected(AwardCellFilters::UnsteeredBeginTerms(l1("(CQZ = '14') and ") + WAZModule::GetWAZBandFilter(7) +
                                                             AwardCellFilters::Exclusion(l1("WAZVerified")))),
              scanned([&](const PathQSO& q) {
                  return q.zone == l1("14") && same(q.band, "20M") && q.date >= wazStart &&
                         notExcluded(q, q.wazVerified);
              }));
    // VUCC: a square in any grid item, in either case.
    const double vuccStart = platform::ole::fromDate(1983, 1, 1);
    // AO22 and then ao22, which must select the same QSOs.
    for (const QString& square : {squares[12], squares[12].toLower()}) {
        const QString filter = AwardCellFilters::UnsteeredBeginTerms(
            VUCCModule::GetVUCCGridFilter(square) + l1(" and (QSO_BEGIN >= #1983-01-01#)") +
            AwardCellFilters::Exclusion(l1("VUCCVerified")));
        const std::vector<int> rows = selected(filter);
        EXPECT_EQ(rows, scanned([&](const PathQSO& q) {
                      bool inSquare = false;
                      for (const QString& g : q.grids)
                          inSquare = inSquare || dao::foldText(g.left(4)) == dao::foldText(square);
                      return inSquare && q.date >= vuccStart && notExcluded(q, q.vuccVerified);
                  }))
            << filter.toStdString();
        // Two empty lists would also be equal, so the square must really occur.
        EXPECT_FALSE(rows.empty()) << square.toStdString();
    }
}

} // namespace
