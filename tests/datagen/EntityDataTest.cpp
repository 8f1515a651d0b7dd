// The entity and subdivision rows built from cty.csv and config.xml.
#include "datagen/CtyCsv.h"
#include "datagen/EntityData.h"
#include "datagen/SubdivisionData.h"
#include "datagen/TqslConfig.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

using namespace datagen;

namespace {

// The static is filled on the first call and then shared, so the file is read once per process.
// The three accessors build on each other: subdivisions() calls config() and entities(), and
// entities() calls config(), so tests may run in whatever order or singly. If reading throws, the
// static stays unset and the next call tries again.
const TqslConfig& config() {
    static const TqslConfig c = readTqslConfig(QStringLiteral(DATAGEN_TQSL_CONFIG));
    return c;
}

const EntityData& entities() {
    static const EntityData d = buildEntityData(readCtyCsv(QStringLiteral(DATAGEN_CTY_CSV)), config());
    return d;
}

const SubdivisionData& subdivisions() {
    static const SubdivisionData d = buildSubdivisionData(config(), entities());
    return d;
}

// The longest listed leading part of a callsign, as the program resolves it.
const PrefixRow* longestPrefix(const QString& call) {
    // The whole call is tried first, then one character is dropped from the right each time:
    // "VE3ABC", "VE3AB", "VE3A", "VE3" and so on until a row is found. The loop stops before
    // length 0, so an empty prefix is not looked up and an empty call gives nullptr.
    for (qsizetype n = call.size(); n > 0; --n)
        if (const PrefixRow* p = entities().prefix(call.left(n)))
            return p;
    return nullptr;
}

} // namespace

TEST(CtyCsv, TokensLoseTheirOverrides) {
    // Round brackets carry the CQ zone and square brackets the ITU zone. Both are 4 here, so the
    // next token, which has only the square form, is the one that tells them apart.
    const CtyToken t = parseCtyToken(QStringLiteral("VE3(4)[4]"));
    EXPECT_EQ(t.text, QStringLiteral("VE3"));
    EXPECT_FALSE(t.exact);
    EXPECT_EQ(t.cqZone, QStringLiteral("4"));
    EXPECT_EQ(t.ituZone, QStringLiteral("4"));
    // The leading "=" sets exact and is not part of the text, which also comes back in upper case.
    // The coordinates in <> and the value in ~~ are cut from the text too. With no round brackets
    // the CQ zone stays empty, which tells a caller that this token has no zone of its own.
    const CtyToken w = parseCtyToken(QStringLiteral("=ab1cd/p{OC}<1.0/2.0>~-10.0~[61]"));
    EXPECT_TRUE(w.exact);
    EXPECT_EQ(w.text, QStringLiteral("AB1CD/P"));
    EXPECT_EQ(w.continent, QStringLiteral("OC"));
    EXPECT_EQ(w.ituZone, QStringLiteral("61"));
    EXPECT_TRUE(w.cqZone.isEmpty());
    // This record stops after four fields, where the complete ones further down have ten, so
    // parsing must throw instead of filling in blanks.
    EXPECT_THROW(parseCtyCsv(QStringLiteral("K,United States,291,NA;"), QStringLiteral("x")), Error);
}

TEST(EntityData, VersionsAreSixteenBitNumbersThatTellEveryDateApart) {
    // The number is the count of days after 2000-01-01. For 2023.05.02 that is 23 * 365 + 6 leap
    // days = 8401 up to New Year, plus 121 days, which makes 8522. Day 0, a day past 32767, an
    // impossible month and an empty text give an empty version.
    const struct {
        const char *cty, *version;
    } cases[] = {{"2023.05.02", "8522"}, {"2023.05.03", "8523"}, {"2024.01.01", "8766"},
                 {"2000.01.02", "1"},    {"2089.09.17", "32767"}, {"2089.09.18", ""},
                 {"2000.01.01", ""},     {"2023.13.01", ""},      {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(entityDatabaseVersion(QLatin1String(c.cty)), QLatin1String(c.version)) << c.cty;
    // The program reads a version as the digits of its dotted parts, a 16-bit
    // number: one part here, so each date has a number of its own, and a
    // newer date a larger one.
    int previous = 0;
    // The first day gives 5479, so starting from previous = 0 works. The ASSERTs end the test at
    // the first bad day, where EXPECTs could report thousands of them.
    for (QDate day(2015, 1, 1); day < QDate(2045, 1, 1); day = day.addDays(1)) {
        const QString version = entityDatabaseVersion(day.toString(QStringLiteral("yyyy.MM.dd")));
        ASSERT_FALSE(version.contains(QLatin1Char('.')));
        bool ok = false;
        const int number = version.toInt(&ok);
        ASSERT_TRUE(ok && number > previous && number <= 32767) << day.toString().toStdString();
        previous = number;
    }
    // The record itself is complete, but no "=VER..." callsign gives the file a date. Without a
    // date there is no version number, so the build has to throw.
    CtyFile undated = parseCtyCsv(QStringLiteral("K,United States,291,NA,5,8,1,1,5,K;"), QStringLiteral("x"));
    EXPECT_THROW(buildEntityData(undated, config()), Error);
}

TEST(EntityData, EveryEntityOnceWithItsNumberAndEndDate) {
    const EntityData& d = entities();
    // With the 62 ended entities counted below, this leaves 340 current ones.
    EXPECT_EQ(d.dxcc.size(), 402);
    EXPECT_EQ(d.version, QStringLiteral("8522"));
    EXPECT_EQ(d.date, QStringLiteral("2023-05-02"));
    int deleted = 0;
    QSet<int> codes;
    for (const DxccRow& r : d.dxcc) {
        // entity() looks rows up by this number, so a second row with the same number could not be
        // told from the first.
        EXPECT_FALSE(codes.contains(r.countryCode)) << r.countryCode;
        codes.insert(r.countryCode);
        EXPECT_LE(r.dxccPrefix.size(), kDxccPrefixMax);
        // A row refers to its location by name. The name must resolve for ended entities as well,
        // even where the location has no zones.
        EXPECT_NE(d.location(r.primeLocation), nullptr) << r.dxccPrefix.toStdString();
        if (!r.endDate.isEmpty())
            ++deleted;
        else  // every current entity comes with its prefixes from cty.csv
            EXPECT_FALSE(r.dxccPrefix.startsWith(QLatin1String("ID"))) << r.countryCode;
    }
    EXPECT_EQ(deleted, 62);

    struct Known {
        int code;
        const char* prefix;
        const char* name;
        const char* cont;
        const char* cq;
        const char* itu;
        const char* endDate;
    };
    // The last three rows are ended entities. 28 has a real prefix, while 81 and 243 have "DEL"
    // followed by their number. 243 also shows that a location may have empty zones.
    const Known known[] = {
        {291, "K", "United States", "NA", "5", "8", ""},
        {1, "VE", "Canada", "NA", "5", "9", ""},
        {6, "KL7", "Alaska", "NA", "1", "1", ""},
        {61, "R1F", "Franz Josef Land", "EU", "40", "75", ""},
        {460, "3D2-R", "Rotuma Island", "OC", "32", "56", ""},
        {105, "KG4", "Guantanamo Bay", "NA", "8", "11", ""},
        {339, "JA", "Japan", "AS", "25", "45", ""},
        {28, "KZ5", "Canal Zone", "NA", "7", "11", "1979-10-01 00:00:00"},
        {81, "DEL81", "Germany", "EU", "14", "28", "1973-09-17 00:00:00"},
        {243, "DEL243", "People's Dem Rep of Yemen", "AS", "", "", "1990-05-23 00:00:00"},
    };
    for (const Known& k : known) {
        const DxccRow* r = d.entity(k.code);
        // ASSERT and not EXPECT, because r is dereferenced next and a null pointer would crash the
        // whole run.
        ASSERT_NE(r, nullptr) << k.code;
        EXPECT_EQ(r->dxccPrefix, QLatin1String(k.prefix)) << k.code;
        EXPECT_EQ(r->name, QLatin1String(k.name)) << k.code;
        EXPECT_EQ(r->endDate, QLatin1String(k.endDate)) << k.code;
        const LocationRow* loc = d.location(r->primeLocation);
        ASSERT_NE(loc, nullptr) << k.code;
        EXPECT_EQ(loc->continent, QLatin1String(k.cont)) << k.code;
        EXPECT_EQ(loc->cqZone, QLatin1String(k.cq)) << k.code;
        EXPECT_EQ(loc->ituZone, QLatin1String(k.itu)) << k.code;
    }
}

TEST(EntityData, KnownCallsignsResolveThroughTheirLongestPrefix) {
    struct Case {
        const char* call;
        const char* entity;
        const char* cq;
        const char* itu;
    };
    // W1AW and K0ABC share the entity K but not the zones, so zones must come from the prefix's
    // location and not from the entity's. KG4AB and K4ABC, or 4U1UN and 4U1VIC, show that a longer
    // listed prefix decides the entity.
    const Case cases[] = {
        {"W1AW", "K", "5", "8"},       {"K0ABC", "K", "4", "7"},    {"VE3ABC", "VE", "4", "4"},
        {"G4ABC", "G", "14", "27"},    {"JA1ABC", "JA", "25", "45"}, {"UA9ABC", "UA9", "17", "30"},
        {"UA0DAB", "UA9", "19", "33"}, {"KH6ABC", "KH6", "31", "61"}, {"VP2EAB", "VP2E", "8", "11"},
        {"IT9ABC", "I", "15", "28"},   {"KG4AB", "KG4", "8", "11"},  {"K4ABC", "K", "5", "8"},
        {"3D2-R", "3D2-R", "32", "56"}, {"FO-C", "FO-C", "7", "10"}, {"4U1UN", "4U1U", "5", "8"},
        {"4U1VIC", "OE", "15", "28"},
    };
    for (const Case& c : cases) {
        const PrefixRow* p = longestPrefix(QLatin1String(c.call));
        ASSERT_NE(p, nullptr) << c.call;
        EXPECT_EQ(p->dxccPrefix, QLatin1String(c.entity)) << c.call;
        const LocationRow* loc = entities().location(p->location);
        ASSERT_NE(loc, nullptr) << c.call;
        EXPECT_EQ(loc->cqZone, QLatin1String(c.cq)) << c.call;
        EXPECT_EQ(loc->ituZone, QLatin1String(c.itu)) << c.call;
    }
    // Sicily is a WAE area of Italy with its own location.
    EXPECT_EQ(entities().prefix(QStringLiteral("IT9"))->location, QStringLiteral("Sicily"));
    // Whole callsigns of cty.csv are not prefixes.
    EXPECT_EQ(entities().prefix(QStringLiteral("AA2TT")), nullptr);
    // Deleted entities own no prefix.
    for (const PrefixRow& p : entities().prefixes)
        EXPECT_TRUE(entities().entityByPrefix(p.dxccPrefix)->endDate.isEmpty()) << p.prefix.toStdString();
}

TEST(EntityData, EveryWholeCallsignOfTheCountryFileIsKeptWithItsEntityAndZones) {
    // Each "=" callsign of cty.csv (the version pseudo-callsign aside) is one
    // Callsign row of the entity of its line; listed for an entity and its
    // WAE area, it keeps the area's location.
    const CtyFile cty = readCtyCsv(QStringLiteral(DATAGEN_CTY_CSV));
    QSet<QString> listed;
    for (const CtyEntity& e : cty.entities) {
        // The lookup goes by number because an entity and its WAE area have separate lines with
        // the same number, as Scotland and the Shetland Islands do with 279.
        const DxccRow* entity = entities().entity(e.dxcc);
        ASSERT_NE(entity, nullptr) << e.dxcc;
        for (const CtyToken& t : e.tokens) {
            if (!t.exact)
                continue;
            // The set folds repeats, so a callsign listed on both an entity's line and its area's
            // line counts once, as it does in the rows.
            listed.insert(t.text.toUpper());
            const PrefixRow* row = entities().callsign(t.text);
            ASSERT_NE(row, nullptr) << t.text.toStdString();
            EXPECT_EQ(row->dxccPrefix, entity->dxccPrefix) << t.text.toStdString();
            const LocationRow* loc = entities().location(row->location);
            ASSERT_NE(loc, nullptr) << t.text.toStdString();
            // An empty zone in the token means that it has no override, so there is nothing in the
            // token to compare with.
            if (!t.cqZone.isEmpty())
                EXPECT_EQ(loc->cqZone, t.cqZone) << t.text.toStdString();
            if (!t.ituZone.isEmpty())
                EXPECT_EQ(loc->ituZone, t.ituZone) << t.text.toStdString();
        }
    }
    // Guards the loop above, which would pass without checking anything if the file gave no exact
    // tokens.
    EXPECT_GT(listed.size(), 15000);
    // The loop proved that each listed callsign has a row. Equal counts then prove that there are
    // no rows beyond those.
    EXPECT_EQ(entities().callsigns.size(), listed.size());
    // KL7CE belongs to K although KL7 is Alaska's prefix, and its own zones are appended to the
    // location name. GB2WG has the area's location but the entity GM. A callsign with slashes is
    // kept whole.
    const struct {
        const char *call, *entity, *location;
    } cases[] = {{"KL7CE", "K", "United States <CQ:4> <ITU:8>"},
                 {"GB2INV", "GM", "Scotland"},
                 {"GB2WG", "GM", "Shetland Islands"},
                 {"4U1A", "OE", "Vienna Intl Ctr"},
                 {"3A/4Z5KJ/LH", "3A", "Monaco"}};
    for (const auto& c : cases) {
        const PrefixRow* row = entities().callsign(QLatin1String(c.call));
        ASSERT_NE(row, nullptr) << c.call;
        EXPECT_EQ(row->dxccPrefix, QLatin1String(c.entity)) << c.call;
        EXPECT_EQ(row->location, QLatin1String(c.location)) << c.call;
    }
    // The loop above would have failed on this one had it been left among an entity's tokens, so
    // the parser has to take it out.
    EXPECT_EQ(entities().callsign(QStringLiteral("VER20230502")), nullptr);
    EXPECT_EQ(entities().callsign(QStringLiteral("KL7")), nullptr) << "prefixes are not callsigns";

    // One callsign listed for two entities cannot be stored.
    const CtyFile twice = parseCtyCsv(QStringLiteral("K,United States,291,NA,5,8,1,1,5,K =W1XYZ;\n"
                                                     "VE,Canada,1,NA,5,8,1,1,5,VE =W1XYZ =VER20230502;"),
                                      QStringLiteral("x"));
    // The text holds a version callsign, so a missing date is not the reason for the throw. W1XYZ
    // stands under both 291 and 1, and a callsign row has room for one entity.
    EXPECT_THROW(buildEntityData(twice, config()), Error);
}

TEST(EntityData, LocationsKeepTheEntityNameBeforeTheirCodes) {
    const PrefixRow* ve3 = entities().prefix(QStringLiteral("VE3"));
    ASSERT_NE(ve3, nullptr);
    // VE3 has zones 4 and 4 where Canada itself has 5 and 9, so it needs a location row of its
    // own, told apart by the codes.
    EXPECT_EQ(ve3->location, QStringLiteral("Canada <CQ:4> <ITU:4>"));
    QSet<QString> names;
    for (const LocationRow& l : entities().locations) {
        // Names are compared in upper case because the database finds its keys without regard to
        // case. Two names differing only in case would clash there.
        EXPECT_FALSE(names.contains(l.location.toUpper())) << l.location.toStdString();
        names.insert(l.location.toUpper());
        EXPECT_LE(l.location.size(), kLocationMax);
        EXPECT_FALSE(l.location.contains(QLatin1String("<PRI:")));
    }
}

TEST(SubdivisionData, PrimariesAndTheirTables) {
    const SubdivisionData& s = subdivisions();
    EXPECT_EQ(s.version, QStringLiteral("11.20"));
    QMap<int, PrimariesRow> byId;
    for (const PrimariesRow& p : s.primaries)
        byId.insert(p.dxccId, p);
    // The list has 15 different numbers. Together with the size check after it, this shows that
    // these entities are present and no others.
    for (int id : {1, 5, 6, 15, 54, 61, 110, 126, 150, 151, 167, 224, 291, 318, 339})
        EXPECT_TRUE(byId.contains(id)) << id;
    EXPECT_EQ(byId.size(), 15);
    EXPECT_EQ(byId[291].primarySubdivision, QStringLiteral("State"));
    EXPECT_EQ(byId[291].hasSecondaries, QStringLiteral("Y"));
    EXPECT_EQ(byId[291].country, QStringLiteral("United States"));
    EXPECT_EQ(byId[339].primarySubdivision, QStringLiteral("Prefecture"));
    EXPECT_EQ(byId[1].hasSecondaries, QStringLiteral("N"));

    EXPECT_EQ(s.primaryTables[291].size(), 49);  // 48 states and DC
    // Alaska is an entity of its own, so its one state is here and not in the table of 291.
    EXPECT_EQ(s.primaryTables[6].size(), 1);
    EXPECT_EQ(s.primaryTables[339].size(), 47);
    // A code made of digits is stored with "#" in front, so "01" becomes "#01".
    EXPECT_EQ(s.primaryTables[339].first().code, QStringLiteral("#01"));
    EXPECT_EQ(s.primaryTables[1].size(), 13);
    // The number is padded with zeros to three digits but never cut, so 6 gives "006" and 1000
    // stays as it is.
    EXPECT_EQ(subdivisionTableName(QStringLiteral("Primary"), 6), QStringLiteral("Primary_006"));
    EXPECT_EQ(subdivisionTableName(QStringLiteral("Secondary"), 1000), QStringLiteral("Secondary_1000"));
}

TEST(SubdivisionData, CountiesAndCities) {
    const SubdivisionData& s = subdivisions();
    int counties = 0;
    bool middlesex = false;
    // Alaska and the other state outside 291 keep their counties in their own tables, so the total
    // has to be summed over three entities.
    for (int id : {6, 110, 291}) {
        for (const SecondaryRow& r : s.secondaryTables[id]) {
            ++counties;
            // The state code is part of the county code, so counties of the same name in different
            // states stay distinct.
            EXPECT_TRUE(r.code.startsWith(r.primaryCode + QLatin1Char(','))) << r.code.toStdString();
            middlesex |= r.code == QLatin1String("MA,Middlesex");
        }
    }
    EXPECT_EQ(counties, 3146);
    EXPECT_TRUE(middlesex);
    const QList<SecondaryRow>& cities = s.secondaryTables[339];
    EXPECT_EQ(cities.size(), 1715);
    EXPECT_EQ(cities.first().primaryCode, QStringLiteral("#01"));
    // A city code starts with the whole code of its prefecture, "#01" here, followed by the city's
    // own digits.
    EXPECT_EQ(cities.first().code, QStringLiteral("#0101"));
    EXPECT_EQ(cities.first().name, QStringLiteral("Sapporo-shi"));
    EXPECT_EQ(s.secondaries.size(), 4);
}
