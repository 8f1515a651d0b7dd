// The entity and subdivision databases as written through the database
// layer and read back the way the program reads them.
#include "datagen/CQWAERegions.h"
#include "datagen/CtyCsv.h"
#include "datagen/EntityData.h"
#include "datagen/MarathonDriver.h"
#include "datagen/RefDb.h"
#include "datagen/SubdivisionData.h"
#include "datagen/TqslConfig.h"
#include "datagen/WAEDriver.h"
#include "support/TempDir.h"

#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace datagen;

namespace {

// The three databases, generated once into a temporary folder.
class RefDbFiles : public ::testing::Test {
protected:
    // Runs once before the first test of the fixture, not before each test. The tests share these
    // files, so a test that writes must use a file name of its own, as
    // AnExistingDatabaseIsReplacedWhole does.
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir;
        const auto config = readTqslConfig(QStringLiteral(DATAGEN_TQSL_CONFIG));
        const auto entities = buildEntityData(readCtyCsv(QStringLiteral(DATAGEN_CTY_CSV)), config);
        writeEntityDatabase(entities, path("DXCC.mdb"));
        SubdivisionData subdivisions = buildSubdivisionData(config, entities);
        // The cantons are not in the result of buildSubdivisionData(). They must be added before
        // the write below, or the file would have neither a Primary_287 table nor a Primaries row
        // for Switzerland.
        addPrimarySubdivisions(subdivisions, entities, 287, QStringLiteral("Canton"),
                               readPrimaryList(QStringLiteral(DATAGEN_SWISS_CANTONS)));
        writeSubdivisionDatabases(subdivisions,
                                  {QStringLiteral("2022-08-19"), QStringLiteral("/usr/share/TrustedQSL")},
                                  path("PrimarySubdivisionDatabase.mdb"),
                                  path("SecondarySubdivisionDatabase.mdb"));
    }
    // Runs once after the last test of the fixture. From here on path() and open() must not be
    // called, since both go through dir_.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static QString path(const char* name) { return dir_->file(QLatin1String(name)); }
    static dao::Database open(const char* name) {
        return dao::Engine::instance().openDatabase(path(name));
    }
    // seek() works on a table-type recordset with a current index, so both are set up here. Tests
    // that search with findFirst() open a plain recordset instead.
    static dao::Recordset table(dao::Database& db, const QString& name) {
        dao::Recordset rs = db.openRecordset(name, dao::RecordsetType::Table, true);
        rs.setIndex(QStringLiteral("PrimaryKey"));
        return rs;
    }

    static testsupport::TempDir* dir_;
};
// A pointer rather than an object, so that the folder is made when the suite starts and not during
// static initialisation of the program.
testsupport::TempDir* RefDbFiles::dir_ = nullptr;

// Fields are compared by position, so their order is part of the layout. The count is asserted
// first because the loop uses one index for both lists. A failed ASSERT leaves only this helper,
// and the calling test goes on.
void expectLayout(dao::Database& db, const TableLayout& layout) {
    const dao::TableDef def = db.tableDef(layout.name);
    ASSERT_EQ(def.fields().size(), layout.fields.size()) << layout.name.toStdString();
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        EXPECT_EQ(def.fields()[i].name, layout.fields[i].name);
        EXPECT_EQ(def.fields()[i].type, layout.fields[i].type) << layout.fields[i].name.toStdString();
        EXPECT_EQ(def.fields()[i].size, layout.fields[i].size) << layout.fields[i].name.toStdString();
    }
    // Indexes are searched for and not compared by position, so their order does not matter and an
    // additional index in the file is accepted.
    for (const dao::IndexInfo& i : layout.indexes) {
        bool found = false;
        for (const dao::IndexInfo& j : def.indexes())
            found |= j.name == i.name && j.fields == i.fields && j.unique == i.unique;
        EXPECT_TRUE(found) << layout.name.toStdString() << " index " << i.name.toStdString();
    }
}

} // namespace

TEST_F(RefDbFiles, EntityDatabaseTablesHaveTheirLayout) {
    dao::Database db = open("DXCC.mdb");
    for (const TableLayout& l : {dxccLayout(), prefixLayout(), callsignLayout(), locationLayout(), entitySettingsLayout()})
        expectLayout(db, l);
    dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
    // The entity database keeps its settings as name and value rows, so each setting is found by
    // its name. noMatch() must be checked before the value is read.
    settings.findFirst(QStringLiteral("Name = 'Version'"));
    ASSERT_FALSE(settings.noMatch());
    EXPECT_EQ(settings.value(QStringLiteral("Value")).toString(), QStringLiteral("8522"));
    settings.findFirst(QStringLiteral("Name = 'Date'"));
    ASSERT_FALSE(settings.noMatch());
    EXPECT_EQ(settings.value(QStringLiteral("Value")).toString(), QStringLiteral("2023-05-02"));
    db.close();
}

TEST_F(RefDbFiles, EntitiesAreFoundByPrefixWithoutRegardToCaseAndByNumber) {
    dao::Database db = open("DXCC.mdb");
    dao::Recordset dxcc = table(db, QStringLiteral("DXCC"));
    EXPECT_EQ(dxcc.recordCount(), 402);
    // The lower-case key must find the row stored as "KL7", whose number 6 is Alaska.
    dxcc.seek(QStringLiteral("="), QStringLiteral("kl7"));
    ASSERT_FALSE(dxcc.noMatch());
    EXPECT_EQ(dxcc.value(QStringLiteral("CountryCode")).toLongLong(), 6);
    // An empty end date in the row becomes Null in the table, which is how a reader tells a
    // current entity from an ended one.
    EXPECT_TRUE(dxcc.value(QStringLiteral("EndDate")).isNull());
    dxcc.seek(QStringLiteral("="), QStringLiteral("3D2-R"));
    ASSERT_FALSE(dxcc.noMatch());
    EXPECT_EQ(dxcc.value(QStringLiteral("DXCCName")).toString(), QStringLiteral("Rotuma Island"));

    // The primary key holds the prefix, so a search by number cannot use seek() and goes through
    // findFirst() with a criterion.
    dao::Recordset byNumber = db.openRecordset(QStringLiteral("DXCC"));
    byNumber.findFirst(QStringLiteral("CountryCode = 28"));
    ASSERT_FALSE(byNumber.noMatch());
    EXPECT_EQ(byNumber.value(QStringLiteral("DXCCPrefix")).toString(), QStringLiteral("KZ5"));
    // The row's text "1979-10-01 00:00:00" must arrive as a real date. Its double is the OLE day
    // number counted from 1899-12-30, here 29129, which isoDate() turns back into the calendar
    // date.
    const dao::Value end = byNumber.value(QStringLiteral("EndDate"));
    EXPECT_EQ(end.type(), dao::Value::Type::Date);
    EXPECT_EQ(platform::ole::isoDate(end.toDouble()), QStringLiteral("1979-10-01"));
    db.close();
}

TEST_F(RefDbFiles, PrefixesLeadToTheirEntityAndLocation) {
    dao::Database db = open("DXCC.mdb");
    // Two tables are open side by side: the seek in Prefix makes a record current, and its
    // Location value is the key for the seek in Location.
    dao::Recordset prefix = table(db, QStringLiteral("Prefix"));
    dao::Recordset location = table(db, QStringLiteral("Location"));
    struct Case {
        const char* key;
        const char* entity;
        const char* cont;
        const char* cq;
        const char* itu;
    };
    for (const Case& c : {Case{"ve3", "VE", "NA", "4", "4"}, Case{"K4", "K", "NA", "5", "8"},
                          Case{"IT9", "I", "EU", "15", "28"}, Case{"FO-C", "FO-C", "NA", "7", "10"},
                          Case{"KG4", "KG4", "NA", "8", "11"}}) {
        prefix.seek(QStringLiteral("="), dao::Value(QString::fromLatin1(c.key)));
        ASSERT_FALSE(prefix.noMatch()) << c.key;
        EXPECT_EQ(prefix.value(QStringLiteral("DXCCPrefix")).toString(), QLatin1String(c.entity)) << c.key;
        // The value read from one table is passed on as the key unchanged, so both columns must
        // hold the same text, codes such as "<CQ:4>" included.
        location.seek(QStringLiteral("="), prefix.value(QStringLiteral("Location")));
        ASSERT_FALSE(location.noMatch()) << c.key;
        EXPECT_EQ(location.value(QStringLiteral("Continent")).toString(), QLatin1String(c.cont)) << c.key;
        EXPECT_EQ(location.value(QStringLiteral("CQZone")).toString(), QLatin1String(c.cq)) << c.key;
        EXPECT_EQ(location.value(QStringLiteral("ITUZone")).toString(), QLatin1String(c.itu)) << c.key;
        EXPECT_TRUE(location.value(QStringLiteral("Iota")).isNull()) << c.key;
    }
    // AA2TT is a whole callsign of cty.csv and so has no Prefix row. The seek compares the
    // complete key and does not fall back to "AA2" or "AA", so shortening a callsign is left to
    // the caller.
    prefix.seek(QStringLiteral("="), QStringLiteral("AA2TT"));
    EXPECT_TRUE(prefix.noMatch());
    db.close();
}

TEST_F(RefDbFiles, SubdivisionDatabases) {
    dao::Database primary = open("PrimarySubdivisionDatabase.mdb");
    for (const TableLayout& l : {subdivisionSettingsLayout(), primariesLayout(), primaryLayout(339)})
        expectLayout(primary, l);
    dao::Recordset settings = primary.openRecordset(QStringLiteral("Settings"));
    // Here Version is a column of its own, unlike the name and value rows of DXCC.mdb. No search
    // is needed because opening a recordset makes its first record current.
    EXPECT_EQ(settings.value(QStringLiteral("Version")).toString(), QStringLiteral("11.20"));
    dao::Recordset primaries = primary.openRecordset(QStringLiteral("Primaries"));
    // The 15 entities from config.xml plus Switzerland, added in SetUpTestSuite().
    EXPECT_EQ(primaries.recordCount(), 16);
    primaries.findFirst(QStringLiteral("DXCCID = 291"));
    ASSERT_FALSE(primaries.noMatch());
    EXPECT_EQ(primaries.value(QStringLiteral("HasSecondaries")).toString(), QStringLiteral("Y"));
    dao::Recordset states = primary.openRecordset(QStringLiteral("Primary_291"));
    EXPECT_EQ(states.recordCount(), 49);
    // findFirst() ignores case just as seek() does, so 'ma' finds "MA".
    states.findFirst(QStringLiteral("Code = 'ma'"));
    ASSERT_FALSE(states.noMatch());
    EXPECT_EQ(states.value(QStringLiteral("Name")).toString(), QStringLiteral("Massachusetts"));
    dao::Recordset prefectures = primary.openRecordset(QStringLiteral("Primary_339"));
    prefectures.findFirst(QStringLiteral("Code = '#01'"));
    EXPECT_FALSE(prefectures.noMatch());
    // 230 is Germany, which has no list here. Opening a table that does not exist must throw and
    // not give an empty recordset, so a caller has to consult Primaries first or catch the error.
    EXPECT_THROW(primary.openRecordset(QStringLiteral("Primary_230")), platform::Error);
    primary.close();

    dao::Database secondary = open("SecondarySubdivisionDatabase.mdb");
    for (const TableLayout& l : {secondariesLayout(), secondaryLayout(291)})
        expectLayout(secondary, l);
    dao::Recordset counties = secondary.openRecordset(QStringLiteral("Secondary_291"));
    // The filter does not change the recordset it is set on. It takes effect in the one opened
    // from it, so the count is read from ma and not from counties.
    counties.setFilter(QStringLiteral("PrimaryCode = 'MA'"));
    dao::Recordset ma = counties.openRecordset();
    EXPECT_EQ(ma.recordCount(), 14);
    // The comma is part of the code, since counties are stored as state, comma and name. The
    // lower-case text must find "MA,Middlesex" and return it in its stored spelling.
    ma.findFirst(QStringLiteral("Code = 'ma,middlesex'"));
    ASSERT_FALSE(ma.noMatch());
    EXPECT_EQ(ma.value(QStringLiteral("Code")).toString(), QStringLiteral("MA,Middlesex"));
    dao::Recordset cities = secondary.openRecordset(QStringLiteral("Secondary_339"));
    cities.findFirst(QStringLiteral("PrimaryCode = '#01'"));
    ASSERT_FALSE(cities.noMatch());
    EXPECT_TRUE(cities.value(QStringLiteral("Code")).toString().startsWith(QLatin1String("#01")));
    secondary.close();
}

// The Swiss cantons come from their own list, in the program folder's file too.
TEST_F(RefDbFiles, TheSwissCantonsAreThePrimariesOfSwitzerland) {
    // The environment variable names the program folder and must be set for this test. Unset, it
    // reads as empty and the path would start at "/Databases".
    const QString built = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/PrimarySubdivisionDatabase.mdb");
    // The same checks run on the file made by this fixture and on the one in the program folder,
    // so a list missing from just one of them is noticed.
    for (const QString& file : {path("PrimarySubdivisionDatabase.mdb"), built}) {
        dao::Database primary = dao::Engine::instance().openDatabase(file);
        dao::Recordset primaries = primary.openRecordset(QStringLiteral("Primaries"));
        primaries.findFirst(QStringLiteral("DXCCID = 287"));
        ASSERT_FALSE(primaries.noMatch()) << file.toStdString();
        EXPECT_EQ(primaries.value(QStringLiteral("Country")).toString(), QStringLiteral("Switzerland"));
        EXPECT_EQ(primaries.value(QStringLiteral("PrimarySubdivision")).toString(), QStringLiteral("Canton"));
        EXPECT_EQ(primaries.value(QStringLiteral("HasSecondaries")).toString(), QStringLiteral("N"));
        dao::Recordset cantons = primary.openRecordset(QStringLiteral("Primary_287"));
        EXPECT_EQ(cantons.recordCount(), 26);
        // The names hold letters outside ASCII and are read with fromUtf8(), while the codes are
        // plain ASCII. "ge" in lower case tests the search without regard to case.
        for (const auto& [code, name] : {std::pair{"ZH", "Z\u00FCrich"}, std::pair{"ge", "Gen\u00E8ve"}}) {
            cantons.findFirst(QStringLiteral("Code = '") + QLatin1String(code) + QLatin1Char('\''));
            ASSERT_FALSE(cantons.noMatch()) << code;
            EXPECT_EQ(cantons.value(QStringLiteral("Name")).toString(), QString::fromUtf8(name)) << code;
        }
        primary.close();
    }
}

// The lists written from the ADIF standard's primary subdivision
// enumeration, in the program folder's file: a few rows of each against it.
TEST(SubdivisionLists, TheWrittenListsAreThePrimariesOfTheirEntities) {
    // A plain TEST without the fixture, because it reads only the file in the program folder and
    // needs no generated databases.
    const QString built = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/PrimarySubdivisionDatabase.mdb");
    dao::Database primary = dao::Engine::instance().openDatabase(built);
    struct Case {
        int entity;
        const char* kind;
        int rows;
        std::vector<std::pair<const char*, const char*>> names;
    };
    // France and Corsica are separate entities, so 227 has 94 departments and 214 the other two.
    // "2A" begins with a digit but gets no "#", as it is not made of digits alone. "lg" and "2b"
    // are in lower case to test the search without regard to case.
    const Case cases[] = {
        {209, "Province", 11, {{"AN", "Antwerpen"}, {"lg", "Li\u00E8ge"}, {"WV", "West-Vlaanderen"}}},
        {137, "Province", 16, {{"A", "Seoul (Seoul Teugbyeolsi)"}, {"B", "Pusan (Busan Gwang'yeogsi)"}}},
        {239, "County", 20, {{"BP", "Budapest"}, {"HB", "Hajd\u00FA-Bihar"}, {"VA", "Vas"}}},
        {248, "Province", 102, {{"RM", "Roma"}, {"AQ", "L'Aquila"}, {"TO", "Torino"}}},
        {225, "Province", 9, {{"CA", "Cagliari"}, {"SS", "Sassari"}}},
        // Digit codes are stored in the "#" form.
        {227, "Department", 94, {{"#01", "Ain"}, {"#13", "Bouches-du-Rh\u00F4ne"}, {"#75", "Paris"}, {"#95", "Val-d'Oise"}}},
        {214, "Department", 2, {{"2A", "Corse-du-Sud"}, {"2b", "Haute-Corse"}}},
    };
    dao::Recordset primaries = primary.openRecordset(QStringLiteral("Primaries"));
    for (const Case& c : cases) {
        // Adds the entity number to failure messages from the loop body, which would otherwise not
        // say which case they belong to.
        SCOPED_TRACE(c.entity);
        primaries.findFirst(QStringLiteral("DXCCID = ") + QString::number(c.entity));
        ASSERT_FALSE(primaries.noMatch());
        EXPECT_EQ(primaries.value(QStringLiteral("PrimarySubdivision")).toString(), QLatin1String(c.kind));
        // Width 3 with '0' as fill builds the same name as subdivisionTableName(), so 209 gives
        // "Primary_209" and a number such as 6 would give "Primary_006".
        dao::Recordset table = primary.openRecordset(QStringLiteral("Primary_%1").arg(c.entity, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(table.recordCount(), c.rows);
        for (const auto& [code, name] : c.names) {
            // A single quote inside the code is doubled, because a lone one would end the text in
            // the criterion early.
            table.findFirst(QStringLiteral("Code = '") + QString::fromUtf8(code).replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QLatin1Char('\''));
            ASSERT_FALSE(table.noMatch()) << code;
            EXPECT_EQ(table.value(QStringLiteral("Name")).toString(), QString::fromUtf8(name)) << code;
        }
        table.close();
    }
    // From TrustedQSL's prefectures: the generated form of "01".
    dao::Recordset prefectures = primary.openRecordset(QStringLiteral("Primary_339"));
    // This list comes from config.xml and not from a written list, yet its digit codes must have
    // the same "#" form as the French ones.
    prefectures.findFirst(QStringLiteral("Code = '#01'"));
    ASSERT_FALSE(prefectures.noMatch());
    EXPECT_EQ(prefectures.value(QStringLiteral("Name")).toString(), QStringLiteral("Hokkaido-do"));
    primaries.close();
    primary.close();
}

TEST(SubdivisionLists, ALineWithoutBothFieldsIsRefused) {
    testsupport::TempDir dir;
    const QString file = dir.file(QStringLiteral("list.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The comment, the blank line and "AG,Aargau" are acceptable input. "BE" has no comma and so
    // no name, and that one line must make the whole list fail.
    out.write("# a comment\n\nAG,Aargau\nBE\n");
    // Closing flushes the buffered text, so the reader below sees the complete file.
    out.close();
    EXPECT_THROW(readPrimaryList(file), datagen::Error);
}

TEST_F(RefDbFiles, AnExistingDatabaseIsReplacedWhole) {
    const QString target = path("Again.mdb");
    // The smallest data that hangs together: one entity whose location "USA" is also the one
    // location row. Only the version changes between the two writes.
    EntityData small;
    small.version = QStringLiteral("1");
    small.dxcc = {{QStringLiteral("K"), 291, QStringLiteral("United States"), QString(), QStringLiteral("USA")}};
    small.locations = {{QStringLiteral("USA"), QStringLiteral("NA"), QStringLiteral("5"), QStringLiteral("8"), QString()}};
    writeEntityDatabase(small, target);
    small.version = QStringLiteral("2");
    writeEntityDatabase(small, target);
    // A leftover ".part" file beside the target would mean that a write did not finish its work.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
    dao::Database db = dao::Engine::instance().openDatabase(target);
    dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
    // Reads the first Settings record without a search. Had the second write added to the old
    // file, the "1" of the first write would still be there.
    EXPECT_EQ(settings.value(QStringLiteral("Value")).toString(), QStringLiteral("2"));
    db.close();
}

TEST_F(RefDbFiles, TheBuildPutTheDatabasesIntoTheProgramFolder) {
    const QString folder = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/");
    for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb"}) {
        // Checked before opening, so a database the build did not make is reported by name and
        // ends the test here.
        ASSERT_TRUE(QFile::exists(folder + QLatin1String(name))) << name;
        dao::Database db = dao::Engine::instance().openDatabase(folder + QLatin1String(name));
        EXPECT_TRUE(db.hasTable(QStringLiteral("Settings"))) << name;
        db.close();
    }
}

TEST(CQWAERegions, TheCountryFilesStarredAreasAreNumberedInOrderThenKosovo) {
    // The K line has no star and gets no number, so counting starts with African Italy. "GM/s"
    // comes out in upper case. Kosovo is not in the text at all and must still follow as the last
    // number, 3.
    const datagen::CtyFile cty = datagen::parseCtyCsv(
        QStringLiteral("K,United States,291,NA,5,8,37.53,91.67,5.0,K W;\n"
                       "*IG9,African Italy,248,AF,33,37,35.67,-12.67,-1.0,IG9 IH9;\n"
                       "*GM/s,Shetland Islands,279,EU,14,27,60.50,1.50,0.0,=GM3ZET;\n"),
        QStringLiteral("test"));
    EXPECT_EQ(datagen::cqWaeRegionText(cty), QStringLiteral("1,248,IG9/IH9,African Italy,CQ,-,AF\r\n"
                                                            "2,279,GM/S,Shetland Islands,CQ,WAE,EU\r\n"
                                                            "3,296,YU8,Kosovo,CQ,WAE,EU\r\n"));
}

// The region pick lists: each entity's regions as "code,name" lines.
TEST(CQWAERegions, TheBuildWroteEachEntitysRegionList) {
    const QString folder = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/");
    // The lines are spelled exactly as in the files. 248 appears twice because one file holds
    // several regions of an entity.
    const struct {
        int entity;
        const char* line;
    } known[] = {{206, "4U1V,Vienna Intl Ctr"},     {248, "IG9/IH9,African Italy"}, {248, "IT9,Sicily"},
                 {259, "JW/B,Bear Island"},         {279, "GM/S,Shetland Islands"}, {296, "YU8,Kosovo"},
                 {390, "TA1,European Turkey"}};
    for (const auto& k : known) {
        QFile file(folder + QStringLiteral("Award%1.txt").arg(k.entity));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << k.entity;
        // The lines end in CR LF, so splitting leaves an empty piece after the last one, which
        // SkipEmptyParts drops.
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_TRUE(lines.contains(QString::fromLatin1(k.line))) << k.entity << ": " << lines.join(QLatin1Char('|')).toStdString();
        // The one comma separates code and name. A name with a comma of its own would make the
        // line ambiguous to split.
        for (const QString& line : lines)
            EXPECT_EQ(line.count(QLatin1Char(',')), 1) << line.toStdString();
    }
    // An entity without regions gets no file, not an empty one, so a reader must expect the file
    // to be absent.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Award291.txt")));
}

TEST(MarathonDriver, CurrentAndCountedDeletedEntitiesSortedByPrefix) {
    datagen::EntityData data;
    // PJ2 and Z6 have both ended, but only PJ2 is among the deleted entities that count, so it
    // stays and Z6 drops out.
    data.dxcc = {{QStringLiteral("K"), 291, QStringLiteral("United States of America"), QString(), QString()},
                 {QStringLiteral("3D2-R"), 460, QStringLiteral("Rotuma Island"), QString(), QString()},
                 {QStringLiteral("VK0-M"), 153, QStringLiteral("Macquarie Island, Australia"), QString(), QString()},
                 {QStringLiteral("PJ2"), 85, QStringLiteral("Netherlands Antilles"), QStringLiteral("2010-10-10 00:00:00"), QString()},
                 {QStringLiteral("Z6"), 999, QStringLiteral("Gone"), QStringLiteral("2001-01-01 00:00:00"), QString()}};
    const QStringList lines = datagen::marathonDriverText(data).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // KH5K, PJ7 and R1MV are not in the data and are supplied by marathonDriverText() itself.
    // Sorting is by prefix and not by number, so 460 comes before 291. A name with a comma is put
    // in double quotes to remain one field.
    EXPECT_EQ(lines, QStringList({QStringLiteral("460,3D2-R,Rotuma Island"), QStringLiteral("291,K,United States of America"),
                                  QStringLiteral("134,KH5K,Kingman Reef"), QStringLiteral("85,PJ2,Netherlands Antilles"),
                                  QStringLiteral("255,PJ7,\"Sint Maarten, Saba, St Eustatius\""),
                                  QStringLiteral("151,R1MV,Malyj Vysotskij Island"),
                                  QStringLiteral("153,VK0-M,\"Macquarie Island, Australia\"")}));
}

TEST(MarathonDriver, TheBuildPutItIntoTheProgramFolder) {
    QFile file(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/Marathon Driver.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A loose lower bound, so that a nearly empty file fails without tying the test to an exact
    // count.
    EXPECT_GT(lines.size(), 300);
    EXPECT_LE(lines.size(), 1001);
    // The "^" and the comma after the number make the match exact: without them "85" would also
    // match inside a number such as 285.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^291,K,"))).size(), 1);
    for (const char* deleted : {"^85,", "^255,", "^151,", "^134,"})
        EXPECT_EQ(lines.filter(QRegularExpression(QString::fromLatin1(deleted))).size(), 1) << deleted;
}

TEST(WAEDriver, TheBuildWroteTheCountriesWithTheRegionsOfTheRegionList) {
    QFile file(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/WAE Report Driver.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 73);
    // A country without a region keeps its middle field as a blank, as in "230, , DL Germany".
    // Kosovo stands here as entity 522 without a region, although the region list has it under
    // 296.
    for (const char* line : {"230, , DL Germany", "248, IT9, IT9 Sicily", "279, GM/S, GM/S Shetland Islands",
                             "522, , Z6 Kosovo", "206, 4U1V, 4U1V Vienna International Centre"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
}

TEST(WAEDriver, ARegionTheRegionListDoesNotCountForWAEIsRefused) {
    // Two regions of the same entity that differ in the WAE column: "-" for African Italy and
    // "WAE" for Sicily. The refusals below depend on this difference.
    const QString regions = QStringLiteral("1,248,IG9/IH9,African Italy,CQ,-,AF\r\n4,248,IT9,Sicily,CQ,WAE,EU\r\n");
    // The comment line is dropped, the fields are joined again with a comma and a space, and the
    // line ends in CR LF.
    EXPECT_EQ(datagen::waeDriverText(QStringLiteral("# comment\n248,IT9,IT9 Sicily\n"), regions),
              QStringLiteral("248, IT9, IT9 Sicily\r\n"));
    // The first list names a region marked "-", the second gives IT9 the number 249 where the
    // region list has 248, the third has "I" with no name after it, and the fourth has no entity
    // number. Each is passed alone, so one refusal cannot hide another.
    for (const char* list : {"248,IG9/IH9,IG9 African Italy\n", "249,IT9,IT9 Sicily\n", "248,,I\n", "x,,I Italy\n"})
        EXPECT_THROW(datagen::waeDriverText(QLatin1String(list), regions), datagen::Error) << list;
}
