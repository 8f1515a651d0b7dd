// Text compares without regard to case for every letter and keeps accents
// apart, the same way in filters, Like, Seek, sorts and unique keys; older
// files' indexes take that rule when opened; double-quoted text is a name.
#include "DaoFixture.h"

using daotest::DaoTest;
using daotest::errorOf;
using daotest::OtherProgram;
using namespace dao;

namespace {

const QStringList kCalls{"äö", "ÄÖ", "ao", "Ao", "éA", "Éa", "ea", "Σx", "σX"};

QStringList filtered(Database& db, const QString& filter) {
    Recordset rs = db.openRecordset("QSOs");
    rs.setFilter(filter);
    Recordset f = rs.openRecordset();
    QStringList out;
    while (f.recordCount() > 0 && !f.eof()) {
        out << f.value("Call").toString();
        f.moveNext();
    }
    return out;
}

} // namespace

TEST_F(DaoTest, FiltersLikeSeekSortsAndUniqueKeysShareOneCaseRule) {
    for (const QString& c : kCalls)
        add({c.toUtf8().constData()});
    const struct {
        const char* filter;
        QStringList calls;
    } cases[] = {
        {"Call = 'ÄÖ'", {"äö", "ÄÖ"}},
        {"Call Like 'äÖ'", {"äö", "ÄÖ"}},
        {"Call Like 'Ä*'", {"äö", "ÄÖ"}},
        {"Call = 'AO'", {"ao", "Ao"}},
        {"Call Like 'a*'", {"ao", "Ao"}},
        {"Call = 'ÉA'", {"éA", "Éa"}},
        {"Call <> 'ea' And Call Like '?a'", {"éA", "Éa"}},
        {"Call = 'σx'", {"Σx", "σX"}},
        {"Call In ('ÄÖ', 'EA')", {"äö", "ÄÖ", "ea"}},
        {"Call Between 'AO' And 'EA'", {"ao", "Ao", "ea"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filtered(db_, c.filter), c.calls) << c.filter;

    // Sorted by the folded letters; equal keys in the order they were added.
    Recordset rs = db_.openRecordset("QSOs");
    rs.setSort("Call");
    Recordset sorted = rs.openRecordset();
    EXPECT_EQ(calls(sorted), QStringList({"ao", "Ao", "ea", "äö", "ÄÖ", "éA", "Éa", "Σx", "σX"}));
    Recordset byIndex = db_.openRecordset("QSOs", RecordsetType::Table);
    byIndex.setIndex("Callsign");
    EXPECT_EQ(calls(byIndex), calls(sorted));
    byIndex.seek("=", Value("ÉA"));
    ASSERT_FALSE(byIndex.noMatch());
    EXPECT_EQ(byIndex.value("Call"), Value("éA"));
    byIndex.seek("=", Value("e\u0301a")); // e and a combining accent: another text
    EXPECT_TRUE(byIndex.noMatch());

    // A unique key takes one spelling of a text in any case, and every accent apart.
    TableDef keys = db_.createTableDef("Keys");
    keys.appendField(FieldInfo::make("Key", FieldType::Text, 10));
    keys.appendIndex({"PrimaryKey", {"Key"}, true, true});
    db_.appendTableDef(keys);
    Recordset k = db_.openRecordset("Keys");
    for (const char* key : {"ä", "a", "á", "Σ"}) {
        k.addNew();
        k.setValue("Key", QString::fromUtf8(key));
        k.update();
    }
    for (const char* dup : {"Ä", "A", "Á", "σ"}) {
        k.addNew();
        k.setValue("Key", QString::fromUtf8(dup));
        EXPECT_EQ(errorOf([&] { k.update(); }), 3022) << dup;
        k.cancelUpdate();
    }
    EXPECT_LT(compareText(u"Zürich", u"zürich"), 1);
    EXPECT_EQ(compareText(u"ZÜRICH", u"zürich"), 0);
    EXPECT_NE(compareText(u"Zurich", u"Zürich"), 0);
}

// Logs written before the layer had its own collation hold their text
// indexes under SQLite's NOCASE, which the layer's comparisons cannot use.
// The fold of a text is the key under which the collation finds texts equal.
TEST(TextFold, EqualFoldsExactlyForTextsTheCollationFindsEqual) {
    const QStringList texts = kCalls + QStringList{"K1ABC", "k1abc", "K1ABĆ", "\u212A1ABC", "ß", "SS", "ſ", "s",
                                                   "e\u0301", "é", "", "[K]", "{k}", QString(QChar(0xD800))};
    for (const QString& a : texts)
        for (const QString& b : texts)
            EXPECT_EQ(foldText(a) == foldText(b), compareText(a, b) == 0)
                << a.toStdString() << " / " << b.toStdString();
}

TEST_F(DaoTest, OlderTextIndexesAreRebuiltWhenTheFileIsOpened) {
    add({"K1ABC", "W1AW"});
    TableDef keys = db_.createTableDef("Keys");
    keys.appendField(FieldInfo::make("Key", FieldType::Text, 10));
    keys.appendIndex({"PrimaryKey", {"Key"}, true, true});
    db_.appendTableDef(keys);
    db_.close();
    {
        OtherProgram older(path_);
        ASSERT_EQ(older.exec("DROP INDEX \"QSOs$Callsign\"; CREATE INDEX \"QSOs$Callsign\" ON QSOs(Call COLLATE NOCASE);"
                             "DROP INDEX \"Keys$PrimaryKey\"; CREATE UNIQUE INDEX \"Keys$PrimaryKey\" ON Keys(Key COLLATE NOCASE);"
                             "INSERT INTO Keys VALUES('ä'), ('Ä');"),
                  SQLITE_OK);
    }
    db_ = Engine::instance().openDatabase(path_);
    OtherProgram look(path_);
    const QString collated = QStringLiteral("COLLATE ") + QLatin1String(kTextCollation);
    EXPECT_TRUE(look.rows("SELECT sql FROM sqlite_master WHERE name = 'QSOs$Callsign'").value(0).contains(collated));
    // Keys that the rule finds equal keep the older index, and the file opens.
    EXPECT_TRUE(look.rows("SELECT sql FROM sqlite_master WHERE name = 'Keys$PrimaryKey'").value(0).contains("NOCASE"));
    EXPECT_EQ(db_.tableDef("QSOs").indexes().size(), 1u);
    EXPECT_EQ(db_.tableDef("Keys").indexes().size(), 1u);
    EXPECT_EQ(filtered(db_, "Call = 'w1aw'"), QStringList{"W1AW"});
    EXPECT_EQ(db_.openRecordset("Keys").recordCount(), 2);
}

// A name in double quotes that no longer names a field is an error, never
// the text of its name.
TEST_F(DaoTest, AFieldDroppedByAnotherProgramIsNotReadAsItsName) {
    add({"K1ABC"});
    Recordset rs = db_.openRecordset("QSOs");
    EXPECT_TRUE(rs.value("Comment").isNull());
    {
        OtherProgram other(path_);
        ASSERT_EQ(other.exec("ALTER TABLE QSOs DROP COLUMN Comment"), SQLITE_OK);
    }
    Recordset again = db_.openRecordset("QSOs"); // reads the row anew
    const int error = errorOf([&] { (void)again.value("Comment"); });
    EXPECT_NE(error, 0);
    if (error == 0) {
        EXPECT_NE(again.value("Comment"), Value("Comment"));
    }
}
