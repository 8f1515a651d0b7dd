// The "DXCC Submission" frame of the Awards page: its start-up load (with
// the submission window's source boxes), its two source boxes mirrored in
// the submission window's DXCC boxes, and the keys it stores.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/ConfigurationOptions.h"
#include "config/CorvelSetup.h"
#include "platform/settings/SettingsStore.h"
#include "reports/submission/DXCCSubmission.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kFrameApp = QStringLiteral("Varnoke");

QString frameSetting(const char* key) {
    return Common::GetStringSetting(kFrameApp, QStringLiteral("Award"), QLatin1String(key), QStringLiteral("<none>"));
}

class DXCCSubmissionFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationOptions::Install();
        // Both windows' DXCC boxes clear, then an empty store.
        setup.DXCCSubmitCardsCheck.setValue(0);
        setup.DXCCSubmitLotWCheck.setValue(0);
        clearStore();
    }
    void TearDown() override { clearStore(); }
    static void clearStore() {
        QFile::remove(platform::SettingsStore().applicationFile(kFrameApp));
        Common::ResetSettingsState();
    }
    static void store(const char* key, const char* value) {
        Common::SaveSetting(kFrameApp, QStringLiteral("Award"), QLatin1String(key), QLatin1String(value));
    }
    // Both windows' DXCC boxes and the keys the configuration stored.
    void expectSources(int cards, int lotw) {
        EXPECT_EQ(setup.DXCCSubmitCardsCheck.value(), cards);
        EXPECT_EQ(setup.DXCCSubmitLotWCheck.value(), lotw);
        EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].value(), cards);
        EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kDXCC].value(), lotw);
        EXPECT_EQ(frameSetting("DXCCSubmitCards"), QString::number(cards));
        EXPECT_EQ(frameSetting("DXCCSubmitLotW"), QString::number(lotw));
    }
    CorvelSetup& setup = corvelSetup();
    DXCCSubmission& window = dxccSubmission();
};

TEST_F(DXCCSubmissionFrameTest, StartUpLoadsTheFrameAndTheSubmissionWindowsSources) {
    window.AwardSelector.setText(QStringLiteral("DXCC"));
    setup.InitializeAwardTracking();
    // Both DXCC sources "1" by default: both windows show both, as stored,
    // and the load writes neither key.
    EXPECT_EQ(setup.DXCCSubmitCardsCheck.value(), 1);
    EXPECT_EQ(setup.DXCCSubmitLotWCheck.value(), 1);
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].value(), 1);
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kDXCC].value(), 1);
    EXPECT_EQ(frameSetting("DXCCSubmitCards"), QStringLiteral("<none>"));
    EXPECT_EQ(frameSetting("DXCCSubmitLotW"), QStringLiteral("<none>"));
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kVUCC), 2 | 4);
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kWAZ), 1 | 2 | 4);
    EXPECT_EQ(Options::SubmissionPriority(), 0);
    EXPECT_TRUE(setup.SubmissionPriority[0].enabled());
    EXPECT_TRUE(setup.SubmissionPriority[1].enabled());
    EXPECT_TRUE(Options::DXCCSubmitDeletedCheck());
    EXPECT_EQ(Options::RecordSheetLPP(), QStringLiteral("75"));
    // The record commands follow the sources.
    EXPECT_TRUE(window.CreateCardRecordSheetCmd.enabled());
    EXPECT_TRUE(window.ExportCardADIFFileCmd.enabled());
    EXPECT_TRUE(window.CreateLotWRecordSheetCmd.enabled());

    // A stored pair "1", "1" is kept as it is at every start.
    store("DXCCSubmitCards", "1");
    store("DXCCSubmitLotW", "1");
    setup.InitializeAwardTracking();
    EXPECT_EQ(frameSetting("DXCCSubmitCards"), QStringLiteral("1"));
    EXPECT_EQ(frameSetting("DXCCSubmitLotW"), QStringLiteral("1"));
    // The operator's click then keeps one of them, in both windows.
    setup.DXCCSubmitLotWCheck.setValue(0);
    setup.DXCCSubmitLotWCheck.setValue(1);
    expectSources(0, 1);

    // Stored choices are taken as they are.
    store("DXCCSubmitCards", "1");
    store("DXCCSubmitLotW", "0");
    store("DXCCSubmissionPriority", "1");
    store("DXCCSubmitDeleted", "0");
    store("RecordSheetLPP", "40");
    setup.InitializeAwardTracking();
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].value(), 1);
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kDXCC].value(), 0);
    EXPECT_EQ(Options::SubmissionPriority(), 1);
    EXPECT_FALSE(Options::DXCCSubmitDeletedCheck());
    EXPECT_EQ(Options::RecordSheetLPP(), QStringLiteral("40"));
    EXPECT_TRUE(window.CreateCardRecordSheetCmd.enabled());
    EXPECT_TRUE(window.ExportCardADIFFileCmd.enabled());
    EXPECT_FALSE(window.CreateLotWRecordSheetCmd.enabled());
}

TEST_F(DXCCSubmissionFrameTest, EachWindowsDXCCBoxesFollowTheOthers) {
    window.AwardSelector.setText(QStringLiteral("DXCC"));
    setup.DXCCSubmitCardsCheck.setValue(1);
    ASSERT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].value(), 1);
    // LoTW ticked here: both windows end with LoTW alone, each key stored.
    setup.DXCCSubmitLotWCheck.setValue(1);
    expectSources(0, 1);
    EXPECT_FALSE(window.CreateCardRecordSheetCmd.enabled());
    EXPECT_TRUE(window.CreateLotWRecordSheetCmd.enabled());
    // Cards ticked in the submission window: the same the other way round.
    window.SubmitCardsCheck[DXCCSubmission::kDXCC].setValue(1);
    expectSources(1, 0);
    EXPECT_TRUE(window.CreateCardRecordSheetCmd.enabled());
    EXPECT_TRUE(window.ExportCardADIFFileCmd.enabled());
    EXPECT_FALSE(window.CreateLotWRecordSheetCmd.enabled());

    // Another award's submission report stays available whatever DXCC takes.
    window.AwardSelector.setText(QStringLiteral("WAZ"));
    setup.DXCCSubmitCardsCheck.setValue(0);
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].value(), 0);
    EXPECT_TRUE(window.CreateCardRecordSheetCmd.enabled());
    window.AwardSelector.setText(QStringLiteral("DXCC"));
    EXPECT_FALSE(window.CreateCardRecordSheetCmd.enabled());
}

TEST_F(DXCCSubmissionFrameTest, ThePreferenceDeletedEntitiesAndLinesPerPageAreStoredAtEachChange) {
    setup.InitializeAwardTracking();
    setup.SubmissionPriority[1].setValue(true);
    EXPECT_EQ(frameSetting("DXCCSubmissionPriority"), QStringLiteral("1"));
    setup.DXCCSubmitDeletedCheck.setValue(0);
    EXPECT_EQ(frameSetting("DXCCSubmitDeleted"), QStringLiteral("0"));
    // Lines per page: digits and backspace only, every change stored.
    for (const auto& [typed, kept] : {std::pair{int('7'), int('7')}, {8, 8}, {int('a'), 0}, {int('-'), 0}}) {
        int key = typed;
        setup.RecordSheetLPP.onKeyPress(key);
        EXPECT_EQ(key, kept) << typed;
    }
    Options::SetRecordSheetLPP(QStringLiteral("6"));
    Options::SetRecordSheetLPP(QStringLiteral("60"));
    EXPECT_EQ(frameSetting("RecordSheetLPP"), QStringLiteral("60"));
}

} // namespace
