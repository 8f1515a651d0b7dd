// The spot collector's callsign colours taken over, and thrown out when a
// background would be too dark to read.
#include "InteropFixture.h"

#include "common/Settings.h"
#include "interop/siblings/LogPageColors.h"

using namespace DDEClientModule;

class LogPageColorsTest : public InteropTest {
protected:
    void TearDown() override {
        ResetLogPageColorsState();
        InteropTest::TearDown();
    }
    static constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
    static void spotColor(int index, qint32 color) {
        Common::SaveSetting(QStringLiteral("Pelvatch"), QStringLiteral("Spot"), QStringLiteral("PaneColor") + QString::number(index),
                            QString::number(color));
    }
    static qint32 ownColor(int index) {
        return Common::GetLongSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                      ColorSourceKey(QStringLiteral("Configuration"), static_cast<qint16>(index)),
                                      QStringLiteral("-1"));
    }
};

TEST_F(LogPageColorsTest, TheSpotCollectorsColoursAreTakenUnlessABackgroundIsTooDark) {
    const struct {
        bool option;
        qint32 background8;
        bool taken;
    } cases[] = {
        {true, rgb(65, 65, 65), true},    // sum 195: dark, but readable
        {true, rgb(100, 50, 44), false},  // sum 194: too dark
        {false, rgb(200, 200, 200), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.background8);
        ResetLogPageColorsState();
        for (int n = 0; n < kLogPageColorCount; ++n)
            spotColor(n, rgb(200, 200, 10 + n));
        spotColor(8, c.background8);
        spotColor(1, rgb(0, 0, 0));  // font colours are never tested
        Options::SetUsePelvatchColorsCheckbox(c.option);
        UpdateSpotColors();
        if (c.taken) {
            EXPECT_EQ(LogPageColorDisplayColor(8), c.background8);
            EXPECT_EQ(LogPageColorDisplayColor(1), 0);
            EXPECT_EQ(ownColor(8), c.background8) << "the colours in use are the operator's own";
        } else {
            for (int n = 0; n < kLogPageColorCount; ++n)
                EXPECT_EQ(LogPageColorDisplayColor(n), DefaultLogPageDisplayColor(n)) << n;
        }
        EXPECT_EQ(Options::UsePelvatchColorsCheckbox(), c.taken);
    }
}
