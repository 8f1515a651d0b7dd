// The "DXCC Submission" frame of the Awards page: its start-up load (with
// the submission window's source boxes), its two source boxes mirrored in
// the submission window's DXCC boxes, and the keys it stores.
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/settings/SettingsStore.h"
#include "reports/submission/DXCCSubmission.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::forms::CheckBox;

const QString kFrameApp = QStringLiteral("Varnoke");

QString frameSetting(const char* key) {
    return Common::GetStringSetting(kFrameApp, QStringLiteral("Award"), QLatin1String(key), QStringLiteral("<none>"));
}

class DXCCSubmissionFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationOptions::Install();
        // Both windows' boxes clear, as they start, then an empty store.
        setup.DXCCSubmitCardsCheck.setValue(0);
        setup.DXCCSubmitLotWCheck.setValue(0);
        for (auto* boxes : {&window.SubmitCardsCheck, &window.SubmitLotWCheck, &window.SubmiteQSLCheck})
            for (int i = DXCCSubmission::kIOTA; i <= DXCCSubmission::kWAZ; ++i)
                (*boxes)[i].setValue(0);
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
    // Both DXCC sources "1" by default: each box's load runs its handler as a
    // click does, so LoTW unticks cards in both windows and both keys are
    // stored as they now stand.
    expectSources(0, 1);
    // VUCC's pair likewise keeps LoTW; WAZ's three boxes are independent.
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kVUCC), 2 | 4);
    EXPECT_EQ(frameSetting("VUCCSubmitCards"), QStringLiteral("0"));
    EXPECT_EQ(frameSetting("VUCCSubmitLotW"), QStringLiteral("1"));
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kWAZ), 1 | 2 | 4);
    EXPECT_EQ(frameSetting("WAZSubmiteQSL"), QStringLiteral("1"));
    EXPECT_EQ(Options::SubmissionPriority(), 0);
    // The preference needs both sources.
    EXPECT_FALSE(setup.SubmissionPriority[0].enabled());
    EXPECT_FALSE(setup.SubmissionPriority[1].enabled());
    EXPECT_TRUE(Options::DXCCSubmitDeletedCheck());
    EXPECT_EQ(Options::RecordSheetLPP(), QStringLiteral("75"));
    // The record commands follow the sources.
    EXPECT_FALSE(window.CreateCardRecordSheetCmd.enabled());
    EXPECT_FALSE(window.ExportCardADIFFileCmd.enabled());
    EXPECT_TRUE(window.CreateLotWRecordSheetCmd.enabled());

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

// A submission source stored as a state no box has leaves that box as it
// was, with one error line under the award options' load; the others load.
TEST_F(DXCCSubmissionFrameTest, ASourceStateNoBoxHasLeavesItsBoxWithOneLine) {
    testsupport::TempDir dir;
    Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
    window.SubmiteQSLCheck[DXCCSubmission::kWAZ].setValue(0);
    store("WAZSubmiteQSL", "7");
    store("WPXSubmitCards", "0");
    store("WASSubmitLotW", "2");
    setup.InitializeAwardTracking();
    EXPECT_EQ(window.SubmiteQSLCheck[DXCCSubmission::kWAZ].value(), 0) << "as it was";
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kWPX].value(), 0);
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kWAS].value(), 2) << "a box takes its greyed state";
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kWAZ].value(), 1) << "the load went on";
    QFile log(dir.file(QStringLiteral("ErrorLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count(QStringLiteral("program error 380 in module CorvelSetup.InitializeAwardTracking, key = WAZSubmiteQSL:")), 1)
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("program error ")), 1) << text.toStdString();
    EXPECT_EQ(frameSetting("WAZSubmiteQSL"), QStringLiteral("7")) << "the load writes no key";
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
    // A greyed box is stored as the box holds it.
    setup.DXCCSubmitLotWCheck.setValue(2);
    EXPECT_EQ(frameSetting("DXCCSubmitLotW"), QStringLiteral("2"));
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

TEST_F(DXCCSubmissionFrameTest, TheSubmissionWindowsLoadRunsEachBoxsRule) {
    store("VUCCSubmitCards", "1");
    store("VUCCSubmitLotW", "0");
    store("WASSubmiteQSL", "0");
    store("WPXSubmitLotW", "0");
    setup.InitializeAwardTracking();
    // As stored; each box that changed stored its own value again.
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kVUCC].value(), 1);
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kVUCC].value(), 0);
    EXPECT_EQ(window.SubmiteQSLCheck[DXCCSubmission::kWAS].value(), 0);
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kWPX), 1 | 4);
    for (const auto& [key, value] : {std::pair{"VUCCSubmitCards", "1"}, {"VUCCSubmitLotW", "0"}, {"WASSubmitCards", "1"},
                                     {"WASSubmitLotW", "1"}, {"WASSubmiteQSL", "0"}, {"WPXSubmitLotW", "0"},
                                     {"WPXSubmiteQSL", "1"}, {"VUCCSubmiteQSL", "1"}})
        EXPECT_EQ(frameSetting(key), QLatin1String(value)) << key;
    // IOTA's boxes are neither loaded nor stored.
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kIOTA), 0);
    EXPECT_EQ(frameSetting("IOTASubmitCards"), QStringLiteral("<none>"));
    // The operator's click on LoTW keeps it alone, and stores both.
    window.SubmitLotWCheck[DXCCSubmission::kVUCC].setValue(1);
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kVUCC].value(), 0);
    EXPECT_EQ(frameSetting("VUCCSubmitCards"), QStringLiteral("0"));
    EXPECT_EQ(frameSetting("VUCCSubmitLotW"), QStringLiteral("1"));
}

TEST_F(DXCCSubmissionFrameTest, SubdivisionValidityOffersTheRecomputeOnlyWhenTurnedOnWithTheMouse) {
    testsupport::DialogScript dialogs;
    CheckProgressLink& checks = Link<CheckProgressLink>::current();
    const int runs = checks.recomputeRuns;
    CheckBox& box = setup.EnableSubdivisionInvalidityCheck;
    const auto press = [&box] { box.onMouseDown(1, 0, 0, 0); };
    box.setValue(0);
    // While the window loads nothing is asked.
    press();
    box.setValue(1);
    EXPECT_TRUE(dialogs.calls().empty());

    CorvelModule::SetSetupLoaded(true);
    box.setValue(0);
    press();
    dialogs.answerMsgBox(platform::vbNo);
    box.setValue(1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("Perform a Recompute operation to update each logged QSO to reflect whether or not its "
                             "Primary and Secondary Administrative Subsystems are valid?"));
    EXPECT_EQ(checks.recomputeRuns, runs);
    // Turning it off asks nothing; on again with Yes runs the recompute.
    press();
    box.setValue(0);
    EXPECT_EQ(dialogs.calls().size(), 1u);
    press();
    dialogs.answerMsgBox(platform::vbYes);
    box.setValue(1);
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(checks.recomputeRuns, runs + 1);
    // A change from the keyboard after a press on the ticked box asks nothing.
    press();
    box.setValue(0);
    box.setValue(1);
    EXPECT_EQ(dialogs.calls().size(), 2u);
    CorvelModule::SetSetupLoaded(false);
    EXPECT_EQ(frameSetting("EnableSubdivisionInvalidity"), QStringLiteral("<none>")) << "stored at unload";
}

TEST_F(DXCCSubmissionFrameTest, TheSummaryHTMLAndTheAgingItemAreStoredAtEachChange) {
    setup.DXCCSummaryHTML.setText(QStringLiteral("<h1>K1ABC</h1>"));
    EXPECT_EQ(frameSetting("DXCCSummaryHTML"), QStringLiteral("<h1>K1ABC</h1>"));
    EXPECT_EQ(Options::DXCCSummaryHTML(), QStringLiteral("<h1>K1ABC</h1>"));
    platform::forms::ComboBox& items = setup.AgingFieldNameCombo;
    items.clear();
    items.addItem(QString());
    items.addItem(QStringLiteral("QSL_Via"));
    items.setListIndex(1);
    EXPECT_EQ(frameSetting("AgingOptionalItem"), QStringLiteral("QSL_Via"));
    items.setListIndex(0);
    EXPECT_EQ(frameSetting("AgingOptionalItem"), QString());
}

} // namespace
