// The corrections of the US callsign-grid and RDA databases to a callsign's
// resolution, the rules of those databases, and an inconsistent entity
// database.
#include "EntityFixture.h"

#include "FakeCaptureItems.h"
#include "common/LocaleText.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/subdivisions/CaptureRDA.h"
#include "reference/locations/LocationDatabases.h"

#include <QDir>

using namespace CorvelModule;
using namespace entitytest;
using dao::FieldType;
using dao::Value;

namespace overridetest {

using Row = QMap<QString, Value>;

// A null lastUpdate leaves the LastUpdate row out. The unrelated Other row comes first, so a
// reader that took the first row instead of searching by name would return "x" and fail the
// version checks.
TableSpec settingsTable(const char* lastUpdate) {
    TableSpec t{qs("Settings"), {textField("Name"), textField("Value")}, {}, {}};
    t.rows.push_back({{qs("Name"), qs("Other")}, {qs("Value"), qs("x")}});
    if (lastUpdate)
        t.rows.push_back({{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs(lastUpdate)}});
    return t;
}

// USAP.mdb: callsigns with their grid and state, and the states' location rows.
void writeCallGrid(const QString& folder) {
    auto call = [](const char* c, const char* grid, const char* state) {
        return Row{{qs("Callsign"), qs(c)}, {qs("Grid"), qs(grid)}, {qs("State"), qs(state)}};
    };
    // DXCC and LOCATION stay blank in each row, so the prefix KL7 expected for an AK callsign
    // cannot come from here, and the location expected for it is empty.
    auto info = [](const char* state, const char* cont, const char* cq, const char* itu) {
        return Row{{qs("STATE"), qs(state)}, {qs("DXCC"), qs("")},   {qs("LOCATION"), qs("")},
                   {qs("CONT"), qs(cont)},   {qs("CQ"), qs(cq)},   {qs("ITU"), qs(itu)},
                   {qs("IOTA"), qs("")},     {qs("TIME"), Value(-9.0)}, {qs("SEARCH"), qs("")},
                   {qs("MAP"), qs("")}};
    };
    // Info has rows for AK and MD alone. K2DC therefore gets its location data only if DC is
    // turned into MD first, while K4XX names a state, ZZ, that finds no row at all.
    writeDatabase(folder + qs("/USAP.mdb"),
                  {{qs("CallGrid"),
                    {textField("Callsign", 16), textField("Grid", 8), textField("State", 2)},
                    {qs("Callsign")},
                    {call("W1AW", "BP51", "AK"), call("K2DC", "FM18", "DC"), call("K3AP", "FM19", "AP"),
                     call("K4XX", "EM73", "ZZ")},
                    qs("CallIndex")},
                   {qs("Info"),
                    {textField("STATE", 2), textField("DXCC"), textField("LOCATION"), textField("CONT", 2),
                     textField("CQ", 4), textField("ITU", 4), textField("IOTA", 8), typedField("TIME", FieldType::Double),
                     textField("SEARCH"), textField("MAP")},
                    {qs("STATE")},
                    {info("AK", "NA", "1", "1"), info("MD", "NA", "5", "8")},
                    qs("InfoIndex")},
                   settingsTable("2024-01-31")});
}

// The RDA database: callsigns with plain or dated district entries, and oblasts.
void writeRda(const QString& path) {
    auto call = [](const char* c, const char* rda) { return Row{{qs("Callsign"), qs(c)}, {qs("RDA"), qs(rda)}}; };
    // Continent, ITU zone and time are the same for each oblast. The parameters are the values
    // that the tests tell apart.
    auto oblast = [](const char* code, const char* id, const char* prefix, const char* name, const char* cq) {
        return Row{{qs("Oblast"), qs(code)}, {qs("DXCCID"), qs(id)}, {qs("DXCCPrefix"), qs(prefix)},
                   {qs("Name"), qs(name)},   {qs("Cont"), qs("EU")},  {qs("CQ"), qs(cq)},
                   {qs("ITU"), qs("29")},    {qs("Time"), qs("-3")},  {qs("Map"), qs("x")},
                   {qs("Search"), qs("x")}};
    };
    // Each callsign stands for one form of entry: plain codes, a code of four characters (UA3BAD),
    // one dated entry, two overlapping ones with different or equal codes, and an entry with one
    // date instead of two (UA3BROKE). RDAOblasts has a row for MO but none for AR, so what is
    // reported for AR-32 has to come from elsewhere.
    writeDatabase(path,
                  {{qs("RDACallsigns"),
                    {textField("Callsign", 16), typedField("RDA", FieldType::Memo)},
                    {qs("Callsign")},
                    {call("UA3ABC", "MO-12"), call("UA9XYZ", "AR-32"), call("UA3BAD", "MO-1"),
                     call("UK8ABC", "<1990-01-01,1995-01-01,MO-01>"),
                     call("UA3TWO", "<2000-01-01,2010-01-01,MO-01><2005-01-01,2020-01-01,MO-02>"),
                     call("UA3SAME", "<2000-01-01,2010-01-01,MO-01><2005-01-01,2020-01-01,MO-01>"),
                     call("UA3END", "<2000-01-01,2010-01-01,MO-03>"), call("UA3BROKE", "<2000-01-01,MO-03>")}},
                   {qs("RDAOblasts"),
                    {textField("Oblast", 2), textField("DXCCID"), textField("DXCCPrefix"), textField("Name"),
                     textField("Cont", 2), textField("CQ"), textField("ITU"), textField("Time"), textField("Map"),
                     textField("Search")},
                    {qs("Oblast")},
                    {oblast("MO", "54", "UA", "Moscow oblast", "16")}},
                   settingsTable("2023-12-01")});
}

} // namespace overridetest

// The generated entity database with a call-grid and an RDA database beside
// it and a log whose Progress table names the entities.
class LookupOverrides : public GeneratedDatabases {
protected:
    // Each database file must be written before the call that opens it, and the base fixture goes
    // first because the entity database has to be there for the lookups.
    void SetUp() override {
        GeneratedDatabases::SetUp();
        overridetest::writeCallGrid(dir_.path());
        CallGridDatabaseModule::OpenCallGridDatabase(dir_.path());
        overridetest::writeRda(dir_.file(qs("RDA.mdb")));
        // Initialize takes no path, so the pathname has to be in the settings before it runs.
        Common::SaveSetting(qs("Quindle"), qs("RDADatabase"), qs("RDADatabasePathname"), dir_.file(qs("RDA.mdb")));
        RDADatabaseModule::Initialize();
        // Only the two entities that the call-grid tests report are listed: 6 gives KL7 and 291
        // gives K.
        writeDatabase(dir_.file(qs("Log.mdb")),
                      {{qs("Progress"),
                        {textField("CountryCode", 3), textField("Prefix", 6)},
                        {},
                        {{{qs("CountryCode"), qs("6")}, {qs("Prefix"), qs("KL7")}},
                         {{qs("CountryCode"), qs("291")}, {qs("Prefix"), qs("K")}}}}});
        log_ = dao::Engine::instance().openDatabase(dir_.file(qs("Log.mdb")));
        // The recordset is handed over to shared state outside the fixture, so TearDown has to
        // take it back before the log closes.
        SetProgressRecordset(log_.openRecordset(qs("Progress")));
    }
    // Undoes SetUp so that no module state, setting or recordset reaches the next test. The
    // recordset is closed and replaced with an empty one while log_ is still open, and the base
    // fixture is torn down last.
    void TearDown() override {
        CallGridDatabaseModule::ResetCallGridDatabaseState();
        RDADatabaseModule::ResetRDADatabaseState();
        Common::SaveSetting(qs("Quindle"), qs("RDADatabase"), qs("RDADatabasePathname"), QString());
        GetProgressRecordset().close();
        SetProgressRecordset(dao::Recordset());
        log_.close();
        GeneratedDatabases::TearDown();
    }

    // Declared before log_ and so destroyed after it: the folder object outlives the database
    // object whose file it holds.
    testsupport::TempDir dir_;
    dao::Database log_;
};

TEST_F(LookupOverrides, AUSCallsignKnownToTheCallGridDatabase) {
    // Stops here if the database did not open, since each expectation below would then fail for
    // that one reason.
    ASSERT_TRUE(CallGridDatabaseModule::Opened());
    EXPECT_EQ(CallGridDatabaseModule::GetLastUpdate(), qs("2024-01-31"));
    // An Alaskan station with a mainland call is reported as Alaska.
    Lookup(qs("W1AW"));
    Result r = result();
    EXPECT_EQ(r.DXCCID, qs("6"));
    EXPECT_EQ(r.DXCCPrefix, qs("KL7"));
    EXPECT_EQ(r.Cont, qs("NA"));
    EXPECT_EQ(r.CQ, qs("1"));
    EXPECT_EQ(r.Grid, qs("BP51"));
    EXPECT_EQ(r.GridSource, qs("USAP"));
    EXPECT_EQ(r.Primary, qs("AK"));
    // The state was found, so its blank LOCATION stands and the entity's name is not put in its
    // place. Compare K4XX below, where no state row is found and the name does appear.
    EXPECT_EQ(r.Location, QString());
    // DC is taken as Maryland.
    Lookup(qs("K2DC"));
    EXPECT_EQ(result().DXCCID, qs("291"));
    EXPECT_EQ(result().Primary, qs("MD"));
    // Not as a whole callsign (a substituted call area): no call-grid data.
    Lookup(qs("W1AW/1"));
    r = result();
    EXPECT_EQ(r.DXCCID, qs("291"));
    EXPECT_EQ(r.Grid, QString());
    EXPECT_EQ(r.Location, qs("United States"));
    // Armed forces postal codes are not states.
    Lookup(qs("K3AP"));
    EXPECT_EQ(result().Grid, QString());
    EXPECT_EQ(result().Location, qs("United States"));
    // A state without a location row keeps the grid; the location step follows.
    Lookup(qs("K4XX"));
    r = result();
    EXPECT_EQ(r.Grid, qs("EM73"));
    EXPECT_EQ(r.GridSource, qs("USAP"));
    // ZZ itself is not passed on as the primary subdivision, although the grid from the same
    // CallGrid row is kept.
    EXPECT_EQ(r.Primary, QString());
    EXPECT_EQ(r.Location, qs("United States"));
}

TEST_F(LookupOverrides, ARussianCallsignInTheRDADatabase) {
    ASSERT_TRUE(RDADatabaseModule::GetRDADatabaseOpen());
    EXPECT_EQ(RDADatabaseModule::GetDatabaseVersion(), qs("2023-12-01"));
    Lookup(qs("UA3ABC"));
    Result r = result();
    // The chain is UA3ABC to MO-12 in RDACallsigns, then the first two letters, MO, to the
    // RDAOblasts row, which supplies entity 54, the name and CQ zone 16.
    EXPECT_EQ(r.DXCCID, qs("54"));
    EXPECT_EQ(r.DXCCPrefix, qs("UA"));
    EXPECT_EQ(r.Primary, qs("MO"));
    EXPECT_EQ(r.Secondary, qs("MO-12"));
    EXPECT_EQ(r.Location, qs("Moscow oblast"));
    EXPECT_EQ(r.CQ, qs("16"));
    // A district of another entity switches the entity.
    Lookup(qs("UA9XYZ"));
    r = result();
    // AR-32 belongs to entity 61, although the callsign starts with UA9. The RDA tables have no
    // IOTA column and no AR row, so the island reference and the name below do not come from them.
    EXPECT_EQ(r.DXCCID, qs("61"));
    EXPECT_EQ(r.DXCCPrefix, qs("R1F"));
    EXPECT_EQ(r.IOTA, qs("EU-019"));
    EXPECT_EQ(r.Location, qs("Franz Josef Land"));
    // An entry that is not five characters is ignored.
    Lookup(qs("UA3BAD"));
    EXPECT_EQ(result().Secondary, QString());
    EXPECT_EQ(result().Location, qs("European Russia"));
    // A former USSR entity only before 1994, and the dated entry of the QSO date.
    Lookup(qs("UK8ABC"), false, qs("1993-06-01"));
    // Both dates tried for UK8ABC lie inside its entry of 1990 to 1995, so the entry alone would
    // give MO-01 twice. The 1994 limit on the entity makes the difference.
    EXPECT_EQ(result().DXCCID, qs("54"));
    EXPECT_EQ(result().Secondary, qs("MO-01"));
    Lookup(qs("UK8ABC"), false, qs("1994-06-01"));
    EXPECT_EQ(result().DXCCID, qs("292"));
    EXPECT_EQ(result().Secondary, QString());
}

TEST_F(LookupOverrides, DatedDistrictEntries) {
    // Turns text into a date value counted in days, with the time of day as the fraction, so 12:00
    // adds 0.5.
    auto at = [](const char* date) {
        double d = 0;
        Common::LocaleTextToDate(qs(date), d);
        return d;
    };
    using RDADatabaseModule::GetRDA;
    EXPECT_EQ(GetRDA(qs("UA3ABC"), at("1900-01-01")), qs("MO-12")); // plain: at every date
    EXPECT_EQ(GetRDA(qs("UA3TWO"), at("2003-01-01")), qs("MO-01"));
    // 2007 lies in both ranges, 2000 to 2010 and 2005 to 2020. With MO-01 and MO-02 there is no
    // single answer, so the result is empty; for UA3SAME both ranges give MO-01 and the overlap
    // does no harm.
    EXPECT_EQ(GetRDA(qs("UA3TWO"), at("2007-01-01")), QString()); // two different codes
    EXPECT_EQ(GetRDA(qs("UA3SAME"), at("2007-01-01")), qs("MO-01"));
    EXPECT_EQ(GetRDA(qs("UA3END"), at("2000-01-01")), qs("MO-03")); // the start is inside
    EXPECT_EQ(GetRDA(qs("UA3END"), at("2010-01-01")), qs("MO-03")); // the end is inside
    EXPECT_EQ(GetRDA(qs("UA3END"), at("2010-01-01 12:00")), QString()); // later on the end day is not
    EXPECT_EQ(GetRDA(qs("UA3END"), at("2010-01-02")), QString());
    EXPECT_EQ(GetRDA(qs("UA3END"), at("2021-01-01")), QString());
    EXPECT_EQ(GetRDA(qs("NOBODY"), at("2021-01-01")), QString());
    // A malformed entry gives an empty result to the caller and a line in the error log, so a bad
    // row does not stop a lookup.
    EXPECT_EQ(GetRDA(qs("UA3BROKE"), at("2005-01-01")), QString());
    EXPECT_TRUE(errorLog().contains(qs("in module RDADatabaseModule.GetRDA")));

    using RDADatabaseModule::AppropriateDXCCID;
    EXPECT_TRUE(AppropriateDXCCID(54, QString()));
    // With no date, entity 288 is refused, just as it is for a date from 1994 on, while 54 needs
    // no date at all.
    EXPECT_FALSE(AppropriateDXCCID(288, QString()));
    EXPECT_TRUE(AppropriateDXCCID(288, qs("1993-12-31 23:59")));
    EXPECT_FALSE(AppropriateDXCCID(288, qs("1994-01-01 00:00")));
    // Entity 151 has its own limit: 2012-02-15 is the last day accepted, long after the end of
    // 1993 that applies to 288.
    EXPECT_TRUE(AppropriateDXCCID(151, qs("2012-02-15")));
    EXPECT_FALSE(AppropriateDXCCID(151, qs("2012-02-16")));
    // An early date does not help an entity outside the accepted set.
    EXPECT_FALSE(AppropriateDXCCID(291, qs("1980-01-01")));
    // At a date value, as at the text of its day.
    const double lastMs = 0.0004 / 86400; // rounds to the next day
    for (const auto& [entity, date] :
         {std::pair{288, at("1993-12-31 23:59:59")}, {288, at("1994-01-01 00:00")}, {288, at("1994-01-01") - lastMs},
          {151, at("2012-02-16") - lastMs}, {151, at("2012-02-16") - 2 * lastMs}, {151, at("2012-02-16 12:00")},
          {54, at("2030-01-01")}, {291, at("1980-01-01")}, {15, 0.0}}) {
        // The two forms are compared with each other and not with a fixed answer, so this holds
        // the date-value form to whatever the text form decides, above all within a millisecond of
        // a limit.
        EXPECT_EQ(AppropriateDXCCID(static_cast<qint16>(entity), date),
                  AppropriateDXCCID(static_cast<qint16>(entity), Common::ISODate(date)))
            << entity << " " << Common::ISODate(date).toStdString();
    }

    using RDADatabaseModule::OblastDXCCID;
    // In AR the district number decides: 32 gives entity 61 and 01 gives 54. The other codes here
    // show that case is ignored, that two letters without a district are enough, and that a code
    // too short or unknown gives 0.
    EXPECT_EQ(OblastDXCCID(qs("AR-32")), 61);
    EXPECT_EQ(OblastDXCCID(qs("AR-01")), 54);
    EXPECT_EQ(OblastDXCCID(qs("ka-01")), 126);
    EXPECT_EQ(OblastDXCCID(qs("NS")), 15);
    EXPECT_EQ(OblastDXCCID(qs("A")), 0);
    EXPECT_EQ(OblastDXCCID(qs("QQ-01")), 0);
    // MO has a row, but the four-character code is refused before that can matter. AR-32 is found
    // without any row, and AR-33, with neither a row nor special treatment, is not.
    EXPECT_FALSE(RDADatabaseModule::GetOblastLocationInfo(qs("MO-1")).Found);
    EXPECT_TRUE(RDADatabaseModule::GetOblastLocationInfo(qs("AR-32")).Found);
    EXPECT_FALSE(RDADatabaseModule::GetOblastLocationInfo(qs("AR-33")).Found);
}

TEST(CallGridRules, StatesToEntities) {
    using CallGridDatabaseModule::StateToEntity;
    EXPECT_EQ(StateToEntity(qs("dc")), 291);
    EXPECT_EQ(StateToEntity(qs("tx")), 291);
    EXPECT_EQ(StateToEntity(qs("AK")), 6);
    // -1 marks a postal code of the armed forces and 0 an empty or unknown one, so callers can
    // tell the two apart. The text is not trimmed: " TX" with a leading space is unknown.
    EXPECT_EQ(StateToEntity(qs("AE")), -1);
    EXPECT_EQ(StateToEntity(QString()), 0);
    EXPECT_EQ(StateToEntity(qs(" TX")), 0);
    EXPECT_EQ(StateToEntity(qs("XX")), 0);
    EXPECT_TRUE(CallGridDatabaseModule::AppropriateEntity(134));
    EXPECT_FALSE(CallGridDatabaseModule::AppropriateEntity(1));
}

// An entity database whose Prefix table names an entity or a location that
// is missing: the error log says so; a missing entity leaves its prefix and
// no entity number, a missing location the entity without zones.
class InconsistentEntityDatabase : public ::testing::Test {
protected:
    // The error log is pointed into the test's own folder first, so that messages from opening the
    // database and from the lookups all land where errorLog() reads.
    void SetUp() override {
        Common::Initialize(dir_.file(qs("ErrorLog.txt")));
        auto prefix = [](const char* p, const char* entity, const char* location) {
            return QMap<QString, Value>{{qs("Prefix"), qs(p)}, {qs("DXCCPrefix"), qs(entity)},
                                        {qs("Location"), qs(location)}};
        };
        // XX leads to entity ZZ, which has no DXCC row. Y1 has its entity, but both its Prefix row
        // and its PrimeLocation name Gone, and the Location table is empty, so a lookup by
        // callsign and one by prefix both end at a missing location.
        writeDatabase(dir_.file(qs("DXCC.mdb")),
                      {{qs("DXCC"),
                        {textField("DXCCPrefix", 6), typedField("CountryCode", FieldType::Integer),
                         textField("DXCCName"), typedField("EndDate", FieldType::Date), textField("PrimeLocation")},
                        {qs("DXCCPrefix")},
                        {{{qs("DXCCPrefix"), qs("Y1")}, {qs("CountryCode"), Value(qint16(900))},
                          {qs("DXCCName"), qs("Y Land")}, {qs("PrimeLocation"), qs("Gone")}}}},
                       {qs("Prefix"),
                        {textField("Prefix"), textField("DXCCPrefix"), textField("Location")},
                        {qs("Prefix")},
                        {prefix("XX", "ZZ", "Somewhere"), prefix("Y1", "Y1", "Gone")}},
                       {qs("Location"), {textField("Location"), textField("Continent", 2)}, {qs("Location")}, {}}});
        ASSERT_TRUE(OpenDXCCDatabase(dir_.file(qs("DXCC.mdb"))));
    }
    void TearDown() override { CloseDXCCDatabase(); }
    // A log that cannot be opened reads as empty text, so an expected message that was never
    // written shows up as a failed comparison.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    testsupport::TempDir dir_;
};

TEST_F(InconsistentEntityDatabase, MissingEntityOrLocationRows) {
    Lookup(qs("XX1AB"));
    EXPECT_EQ(result().DXCCPrefix, qs("ZZ"));
    EXPECT_EQ(result().DXCCID, QString());
    EXPECT_EQ(result().Cont, QString());
    // The location named in the prefix row, Somewhere, is not reported either once the entity is
    // missing.
    EXPECT_EQ(result().Location, QString());
    EXPECT_TRUE(errorLog().contains(qs("CorvelModule.GetPrefix failed to find ZZ in DXCC table")));
    Lookup(qs("Y1AB"));
    EXPECT_EQ(result().DXCCID, qs("900"));
    EXPECT_EQ(result().DXCCPrefix, qs("Y1"));
    EXPECT_EQ(result().Cont, QString());
    EXPECT_TRUE(errorLog().contains(qs("failed to find Gone in Location table")));
    LookupByPrefix(qs("Y1"));
    EXPECT_EQ(result().DXCCID, qs("900"));
    EXPECT_EQ(result().Location, QString());
}

TEST_F(LookupOverrides, WithoutACaptureWindowTheRDAFillIsReported) {
    // A Capture window still installed by another test would let the call succeed and hide the
    // error, so its absence is checked first.
    ASSERT_EQ(Link<CaptureItemsLink>::installed(), nullptr);
    SetCaptureFromRDA();
    EXPECT_TRUE(errorLog().contains(qs("program error 91 in module CorvelModule.SetCaptureFromRDA")))
        << errorLog().toStdString();
}

// The Capture window's location items from the RDA database.
class CaptureFromRDA : public LookupOverrides {
protected:
    // Each list is rebuilt with an empty entry first, followed by the codes the tests set or
    // expect, and the text boxes are blanked. A test therefore starts with no location data and
    // with a callsign whose district is MO-12.
    void SetUp() override {
        LookupOverrides::SetUp();
        reftest::FakeCaptureItems& c = capture_;
        for (platform::forms::ComboBox* box : {&c.DXCC(), &c.State(), &c.County(), &c.ContCombo()})
            box->clear();
        for (const char* prefix : {"", "UA", "UA9", "R1F"})
            c.DXCC().addItem(qs(prefix));
        for (const char* state : {"", "AR", "MO"})
            c.State().addItem(qs(state));
        for (const char* county : {"", "MO-11", "MO-12"})
            c.County().addItem(qs(county));
        for (const char* cont : {"", "AS", "EU"})
            c.ContCombo().addItem(qs(cont));
        for (platform::forms::TextBox* box : {&c.Cont(), &c.CQ(), &c.ITU(), &c.IOTA()})
            box->setText(QString());
        c.Callsign().setText(qs("UA3ABC"));
    }

    reftest::FakeCaptureItems capture_;
};

TEST_F(CaptureFromRDA, EmptyItemsAreFilledAndOthersKept) {
    reftest::FakeCaptureItems& c = capture_;
    // 99 differs from the oblast's zone 16, so a kept value cannot be mistaken for a filled one.
    c.CQ().setText(qs("99"));
    SetCaptureFromRDA();
    EXPECT_EQ(c.DXCC().text(), qs("UA"));
    EXPECT_EQ(c.State().text(), qs("MO"));
    EXPECT_EQ(c.County().text(), qs("MO-12"));
    EXPECT_EQ(c.ContCombo().text(), qs("EU"));
    EXPECT_EQ(c.CQ().text(), qs("99"));
    EXPECT_EQ(c.ITU().text(), qs("29"));
}

TEST_F(CaptureFromRDA, AnotherOblastOrCaseReplacesEveryItem) {
    reftest::FakeCaptureItems& c = capture_;
    for (const char* shown : {"AR", "mo"}) {
        // Index 2 is the MO entry of the list built in SetUp. It changes only in the second pass;
        // the first runs with the upper-case list and a really different oblast.
        if (QString::fromLatin1(shown) == QLatin1String("mo"))
            c.State().setList(2, qs("mo")); // the list holds the code in lower case
        // The items are set again in each pass because the previous fill left MO-12 and 16 behind,
        // which would make the second pass succeed without any replacement.
        c.DXCC().setText(qs("UA"));
        c.State().setText(qs(shown));
        c.County().setText(qs("MO-11"));
        c.CQ().setText(qs("99"));
        SetCaptureFromRDA();
        EXPECT_EQ(c.County().text(), qs("MO-12")) << shown;
        // The 99 that was kept while State was empty is overwritten here, because State already
        // shows text other than MO. The comparison is exact, so "mo" counts as another oblast.
        EXPECT_EQ(c.CQ().text(), qs("16")) << shown;
        EXPECT_EQ(c.ContCombo().text(), qs("EU")) << shown;
    }
}

TEST_F(CaptureFromRDA, NoSingleDistrictChangesNothing) {
    reftest::FakeCaptureItems& c = capture_;
    // The three callsigns have a code of the wrong length, no row, and two overlapping entries
    // with different codes, which give no code when both apply or when neither does.
    for (const char* call : {"UA3BAD", "NOBODY", "UA3TWO"}) {
        c.Callsign().setText(qs(call));
        SetCaptureFromRDA();
        // Nothing is cleared between passes, so the items must still be empty from SetUp after
        // each callsign.
        EXPECT_EQ(c.DXCC().text(), QString()) << call;
        EXPECT_EQ(c.CQ().text(), QString()) << call;
    }
}
