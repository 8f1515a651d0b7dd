// The duplicate pre-check table and the items a duplicate's merge may take.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "logdb/Items.h"
#include "support/TempDir.h"
#include "tools/DuplicateCheck.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString qs(const char* text) { return QString::fromLatin1(text); }

TEST(DuplicateCheck, SlotsFoldTheBaseCallsignBandAndMode) {
    struct Case {
        const char *call, *band, *mode;
        int slot;
    } const cases[] = {
        // K1AB backwards: B 2, A 53, digit 1 + band 20m (4) 1383, K 35969.
        {"K1AB", "20m", "CW", 35969},
        {"k1ab", "20M", "cw", 35969},           // letters without regard to case
        {"PJ4/K1AB", "20m", "SSB", 2 * 35969},  // "/" among the first four: the part after it
        {"VP2E/K1AB/P", "6m", "FT8", 4 * 36099}, // two "/": the middle; 6m is band index 9
        {"W1AW/4", "40m", "RTTY", 3 * 405025},  // "/" later: the part before it
        {"XX9ABCD", "80m", "CW", ((4 * 26 + 3) * 26 + 2) * 26 + 1},
        {"K1", "20m", "CW", 5 * 26 + 11},        // shorter than four: all of it
        {"", "20m", "CW", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorvelModule::DupCheckSlot(qs(c.call), qs(c.band), qs(c.mode)), c.slot) << c.call;
}

// Before the table's first clearing nothing is recorded: a station is new
// every time, and a callsign without a base is logged and a possible
// duplicate.
TEST(DuplicateCheck, BeforeTheFirstClearingNothingIsRecorded) {
    testsupport::TempDir dir;
    Common::Initialize(dir.file(qs("ErrorLog.txt")));
    CorvelModule::ReleaseDupCheckTable();
    EXPECT_FALSE(CorvelModule::CheckDup(qs("DL1ABC"), qs("20m"), qs("CW")));
    EXPECT_FALSE(CorvelModule::CheckDup(qs("DL1ABC"), qs("20m"), qs("CW")));
    EXPECT_FALSE(QFile::exists(dir.file(qs("ErrorLog.txt"))) &&
                 testsupport::readFile(dir.file(qs("ErrorLog.txt"))).contains("CorvelModule.CheckDup"));
    EXPECT_TRUE(CorvelModule::CheckDup(qs("Q//Q1ABC"), qs("20m"), qs("CW")));
    EXPECT_TRUE(testsupport::readFile(dir.file(qs("ErrorLog.txt"))).contains("CorvelModule.CheckDup"));
    CorvelModule::ClearDupCheckTable();
    EXPECT_FALSE(CorvelModule::CheckDup(qs("Q//Q1ABC"), qs("20m"), qs("CW")));
    EXPECT_FALSE(CorvelModule::CheckDup(qs("DL1ABC"), qs("20m"), qs("CW")));
}

TEST(DuplicateCheck, ATripleIsNewOnceUntilTheTableIsCleared) {
    CorvelModule::ClearDupCheckTable();
    EXPECT_FALSE(CorvelModule::CheckDup(qs("DL1ABC"), qs("20m"), qs("CW")));
    EXPECT_TRUE(CorvelModule::CheckDup(qs("DL1ABC"), qs("20m"), qs("CW")));
    EXPECT_TRUE(CorvelModule::CheckDup(qs("dl1abc"), qs("20M"), qs("cw")));
    EXPECT_FALSE(CorvelModule::CheckDup(qs("DL1ABC"), qs("40m"), qs("CW")));
    EXPECT_FALSE(CorvelModule::CheckDup(qs("DL1ABC"), qs("20m"), qs("SSB")));
    // The largest slot the fold can make stays inside the table.
    EXPECT_FALSE(CorvelModule::CheckDup(qs("ZZZZ"), qs("6m"), qs("FT8")));
    CorvelModule::ClearDupCheckTable();
    EXPECT_FALSE(CorvelModule::CheckDup(qs("DL1ABC"), qs("20m"), qs("CW")));
}

TEST(DuplicateCheck, AMergeLeavesTheKeyAndStatusItemsAlone) {
    const int kept[] = {Item::Band, Item::Call, Item::DXCCPrefix, Item::DXCCID, Item::Mode, Item::QSO_Begin,
                        Item::QSO_End, Item::BROKEN, Item::APP_Varnoke_SELECT, Item::PrimaryInvalid,
                        Item::SecondaryInvalid};
    int mergeable = 0;
    for (int item = 0; item < Item::Count; ++item) {
        const bool isKept = std::find(std::begin(kept), std::end(kept), item) != std::end(kept);
        EXPECT_EQ(CorvelModule::DuplicateMergeField(item), !isKept) << item;
        mergeable += CorvelModule::DuplicateMergeField(item);
    }
    EXPECT_EQ(mergeable, Item::Count - 11);
    EXPECT_FALSE(CorvelModule::DuplicateMergeField(-1));
    EXPECT_FALSE(CorvelModule::DuplicateMergeField(Item::Count));
}

} // namespace
