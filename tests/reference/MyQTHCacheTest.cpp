// The myQTH award eligibility cache.
#include "reference/myqth/MyQTHModule.h"

#include "support/DialogScript.h"

#include <gtest/gtest.h>

using namespace MyQTHModule;

namespace {

// The cache belongs to the module, not to the fixture, so it outlives a test. Initializing it on
// both sides gives each test an empty cache and leaves nothing for whatever runs next.
class MyQTHCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Initialize(); }
    void TearDown() override { Initialize(); }
};

} // namespace

TEST_F(MyQTHCacheTest, FewerThanTwoCachedMyQTHsLetEveryQSOCount) {
    for (const char* id : {"", "  ", "never"}) {
        EXPECT_TRUE(GoodWASQTH(QString::fromUtf8(id)));
        EXPECT_TRUE(GoodVUCCQTH(QString::fromUtf8(id)));
    }
    // Of the four flags, the first two cover VUCC and WAS, the third IOTA and the fourth Marathon.
    // With a single entry they are not consulted: Home passes for Marathon although its flag is
    // false.
    ASSERT_TRUE(AddToCache(QStringLiteral("Home"), false, false, false, false));
    EXPECT_TRUE(GoodIOTAQTH(QStringLiteral("never"))) << "one myQTH cached";
    EXPECT_TRUE(GoodMarathonQTH(QStringLiteral("Home")));

    // The second entry switches the rule from "everything counts" to the stored flags, so Home now
    // fails for WAS.
    ASSERT_TRUE(AddToCache(QStringLiteral("Field"), true, true, false, true));
    EXPECT_FALSE(GoodWASQTH(QStringLiteral("home")));
    EXPECT_TRUE(GoodWASQTH(QStringLiteral("FIELD")));
    EXPECT_TRUE(GoodVUCCQTH(QStringLiteral("field")));
    EXPECT_FALSE(GoodIOTAQTH(QStringLiteral("field")));
    EXPECT_TRUE(GoodMarathonQTH(QStringLiteral("field")));
    // Under the new rule an ID that is blank or not cached is refused. The leading blank in "
    // field" is enough to make it unknown.
    for (const char* id : {"", "  ", "never", " field"}) {
        EXPECT_FALSE(GoodMarathonQTH(QString::fromUtf8(id))) << id;
        EXPECT_FALSE(QueryCache(QString::fromUtf8(id)).Found) << id;
    }
}

TEST_F(MyQTHCacheTest, IDsMatchIgnoringCaseButNotBlanksAndUpdatesKeepTheCount) {
    EXPECT_FALSE(AddToCache(QStringLiteral("   "), true, true, true, true));
    EXPECT_EQ(GetMyQTHRecordCount(), 0);
    ASSERT_TRUE(AddToCache(QStringLiteral("Home"), false, false, true, true));
    // The same ID in another case updates the existing entry. All four flags are reversed, so the
    // checks below would notice one that kept its old value.
    ASSERT_TRUE(AddToCache(QStringLiteral("HOME"), true, true, false, false));
    EXPECT_EQ(GetMyQTHRecordCount(), 1);
    const MyQTHQueryResult home = QueryCache(QStringLiteral("home"));
    EXPECT_TRUE(home.Found && home.VUCC && home.WAS && !home.IOTA && !home.Marathon);
    ASSERT_TRUE(AddToCache(QStringLiteral(" Home"), false, false, false, false));
    EXPECT_EQ(GetMyQTHRecordCount(), 2);

    // Deleting an empty or unknown ID leaves the count alone.
    DeleteFromCache(QString());
    DeleteFromCache(QStringLiteral("never"));
    EXPECT_EQ(GetMyQTHRecordCount(), 2);
    ClearCache();
    EXPECT_EQ(GetMyQTHRecordCount(), 0);
    EXPECT_FALSE(QueryCache(QStringLiteral("home")).Found);
}

// Deleting one myQTH and then updating another must not cache the other
// twice (which would inflate the count and flip the fewer-than-two rule).
TEST_F(MyQTHCacheTest, ADeletionLeavesNoHoleThatDuplicatesAnIDLater) {
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(AddToCache(QStringLiteral("qth%1").arg(i), false, false, true, true));
    for (int i = 0; i < 50; i += 2)
        DeleteFromCache(QStringLiteral("QTH%1").arg(i));
    EXPECT_EQ(GetMyQTHRecordCount(), 25);
    // The 25 odd IDs still cached must be updated and the 25 deleted even ones added, giving 50
    // again. A search that stopped at a gap would add an odd ID twice.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(AddToCache(QStringLiteral("qth%1").arg(i), true, false, true, true));
    EXPECT_EQ(GetMyQTHRecordCount(), 50);
    for (int i = 1; i < 50; i += 2) {
        DeleteFromCache(QStringLiteral("qth%1").arg(i));
        EXPECT_FALSE(QueryCache(QStringLiteral("qth%1").arg(i)).Found) << "no second copy left behind";
    }
    EXPECT_EQ(GetMyQTHRecordCount(), 25);
}

TEST_F(MyQTHCacheTest, AFullCacheRefusesNewMyQTHsAndSaysSoOncePerFilling) {
    testsupport::DialogScript dialogs;
    for (int i = 0; i < kMyQTHCacheSize; ++i)
        ASSERT_TRUE(AddToCache(QStringLiteral("q%1").arg(i), false, false, false, false));
    // One reply is queued for two refusals: the second is silent.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(AddToCache(QStringLiteral("one more"), true, true, true, true));
    EXPECT_FALSE(AddToCache(QStringLiteral("and another"), true, true, true, true));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("More than 4096My QTHs defined"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke MyQTHs"));
    EXPECT_TRUE(AddToCache(QStringLiteral("Q7"), true, true, true, true)) << "updates still succeed";

    // Clearing the cache also rearms the message. The script keeps its earlier calls, so the total
    // below is 2.
    ClearCache();
    for (int i = 0; i < kMyQTHCacheSize; ++i)
        ASSERT_TRUE(AddToCache(QStringLiteral("q%1").arg(i), false, false, false, false));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(AddToCache(QStringLiteral("one more"), true, true, true, true));
    EXPECT_EQ(dialogs.calls().size(), 2u) << "told again after a refill";
}
