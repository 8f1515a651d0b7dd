// The Marathon window: its load from section "Award" (defaults, stored
// values, numbers with no button), the class and category rules, the year
// box's key filter and the frame caption it keeps.
#include "awards/marathon/MarathonSetup.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "platform/core/Clock.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// These must name the same application and section that the window saves under, or the tests would
// seed and read keys it never touches.
const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("Award");

// Each test starts with no stored Marathon keys, seeds the ones it needs, builds a window through
// loaded(), then checks the window, the store and the last caption reported.
class MarathonSetupTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Deletes by key prefix, so other settings in the section survive. It runs before and after
    // each test, because the window writes settings itself while loading and on every change
    // tested here.
    void clear() {
        for (const QString& key : store.keys(kApp, kSection))
            if (key.startsWith(QLatin1String("Marathon")))
                store.deleteSetting(kApp, kSection, key);
    }
    // An empty optional means the key was never stored, which differs from a stored empty text.
    std::optional<QString> stored(const QString& key) const { return store.getSetting(kApp, kSection, key); }
    std::unique_ptr<MarathonSetup> loaded() {
        auto w = std::make_unique<MarathonSetup>();
        // Set before load(), because loading already reports captions. Only the latest one is
        // kept.
        w->FrameCaptionChanged = [this](const QString& c) { caption = c; };
        w->load();
        return w;
    }
    platform::SettingsStore store;
    QString caption;
};

TEST_F(MarathonSetupTest, FirstStartStoresTheDefaults) {
    Options::SetMyCallsign(QStringLiteral("K1ABC"));
    // A fixed clock makes the default year predictable. It must be in place before the load and
    // uninstalled before this local object is destroyed.
    platform::ManualClock clock(QDateTime(QDate(2031, 6, 15), QTime(12, 0), Qt::UTC));
    platform::Clock::install(&clock);
    auto w = loaded();
    platform::Clock::install(nullptr);
    EXPECT_EQ(w->MarathonYear.text(), QStringLiteral("2031")) << "the current year";
    EXPECT_EQ(stored(QStringLiteral("MarathonYear")), QStringLiteral("2031"));
    EXPECT_EQ(w->MarathonInfo[0].text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(stored(QStringLiteral("MarathonInformation-0")), QStringLiteral("K1ABC"));
    // Only entry 0 gets a default, the callsign; entry 1 is left without a key rather than saved
    // empty.
    EXPECT_EQ(stored(QStringLiteral("MarathonInformation-1")), std::nullopt);
    EXPECT_EQ(w->GetMarathonClass(), QStringLiteral("Unlimited"));
    EXPECT_EQ(w->GetMarathonCategory(), QStringLiteral("Mixed"));
    // Class and category are stored as button indexes: 2 is Unlimited and 3 is Mixed.
    EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetClass")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetCategory")), QStringLiteral("3"));
    EXPECT_EQ(caption, QStringLiteral("DX Marathon: Unlimited Mixed"));
    EXPECT_EQ(w->MarathonKind[5].toolTipText(), QStringLiteral("click to set Category to single band 160m"));
    EXPECT_EQ(w->MarathonKind[3].toolTipText(), QStringLiteral("click to set Category to Mixed"));
}

TEST_F(MarathonSetupTest, StoredValuesAreRestoredAndBadNumbersFallBack) {
    // The caption is "DX Marathon: ", the class, a space and the category, so "-1" with "20" gives
    // two spaces before Digi, and "x" with "-1" ends in a space. Challenge stands alone, with no
    // trailing space. Text that is no number, such as "x", falls back to the default class 2,
    // while the number "9" selects no class at all.
    const struct {
        const char *cls, *category;
        const char *classText, *categoryText;
        const char* caption;
    } cases[] = {
        {"0", "10", "Formula 100W", "20m", "DX Marathon: Formula 100W 20m"},
        {"4", "19", "Challenge", "", "DX Marathon: Challenge"}, // Challenge clears the category
        {"-1", "20", "", "Digi", "DX Marathon:  Digi"},
        {"9", "20", "", "Digi", "DX Marathon:  Digi"}, // no such class button: no class, no report
        {"x", "-1", "Unlimited", "", "DX Marathon: Unlimited "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        clear();
        store.saveSetting(kApp, kSection, QStringLiteral("MarathonYear"), QStringLiteral("2019"));
        store.saveSetting(kApp, kSection, QStringLiteral("MarathonInformation-12"), QStringLiteral("Classic"));
        store.saveSetting(kApp, kSection, QStringLiteral("MarathonScoresheetClass"), QString::fromLatin1(c.cls));
        store.saveSetting(kApp, kSection, QStringLiteral("MarathonScoresheetCategory"), QString::fromLatin1(c.category));
        auto w = loaded();
        EXPECT_EQ(w->MarathonYear.text(), QStringLiteral("2019"));
        EXPECT_EQ(w->MarathonInfo[12].text(), QStringLiteral("Classic"));
        EXPECT_EQ(w->GetMarathonClass(), QString::fromLatin1(c.classText));
        EXPECT_EQ(w->GetMarathonCategory(), QString::fromLatin1(c.categoryText));
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        if (QLatin1String(c.cls) == QLatin1String("4")) {
            // Challenge restored: every category button clear, whatever was stored.
            EXPECT_TRUE(w->MarathonClass[MarathonSetup::kChallengeClass].value());
            // The stored "19" is not merely ignored: loading Challenge also overwrites it with
            // "-1".
            EXPECT_EQ(w->SelectedCategory(), -1);
            EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetCategory")), QStringLiteral("-1"));
            EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetClass")), QStringLiteral("4"));
        }
    }
    // Left by the last case: a stored "-1" is a valid choice of no category, so the load does not
    // replace it with the default 3.
    EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetCategory")), QStringLiteral("-1"));
}

TEST_F(MarathonSetupTest, AStoredCategoryWithNoButtonEndsTheLoad) {
    QTemporaryDir dir;
    // A log file of its own lets the test count exactly the errors its loads write.
    Common::Initialize(dir.filePath(QStringLiteral("ErrorLog.txt")));
    // A valid class, so finding none selected below shows that the load stopped at the category
    // before reaching it.
    store.saveSetting(kApp, kSection, QStringLiteral("MarathonScoresheetClass"), QStringLiteral("0"));
    // Buttons exist at 3, 5, 18 and 20, so 4 and 17 fall in gaps between valid indexes and 21 lies
    // past 20; a plain range check would not catch the gaps.
    for (const char* category : {"4", "17", "21"}) {
        SCOPED_TRACE(category);
        store.saveSetting(kApp, kSection, QStringLiteral("MarathonScoresheetCategory"), QString::fromLatin1(category));
        auto w = loaded();
        EXPECT_EQ(w->SelectedCategory(), -1);
        EXPECT_EQ(w->SelectedClass(), -1) << "the class is not read";
        EXPECT_EQ(w->GetMarathonClass(), QString());
        // Only the year's change wrote it, before class or category.
        EXPECT_EQ(caption, QStringLiteral("DX Marathon:  "));
    }
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One entry for each of the three loads.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("program error 340 in module MarathonSetup.Form_Load")), 3);
    // Moves logging off the temporary path before dir is destroyed and its folder deleted.
    Common::Initialize();
}

TEST_F(MarathonSetupTest, ChallengeAndCategoriesExcludeEachOther) {
    auto w = loaded();
    // Starts from the defaults, Unlimited and Mixed; setting the button runs the window's change
    // handling, which clears the category and stores both.
    w->MarathonClass[MarathonSetup::kChallengeClass].setValue(true);
    EXPECT_EQ(w->SelectedCategory(), -1);
    EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetCategory")), QStringLiteral("-1"));
    EXPECT_EQ(caption, QStringLiteral("DX Marathon: Challenge"));
    // The reverse direction: picking category 18 drops Challenge and leaves no class, hence the
    // two spaces in the caption.
    w->MarathonKind[18].setValue(true);
    EXPECT_EQ(w->SelectedClass(), -1);
    EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetClass")), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("MarathonScoresheetCategory")), QStringLiteral("18"));
    EXPECT_EQ(w->GetMarathonModeCategory(), QStringLiteral("Phone"));
    // Category 18 is a mode, so the band part is empty.
    EXPECT_EQ(w->GetMarathonBandCategory(), QString());
    EXPECT_EQ(caption, QStringLiteral("DX Marathon:  Phone"));
    w->MarathonInfo[7].setText(QStringLiteral("op@example.org"));
    // An edit is stored at once, with no separate save step.
    EXPECT_EQ(stored(QStringLiteral("MarathonInformation-7")), QStringLiteral("op@example.org"));
}

TEST_F(MarathonSetupTest, YearBoxTakesOnlyDigitsAndBackspace) {
    auto w = loaded();
    for (const int key : {int('a'), int('-'), 13, int(' ')}) {
        // The handler takes the key by reference and sets it to 0 to reject it, so it needs a
        // modifiable copy.
        int k = key;
        w->MarathonYear_KeyPress(k);
        EXPECT_EQ(k, 0) << key;
    }
    for (const int key : {int('0'), int('9'), 8}) {
        int k = key;
        w->MarathonYear_KeyPress(k);
        EXPECT_EQ(k, key);
    }
    w->MarathonYear.setText(QStringLiteral("2023"));
    EXPECT_EQ(stored(QStringLiteral("MarathonYear")), QStringLiteral("2023"));
}

TEST_F(MarathonSetupTest, TheCloseBoxOnlyHides) {
    auto w = loaded();
    w->show();
    int cancel = 0;
    // Mode 0 is the close box: cancel becomes 1, which stops the unload, and the window is hidden
    // instead.
    w->Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(w->visible());
    // Reset so that the final check shows mode 1 leaves cancel alone and lets the unload proceed.
    cancel = 0;
    w->Form_QueryUnload(cancel, 1);
    EXPECT_EQ(cancel, 0);
}

} // namespace
