// The subdivision databases: catalogs, per-entity tables for the main and
// Capture windows, finds, validity checks, deleted Japanese cities and ARRL
// sections; against the generated databases and small hand-made ones.
#include "EntityFixture.h"

#include "common/Options.h"
#include "reference/locations/QTHArrays.h"
#include "support/ShippedQTHFile.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

using namespace CorvelModule;
using namespace entitytest;
using dao::FieldType;
using dao::Value;

// Checks answer "NN" to everything while the validity option is off, and one of these tests turns
// it off, so each test starts by turning it on again.
class GeneratedSubdivisions : public GeneratedDatabases {
protected:
    void SetUp() override {
        GeneratedDatabases::SetUp();
        Options::SetEnableSubdivisionInvalidityCheck(true);
    }
};

// Hand-made subdivision databases:
//  291 (USA)   primaries MA, NY, IA; counties MA,Middlesex (Aux ema), MA,Suffolk (no Aux),
//              NY,Kings (NLI), IA,O'Brien (iowa)
//  230         primaries #01 (oblast-free), has secondaries but no rows for #01
//  54          HasOblasts Y, primary AD with oblast 7
//  5           listed, Primary_005 missing
//  167         listed, Primary_167 empty
//  339         deleted cities table
//  100         HasSecondaries "y" (lower case)
//  6           primary AK, listed with secondaries, Secondary_006 missing
class HandMadeSubdivisions : public ::testing::Test {
protected:
    // The order matters: the log, debug mode and end handler must be in place before the databases
    // are opened, because opening can write to the log or end the program. Both files must also be
    // written before OpenSubdivisionDatabases gets their paths.
    void SetUp() override {
        Common::Initialize(dir_.file(qs("ErrorLog.txt")));
        Common::SetDebug(true);
        // Counting replaces a real program end, so a test can let an opening fail, carry on and
        // then look at ends_. The lambda captures this, which is why TearDown has to clear the
        // handler while the fixture still exists.
        Common::SetEndProgramHandler([this] { ++ends_; });
        Options::SetEnableSubdivisionInvalidityCheck(true);
        using Row = QMap<QString, Value>;
        // The catalog of the primary database, one row per entity. The entity rows leave
        // SecondarySubdivision unset; the kind of the secondaries is given in the Secondaries
        // table of the other database.
        auto primaries = [](std::initializer_list<Row> rows) {
            return TableSpec{qs("Primaries"),
                             {typedField("DXCCID", FieldType::Long), typedField("Country", FieldType::Memo),
                              textField("PrimarySubdivision"), textField("HasOblasts", 1), textField("HasSecondaries", 1),
                              textField("SecondarySubdivision")},
                             {qs("DXCCID")},
                             rows};
        };
        // Builds the table of one entity's primaries, its name taken from the module so that the
        // number is padded the way the code under test expects. Numeric codes are stored with a
        // leading "#", as in "#01", and Oblast stays unset except for entity 54.
        auto primary = [](int id, std::initializer_list<Row> rows) {
            return TableSpec{SubdivisionDatabaseModule::GetPrimaryTableName(qint16(id)),
                             {textField("Code", 16), typedField("Name", FieldType::Memo), textField("Oblast", 16)},
                             {qs("Code")},
                             rows};
        };
        auto entity = [](int id, const char* country, const char* kind, const char* oblasts, const char* secondaries) {
            return Row{{qs("DXCCID"), Value(id)},
                       {qs("Country"), qs(country)},
                       {qs("PrimarySubdivision"), qs(kind)},
                       {qs("HasOblasts"), qs(oblasts)},
                       {qs("HasSecondaries"), qs(secondaries)}};
        };
        // Both databases get this same table. Just the version is filled in, and the catalog test
        // reads it back as "9.1".
        TableSpec settings{qs("Settings"),
                           {textField("Version", 32), typedField("Date", FieldType::Date),
                            typedField("SourceFolder", FieldType::Memo)},
                           {},
                           {{{qs("Version"), qs("9.1")}}}};
        // A catalog entry and its table are independent here: entities 5 and 100 are listed
        // without a table, while 167 has a table with no rows. That lets the tests tell a missing
        // table from an empty one.
        writeDatabase(primaryPath(),
                      {settings,
                       primaries({entity(291, "United States", "State", "N", "Y"),
                                  entity(230, "Germany", "Bundesland", "N", "Y"),
                                  entity(54, "European Russia", "Oblast", "Y", "N"),
                                  entity(5, "Aland", "Kunta", "N", "N"), entity(167, "Market Reef", "Kunta", "N", "N"),
                                  entity(339, "Japan", "Prefecture", "N", "Y"), entity(100, "Test", "Area", "N", "y"),
                                  entity(6, "Alaska", "State", "N", "Y")}),
                       primary(291, {{{qs("Code"), qs("NY")}, {qs("Name"), qs("New York")}},
                                     {{qs("Code"), qs("MA")}, {qs("Name"), qs("Massachusetts")}},
                                     {{qs("Code"), qs("IA")}, {qs("Name"), qs("Iowa")}}}),
                       primary(230, {{{qs("Code"), qs("#01")}, {qs("Name"), qs("Eins")}}}),
                       primary(54, {{{qs("Code"), qs("AD")}, {qs("Name"), qs("Adygea")}, {qs("Oblast"), qs("7")}}}),
                       primary(167, {}),
                       primary(339, {{{qs("Code"), qs("#01")}, {qs("Name"), qs("Hokkaido")}}}),
                       primary(6, {{{qs("Code"), qs("AK")}, {qs("Name"), qs("Alaska")}}})});
        // Name simply repeats the code. An empty aux leaves the field out of the row altogether,
        // which makes "MA,Suffolk" a county without a section.
        auto secondaryRow = [](int id, const char* state, const char* code, const char* aux) {
            Row r{{qs("DXCCID"), Value(id)}, {qs("PrimaryCode"), qs(state)}, {qs("Code"), qs(code)},
                  {qs("Name"), qs(code)}};
            if (*aux)
                r.insert(qs("Aux"), qs(aux));
            return r;
        };
        // The rows of all an entity's primaries share one table, so opening the secondaries of one
        // primary means selecting by PrimaryCode. For 291 that is two rows of four for MA and one
        // each for NY and IA.
        auto secondary = [](int id, std::initializer_list<Row> rows) {
            return TableSpec{SubdivisionDatabaseModule::GetSecondaryTableName(qint16(id)),
                             {typedField("DXCCID", FieldType::Long), textField("PrimaryCode", 16),
                              typedField("Name", FieldType::Memo), typedField("Code", FieldType::Memo),
                              typedField("Aux", FieldType::Memo)},
                             {},
                             rows};
        };
        // Entity 6 is catalogued with secondaries but gets no table, and the one row for 230
        // belongs to "#02", leaving "#01" with none. The deletion dates are text fields, so that
        // "not a date" can be stored at all.
        writeDatabase(secondaryPath(),
                      {settings,
                       {qs("Secondaries"),
                        {typedField("DXCCID", FieldType::Long), textField("SecondarySubdivision")},
                        {qs("DXCCID")},
                        {{{qs("DXCCID"), Value(291)}, {qs("SecondarySubdivision"), qs("County")}},
                         {{qs("DXCCID"), Value(230)}, {qs("SecondarySubdivision"), qs("Kreis")}},
                         {{qs("DXCCID"), Value(339)}, {qs("SecondarySubdivision"), qs("City")}},
                         {{qs("DXCCID"), Value(6)}, {qs("SecondarySubdivision"), qs("Borough")}}}},
                       secondary(291, {secondaryRow(291, "MA", "MA,Middlesex", "ema"),
                                       secondaryRow(291, "MA", "MA,Suffolk", ""),
                                       secondaryRow(291, "NY", "NY,Kings", "NLI"),
                                       secondaryRow(291, "IA", "IA,O'Brien", "iowa")}),
                       secondary(230, {secondaryRow(230, "#02", "#0201", "")}),
                       secondary(339, {secondaryRow(339, "#01", "#0101", "")}),
                       {qs("DeletedSecondary_339"),
                        {textField("Code", 16), textField("Name", 32), textField("Date", 20)},
                        {},
                        {{{qs("Code"), qs("0102")}, {qs("Name"), qs("Old")}, {qs("Date"), qs("2005-04-01")}},
                         {{qs("Code"), qs("0103")}, {qs("Name"), qs("Older")}, {qs("Date"), qs("not a date")}}}}});
        OpenSubdivisionDatabases(primaryPath(), secondaryPath());
        // The markers for the open tables and the selectors live outside the fixture, so values
        // set by an earlier test could otherwise be taken for the current state.
        ResetSubdivisionMarkers();
    }
    // The databases are closed here because dir_, which holds their files, is destroyed with the
    // fixture after TearDown has run. The handler goes too, since it points into this object.
    void TearDown() override {
        CloseSubdivisionDatabases();
        Common::SetEndProgramHandler({});
        Common::SetDebug(false);
    }
    QString primaryPath() const { return dir_.file(qs("Primary.mdb")); }
    QString secondaryPath() const { return dir_.file(qs("Secondary.mdb")); }
    // Reads the whole log afresh at each call, so counts taken from it add up over a test. A log
    // that cannot be opened reads as an empty string.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir_;
    testsupport::DialogScript dialogs;
    // How often the program would have ended; it grows over a test and is not reset between two
    // failures.
    int ends_ = 0;
};

// Three digits are a minimum width, not a limit: 6 becomes 006, while 1000 keeps its four digits.
TEST(SubdivisionTableNames, ZeroPaddedToThreeDigits) {
    EXPECT_EQ(SubdivisionDatabaseModule::GetPrimaryTableName(6), qs("Primary_006"));
    EXPECT_EQ(SubdivisionDatabaseModule::GetSecondaryTableName(291), qs("Secondary_291"));
    EXPECT_EQ(SubdivisionDatabaseModule::GetSecondaryTableName(1000), qs("Secondary_1000"));
    EXPECT_EQ(SubdivisionDatabaseModule::GetDeletedSecondaryTableName(339), qs("DeletedSecondary_339"));
}

TEST_F(GeneratedSubdivisions, CatalogsOfTheGeneratedDatabases) {
    EXPECT_EQ(GetPrimarySubdivisionDatabaseVersion(), qs("11.20"));
    EXPECT_EQ(GetSecondarySubdivisionDatabaseVersion(), qs("11.20"));
    EXPECT_TRUE(HasPrimarySubdivisions(291));
    EXPECT_TRUE(HasSecondarySubdivisions(291));
    EXPECT_EQ(PrimarySubdivisionKind(291), qs("state"));
    EXPECT_EQ(SecondarySubdivisionKind(291), qs("county"));
    EXPECT_TRUE(HasPrimarySubdivisions(1));
    EXPECT_FALSE(HasSecondarySubdivisions(1));
    EXPECT_EQ(PrimarySubdivisionKind(339), qs("prefecture"));
    // An entity that is not in the catalog, the number 0 and a number past the arrays all answer
    // false, so callers may ask without checking the range first.
    EXPECT_FALSE(HasPrimarySubdivisions(230));
    EXPECT_FALSE(HasPrimarySubdivisions(0));
    EXPECT_FALSE(HasPrimarySubdivisions(1001));
}

// The Swiss cantons are the primaries of Switzerland, for the main window's
// and the Capture window's selectors alike.
TEST_F(GeneratedSubdivisions, TheCantonsNameSwitzerlandsPrimaries) {
    EXPECT_TRUE(HasPrimarySubdivisions(287));
    EXPECT_FALSE(HasSecondarySubdivisions(287));
    EXPECT_EQ(PrimarySubdivisionKind(287), qs("canton"));
    // The Capture window and the main window each have their own open table, so each find needs
    // the matching open call first: FindCapturePrimary after this one, FindPrimary after
    // OpenSubdivisionPrimary.
    ASSERT_TRUE(OpenCaptureSubdivisionPrimary(287));
    EXPECT_EQ(GetCapturePrimaryRecordset().recordCount(), 26);
    EXPECT_EQ(FindCapturePrimary(SubdivisionCriteria(qs("Code"), qs("GE"))).Name, QString::fromUtf8("Gen\u00e8ve"));
    ASSERT_TRUE(OpenSubdivisionPrimary(287));
    // Codes are compared without regard to case: "zh" finds the canton stored as ZH.
    EXPECT_EQ(FindPrimary(SubdivisionCriteria(qs("Code"), qs("zh"))).Name, QString::fromUtf8("Z\u00fcrich"));
    EXPECT_EQ(CheckSubdivisionInvalidity(287, qs("VS"), QString()), qs("NN"));
    EXPECT_EQ(CheckSubdivisionInvalidity(287, qs("XX"), QString()), qs("YN"));
}

// A check's case: the entity and items, the letters and the stored secondary.
struct ValidityCase {
    int entity;
    const char* primary;
    const char* secondary;
    // Two letters, the first for the primary and the second for the secondary, where Y means
    // invalid. "NY" is thus a good primary with a bad secondary.
    const char* expected;
    // The secondary as the database spells it, or empty when none was given, found or judged.
    const char* capitalized;
};

TEST_F(GeneratedSubdivisions, ValidityOfRealSubdivisions) {
    // Secondary codes are matched whole: "Middlesex" fails for MA because the stored code is
    // "MA,Middlesex". An empty item is not judged, so "XX" alone gives "YN". A bad primary also
    // condemns a secondary given with it, even in Canada, which has none: "ZZ" with "Somewhere"
    // gives "YY", though "Somewhere" alone gives "NN". Japanese codes are entered without the "#"
    // they are stored with, so "01" passes and "#01" does not.
    const ValidityCase cases[] = {
        {291, "MA", "MA,Middlesex", "NN", "MA,Middlesex"},
        {291, "ma", "ma,middlesex", "NN", "MA,Middlesex"},
        {291, "MA", "Middlesex", "NY", ""},
        {291, "MA", "", "NN", ""},
        {291, "XX", "", "YN", ""},
        {291, "XX", "XX,Nowhere", "YY", ""},
        {291, " MA", "", "YN", ""}, // a leading blank never matches
        {291, "", "MA,Middlesex", "NY", ""},
        {1, "", "Somewhere", "NN", ""}, // Canada has no secondary subdivisions
        {1, "ON", "", "NN", ""},
        {1, "ZZ", "Somewhere", "YY", ""},
        {110, "HI", "HI,Maui", "NN", "HI,Maui"},
        {339, "01", "0101", "NN", "0101"}, // stored as #01 and #0101
        {339, "#01", "", "YN", ""},
        {230, "BY", "01", "NN", ""}, // no subdivision lists for Germany
        {0, "MA", "", "NN", ""},
        {-3, "MA", "", "NN", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckSubdivisionInvalidity(qint16(c.entity), qs(c.primary), qs(c.secondary)), qs(c.expected))
            << c.entity << " " << c.primary << " " << c.secondary;
        // The spelling is left behind by the latest check and must be read before the next one.
        // Each check also has to clear it: the third case expects an empty string right after the
        // second has left "MA,Middlesex".
        EXPECT_EQ(GetCorrectlyCapitalizedSecondary(), qs(c.capitalized)) << c.secondary;
    }
    // A run's codes answer alike, twice over (the second time from what the
    // first read), and leave the main window's tables and selectors be.
    ASSERT_TRUE(OpenSubdivisionPrimary(1));
    // Canada and ON serve as tell-tales: most cases below concern other entities, so a check that
    // went through the main window's tables would move these markers.
    SetMainStateComboDXCCID(1);
    SetMainCountyComboState(qs("ON"));
    SubdivisionCodes codes;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases) {
            EXPECT_EQ(codes.CheckSubdivisionInvalidity(qint16(c.entity), qs(c.primary), qs(c.secondary)),
                      qs(c.expected))
                << c.entity << " " << c.primary << " " << c.secondary << " pass " << pass;
            EXPECT_EQ(GetCorrectlyCapitalizedSecondary(), qs(c.capitalized)) << c.secondary;
        }
    EXPECT_EQ(GetOpenSubdivisionPrimaryDXCCID(), 1);
    EXPECT_EQ(GetMainStateComboDXCCID(), 1);
    EXPECT_EQ(GetMainCountyComboState(), qs("ON"));
    // With the option off even "XX" passes and no spelling is left behind. The codes object was
    // made while the option was on and still answers "NN", so the option is read at each check and
    // not kept from the start.
    Options::SetEnableSubdivisionInvalidityCheck(false);
    EXPECT_EQ(CheckSubdivisionInvalidity(291, qs("XX"), qs("XX,Y")), qs("NN"));
    EXPECT_EQ(GetCorrectlyCapitalizedSecondary(), QString());
    EXPECT_EQ(codes.CheckSubdivisionInvalidity(291, qs("XX"), qs("XX,Y")), qs("NN"));
}

TEST_F(GeneratedSubdivisions, ArrlSectionFallbacks) {
    // For these four entities the section follows from the entity number alone: "XX" and "Y" are
    // no real items of Alaska, yet the answer is AK.
    EXPECT_EQ(GetARRLSection(6, qs("XX"), qs("Y"), QString(), false), qs("AK"));
    EXPECT_EQ(GetARRLSection(202, QString(), QString(), QString(), true), qs("PR"));
    EXPECT_EQ(GetARRLSection(110, QString(), QString(), QString(), false), qs("PAC"));
    EXPECT_EQ(GetARRLSection(285, QString(), QString(), QString(), false), qs("VI"));
    // The generated counties carry no ARRL section: the state stands for it.
    EXPECT_EQ(GetARRLSection(291, qs("MA"), qs("MA,Middlesex"), qs("FN42"), false), qs("MA"));
    // The state stands in for an unknown county as well, but some county has to be given: with an
    // empty one, as in the next line, there is no section.
    EXPECT_EQ(GetARRLSection(291, qs("MA"), qs("MA,Nowhere"), QString(), true), qs("MA"));
    EXPECT_EQ(GetARRLSection(291, qs("MA"), QString(), QString(), false), QString());
    EXPECT_EQ(GetARRLSection(291, QString(), qs("MA,Middlesex"), QString(), false), QString());
    // A lower-case state never equals the open state (kept in upper case).
    EXPECT_EQ(GetARRLSection(291, qs("ma"), qs("MA,Middlesex"), QString(), false), QString());
    EXPECT_EQ(GetARRLSection(1, qs("ON"), qs("x"), QString(), false), QString());
    EXPECT_TRUE(HasARRLSection(291));
    EXPECT_TRUE(HasARRLSection(105));
    EXPECT_FALSE(HasARRLSection(1));
}

TEST_F(GeneratedSubdivisions, ArrlSectionFromTheQTHParseUnlessSkipped) {
    const QString target = testsupport::InstallShippedQTHFile();
    // An empty path means the file could not be installed; the sections expected below depend on
    // it.
    ASSERT_FALSE(target.isEmpty());
    InitializeQTHArrays();
    QFile::remove(target);
    // A section the QTH parse gives comes first; skipping the parse goes
    // straight to the county, whose missing section leaves the state.
    EXPECT_EQ(GetARRLSection(291, qs("MD"), qs("MD,Howard"), QString(), false), qs("MDC"));
    // With the parse skipped, MD and "MD,Howard" fall through to the state: "MD" instead of the
    // "MDC" that the parse gives.
    EXPECT_EQ(GetARRLSection(291, qs("MD"), qs("MD,Howard"), QString(), true), qs("MD"));
    // The parse accepts a lower-case state and needs no county, unlike the fallback through the
    // county table.
    EXPECT_EQ(GetARRLSection(291, qs("md"), QString(), QString(), false), qs("MDC"));
    // Canada takes a section from the parse, yet has no section item.
    EXPECT_EQ(GetARRLSection(1, qs("SK"), QString(), QString(), false), qs("SK"));
    // Canada has no county table to fall back on, so without the parse nothing is left.
    EXPECT_EQ(GetARRLSection(1, qs("SK"), QString(), QString(), true), QString());
    EXPECT_FALSE(HasARRLSection(1));
    // The loaded arrays outlive the test and would change the sections that later tests get, so
    // they are emptied again.
    ResetQTHArraysState();
}

TEST_F(HandMadeSubdivisions, CatalogRulesAndMainTables) {
    EXPECT_EQ(GetPrimarySubdivisionDatabaseVersion(), qs("9.1"));
    EXPECT_FALSE(HasSecondarySubdivisions(100)); // "y" is not "Y"
    // The catalog holds "Bundesland"; kinds are handed out in lower case.
    EXPECT_EQ(PrimarySubdivisionKind(230), qs("bundesland"));

    EXPECT_FALSE(OpenSubdivisionPrimary(0));
    EXPECT_FALSE(OpenCaptureSubdivisionPrimary(0));
    ASSERT_TRUE(OpenSubdivisionPrimary(291));
    EXPECT_EQ(GetOpenSubdivisionPrimaryDXCCID(), 291);
    EXPECT_EQ(GetPrimaryCountryName(), qs("United States"));
    // Opening a table does not mark the state list as filled for that entity. The marker is
    // separate and stays at -1 until it is set.
    EXPECT_EQ(GetMainStateComboDXCCID(), -1);
    SetMainStateComboDXCCID(291);
    EXPECT_EQ(FindPrimary(SubdivisionCriteria(qs("Code"), qs("ma"))).Name, qs("Massachusetts"));

    // Oblasts: the oblast list and label shown on both selector windows.
    ASSERT_TRUE(OpenSubdivisionPrimary(54));
    // Nothing here has filled the selector; opening a table is enough to load it, because the
    // oblast controls are shown or hidden at that point.
    EXPECT_TRUE(mainSubdivisionSelector().isLoaded());
    EXPECT_TRUE(mainSubdivisionSelector().OblastCombo.visible());
    EXPECT_TRUE(captureSubdivisionSelector().OblastLabel.visible());
    // A find also takes a ready-made criteria string, not just one built by SubdivisionCriteria.
    const PrimarySubdivisionRecord ad = FindPrimary(qs("Code = 'AD'"));
    EXPECT_EQ(ad.Oblast, qs("7"));
    EXPECT_EQ(ad.Name, qs("Adygea"));
    // Going back to an entity without oblasts must hide the list again, or it would stay on view
    // from entity 54.
    ASSERT_TRUE(OpenSubdivisionPrimary(291));
    EXPECT_FALSE(mainSubdivisionSelector().OblastCombo.visible());

    // A missing table: debug line, the released table is not taken for open.
    SetMainStateComboDXCCID(291);
    EXPECT_FALSE(OpenSubdivisionPrimary(5));
    EXPECT_TRUE(errorLog().contains(qs("CorvelModule.OpenSubdivisionPrimary missing table Primary_005")));
    EXPECT_FALSE(GetMainPrimaryRecordset().isOpen());
    // Both markers drop to -1 although 291 was open before. If they kept 291, a later request for
    // it could be taken as already met while no table is open.
    EXPECT_EQ(GetOpenSubdivisionPrimaryDXCCID(), -1);
    EXPECT_EQ(GetMainStateComboDXCCID(), -1);
    // With no table open a find gives back an empty record, so callers test the Code field.
    EXPECT_EQ(FindPrimary(qs("Code = 'MA'")).Code, QString());
    // An empty table.
    EXPECT_FALSE(OpenSubdivisionPrimary(167));
    // False here means no rows, not a failure: the table is open and can be asked for its count.
    // After a missing table it is closed.
    EXPECT_TRUE(GetMainPrimaryRecordset().isOpen());
    EXPECT_EQ(GetMainPrimaryRecordset().recordCount(), 0);
    // Beyond the arrays: reported.
    EXPECT_FALSE(OpenSubdivisionPrimary(1001));
    EXPECT_TRUE(errorLog().contains(qs("CorvelModule.OpenSubdivisionPrimary theDXCC = 1001")));
    // A missing table, an empty one and a number out of range are all survivable; a database that
    // cannot be opened is what ends the program.
    EXPECT_EQ(ends_, 0);
}

TEST_F(HandMadeSubdivisions, SecondaryRowsOfOnePrimaryCode) {
    ASSERT_TRUE(OpenSubdivisionSecondary(291, qs("ma")));
    // The code is kept in upper case, so "ma" is remembered as "MA". Comparisons with this marker
    // are exact, which is why a lower-case state gets no section.
    EXPECT_EQ(GetOpenSubdivisionSecondaryStateD(), qs("MA"));
    EXPECT_EQ(GetMainSecondaryRecordset().recordCount(), 2);
    EXPECT_EQ(FindSecondary(SubdivisionCriteria(qs("Code"), qs("ma,middlesex"))).Aux, qs("ema"));
    // "NY,Kings" is in the same table, but the search covers just the rows opened for MA.
    EXPECT_EQ(FindSecondary(SubdivisionCriteria(qs("Code"), qs("NY,Kings"))).Code, QString());
    SetMainCountyComboState(qs("MA"));

    // An apostrophe in the primary code is part of the value, never of the criteria.
    EXPECT_FALSE(OpenSubdivisionSecondary(291, qs("MA' OR 'A'='A")));
    // Put into the criteria as plain text, this value would make the condition true for other
    // rows. Taken as a value it equals no primary code, so no row comes back.
    EXPECT_EQ(GetMainSecondaryRecordset().recordCount(), 0);
    // The requested code is remembered even when it has no rows, while the county list's marker is
    // cleared, since that list still belonged to MA.
    EXPECT_EQ(GetOpenSubdivisionSecondaryStateD(), qs("MA' OR 'A'='A"));
    EXPECT_EQ(GetMainCountyComboState(), QString());
    ASSERT_TRUE(OpenSubdivisionSecondary(291, qs("IA")));
    EXPECT_EQ(FindSecondary(SubdivisionCriteria(qs("Code"), qs("IA,O'Brien"))).Aux, qs("iowa"));

    // A numeric primary code is looked for with its "#"; no rows for it.
    EXPECT_FALSE(OpenSubdivisionSecondary(230, qs("01")));
    EXPECT_TRUE(OpenCaptureSubdivisionSecondary(230, qs("01"))); // the table has rows
    // The two open calls answer different questions. The main one says whether the given primary
    // has rows; the Capture one says whether the table has any, so it can return true with an
    // empty recordset.
    EXPECT_EQ(GetCaptureSecondaryRecordset().recordCount(), 0);
    EXPECT_TRUE(OpenCaptureSubdivisionSecondary(230, qs("02")));
    // "02" was turned into "#02" to select the rows, but the string given to a find is used as it
    // stands and needs its "#".
    EXPECT_EQ(FindCaptureSecondary(qs("Code = '#0201'")).Code, qs("#0201"));
    EXPECT_FALSE(OpenSubdivisionSecondary(291, QString()));
    EXPECT_FALSE(OpenSubdivisionSecondary(54, qs("AD"))); // no secondary subdivisions
    EXPECT_TRUE(OpenCaptureSubdivisionPrimary(230));
    EXPECT_EQ(FindCapturePrimary(qs("Code = '#01'")).Name, qs("Eins"));
    // Searches that cannot run: reported, except by FindSecondary.
    CloseSubdivisionDatabases();
    EXPECT_EQ(FindSecondary(qs("Code = 'x'")).Code, QString());
    EXPECT_FALSE(errorLog().contains(qs("CorvelModule.FindSecondary")));
    EXPECT_EQ(FindCapturePrimary(qs("Code = 'x'")).Code, QString());
    EXPECT_TRUE(errorLog().contains(qs("CorvelModule.FindCapturePrimary")));
}

TEST_F(HandMadeSubdivisions, ValidityRulesAndArrlSectionFromTheCountysAux) {
    // The secondary is looked for among the given primary's rows alone, so "MA,Suffolk" is invalid
    // under NY. For Japan "0101" is matched against the stored "#0101" and its spelling comes back
    // without the "#", while an entered "#0101" is not found.
    const ValidityCase cases[] = {
        {230, "01", "", "NN", ""},
        {230, "#01", "", "YN", ""},
        {230, "01", "0101", "NN", ""}, // a valid primary without secondary rows: nothing to judge
        {167, "X", "", "NN", ""},      // empty table
        {5, "X", "Y", "NN", ""},       // missing table
        {1001, "X", "", "NN", ""},     // reported
        {291, "ma", "MA,SUFFOLK", "NN", "MA,Suffolk"},
        {291, "NY", "MA,Suffolk", "NY", ""},
        {291, "IA", "ia,o'brien", "NN", "IA,O'Brien"},
        {291, "MA' OR 'A'='A", "MA,Suffolk", "YY", ""},
        {339, "01", "0101", "NN", "0101"},
        {339, "01", "#0101", "NY", ""},
        {6, "AK", "AK,Nome", "NN", ""}, // catalogued, its secondary table missing: reported
        {6, "AK", "", "NN", ""},
    };
    // The module's check, then the run's codes: the same answers, the same
    // failures reported.
    SubdivisionCodes codes;
    // Four numbers in the end: after each pass, the failures logged so far under each of the two
    // names.
    QList<qsizetype> reported;
    for (const bool byCodes : {false, true}) {
        for (const auto& c : cases) {
            const qint16 entity = qint16(c.entity);
            EXPECT_EQ(byCodes ? codes.CheckSubdivisionInvalidity(entity, qs(c.primary), qs(c.secondary))
                              : CheckSubdivisionInvalidity(entity, qs(c.primary), qs(c.secondary)),
                      qs(c.expected))
                << c.entity << " " << c.primary << " " << c.secondary << (byCodes ? " by the run's codes" : "");
            EXPECT_EQ(GetCorrectlyCapitalizedSecondary(), qs(c.capitalized)) << c.secondary;
        }
        reported << errorLog().count(qs("in module CorvelModule.CheckSubdivisionInvalidity"))
                 << errorLog().count(qs("in module CorvelModule.OpenSubdivisionSecondary"));
    }
    // In one pass entity 1001 is reported once by the check and entity 6 once by the opening of
    // its secondaries. "AK" with no secondary adds nothing, because the table is not needed then.
    // The log is never emptied, so the second pass brings both counts to 2.
    EXPECT_EQ(reported, (QList<qsizetype>{1, 1, 2, 2}));

    // The section is the county's Aux in upper case: "ema" gives "EMA". Suffolk has no Aux, and
    // "NY,Kings" is not among the rows of MA, so both give the state. A lower-case state or an
    // empty county gives nothing.
    const struct {
        const char* state;
        const char* county;
        const char* section;
    } sections[] = {
        {"MA", "MA,Middlesex", "EMA"}, {"MA", "ma,middlesex", "EMA"}, {"MA", "MA,Suffolk", "MA"},
        {"NY", "NY,Kings", "NLI"},     {"IA", "IA,O'Brien", "IOWA"},  {"MA", "NY,Kings", "MA"},
        {"ma", "MA,Middlesex", ""},    {"MA", "", ""},
    };
    for (const bool byCodes : {false, true})
        for (const auto& c : sections)
            EXPECT_EQ(byCodes ? codes.GetARRLSection(291, qs(c.state), qs(c.county), QString(), false)
                              : GetARRLSection(291, qs(c.state), qs(c.county), QString(), false),
                      qs(c.section))
                << c.state << " " << c.county << (byCodes ? " by the run's codes" : "");
}

TEST_F(HandMadeSubdivisions, DeletedJapaneseCities) {
    // The answer is 1 for a city already deleted on the given date, 0 for a current one and -1
    // when there is no table to ask. The dates matter for Japan alone: the same code under 291 is
    // 0.
    EXPECT_EQ(IsInvalidSecondarySubdivision(291, qs("0102"), qs("2010-01-01")), 0);
    EXPECT_EQ(IsInvalidSecondarySubdivision(339, qs("0102"), qs("2005-04-01 23:59:00")), 1);
    // The day of deletion itself already counts as deleted, whatever the time: 2005-04-01 gives 1,
    // and the last second of the day before still gives 0.
    EXPECT_EQ(IsInvalidSecondarySubdivision(339, qs("0102"), qs("2005-04-01")), 1);
    EXPECT_EQ(IsInvalidSecondarySubdivision(339, qs("0102"), qs("2005-03-31 23:59:59")), 0);
    EXPECT_EQ(IsInvalidSecondarySubdivision(339, qs("0101"), qs("2010-01-01")), 0);
    EXPECT_EQ(IsInvalidSecondarySubdivision(339, qs("0102' OR 'A'='A"), qs("2010-01-01")), 0);
    // The quoted text matched no stored code, so the lookup selected no rows at all.
    EXPECT_EQ(GetDeletedSecondaryRecordset().recordCount(), 0);
    // A deletion date that is no date: reported, counted as current.
    EXPECT_EQ(IsInvalidSecondarySubdivision(339, qs("0103"), qs("2010-01-01")), 0);
    EXPECT_TRUE(errorLog().contains(qs("in module CorvelModule.IsInvalidSecondarySubdivision")));
}

TEST_F(GeneratedSubdivisions, NoDeletedCitiesTableGivesMinusOne) {
    // Japan is in the catalog here but has no table of deleted cities, and -1 keeps that apart
    // from a city known to be current.
    EXPECT_EQ(IsInvalidSecondarySubdivision(339, qs("0101"), qs("2010-01-01")), -1);
}

TEST_F(HandMadeSubdivisions, AMissingDatabaseEndsTheProgram) {
    // The answer has to be queued before the call, because the message box comes up while the
    // databases are being opened. The second failure needs an answer of its own.
    dialogs.answerMsgBox(platform::vbOK);
    OpenSubdivisionDatabases(dir_.file(qs("Missing.mdb")), secondaryPath());
    // The handler returns instead of ending anything, so the test goes on after the failed
    // opening.
    EXPECT_EQ(ends_, 1);
    // The text is compared up to the dash, as what follows it is not fixed by the test.
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(qs("Terminating: unable to open Subdivision database in ") +
                                                        dir_.file(qs("Missing.mdb")) + qs(" - ")));
    dialogs.answerMsgBox(platform::vbOK);
    OpenSubdivisionDatabases(primaryPath(), dir_.file(qs("Missing.mdb")));
    // The primary database opens this time, so the failure comes from the second one, with its own
    // message and one more end.
    EXPECT_EQ(ends_, 2);
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(
        qs("Terminating: unable to open Secondary Subdivision database in ")));
}

TEST_F(HandMadeSubdivisions, OblastNumbersAreListedWithThreeDigits) {
    ASSERT_TRUE(OpenSubdivisionPrimary(54));
    // The lists are filled from the table that is open, so it has to be opened first.
    InitializeMainSubdivisionPrimarySelector();
    // The padding is done when the list is filled: the record itself still holds "7". Index 1 is
    // the table's single row, in both lists.
    EXPECT_EQ(mainSubdivisionSelector().OblastCombo.list(1), qs("007"));
    EXPECT_EQ(mainSubdivisionSelector().PrimaryNameCombo.list(1), qs("Adygea"));
}
