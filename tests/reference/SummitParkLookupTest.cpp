// Summit and park references looked up into the Capture window's items, and
// the location of a whole entity.
#include "EntityFixture.h"
#include "FakeCaptureItems.h"

#include "common/Settings.h"
#include "reference/entities/EntityLocation.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/locations/ZoneDeductionLink.h"

using namespace entitytest;
using dao::Value;

namespace {

// Records what the zone deduction was asked and answers with fixed zones.
class FakeZones : public ZoneDeductionLink {
public:
    // Writes into the caller's record, so the answer reaches the windows only if the lookup copies
    // CQ and ITU on from there. State and Grid are noted as they stood at the call, which lets a
    // test prove they were filled in first. The fixed 3 and 6 differ from the Canadian 4 and 2, so
    // the result also shows which of the two was called.
    void DeduceAmericanZones(CallbookAccess::CallbookRecord& r) override {
        asked << QStringLiteral("US ") + r.State + QLatin1Char(' ') + r.Grid;
        r.CQ = QStringLiteral("3");
        r.ITU = QStringLiteral("6");
    }
    void DeduceCanadianZones(CallbookAccess::CallbookRecord& r) override {
        asked << QStringLiteral("CA ") + r.Province + QLatin1Char(' ') + r.Grid;
        r.CQ = QStringLiteral("4");
        r.ITU = empty ? QString() : QStringLiteral("2");
    }
    QStringList asked;
    // Only the Canadian answer heeds this: with true, CQ is still 4 but ITU comes back as an empty
    // text.
    bool empty = false;
};

class SummitParkLookup : public GeneratedDatabases {
protected:
    // The base class sets up first, then the selectors get the entries the tests choose from. Each
    // subdivision that a test expects to see selected has to be listed here.
    void SetUp() override {
        GeneratedDatabases::SetUp();
        for (const char* p : {"K", "VE", "DL", "JA"})
            capture.DXCC().addItem(qs(p));
        for (const char* c : {"", "NA", "EU", "AS"})
            capture.ContCombo().addItem(qs(c));
        for (const char* s : {"WA", "AB", "BY", "ME"})
            capture.State().addItem(qs(s));
    }
    // The two database modules hold state that outlives a test object, so it is reset here and
    // both lookups are initialized again before the base class takes its own part down.
    void TearDown() override {
        SOTADatabaseModule::ResetSOTADatabaseState();
        POTADatabaseModule::ResetPOTADatabaseState();
        SOTAModule::Initialize();
        POTAModule::Initialize();
        // Builds the same names under which openSummits and openParks save their pathnames, for
        // example "SOTADatabase" and "SOTADatabasePathname". Emptying them keeps a later test from
        // opening a file in this test's folder.
        for (const char* kind : {"SOTA", "POTA"})
            Common::SaveSetting(qs("Quindle"), qs(kind) + qs("Database"), qs(kind) + qs("DatabasePathname"), QString());
        GeneratedDatabases::TearDown();
    }

    // The order matters: the file is written, its pathname saved as a setting, and only then is
    // the module initialized, since Initialize takes no pathname and has to find it in the
    // settings.
    void openSummits() {
        using Row = QMap<QString, Value>;
        auto summit = [](const char* code, const char* entity, const char* subdivision, double lat, double lon) {
            return Row{{qs("Code"), qs(code)},           {qs("DXCCID"), qs(entity)},
                       {qs("PrimarySubdivision"), qs(subdivision)}, {qs("Latitude"), Value(lat)},
                       {qs("Longitude"), Value(lon)}};
        };
        const QString path = dir.file(qs("SOTA.mdb"));
        // Each summit stands for one case: an American and a Canadian one whose zones are deduced,
        // a German one that takes its entity's zones, a Japanese one with no subdivision, and one
        // whose latitude of 400 lies outside -90 to 90. The Settings table is there without rows.
        writeDatabase(path, {TableSpec{qs("Summits"),
                                       {textField("Code", 16), textField("DXCCID", 4), textField("PrimarySubdivision", 8),
                                        typedField("Latitude", dao::FieldType::Double),
                                        typedField("Longitude", dao::FieldType::Double)},
                                       {qs("Code")},
                                       {summit("W7W/KG-001", "291", "WA", 46.8529, -121.7604),
                                        summit("VE6/RA-001", "1", "AB", 51.1, -115.6),
                                        summit("DL/AM-001", "230", "BY", 47.42, 10.98),
                                        summit("JA/NI-001", "339", "", 37.0, 138.0),
                                        summit("W7W/XX-001", "291", "WA", 400.0, -121.0)}},
                             TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {}, {}}});
        Common::SaveSetting(qs("Quindle"), qs("SOTADatabase"), qs("SOTADatabasePathname"), path);
        SOTADatabaseModule::Initialize();
        ASSERT_TRUE(SOTADatabaseModule::GetSOTADatabaseOpen());
    }

    // Works as openSummits does, with the pathname saved before Initialize. A park differs in
    // having a Grid column of its own beside its position, and a Location that joins country and
    // subdivision, as in "CA-AB".
    void openParks() {
        using Row = QMap<QString, Value>;
        auto park = [](const char* reference, const char* entity, const char* location, const char* grid, double lat,
                       double lon) {
            return Row{{qs("Reference"), qs(reference)}, {qs("DXCCID"), qs(entity)}, {qs("Location"), qs(location)},
                       {qs("Grid"), qs(grid)},           {qs("Latitude"), Value(lat)}, {qs("Longitude"), Value(lon)}};
        };
        const QString path = dir.file(qs("POTA.mdb"));
        // The rows cover a lower-case location, a Canadian and a German park, a park lying in two
        // states, and one with an empty Grid at position 0, 0. Changing a row changes what the
        // parks test proves.
        writeDatabase(path, {TableSpec{qs("Parks"),
                                       {textField("Reference", 16), textField("DXCCID", 8), textField("Location", 32),
                                        textField("Grid", 8), typedField("Latitude", dao::FieldType::Double),
                                        typedField("Longitude", dao::FieldType::Double)},
                                       {qs("Reference")},
                                       {park("K-0001", "291", "us-me", "FN54", 44.35, -68.21),
                                        park("VE-0012", "1", "CA-AB", "DO21", 51.5, -116.0),
                                        park("DE-0001", "230", "DE-BY", "JN67", 48.9, 13.4),
                                        park("K-0002", "291", "US-ME,US-NH", "FN44", 44.0, -71.0),
                                        park("K-0003", "291", "US-WA", "", 0.0, 0.0)}},
                             TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {}, {}}});
        Common::SaveSetting(qs("Quindle"), qs("POTADatabase"), qs("POTADatabasePathname"), path);
        POTADatabaseModule::Initialize();
        ASSERT_TRUE(POTADatabaseModule::GetPOTADatabaseOpen());
    }

    // Entity, continent, State, CQ and ITU of the Capture window.
    QString captureItems() {
        // One text for five controls, so that a single comparison also catches a control that
        // should have been left alone. An empty control still keeps its place between the bars.
        // Grid is not part of it and is checked separately.
        return QStringList{capture.DXCC().text(), capture.ContCombo().text(), capture.State().text(), capture.CQ().text(),
                           capture.ITU().text()}
            .join(QLatin1Char('|'));
    }

    testsupport::TempDir dir;
    reftest::FakeCaptureItems capture;
    FakeZones zones;
    // Declared after zones because it is built from it. Members are destroyed in reverse order, so
    // this one goes while zones still exists.
    ScopedLink<ZoneDeductionLink> zonesInstalled{zones};
};

TEST_F(SummitParkLookup, TheLocationOfAnEntitysPrimeLocation) {
    const struct {
        const char* code;
        const char* expected; // continent|CQ|ITU
    } cases[] = {{"230", "EU|14|28"}, {"339", "AS|25|45"}, {"110", "OC|31|61"}, {"9999", "||"}, {"", "||"}};
    for (const auto& c : cases) {
        // The code is passed as text, so an unknown "9999" and an empty text can both be tried.
        // Each gives a record with empty members instead of a failure.
        const CallbookAccess::CallbookRecord r = CorvelModule::GetPrimeLocationInfo(qs(c.code));
        EXPECT_EQ(QStringList({r.Continent, r.CQ, r.ITU}).join(QLatin1Char('|')), qs(c.expected)) << c.code;
        // The joined text is empty only if all four members are, so one comparison covers them.
        EXPECT_EQ(r.State + r.Province + r.Grid + r.Country, QString()) << "no other member is set";
    }
    EXPECT_TRUE(errorLog().contains(qs("CorvelModule.GetPrimeLocationInfo"))) << "an empty text is no number";
    // The two calls differ only in the entity: 390 gets its continent with no log open, while 230
    // gets an empty text.
    EXPECT_EQ(CorvelModule::GetEntityContinent(390), qs("AS")) << "without a log";
    EXPECT_EQ(CorvelModule::GetEntityContinent(230), QString()) << "no log: no progress table to name its prefix";
}

TEST_F(SummitParkLookup, SummitsFillTheCaptureWindowsEntityContinentSubdivisionAndZones) {
    openSummits();
    // The reference is typed in lower case and must still find the row "W7W/KG-001". The 0 is the
    // code of the Capture window.
    SOTAModule::UpdateSourceWindow(qs("w7w/kg-001"), 0);
    EXPECT_EQ(captureItems(), qs("K|NA|WA|3|6"));
    // The square follows from 46.8529, -121.7604. Longitude plus 180 is 58.2396: two whole 20s
    // give C, nine 2s give 9, and the remaining 0.2396 gives c. Latitude plus 90 is 136.8529:
    // thirteen 10s give N, then 6, and 0.8529 gives u.
    EXPECT_EQ(capture.Grid().text(), qs("CN96cu")) << "the square of the summit's position";
    EXPECT_EQ(zones.asked, QStringList{qs("US WA CN96cu")}) << "the state and the summit's square";
    EXPECT_TRUE(SOTAModule::GetCaptureSOTAValid());

    // A reference not held changes nothing, the flag included.
    capture.CQ().setText(qs("99"));
    // The 99 is a mark: had the lookup gone on to the zones, CQ would be 3 again.
    SOTAModule::UpdateSourceWindow(qs("W7W/KG-999"), 0);
    EXPECT_EQ(captureItems(), qs("K|NA|WA|99|6"));
    EXPECT_EQ(capture.Grid().text(), qs("CN96cu"));
    EXPECT_TRUE(SOTAModule::GetCaptureSOTAValid());
    // Cleared by hand because a failed lookup leaves the flag set. Without this the check after
    // the next summit would pass on the old value.
    SOTAModule::ClearCaptureSOTAValid();
    EXPECT_FALSE(SOTAModule::GetCaptureSOTAValid());

    SOTAModule::UpdateSourceWindow(qs("DL/AM-001"), 0);
    EXPECT_EQ(captureItems(), qs("DL|EU|BY|14|28")) << "any other entity: its prime location";
    EXPECT_TRUE(SOTAModule::GetCaptureSOTAValid());

    SOTAModule::UpdateSourceWindow(qs("VE6/RA-001"), 0);
    EXPECT_EQ(captureItems(), qs("VE|NA|AB|4|2"));
    // The list still holds the American question from the start of the test, so only its last
    // entry is compared.
    EXPECT_EQ(zones.asked.last(), qs("CA AB DO21ec"));

    // Emptied so that the next check can compare the whole list and prove that exactly one
    // question was asked.
    zones.asked.clear();
    SOTAModule::UpdateSourceWindow(qs("W7W/XX-001"), 0);
    // The blank at the end is the separator that the recorder puts before the Grid, here followed
    // by nothing.
    EXPECT_EQ(zones.asked, QStringList{qs("US WA ")}) << "an invalid position: deduced without a square";
    EXPECT_EQ(capture.Grid().text(), qs("DO21ec")) << "an invalid position writes no square";

    SOTAModule::UpdateSourceWindow(qs("JA/NI-001"), 0);
    // WA was left by W7W/XX-001, the summit looked up just before, so this line depends on the
    // order of the calls.
    EXPECT_EQ(captureItems(), qs("JA|AS|WA|25|45")) << "no subdivision: the State selector as it was";

    EXPECT_EQ(SOTAModule::GetSotaGrid(qs("W7W/KG-001")), qs("CN96cu"));
    EXPECT_EQ(SOTAModule::GetSotaGrid(qs("W7W/KG-999")), QString());
    SOTADatabaseModule::CloseSOTADatabase();
    EXPECT_EQ(SOTAModule::GetSotaGrid(QString()), QString());
    // This summit was found earlier and would give DL|EU|BY|14|28, so the unchanged JA row shows
    // that the closed database was not read.
    SOTAModule::UpdateSourceWindow(qs("DL/AM-001"), 0);
    EXPECT_EQ(captureItems(), qs("JA|AS|WA|25|45")) << "the database closed: nothing found";
}

TEST_F(SummitParkLookup, SOTABandAndModeWords) {
    // Letter case does not matter for bands, but the unit does: "1.25CM" and "1.25m" share their
    // number and give different words. A band without a word gives an empty text.
    const std::pair<const char*, const char*> bands[] = {{"20m", "14MHz"}, {"160M", "1.8MHz"}, {"1.25CM", "24GHz"},
                                                         {"1.25m", "220MHz"}, {"SUBMM", ""}, {"", ""}};
    for (const auto& [band, word] : bands)
        EXPECT_EQ(SOTAModule::SOTABand(qs(band)), qs(word)) << band;
    // Unlike bands, modes are compared with their case: "USB" becomes SSB while "usb" is taken as
    // Data, as are "RTTY" and an empty text.
    const std::pair<const char*, const char*> modes[] = {{"USB", "SSB"}, {"LSB", "SSB"}, {"SSB", "SSB"}, {"CW", "CW"},
                                                         {"AM", "AM"},   {"FM", "FM"},   {"usb", "Data"}, {"RTTY", "Data"},
                                                         {"", "Data"}};
    for (const auto& [mode, word] : modes)
        EXPECT_EQ(SOTAModule::SOTAMode(qs(mode)), qs(word)) << mode;
}

// The steps build on each other: each lookup starts from what the one before left in the controls,
// and several checks rest on values that must survive. Moving a step changes the expected texts
// after it.
TEST_F(SummitParkLookup, ParksFillTheCaptureWindowFromTheirLocation) {
    openParks();
    POTAModule::UpdateSourceWindow(qs("K-0001"), 0);
    EXPECT_EQ(captureItems(), qs("K|NA|ME|3|6")) << "a lower-case location is read in upper case";
    EXPECT_EQ(capture.Grid().text(), qs("FN54")) << "the park's Grid column";
    EXPECT_EQ(zones.asked, QStringList{qs("US ME FN54")}) << "the park's Grid column";
    EXPECT_TRUE(POTAModule::GetCapturePOTAValid());

    POTAModule::ClearCapturePOTAValid();
    // 77 is a value the recorder never answers, so it shows whether the next lookup writes zones.
    // The flag is cleared beforehand for the same reason.
    capture.CQ().setText(qs("77"));
    POTAModule::UpdateSourceWindow(qs("K-0002"), 0);
    EXPECT_EQ(captureItems(), qs("K|NA|ME|77|6")) << "several locations: the grid only";
    EXPECT_EQ(capture.Grid().text(), qs("FN44"));
    EXPECT_FALSE(POTAModule::GetCapturePOTAValid());
    POTAModule::UpdateSourceWindow(qs("K-9999"), 0);
    EXPECT_FALSE(POTAModule::GetCapturePOTAValid());
    EXPECT_EQ(capture.Grid().text(), qs("FN44")) << "a park not found writes nothing";
    // The park is found, so its empty Grid is written over FN44. A summit with an invalid position
    // behaves differently and leaves the box alone.
    POTAModule::UpdateSourceWindow(qs("K-0003"), 0);
    EXPECT_EQ(capture.Grid().text(), QString()) << "an empty Grid column empties the box";

    zones.empty = true;
    POTAModule::UpdateSourceWindow(qs("VE-0012"), 0);
    // The 6 comes from the American parks before this one. The Canadian answer supplies only CQ,
    // 4, and its empty ITU must not wipe the box.
    EXPECT_EQ(captureItems(), qs("VE|NA|AB|4|6")) << "an empty deduced zone leaves the box as it was";
    EXPECT_TRUE(POTAModule::GetCapturePOTAValid());

    POTAModule::UpdateSourceWindow(qs("DE-0001"), 0);
    // BY is in the State selector and in the park's location "DE-BY", yet AB stays from the
    // Canadian park.
    EXPECT_EQ(captureItems(), qs("DL|EU|AB|14|28")) << "outside the US and Canada: no state, the prime location's zones";

    // A window code that is neither window writes nothing.
    POTAModule::ClearCapturePOTAValid();
    // K-0001 is a park that filled every control at the start, so unchanged items can only be due
    // to the window code.
    POTAModule::UpdateSourceWindow(qs("K-0001"), 2);
    EXPECT_EQ(captureItems(), qs("DL|EU|AB|14|28"));
    EXPECT_FALSE(POTAModule::GetCapturePOTAValid());

    // This grid is worked out from the position and not read from the Grid column, which holds
    // only "FN54". The position 44.35, -68.21 gives the two further letters: v from the longitude
    // and i from the latitude.
    EXPECT_EQ(POTAModule::GetPotaGrid(qs("k-0001")), qs("FN54vi"));
    // Position 0, 0 counts as a real place: 180 / 20 and 90 / 10 are both 9, which is the letter
    // J.
    EXPECT_EQ(POTAModule::GetPotaGrid(qs("K-0003")), qs("JJ00aa")) << "latitude and longitude 0";
    EXPECT_EQ(POTAModule::GetPotaGrid(qs("K-9999")) + POTAModule::GetPotaGrid(QString()), QString());
}

} // namespace
