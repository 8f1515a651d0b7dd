// The Log Page Display's sort and cell rules without the grid: the column
// sort's directions, the columns' formats and blanks, and the LoTW
// confirmation sentence.
#include "mainwindow/shared/LogGridRules.h"

#include <gtest/gtest.h>
#include <map>

// Each column carries its own direction flag, 1 for descending. The flag starts at 1 and turn
// flips it before the sort is used, so the first turn of Call gives 0 (ascending) and the second
// gives 1 again.
TEST(LogGridRulesTest, AHeadingSortTurnsOnlyItsColumnAndABandSortsByValue) {
    LogGridRules::ColumnSort sort;
    // A field of -1 means that no column is sorted; reset returns to it.
    EXPECT_EQ(sort.field(), -1);
    sort.turn(Item::Call);
    EXPECT_EQ(sort.field(), Item::Call);
    EXPECT_TRUE(sort.ascending()) << "the first sort of a column is ascending";
    sort.turn(Item::Call);
    EXPECT_FALSE(sort.ascending());
    EXPECT_EQ(sort.descending(Item::Mode), 1) << "another column keeps its own direction";
    // An index below zero and one equal to Item::Count are both out of range and answer 0, so a
    // caller need not check the index first.
    EXPECT_EQ(sort.descending(-1), 0);
    EXPECT_EQ(sort.descending(Item::Count), 0);
    sort.reset();
    EXPECT_EQ(sort.field(), -1);
    EXPECT_EQ(sort.descending(Item::Call), 1);

    // The first argument names the field in the sort and the second is the caption's wording. Band
    // holds text such as 20M, so it is sorted through val(), which puts 6M before 20M; Call is
    // sorted as it stands.
    const auto band = LogGridRules::ColumnSortOrder(QStringLiteral("Band"), QStringLiteral("band"), true);
    EXPECT_EQ(band.sort, QStringLiteral("val(Band) DESC"));
    EXPECT_EQ(band.caption, QStringLiteral("Sort: band desc"));
    const auto call = LogGridRules::ColumnSortOrder(QStringLiteral("Call"), QStringLiteral("callsign"), false);
    EXPECT_EQ(call.sort, QStringLiteral("Call"));
    EXPECT_EQ(call.caption, QStringLiteral("Sort: callsign"));
}

TEST(LogGridRulesTest, ColumnsShowTheirFormatAndBlankTheirNoValueEntries) {
    // Column 1 has a number format plus a value entry that turns 0 into nothing, column 2 the text
    // format, and column 3 no settings at all.
    LogGridRules::ColumnFormats formats;
    formats.setNumberFormat(1, QStringLiteral("  0.000"), false);
    formats.setTranslate(1, true);
    formats.addValueItem(1, QStringLiteral("0"), QString());
    formats.setNumberFormat(2, LogGridRules::kFormatTextEvent, false);
    // In column 1, 14.0256 is rounded to three decimals, and 0.000 matches the entry for 0
    // although it is spelled differently. Text that is no number, like n/a, passes through
    // unchanged.
    const struct {
        int column;
        const char* stored;
        const char* shown;
    } cases[] = {
        {1, "14.0256", "  14.026"}, {1, "0.000", ""},  {1, "", ""},        {1, "n/a", "n/a"},
        {2, "12.5", "12.5"},        {3, "W1AW", "W1AW"},
    };
    for (const auto& c : cases) {
        QString value = QString::fromLatin1(c.stored);
        formats.apply(c.column, value);
        EXPECT_EQ(value, QString::fromLatin1(c.shown)) << c.column << " " << c.stored;
    }
}

TEST(LogGridRulesTest, TheLoTWConfirmationReadsAsOneSentence) {
    const std::map<int, QString> row = {{Item::DXCCPrefix, QStringLiteral("K")}, {Item::GRIDSQUARE, QStringLiteral("FN31")},
                                        {Item::APP_Varnoke_Grid2, QStringLiteral("FN32")}, {Item::State, QStringLiteral("CT")},
                                        {Item::Mode, QStringLiteral("CW")},      {Item::CQZ, QStringLiteral("5")},
                                        {Item::IOTA, QStringLiteral("NA-046")}};
    const QString dxcc = QStringLiteral("this QSO is confirmed via LoTW for DXCC (K)");
    // DXCC is named even without letters, so one more award already needs the comma and the "and".
    // In G2S the second grid joins the first inside the VUCC brackets, and in SMZD both WAS and
    // WAZ carry the mode.
    const std::pair<const char*, QString> cases[] = {
        {"", dxcc},
        {"I", dxcc + QStringLiteral(", and IOTA (NA-046)")},
        {"G2S", dxcc + QStringLiteral(", VUCC (FN31, FN32), and WAS (CT)")},
        {"SMZD", dxcc + QStringLiteral(", WAS (CT in CW), and WAZ (CQ zone 5 in CW)")},
    };
    for (const auto& [letters, sentence] : cases) {
        const QString L = QString::fromLatin1(letters);
        // The letters come through the same callback as the fields, and an item without a value
        // must answer an empty string.
        const QString text = LogGridRules::LoTWConfirmationText([&](int item) {
            if (item == Item::APP_Varnoke_LotWConfirmation)
                return L;
            const auto it = row.find(item);
            return it == row.end() ? QString() : it->second;
        });
        EXPECT_EQ(text, sentence) << letters;
    }
}

TEST(LogGridRulesTest, SplitSizesChangeOnlyAgainstTheOnesLastKept) {
    LogGridRules::SplitSizes splits;
    EXPECT_TRUE(splits.changed()) << "nothing kept yet: the first sizes are saved";
    splits.read(300, 500);
    // Keeping makes the sizes just read the reference for changed(). With false, the prior sizes
    // stay at -1.
    splits.keep(false);
    EXPECT_FALSE(splits.changed());
    EXPECT_EQ(splits.prior(0), -1) << "a split change keeps no prior sizes";

    splits.read(300, 400);
    EXPECT_TRUE(splits.changed());
    // With true, the sizes kept before, 300 and 500, become the prior ones, and then 300 and 400
    // become the reference.
    splits.keep(true);
    EXPECT_EQ(splits.prior(0), 300);
    EXPECT_EQ(splits.prior(1), 500);
    EXPECT_FALSE(splits.changed());

    // One split: only the first is read, the second stays as it was.
    splits.readFirst(700);
    EXPECT_EQ(splits.size(0), 700);
    EXPECT_EQ(splits.size(1), 400);
    EXPECT_EQ(splits.total(), 1100);
    // There are two splits, so index 2 is out of range and reads as 0.
    EXPECT_EQ(splits.size(2), 0);
}
