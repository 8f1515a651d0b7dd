// The colours window: a chosen colour goes into its table entry and the
// operator's settings and clears the spot collector's colours option; Cancel
// and a dialog already open change nothing; Reset brings the defaults back.
#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/ConfigLinks.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/LogPageDisplayColors.h"
#include "interop/siblings/LogPageColors.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Keys.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString colorSetting(const QString& key) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key,
                                    QStringLiteral("<none>"));
}

class LogPageDisplayColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = qgetenv("VARNOKE_SETTINGS_ROOT");
        qputenv("VARNOKE_SETTINGS_ROOT", settings.path().toUtf8());
        ConfigurationOptions::Install();
        DDEClientModule::ResetLogPageColorsState();
    }
    void TearDown() override {
        DDEClientModule::ResetLogPageColorsState();
        Options::installStore(nullptr);
        Options::resetNeutralStore();
        platform::forms::destroyDefaultInstances();
        qputenv("VARNOKE_SETTINGS_ROOT", previousRoot);
    }
    testsupport::TempDir settings;
    QByteArray previousRoot;
    testsupport::DialogScript dialogs;
};

} // namespace

TEST_F(LogPageDisplayColorsTest, AChosenColorIsStoredAndClearsThePelvatchOption) {
    LogPageDisplayColors& window = logPageDisplayColors();
    CorvelSetup& setup = corvelSetup();
    setup.UsePelvatchColorsCheckbox.setValue(1);
    const struct {
        bool background;
        int index;
        const char* key;
        long color;
    } cases[] = {{false, 1, "PaneColor1", 0x123456}, {true, 8, "BackgroundColor8", 0xEEDDCC}};
    for (const auto& c : cases) {
        dialogs.answerColor(c.color);
        (c.background ? window.BackgroundColorCmd[c.index] : window.FontColorCmd[c.index]).click();
        EXPECT_EQ(colorSetting(QString::fromLatin1(c.key)), QString::number(c.color)) << c.key;
        EXPECT_EQ(DDEClientModule::LogPageColorDisplayColor(c.index), c.color) << c.key;
        EXPECT_EQ((c.background ? window.BackgroundColorSwatch[c.index] : window.FontColorSwatch[c.index]).backColor(),
                  c.color)
            << c.key;
    }
    EXPECT_EQ(setup.UsePelvatchColorsCheckbox.value(), 0);
    EXPECT_FALSE(setup.GetConfigSelectorActive());
}

TEST_F(LogPageDisplayColorsTest, CancelAndAnOpenDialogChangeNothing) {
    LogPageDisplayColors& window = logPageDisplayColors();
    CorvelSetup& setup = corvelSetup();
    const qint32 before = DDEClientModule::LogPageColorDisplayColor(4);
    dialogs.cancelColor();
    window.BackgroundColorCmd[4].click();
    EXPECT_EQ(colorSetting(QStringLiteral("BackgroundColor4")), QStringLiteral("<none>"));
    EXPECT_EQ(DDEClientModule::LogPageColorDisplayColor(4), before);
    EXPECT_FALSE(setup.GetConfigSelectorActive());

    // Another command of the configuration window has the dialog open.
    setup.SetConfigSelectorActive(true);
    window.FontColorCmd[0].click();
    setup.SetConfigSelectorActive(false);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

TEST_F(LogPageDisplayColorsTest, ResetBringsBackEveryDefault) {
    LogPageDisplayColors& window = logPageDisplayColors();
    dialogs.answerColor(0x010203).answerColor(0x040506);
    window.FontColorCmd[6].click();
    window.BackgroundColorCmd[3].click();
    window.LogPageDisplayColorResetCmd.click();
    for (int i = 0; i < DDEClientModule::kLogPageColorCount; ++i)
        EXPECT_EQ(DDEClientModule::LogPageColorDisplayColor(i), DDEClientModule::DefaultLogPageDisplayColor(i)) << i;
    EXPECT_EQ(colorSetting(QStringLiteral("PaneColor6")), QString::number(0x007F00));
    EXPECT_EQ(colorSetting(QStringLiteral("BackgroundColor3")), QString::number(0xFFFFFF));
    EXPECT_EQ(window.FontColorSwatch[6].backColor(), 0x007F00);
}

// A colour chosen here, or Reset, repaints the Capture window's callsign
// background and the log rows; the callsign the Capture window holds is not
// looked up again.
TEST_F(LogPageDisplayColorsTest, AChoiceRepaintsTheCaptureCallsignWithoutALookup) {
    Common::Initialize(settings.file(QStringLiteral("ErrorLog.txt")));
    Common::SetDebug(true);
    capture().Callsign.setText(QStringLiteral("K1ABC"));
    LogPageDisplayColors& window = logPageDisplayColors();
    dialogs.answerColor(0x0000FF);
    window.FontColorCmd[1].click();
    window.LogPageDisplayColorResetCmd.click();
    Common::SetDebug(false);
    EXPECT_EQ(DDEClientModule::LogPageColorDisplayColor(1), DDEClientModule::DefaultLogPageDisplayColor(1));
    QFile log(settings.file(QStringLiteral("ErrorLog.txt")));
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    EXPECT_TRUE(text.contains(QStringLiteral("LogPageDisplayColors.FontColorCmd_Click"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Capture.LookupCmd_Click"))) << text.toStdString();
}

// Both "Colors" buttons open the one colours window, in its normal state.
TEST_F(LogPageDisplayColorsTest, BothColorsButtonsOpenTheOneWindow) {
    CorvelSetup& setup = corvelSetup();
    for (int i : {0, 1}) {
        logPageDisplayColors().hide();
        setup.LogGridColorsCmd[i].click();
        EXPECT_TRUE(logPageDisplayColors().visible()) << i;
        EXPECT_EQ(logPageDisplayColors().windowState(), 0) << i;
    }
}

TEST(KeepDigits, NumberBoxesTakeDigitsAndBackspaceOnly) {
    const struct {
        int typed;
        int kept;
    } cases[] = {{'0', '0'}, {'9', '9'}, {8, 8}, {'.', 0}, {'-', 0}, {'a', 0}, {' ', 0}, {13, 0}};
    for (const auto& c : cases) {
        int key = c.typed;
        platform::forms::keys::keepDigits(key);
        EXPECT_EQ(key, c.kept) << c.typed;
    }
}

TEST_F(LogPageDisplayColorsTest, ColorsTakenFromTheSpotCollectorArePaintedOnceTheEventIsOver) {
    InstallConfigLinks();
    LogPageDisplayColors& window = logPageDisplayColors();
    window.UpdateColorSwatches();
    corvelSetup().UsePelvatchColorsCheckbox.setValue(1);
    const auto spotColor = [](int index, long color) {
        Common::SaveSetting(QStringLiteral("Pelvatch"), QStringLiteral("Spot"),
                            QStringLiteral("PaneColor") + QString::number(index), QString::number(color));
    };
    spotColor(1, 0x112233);
    spotColor(4, 0xAABBCC);
    // "newspotcolors" (or the spot collector's link coming up) takes its colours.
    DDEClientModule::UpdateSpotColors();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.FontColorSwatch[1].backColor(), 0x112233);
    EXPECT_EQ(window.BackgroundColorSwatch[4].backColor(), 0xAABBCC);
    EXPECT_EQ(window.BackgroundColorSwatch[8].backColor(), DDEClientModule::DefaultLogPageDisplayColor(8));
}

// The swatches the operator looks at, in the window shown: each is a patch
// beside its button, as high as the button and at least twice as wide, not a
// sliver of a few pixels, and shows its colour.
TEST_F(LogPageDisplayColorsTest, EachSwatchIsAPatchAsHighAsItsButton) {
    LogPageDisplayColors& window = logPageDisplayColors();
    window.show();
    QCoreApplication::processEvents();
    auto check = [](platform::forms::CommandButton& button, platform::forms::Label& swatch, int index) {
        const QRect b = button.widget()->geometry();
        const QRect s = swatch.widget()->geometry();
        EXPECT_GE(s.height(), b.height()) << index;
        EXPECT_GE(s.width(), 2 * b.height()) << index;
        EXPECT_GE(s.left(), b.right()) << index << ": beside its button";
        EXPECT_EQ(swatch.backColor(), DDEClientModule::LogPageColorDisplayColor(index)) << index;
    };
    for (int i : {0, 1, 2, 5, 6, 7})
        check(window.FontColorCmd[i], window.FontColorSwatch[i], i);
    for (int i : {3, 4, 8, 9})
        check(window.BackgroundColorCmd[i], window.BackgroundColorSwatch[i], i);
}
