// The pieces of the DXCC credit download that read what the site sends: the
// page text, the credit keys of the award pages, the account number, and
// the summary's layout.
#include "awards/credits/DXCCCreditDownload.h"

#include <gtest/gtest.h>

namespace {

using namespace CorvelModule;

QString dlT(const char* text) { return QString::fromUtf8(text); }

// Catches the reported lines in the order they come; the rest of the run stays as the base class
// has it.
struct DlLines : DXCCCreditRun {
    void ReportLine(const QString& line) override { lines << line; }
    QStringList lines;
};

TEST(DXCCCreditDownloadPages, PageTextJoinsTheNonBlankLinesUntrimmed) {
    // The first break falls inside the word carddetail, so the lines must be joined with nothing
    // between them for the link to be found later. The blank after x comes from its own line:
    // trimming the lines would give "xend".
    EXPECT_EQ(DXCCPageText("<A HREF=\"card\r\n   \r\n\t\ndetail?card=1\"> x \n\nend"),
              dlT("<A HREF=\"carddetail?card=1\"> x end"));
    EXPECT_EQ(DXCCPageText(""), QString());
}

TEST(DXCCCreditDownloadPages, KeysAreCollectedOnceInPageOrderAndOnlyWhenTheyAreDigits) {
    DXCCCreditKeyList keys;
    // The keys and the run are shared by the calls below, so a later call sees the keys the
    // earlier ones left.
    DlLines run;
    // Pass 1 (pending view): a QSO link is pending, a card is a card.
    CollectDXCCCreditKeys(dlT("<A HREF=\"qsodetail?qso=7\">a</A><A HREF=\"carddetail?card=5\">b</A>"
                              "<A HREF=\"carddetail?card=5\">again</A>"),
                          1, dlT("DXCC-M"), keys, run);
    // Pass 2: the pending QSO is not taken again as a LoTW credit; a card
    // seen in pass 1 is not repeated; what is no number is noted and skipped.
    CollectDXCCCreditKeys(dlT("<A HREF=\"carddetail?card=3\"><A HREF=\"qsodetail?qso=7\"><A HREF=\"qsodetail?qso=8\">"
                              "<A HREF=\"carddetail?card=5\"><A HREF=\"carddetail?card=../x\">"
                              "<A HREF=\"qsodetail?qso=12&a=b\"><A HREF=\"qsodetail?qso=\">"
                              "<A HREF=\"qsodetail?qso=9\">"),
                          2, dlT("DXCC-CW"), keys, run);
    // Pass 1 leaves 7P and 5C. Pass 2 adds 3C, passes over QSO 7 because 7P is there, adds 8L,
    // passes over card 5, and still reaches 9L after three unusable links.
    EXPECT_EQ(keys.keys(), (QStringList{dlT("7P"), dlT("5C"), dlT("3C"), dlT("8L"), dlT("9L")}));
    // The value is what stands before the closing quote, so "12&a=b" is refused whole instead of
    // being read as 12. An empty value leaves two blanks in the message, and QSO links are
    // reported as card# too.
    EXPECT_EQ(run.lines, (QStringList{dlT("Error: unable to collect card# ../x for DXCC-CW"),
                                      dlT("Error: unable to collect card# 12&a=b for DXCC-CW"),
                                      dlT("Error: unable to collect card#  for DXCC-CW")}));

    // A page without credit links, or with a link that never closes, adds
    // nothing and says nothing.
    CollectDXCCCreditKeys(dlT("<TABLE><TR><TD>none</TD></TR></TABLE>"), 2, dlT("DXCC-2"), keys, run);
    // The first link is complete but written in lower case, and it is not taken as a credit link.
    // The second lacks its closing quote.
    CollectDXCCCreditKeys(dlT("<a href=\"carddetail?card=4\"><A HREF=\"carddetail?card=44"), 2, dlT("DXCC-2"), keys,
                          run);
    EXPECT_EQ(keys.size(), 5);
    EXPECT_EQ(run.lines.size(), 3);
}

TEST(DXCCCreditDownloadPages, TheAccountIsKeptAsItsDigits) {
    // Blanks around the number and leading zeros go, and 0 stays 0. Text that is not purely
    // digits, a sign included, becomes account 1. The eleven-digit case would not fit a 32-bit
    // integer.
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {{"40001", "40001"},          {" 32767 ", "32767"}, {"007", "7"}, {"0", "0"},
                 {"12345678901", "12345678901"}, {"", "1"},          {"12a", "1"}, {"-5", "1"},
                 {"1 2", "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(DXCCAccountNumber(dlT(c.typed)), dlT(c.sent)) << c.typed;
}

TEST(DXCCCreditDownloadSummaryLayout, CountsEndTenColumnsApartAndAreNeverCut) {
    EXPECT_EQ(RightAlignLong(0, 6), dlT("     0"));
    EXPECT_EQ(RightAlignLong(-42, 6), dlT("   -42"));
    EXPECT_EQ(RightAlignLong(1234567, 6), dlT("1234567"));

    DXCCCreditDownloadTally t;
    t.existing = 1234567;
    t.card = 3;
    t.lotw = 4;
    t.exact = 1;
    t.updated = 2;
    t.numberUpdated = 1;
    t.contentUpdated = 1;
    t.added = 4;
    t.newCard = 1;
    t.newLotw = 3;
    t.error = 0;
    t.multiple = 5;
    t.pending = 99;
    const QDateTime start(QDate(2026, 12, 28), QTime(7, 5, 9), Qt::UTC);
    // Five hours and one second later, so the two times differ in the hour and in the last digit.
    const QStringList s = DXCCCreditDownloadSummary(t, start, start.addSecs(3600 * 5 + 1));
    ASSERT_EQ(s.size(), 23);
    for (int empty : {0, 1, 4, 6, 10, 12, 16, 20})
        EXPECT_EQ(s[empty], QString()) << empty;
    EXPECT_EQ(s[2], dlT("Download operation initiated at 2026-12-28 07:05:09"));
    EXPECT_EQ(s[3], dlT("Download operation completed at 2026-12-28 12:05:10"));
    EXPECT_EQ(s[5], dlT("Existing Credits").leftJustified(71) + dlT("1234567")) << "seven digits reach further right";
    EXPECT_EQ(s[7], dlT("Downloaded Card Credits").leftJustified(61) + dlT("     3"));
    // The total is the sum of the card and LoTW counts, 3 + 4.
    EXPECT_EQ(s[9], dlT("Total downloaded Credits").leftJustified(71) + dlT("     7"));
    // A total is a label of 71 columns and a count of 6, a part a label of 61 and the same count:
    // 77 and 67 characters.
    EXPECT_EQ(s[11].size(), 77);
    EXPECT_EQ(s[13].size(), 67);
    EXPECT_EQ(s[13], dlT("Downloaded Credits that updated an existing Credit's number").leftJustified(61) + dlT("     1"));
    EXPECT_EQ(s[14], dlT("Downloaded Credits that updated an existing Credit's content").leftJustified(61) + dlT("     1"));
    EXPECT_EQ(s[15].right(6), dlT("     2"));
    EXPECT_EQ(s[17].left(36), dlT("Downloaded Card Credits that are new"));
    EXPECT_EQ(s[18].right(6), dlT("     3"));
    EXPECT_EQ(s[19].right(6), dlT("     4"));
    EXPECT_EQ(s[21], dlT("Credits not downloaded due to error").leftJustified(71) + dlT("     0"));
    EXPECT_EQ(s[22], dlT("Downloaded credits that match multiple existing Credits").leftJustified(71) + dlT("     5"));
    // The digits 99 occur in no other count and in neither time, so finding them would mean the
    // pending count was printed.
    EXPECT_FALSE(s.join(QString()).contains(dlT("99"))) << "the pending count is not reported";
}

} // namespace
