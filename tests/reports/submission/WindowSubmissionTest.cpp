// The award submission window itself: its awards and lists at creation, the
// layout of each award, the confirmation sources loaded, kept exclusive and
// stored, the preferences, and closing.
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/settings/SettingsStore.h"
#include "reference/ModeTable.h"
#include "reports/submission/DXCCSubmission.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

// The application name under which the tests read, write and delete settings. It has to be the
// name the window itself uses, or clearStore would remove the wrong file and windowAwardSetting
// would find none of the values the window stored.
const QString kWindowApp = QStringLiteral("Varnoke");

QString windowAwardSetting(const QString& key) {
    return Common::GetStringSetting(kWindowApp, QStringLiteral("Award"), key, QStringLiteral("<none>"));
}

// Copies the rows in list order, so that comparing the result with a QStringList checks the order
// and the number of the rows as well as their texts.
QStringList windowList(const platform::forms::ComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.listCount(); ++i)
        items << box.list(i);
    return items;
}

// Each test starts from an empty settings store and options.
class WindowSubmissionTest : public ::testing::Test {
protected:
    void SetUp() override { clearStore(); }
    void TearDown() override { clearStore(); }
    // Clears the file on disk as well as the settings and options state held in the process, since
    // one test program runs many tests. It runs before and after each test, and the preferences
    // test also calls it between its cases, before storing the keys of the next one.
    static void clearStore() {
        QFile::remove(platform::SettingsStore().applicationFile(kWindowApp));
        Common::ResetSettingsState();
        Options::resetNeutralStore();
    }
    // Call this before the window reads the key: before LoadSources for the confirmation sources,
    // and before the window is constructed for the preferences, which the tests read without
    // calling LoadSources.
    static void store(const char* key, const char* value) {
        Common::SaveSetting(kWindowApp, QStringLiteral("Award"), QLatin1String(key), QLatin1String(value));
    }
    // The shown boxes as "cards 2", "lotw 2", "eqsl 3".
    static std::set<QString> shownBoxes(const DXCCSubmission& w) {
        // The number in each text is the award number that indexes the three box arrays, so "cards
        // 4" is DXCC's card box. Returning a set of everything visible lets one comparison catch a
        // missing box and a leftover one alike. The window need not be on screen, because
        // visible() is asked of each box alone.
        std::set<QString> shown;
        for (int i = 0; i <= 5; ++i) {
            if (w.SubmitCardsCheck[i].visible())
                shown.insert(QStringLiteral("cards %1").arg(i));
            if (w.SubmitLotWCheck[i].visible())
                shown.insert(QStringLiteral("lotw %1").arg(i));
            if (w.SubmiteQSLCheck[i].visible())
                shown.insert(QStringLiteral("eqsl %1").arg(i));
        }
        return shown;
    }
};

TEST_F(WindowSubmissionTest, StartsWithItsListsNoAwardAndNoSourceChecked) {
    // The table definitions and the modes must be in place before the window is constructed,
    // because it fills its lists then. Of the three modes, two belong to WAS_DIGITAL and one to
    // DXCC_DIGI, so the WAS list should gain exactly two rows, and the mixed letter case of the
    // names puts its sorting to the test.
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::ResetModeTableState();
    CorvelModule::InitializeMode(QStringLiteral("psk31"), false, QStringLiteral("WAS_DIGITAL"));
    CorvelModule::InitializeMode(QStringLiteral("AMTOR"), false, QStringLiteral("DXCC_DIGI"));
    CorvelModule::InitializeMode(QStringLiteral("Hell"), false, QStringLiteral("WAS_DIGITAL"));
    DXCCSubmission window;
    // The mode table is reset while the window lives: the list checks below therefore read the
    // rows the window took at creation, and the three modes do not reach later tests.
    CorvelModule::ResetModeTableState();
    EXPECT_EQ(windowList(window.AwardSelector),
              QStringList({"DXCC", "IOTA", "VUCC", "WAS", "WAZ", "WPX"}));
    EXPECT_EQ(window.AwardSelector.listIndex(), -1);
    // SelectedAward gives an award number, not a row of the selector. The rows are alphabetical
    // and the numbers are not: DXCC is row 0 but number 4, and WAZ is row 4 but number 5. Only the
    // -1 for no choice is common to both.
    EXPECT_EQ(window.SelectedAward(), -1);
    EXPECT_EQ(window.caption(), QStringLiteral("Varnoke DXCC Submission"));
    EXPECT_EQ(window.AssembleSubmissionCmd.caption(), QStringLiteral("Assemble  Submission"));
    // Until an award is chosen the commands carry DXCC's tips.
    EXPECT_EQ(window.MakeVerifiedCmd.toolTipText(),
              QStringLiteral("For each QSO in the Log Page Display marked Submitted, change its QSL_Rcvd or LotW_Rcvd "
                             "item from 'S' to 'V'"));
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(window.SubmitCardsCheck[i].value(), 0) << i;
        EXPECT_EQ(window.SubmitLotWCheck[i].value(), 0) << i;
        EXPECT_EQ(window.SubmiteQSLCheck[i].value(), 0) << i;
    }
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].caption(), QStringLiteral("QSL cards"));
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kWAZ].caption(), QStringLiteral("QSL Cards"));
    EXPECT_EQ(window.GenerateWPXSubmissionFile.value(), 0);
    // The row order matters, as the row index is also the stored preference: Cards is 0 and LoTW
    // is 1.
    EXPECT_EQ(windowList(window.Preference), QStringList({"Cards", "LoTW"}));
    EXPECT_EQ(windowList(window.WPXAwardSelector),
              QStringList({"Mixed", "SSB", "CW", "DIGITAL", "160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M",
                           "12M", "10M", "6M", "AF", "AS", "EU", "NA", "SA", "OC"}));
    // The 21 awards and the WAS digital modes, in alphabetical order
    // whatever their letter case.
    const QStringList was = windowList(window.WASAwardSelector);
    // 21 fixed awards and the two WAS_DIGITAL modes make 23; AMTOR is left out because its family
    // is DXCC_DIGI.
    EXPECT_EQ(was.size(), 23);
    EXPECT_TRUE(was.contains(QStringLiteral("psk31")));
    EXPECT_TRUE(was.contains(QStringLiteral("Hell")));
    EXPECT_FALSE(was.contains(QStringLiteral("AMTOR")));
    // Compares each row with the one before it, so the loop starts at 1. A case-sensitive order
    // would fail here: 'p' (112) sorts after 'Z' (90), which would put psk31 behind every name in
    // capitals.
    for (int i = 1; i < was.size(); ++i)
        EXPECT_LE(was[i - 1].compare(was[i], Qt::CaseInsensitive), 0) << (was[i - 1] + QLatin1Char(' ') + was[i]).toStdString();
}

TEST_F(WindowSubmissionTest, EachAwardLaysTheWindowOutForItself) {
    DXCCSubmission window;
    // The distance between the first two buttons is measured in the window itself, so the position
    // checks hold for whatever font the machine uses. A pitch of 2250 twips, for example, gives a
    // spread of 1.25.
    const double pitch = window.ViewSubmissionCmd.left() - window.AssembleSubmissionCmd.left();
    // The design's places, spread alike for the font: 1800 twips of pitch.
    const double spread = pitch / 1800;
    // An assertion that ends the test, since the positions and the DXCC width checked below are
    // computed from the pitch. The layout may be wider than the design but not narrower.
    ASSERT_GE(spread, 1.0);
    using B = const platform::forms::CommandButton DXCCSubmission::*;
    // The rows run in order on one window, so each layout has to undo the one before it; the
    // closing DXCC row follows WPX for that reason. Buttons are named by pointers to members,
    // which lets the table list them without an object. A button in neither the shown nor the
    // hidden list is not checked for that award.
    const struct {
        const char* award;
        std::set<QString> boxes;
        std::vector<B> shown, hidden;
        const char* sheetCaption;
        bool preference, was, wpx;
        double designWidth;
    } cases[] = {
        {"DXCC", {"cards 4", "lotw 4"},
         {&DXCCSubmission::CreatePlanningReportCmd, &DXCCSubmission::CreateLotWRecordSheetCmd,
          &DXCCSubmission::ExportCardADIFFileCmd},
         {}, "Create Card Record Sheet", false, false, false, 10800},
        {"IOTA", {}, {}, {&DXCCSubmission::CreatePlanningReportCmd, &DXCCSubmission::CreateLotWRecordSheetCmd,
                          &DXCCSubmission::ExportCardADIFFileCmd},
         "Create Submission Report", false, false, false, 5400},
        {"VUCC", {"cards 1", "lotw 1"}, {}, {&DXCCSubmission::CreatePlanningReportCmd},
         "Create Submission Report", true, false, false, 5400},
        {"WAS", {"cards 2", "lotw 2"}, {}, {&DXCCSubmission::ExportCardADIFFileCmd}, "Create Submission Report",
         true, true, false, 5400},
        {"WAZ", {"cards 5", "lotw 5", "eqsl 5"}, {}, {&DXCCSubmission::CreateLotWRecordSheetCmd},
         "Create Submission Report", false, false, false, 5400},
        {"WPX", {"cards 3", "lotw 3", "eqsl 3"}, {}, {&DXCCSubmission::CreatePlanningReportCmd},
         "Create Submission Report", false, false, true, 7155},
        // The DXCC layout again after another award.
        {"DXCC", {"cards 4", "lotw 4"}, {&DXCCSubmission::ExportCardADIFFileCmd}, {}, "Create Card Record Sheet",
         false, false, false, 10800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        // Setting the text acts as the user's choice: it runs the selector's handler, which lays
        // the window out before the call returns, so the checks can follow at once.
        window.AwardSelector.setText(QString::fromLatin1(c.award));
        EXPECT_EQ(window.caption(), QStringLiteral("Varnoke ") + QLatin1String(c.award) + QStringLiteral(" Submission"));
        EXPECT_EQ(window.PrimaryAwardLabel.caption(), QStringLiteral("Award Family"));
        EXPECT_EQ(shownBoxes(window), c.boxes);
        for (B b : c.shown)
            EXPECT_TRUE((window.*b).visible()) << (window.*b).caption().toStdString();
        for (B b : c.hidden)
            EXPECT_FALSE((window.*b).visible()) << (window.*b).caption().toStdString();
        EXPECT_EQ(window.CreateCardRecordSheetCmd.caption(), QLatin1String(c.sheetCaption));
        EXPECT_TRUE(window.MakeVerifiedCmd.visible());
        EXPECT_TRUE(window.ResetSubmissionCmd.visible());
        EXPECT_EQ(window.Preference.visible(), c.preference);
        EXPECT_EQ(window.PreferenceLabel.visible(), c.preference);
        EXPECT_EQ(window.WASAwardSelector.visible(), c.was);
        EXPECT_EQ(window.WPXAwardSelector.visible(), c.wpx);
        EXPECT_EQ(window.GenerateWPXSubmissionFile.visible(), c.wpx);
        EXPECT_EQ(window.SecondaryAwardLabel.visible(), c.was || c.wpx);
        // The width: the right edge of the last control (Export, the WPX file
        // box, the submission report button) and one and a half margins;
        // with the designed places 10800, 7155 or 5400 twips.
        const platform::forms::Control& last =
            c.wpx ? static_cast<const platform::forms::Control&>(window.GenerateWPXSubmissionFile)
            : c.designWidth == 10800 ? static_cast<const platform::forms::Control&>(window.ExportCardADIFFileCmd)
                                     : static_cast<const platform::forms::Control&>(window.CreateCardRecordSheetCmd);
        // Both sides are measured in the window, so this holds at any spread. The left edge of the
        // Assemble button serves as the margin.
        EXPECT_NEAR(window.width(), last.left() + last.width() + 1.5 * window.AssembleSubmissionCmd.left(), 20);
        // The design widths are absolute twips and can be compared only when the font did not
        // spread the layout.
        if (spread == 1.0)
            EXPECT_NEAR(window.width(), c.designWidth, 20);
        const double view = window.ViewSubmissionCmd.left();
        // DXCC's width is six pitches, 6 * 1800 = 10800, and grows with the spread: at 1.25 it
        // would be 13500. Counting from Assemble in column 0, View is column 1, the planning
        // report column 2 and Export column 5, which is View plus four pitches.
        if (QLatin1String(c.award) == QLatin1String("DXCC")) {
            // One row of six buttons; Verify and Reset under the second pair.
            EXPECT_NEAR(window.width(), c.designWidth * spread, 45);
            EXPECT_NEAR(window.CreatePlanningReportCmd.left(), view + pitch, 1);
            EXPECT_NEAR(window.ExportCardADIFFileCmd.left(), view + 4 * pitch, 1);
            EXPECT_NEAR(window.MakeVerifiedCmd.left(), window.CreatePlanningReportCmd.left(), 1);
            EXPECT_NEAR(window.ResetSubmissionCmd.left(), window.CreateCardRecordSheetCmd.left(), 1);
        } else {
            // The other awards have three columns. The record sheet button moves to the column
            // right of View, where DXCC has its planning report, with Verify below View and Reset
            // below the sheet button.
            EXPECT_NEAR(window.CreateCardRecordSheetCmd.left(), view + pitch, 1);
            EXPECT_NEAR(window.MakeVerifiedCmd.left(), view, 1);
            EXPECT_NEAR(window.ResetSubmissionCmd.left(), window.CreateCardRecordSheetCmd.left(), 1);
            EXPECT_TRUE(window.CreateCardRecordSheetCmd.enabled());
        }
    }
}

TEST_F(WindowSubmissionTest, TheToolTipsNameTheChosenAwardAndItsItem) {
    DXCCSubmission window;
    window.AwardSelector.setText(QStringLiteral("DXCC"));
    EXPECT_EQ(window.AssembleSubmissionCmd.toolTipText(),
              QStringLiteral("Identify QSOs in the Log Page Display to be submitted, and mark them as Submitted by "
                             "setting their QSL_Rcvd or LotW_Rcvd item to 'S'"));
    EXPECT_EQ(window.ResetSubmissionCmd.toolTipText(),
              QStringLiteral("For each QSO in the Log Page Display marked Submitted, change its QSL_Rcvd item from 'S' "
                             "to its previous value, or LotW_Rcvd item from 'S' to 'Y'"));
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kDXCC].toolTipText(),
              QStringLiteral("when checked, QSOs confirmed via LotW will be considered by the Assemble Submission, "
                             "View Submission, Create Planning Report, Verify Submission, and Reset Submission "
                             "functions"));
    // The WAZ box is read while DXCC is chosen: the tip of a source box belongs to the box's own
    // award, whereas the tips of the commands follow the selector.
    EXPECT_EQ(window.SubmiteQSLCheck[DXCCSubmission::kWAZ].toolTipText(),
              QStringLiteral("when checked, QSOs confirmed via eQSL with Authenticity Guaranteeed will be considered "
                             "by the Assemble Submission, View Submission, Create Submisison Report, Verify "
                             "Submission, and Reset Submission functions"));
    // The item named in the tips changes with the award: DXCC works on QSL_Rcvd and LotW_Rcvd, WAZ
    // on WAZ_VFY. Reset differs too, since DXCC restores a value and WAZ clears its item.
    window.AwardSelector.setText(QStringLiteral("WAZ"));
    EXPECT_EQ(window.ViewSubmissionCmd.toolTipText(),
              QStringLiteral("show all QSOs in the Log Page Display whose WAZ_VFY item is set to 'S'; CTRL-click to "
                             "show all QSOs whose WAZ_VFY item is set to 'S'"));
    EXPECT_EQ(window.CreateCardRecordSheetCmd.toolTipText(),
              QStringLiteral("create an WAZ Submission report with an entry for each QSO in the Log Page Display "
                             "whose WAZ_VFY item is set to 'S'"));
    EXPECT_EQ(window.ResetSubmissionCmd.toolTipText(),
              QStringLiteral("For each QSO in the Log Page Display marked Submitted, clear its WAZ_VFY item"));

    // WAS and WPX start from their first award each time they are chosen.
    window.AwardSelector.setText(QStringLiteral("WAS"));
    // A choice in the second list rewrites the report button's tip at once, without choosing the
    // award family again.
    window.WASAwardSelector.setText(QStringLiteral("QRP"));
    EXPECT_EQ(window.CreateCardRecordSheetCmd.toolTipText(),
              QStringLiteral("create a WAS QRP Submission report with an entry for each relevant QSO in the Log Page "
                             "Display whose WAS_VFY item is set to 'S' or 'V'"));
    window.AwardSelector.setText(QStringLiteral("WPX"));
    EXPECT_EQ(window.WPXAwardSelector.text(), QStringLiteral("Mixed"));
    EXPECT_EQ(window.CreateCardRecordSheetCmd.toolTipText(),
              QStringLiteral("create a WPX Mixed Submission report with an entry for each relevant QSO in the Log "
                             "Page Display whose WPX_VFY item is set to 'S' or 'V'"));
    // Leaves WPX with a second award and the file box both changed from their start values. After
    // the detour through WAS the award is back at Mixed but the box is still ticked, so only the
    // list is reset by a new choice. WAS likewise drops the QRP chosen above for Basic.
    window.WPXAwardSelector.setText(QStringLiteral("EU"));
    window.GenerateWPXSubmissionFile.setValue(1);
    window.AwardSelector.setText(QStringLiteral("WAS"));
    EXPECT_EQ(window.WASAwardSelector.text(), QStringLiteral("Basic"));
    window.AwardSelector.setText(QStringLiteral("WPX"));
    EXPECT_EQ(window.WPXAwardSelector.text(), QStringLiteral("Mixed"));
    EXPECT_EQ(window.GenerateWPXSubmissionFile.value(), 1) << "the re-layout leaves the file box as it was";
}

TEST_F(WindowSubmissionTest, TheSourcesLoadFromTheirKeysAndKeepTheirRules) {
    // Three keys differ from the default: two are switched off and one holds text that is not a
    // number. The other keys are left out so that their default is used.
    store("WAZSubmiteQSL", "0");
    store("WPXSubmitCards", "0");
    store("WPXSubmitLotW", "no");
    DXCCSubmission window;
    // Constructing the window leaves the boxes at 0; this call fills them. For VUCC and DXCC the
    // card box is ticked first by its default, then the LoTW box is ticked and its handler clears
    // the cards, which leaves cards 0 and LoTW 1. WAS has no such rule and keeps all three.
    window.LoadSources();
    // Every key defaults to "1"; each box that changes runs its handler as a
    // click does: VUCC's LoTW unticks its cards, and each stores its value.
    const struct {
        int award;
        int cards, lotw, eqsl;
    } loaded[] = {{DXCCSubmission::kIOTA, 0, 0, 0}, {DXCCSubmission::kVUCC, 0, 1, 1}, {DXCCSubmission::kWAS, 1, 1, 1},
                  {DXCCSubmission::kWPX, 0, 1, 1},  {DXCCSubmission::kDXCC, 0, 1, 1}, {DXCCSubmission::kWAZ, 1, 1, 0}};
    for (const auto& l : loaded) {
        SCOPED_TRACE(l.award);
        EXPECT_EQ(window.SubmitCardsCheck[l.award].value(), l.cards);
        EXPECT_EQ(window.SubmitLotWCheck[l.award].value(), l.lotw);
        EXPECT_EQ(window.SubmiteQSLCheck[l.award].value(), l.eqsl);
    }
    // A value that is no number reads as the default; DXCC's eQSL box is
    // never stored.
    for (const auto& [key, kept] : {std::pair{"VUCCSubmitCards", "0"}, {"VUCCSubmitLotW", "1"}, {"WASSubmitCards", "1"},
                                    {"WPXSubmitLotW", "1"}, {"WPXSubmitCards", "0"}, {"DXCCSubmiteQSL", "<none>"}})
        EXPECT_EQ(windowAwardSetting(QString::fromLatin1(key)), QString::fromLatin1(kept)) << key;
    // IOTA has no sources: its boxes stay at 0 through the load, so no handler runs and no key
    // appears.
    EXPECT_EQ(windowAwardSetting(QStringLiteral("IOTASubmitCards")), QStringLiteral("<none>"));

    // VUCC's card box takes the place of its LoTW box, and back.
    window.SubmitCardsCheck[DXCCSubmission::kVUCC].setValue(0);
    // One tick updates two keys. The card box's handler clears the LoTW box, and that change runs
    // the LoTW handler, which stores its own 0.
    window.SubmitCardsCheck[DXCCSubmission::kVUCC].setValue(1);
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kVUCC].value(), 0);
    EXPECT_EQ(windowAwardSetting(QStringLiteral("VUCCSubmitCards")), QStringLiteral("1"));
    EXPECT_EQ(windowAwardSetting(QStringLiteral("VUCCSubmitLotW")), QStringLiteral("0"));
    window.SubmitLotWCheck[DXCCSubmission::kVUCC].setValue(1);
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kVUCC].value(), 0);
    EXPECT_EQ(windowAwardSetting(QStringLiteral("VUCCSubmitCards")), QStringLiteral("0"));
    EXPECT_EQ(windowAwardSetting(QStringLiteral("VUCCSubmitLotW")), QStringLiteral("1"));
    // DXCC's card box unticks its LoTW box, both copied to the configuration.
    window.SubmitCardsCheck[DXCCSubmission::kDXCC].setValue(0);
    window.SubmitCardsCheck[DXCCSubmission::kDXCC].setValue(1);
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kDXCC].value(), 0);
    EXPECT_TRUE(Options::DXCCSubmitCardsCheck());
    EXPECT_FALSE(Options::DXCCSubmitLotWCheck());
    // WAS, WPX and WAZ boxes are independent: none checked is stored too.
    for (const int award : {DXCCSubmission::kWAS, DXCCSubmission::kWPX, DXCCSubmission::kWAZ}) {
        // Clearing the last box of an award is allowed and ticks no other box in its place, so a
        // mask of 0 is a valid state that callers can meet.
        window.SubmitCardsCheck[award].setValue(0);
        window.SubmitLotWCheck[award].setValue(0);
        window.SubmiteQSLCheck[award].setValue(0);
    }
    window.SubmiteQSLCheck[DXCCSubmission::kWPX].setValue(1);
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kWAS), 0);
    // The mask adds 1 for cards, 2 for LoTW and 4 for eQSL. With only the eQSL box ticked WPX
    // gives 4; cards and LoTW together would give 3.
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kWPX), 4);
    for (const char* key : {"WASSubmitCards", "WASSubmitLotW", "WAZSubmitCards", "WAZSubmitLotW", "WAZSubmiteQSL",
                            "WPXSubmitCards", "WPXSubmitLotW"})
        EXPECT_EQ(windowAwardSetting(QLatin1String(key)), QStringLiteral("0")) << key;
    EXPECT_EQ(windowAwardSetting(QStringLiteral("WPXSubmiteQSL")), QStringLiteral("1"));

    // A second window on the same store shows that the choices travel through the settings. VUCC
    // has LoTW stored as 1 and cards as 0, so its mask is 2 + 4 = 6.
    DXCCSubmission again;
    again.LoadSources();
    EXPECT_EQ(again.SourceMask(DXCCSubmission::kWPX), 4);
    EXPECT_EQ(again.SourceMask(DXCCSubmission::kVUCC), 2 | 4) << "the eQSL box is loaded, though never shown";

    // A handler's failure goes to the error log under its name.
    const testsupport::TempDir dir;
    Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
    // The box arrays run from 0 to 5, so index 9 makes the handler fail. It is called directly
    // because no box could raise it, and the failure must end in the log and not reach the caller.
    again.SubmitLotWCheck_Click(9);
    QFile log(dir.file(QStringLiteral("ErrorLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("DXCCSubmission.SubmitLotWCheck_Click")));
}

TEST_F(WindowSubmissionTest, ThePreferencesOfVUCCAndWASStartFromTheirKeysAndAreStoredApart) {
    const struct {
        // A null pointer means that the key is not stored at all, which is a different case from a
        // stored text that is no number.
        const char *legacy, *vucc, *was;
        int vuccPreference, wasPreference;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0, 0},
        {"1", nullptr, nullptr, 1, 1},  // the combined preference of earlier versions
        {"1", "0", "x", 0, 1},          // no number: the combined preference
        {"0", "7", "-2", 1, 0},         // beyond 0 and 1: the nearer
    };
    for (const auto& c : cases) {
        // Names the failing row by its expected pair: VUCC 1 and WAS 0 give 10. The four rows give
        // 0, 11, 1 and 10, so each is distinct.
        SCOPED_TRACE(c.vuccPreference * 10 + c.wasPreference);
        clearStore();
        if (c.legacy)
            store("VUCCWASSubmissionPreference", c.legacy);
        if (c.vucc)
            store("VUCCSubmissionPreference", c.vucc);
        if (c.was)
            store("WASSubmissionPreference", c.was);
        // Constructed only after the keys are stored. An award's own key comes first, then the
        // combined one, then 0. In the third row VUCC takes its own "0" over the combined "1",
        // while WAS falls back to the 1; in the last row "7" is held to 1 and "-2" to 0.
        DXCCSubmission window;
        EXPECT_EQ(window.GetVUCCSubmissionPreference(), c.vuccPreference);
        EXPECT_EQ(window.GetWASSubmissionPreference(), c.wasPreference);
        // Both awards share one selector, which is refilled with the chosen award's own preference
        // on each choice.
        window.AwardSelector.setText(QStringLiteral("VUCC"));
        EXPECT_EQ(window.Preference.listIndex(), c.vuccPreference);
        window.AwardSelector.setText(QStringLiteral("WAS"));
        EXPECT_EQ(window.Preference.listIndex(), c.wasPreference);
    }
    clearStore();
    DXCCSubmission window;
    window.AwardSelector.setText(QStringLiteral("WAS"));
    // A change of the selector is stored for the award chosen at that moment, so WAS becomes 1 and
    // VUCC keeps 0.
    window.Preference.setListIndex(1);
    EXPECT_EQ(window.GetWASSubmissionPreference(), 1);
    EXPECT_EQ(window.GetVUCCSubmissionPreference(), 0);
    window.AwardSelector.setText(QStringLiteral("VUCC"));
    EXPECT_EQ(window.Preference.listIndex(), 0);
    window.AwardSelector.setText(QStringLiteral("DXCC"));
    // The selector stands at 0 from VUCC, so this is a real change and its handler has something
    // to react to. With DXCC chosen it must leave both stored preferences alone.
    window.Preference.setListIndex(1);
    EXPECT_EQ(window.GetVUCCSubmissionPreference(), 0) << "no other award stores the selector";
    EXPECT_EQ(windowAwardSetting(QStringLiteral("WASSubmissionPreference")), QStringLiteral("1"));
    EXPECT_EQ(windowAwardSetting(QStringLiteral("VUCCSubmissionPreference")), QStringLiteral("0"));
    EXPECT_EQ(DXCCSubmission().GetWASSubmissionPreference(), 1);
}

// Needs no fixture, as both functions are static and are called without a window or a settings
// store.
TEST(WindowSubmissionAward, NamesAndIndexesMatchExactly) {
    // The position of a name is its award number, which also indexes the box arrays, so the order
    // here must match the DXCCSubmission constants.
    const char* names[] = {"IOTA", "VUCC", "WAS", "WPX", "DXCC", "WAZ"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(DXCCSubmission::SubmissionAward(i), QLatin1String(names[i]));
        EXPECT_EQ(DXCCSubmission::SubmissionAwardIndex(QLatin1String(names[i])), i);
    }
    // A number outside 0 to 5 gives an empty name, and an empty name gives -1, so "no award"
    // survives the conversion in both directions. The lookup by name is case-sensitive.
    EXPECT_EQ(DXCCSubmission::SubmissionAward(6), QString());
    EXPECT_EQ(DXCCSubmission::SubmissionAward(-1), QString());
    EXPECT_EQ(DXCCSubmission::SubmissionAwardIndex(QStringLiteral("dxcc")), -1);
    EXPECT_EQ(DXCCSubmission::SubmissionAwardIndex(QString()), -1);
}

TEST_F(WindowSubmissionTest, TheCloseBoxHidesTheWindowAndAShutdownSavesItsPlace) {
    DXCCSubmission window;
    window.LoadSources();
    window.AwardSelector.setText(QStringLiteral("WAZ"));
    window.SubmiteQSLCheck[DXCCSubmission::kWAZ].setValue(0);
    window.show();
    // The argument is the reason for closing: 0 for the close box, 2 for a shutdown. False means
    // that the window refused to unload; it is hidden but stays loaded, so the award and the boxes
    // are unchanged when it is shown again.
    EXPECT_FALSE(window.unload(0));
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(window.isLoaded());
    window.show();
    EXPECT_EQ(window.AwardSelector.text(), QStringLiteral("WAZ"));
    // All three WAZ boxes load as 1 by default; without eQSL the mask is 1 + 2 = 3.
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kWAZ), 3);
    // Choosing the award shown changes nothing.
    window.GenerateWPXSubmissionFile.setVisible(true);
    // The file box was made visible by hand as a marker. The WAZ layout hides it, so finding it
    // still visible proves that the layout did not run again.
    window.AwardSelector.setText(QStringLiteral("waz"));
    EXPECT_TRUE(window.GenerateWPXSubmissionFile.visible());
    // A shutdown does unload the window and stores its position. Only the presence of the left
    // edge is checked, not its value.
    EXPECT_TRUE(window.unload(2));
    EXPECT_NE(Common::GetStringSetting(kWindowApp, QStringLiteral("Windows"), QStringLiteral("DXCCSubmissionLeft"),
                                       QStringLiteral("<none>")),
              QStringLiteral("<none>"));
}

} // namespace
