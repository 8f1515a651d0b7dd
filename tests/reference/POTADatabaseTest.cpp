// The POTA park and SOTA summit databases named by the entity-lookup
// sibling's settings, and the park references the operator types.
#include "EntityFixture.h"

#include "common/Settings.h"
#include "platform/core/OleDate.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/POTATags.h"

using namespace entitytest;
using dao::Value;

namespace {

// The pathname is stored as a setting and would outlast the test, so TearDown empties it along
// with the module's state. Otherwise a later Initialize would look for a file in a deleted folder.
class POTADatabaseTest : public ::testing::Test {
protected:
    void TearDown() override {
        POTADatabaseModule::ResetPOTADatabaseState();
        Common::SaveSetting(qs("Quindle"), qs("POTADatabase"), qs("POTADatabasePathname"), QString());
    }
    testsupport::TempDir dir;
};

TEST_F(POTADatabaseTest, ParksByReferenceWithEachColumnOnItsOwn) {
    using Row = QMap<QString, Value>;
    const QString path = dir.file(qs("POTA.mdb"));
    // Each row probes a different conversion. K-0001 is complete; VE-0012 has unusable text in
    // Latitude and a lower-case LocationValid; K-0002 and K-0003 carry DXCC numbers that have to
    // be rounded or refused. Columns a row leaves out stay empty.
    writeDatabase(path, {TableSpec{qs("Parks"),
                                   {textField("Reference", 16), textField("Name", 64), typedField("Active", dao::FieldType::Boolean),
                                    textField("DXCCID", 8), textField("Location", 32), textField("Latitude", 16),
                                    textField("Longitude", 16), textField("Grid", 8), textField("LocationValid", 1)},
                                   {qs("Reference")},
                                   {Row{{qs("Reference"), qs("K-0001")}, {qs("Name"), qs("Acadia")},
                                        {qs("Active"), Value(true)}, {qs("DXCCID"), qs("291")},
                                        {qs("Location"), qs("US-ME")}, {qs("Latitude"), qs("44.35")},
                                        {qs("Longitude"), qs("-68.21")}, {qs("Grid"), qs("FN54")},
                                        {qs("LocationValid"), qs("Y")}},
                                    Row{{qs("Reference"), qs("VE-0012")}, {qs("Name"), qs("Banff")},
                                        {qs("Latitude"), qs("north")}, {qs("LocationValid"), qs("y")}},
                                    Row{{qs("Reference"), qs("K-0002")}, {qs("DXCCID"), qs(" 290.5 ")}},
                                    Row{{qs("Reference"), qs("K-0003")}, {qs("DXCCID"), qs("40000")}}}},
                         TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {},
                                   {Row{{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs("2025-10-01")}}}}});
    EXPECT_FALSE(POTADatabaseModule::GetPOTA(qs("K-0001")).Found); // not open yet
    // Initialize finds the file through this setting, so the setting has to be saved first.
    Common::SaveSetting(qs("Quindle"), qs("POTADatabase"), qs("POTADatabasePathname"), path);
    POTADatabaseModule::Initialize();
    ASSERT_TRUE(POTADatabaseModule::GetPOTADatabaseOpen());
    // The version is the Value of the LastUpdate row in the Settings table.
    EXPECT_EQ(POTADatabaseModule::GetDatabaseVersion(), qs("2025-10-01"));

    // References are matched ignoring case.
    const POTADatabaseModule::POTAPark acadia = POTADatabaseModule::GetPOTA(qs("k-0001"));
    EXPECT_TRUE(acadia.Found);
    EXPECT_EQ(acadia.Name, qs("Acadia"));
    EXPECT_TRUE(acadia.Active);
    EXPECT_EQ(acadia.DXCCID, 291);
    EXPECT_EQ(acadia.Location + acadia.Grid, qs("US-MEFN54"));
    EXPECT_FLOAT_EQ(acadia.Latitude, 44.35f);
    EXPECT_FLOAT_EQ(acadia.Longitude, -68.21f);
    EXPECT_TRUE(acadia.LocationValid);

    const POTADatabaseModule::POTAPark banff = POTADatabaseModule::GetPOTA(qs("VE-0012"));
    EXPECT_TRUE(banff.Found);
    // An unusable or empty column falls back to its own default without spoiling the others: the
    // park is still found, with DXCCID 0 for the column its row leaves out.
    EXPECT_EQ(banff.DXCCID, 0);
    EXPECT_EQ(banff.Latitude, 0.0f); // not a number: the default
    // The row holds a lower-case "y", and just an upper-case "Y" counts as valid.
    EXPECT_FALSE(banff.LocationValid);
    // The surrounding blanks are tolerated, and 290.5 goes to the even neighbour 290; 291.5 would
    // go to 292 by the same rule.
    EXPECT_EQ(POTADatabaseModule::GetPOTA(qs("K-0002")).DXCCID, 290) << "rounded as a 16-bit integer, halves to even";
    // 40000 exceeds 32767, the largest 16-bit signed value, and becomes 0 instead of wrapping
    // round to a negative number.
    EXPECT_EQ(POTADatabaseModule::GetPOTA(qs("K-0003")).DXCCID, 0) << "beyond 16 bits: the default";
    EXPECT_FALSE(POTADatabaseModule::GetPOTA(qs("K-9999")).Found);
}

// The SOTA module keeps its own state and its own pathname setting, cleared here in the same way
// as for the parks.
class SOTADatabaseTest : public ::testing::Test {
protected:
    void TearDown() override {
        SOTADatabaseModule::ResetSOTADatabaseState();
        Common::SaveSetting(qs("Quindle"), qs("SOTADatabase"), qs("SOTADatabasePathname"), QString());
    }
    testsupport::TempDir dir;
};

TEST_F(SOTADatabaseTest, AbsentOrMissingTheLookupsFindNothing) {
    // With an empty setting there is nothing to open, and Initialize leaves the pathname and
    // version empty too.
    SOTADatabaseModule::Initialize();
    EXPECT_FALSE(SOTADatabaseModule::GetQuindleSupportsSOTA());
    EXPECT_FALSE(SOTADatabaseModule::GetSOTADatabaseOpen());
    EXPECT_EQ(SOTADatabaseModule::GetDatabasePathname() + SOTADatabaseModule::GetDatabaseVersion(), QString());
    const SOTADatabaseModule::SOTASummit none = SOTADatabaseModule::GetSOTA(qs("W7W/KG-001"));
    EXPECT_FALSE(none.Found);
    // A date that is not known is given as 1 January 4000, not as zero. A summit that was not
    // found carries it in all three date fields, so code reading the dates should test Found
    // first.
    const double noDate = platform::ole::fromDate(4000, 1, 1);
    EXPECT_EQ(none.ValidFrom, noDate);
    EXPECT_EQ(none.ValidTo, noDate);
    EXPECT_EQ(none.ActivationDate, noDate);

    const QString missing = dir.file(qs("SOTA.mdb"));
    Common::SaveSetting(qs("Quindle"), qs("SOTADatabase"), qs("SOTADatabasePathname"), missing);
    SOTADatabaseModule::Initialize();
    // The configured pathname is kept although no file is there. Support is judged by the file, so
    // it stays false.
    EXPECT_EQ(SOTADatabaseModule::GetDatabasePathname(), missing);
    EXPECT_FALSE(SOTADatabaseModule::GetQuindleSupportsSOTA());
}

TEST_F(SOTADatabaseTest, SummitsByCodeWithEachColumnOnItsOwn) {
    using Row = QMap<QString, Value>;
    const QString path = dir.file(qs("SOTA.mdb"));
    const auto number = [](const char* name) { return typedField(name, dao::FieldType::Long); };
    // AltitudeFeet is left out of the row to show the empty case. ValidTo is declared as text so
    // that it can hold "soon", which no date column could. The Settings table has a row, but not
    // the LastUpdate one.
    writeDatabase(
        path,
        {TableSpec{qs("Summits"),
                   {textField("Code", 16), textField("DXCCID", 4), textField("PrimarySubdivision", 8),
                    textField("Association", 8), textField("Region", 8), textField("Name", 64), number("AltitudeFeet"),
                    typedField("Latitude", dao::FieldType::Double), typedField("Longitude", dao::FieldType::Double),
                    number("Points"), number("BonusPoints"), typedField("ValidFrom", dao::FieldType::Date),
                    textField("ValidTo", 16), number("ActivationCount"), typedField("ActivationDate", dao::FieldType::Date),
                    textField("ActivationCall", 16)},
                   {qs("Code")},
                   {Row{{qs("Code"), qs("W7W/KG-001")}, {qs("DXCCID"), qs("291")}, {qs("PrimarySubdivision"), qs("WA")},
                        {qs("Association"), qs("W7W")}, {qs("Region"), qs("KG")}, {qs("Name"), qs("Mount Rainier")},
                        {qs("Latitude"), Value(46.8529)}, {qs("Longitude"), Value(-121.7604)},
                        {qs("Points"), Value(10)}, {qs("BonusPoints"), Value(3)},
                        {qs("ValidFrom"), Value::date(platform::ole::fromDate(2002, 5, 1))},
                        {qs("ValidTo"), qs("soon")}, {qs("ActivationCount"), Value(42)},
                        {qs("ActivationDate"), Value::date(platform::ole::fromDate(2024, 7, 4))},
                        {qs("ActivationCall"), qs("K7ABC")}}}},
         TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {},
                   {Row{{qs("Name"), qs("Other")}, {qs("Value"), qs("x")}}}}});
    Common::SaveSetting(qs("Quindle"), qs("SOTADatabase"), qs("SOTADatabasePathname"), path);
    SOTADatabaseModule::Initialize();
    ASSERT_TRUE(SOTADatabaseModule::GetSOTADatabaseOpen());
    EXPECT_TRUE(SOTADatabaseModule::GetQuindleSupportsSOTA());
    // A missing LastUpdate row is no error: the database opens with an empty version. A row that
    // is there without a value is treated differently, as the last test shows.
    EXPECT_EQ(SOTADatabaseModule::GetDatabaseVersion(), QString()); // no LastUpdate row

    // The lower-case code finds the summit, and the Code returned is the one stored in the table,
    // not the one asked for.
    const SOTADatabaseModule::SOTASummit s = SOTADatabaseModule::GetSOTA(qs("w7w/kg-001"));
    ASSERT_TRUE(s.Found);
    EXPECT_EQ(QStringList({s.Code, s.DXCCID, s.PrimarySubdivision, s.Association, s.Region, s.Name, s.ActivationCall}),
              QStringList({qs("W7W/KG-001"), qs("291"), qs("WA"), qs("W7W"), qs("KG"), qs("Mount Rainier"), qs("K7ABC")}));
    EXPECT_EQ(s.AltitudeFeet, 0); // empty
    EXPECT_FLOAT_EQ(s.Latitude, 46.8529f);
    EXPECT_FLOAT_EQ(s.Longitude, -121.7604f);
    // The sum 10 + 3 = 13 covers both point columns in one check.
    EXPECT_EQ(s.Points + s.BonusPoints, 13);
    EXPECT_EQ(s.ActivationCount, 42);
    EXPECT_EQ(s.ValidFrom, platform::ole::fromDate(2002, 5, 1));
    EXPECT_EQ(s.ValidTo, platform::ole::fromDate(4000, 1, 1)); // not a date: the default
    EXPECT_EQ(s.ActivationDate, platform::ole::fromDate(2024, 7, 4));
    EXPECT_FALSE(SOTADatabaseModule::GetSOTA(qs("W7W/KG-002")).Found);

    // The same code was found a moment ago, so this failure can come from the close alone.
    SOTADatabaseModule::CloseSOTADatabase();
    EXPECT_FALSE(SOTADatabaseModule::GetSOTA(qs("W7W/KG-001")).Found);
}

// What the life cycle writes to the diagnostic log: why no database was
// opened, the open and its version, nothing for an open while open, the
// close line alone for a close while closed, a lookup's first line alone
// while closed.
TEST_F(SOTADatabaseTest, TheLifeCycleTellsTheDiagnosticLog) {
    testsupport::TempDir log;
    Common::Initialize(log.file(qs("ErrorLog.txt")));
    Common::SetDebug(true);
    // Reads the whole log afresh on each call and reduces it to the lines of interest, so lines
    // from other modules do not disturb the comparison. Besides the module's own name, two other
    // openings are let through, as the open and the lookup write details under them.
    const auto lines = [] {
        QFile f(Common::ErrorLogPathname());
        QStringList out;
        if (f.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                // The text starts two characters after the position of "> ". Where that mark is
                // absent, indexOf gives -1 and the cut falls at 1, dropping a single character.
                const QString text = line.mid(line.indexOf(qs("> ")) + 2).trimmed(); // after the time
                if (text.startsWith(qs("SOTADatabaseModule")) || text.startsWith(qs("version = ")) ||
                    text.startsWith(qs("SummitCode")))
                    out << text;
            }
        return out;
    };
    // The log just grows, so a test notes the line count before a step and compares what came
    // after it. Joining into one string makes a difference readable in the failure message.
    const auto since = [&lines](qsizetype from) { return lines().mid(from).join(QLatin1Char('|')).toStdString(); };
    const auto expected = [](const QStringList& texts) { return texts.join(QLatin1Char('|')).toStdString(); };

    // The two runs of Initialize reach different reasons: A for the empty setting, B for a
    // pathname with no file behind it.
    SOTADatabaseModule::Initialize();
    const QString missing = dir.file(qs("none.mdb"));
    Common::SaveSetting(qs("Quindle"), qs("SOTADatabase"), qs("SOTADatabasePathname"), missing);
    SOTADatabaseModule::Initialize();
    // While closed, a lookup logs the code it was asked for and returns, without the "not present
    // in SOTA database" line that an open database would add.
    EXPECT_FALSE(SOTADatabaseModule::GetSOTA(qs("G/LD-001")).Found);
    SOTADatabaseModule::CloseSOTADatabase();
    EXPECT_EQ(since(0), expected({qs("SOTADatabaseModule.Initialize"),
                                     qs("SOTADatabaseModule.Initialize: SOTA Database not present A"),
                                     qs("SOTADatabaseModule.Initialize"),
                                     qs("SOTADatabaseModule.Initialize: SOTA Database not present B"),
                                     qs("SOTADatabaseModule.GetSOTA, SummitCode = G/LD-001"),
                                     qs("SOTADatabaseModule.CloseSOTADatabase")}));

    using Row = QMap<QString, Value>;
    // From here on a real database is used, with just the two columns and the version row the
    // expected lines mention. The columns it lacks do not stop the lookup from finding the summit.
    const QString path = dir.file(qs("SOTA.mdb"));
    writeDatabase(path, {TableSpec{qs("Summits"), {textField("Code", 16), textField("Name", 64)}, {qs("Code")},
                                   {Row{{qs("Code"), qs("G/LD-001")}, {qs("Name"), qs("Scafell Pike")}}}},
                         TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {},
                                   {Row{{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs("2025-11-02")}}}}});
    Common::SaveSetting(qs("Quindle"), qs("SOTADatabase"), qs("SOTADatabasePathname"), path);
    // Marks the end of the first phase, so the comparison below starts with the next Initialize.
    qsizetype from = lines().size();
    SOTADatabaseModule::Initialize();
    // Initialize has opened the database already, so this second open must add no line; the
    // expected list has one open sequence.
    SOTADatabaseModule::OpenSOTADatabase();
    EXPECT_TRUE(SOTADatabaseModule::GetSOTA(qs("g/ld-001")).Found);
    EXPECT_FALSE(SOTADatabaseModule::GetSOTA(qs("G/LD-002")).Found);
    // The first lookup shows the code twice: as asked, g/ld-001, and then as stored, G/LD-001,
    // beside the name. The failed one has its own second line instead.
    EXPECT_EQ(since(from), expected({qs("SOTADatabaseModule.Initialize"), qs("SOTADatabaseModule.OpenSOTADatabase"),
                                        qs("version = 2025-11-02"), qs("SOTADatabaseModule.OpenSOTADatabase complete"),
                                        qs("SOTADatabaseModule.GetSOTA, SummitCode = g/ld-001"),
                                        qs("SummitCode = G/LD-001, SummitName = Scafell Pike"),
                                        qs("SOTADatabaseModule.GetSOTA, SummitCode = G/LD-002"),
                                        qs("SummitCode not present in SOTA database")}));
    from = lines().size();
    // The first close ends a real session and the second finds nothing open, yet each writes the
    // same single line.
    SOTADatabaseModule::CloseSOTADatabase();
    SOTADatabaseModule::CloseSOTADatabase();
    EXPECT_EQ(since(from), expected({qs("SOTADatabaseModule.CloseSOTADatabase"),
                                        qs("SOTADatabaseModule.CloseSOTADatabase")}));
    EXPECT_FALSE(SOTADatabaseModule::GetSOTADatabaseOpen());
    // The debug switch is not part of what the fixture's TearDown resets, so the test turns it off
    // itself.
    Common::SetDebug(false);
}

// Up to three digits are padded to four and the prefix is put in upper case: k-1 gives K-0001.
// Four or five digits pass through untouched, lower-case prefix included, if the number fits in 16
// bits: 12345 does, 40000 does not. An empty result means the text was refused, as for a missing
// or second hyphen, no digits, a sign or letter among them, or six digits. The prefix itself may
// be empty.
TEST(POTATags, TypedReferencesNormalised) {
    const struct {
        const char* typed;
        const char* normal;
    } cases[] = {
        {"k-1", "K-0001"},    {"ve-12", "VE-0012"}, {"K-123", "K-0123"}, {" K-1 ", "K-0001"},
        {"K-1234", "K-1234"}, {"K-12345", "K-12345"},
        {"k-1234", "k-1234"}, // four or five digits: as typed
        {"K-40000", ""},      // beyond a 16-bit integer
        {"-12", "-0012"},     // no prefix
        {"K-+1", ""},         {"K-123456", ""},     {"K-12A", ""},       {"K1234", ""},
        {"K-", ""},           {"K1", ""},           {"", ""},            {"US-K-12", ""},
    };
    // The typed text goes into the failure message, since the rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(POTADatabaseModule::NormalizePOTATag(qs(c.typed)), qs(c.normal)) << c.typed;
}

TEST_F(SOTADatabaseTest, AVersionWithoutValueFailsTheOpen) {
    using Row = QMap<QString, Value>;
    const QString path = dir.file(qs("SOTA.mdb"));
    // The Summits table is sound and holds the code looked up below; the one thing amiss is the
    // LastUpdate row, whose Value is empty.
    writeDatabase(path, {TableSpec{qs("Summits"), {textField("Code", 16), textField("Name", 64)}, {qs("Code")},
                                   {Row{{qs("Code"), qs("G/LD-001")}, {qs("Name"), qs("Scafell Pike")}}}},
                         TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {},
                                   {Row{{qs("Name"), qs("LastUpdate")}, {qs("Value"), Value()}}}}});
    testsupport::TempDir log;
    // The log is set up before Initialize, because the error is written during the open that
    // Initialize starts.
    Common::Initialize(log.file(qs("ErrorLog.txt")));
    Common::SaveSetting(qs("Quindle"), qs("SOTADatabase"), qs("SOTADatabasePathname"), path);
    SOTADatabaseModule::Initialize();
    // The failure while reading the version undoes the open as a whole: the module reports itself
    // closed and the lookup finds nothing, though the summit is in the file.
    EXPECT_FALSE(SOTADatabaseModule::GetSOTADatabaseOpen());
    EXPECT_TRUE(SOTADatabaseModule::GetQuindleSupportsSOTA()); // the file is there all the same
    EXPECT_FALSE(SOTADatabaseModule::GetSOTA(qs("G/LD-001")).Found);
    QFile f(Common::ErrorLogPathname());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failure is logged under OpenSOTADatabase, not under Initialize, which called it.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(qs("in module SOTADatabaseModule.OpenSOTADatabase")));
}

} // namespace
