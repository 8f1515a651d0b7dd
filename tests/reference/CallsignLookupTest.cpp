// Callsign resolution against the entity database the build generates from
// cty.csv and TrustedQSL: home calls, portable forms, special prefixes,
// suffix entities, the KG4 and KA rules, mobile stations, and the lookups by
// DXCC prefix and name.
#include "EntityFixture.h"

#include "common/Options.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "platform/core/PauseHooks.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultNotices.h"
#include "reference/lookups/Membership.h"
#include "reference/lookups/MembershipDatabases.h"

using namespace CorvelModule;
using namespace entitytest;

class CallsignLookup : public GeneratedDatabases {};

namespace lookuptest {

struct Case {
    const char* callsign;
    const char* dxccid;
    const char* prefix;
    const char* cont;
    const char* cq;
    const char* itu;
    const char* location;
};

// The result boxes after a lookup hold the case's entity, prefix, continent,
// zones and location.
void expectResult(const Case& c) {
    const Result r = result();
    EXPECT_EQ(r.DXCCID, qs(c.dxccid)) << c.callsign;
    EXPECT_EQ(r.DXCCPrefix, qs(c.prefix)) << c.callsign;
    EXPECT_EQ(r.Cont, qs(c.cont)) << c.callsign;
    EXPECT_EQ(r.CQ, qs(c.cq)) << c.callsign;
    EXPECT_EQ(r.ITU, qs(c.itu)) << c.callsign;
    EXPECT_EQ(r.Location, qs(c.location)) << c.callsign;
}

} // namespace lookuptest

TEST_F(CallsignLookup, RealCallsignsResolveToTheirEntityContinentAndZones) {
    const lookuptest::Case cases[] = {
        // Home calls, the longest listed prefix deciding the zones.
        {"K1ABC", "291", "K", "NA", "5", "8", "United States"},
        {"W6XYZ", "291", "K", "NA", "3", "6", "United States"},
        {"w6xyz", "291", "K", "NA", "3", "6", "United States"},
        {"VE3ABC", "1", "VE", "NA", "4", "4", "Canada"},
        {"ve7abc", "1", "VE", "NA", "3", "2", "Canada"},
        {"G4ABC", "223", "G", "EU", "14", "27", "England"},
        {"M0ABC", "223", "G", "EU", "14", "27", "England"},
        {"DL1ABC", "230", "DL", "EU", "14", "28", "Fed. Rep. of Germany"},
        {"DL1ABCDEFGHIJKLMNOP", "230", "DL", "EU", "14", "28", "Fed. Rep. of Germany"},
        {"JA1ABC", "339", "JA", "AS", "25", "45", "Japan"},
        {"UA9ABC", "15", "UA9", "AS", "17", "30", "Asiatic Russia"},
        {"UA0ABC", "15", "UA9", "AS", "18", "32", "Asiatic Russia"},
        {"UA2ABC", "126", "UA2", "EU", "15", "29", "Kaliningrad"},
        {"VK2ABC", "150", "VK", "OC", "30", "59", "Australia"},
        {"KH6ABC", "110", "KH6", "OC", "31", "61", "Hawaii"},
        {"KL7ABC", "6", "KL7", "NA", "1", "1", "Alaska"},
        {"KP4ABC", "202", "KP4", "NA", "8", "11", "Puerto Rico"},
        {"OH0ABC", "5", "OH0", "EU", "15", "18", "Aland Islands"},
        {"Z61AB", "522", "Z6", "EU", "15", "28", "Republic of Kosovo"},
        // Special prefixes: WAE areas within their parent entity, and others.
        {"4U1VIC", "206", "OE", "EU", "15", "28", "Vienna Intl Ctr"},
        {"IG9ABC", "248", "I", "AF", "33", "37", "African Italy"},
        {"IT9ABC", "248", "I", "EU", "15", "28", "Sicily"},
        {"TA1ABC", "390", "TA", "EU", "20", "39", "European Turkey"},
        {"RI1FJ", "61", "R1F", "EU", "40", "75", "Franz Josef Land"},
        {"JD1ABC", "192", "JD-O", "AS", "27", "45", "Ogasawara"},
        {"CE0XA", "217", "CE0X", "SA", "12", "14", "San Felix & San Ambrosio"},
        // Portable forms: the shorter piece is the prefix, a digit a call area.
        {"K1ABC/KH6", "110", "KH6", "OC", "31", "61", "Hawaii"},
        {"VP2E/K1ABC", "12", "VP2E", "NA", "8", "11", "Anguilla"},
        {"W1ABC/VE3", "1", "VE", "NA", "4", "4", "Canada"},
        {"VE3/W1ABC", "1", "VE", "NA", "4", "4", "Canada"},
        {"VE3/W1ABC/P", "1", "VE", "NA", "4", "4", "Canada"},
        {"K1ABC/6", "291", "K", "NA", "3", "6", "United States"},
        {"2E0ABC/3", "223", "G", "EU", "14", "27", "England"},
        {"G4ABC/P", "223", "G", "EU", "14", "27", "England"},
        {"G4ABC/qrp", "223", "G", "EU", "14", "27", "England"},
        {"G4ABC/PORTABLE", "223", "G", "EU", "14", "27", "England"},
        {"W1ABC/12", "291", "K", "NA", "5", "8", "United States"},
        {"W1ABC/VE3/QRP", "291", "K", "NA", "5", "8", "United States"},
        {"W1ABC-1", "291", "K", "NA", "5", "8", "United States"},
        {"K1/MM", "291", "K", "NA", "5", "8", "United States"},
        // Suffix entities: a single letter selects the entity of the same prefix.
        {"3D2ABC/R", "460", "3D2-R", "OC", "32", "56", "Rotuma Island"},
        {"3D2ABC/c", "489", "3D2-C", "OC", "32", "56", "Conway Reef"},
        {"FO5ABC/C", "36", "FO-C", "NA", "7", "10", "Clipperton Island"},
        // ... but "/M" is a mobile station of the home entity.
        {"FO5ABC/M", "175", "FO", "OC", "32", "63", "French Polynesia"},
        {"VP8ABC/G", "235", "VP8-G", "SA", "13", "73", "South Georgia Island"},
        {"K1ABC/X", "291", "K", "NA", "5", "8", "United States"},
        // KG4: Guantanamo Bay only for five-character calls; KA2-9 is Japan.
        {"KG4AB", "105", "KG4", "NA", "8", "11", "Guantanamo Bay"},
        {"KG4ABC", "291", "K", "NA", "5", "8", "United States"},
        {"KG4/W1ABC", "105", "KG4", "NA", "8", "11", "Guantanamo Bay"},
        {"KA2AB", "339", "JA", "AS", "25", "45", "Japan"},
        {"KA2ABC", "291", "K", "NA", "5", "8", "United States"},
        // A call of a deleted entity's era: the entity database lists no
        // prefixes of deleted entities, so Canal Zone's KZ5 is a US call.
        {"KZ5AB", "291", "K", "NA", "4", "7", "United States"},
    };
    for (const lookuptest::Case& c : cases) {
        Lookup(qs(c.callsign), false, qs("1975-06-01"), false);
        lookuptest::expectResult(c);
    }
}

TEST_F(CallsignLookup, WholeCallsignsOfTheCountryFileResolveAsListedAndLongerCallsTakeThePrefixPath) {
    const lookuptest::Case cases[] = {
        // Listed whole in cty.csv: the listing decides, not the longest prefix.
        {"KL7CE", "291", "K", "NA", "4", "8", "United States"},
        {"kl7ce", "291", "K", "NA", "4", "8", "United States"},
        {"KL7CE/P", "291", "K", "NA", "4", "8", "United States"},
        {"GB2INV", "279", "GM", "EU", "14", "27", "Scotland"},
        {"9M4SDX", "247", "1S", "AS", "26", "50", "Spratly Islands"},
        {"KG4DFX", "291", "K", "NA", "5", "8", "United States"},
        {"SV2ASP", "180", "SV-A", "EU", "20", "28", "Mount Athos"},
        {"3A/4Z5KJ/LH", "260", "3A", "EU", "14", "27", "Monaco"},
        {"9M2/PG5M", "247", "1S", "AS", "26", "50", "Spratly Islands"},
        // Listed for an entity and for its WAE area: the area's location.
        {"GB2WG", "279", "GM", "EU", "14", "27", "Shetland Islands"},
        {"4U1A", "206", "OE", "EU", "15", "28", "Vienna Intl Ctr"},
        // Entities cty.csv knows only by whole callsigns.
        {"TX5K", "36", "FO-C", "NA", "7", "10", "Clipperton Island"},
        {"3Y0J", "24", "3Y-B", "AF", "38", "67", "Bouvet"},
        {"VK0EK", "111", "VK0H", "AF", "39", "68", "Heard Island"},
        {"E51LYC", "191", "E5-N", "OC", "32", "62", "North Cook Islands"},
        // Longer calls that only start with a listed one take the prefix path.
        {"KL7CEX", "6", "KL7", "NA", "1", "1", "Alaska"},
        {"GB2INVA", "223", "G", "EU", "14", "27", "England"},
        {"9M4SDXA", "299", "9M2", "AS", "28", "54", "West Malaysia"},
        {"SV2ASPX", "236", "SV", "EU", "20", "28", "Greece"},
        {"KG4DFXA", "291", "K", "NA", "5", "8", "United States"},
    };
    for (const lookuptest::Case& c : cases) {
        Lookup(qs(c.callsign), false, QString(), true);
        lookuptest::expectResult(c);
    }
    EXPECT_TRUE(errorLog().isEmpty()) << errorLog().toStdString();
}

namespace lookuptest {

// The result's boxes, counting the writes that reach them.
class CountedBoxes final : public LookupResultLink {
public:
    CountedBoxes() {
        QObject::connect(&lookupResultNotices(), &LookupResultNotices::fieldWritten, &context_,
                         [this](int field, const QString& text) {
                             ++writes;
                             written << QString::number(field) + QLatin1Char('=') + text;
                         });
    }
    int writes = 0;
    QStringList written;

private:
    QObject context_;
};

} // namespace lookuptest

TEST_F(CallsignLookup, TheResultBoxesAreWrittenOnlyWhereAValueChanged) {
    lookuptest::CountedBoxes boxes;
    const ScopedLink<LookupResultLink> installed(boxes);
    Lookup(qs("K1ABC/KH6"), false, QString(), true);
    EXPECT_EQ(boxes.Text(LookupResultLink::DXCCID), qs("110"));
    EXPECT_EQ(boxes.Text(LookupResultLink::Location), qs("Hawaii"));
    // Each field once at most, though the resolution clears them all first
    // and resolves the call twice (the whole form, then its prefix piece).
    EXPECT_LE(boxes.writes, static_cast<int>(LookupResultLink::FieldCount)) << boxes.written.join(' ').toStdString();

    boxes.writes = 0;
    Lookup(qs("KH6XYZ"), false, QString(), true);
    EXPECT_EQ(boxes.writes, 0) << "the same entity and location: " << boxes.written.join(' ').toStdString();

    boxes.writes = 0;
    boxes.written.clear();
    Lookup(qs("VE3ABC"), false, QString(), true);
    EXPECT_EQ(boxes.Text(LookupResultLink::DXCCPrefix), qs("VE"));
    EXPECT_EQ(boxes.written, (QStringList{qs("0=1"), qs("1=VE"), qs("2=NA"), qs("3=4"), qs("4=4"), qs("8=Canada")}));

    boxes.writes = 0;
    LookupByPrefix(qs("VE"));
    EXPECT_LE(boxes.writes, 2) << "only the zones of the principal location";
    EXPECT_EQ(boxes.Text(LookupResultLink::DXCCPrefix), qs("VE"));
}

TEST_F(CallsignLookup, AHeldResultReachesTheBoxesAtEachPauseAndAtTheHoldsEnd) {
    lookuptest::CountedBoxes boxes;
    const ScopedLink<LookupResultLink> installed(boxes);
    LookupResultLink& result = Link<LookupResultLink>::current();
    {
        LookupResultHold hold;
        // Before the loop's first turn nothing is held.
        Lookup(qs("K1ABC"), false, QString(), true);
        EXPECT_EQ(boxes.Text(LookupResultLink::DXCCID), qs("291"));

        hold.turn();
        boxes.writes = 0;
        boxes.written.clear();
        Lookup(qs("K1ABC/KH6"), false, QString(), true);
        Lookup(qs("VE3ABC"), false, QString(), true);
        // Read as usual, written nowhere yet.
        EXPECT_EQ(Link<LookupResultLink>::current().Text(LookupResultLink::DXCCPrefix), qs("VE"));
        EXPECT_EQ(boxes.writes, 0);
        EXPECT_EQ(boxes.Text(LookupResultLink::DXCCID), qs("291"));

        // The pause writes the last result where it differs from the first.
        platform::beforeBriefPause();
        EXPECT_EQ(&Link<LookupResultLink>::current(), &result);
        EXPECT_EQ(boxes.Text(LookupResultLink::DXCCPrefix), qs("VE"));
        EXPECT_EQ(boxes.Text(LookupResultLink::Location), qs("Canada"));
        EXPECT_FALSE(boxes.written.contains(qs("8=Hawaii"))) << boxes.written.join(' ').toStdString();
        EXPECT_TRUE(boxes.written.contains(qs("8=Canada"))) << boxes.written.join(' ').toStdString();

        // Till the loop's next turn (the pause's own events) each lookup
        // writes the boxes itself.
        Lookup(qs("KH6XYZ"), false, QString(), true);
        EXPECT_EQ(boxes.Text(LookupResultLink::Location), qs("Hawaii"));

        hold.turn();
        LookupByPrefix(qs("VE"));
        EXPECT_EQ(boxes.Text(LookupResultLink::Location), qs("Hawaii"));
    }
    // The hold's end writes what it held.
    EXPECT_EQ(&Link<LookupResultLink>::current(), &result);
    EXPECT_EQ(boxes.Text(LookupResultLink::DXCCPrefix), qs("VE"));
    EXPECT_EQ(boxes.Text(LookupResultLink::Location), qs("Canada"));
}

TEST_F(CallsignLookup, MobileStationsAndUnreadableFormsLeaveTheResultEmpty) {
    for (const char* call : {"W1ABC/MM", "W1ABC/AM", "W1ABC/MM2", "g4abc/am"}) {
        Lookup(qs(call));
        EXPECT_EQ(result().DXCCID, qs("0")) << call;
        WriteLookupResult(LookupResultLink::DXCCID, QString());
        EXPECT_TRUE(resultEmpty()) << call;
    }
    for (const char* call : {"W1ABC/P-1", "W1ABC/", "", "Q"}) {
        Lookup(qs("K1ABC")); // something to empty
        Lookup(qs(call));
        EXPECT_TRUE(resultEmpty()) << call;
    }
}

TEST_F(CallsignLookup, FixedPrimaryCodesAndTheLastLookupState) {
    Lookup(qs("RI1FJ"), false, qs("2020-02-03"));
    EXPECT_EQ(result().Primary, qs("AR"));
    EXPECT_EQ(GetLastLookupCallsign(), qs("RI1FJ"));
    EXPECT_EQ(Common::ISODate(GetLastLookupDate()), qs("2020-02-03"));
    Lookup(qs("JD1ABC"));
    EXPECT_EQ(result().Primary, qs("10"));
    Lookup(qs("VK2ABC"));
    EXPECT_EQ(result().Primary, QString());
    // An inner lookup keeps the outer callsign and date.
    Lookup(qs("G4ABC/P"), false, qs("2001-01-01"));
    EXPECT_EQ(GetLastLookupCallsign(), qs("G4ABC/P"));
    EXPECT_EQ(Common::ISODate(GetLastLookupDate()), qs("2001-01-01"));
}

TEST_F(CallsignLookup, CodesInLocationNames) {
    const QString name = qs("Display Name <PRI:ab> < REG: x1 >");
    EXPECT_EQ(GetPrimaryCode(qs("Display Name <PRI:ab> <REG: x1 >")), qs("AB"));
    EXPECT_EQ(GetRegionCode(qs("Display Name <PRI:ab> <REG: x1 >")), qs("X1"));
    EXPECT_EQ(RemoveCodes(qs("Display Name <PRI:ab> <REG: x1 >")), qs("Display Name"));
    EXPECT_EQ(GetRegionCode(name), QString()); // "< REG:" is no tag
    EXPECT_EQ(GetPrimaryCode(qs("Plain")), QString());
    EXPECT_EQ(RemoveCodes(qs(" Plain ")), qs(" Plain "));
    // A tag closed at once takes the next ">" of the name.
    EXPECT_EQ(GetPrimaryCode(qs("X <PRI:> <REG:Y>")), qs("> <REG:Y"));
    EXPECT_EQ(GetPrimaryCode(qs("X <PRI:AB")), QString());
}

TEST_F(CallsignLookup, LookupByPrefixUsesThePrincipalLocation) {
    LookupByPrefix(qs("ve"));
    Result r = result();
    EXPECT_EQ(r.DXCCID, qs("1"));
    EXPECT_EQ(r.DXCCPrefix, qs("ve"));
    EXPECT_EQ(r.Cont, qs("NA"));
    EXPECT_EQ(r.CQ, qs("5"));
    EXPECT_EQ(r.ITU, qs("9"));
    EXPECT_EQ(r.Location, qs("Canada"));
    LookupByPrefix(qs("R1F"));
    EXPECT_EQ(result().Primary, qs("AR"));
    LookupByPrefix(qs("XYZ"));
    EXPECT_TRUE(resultEmpty());
    EXPECT_FALSE(errorLog().contains(qs("failed to find")));
}

TEST_F(CallsignLookup, DXCCNameRemembersTheLastPrefix) {
    EXPECT_EQ(GetDXCCName(QString()), QString()); // nothing remembered yet: no seek
    EXPECT_EQ(GetDXCCName(qs("KH6")), qs("Hawaii"));
    EXPECT_EQ(GetDXCCName(qs("kh6")), qs("Hawaii"));
    EXPECT_EQ(GetDXCCName(qs("NOPE")), QString());
    EXPECT_EQ(GetDXCCName(qs("DEL81")), qs("Germany"));
}

TEST_F(CallsignLookup, CountryNames) {
    EXPECT_EQ(GetCountry(qs("VE3ABC")), qs("Canada"));
    EXPECT_EQ(GetCountry(qs("IG9ABC")), qs("African Italy"));
    EXPECT_EQ(GetCountry(qs("W1ABC/MM")), QString());
    EXPECT_EQ(GetCountry(qs("Q")), QString());
    // The lookup result stays as the lookup left it.
    GetCountry(qs("G4ABC"));
    EXPECT_EQ(result().DXCCID, qs("223"));
}

// The LoTW and eQSL marks are those of the callsign as it was given; with
// them skipped, an inner lookup's marks of the shortened callsign stay; a
// maritime mobile station gets none.
TEST_F(CallsignLookup, MembershipMarksOfTheCallsignAsGiven) {
    testsupport::TempDir dir;
    const auto listed = [](std::initializer_list<const char*> calls) {
        std::vector<QMap<QString, dao::Value>> rows;
        for (const char* c : calls)
            rows.push_back({{qs("Callsign"), qs(c)}});
        return rows;
    };
    const QString lotw = dir.file(qs("LotW.mdb"));
    writeDatabase(lotw, {{qs("Callsigns"),
                          {textField("Callsign", 20), typedField("LastUpload", dao::FieldType::Date)},
                          {qs("Callsign")},
                          listed({"G4ABC/P", "G4ABC/MM"})}});
    const QString eqsl = dir.file(qs("eQSLAG.mdb"));
    writeDatabase(eqsl, {{qs("AGCallsigns"), {textField("Callsign", 20)}, {qs("Callsign")}, listed({"G4ABC"})}});
    Common::SaveSetting(qs("Quindle"), qs("LotWDatabase"), qs("LotWDatabasePathname"), lotw);
    Common::SaveSetting(qs("Quindle"), qs("eQSLDatabase"), qs("eQSLDatabasePathname"), eqsl);
    Options::SetMaxLotWUploadAge(QString());
    OpenLotWDatabase();
    OpeneQSLDatabase();
    ASSERT_TRUE(LotWDatabaseOpen());

    struct Case {
        const char* callsign;
        bool skipMembership;
        const char* lotw;
        const char* eqsl;
    };
    const Case cases[] = {
        {"G4ABC/P", false, "Y", ""},  // the full text's marks, not G4ABC's
        {"G4ABC/P", true, "", "A"},   // the inner lookup's marks of G4ABC
        {"G4ABC", false, "", "A"},
        {"G4ABC", true, "", ""},
        {"G4ABC/MM", false, "", ""},  // maritime mobile: no marks
    };
    for (const Case& c : cases) {
        Lookup(qs(c.callsign), false, QString(), c.skipMembership);
        EXPECT_EQ(result().LotW, qs(c.lotw)) << c.callsign << " " << c.skipMembership;
        EXPECT_EQ(result().eQSL, qs(c.eqsl)) << c.callsign << " " << c.skipMembership;
    }
    CloseLotWDatabase();
    CloseeQSLDatabase();
    Common::ResetSettingsState();
}

TEST_F(CallsignLookup, SuppressFlag) {
    EXPECT_FALSE(SuppressLookup());
    SetSuppressLookup(true);
    EXPECT_TRUE(SuppressLookup());
    SetSuppressLookup(false);
    EXPECT_FALSE(SuppressLookup());
}

// The prefixes and whole callsigns a resolution tries are those of the entity
// database open now: another database opened after the first has been used
// resolves by its own tables, whatever the case of the callsign.
TEST_F(CallsignLookup, ADatabaseOpenedLaterResolvesByItsOwnPrefixes) {
    Lookup(qs("K1ABC"), false, QString(), true);
    ASSERT_EQ(result().DXCCID, qs("291"));
    using Row = QMap<QString, dao::Value>;
    const auto prefix = [](const char* p, const char* entity, const char* location) {
        return Row{{qs("Prefix"), qs(p)}, {qs("DXCCPrefix"), qs(entity)}, {qs("Location"), qs(location)}};
    };
    const auto location = [](const char* name, const char* cq) {
        return Row{{qs("Location"), qs(name)}, {qs("Continent"), qs("OC")}, {qs("CQZone"), qs(cq)},
                   {qs("ITUZone"), qs("1")},   {qs("Iota"), qs("")}};
    };
    const auto entity = [](const char* p, int code, const char* prime) {
        return Row{{qs("DXCCPrefix"), qs(p)}, {qs("CountryCode"), dao::Value(static_cast<qint16>(code))},
                   {qs("DXCCName"), qs(p)},   {qs("PrimeLocation"), qs(prime)}};
    };
    // (Zed Island's entity number and zone as given.)
    const auto tables = [&](int zedCode, const char* zedCQ) {
        return std::vector<TableSpec>{
                  {qs("DXCC"),
                    {textField("DXCCPrefix", 6), typedField("CountryCode", dao::FieldType::Integer),
                     textField("DXCCName"), typedField("EndDate", dao::FieldType::Date), textField("PrimeLocation")},
                    {qs("DXCCPrefix")},
                    {entity("ZZ", zedCode, "Zed Island"), entity("QQ", 902, "Que Reef")}},
                   {qs("Prefix"),
                    {textField("Prefix", 16), textField("DXCCPrefix", 6), textField("Location")},
                    {qs("Prefix")},
                    {prefix("ZZ", "ZZ", "Zed Island"), prefix("ZZ9", "ZZ", "Zed Island North"),
                     prefix("K1AB", "QQ", "Que Reef")}},
                   {qs("Location"),
                    {textField("Location"), textField("Continent", 2), textField("CQZone", 8), textField("ITUZone", 8),
                     textField("Iota", 16)},
                    {qs("Location")},
                    {location("Zed Island", zedCQ), location("Zed Island North", "32"), location("Que Reef", "33")}},
                   {qs("Callsign"),
                    {textField("Callsign", 16), textField("DXCCPrefix", 6), textField("Location")},
                    {qs("Callsign")},
                    {Row{{qs("Callsign"), qs("ZZ1WHOLE")}, {qs("DXCCPrefix"), qs("QQ")}, {qs("Location"), qs("Que Reef")}}}}};
    };
    const QString small = log_.file(qs("Small.mdb"));
    writeDatabase(small, tables(901, "31"));
    ASSERT_TRUE(OpenDXCCDatabase(small));
    const struct {
        const char* call;
        const char* cq;
    } cases[] = {{"ZZ9ABC", "32"}, {"zz9abc", "32"}, {"ZZ1ABC", "31"}, {"K1ABC", "33"},
                 {"k1abz", "33"},  {"zz1whole", "33"}, {"ZZ1WHOLEX", "31"}, {"W1AW", ""}};
    for (const auto& c : cases) {
        Lookup(qs(c.call), false, QString(), true);
        EXPECT_EQ(result().CQ, qs(c.cq)) << c.call;
    }
    // What one database gave a prefix's entity and a location is not kept
    // for the next one.
    const QString other = log_.file(qs("Other.mdb"));
    writeDatabase(other, tables(903, "35"));
    ASSERT_TRUE(OpenDXCCDatabase(other));
    Lookup(qs("ZZ1ABC"), false, QString(), true);
    EXPECT_EQ(result().DXCCID, qs("903"));
    EXPECT_EQ(result().CQ, qs("35"));
    ASSERT_TRUE(OpenDXCCDatabase(file("DXCC.mdb")));
    Lookup(qs("ZZ9ABC"), false, QString(), true);
    EXPECT_NE(result().Location, qs("Zed Island North"));
    Lookup(qs("K1ABC"), false, QString(), true);
    EXPECT_EQ(result().DXCCID, qs("291"));
}
