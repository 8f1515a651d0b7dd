// The ways indexes serve filters, sorts, finds and seeks give the same rows
// as plain scans; the keyset keeps its positions through deletes, additions
// and finds.
#include "DaoFixture.h"

#include "platform/dao/detail/State.h"

#include <QRegularExpression>
#include <limits>
#include <random>

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

namespace {

// Two tables with the same rows: "Indexed" with an index on each field a
// filter names, "Plain" with none. On Plain every field is named through an
// expression of the same value (Mid(Call, 1), Nr + 0), which the translator
// writes without index ranges and SQLite can only scan.
class IndexedPaths : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        for (const char* name : {"Indexed", "Plain"}) {
            TableDef t = db_.createTableDef(name);
            t.appendField(FieldInfo::make("Nr", FieldType::Long));
            t.appendField(FieldInfo::make("Call", FieldType::Text, 20));
            t.appendField(FieldInfo::make("DXCCID", FieldType::Text, 3));
            t.appendField(FieldInfo::make("QSO_Begin", FieldType::Date));
            if (QString(name) == "Indexed") {
                t.appendIndex({"Callsign", {"Call"}, false, false});
                t.appendIndex({"Entity", {"DXCCID"}, false, false});
                t.appendIndex({"Timestamp", {"QSO_Begin"}, false, false});
                t.appendIndex({"Number", {"Nr"}, false, false});
                t.appendIndex({"CallLast", {"Call"}, false, false, IndexKey::AfterLastSlash});
                t.appendIndex({"CallInner", {"Call"}, false, false, IndexKey::BetweenSlashes});
                // A call's rows by time: its rowid order is the call index's.
                t.appendIndex({"CallBegin", {"Call", "QSO_Begin"}, false, false});
            }
            db_.appendTableDef(t);
        }
        const QStringList calls{"K1ABC", "k1abc", "K1", "K10", "K1ä", "K1Ä", "K2XX", "K", "Kä", "ka", "KA1", "K0",
                                "K1[", "W1AW", "w1aw/p", "DL1XYZ", "dl1xyz", "ÄÖ1", "äö1", "ao1", "", "K1\u00ff",
                                "K1\U0001F600", "K1~", "W1AW/4", "VE3/W1AW", "ve3/w1aw/p", "W1AW/MM", "/W1AW", "W1AW//P",
                                "DL/W1AW/P/QRP", "VE3/K1ABC", "k1abc/ve3", "W1AWX/P", "XW1AW", "VE3/W1AW/W1AW"};
        const QStringList entities{"291", "1", "6", "110", ""};
        std::mt19937 random(7);
        for (const char* name : {"Indexed", "Plain"}) {
            random.seed(7);
            Recordset rs = db_.openRecordset(name);
            for (int nr = 0; nr < 400; ++nr) {
                rs.addNew();
                rs.setValue("Nr", static_cast<int>(random() % 150));
                const unsigned pick = random() % (calls.size() + 1);
                if (pick < static_cast<unsigned>(calls.size()))
                    rs.setValue("Call", calls[static_cast<int>(pick)]);
                const unsigned entity = random() % (entities.size() + 1);
                if (entity < static_cast<unsigned>(entities.size()))
                    rs.setValue("DXCCID", entities[static_cast<int>(entity)]);
                rs.setValue("QSO_Begin", Value::date(platform::ole::fromParts(2024, 1, 1) + random() % 20 / 2.0));
                rs.update();
            }
        }
    }

    static QString plain(const char* expression) {
        QString e = QString::fromUtf8(expression);
        e.replace(QRegularExpression("\\b(Call|DXCCID)\\b"), "Mid(\\1, 1)");
        e.replace(QRegularExpression("\\b(Nr|QSO_Begin)\\b"), "(\\1 + 0)");
        return e;
    }

    // A sort list as plain: its keys through expressions, and a constant last
    // key, which keeps the order but makes it the general sort (not the read
    // backwards along an index of an all-descending list).
    static QString plainSort(const char* sort) {
        return QString::fromUtf8(sort).isEmpty() ? QString() : plain(sort) + QStringLiteral(", 0");
    }

    // Each row as text: Nr, Call and DXCCID.
    static QString row(const Recordset& rs) {
        return rs.value("Nr").toString() + "|" + rs.value("Call").toString() + "|" + rs.value("DXCCID").toString();
    }
    QStringList rows(const char* table, const QString& filter, const QString& sort = {}) {
        Recordset all = db_.openRecordset(table);
        all.setFilter(filter);
        all.setSort(sort);
        Recordset f = all.openRecordset();
        QStringList out;
        while (f.recordCount() > 0 && !f.eof()) {
            out << row(f);
            f.moveNext();
        }
        return out;
    }
    // The rows FindFirst and FindNext visit in a set sorted by sort.
    QStringList found(const char* table, const QString& criteria, const QString& sort) {
        Recordset all = db_.openRecordset(table);
        all.setSort(sort);
        Recordset rs = all.openRecordset();
        QStringList out;
        for (rs.findFirst(criteria); !rs.noMatch(); rs.findNext(criteria))
            out << QString::number(rs.absolutePosition()) + ":" + row(rs);
        return out;
    }
};

const char* const kFilters[] = {
    "Call = 'k1abc'", "Call Like 'K1*'", "Call Like 'k1?'", "Call Like 'K1[A-C]*'", "Call Like 'Kä*'",
    "Call Like 'KA*'", "Call Like 'K*'", "Call Like 'w1aw*'", "Call Like 'k1abc'", "Call Like '*1*'",
    "Call Like 'K1[[]*'", "Call Like 'K1ÿ*'", "Not Call Like 'K1*'", "Call >= 'K1' And Call < 'K2'",
    "Call In ('k1abc', 'W1AW', 'äö1')", "Call Between 'dl' And 'k1'", "DXCCID = '291'", "DXCCID In ('1', '6')",
    "DXCCID = '291' And Call Like 'K1*'", "Nr = 17", "Nr > 100 And Nr <= 120", "QSO_Begin > #2024-01-05#",
    "Call Is Null", "Call = ''", "DXCCID <> '291' Or Nr < 10", "Call Like '*/w1aw'", "Call Like '*/W1AW/*'",
    "Call Like '*/P'", "Call Like '*/K1ABC'", "Call Like '*/k1abc/*' Or Call Like '*/ve3'",
    "(Call = 'W1AW') or (Call LIKE '*/W1AW') or (Call LIKE 'W1AW/*') or (Call LIKE '*/W1AW/*')",
    "DXCCID = '291' And Call Like '*/W1AW'",
    // The call index gives a part's rows in rowid order; the call and time
    // index serves the criteria better.
    "Call = 'K1ABC' And QSO_Begin > #2024-01-05#", "Call = 'w1aw' And QSO_Begin < #2024-01-04#",
    // A text's first characters (as a grid square's first four are asked)
    // as a range of keys; other starts and lengths are plain comparisons.
    "Mid(Call, 1, 2) = 'k1'", "Mid(Call, 1, 3) = 'k1Ä'", "Mid(Call, 1, 2) = 'K'", "Mid(Call, 2, 2) = '1A'",
    "Mid(Call, 1, 4) = 'W1AW' Or Mid(DXCCID, 1, 1) = '6'",
    // A unary plus keeps a term off its index and changes nothing else.
    "+QSO_Begin > #2024-01-05#", "Mid(Call, 1, 2) = 'K1' And +QSO_Begin >= #2024-01-03#", "+Call Like 'k1*'",
};

} // namespace

TEST_F(IndexedPaths, FiltersSortsAndFindsGiveTheRowsOfAScan) {
    for (const char* f : kFilters) {
        const QStringList scanned = rows("Plain", plain(f));
        EXPECT_EQ(rows("Indexed", f), scanned) << f;
        EXPECT_FALSE(scanned.isEmpty()) << f; // each case selects something
    }
    for (const char* sort : {"Call", "Call DESC", "QSO_Begin DESC", "Call, QSO_Begin", "QSO_Begin DESC, Call",
                             "DXCCID, Nr DESC", "Nr", "DXCCID DESC, Call DESC", "Nr DESC"})
        EXPECT_EQ(rows("Indexed", {}, sort), rows("Plain", {}, plainSort(sort))) << sort;
    for (const char* f : kFilters)
        for (const char* sort : {"", "QSO_Begin DESC", "Call"})
            EXPECT_EQ(found("Indexed", f, sort), found("Plain", plain(f), plainSort(sort))) << f << " in " << sort;
}

// A find over a large set in rowid order reads its matches a part at a time
// (here every set, in parts of 1, 2, 4, ... rows): it visits the rows a
// reading of all the matches at once visits, from the first row and from
// rows spread over the set, forward and back, and after a match ahead was
// deleted, a row ahead changed to match and a row added.
TEST_F(IndexedPaths, FindsThatReadTheirMatchesInPartsVisitTheRowsOfOneReading) {
    // (Its changes rolled back at the end.)
    const auto visits = [this](const char* table, const QString& criteria) {
        db_.beginTrans();
        Recordset rs = db_.openRecordset(table);
        QStringList out;
        for (rs.findFirst(criteria); !rs.noMatch(); rs.findNext(criteria))
            out << QString::number(rs.absolutePosition()) + ":" + row(rs);
        for (int at : {0, 57, 399, 199, 123, 5, 250}) {
            rs.setAbsolutePosition(at);
            rs.findNext(criteria);
            out << (rs.noMatch() ? QStringLiteral("-") : QString::number(rs.absolutePosition()));
        }
        // The second match deleted through a clone, the last row changed to
        // match elsewhere and a matching row added, between two finds.
        rs.findFirst(criteria);
        Recordset clone = rs.clone();
        const int first = rs.absolutePosition();
        clone.findNext(criteria);
        if (!clone.noMatch())
            clone.deleteRow();
        rs.findNext(criteria);
        out << (rs.noMatch() ? QStringLiteral("-") : QString::number(rs.absolutePosition()) + ":" + row(rs));
        clone.moveLast();
        clone.edit();
        clone.setValue("Nr", 17);
        clone.setValue("Call", "k1abc");
        clone.setValue("DXCCID", "291");
        clone.update();
        rs.addNew();
        rs.setValue("Nr", 17);
        rs.setValue("Call", "K1ABC");
        rs.setValue("DXCCID", "291");
        rs.update();
        rs.setAbsolutePosition(first);
        for (rs.findNext(criteria); !rs.noMatch(); rs.findNext(criteria))
            out << QString::number(rs.absolutePosition()) + ":" + row(rs);
        clone.close();
        rs.close();
        db_.rollback();
        return out;
    };
    const int savedFrom = detail::CursorState::findPartsFromRows;
    const int savedRows = detail::CursorState::findFirstPartRows;
    for (const char* f : kFilters) {
        SCOPED_TRACE(f);
        const QStringList atOnce = visits("Plain", plain(f));
        detail::CursorState::findPartsFromRows = 0;
        detail::CursorState::findFirstPartRows = 1;
        EXPECT_EQ(visits("Plain", plain(f)), atOnce);
        EXPECT_EQ(visits("Indexed", f), atOnce);
        // Parts so large that the next one's doubling passes an int's range.
        detail::CursorState::findFirstPartRows = INT_MAX / 2 + 1;
        EXPECT_EQ(visits("Plain", plain(f)), atOnce);
        detail::CursorState::findFirstPartRows = 1;
        // Criteria an index serves, with many matches: the parts along the table.
        const int savedMany = detail::CursorState::findManyMatchesRows;
        detail::CursorState::findManyMatchesRows = 16;
        EXPECT_EQ(visits("Indexed", f), atOnce);
        detail::CursorState::findManyMatchesRows = savedMany;
        // Criteria read first along the index that serves them best, with
        // more matches than are read so: the parts in rowid order.
        const int savedAtOnce = detail::CursorState::findAtOnceRows;
        detail::CursorState::findAtOnceRows = 1;
        EXPECT_EQ(visits("Indexed", f), atOnce);
        detail::CursorState::findAtOnceRows = savedAtOnce;
        detail::CursorState::findPartsFromRows = savedFrom;
        detail::CursorState::findFirstPartRows = savedRows;
    }
}

TEST_F(IndexedPaths, SeekFindsTheFirstRowOfTheIndexWithTheKey) {
    Recordset t = db_.openRecordset("Indexed", RecordsetType::Table);
    t.setIndex("Callsign");
    for (const char* key : {"k1abc", "K1Ä", "KA", "W1AW/P", "", "K1\U0001F600", "none"}) {
        const QStringList scanned =
            rows("Plain", plain("Call = '") + QString::fromUtf8(key) + "'", plainSort("Call"));
        t.seek("=", Value(QString::fromUtf8(key)));
        EXPECT_EQ(t.noMatch(), scanned.isEmpty()) << key;
        if (!t.noMatch() && !scanned.isEmpty()) {
            EXPECT_EQ(row(t), scanned.first()) << key;
        }
    }
}

// On a file opened read only, which does not change while it is open, a
// seek answers again from what it found: the same rows as the first time,
// through misses and changes of the index in between.
TEST_F(IndexedPaths, SeeksOnAFileThatDoesNotChangeGiveTheFirstRowEveryTime) {
    std::vector<std::pair<const char*, QString>> expected; // index and key, the scanned first row
    const std::pair<const char*, const char*> seeks[] = {
        {"Callsign", "k1abc"}, {"Callsign", "none"}, {"Number", "17"},  {"Callsign", "K1ABC"},
        {"Number", "17"},      {"Callsign", "KA"},   {"Number", "149"}, {"Callsign", "none"}, {"Callsign", "ka"}};
    for (const auto& [index, key] : seeks) {
        const QString criteria = QString(index) == "Number" ? QStringLiteral("Nr = ") + key
                                                            : QStringLiteral("Call = '") + key + "'";
        const QStringList scanned = rows("Plain", plain(criteria.toUtf8().constData()),
                                         plainSort(QString(index) == "Number" ? "Nr" : "Call"));
        expected.emplace_back(index, scanned.isEmpty() ? QString() : scanned.first());
    }
    // Two indexes that start with the same field, whose first rows of a key differ.
    TableDef twice = db_.createTableDef("Twice");
    twice.appendField(FieldInfo::make("Call", FieldType::Text, 20));
    twice.appendField(FieldInfo::make("Nr", FieldType::Long));
    twice.appendIndex({"CallNr", {"Call", "Nr"}, false, false});
    twice.appendIndex({"Call", {"Call"}, false, false});
    db_.appendTableDef(twice);
    Recordset fill = db_.openRecordset("Twice");
    for (const int nr : {5, 1}) {
        fill.addNew();
        fill.setValue("Call", "X");
        fill.setValue("Nr", nr);
        fill.update();
    }
    fill.close();
    db_.close();
    db_ = Engine::instance().openDatabase(path_, Access::ReadOnly);
    Recordset pairs = db_.openRecordset("Twice", RecordsetType::Table);
    for (const auto& [index, nr] : {std::pair{"CallNr", 1}, std::pair{"Call", 5}, std::pair{"CallNr", 1}}) {
        pairs.setIndex(index);
        pairs.seek("=", Value("x"));
        EXPECT_EQ(pairs.value("Nr"), Value(nr)) << index;
    }
    Recordset t = db_.openRecordset("Indexed", RecordsetType::Table);
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(seeks); ++i) {
            const auto& [index, key] = seeks[i];
            SCOPED_TRACE(std::string(index) + " " + key);
            if (t.index() != QString(index))
                t.setIndex(index);
            if (QString(index) == "Number")
                t.seek("=", Value(QString(key).toInt()));
            else
                t.seek("=", Value(QString::fromUtf8(key)));
            EXPECT_EQ(t.noMatch() ? QString() : row(t), expected[i].second);
        }
    }
}

// A recordset and its clone against a list of the same rows, through random
// deletes, additions, moves, bookmarks and finds.
TEST_F(DaoTest, KeysetPositionsFollowDeletesAndAdditions) {
    for (int i = 0; i < 60; ++i)
        add({QString("C%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData()}, i % 7);
    Recordset base = db_.openRecordset("QSOs");
    base.setSort("Zone DESC, Call"); // not in rowid order
    Recordset rs = base.openRecordset();
    Recordset clone = rs.clone();
    QStringList model = calls(rs);
    std::mt19937 random(11);
    int added = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        Recordset& on = random() % 3 == 0 ? clone : rs;
        const int size = static_cast<int>(model.size());
        ASSERT_EQ(on.recordCount(), size);
        switch (random() % 5) {
        case 0: // delete the row at a position
            if (size > 0) {
                const int at = static_cast<int>(random() % size);
                on.setAbsolutePosition(at);
                on.deleteRow();
                model.removeAt(at);
                if (at < model.size()) {
                    on.moveNext();
                    EXPECT_EQ(on.value("Call").toString(), model[at]);
                    EXPECT_EQ(on.absolutePosition(), at);
                }
            }
            break;
        case 1: { // add a row: it goes last
            on.addNew();
            const QString call = QString("N%1").arg(added++);
            on.setValue("Call", call);
            on.update();
            model << call;
            on.setBookmark(on.lastModified());
            EXPECT_EQ(on.absolutePosition(), model.size() - 1);
            break;
        }
        case 2: // a position and a step back
            if (size > 1) {
                const int at = 1 + static_cast<int>(random() % (size - 1));
                on.setAbsolutePosition(at);
                on.movePrevious();
                EXPECT_EQ(on.value("Call").toString(), model[at - 1]);
            }
            break;
        case 3: // a bookmark taken by one, used by the other
            if (size > 0) {
                const int at = static_cast<int>(random() % size);
                on.setAbsolutePosition(at);
                Recordset& other = &on == &rs ? clone : rs;
                other.setBookmark(on.bookmark());
                EXPECT_EQ(other.absolutePosition(), at);
            }
            break;
        case 4: { // every row of one zone, by FindFirst/FindNext
            const int zone = static_cast<int>(random() % 7);
            QStringList hits;
            const QString criteria = QString("Zone = %1").arg(zone);
            for (on.findFirst(criteria); !on.noMatch(); on.findNext(criteria))
                hits << on.value("Call").toString();
            QStringList expected;
            for (const QString& c : model)
                if (!c.startsWith('N') && c.mid(1).toInt() % 7 == zone)
                    expected << c;
            EXPECT_EQ(hits, expected) << zone;
            break;
        }
        }
    }
    EXPECT_EQ(calls(rs), model);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), model.size());
}

// Rows are found by their rowid whatever the gaps between the rowids (none,
// small, a run of huge ones, one before the largest rowid there is), in
// rowid order and in another, with deleted rows among them (a third of the
// rows left deleted at each order).
TEST_F(DaoTest, RowsAreFoundWhateverTheGapsBetweenTheirRowids) {
    std::vector<qint64> rowids;
    for (qint64 r = 1; r <= 40; ++r)
        rowids.push_back(r);
    for (qint64 r = 50; r < 400; r += 7)
        rowids.push_back(r);
    for (qint64 r = 1000; r < 1'000'000'000'000; r *= 13)
        rowids.push_back(r);
    rowids.push_back(std::numeric_limits<qint64>::max() - 1);
    rowids.push_back(std::numeric_limits<qint64>::max());
    {
        daotest::OtherProgram other(path_);
        for (size_t i = 0; i < rowids.size(); ++i)
            ASSERT_EQ(other.exec(QString("INSERT INTO QSOs(rowid, Call, Zone) VALUES(%1, 'C%2', %3)")
                                     .arg(rowids[i])
                                     .arg(i)
                                     .arg(i % 3)
                                     .toUtf8()
                                     .constData()),
                      SQLITE_OK);
    }
    qsizetype left = static_cast<qsizetype>(rowids.size());
    for (const char* sort : {"", "Zone, Call DESC"}) {
        SCOPED_TRACE(sort);
        Recordset rs = db_.openRecordset("QSOs", QString(), QString::fromLatin1(sort));
        Recordset clone = rs.clone();
        QStringList order = calls(rs);
        ASSERT_EQ(order.size(), left);
        // Every third row of the order deleted through the clone.
        for (int at = order.size() - 1; at >= 0; at -= 3) {
            clone.setAbsolutePosition(at);
            clone.deleteRow();
            order.removeAt(at);
            --left;
        }
        for (int at = 0; at < order.size(); ++at) {
            rs.findFirst("Call = '" + order[at] + "'");
            SCOPED_TRACE(order[at].toStdString());
            ASSERT_FALSE(rs.noMatch());
            EXPECT_EQ(rs.absolutePosition(), at);
            clone.setBookmark(rs.bookmark());
            EXPECT_EQ(clone.value("Call").toString(), order[at]);
        }
        for (size_t i = 0; i < rowids.size(); i += 3) {
            rs.findFirst(QString("Call = 'C%1'").arg(i));
            EXPECT_EQ(rs.noMatch(), !order.contains(QString("C%1").arg(i))) << i;
        }
    }
}

// FindNext keeps what it found only while nothing changed.
TEST_F(DaoTest, FindNextSeesRowsChangedAddedAndDeletedSinceFindFirst) {
    add({"A1", "B2", "A1", "C3", "A1"});
    Recordset rs = db_.openRecordset("QSOs");
    Recordset other = db_.openRecordset("QSOs");
    rs.findFirst("Call = 'A1'");
    EXPECT_EQ(rs.absolutePosition(), 0);
    other.setAbsolutePosition(1);
    other.edit();
    other.setValue("Call", "a1"); // B2 now matches
    other.update();
    rs.findNext("Call = 'A1'");
    EXPECT_EQ(rs.absolutePosition(), 1);
    other.setAbsolutePosition(2);
    other.deleteRow(); // the next match, deleted elsewhere
    rs.findNext("Call = 'A1'");
    EXPECT_EQ(rs.absolutePosition(), 4);
    rs.addNew();
    rs.setValue("Call", "A1");
    rs.update(); // goes last, and is found
    rs.findNext("Call = 'A1'");
    EXPECT_EQ(rs.absolutePosition(), 5);
    rs.findNext("Call = 'A1'");
    EXPECT_TRUE(rs.noMatch());
    rs.findNext("Call = 'C3'"); // other criteria from the same row: none after it
    EXPECT_TRUE(rs.noMatch());
    rs.findFirst("Call = 'C3'");
    EXPECT_EQ(rs.absolutePosition(), 3);
}
