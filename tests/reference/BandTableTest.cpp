// The band table: loading the band file, the frequency-to-band lookup, its
// whole-MHz cache and the SUBMM threshold.
#include "reference/BandTable.h"

#include "DatabasesFolder.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

using namespace CorvelModule;
using namespace reflisttest;

namespace {

// Tests how a band file becomes table rows and how GetBandNameForFreq answers from those rows,
// from the cache slots or from the SUBMM threshold. A test writes its rows as Bands.txt through
// DatabasesFolder, has InitializeBandArray read them, then checks BandTable(), the lookups and the
// error log. The table lives outside the fixture, so a test must load its own rows before it looks
// anything up. A second load within a test replaces the rows and the threshold of the first.
class BandTableTest : public ::testing::Test {
protected:
    DatabasesFolder db{true};

    void load(const QByteArray& bands) {
        DatabasesFolder::write(s("Bands.txt"), bands);
        // The file must be written first, since InitializeBandArray reads it during this call.
        InitializeBandArray();
    }
    const FreqBandCacheSlot& slot(int i) const { return BandTable().FastFreqBandCache[static_cast<size_t>(i)]; }
    // The log keeps growing during a test, so callers compare the count before and after a lookup.
    qsizetype notFound() const { return db.logCount(s(" :  band not found")); }
};

} // namespace

TEST_F(BandTableTest, RowsKeepFileOrderWithUpperCaseNamesAndQuotedNames) {
    // The second row has blanks round its fields and quotes round its name, and a blank line
    // follows it. None of these may reach the table, hence three rows.
    load("160m,1.8,2.0\n  \"20m\" , 14.0 , 14.35\n\n2M,144,148\n");
    ASSERT_EQ(BandTable().count(), 3);
    EXPECT_EQ(BandTable().rows[0].BandName, s("160M"));
    EXPECT_EQ(BandTable().rows[1].BandName, s("20M"));
    EXPECT_DOUBLE_EQ(BandTable().rows[1].LowerEdge, 14.0);
    EXPECT_DOUBLE_EQ(BandTable().rows[1].UpperEdge, 14.35);
    EXPECT_EQ(BandTable().rows[2].BandName, s("2M"));
    EXPECT_TRUE(db.errorLog().contains(s("CorvelModule.InitializeBandArray: reading from ") +
                                       DatabasesFolder::path(s("Bands.txt"))));
    // The log line holds the name as the file spells it, 20m, while the row holds 20M.
    EXPECT_TRUE(db.errorLog().contains(s("CorvelModule.InitializeBandArray 20m 14 14.35")));
}

TEST_F(BandTableTest, EdgesAreInclusiveAndGapsAnswerNothing) {
    // The load puts 20M in slot 14. A lookup of 14.351 rounds to that slot, fails its upper edge
    // of 14.35 and ends there, with no log line. 10.1 rounds to slot 10, which no row covers, so
    // it is logged.
    load("160M,1.8,2\n80M,3.5,4\n20M,14,14.35\n2M,144,148\n");
    struct Case {
        double f;
        const char* band;
        int notFoundLines; // "band not found" lines written by this lookup
    } cases[] = {
        {1.8, "160M", 0},  {2.0, "160M", 0},  {3.5, "80M", 0},   {4.0, "80M", 0},
        {14.35, "20M", 0}, {144, "2M", 0},    {148, "2M", 0},    {14.351, "", 0}, // slot 14 holds 20M
        {10.1, "", 1},     {148.01, "", 1},   {-3, "", 1},       {0, "", 0},
    };
    for (const Case& c : cases) {
        const qsizetype before = notFound();
        EXPECT_EQ(GetBandNameForFreq(c.f), s(c.band)) << c.f;
        EXPECT_EQ(notFound() - before, c.notFoundLines) << c.f;
    }
    EXPECT_TRUE(db.errorLog().contains(s("CorvelModule.GetBandNameForFreq 10.1 :  band not found")));
}

TEST_F(BandTableTest, SUBMMThresholdDefaultsAndMovesWithASUBMMRow) {
    // The row ends exactly at the default threshold: 300000 still belongs to X, and only a
    // frequency above it is SUBMM.
    load("X,299000,300000\n");
    EXPECT_DOUBLE_EQ(BandTable().SUBMMThreshold, 300000);
    EXPECT_EQ(GetBandNameForFreq(300000), s("X"));
    EXPECT_EQ(GetBandNameForFreq(300000.5), s("SUBMM"));

    // The lower edge of the SUBMM row becomes the threshold, and the lower-case name in the file
    // counts too.
    load("submm,250000,2000000000\n");
    EXPECT_EQ(BandTable().rows[0].BandName, s("SUBMM"));
    EXPECT_DOUBLE_EQ(BandTable().SUBMMThreshold, 250000);
    EXPECT_EQ(GetBandNameForFreq(250000.5), s("SUBMM"));
}

TEST_F(BandTableTest, WithoutABandFileTheOperatorIsToldAndOnlyFrequenciesAboveTheDefaultThresholdAreSUBMM) {
    testsupport::DialogScript dialogs;
    // The answer has to be queued before the load, because the message box appears inside
    // InitializeBandArray.
    dialogs.answerMsgBox(platform::vbOK);
    InitializeBandArray();
    // Neither file exists here, and the message names the default file, the last one tried.
    const QString missing = DatabasesFolder::path(s("DefaultBands.txt"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              s("The band definition file ") + missing + s(" is missing, and must be replaced for correct operation"));
    EXPECT_TRUE(db.errorLog().contains(s("Missing band definition file in ") + missing));
    EXPECT_EQ(BandTable().count(), 0);
    EXPECT_EQ(GetBandNameForFreq(14.2), s(""));
    EXPECT_EQ(GetBandNameForFreq(1296), s(""));
    // The threshold needs no row: 300001 is above the default 300000 even with an empty table.
    EXPECT_EQ(GetBandNameForFreq(300001), s("SUBMM"));
}

TEST_F(BandTableTest, BandsTxtIsPreferredOverTheDefaultFile) {
    DatabasesFolder::write(s("DefaultBands.txt"), "DEF,14,14.35\n");
    InitializeBandArray();
    EXPECT_EQ(GetBandNameForFreq(14.1), s("DEF"));
    // Both files now exist and both cover 14.1, so the name alone tells which one was read.
    load("USER,14,14.35\n");
    EXPECT_EQ(GetBandNameForFreq(14.1), s("USER"));
}

TEST_F(BandTableTest, EdgesRoundHalfToEvenIntoTheirSlots) {
    // Half to even takes 2.5 down to 2 and 3.5 up to 4. Rounding halves up would put A in slot 3.
    load("A,2.5,2.5\nB,3.5,4.0\n");
    EXPECT_TRUE(BandTable().FastFreqBandCacheEnabled);
    EXPECT_EQ(slot(2).BandName, s("A"));
    EXPECT_EQ(slot(3).BandName, s(""));
    EXPECT_EQ(slot(4).BandName, s("B"));
    // 3.5 rounds to slot 4, which holds B.
    EXPECT_EQ(GetBandNameForFreq(3.5), s("B"));
}

TEST_F(BandTableTest, TwoBandsInOneSlotDisableTheCacheAndTheFirstRowWins) {
    // All four edges round to 7, so both rows claim slot 7, which can hold only one band.
    load("WIDE,7.0,7.3\nNARROW,7.1,7.2\n");
    EXPECT_FALSE(BandTable().FastFreqBandCacheEnabled);
    EXPECT_TRUE(db.errorLog().contains(s("   FastFreqBandCache disabled, more than one band in slot 7")));
    // 7.15 lies in both bands and file order decides. 7.25 lies in WIDE alone, and a slot holding
    // NARROW would miss it.
    EXPECT_EQ(GetBandNameForFreq(7.15), s("WIDE"));
    EXPECT_EQ(GetBandNameForFreq(7.25), s("WIDE"));
    // A reload enables the cache again.
    load("40M,7.0,7.3\n");
    EXPECT_TRUE(BandTable().FastFreqBandCacheEnabled);
}

TEST_F(BandTableTest, ALookupFillsAnEmptySlotWithTheBandItFinds) {
    // A band reaching 2147483647 MHz or beyond never claims slots at load time.
    load("HUGE,0.5,3000000000\n");
    EXPECT_EQ(slot(2).BandName, s(""));
    // 2.2 rounds to the empty slot 2, so the rows are scanned and the band found is stored there.
    EXPECT_EQ(GetBandNameForFreq(2.2), s("HUGE"));
    EXPECT_EQ(slot(2).BandName, s("HUGE"));
    // The slot takes the band's full range, not just its own megahertz, so later lookups can test
    // the real edges.
    EXPECT_DOUBLE_EQ(slot(2).UpperEdge, 3000000000.0);
}

TEST_F(BandTableTest, FourHundredRowsAreKeptAndAFourHundredFirstIsIgnored) {
    QByteArray rows;
    // Row i spans 1000+i to 1000.5+i, so the last, B399, ends at 1399.5 and no row reaches the
    // EXTRA band at 2000.
    for (int i = 0; i < 400; ++i)
        rows += "B" + QByteArray::number(i) + "," + QByteArray::number(1000 + i) + "," +
                QByteArray::number(1000.5 + i) + "\n";
    load(rows);
    EXPECT_EQ(BandTable().count(), 400);
    // Exactly 400 rows is within the limit and must not be reported.
    EXPECT_EQ(db.logCount(s("band definitions found in")), 0);

    load(rows + "EXTRA,2000,2001\n");
    EXPECT_EQ(BandTable().count(), 400);
    EXPECT_EQ(GetBandNameForFreq(2000.5), s(""));
    EXPECT_TRUE(db.errorLog().contains(s("More than 400 band definitions found in ") +
                                       DatabasesFolder::path(s("Bands.txt"))));
}

TEST_F(BandTableTest, ARowCutShortByTheEndOfTheFileIsReportedAndEarlierRowsStay) {
    // The file ends before the upper edge of 15M, so that row is logged as an error and not
    // stored.
    load("20M,14,14.35\n15M,21\n");
    EXPECT_EQ(BandTable().count(), 1);
    EXPECT_TRUE(db.errorLog().contains(s("program error 62 in module CorvelModule.InitializeBandArray, BandFilename = ") +
                                       DatabasesFolder::path(s("Bands.txt"))));
    // A malformed row in the middle is skipped, the rest is read.
    load("20M,14,14.35\n15M,abc,21.45\n10M,28,29.7\n");
    EXPECT_EQ(BandTable().count(), 2);
    EXPECT_EQ(GetBandNameForFreq(28.5), s("10M"));
}

TEST_F(BandTableTest, TheGeneratedBandFileAnswersFromTheCacheAsTheScanWould) {
    ASSERT_TRUE(DatabasesFolder::copyGenerated(s("DefaultBands.txt")));
    Common::SetDebug(false); // the sweep would write a line for every frequency between bands
    InitializeBandArray();
    ASSERT_GT(BandTable().count(), 20);
    // Without the cache, the sweep below would only compare one scan with another.
    EXPECT_TRUE(BandTable().FastFreqBandCacheEnabled);
    // The plain answer to compare with: the first row in file order whose inclusive edges hold the
    // frequency, or an empty name.
    auto scan = [](double f) {
        for (const BandTableEntry& row : BandTable().rows)
            if (row.LowerEdge <= f && f <= row.UpperEdge)
                return row.BandName;
        return QString();
    };
    // Steps of 0.001 run from 0.001 to 60 MHz. Each is computed from k, so rounding errors do not
    // add up.
    for (int k = 1; k <= 60000; ++k) {
        const double f = k * 0.001;
        // ASSERT stops at the first difference instead of reporting thousands.
        ASSERT_EQ(GetBandNameForFreq(f), scan(f)) << f;
    }
    EXPECT_EQ(GetBandNameForFreq(14.074), s("20M"));
    EXPECT_EQ(GetBandNameForFreq(50.313), s("6M"));
    EXPECT_EQ(GetBandNameForFreq(432.1), s("70CM"));
}
