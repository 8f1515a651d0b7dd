// The award tracking options of section "Award": the table of its keys, the
// start-up load with its defaults and its follow-up steps, and the save at
// unload of the boxes it writes back.
#include "awards/waz/WAZModule.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "config/options/AwardOptionRows.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/links/ShellLink.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "reports/submission/DXCCSubmission.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QGridLayout>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kAwardApp = QStringLiteral("Varnoke");
const QString kAwardSection = QStringLiteral("Award");

// Reads the store directly, without the defaults of the options, so a test sees what has really
// been written. A missing key gives the marker text.
QString awardValue(const QString& key) {
    return platform::SettingsStore().getSetting(kAwardApp, kAwardSection, key).value_or(QStringLiteral("<none>"));
}

// Plants a stored value; this has to happen before loaded(), which is when the window reads it.
void storeAward(const char* key, const char* value) {
    Common::SaveSetting(kAwardApp, kAwardSection, QString::fromLatin1(key), QString::fromLatin1(value));
}

// Every key of the section, as the stored settings of the program name them.
const char* const kAwardKeys =
    "Award160M Award80M Award40M Award30M Award20M Award17M Award15M Award12M Award10M Award6M Award2M AwardPhone "
    "AwardCW AwardRTTY AwardPSK31 DXCCQRP HideUnworkedDXCCEntities ExpirationAge MarathonMaxPower "
    "MarathonIgnorePropagationMode MarathonConfirmedLowRiskCheck WAZMixedAward WAZ5BandAward WAZBandAward160M "
    "WAZBandAward80M WAZBandAward40M WAZBandAward30M WAZBandAward20M WAZBandAward17M WAZBandAward15M WAZBandAward12M "
    "WAZBandAward10M WAZBandAward6M WAZModeAwardSSB WAZModeAwardCW WAZModeAwardRTTY WAZModeAwardAM WAZModeAwardSSTV "
    "WAZModeAwardDigital WAZModeAwardSat WAZModeAwardEME "
    "WAZBandModeAward-80M-SSB WAZBandModeAward-80M-CW WAZBandModeAward-80M-RTTY WAZBandModeAward-80M-AM "
    "WAZBandModeAward-80M-SSTV WAZBandModeAward-80M-Digital WAZBandModeAward-40M-SSB WAZBandModeAward-40M-CW "
    "WAZBandModeAward-40M-RTTY WAZBandModeAward-40M-AM WAZBandModeAward-40M-SSTV WAZBandModeAward-40M-Digital "
    "WAZBandModeAward-30M-SSB WAZBandModeAward-30M-CW WAZBandModeAward-30M-RTTY WAZBandModeAward-30M-AM "
    "WAZBandModeAward-30M-SSTV WAZBandModeAward-30M-Digital WAZBandModeAward-20M-SSB WAZBandModeAward-20M-CW "
    "WAZBandModeAward-20M-RTTY WAZBandModeAward-20M-AM WAZBandModeAward-20M-SSTV WAZBandModeAward-20M-Digital "
    "WAZBandModeAward-17M-SSB WAZBandModeAward-17M-CW WAZBandModeAward-17M-RTTY WAZBandModeAward-17M-AM "
    "WAZBandModeAward-17M-SSTV WAZBandModeAward-17M-Digital WAZBandModeAward-15M-SSB WAZBandModeAward-15M-CW "
    "WAZBandModeAward-15M-RTTY WAZBandModeAward-15M-AM WAZBandModeAward-15M-SSTV WAZBandModeAward-15M-Digital "
    "WAZBandModeAward-12M-SSB WAZBandModeAward-12M-CW WAZBandModeAward-12M-RTTY WAZBandModeAward-12M-AM "
    "WAZBandModeAward-12M-SSTV WAZBandModeAward-12M-Digital WAZBandModeAward-10M-SSB WAZBandModeAward-10M-CW "
    "WAZBandModeAward-10M-RTTY WAZBandModeAward-10M-AM WAZBandModeAward-10M-SSTV WAZBandModeAward-10M-Digital "
    "MarathonMixedAward MarathonChallengeAward MarathonBandAward160M MarathonBandAward80M MarathonBandAward60M "
    "MarathonBandAward40M MarathonBandAward30M MarathonBandAward20M MarathonBandAward17M MarathonBandAward15M "
    "MarathonBandAward12M MarathonBandAward10M MarathonBandAward6M MarathonBandAward2M MarathonModeAwardSSB "
    "MarathonModeAwardCW MarathonModeAwardDigital VUCCBandAward6M VUCCBandAward2M VUCCBandAward1.25M "
    "VUCCBandAward70CM VUCCBandAward33CM VUCCBandAward23CM VUCCBandAwardSAT VUCCBand13cmAndUp WASBandAward160M "
    "WASBandAward80M WASBandAward40M WASBandAward30M WASBandAward20M WASBandAward17M WASBandAward15M WASBandAward12M "
    "WASBandAward10M WASBandAward6M WASBandAward2M WASBandAward1.25M WASBandAward70CM WASBandAwardSat WASBandAwardEME "
    "WASModeAwardPhone WASModeAwardCW WASModeAwardRTTY WASModeAwardDigital WASModeAwardSSTV WASModeAwardFT8 "
    "WASModeAwardFT4 WASQRP WASAward WPXBandAward160M WPXBandAward80M WPXBandAward60M WPXBandAward40M "
    "WPXBandAward30M WPXBandAward20M WPXBandAward17M WPXBandAward15M WPXBandAward12M WPXBandAward10M WPXBandAward6M "
    "WPXModeAwardSSB WPXModeAwardCW WPXModeAwardDigital WPXAward EnableSubdivisionInvalidity ReportDateFormat "
    "DXCCSummaryHTML DXCCSubmitCards DXCCSubmitLotW DXCCSubmitDeleted VUCCSubmitCards VUCCSubmitLotW VUCCSubmiteQSL "
    "WASSubmitCards WASSubmitLotW WASSubmiteQSL WPXSubmitCards WPXSubmitLotW WPXSubmiteQSL DXCCSubmiteQSL "
    "WAZSubmitCards WAZSubmitLotW WAZSubmiteQSL IOTASubmitCards IOTASubmitLotW IOTASubmiteQSL DXCCSubmissionPriority "
    "RecordSheetLPP EnableCreditOnlyQSOCreation ClubLogSlow ClubLogAltFileUpload IotaBandCategory0 IotaBandCategory1 "
    "IotaBandCategory2 VUCC HideUnworkedTRGAGrids DOK WAEDX CQWAERegion AgingOptionalItem "
    "VUCCWASSubmissionPreference VUCCSubmissionPreference WASSubmissionPreference MarathonYear MarathonInformation-0 "
    "MarathonInformation-1 MarathonInformation-2 MarathonInformation-3 MarathonInformation-4 MarathonInformation-5 "
    "MarathonInformation-6 MarathonInformation-7 MarathonInformation-8 MarathonInformation-9 MarathonInformation-10 "
    "MarathonInformation-11 MarathonScoresheetCategory MarathonScoresheetClass ClubLogAutoUpload ClubLogEmailAddress "
    "ClubLogPassword QRZAutoUpload";

// A test plants keys, calls loaded() to run the start-up load, checks the boxes and the store, and
// may then call unload() to see what is written back. One test repeats this cycle within a single
// run by calling SetUp() and TearDown() itself.
class AwardOptionsLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A setup window left from earlier would keep its old box values, so the default instances
        // go first and the settings file after them.
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(kAwardApp));
        Common::ResetSettingsState();
        // Points the error log into the temporary folder, where errorLog() reads it.
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        CorvelModule::SetSetupLoaded(false);
        // The load uses the station callsign as the default for the operator and owner callsigns,
        // so it must be there beforehand.
        Common::SaveSetting(kAwardApp, QStringLiteral("Configuration"), QStringLiteral("Callsign"), QStringLiteral("K1ABC"));
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(kAwardApp));
        Common::ResetSettingsState();
    }
    // The configuration window loaded as at start-up.
    CorvelSetup& loaded() {
        // The answers are queued first, so that the dialogs of the load find them and do not wait
        // for an operator.
        dialogs.answerInput(QStringLiteral("FN42"));
        dialogs.answerMsgBox(1);
        CorvelSetup& setup = corvelSetup();
        ShellLink starting; // the window loads as the program starts
        starting.initializing = true;
        // Makes the starting link current until this method returns. It is declared after the link
        // it refers to, so it is released before that link is destroyed.
        ScopedLink<ShellLink> startUp{starting};
        setup.ensureLoaded();
        EXPECT_TRUE(CorvelModule::GetSetupLoaded());
        return setup;
    }
    // Calls the unload handler directly, so the boxes are written back while the window object
    // stays in place.
    void unload(CorvelSetup& setup) {
        int cancel = 0;
        setup.Form_Unload(cancel);
    }
    // Gives an empty text when the log cannot be opened, so a test that expects no entry also
    // passes when no log was written.
    QString errorLog() {
        QFile file(dir.file(QStringLiteral("ErrorLog.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    testsupport::TempDir dir;
    testsupport::DialogScript dialogs;
};

TEST_F(AwardOptionsLoadTest, TheTableHoldsEveryKeyOfTheSectionOnceAndTheUnloadWritesTheTrackedBoxes) {
    const QStringList expected = QString::fromLatin1(kAwardKeys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList keys, atUnload;
    for (const auto& row : AwardOptionRows::Rows()) {
        // The table is expected to hold rows of this one section, so the keys alone are enough to
        // tell them apart.
        EXPECT_EQ(row.section, kAwardSection);
        EXPECT_FALSE(keys.contains(row.key)) << row.key.toStdString();
        keys << row.key;
        if (OptionTable::AtUnload(row))
            atUnload << row.key;
    }
    // Comparing sets finds keys missing on either side but hides repeats. The check in the loop
    // finds a repeat in the table, and the comparison of sizes one in the expected list.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(keys.size(), expected.size());
    // The DXCC bands and modes, the ten WAZ bands, eight WAZ modes and 48
    // band-and-mode boxes, the two Mixed, 5-band, Challenge, the Marathon
    // bands and modes, and subdivision validity.
    for (const QString& key : atUnload)
        EXPECT_TRUE(key.startsWith(u"Award") || key.startsWith(u"WAZ") || key.startsWith(u"Marathon") ||
                    key == u"EnableSubdivisionInvalidity")
            << key.toStdString();
    // In the order of the text above: 15 for DXCC (11 bands and 4 modes), 10 WAZ bands, 8 WAZ
    // modes, 48 for 8 bands times 6 modes, 4 single boxes, 12 Marathon bands, 3 Marathon modes and
    // 1 for subdivisions, 101 in total.
    EXPECT_EQ(atUnload.size(), 15 + 10 + 8 + 48 + 4 + 12 + 3 + 1);
    EXPECT_FALSE(atUnload.contains(QStringLiteral("VUCCBandAward6M")));
    // This key begins with Marathon, so the prefix check above would let it through; it needs a
    // check of its own.
    EXPECT_FALSE(atUnload.contains(QStringLiteral("MarathonMaxPower")));
}

TEST_F(AwardOptionsLoadTest, AnEmptySectionLoadsTheDefaultsAndWritesBackWhatTheBoxesTook) {
    // Nothing is stored under Award at this point, so the values below come from the defaults of
    // the table and the steps that follow the load.
    CorvelSetup& setup = loaded();
    for (int i = 3; i <= 17; ++i)
        EXPECT_EQ(setup.AwardCheck[i].value(), 1) << i;
    EXPECT_EQ(setup.AwardCheck[4].toolTipText(), QStringLiteral("check if you are pursuing 80M awards"));
    EXPECT_EQ(setup.AwardCheck[16].toolTipText(), QStringLiteral("check if you are pursuing DIGI awards"));
    // The load fills this list as well. Checking the count and a few positions shows both its
    // length and its order.
    EXPECT_EQ(setup.UserMode1Combo.listCount(), 18);
    EXPECT_EQ(setup.UserMode1Combo.list(8), QStringLiteral("JT65"));
    EXPECT_EQ(setup.UserMode1Combo.list(11), QStringLiteral("ISCAT"));
    EXPECT_EQ(setup.UserMode1Combo.list(17), QStringLiteral("THRB"));
    // The names serve as labels in a failure message; they are not keys.
    const struct {
        const char* name;
        platform::forms::CheckBox* box;
        int value;
    } singles[] = {{"WAZ Mixed", &setup.WAZMixedCheck, 1},
                   {"5-band WAZ", &setup.WAZ5BandCheck, 0},
                   {"Marathon Mixed", &setup.MarathonMixedCheck, 1},
                   {"Challenge", &setup.MarathonChallengeCheck, 0},
                   {"low risk", &setup.MarathonConfirmedLowRiskCheck, 1},
                   {"DXCC QRP", &setup.DXCCQRPCheck, 0},
                   {"include no prop", &setup.IgnorePropagationModeCheck, 0},
                   {"WAS Mixed", &setup.WASCheck, 0},
                   {"WAS QRP", &setup.WASQRPCheck, 0},
                   {"WPX Mixed", &setup.WPXCheck, 0},
                   {"subdivision validity", &setup.EnableSubdivisionInvalidityCheck, 1},
                   {"submit deleted", &setup.DXCCSubmitDeletedCheck, 1},
                   {"credit-only QSOs", &setup.EnableCreditOnlyQSOCreationCheck, 0}};
    for (const auto& s : singles)
        EXPECT_EQ(s.box->value(), s.value) << s.name;
    EXPECT_EQ(setup.WASCheck.caption(), QStringLiteral("Mixed (Basic)"));
    EXPECT_EQ(setup.WAZMixedCheck.caption(), QStringLiteral("Mixed"));
    for (int band = 3; band <= 13; ++band)
        EXPECT_EQ(setup.WAZBandCheck[band].value(), 0) << band;
    // With 5-band WAZ off, the 160 m box is still shown, while the box of 20 m, one of the
    // option's own bands, is hidden.
    EXPECT_TRUE(setup.WAZBandCheck[3].visible());
    EXPECT_FALSE(setup.WAZBandCheck[7].visible());
    for (int mode = 15; mode <= 22; ++mode)
        EXPECT_EQ(setup.WAZModeCheck[mode].value(), 1) << mode;
    // The helper turns a band and a mode number into the index of the flat array. Band 7 with mode
    // 16 is 20 m in CW, as the tooltip confirms.
    EXPECT_EQ(setup.WAZBandModeCheck[AwardOptionRows::WAZBandModeIndex(7, 16)].value(), 0);
    EXPECT_EQ(setup.WAZBandModeCheck[AwardOptionRows::WAZBandModeIndex(7, 16)].toolTipText(),
              QStringLiteral("check if you are pursuing WAZ on the 20M band in CW"));
    for (int band = 5; band <= 16; ++band)
        EXPECT_EQ(setup.MarathonBandCheck[band].value(), 0) << band;
    EXPECT_EQ(Options::ReportDateFormatButton(), 0);
    EXPECT_EQ(Options::SubmissionPriority(), 0);
    EXPECT_EQ(Options::RecordSheetLPP(), QStringLiteral("75"));
    EXPECT_EQ(Options::ExpirationAge(), QString());
    EXPECT_EQ(Options::MaxPower(), QString());
    // This box belongs to another window, so the load reaches beyond the setup window.
    EXPECT_EQ(dxccSubmission().SubmiteQSLCheck[DXCCSubmission::kWAS].value(), 1);
    // The DXCC sources' default pair runs their rule as the boxes load:
    // LoTW alone, stored so.
    EXPECT_EQ(setup.DXCCSubmitCardsCheck.value(), 0);
    EXPECT_EQ(setup.DXCCSubmitLotWCheck.value(), 1);
    EXPECT_EQ(Common::GetStringSetting(kAwardApp, kAwardSection, QStringLiteral("DXCCSubmitCards"), QString()),
              QStringLiteral("0"));
    // Each box the load changed ran its handler, which wrote back what the
    // box took; a box left as the window was made wrote nothing.
    const auto written = Common::GetSectionSettings(kAwardApp, kAwardSection);
    // Searches the pairs really stored in the section, so a value that exists only as a default
    // shows up as missing.
    const auto storedAs = [&written](const char* key) {
        for (const auto& [k, v] : written)
            if (k == QLatin1String(key))
                return v;
        return QStringLiteral("<none>");
    };
    // WAZMixedAward shows the rule: its box was made empty, the default of 1 changed it, and the
    // handler stored 1. WASQRP defaults to the 0 its box already had, so no handler ran and no key
    // exists.
    const struct {
        const char* key;
        const char* value;
    } writtenBack[] = {{"Award20M", "1"},
                       {"AwardPSK31", "1"},
                       {"WAZMixedAward", "1"},
                       {"WAZModeAwardCW", "1"},
                       {"WAZModeAwardEME", "1"},
                       {"MarathonMixedAward", "1"},
                       {"MarathonConfirmedLowRiskCheck", "1"},
                       {"DXCCSubmitDeleted", "1"},
                       {"RecordSheetLPP", "75"},
                       {"IotaBandCategory0", "1"},
                       {"HideUnworkedTRGAGrids", "1"},
                       // Unchanged boxes: their defaults are their design values.
                       {"DXCCQRP", "<none>"},
                       {"WASQRP", "<none>"},
                       {"WAZ5BandAward", "<none>"},
                       {"VUCCBandAward6M", "<none>"},
                       // Written only at unload.
                       {"EnableSubdivisionInvalidity", "<none>"}};
    for (const auto& w : writtenBack)
        EXPECT_EQ(storedAs(w.key), QString::fromLatin1(w.value)) << w.key;
    // So do the station entries' boxes: the operator and owner callsigns
    // default to the station callsign.
    for (const char* key : {"OperatorCallsign", "OwnerCallsign"})
        EXPECT_EQ(Common::GetStringSetting(kAwardApp, QStringLiteral("Configuration"), QString::fromLatin1(key), QString()),
                  QStringLiteral("K1ABC"))
            << key;
    // The default of the transmit power is written back in the same way, in the Configuration
    // section.
    EXPECT_EQ(Common::GetStringSetting(kAwardApp, QStringLiteral("Configuration"), QStringLiteral("TransmitPower"), QString()),
              QStringLiteral("100"));
}

// Loads and unloads the window twice, with the option on and off, and plants band values that
// contradict it to show which side wins.
TEST_F(AwardOptionsLoadTest, TheFiveBandOptionSetsItsBandsAndDatesAndTheUnloadWritesThem) {
    const struct {
        const char* fiveBand;
        int ticked; // the 80, 40, 20, 15 and 10 m boxes, and their later start dates
    } cases[] = {{"1", 1}, {"0", 0}};
    for (const auto& c : cases) {
        // Called by hand so that each pass starts with a new window and an empty section;
        // TearDown() at the end of the loop matches it.
        SetUp();
        storeAward("WAZ5BandAward", c.fiveBand);
        storeAward("WAZBandAward20M", "1"); // read by nothing: the option decides
        storeAward("WAZBandAward30M", "1");
        storeAward("WAZBandAward160M", "1");
        CorvelSetup& setup = loaded();
        // Boxes 4, 5, 7, 9 and 11 are 80, 40, 20, 15 and 10 m. In the second pass the 20 m key
        // says 1 and the option says 0, and the box follows the option.
        for (int band : {4, 5, 7, 9, 11})
            EXPECT_EQ(setup.WAZBandCheck[band].value(), c.ticked) << c.fiveBand << " band " << band;
        // These are 30, 17 and 12 m. The stored 1 for 30 m does not reach its box.
        for (int band : {6, 8, 10})
            EXPECT_EQ(setup.WAZBandCheck[band].value(), 0) << band;
        // 160 m lies outside the option, so its own stored value is used.
        EXPECT_EQ(setup.WAZBandCheck[3].value(), 1);
        EXPECT_EQ(WAZProgressTableDefinitions::FiveBandWAZ(), c.ticked == 1);
        EXPECT_EQ(awardValue(QStringLiteral("WAZBandAward30M")), QStringLiteral("1"))
            << "the load reads no hidden box; the unload writes over it";
        unload(setup);
        // The unload writes what the boxes hold, whatever was stored before. In the second pass
        // the planted 1 for 20 m turns into 0 here, and the 1 for 30 m does so in both passes.
        EXPECT_EQ(awardValue(QStringLiteral("WAZBandAward20M")), QString::number(c.ticked));
        EXPECT_EQ(awardValue(QStringLiteral("WAZBandAward80M")), QString::number(c.ticked));
        EXPECT_EQ(awardValue(QStringLiteral("WAZBandAward30M")), QStringLiteral("0"));
        EXPECT_EQ(awardValue(QStringLiteral("WAZ5BandAward")), QString::fromLatin1(c.fiveBand));
        // No value was planted for this key; the unload stores the default that its box took at
        // the load.
        EXPECT_EQ(awardValue(QStringLiteral("Award160M")), QStringLiteral("1"));
        TearDown();
    }
}

// The Bands & Modes page's WAZ rows hold the boxes the load shows side by
// side: no cell between the first and the last is empty or hidden, and the
// boxes of the columns without a band or mode say what they track.
TEST_F(AwardOptionsLoadTest, TheWAZRowsShowTheirBoxesWithoutAGap) {
    CorvelSetup& setup = loaded();
    QGridLayout* grid = nullptr;
    // The page holds several layouts, and indexOf() gives -1 for a widget that a layout does not
    // hold. The right one is found by the Mixed box, so the test needs no layout name.
    for (QGridLayout* g : setup.BandsModesPage->findChildren<QGridLayout*>())
        if (g->indexOf(setup.WAZMixedCheck.widget()) >= 0)
            grid = g;
    ASSERT_NE(grid, nullptr);
    // Gives row and column, or -1 for both when the box is not in this grid. A lost 5-band box
    // would then give a last row of -1 and fail the check below.
    const auto cellOf = [grid](platform::forms::Control& box) {
        int row = -1, column = -1, rows = 0, columns = 0;
        const int index = grid->indexOf(box.widget());
        if (index >= 0)
            grid->getItemPosition(index, &row, &column, &rows, &columns);
        return std::pair{row, column};
    };
    const auto [firstRow, firstColumn] = cellOf(setup.WAZMixedCheck);
    const auto [lastRow, lastColumn] = cellOf(setup.WAZ5BandCheck);
    ASSERT_GE(lastRow, firstRow);
    // Goes through the cells in reading order: the first row starts at the Mixed box, later rows
    // start at column 1, and rows before the last run to column 8. The last row stops at the
    // 5-band box.
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = row == firstRow ? firstColumn : 1; column <= (row == lastRow ? lastColumn : 8); ++column) {
            // itemAtPosition() gives null for an empty cell. isHidden() reports whether the widget
            // itself was hidden and so works although the window is not on the screen, where
            // isVisible() would be false for each box.
            const QLayoutItem* item = grid->itemAtPosition(row, column);
            EXPECT_TRUE(item && item->widget() && !item->widget()->isHidden()) << "row " << row << ", column " << column;
        }
    for (int band : {3, 12, 13, 2})
        EXPECT_FALSE(setup.WAZBandCheck[band].widget()->isHidden()) << band;
    // Boxes 2 and 14 stand for QSOs outside the listed bands and modes, so their tips are worded
    // differently from the others.
    for (platform::forms::CheckBox* box : {&setup.WAZBandCheck[2], &setup.WAZModeCheck[14]})
        EXPECT_TRUE(box->toolTipText().startsWith(QStringLiteral("check to track the WAZ QSOs counted ")))
            << box->caption().toStdString();
}

// Plants good, bad and contradictory values in one section, loads it, and then follows the same
// keys through the operator's changes to the unload. This shows which writer touches which key: a
// box's handler, the load or the unload.
TEST_F(AwardOptionsLoadTest, StoredValuesGarbageAndWhatEachWriterWrites) {
    storeAward("Award30M", "0");
    storeAward("AwardPSK31", "0");
    storeAward("WAZMixedAward", "yes");       // not a number: its default, stored by its box, no line
    storeAward("MarathonMixedAward", "5");    // a number no box takes: the box as made, one line
    storeAward("MarathonChallengeAward", "1");
    storeAward("MarathonBandAward40M", "1");
    storeAward("MarathonMaxPower", "100");
    storeAward("MarathonIgnorePropagationMode", "1");
    storeAward("DXCCQRP", "1");
    storeAward("ReportDateFormat", "3");      // no such button: the group as made, one line
    storeAward("DXCCSummaryHTML", "<b>K1ABC</b>");
    storeAward("WASBandAwardEME", "1");       // never read back
    storeAward("EnableCreditOnlyQSOCreation", "1");
    storeAward("WAZBandModeAward-30M-SSB", "1"); // no SSB on 30 m: its handler unticks it
    storeAward("WAZBandModeAward-30M-CW", "1");
    CorvelSetup& setup = loaded();
    // The handler of the 30 m SSB box runs during the load too, so the planted 1 is corrected both
    // in the box and in the store. The CW box beside it keeps its value.
    EXPECT_EQ(setup.WAZBandModeCheck[AwardOptionRows::WAZBandModeIndex(6, 15)].value(), 0);
    EXPECT_EQ(awardValue(QStringLiteral("WAZBandModeAward-30M-SSB")), QStringLiteral("0"));
    EXPECT_EQ(setup.WAZBandModeCheck[AwardOptionRows::WAZBandModeIndex(6, 16)].value(), 1);
    EXPECT_EQ(awardValue(QStringLiteral("WAZBandModeAward-30M-CW")), QStringLiteral("1"));
    // Boxes 6 and 17 are 30 m and PSK31, planted as 0. Box 7 is 20 m, which has no stored value
    // and takes its default of 1.
    EXPECT_EQ(setup.AwardCheck[6].value(), 0);
    EXPECT_EQ(setup.AwardCheck[17].value(), 0);
    EXPECT_EQ(setup.AwardCheck[7].value(), 1);
    EXPECT_EQ(setup.WAZMixedCheck.value(), 1);
    EXPECT_EQ(awardValue(QStringLiteral("WAZMixedAward")), QStringLiteral("1")) << "its box stored the default";
    EXPECT_EQ(setup.MarathonMixedCheck.value(), 0) << "the box as the window made it";
    EXPECT_EQ(awardValue(QStringLiteral("MarathonMixedAward")), QStringLiteral("5")) << "the load writes no key";
    // Read after the load, so it holds the lines for the planted values. Text that is no number
    // falls back to the default without a line, while a number out of range is reported.
    const QString log = errorLog();
    EXPECT_FALSE(log.contains(QStringLiteral("WAZMixedAward"))) << log.toStdString();
    // The colon ends the key in the log line, so a longer key with the same beginning is not
    // counted. Exactly one line is expected for each key.
    for (const char* key : {"MarathonMixedAward", "ReportDateFormat"})
        EXPECT_EQ(log.count(QStringLiteral("program error 380 in module CorvelSetup.InitializeAwardTracking, key = ") +
                            QString::fromLatin1(key) + QLatin1Char(':')),
                  1)
            << key << "\n" << log.toStdString();
    // "Challenge" is read before the bands and stores its eight, which the
    // bands' reads then find.
    EXPECT_EQ(setup.MarathonChallengeCheck.value(), 1);
    // Box 8 is 40 m and was planted, but box 6 is 80 m and was not; its tick and its stored 1 come
    // from Challenge alone. Box 5, 160 m, is not one of the eight and stays empty.
    EXPECT_EQ(setup.MarathonBandCheck[8].value(), 1);
    EXPECT_EQ(setup.MarathonBandCheck[6].value(), 1);
    EXPECT_EQ(awardValue(QStringLiteral("MarathonBandAward80M")), QStringLiteral("1"));
    EXPECT_EQ(setup.MarathonBandCheck[5].value(), 0);
    EXPECT_EQ(setup.MaxPower.text(), QStringLiteral("100"));
    EXPECT_EQ(setup.IgnorePropagationModeCheck.value(), 1);
    EXPECT_EQ(setup.DXCCQRPCheck.value(), 1);
    EXPECT_EQ(Options::ReportDateFormatButton(), 0);
    // The EME key was planted as 1, but the load does not read it back, so the box stays empty.
    // The stored value remains, as the last checks show.
    EXPECT_EQ(setup.WASBandCheck[17].value(), 0);
    EXPECT_EQ(setup.EnableCreditOnlyQSOCreationCheck.value(), 1);
    EXPECT_EQ(awardValue(QStringLiteral("ReportDateFormat")), QStringLiteral("3")) << "the load writes no key";

    // The operator's changes: a VUCC box and the Marathon power are stored
    // at once; subdivision validity only at unload.
    setup.VUCCBandCheck[3].setValue(1);
    EXPECT_EQ(awardValue(QStringLiteral("VUCCBandAward2M")), QStringLiteral("1"));
    // Changing the text is enough to store the power; no Enter is needed.
    setup.MaxPower.setText(QStringLiteral("5"));
    EXPECT_EQ(awardValue(QStringLiteral("MarathonMaxPower")), QStringLiteral("5"));
    // This box has no write of its own at a click, so the key is still missing here and appears
    // after the unload.
    setup.EnableSubdivisionInvalidityCheck.setValue(0);
    EXPECT_EQ(awardValue(QStringLiteral("EnableSubdivisionInvalidity")), QStringLiteral("<none>"));
    setup.MarathonModeCheck[19].setValue(1);
    unload(setup);
    EXPECT_EQ(awardValue(QStringLiteral("EnableSubdivisionInvalidity")), QStringLiteral("0"));
    EXPECT_EQ(awardValue(QStringLiteral("MarathonModeAwardCW")), QStringLiteral("1"));
    EXPECT_EQ(awardValue(QStringLiteral("Award30M")), QStringLiteral("0"));
    EXPECT_EQ(awardValue(QStringLiteral("WAZMixedAward")), QStringLiteral("1"));
    // The load left the bad 5 in the store and the box at 0. This key is one of those written at
    // unload, so the box's value replaces the 5 at last.
    EXPECT_EQ(awardValue(QStringLiteral("MarathonMixedAward")), QStringLiteral("0")) << "the box's value, at close";
    // This key is not written at unload, so the value that matched no button is still stored and
    // the next load will meet it again.
    EXPECT_EQ(awardValue(QStringLiteral("ReportDateFormat")), QStringLiteral("3")) << "not written at close";
    EXPECT_EQ(awardValue(QStringLiteral("WASBandAwardEME")), QStringLiteral("1"));
    EXPECT_EQ(awardValue(QStringLiteral("VUCCBandAward6M")), QStringLiteral("<none>")) << "not written at close";
}

} // namespace
