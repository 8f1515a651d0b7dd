// A whole table's dynaset in an order, on a held file: its rows are read in
// parts as they are asked for. Whatever is read when and whatever changes the
// table in between, it has the rows, in the order, that a set of the same
// rows read at once has.
#include "DaoFixture.h"

#include "platform/dao/detail/State.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <random>

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

namespace {

class OrderedSetTest : public DaoTest {
protected:
    static constexpr int kRows = 400;

    void SetUp() override {
        DaoTest::SetUp();
        // Parts of a few rows, so that a small table is read in many of them.
        savedPartRows_ = detail::Keyset::partRows;
        detail::Keyset::partRows = 4;
        TableDef t = db_.tableDef("QSOs");
        t.appendIndex({"Timestamp", {"QSO_Begin"}, false, false});
        // Calls equal but for case, and times shared or missing: rows whose
        // keys tie are ordered by rowid.
        const char* calls[] = {"K1ABC", "k1abc", "DL1XX", "JA1ZZ", "äx1", "ÄX1", "VK2AB"};
        db_.beginTrans();
        Recordset rs = db_.openRecordset("QSOs");
        for (int i = 0; i < kRows; ++i) {
            rs.addNew();
            rs.setValue("Call", QString::fromUtf8(calls[(i * 5) % 7]));
            if (i % 11 != 0)
                rs.setValue("QSO_Begin", Value::date(45000.0 + (i * 37) % 150));
            rs.setValue("Zone", i % 3);
            rs.update();
        }
        rs.close();
        db_.commitTrans();
        db_.close();
        db_ = Engine::instance().openDatabase(path_, Access::Exclusive);
    }
    void TearDown() override {
        detail::Keyset::partRows = savedPartRows_;
        DaoTest::TearDown();
    }

    // The set read in parts and a set of the same rows read at once, both
    // opened now in the order.
    struct Pair {
        Recordset late, read;
    };
    Pair open(const QString& sort) {
        Recordset log = db_.openRecordset("QSOs");
        log.setSort(sort);
        Recordset whole = db_.openRecordset("QSOs", "Call Is Not Null");
        whole.setSort(sort);
        return {log.openRecordset(), whole.openRecordset()};
    }

    // The rowids of a set read at once, in its order.
    static std::vector<qint64> rowids(Recordset& rs) {
        std::vector<qint64> out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.setAbsolutePosition(i);
            out.push_back(rs.bookmark().rowid);
        }
        return out;
    }

    // The table's calls by rowid as it stands now.
    QHash<qint64, QString> storedCalls() {
        QHash<qint64, QString> out;
        Recordset all = db_.openRecordset("QSOs", "Call Is Not Null");
        for (int i = 0; i < all.recordCount(); ++i) {
            all.setAbsolutePosition(i);
            out.insert(all.bookmark().rowid, all.value("Call").toString());
        }
        all.close();
        return out;
    }

    // Visits a few positions near either end, some at random, then all: each
    // has the expected row, and its call as stored (2167 once deleted).
    void expectRows(Recordset& late, const std::vector<qint64>& expected, unsigned seed) {
        const int n = static_cast<int>(expected.size());
        ASSERT_EQ(late.recordCount(), n);
        std::vector<int> visits;
        for (int i = 0; i < std::min(n, 6); ++i)
            visits.insert(visits.end(), {n - 1 - i, i});
        std::mt19937 random(seed);
        for (int i = 0; i < 12 && n > 0; ++i)
            visits.push_back(static_cast<int>(random() % static_cast<unsigned>(n)));
        for (int i = 0; i < n; ++i)
            visits.push_back(i);
        const QHash<qint64, QString> stored = storedCalls();
        for (const int i : visits) {
            late.setAbsolutePosition(i);
            ASSERT_EQ(late.bookmark().rowid, expected[static_cast<size_t>(i)]) << "position " << i;
            const auto it = stored.constFind(expected[static_cast<size_t>(i)]);
            if (it == stored.constEnd())
                EXPECT_EQ(errorOf([&] { late.value("Call"); }), 2167) << "position " << i;
            else
                EXPECT_EQ(late.value("Call").toString(), *it) << "position " << i;
        }
    }

    // A row of the table by its rowid, through a set of its own.
    Recordset rowOf(qint64 rowid) {
        Recordset rs = db_.openRecordset("QSOs", "Call Is Not Null");
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.setAbsolutePosition(i);
            if (rs.bookmark().rowid == rowid)
                return rs;
        }
        ADD_FAILURE() << "no row " << rowid;
        return rs;
    }

    int savedPartRows_ = 0;
};

const char* const kSorts[] = {"QSO_Begin", "QSO_Begin DESC", "Call, QSO_Begin", "Call DESC"};

// Changes made elsewhere while the set is partly read: rows added, deleted
// (read ones and ones not read yet), edited on and off its order's keys, by
// statements and inside a rolled back transaction.
TEST_F(OrderedSetTest, ChangesElsewhereLeaveTheRowsOfTheOpening) {
    const std::pair<const char*, std::function<void(const std::vector<qint64>&)>> changes[] = {
        {"none", [](const std::vector<qint64>&) {}},
        {"rows added", [this](const std::vector<qint64>&) { add({"ZZ9AA", "AA1AA"}); }},
        {"rows deleted", [this](const std::vector<qint64>& rows) {
             for (const size_t at : {rows.size() - 1, size_t{0}, rows.size() / 2, rows.size() / 3})
                 rowOf(rows[at]).deleteRow();
         }},
        {"rows read deleted", [this](const std::vector<qint64>& rows) {
             for (const size_t at : {rows.size() - 1, size_t{1}, rows.size() - 2})
                 rowOf(rows[at]).deleteRow();
         }},
        {"a row added, then rows deleted", [this](const std::vector<qint64>& rows) {
             add({"ZZ9AA"});
             rowOf(rows[1]).deleteRow();
             rowOf(rows[rows.size() - 2]).deleteRow();
             rowOf(rows[rows.size() / 2]).deleteRow();
         }},
        {"keys edited", [this](const std::vector<qint64>& rows) {
             for (const size_t at : {rows.size() / 2, rows.size() - 1}) {
                 Recordset r = rowOf(rows[at]);
                 r.edit();
                 r.setValue("Call", "AAA");
                 r.setValue("QSO_Begin", Value::date(1000.0));
                 r.update();
             }
         }},
        {"other fields edited", [this](const std::vector<qint64>& rows) {
             Recordset r = rowOf(rows[rows.size() / 2]);
             r.edit();
             r.setValue("Comment", "edited");
             r.setValue("QSO_Begin", r.value("QSO_Begin"));
             r.update();
             rowOf(rows[0]).deleteRow();
         }},
        {"statements", [this](const std::vector<qint64>& rows) {
             rowOf(rows[rows.size() - 1]).deleteRow();
             db_.execute("UPDATE QSOs SET Freq = Zone");
             db_.execute("UPDATE QSOs SET QSO_Begin = Null");
         }},
        {"fields set by the layer off the keys", [this](const std::vector<qint64>&) {
             db_.setFieldWhere("QSOs", "Zone = 1", "Comment", QStringLiteral("set"));
             db_.setFieldWhereKeyIn("QSOs", "Call", {QStringLiteral("dl1xx")}, QString(), "Freq", 7.0);
         }},
        {"fields set by the layer on the keys", [this](const std::vector<qint64>&) {
             db_.setFieldWhere("QSOs", "Zone = 2", "QSO_Begin", Value::date(1000.0));
             db_.setFieldWhereKeyIn("QSOs", "Call", {QStringLiteral("JA1ZZ")}, QString(), "Call", QStringLiteral("AAA"));
         }},
        {"rolled back", [this](const std::vector<qint64>& rows) {
             db_.beginTrans();
             rowOf(rows[rows.size() - 1]).deleteRow();
             rowOf(rows[0]).deleteRow();
             add({"ZZ9AA"});
             db_.rollback();
         }},
    };
    unsigned seed = 1;
    for (const char* sort : kSorts)
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(std::string(sort) + ", " + name);
            Pair p = open(sort);
            const std::vector<qint64> expected = rowids(p.read);
            // A few rows of either end read, as the display reads them.
            p.late.moveLast();
            p.late.movePrevious();
            p.late.setAbsolutePosition(2);
            change(expected);
            expectRows(p.late, expected, seed++);
            // Read again from the start, it has the rows a reading gives now.
            p.late.requery();
            p.read.requery();
            expectRows(p.late, rowids(p.read), seed++);
            p.late.close();
            p.read.close();
        }
}

// Its own changes and its clone's: a deleted row leaves it, an added row
// comes at its end, an edit that moves a row in the order keeps it where it
// was; finds and bookmarks reach rows read or not.
TEST_F(OrderedSetTest, ItsOwnChangesFindsAndBookmarks) {
    for (const char* sort : kSorts) {
        SCOPED_TRACE(sort);
        Pair p = open(sort);
        std::vector<qint64> expected = rowids(p.read);
        Recordset& late = p.late;
        Recordset twin = late.clone();

        late.moveLast();
        late.deleteRow();
        expected.pop_back();
        twin.setAbsolutePosition(1);
        twin.deleteRow();
        expected.erase(expected.begin() + 1);
        // A row not read yet, reached by its bookmark.
        late.setAbsolutePosition(static_cast<int>(expected.size()) / 2);
        const Bookmark middle = late.bookmark();
        late.moveFirst();
        late.setBookmark(middle);
        EXPECT_EQ(late.bookmark(), middle);
        late.deleteRow();
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(expected.size()) / 2);
        late.addNew();
        late.setValue("Call", "AA0AA");
        late.update();
        expected.push_back(late.lastModified().rowid);
        // An edit of a row near the end that moves it in the order.
        late.setAbsolutePosition(static_cast<int>(expected.size()) - 3);
        late.edit();
        late.setValue("Call", "ZZZ");
        late.setValue("QSO_Begin", Value::date(1.0));
        late.update();
        expectRows(late, expected, 7);

        // A find from a fresh set: the first and next rows meeting it in the order.
        p.read.close();
        Pair q = open(sort);
        const std::vector<qint64> fresh = rowids(q.read);
        q.late.moveLast();
        q.late.findFirst("Zone = 1");
        q.read.findFirst("Zone = 1");
        ASSERT_FALSE(q.late.noMatch());
        EXPECT_EQ(q.late.bookmark().rowid, q.read.bookmark().rowid);
        q.late.findNext("Zone = 1");
        q.read.findNext("Zone = 1");
        EXPECT_EQ(q.late.bookmark().rowid, q.read.bookmark().rowid);
        q.late.findFirst("Call = 'nobody'");
        EXPECT_TRUE(q.late.noMatch());
        expectRows(q.late, fresh, 8);
        late.close();
        q.late.close();
        q.read.close();
    }
}

} // namespace
