// The "Date Format" frame of the Awards page: its three buttons, the choice
// stored at each click and put back at start-up, and the report dates
// following the buttons.
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "platform/core/OleDate.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Drives the frame's three option buttons through a settings file kept under one application name.
// Each test begins with that file removed and the settings state reset, then sets buttons or
// stored text and reads the outcome back as the stored key, the option's value or a formatted
// report date. The window is one shared instance that the fixture does not rebuild, so a selected
// button can carry over into the next test, and a test has to set whatever it relies on.
const QString kDateFrameApp = QStringLiteral("Varnoke");

class ReportDateFormatFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationOptions::Install();
        clearStore();
        // The default locale is pinned so that locale-dependent text does not vary with the
        // machine; TearDown puts the system's locale back for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        clearStore();
        QLocale::setDefault(QLocale::system());
    }
    static void clearStore() {
        QFile::remove(platform::SettingsStore().applicationFile(kDateFrameApp));
        Common::ResetSettingsState();
    }
    // The fallback text tells a key that is absent from one stored as empty text.
    static QString stored() {
        return Common::GetStringSetting(kDateFrameApp, QStringLiteral("Award"), QStringLiteral("ReportDateFormat"),
                                        QStringLiteral("<none>"));
    }
    CorvelSetup& setup = corvelSetup();
};

TEST_F(ReportDateFormatFrameTest, TheButtonsCaptionsAndFrame) {
    ASSERT_EQ(setup.ReportDateFormatButton.indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(setup.ReportDateFormatButton[0].caption(), QStringLiteral("dd-mmm-yyyy (local month abbreviations)"));
    EXPECT_EQ(setup.ReportDateFormatButton[1].caption(), QStringLiteral("dd-mmm-yyyy (English month abbreviations)"));
    EXPECT_EQ(setup.ReportDateFormatButton[2].caption(), QStringLiteral("yyyy-mm-dd (ISO 8601)"));
    EXPECT_EQ(setup.ReportDateFormatFrame.caption(), QStringLiteral("Date Format"));
    for (int i : setup.ReportDateFormatButton.indexes())
        EXPECT_EQ(setup.ReportDateFormatButton[i].widget()->parentWidget(), setup.ReportDateFormatFrame.widget());
}

TEST_F(ReportDateFormatFrameTest, StartUpSelectsTheStoredButtonOrTheFirst) {
    // A number no button has leaves the buttons as they were before the
    // load; a text that is no number selects the first.
    constexpr int kAsBefore = -2;
    const struct {
        const char* value; // nullptr: nothing stored
        int selected;
    } cases[] = {{nullptr, 0}, {"2", 2}, {"1", 1}, {"0", 0}, {"3", kAsBefore}, {"-1", kAsBefore}, {"ISO", 0}};
    for (const auto& c : cases) {
        // The load starts from a button other than the expected one: 1 when 2 is expected,
        // otherwise 2. A load that did nothing would therefore fail the cases that expect 0, 1 or
        // 2.
        const int before = c.selected == 2 ? 1 : 2;
        setup.ReportDateFormatButton[before].setValue(true);
        // Selecting a button stores its index, so the store is emptied after the selection.
        // Otherwise the nullptr case would load the "2" just written instead of finding no key.
        clearStore();
        if (c.value)
            Common::SaveSetting(kDateFrameApp, QStringLiteral("Award"), QStringLiteral("ReportDateFormat"),
                                QLatin1String(c.value));
        setup.InitializeAwardTracking();
        EXPECT_EQ(Options::ReportDateFormatButton(), c.selected == kAsBefore ? before : c.selected)
            << (c.value ? c.value : "(none)");
        if (c.selected == kAsBefore)
            EXPECT_EQ(stored(), QString::fromLatin1(c.value)) << "the load writes no key";
    }
}

TEST_F(ReportDateFormatFrameTest, AClickStoresTheIndexAndTheReportsFollowTheButtons) {
    const double date = platform::ole::fromParts(2020, 1, 2, 14, 5, 0);
    setup.ReportDateFormatButton[2].setValue(true);
    EXPECT_EQ(stored(), QStringLiteral("2"));
    // The time part passed in starts with one blank and the result shows two, so the formatter
    // puts in a blank of its own.
    EXPECT_EQ(CorvelModule::ReportDateFormat(date, QStringLiteral(" hh:nn")), QStringLiteral("2020-01-02  14:05"));
    setup.ReportDateFormatButton[1].setValue(true);
    EXPECT_EQ(stored(), QStringLiteral("1"));
    EXPECT_EQ(CorvelModule::ReportDateFormat(date, QString()), QStringLiteral("02-Jan-2020"));
    // Set through the options, as other windows do: the buttons change.
    Options::SetReportDateFormatButton(0);
    EXPECT_EQ(setup.ReportDateFormatButton[0].value(), true);
    EXPECT_EQ(stored(), QStringLiteral("0"));
}

} // namespace
