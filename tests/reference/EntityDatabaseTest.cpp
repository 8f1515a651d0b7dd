// The entity database: choosing and opening it (and ending the program when
// it cannot), its version, the entity accessors and their remembered pair,
// the Progress accessors, and the progress consistency check.
#include "EntityFixture.h"

#include "common/FileNames.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "platform/sys/Paths.h"
#include "reference/RefDbHelpers.h"

#include <QDir>

using namespace CorvelModule;
using namespace entitytest;
using dao::FieldType;
using dao::Value;

class EntityAccessors : public GeneratedDatabases {};

namespace entitydbtest {
// The windows the tests load are destroyed before the program's statics.
class DestroyWindows : public ::testing::Environment {
public:
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
};
const auto* const destroyWindows = ::testing::AddGlobalTestEnvironment(new DestroyWindows);
} // namespace entitydbtest

namespace entitydbtest {

// A log database holding only a Progress table with the given (code, prefix)
// rows, installed as the open log's Progress recordset.
class ProgressLog {
public:
    explicit ProgressLog(const std::vector<std::pair<QString, QString>>& rows) {
        TableSpec t{qs("Progress"), {textField("CountryCode", 3), textField("Prefix", 6)}, {}, {}};
        for (const auto& [code, prefix] : rows)
            t.rows.push_back({{qs("CountryCode"), code}, {qs("Prefix"), prefix}});
        writeDatabase(dir_.file(qs("Log.mdb")), {t});
        db_ = dao::Engine::instance().openDatabase(dir_.file(qs("Log.mdb")));
        SetProgressRecordset(db_.openRecordset(qs("Progress")));
    }
    ~ProgressLog() {
        dao::Recordset rs = GetProgressRecordset();
        if (rs.isOpen())
            rs.close();
        SetProgressRecordset(dao::Recordset());
        db_.close();
    }

private:
    testsupport::TempDir dir_;
    dao::Database db_;
};

// Every entity of the open entity database as Progress rows.
std::vector<std::pair<QString, QString>> progressOfEntities() {
    std::vector<std::pair<QString, QString>> rows;
    dao::Recordset dxcc = GetDXCCRecordset();
    for (dxcc.moveFirst(); !dxcc.eof(); dxcc.moveNext())
        rows.emplace_back(dxcc.value(qs("CountryCode")).toString(), dxcc.value(qs("DXCCPrefix")).toString());
    return rows;
}

} // namespace entitydbtest

using entitydbtest::ProgressLog;

TEST_F(EntityAccessors, OpenedWithVersionFolderAndSharedRecordsets) {
    EXPECT_EQ(GetDXCCDatabaseVersion(), qs("8522"));
    EXPECT_EQ(GetOpenDXCCDatabasePathname(), file("DXCC.mdb"));
    EXPECT_EQ(GetDXCCDatabaseFolder(), Common::ContainingDirectory(file("DXCC.mdb")));
    EXPECT_EQ(GetIOTADatabasePathname(), GetDXCCDatabaseFolder() + qs("/IOTA.mdb"));
    EXPECT_EQ(GetDXCCRecordset().recordCount(), 402);
    EXPECT_EQ(GetDXCCRecordset().index(), qs("PrimaryKey"));
    // The handles share one cursor.
    dao::Recordset a = GetDXCCRecordset(), b = GetDXCCRecordset();
    a.seek(qs("="), Value(qs("VE")));
    EXPECT_EQ(b.value(qs("CountryCode")).toString(), qs("1"));
}

TEST_F(EntityAccessors, TheEntityDatabaseIsReadWithoutChangingOrLockingIt) {
    // Opened read only, as the program opens its reference data: nothing is
    // written into or beside the file.
    const QString path = file("DXCC.mdb");
    dao::Recordset prefix = GetPrefixRecordset();
    for (const char* key : {"K", "VE3", "KH6"}) {
        prefix.seek(qs("="), Value(qs(key)));
        EXPECT_FALSE(prefix.noMatch()) << key;
    }
    EXPECT_FALSE(QFile::exists(path + qs("-wal")));
    EXPECT_FALSE(QFile::exists(path + qs("-shm")));
    QFile generated(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + qs("/Databases/DXCC.mdb")), used(path);
    ASSERT_TRUE(generated.open(QIODevice::ReadOnly) && used.open(QIODevice::ReadOnly));
    EXPECT_TRUE(generated.readAll() == used.readAll()) << "the file is as the build made it";
    EXPECT_THROW(dao::Engine::instance().openDatabase(path), std::exception)
        << "a read-write open of a file open here read only is refused";
}

TEST_F(EntityAccessors, EntityNamesAndPrefixesOfCountryCodes) {
    EXPECT_EQ(GetDXCCEntity(qs("291")), qs("United States"));
    EXPECT_EQ(GetDXCCEntity(qs(" 1")), qs("Canada"));
    EXPECT_EQ(GetDXCCEntity(qs("81")), qs("Germany (deleted)"));
    EXPECT_EQ(GetDXCCEntity(qs("291.5")), qs("Uzbekistan")); // 292
    EXPECT_EQ(GetDXCCEntity(qs("2.5")), qs("Abu Ail Islands (deleted)")); // 2
    EXPECT_EQ(GetDXCCEntity(qs("999")), QString());
    for (const char* none : {"", "0", "abc"})
        EXPECT_EQ(GetDXCCEntity(qs(none)), qs("[none]")) << none;
    // Beyond the 16-bit range: reported, empty.
    EXPECT_EQ(GetDXCCEntity(qs("70000")), QString());
    EXPECT_TRUE(errorLog().contains(qs("CorvelModule.GetDXCCEntity, theCountryCode = 70000, theState = 0")));

    // The remembered pair answers without a search, even after the shared row moved.
    EXPECT_EQ(GetDXCCEntity(qs("110")), qs("Hawaii"));
    EXPECT_EQ(GetLastDXCCEntityCode(), 110);
    GetDXCCDynaset().findFirst(qs("CountryCode = 1"));
    EXPECT_EQ(GetDXCCEntityPrefix(qs("110")), qs("KH6"));
    EXPECT_EQ(GetDXCCEntityPrefix(qs("61")), qs("R1F"));
    EXPECT_EQ(GetLastDXCCEntityPrefix(), qs("KH6")); // unchanged by the prefix accessor
    GetDXCCEntity(QString());
    EXPECT_EQ(GetDXCCEntityPrefix(qs("110")), qs("KH6"));
    EXPECT_EQ(GetDXCCEntityPrefix(qs("0")), QString());
    EXPECT_EQ(GetDXCCEntityPrefix(QString()), QString());
    EXPECT_EQ(GetDXCCEntityPrefix(qs("460")), qs("3D2-R"));
    ResetLastDXCCEntity();
    EXPECT_EQ(GetLastDXCCEntityCode(), -1);
}

TEST_F(EntityAccessors, PrefixAndCodeFromTheLogsProgressTable) {
    // No log open: empty, and nothing reported for the prefix.
    EXPECT_EQ(GetDXCCPrefix(qs("7")), QString());
    EXPECT_FALSE(errorLog().contains(qs("GetDXCCPrefix")));
    ProgressLog log({{qs("7"), qs("ZA")}, {qs("291"), qs("K")}, {qs("1"), qs("VE")}});
    EXPECT_EQ(GetDXCCPrefix(qs("007")), qs("ZA"));
    EXPECT_EQ(GetDXCCPrefix(qs("+7")), qs("ZA"));
    EXPECT_EQ(GetDXCCPrefix(qs("291")), qs("K"));
    for (const char* bad : {"", "7a", "99999"})
        EXPECT_EQ(GetDXCCPrefix(qs(bad)), QString()) << bad;
    EXPECT_EQ(GetCountryCode(qs("ve")), qs("1"));
    EXPECT_EQ(GetCountryCode(qs("K")), qs("291"));
    EXPECT_EQ(GetCountryCode(qs("K' OR 'A'='A")), QString());
    EXPECT_FALSE(errorLog().contains(qs("GetCountryCode")));
}

TEST_F(EntityAccessors, ProgressConsistencyWithTheEntityDatabase) {
    std::vector<std::pair<QString, QString>> rows = entitydbtest::progressOfEntities();
    {
        ProgressLog same(rows);
        EXPECT_TRUE(DXCCProgressIsConsistent());
        // The shared recordsets keep their place: the check works on copies.
        EXPECT_EQ(GetProgressRecordset().absolutePosition(), 0);
    }
    {
        auto fewer = rows;
        fewer.pop_back();
        ProgressLog log(fewer);
        EXPECT_FALSE(DXCCProgressIsConsistent());
    }
    {
        auto changed = rows;
        changed[10].second += qs("X");
        ProgressLog log(changed);
        EXPECT_FALSE(DXCCProgressIsConsistent());
    }
    {
        auto changed = rows;
        changed[20].first = qs("999");
        ProgressLog log(changed);
        EXPECT_FALSE(DXCCProgressIsConsistent());
    }
    {
        ProgressLog empty({});
        EXPECT_FALSE(DXCCProgressIsConsistent());
        EXPECT_TRUE(errorLog().contains(qs("in module CorvelModule.DXCCProgressIsConsistent")));
    }
}

// Choosing and opening the database from the program's folder, with the
// sibling's setting; the program ends when it cannot be opened.
class EntityDatabaseFile : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(log_.file(qs("ErrorLog.txt")));
        Common::SetEndProgramHandler([this] { ++ends; });
        QDir().mkpath(databases());
        Common::SaveSetting(qs("Quindle"), qs("DXCCDatabase"), qs("DXCCDatabasePathname"), QString());
    }
    void TearDown() override {
        CloseDXCCDatabase();
        Common::SetEndProgramHandler({});
        QDir(databases()).removeRecursively();
    }
    static QString databases() { return platform::sys::programFolder() + qs("/Databases"); }
    static QString defaultPath() { return databases() + qs("/DXCC.mdb"); }
    static void setSibling(const QString& path) {
        Common::SaveSetting(qs("Quindle"), qs("DXCCDatabase"), qs("DXCCDatabasePathname"), path);
    }
    // A minimal entity database; settings false leaves out its Settings table.
    static void writeEntities(const QString& path, bool settings = true, bool prefixTable = true) {
        std::vector<TableSpec> tables{
            {qs("DXCC"),
             {textField("DXCCPrefix", 6), typedField("CountryCode", FieldType::Integer), textField("DXCCName"),
              typedField("EndDate", FieldType::Date), textField("PrimeLocation")},
             {qs("DXCCPrefix")},
             {{{qs("DXCCPrefix"), qs("VE")}, {qs("CountryCode"), Value(qint16(1))}, {qs("DXCCName"), qs("Canada")}}}},
            {qs("Location"), {textField("Location"), textField("Continent", 2)}, {qs("Location")}, {}}};
        if (prefixTable)
            tables.push_back(
                {qs("Prefix"), {textField("Prefix"), textField("DXCCPrefix"), textField("Location")}, {qs("Prefix")}, {}});
        if (settings)
            tables.push_back({qs("Settings"),
                              {textField("Name"), textField("Value")},
                              {},
                              {{{qs("Name"), qs("Other")}, {qs("Value"), qs("x")}},
                               {{qs("Name"), qs("Version")}, {qs("Value"), qs("1.2.3")}}}});
        writeDatabase(path, tables);
    }

    testsupport::TempDir log_, other_;
    testsupport::DialogScript dialogs;
    int ends = 0;
};

TEST_F(EntityDatabaseFile, TheSiblingsFileWhenItExistsElseTheDefault) {
    writeEntities(defaultPath());
    EXPECT_EQ(GetDXCCDatabasePathname(), defaultPath()); // no setting
    setSibling(other_.file(qs("Missing.mdb")));
    EXPECT_EQ(GetDXCCDatabasePathname(), defaultPath());
    writeEntities(other_.file(qs("Mine.mdb")), false);
    setSibling(other_.file(qs("Mine.mdb")));
    EXPECT_EQ(GetDXCCDatabasePathname(), other_.file(qs("Mine.mdb")));
    ASSERT_TRUE(OpenDXCCDatabase());
    EXPECT_EQ(GetOpenDXCCDatabasePathname(), other_.file(qs("Mine.mdb")));
    EXPECT_EQ(GetDXCCDatabaseVersion(), QString()); // no Settings table: silent
    CloseDXCCDatabase();
    setSibling(QString());
    ASSERT_TRUE(OpenDXCCDatabase());
    EXPECT_EQ(GetDXCCDatabaseVersion(), qs("1.2.3"));
    EXPECT_EQ(GetDXCCEntity(qs("1")), qs("Canada"));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(dialogs.calls().empty());
}

// The IOTA database the operator installs is read beside the entity database
// when it is there, else from the operator's own Databases folder.
TEST_F(EntityDatabaseFile, TheIOTADatabaseBesideTheEntityDatabaseElseTheOperatorsCopy) {
    writeEntities(other_.file(qs("DXCC.mdb")));
    setSibling(other_.file(qs("DXCC.mdb")));
    ASSERT_TRUE(OpenDXCCDatabase());
    EXPECT_EQ(GetIOTADatabasePathname(), other_.file(qs("IOTA.mdb"))) << "in neither place: beside";
    CloseDXCCDatabase();
    testsupport::writeFile(databases() + qs("/IOTA.mdb"), "installed by the operator");
    ASSERT_TRUE(OpenDXCCDatabase());
    EXPECT_EQ(GetIOTADatabasePathname(), databases() + qs("/IOTA.mdb"));
    CloseDXCCDatabase();
    testsupport::writeFile(other_.file(qs("IOTA.mdb")), "beside");
    ASSERT_TRUE(OpenDXCCDatabase());
    EXPECT_EQ(GetIOTADatabasePathname(), other_.file(qs("IOTA.mdb")));
    EXPECT_EQ(ends, 0);
}

TEST_F(EntityDatabaseFile, AMissingDatabaseEndsTheProgramWithAMessage) {
    for (const QString& setting : {QString(), defaultPath()}) {
        setSibling(setting);
        dialogs.answerMsgBox(platform::vbOK);
        EXPECT_FALSE(OpenDXCCDatabase());
        EXPECT_EQ(ends, 1);
        ends = 0;
        const auto& call = dialogs.calls().back();
        EXPECT_TRUE(call.text.startsWith(qs("Terminating: ") + defaultPath() +
                                         qs(" is missing! (restore by downloading the self-extracting executable from ")))
            << call.text.toStdString();
        EXPECT_TRUE(call.text.endsWith(qs("/quindle/DXCC.exe")));
        EXPECT_EQ(call.title, qs("Varnoke"));
    }
}

TEST_F(EntityDatabaseFile, AnUnreadableDatabaseOrTableEndsTheProgram) {
    testsupport::writeFile(defaultPath(), "not a database");
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(OpenDXCCDatabase());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(qs("Terminating: unable to open DXCC database in ") +
                                                        defaultPath() + qs(" - ")));
    QFile::remove(defaultPath());
    writeEntities(defaultPath(), true, false);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(OpenDXCCDatabase());
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(qs("Terminating: unable to open DXCC database table in ") +
                                                        defaultPath() + qs(" - ")));
    EXPECT_FALSE(GetDXCCRecordset().isOpen());
}

TEST_F(EntityDatabaseFile, TheSiblingsCurrentEntity) {
    EXPECT_EQ(GetQuindlePrefixID(), QString());
    Common::SaveSetting(qs("Quindle"), qs("General"), qs("CurrentDXCCID"), qs("291"));
    EXPECT_EQ(GetQuindlePrefixID(), qs("291"));
}

namespace {

// A database of one table of that name with one text field of that name,
// holding the keys.
dao::Database keyTable(testsupport::TempDir& dir, const QString& name, const std::vector<dao::Value>& keys) {
    dao::Database db = dao::Engine::instance().createDatabase(dir.file(name + QStringLiteral(".mdb")));
    dao::TableDef t = db.createTableDef(name);
    t.appendField(dao::FieldInfo::make(name, dao::FieldType::Text, 40));
    db.appendTableDef(t);
    dao::Recordset rs = db.openRecordset(name);
    db.beginTrans();
    for (const dao::Value& key : keys) {
        rs.addNew();
        rs.setValue(name, key);
        rs.update();
    }
    db.commitTrans();
    rs.close();
    return db;
}

} // namespace

// The key set of a reference table answers as the table's collation compares
// keys: any case of a key it holds may be there (ASCII and not), a key it
// lacks is not, a Null key is none; a table it cannot read may hold any key.
TEST(ReferenceKeySet, AnswersAsTheTablesKeysCompare) {
    testsupport::TempDir dir;
    dao::Database db = keyTable(dir, QStringLiteral("Prefix"),
                                {dao::Value(QStringLiteral("VP2E")), dao::Value(QStringLiteral("vp2e")),
                                 dao::Value(QStringLiteral("K")), dao::Value(QString::fromUtf8("\xc3\x96" "E")),
                                 dao::Value()});
    refdb::KeySet keys;
    keys.load(db, QStringLiteral("Prefix"), QStringLiteral("Prefix"));
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("VP2E"), true},  {QStringLiteral("Vp2e"), true}, {QStringLiteral("k"), true},
        {QString::fromUtf8("\xc3\xb6" "e"), true}, {QStringLiteral("VP2"), false}, {QStringLiteral("KK"), false},
        {QString(), false},              {QStringLiteral("VP2EVP2EVP2EVP2EVP2EVP2EVP2EVP2EVP2E"), false},
    };
    for (const auto& [key, there] : cases)
        EXPECT_EQ(keys.mayHave(key), there) << key.toStdString();
    EXPECT_EQ(keys.longest(), 4);
    refdb::KeySet unread;
    unread.load(db, QStringLiteral("NoSuchTable"), QStringLiteral("Prefix"));
    EXPECT_TRUE(unread.loaded());
    EXPECT_TRUE(unread.mayHave(QStringLiteral("ANY")));
    EXPECT_EQ(unread.longest(), -1);
    db.close();
}

// Among thousands of keys every one is found in any case, ASCII or not, and
// the texts the table lacks are not.
TEST(ReferenceKeySet, FindsEveryKeyOfALargeTable) {
    constexpr int kKeys = 6000;
    const auto key = [](int i) {
        return (i % 7 == 0 ? QString::fromUtf8("\xc3\x96") : QString()) + QStringLiteral("K%1X").arg(i);
    };
    std::vector<dao::Value> held;
    for (int i = 0; i < kKeys; i += 2)
        held.emplace_back(key(i));
    testsupport::TempDir dir;
    dao::Database db = keyTable(dir, QStringLiteral("Callsign"), held);
    refdb::KeySet keys;
    keys.load(db, QStringLiteral("Callsign"), QStringLiteral("Callsign"));
    int wrong = 0;
    for (int i = 0; i < kKeys; ++i) {
        const bool there = i % 2 == 0;
        wrong += keys.mayHave(key(i)) != there;
        wrong += keys.mayHave(key(i).toLower()) != there;
    }
    EXPECT_EQ(wrong, 0);
    db.close();
}
