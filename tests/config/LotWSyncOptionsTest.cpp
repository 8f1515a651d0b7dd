// The LoTW mismatch mode as the QSL configuration window keeps it: read from
// its setting when the window loads (2 without one), chosen by the
// operator's option, stored when the window unloads.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "online/LoTWSyncStamps.h"
#include "platform/forms/DefaultInstance.h"

#include <gtest/gtest.h>

namespace {

// Runs the QSL configuration window through load, change and unload, and compares the stored text,
// the mode ADIF works with and the window's option buttons. A test writes the setting before its
// first call to qslSetup(), since the mode is read when the window loads. The fixture destroys the
// default instances before and after a test, so no window carries its choice into the next one.
const QString kMismatchApp = QStringLiteral("Varnoke");
const QString kMismatchSection = QStringLiteral("Configuration");
const QString kMismatchKey = QStringLiteral("LotWQSLMismatchMode");

class LotWSyncOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::forms::destroyDefaultInstances(); }
    void TearDown() override {
        // The windows go before the setting is blanked, so a mode stored while they go away cannot
        // outlast the test.
        platform::forms::destroyDefaultInstances();
        Common::SaveSetting(kMismatchApp, kMismatchSection, kMismatchKey, QString());
        ADIF::ResetLoTWSyncState();
    }
};

TEST_F(LotWSyncOptionsTest, AFirstRunAsksAboutEachInconsistency) {
    Common::SaveSetting(kMismatchApp, kMismatchSection, kMismatchKey, QString());
    QSLSetup& window = qslSetup();
    EXPECT_EQ(ADIF::GetLotWQSLMismatchMode(), 2);
    EXPECT_TRUE(window.lotwPage().LotWDetailMismatch[2].value());
    EXPECT_EQ(Options::LotWDetailMismatch(), 2);
}

TEST_F(LotWSyncOptionsTest, TheStoredModeActsFromTheStartAndTheOperatorsChoiceIsStoredAtTheEnd) {
    Common::SaveSetting(kMismatchApp, kMismatchSection, kMismatchKey, QStringLiteral("0"));
    QSLSetup& window = qslSetup();
    EXPECT_EQ(ADIF::GetLotWQSLMismatchMode(), 0);
    window.lotwPage().LotWDetailMismatch[1].setValue(true);
    EXPECT_EQ(ADIF::GetLotWQSLMismatchMode(), 1) << "a choice acts at once";
    // The fallback is empty, so a missing key would not pass for "0".
    EXPECT_EQ(Common::GetStringSetting(kMismatchApp, kMismatchSection, kMismatchKey, QString()), QStringLiteral("0"))
        << "and is stored only when the window unloads";
    window.unload();
    EXPECT_EQ(Common::GetStringSetting(kMismatchApp, kMismatchSection, kMismatchKey, QString()), QStringLiteral("1"));
}

} // namespace
