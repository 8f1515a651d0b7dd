// The spot collector's callsign colours taken over, and thrown out when a
// background would be too dark to read.
#include "InteropFixture.h"

#include "common/Settings.h"
#include "interop/InteropNotices.h"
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

TEST_F(LogPageColorsTest, LoadingTakesTheChosenSourceAndTheResetPutsTheDefaultsBack) {
    auto ownSetting = [](const char* key, qint32 color) {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QLatin1String(key),
                            QString::number(color));
    };
    bool available = true;
    QObject watch;
    QObject::connect(&interopNotices(), &InteropNotices::pelvatchColorsAvailable, &watch,
                     [&](bool present) { available = present; });
    // The option set, but the spot collector has no colours: the operator's
    // own, the background ones under their own keys.
    for (int n = 0; n < kLogPageColorCount; ++n)
        Common::SaveSetting(QStringLiteral("Pelvatch"), QStringLiteral("Spot"), QStringLiteral("PaneColor") + QString::number(n),
                            QString());
    ownSetting("BackgroundColor3", rgb(250, 250, 240));
    ownSetting("PaneColor3", rgb(1, 1, 1));
    ownSetting("PaneColor1", rgb(1, 2, 3));
    Options::SetUsePelvatchColorsCheckbox(true);
    InitializeLogPageDisplayColors();
    EXPECT_FALSE(available);
    EXPECT_EQ(LogPageColorDisplayColor(3), rgb(250, 250, 240));
    EXPECT_EQ(LogPageColorDisplayColor(1), rgb(1, 2, 3));

    // With its colours: taken as they are (a dark background too, loading
    // tests nothing) and written to the operator's own settings; the debug
    // dump lists every entry, blue first.
    for (int n = 0; n < kLogPageColorCount; ++n)
        spotColor(n, rgb(10 * n, 20, 30));
    const QString line = QStringLiteral("   LogPageColorDisplayColor(LogPageDisplayBackgroundColorNormal)")
                             .leftJustified(72, QLatin1Char(' ')) +
                         QStringLiteral("= 30, 20, 30");
    const int dumped = errorLines(line);
    Common::SetDebug(true);
    InitializeLogPageDisplayColors();
    Common::SetDebug(false);
    EXPECT_TRUE(available);
    EXPECT_EQ(LogPageColorDisplayColor(3), rgb(30, 20, 30));
    EXPECT_EQ(ownColor(3), rgb(30, 20, 30));
    EXPECT_EQ(errorLines(line), dumped + 1);

    // The reset: the option cleared, the defaults in the table and saved.
    DefaultLogPageDisplayColors();
    EXPECT_FALSE(Options::UsePelvatchColorsCheckbox());
    for (int n = 0; n < kLogPageColorCount; ++n) {
        EXPECT_EQ(LogPageColorDisplayColor(n), DefaultLogPageDisplayColor(n)) << n;
        EXPECT_EQ(ownColor(n), DefaultLogPageDisplayColor(n)) << n;
    }
}
