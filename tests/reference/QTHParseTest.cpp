// Free-text QTHs read against the shipped QTH definitions.
#include "platform/sys/Paths.h"
#include "support/ShippedQTHFile.h"
#include "reference/locations/QTHArrays.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SectionAgreement.h"
#include "reference/subdivisions/StateNames.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace CorvelModule;

namespace {

// The definitions are loaded once for the suite and kept in the module's own arrays, which every
// test here reads. A test in this suite must therefore not call ResetQTHArraysState, or the tests
// after it would find no definitions.
class QTHParseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString target = testsupport::InstallShippedQTHFile();
        ASSERT_FALSE(target.isEmpty());
        InitializeQTHArrays();
        // The rows are in memory by now, so the file can go before the first test runs; otherwise
        // it would stay behind for tests that expect none.
        QFile::remove(target);
    }
    static void TearDownTestSuite() { ResetQTHArraysState(); }
};

// One row of the table: text, entity and grid go into ParseQTH, the rest is what must come back.
// The grid is the one already known for the station, while qthGrid is the one found in the text.
struct ParseCase {
    const char* text;
    int entity;
    const char* grid;
    bool valid;
    const char *state, *province, *section, *qthGrid, *cq, *itu, *cont, *qthText;
};

} // namespace

// The two Toronto rows differ only in the grid passed in, and with it the ITU zone: 4 for FN03, 3
// for EN08. A grid found in the text alone, as in "fn42", fills QTHGrid but gives no zones. Words
// that were recognised come back in the definitions' spelling ("ema" as "EMA"), and the rest of
// the text keeps its case.
TEST_F(QTHParseTest, RealLookingTextsGiveStateProvinceSectionAndZones) {
    const ParseCase cases[] = {
        {"Boston, MA", 291, "", true, "MA", "", "", "", "5", "8", "NA", "Boston, MA"},
        {"ema", 291, "", true, "MA", "", "EMA", "", "5", "8", "NA", "EMA"},
        {"Toronto ON", 1, "FN03", true, "", "ON", "", "", "4", "4", "NA", "Toronto ON"},
        {"Toronto ON", 1, "EN08", true, "", "ON", "", "", "4", "3", "NA", "Toronto ON"},
        {"fn42", 291, "", true, "", "", "", "FN42", "", "", "NA", "FN42"},
        {"Anchorage ak", 291, "BP51", true, "AK", "", "AK", "", "1", "1", "NA", "Anchorage AK"},
        {"Silver Spring md", 291, "", true, "MD", "", "MDC", "", "5", "8", "NA", "Silver Spring MD"},
        {"Honolulu HI", 291, "", true, "HI", "", "PAC", "", "31", "61", "NA", "Honolulu HI"},
        {"Yellowknife NT", 1, "", true, "", "NT", "TER", "", "1", "", "NA", "Yellowknife NT"},
        {"Regina, SK do70", 1, "", true, "", "SK", "SK", "DO70", "4", "3", "NA", "Regina, SK DO70"},
        // Once section and state are known no further word is read.
        {"CT EMA NY", 291, "", true, "CT", "", "CT", "", "5", "8", "NA", "CT EMA NY"},
        // Only a grid square for other entities; the possessions read nothing.
        {"Berlin jo62qm jo62", 230, "", true, "", "", "", "JO62qm", "", "", "", "Berlin JO62qm jo62"},
        {"Agana qk23", 103, "", true, "", "", "PAC", "", "27", "64", "OC", "Agana qk23"},
        {"", 6, "BP51", true, "AK", "", "AK", "", "1", "1", "NA", ""},
        {"", 6, "CO28", true, "AK", "", "AK", "", "1", "2", "NA", ""},
        {"", 6, "", true, "AK", "", "AK", "", "1", "", "NA", ""},
        {"MA", 0, "", false, "", "", "", "", "", "", "", "MA"},
        {"12 3.5 1.2.3 Main-St", 291, "", false, "", "", "", "", "", "", "NA", "12 3.5 1.2.3 Main-St"},
    };
    for (const ParseCase& c : cases) {
        // The checks below do not stop the loop, so the trace has to tell which row failed; text
        // alone would not, since Toronto and the empty text occur more than once.
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.entity) + " / " + c.grid);
        const ParsedQTH r = ParseQTH(QString::fromUtf8(c.text), qint16(c.entity), QString::fromUtf8(c.grid));
        EXPECT_EQ(r.Valid, c.valid);
        EXPECT_EQ(r.QTHState, QString::fromUtf8(c.state));
        EXPECT_EQ(r.QTHProvince, QString::fromUtf8(c.province));
        EXPECT_EQ(r.QTHSection, QString::fromUtf8(c.section));
        EXPECT_EQ(r.QTHGrid, QString::fromUtf8(c.qthGrid));
        EXPECT_EQ(r.QTHCQ, QString::fromUtf8(c.cq));
        EXPECT_EQ(r.QTHITU, QString::fromUtf8(c.itu));
        EXPECT_EQ(r.QTHCont, QString::fromUtf8(c.cont));
        EXPECT_EQ(r.QTHText, QString::fromUtf8(c.qthText));
    }
}

// Comma, space, hyphen and the no-break space part tokens, while slash and point stay inside them.
// Kind 1 is a plain word, 2 a number with one point, 3 a whole number and 4 a text shaped like a
// grid square; "1.2.3" has two points and so counts as a word.
TEST_F(QTHParseTest, TokensKindsAndDelimiters) {
    QTHTokenList list;
    Parse(QStringLiteral("a,b c-d a/b a.b 12 1.5 1.2.3 FN42ab\u00A0x"), list);
    QStringList texts;
    QList<int> kinds;
    for (const QTHToken& t : list.Tokens) {
        texts << t.TokenText;
        kinds << t.TokenKind;
    }
    EXPECT_EQ(texts, (QStringList{"a", "b", "c", "d", "a/b", "a.b", "12", "1.5", "1.2.3", "FN42ab", "x"}));
    EXPECT_EQ(kinds, (QList<int>{1, 1, 1, 1, 1, 1, 3, 2, 1, 4, 1}));
    // Positions count from 1 and the end is inclusive: "a,b c-d " takes up 1 to 8, so "a/b" runs
    // from 9 to 11.
    EXPECT_EQ(list.Tokens[4].TokenStart, 9);
    EXPECT_EQ(list.Tokens[4].TokenEnd, 11);

    // A list holds at most 80 tokens: of w0 to w99 the last 20 are dropped without an error.
    QStringList words;
    for (int i = 0; i < 100; ++i)
        words << QStringLiteral("w%1").arg(i);
    Parse(words.join(QLatin1Char(' ')), list);
    EXPECT_EQ(list.TokenCount, 80);
    EXPECT_EQ(list.Tokens.back().TokenText, QStringLiteral("w79"));
    // The list still holds 80 tokens here, so this also shows that Parse starts afresh and does
    // not append.
    Parse(QString(), list);
    EXPECT_EQ(list.TokenCount, 0);
}

// The square's centre decides. For FP53 the longitude is -180 + 5*20 + 5*2 + 1 = -69 and the
// latitude -90 + 15*10 + 3 + 0.5 = 63.5.
TEST_F(QTHParseTest, ZonesDeducedFromTheGridSquare) {
    // Centres: FP53 at 69 W 63.5 N, FN39 at 49.5 N, FP14 at 77 W, DP84 at
    // 103 W, CP24 at 135 W, EN82 at 83 W, DM33 at 113 W.
    EXPECT_EQ(DeduceCQZone(QStringLiteral("QC"), QStringLiteral("FP53")), QStringLiteral("2"));
    EXPECT_EQ(DeduceCQZone(QStringLiteral("QC"), QStringLiteral("FN39")), QStringLiteral("5"));
    EXPECT_EQ(DeduceCQZone(QStringLiteral("NU"), QStringLiteral("CP24")), QStringLiteral("1"));
    // Ontario's CQ zone does not depend on the grid, so nothing is deduced; the 4 in the Toronto
    // rows above comes from elsewhere.
    EXPECT_EQ(DeduceCQZone(QStringLiteral("ON"), QStringLiteral("FN03")), QString());
    EXPECT_EQ(DeduceITUZone(QString(), QStringLiteral("NU"), QStringLiteral("FP14")), QStringLiteral("4"));
    EXPECT_EQ(DeduceITUZone(QString(), QStringLiteral("NU"), QStringLiteral("DP84")), QStringLiteral("3"));
    EXPECT_EQ(DeduceITUZone(QString(), QStringLiteral("NT"), QStringLiteral("CP24")), QStringLiteral("2"));
    EXPECT_EQ(DeduceITUZone(QStringLiteral("MI"), QStringLiteral("NU"), QStringLiteral("EN82")), QStringLiteral("8"))
        << "a state decides alone";
    EXPECT_EQ(DeduceITUZone(QStringLiteral("AZ"), QString(), QStringLiteral("DM33")), QStringLiteral("6"));
    // Five characters make neither a four- nor a six-character locator, and the result is empty
    // rather than a zone for FN42.
    EXPECT_EQ(DeduceITUZone(QStringLiteral("AK"), QString(), QStringLiteral("FN42x")), QString());
}

TEST_F(QTHParseTest, StatesProvincesAndSectionsAgree) {
    EXPECT_TRUE(ValidStateSectionAbbrev(QStringLiteral("MA"), QStringLiteral("EMA")));
    EXPECT_FALSE(ValidStateSectionAbbrev(QStringLiteral("NY"), QStringLiteral("EMA")));
    EXPECT_TRUE(ValidStateSectionAbbrev(QStringLiteral("DC"), QStringLiteral("MDC")));
    EXPECT_FALSE(ValidStateSectionAbbrev(QStringLiteral("VA"), QStringLiteral("MDC")));
    EXPECT_FALSE(ValidStateSectionAbbrev(QStringLiteral("CA"), QStringLiteral("PAC")));
    EXPECT_TRUE(ValidProvinceSectionAbbrev(QStringLiteral("ON"), QStringLiteral("ONS")));
    EXPECT_TRUE(ValidProvinceSectionAbbrev(QStringLiteral("QC"), QStringLiteral("QC")));
    // "ON" is a province key without a section mark; the section is "ONS". So no province agrees
    // with it, not even Ontario itself.
    for (const char* p : {"ON", "NT", "QC"})
        EXPECT_FALSE(ValidProvinceSectionAbbrev(QLatin1String(p), QStringLiteral("ON"))) << p;
    EXPECT_TRUE(ValidProvinceSectionAbbrev(QStringLiteral("NU"), QStringLiteral("TER")));
    EXPECT_FALSE(ValidProvinceSectionAbbrev(QStringLiteral("YT"), QStringLiteral("TER")));
    EXPECT_EQ(DeduceArea(QStringLiteral("EMA")), QStringLiteral("U"));
    EXPECT_EQ(DeduceArea(QStringLiteral("GH")), QStringLiteral("C"));
    EXPECT_EQ(DeduceArea(QStringLiteral("XYZ")), QString());
    // ParseQTH accepts "ema" all the same, so the change of case has to happen before the lookup.
    EXPECT_EQ(FindQTH(QStringLiteral("ema")), -1) << "keys compare exactly";
}

// State lookups ignore case but need the whole name, so a leading space fails. DC has a definition
// but no state name here.
TEST(StateNames, NamesAbbreviationsAndProvincePositions) {
    EXPECT_EQ(StateName(QStringLiteral("ma")), QStringLiteral("Massachusetts"));
    EXPECT_EQ(StateName(QStringLiteral("CT")), QStringLiteral("Connecticut"));
    EXPECT_EQ(StateName(QStringLiteral("DC")), QString());
    EXPECT_EQ(StateAbbreviation(QStringLiteral("NORTH CAROLINA")), QStringLiteral("NC"));
    EXPECT_EQ(StateAbbreviation(QStringLiteral("hawaii")), QStringLiteral("HI"));
    EXPECT_EQ(StateAbbreviation(QStringLiteral(" Hawaii")), QString());
    EXPECT_EQ(StateAbbreviation(QStringLiteral("Ontario")), QString());

    // Clears whatever an earlier test left, so that the zero below does not depend on the order of
    // the tests.
    ResetQTHArraysState();
    EXPECT_EQ(ProvinceIndex(QStringLiteral("QC")), 0) << "before start-up fills the order";
    InitializeProvinceAbbrevArray();
    // Positions start at 1, which leaves 0 free to mean "not found". Unlike StateName, the search
    // is exact about case, so "qc" gives 0.
    EXPECT_EQ(ProvinceIndex(QStringLiteral("AB")), 1);
    EXPECT_EQ(ProvinceIndex(QStringLiteral("QC")), 10);
    EXPECT_EQ(ProvinceIndex(QStringLiteral("YT")), 13);
    EXPECT_EQ(ProvinceIndex(QStringLiteral("qc")), 0);
    EXPECT_EQ(ProvinceIndex(QStringLiteral("XX")), 0);
    ResetQTHArraysState();
}

// Without the definition file no word places a station: a bare state or
// province abbreviation gives no state, province or zone; the entity's fixed
// values and a grid square in the text still come through.
TEST(QTHParseWithoutDefinitions, OnlyFixedValuesAndGridSquares) {
    // Other tests in this program load the definitions, so the empty state is made here and
    // confirmed before anything is parsed.
    ResetQTHArraysState();
    ASSERT_EQ(QTHDefinitionCount(), 0);
    const ParsedQTH us = ParseQTH(QStringLiteral("MA"), 291, QString());
    // The continent comes from the entity alone and does not make a QTH valid; something in the
    // text has to be recognised, as the grid is below.
    EXPECT_FALSE(us.Valid);
    EXPECT_EQ(us.QTHState, QString());
    EXPECT_EQ(us.QTHCont, QStringLiteral("NA"));
    const ParsedQTH ca = ParseQTH(QStringLiteral("ON fn03"), 1, QString());
    EXPECT_EQ(ca.QTHProvince, QString());
    EXPECT_TRUE(ca.Valid) << "the grid square counts";
    EXPECT_EQ(ca.QTHGrid, QStringLiteral("FN03"));
    EXPECT_EQ(ca.QTHText, QStringLiteral("ON FN03"));
}
