// The fixed entries that start-up puts into the item selectors of the main
// window and the Capture window and into the award and DXCC credit filters.
#include "reference/ItemSelectors.h"

#include "DatabasesFolder.h"
#include "ProgramWindows.h"
#include "awards/window/AwardFilterSelectors.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/credits/DXCCCreditUI.h"
#include "capture/Capture.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/frame/CorvelMain.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/BandTable.h"
#include "reference/ItemAccess.h"
#include "reference/Satellites.h"
#include "support/DialogScript.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace CorvelModule;
using namespace reflisttest;

namespace {

using platform::forms::ComboBox;

// The first entry is a null QString, which Qt compares as equal to the empty text of a selector.
QStringList withEmptyFirst(std::initializer_list<const char*> codes) {
    QStringList list{QString()};
    for (const char* code : codes)
        list << QString::fromLatin1(code);
    return list;
}

// Builds the expected order for sorted selectors. Ignoring case matters for the meteor showers,
// where some names start with a small letter and would otherwise all follow the capitals.
QStringList caseInsensitivelySorted(QStringList list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return list;
}

// Texts and item data of a filter selector.
std::vector<std::pair<QString, long>> filterEntries(const ComboBox& box) {
    // Keeps each text with its number, so a comparison fails when an entry has the right text but
    // points to the wrong column.
    std::vector<std::pair<QString, long>> out;
    for (int i = 0; i < box.listCount(); ++i)
        out.emplace_back(box.list(i), box.itemData(i));
    return out;
}

// Looks the panel up at each call, because tests destroy and rebuild the windows. A reference kept
// from before a rebuild would dangle.
ComboBox& mainSelector(int i) { return qsoItemPanels().Fieldcombo[i]; }

// Starts each test with newly made windows, so their selectors hold nothing from an earlier test,
// and with a band table read from a file of four bands.
class ItemSelectorsTest : public ::testing::Test {
protected:
    DatabasesFolder db;

    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        reftest::makeProgramWindows();
        InitializeQSOTableDefinitions();
        // The file must exist before InitializeBandArray reads it. 2M stands before 20M, so the
        // bands are neither in order of frequency nor of name, and a selector that sorted them
        // would be noticed.
        DatabasesFolder::write(s("Bands.txt"), "160M,1.8,2\n80M,3.5,4\n2M,144,148\n20M,14,14.35\n");
        InitializeBandArray();
    }
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
};

} // namespace

TEST_F(ItemSelectorsTest, BandSelectorsListTheBandTableInItsOrder) {
    InitializeCombos();
    const QStringList bands = withEmptyFirst({"160M", "80M", "2M", "20M"});
    EXPECT_EQ(selectorEntries(mainSelector(Item::Band)), bands);
    EXPECT_EQ(selectorEntries(mainSelector(Item::BAND_RX)), bands);

    // New windows are needed for the second half; the selectors filled above would otherwise still
    // hold the four bands.
    platform::forms::destroyDefaultInstances();
    reftest::makeProgramWindows();
    QFile::remove(DatabasesFolder::path(s("Bands.txt")));
    testsupport::DialogScript dialogs;
    // The answer has to be queued before the band table is read, since the missing file brings up
    // a message box during that call.
    dialogs.answerMsgBox(platform::vbOK); // the missing band file
    InitializeBandArray();
    InitializeCombos();
    // With an empty band table the selector still gets its empty entry.
    EXPECT_EQ(selectorEntries(mainSelector(Item::Band)), QStringList({""}));
    EXPECT_EQ(selectorEntries(mainSelector(Item::BAND_RX)), QStringList({""}));
}

// The stale entry and the 291 stand for what an earlier display of a QSO leaves behind. Both must
// be gone after the call: the state selector is emptied and the remembered DXCC number goes back
// to -1.
TEST_F(ItemSelectorsTest, SelectorFlagsSubdivisionResetAndARRLSections) {
    mainSelector(Item::State).addItem(s("stale"));
    SetLastFieldVisibilityDXCC(291);
    InitializeCombos();
    EXPECT_EQ(GetLastFieldVisibilityDXCC(), -1);
    int flagged = 0;
    for (qint16 i = 0; i < kQSOFieldCount; ++i)
        flagged += FieldIsCombo(i) ? 1 : 0;
    EXPECT_EQ(flagged, 42);

    // These two are left without even the empty entry, and disabled. The Capture window's State
    // selector does get its empty entry, as the check after the loop shows.
    for (int i : {Item::State, Item::CNTY}) {
        EXPECT_EQ(mainSelector(i).listCount(), 0) << i;
        EXPECT_FALSE(mainSelector(i).enabled()) << i;
    }
    EXPECT_EQ(selectorEntries(capture().State), QStringList({""}));

    const QStringList main = selectorEntries(mainSelector(Item::ARRL_SECT));
    // The empty entry and 94 section codes.
    ASSERT_EQ(main.size(), 95);
    EXPECT_EQ(main, caseInsensitivelySorted(QStringList({""}) + ARRLSectionCodes()));
    EXPECT_EQ(main.mid(0, 3), QStringList({"", "AB", "AK"}));
    // Pairs of neighbours that are easy to misplace in a list typed by hand. A code that is the
    // beginning of another comes first, as NT before NTS.
    EXPECT_LT(main.indexOf(s("NT")), main.indexOf(s("NTS")));
    EXPECT_LT(main.indexOf(s("SB")), main.indexOf(s("SC")));
    EXPECT_LT(main.indexOf(s("SJV")), main.indexOf(s("SK")));
    EXPECT_LT(main.indexOf(s("WV")), main.indexOf(s("WWA")));
    EXPECT_TRUE(mainSelector(Item::ARRL_SECT).enabled());

    const QStringList capt = selectorEntries(capture().ArrlSectionCombo);
    // The Capture window leaves out the seven codes listed below: 95 - 7 = 88.
    ASSERT_EQ(capt.size(), 88);
    for (const char* mainOnly : {"EFL", "GTA", "MAR", "NT", "NTS", "ON", "WFL"}) {
        EXPECT_TRUE(main.contains(s(mainOnly))) << mainOnly;
        EXPECT_FALSE(capt.contains(s(mainOnly))) << mainOnly;
    }
    // The contains calls compare whole entries, so the missing ON is not confused with ONE, which
    // is offered.
    EXPECT_TRUE(capt.contains(s("ONE")));
}

// The expected lists are written out instead of taken from the program, so a changed, added or
// moved code fails here. Similar items differ on purpose in the table: the eQSL and LotW received
// lists, for example, differ by the code S.
TEST_F(ItemSelectorsTest, CodeSelectorsHoldTheirCodesInOrder) {
    InitializeCombos();
    struct Case {
        int item;
        QStringList codes;
    } cases[] = {
        {Item::QSL_Sent, withEmptyFirst({"N", "R", "Y", "I"})},
        {Item::APP_Varnoke_EQSL_QSL_SENT, withEmptyFirst({"R", "U", "Y", "N", "I"})},
        {Item::APP_Varnoke_EQSL_QSL_RCVD, withEmptyFirst({"R", "Y", "V", "I", "X"})},
        {Item::APP_Varnoke_LotW_QSL_SENT, withEmptyFirst({"R", "U", "Y", "N", "I"})},
        {Item::APP_Varnoke_LotW_QSL_RCVD, withEmptyFirst({"R", "Y", "S", "V", "I", "X"})},
        {Item::CONT, withEmptyFirst({"NA", "SA", "EU", "AF", "OC", "AS", "AN"})},
        {Item::PROVINCE, withEmptyFirst({})},
        {Item::PROP_MODE, withEmptyFirst({"AS", "AUE", "AUR", "BS", "ECH", "EME", "ES", "F2", "FAI", "GWAVE", "INTERNET", "ION",
                             "IRL", "LOS", "MS", "RPT", "RS", "SAT", "TEP", "TR"})},
        {Item::QSO_COMPLETE, withEmptyFirst({"Y", "N", "NIL", "?"})},
        {Item::APP_Varnoke_Needed, withEmptyFirst({"Y", "N"})},
        {Item::APP_Varnoke_LotW_MEMBER, withEmptyFirst({"Y", "N"})},
        {Item::APP_Varnoke_EQSL_MEMBER, withEmptyFirst({"Y", "A", "N"})},
        {Item::QSL_RCVD_VIA, withEmptyFirst({"B", "D", "E"})},
        {Item::QSL_SENT_VIA, withEmptyFirst({"B", "D", "E", "R"})},
        {Item::FORCE_INIT, withEmptyFirst({"Y", "N"})},
        {Item::QSO_RANDOM, withEmptyFirst({"Y", "N"})},
        {Item::ANT_PATH, withEmptyFirst({"S", "L", "G", "O"})},
        {Item::APP_Varnoke_SELECT, withEmptyFirst({"Y", "N"})},
        {Item::WAZVerified, withEmptyFirst({"S", "V", "I"})},
        {Item::IOTAVerified, withEmptyFirst({"S", "V", "N", "D", "I"})},
        {Item::VUCCVerified, withEmptyFirst({"S", "V", "I"})},
        {Item::APP_Varnoke_ClubLog, withEmptyFirst({"Y", "N", "M"})},
        {Item::APP_Varnoke_ClubLog_QSL_Rcvd, withEmptyFirst({"R", "Y", "I", "X"})},
        {Item::QRZcom_QSO_Upload_Status, withEmptyFirst({"Y", "N", "M"})},
        {Item::APP_Varnoke_QRZcom_QSL_Rcvd, withEmptyFirst({"R", "Y", "I", "X"})},
        {Item::WASVerified, withEmptyFirst({"S", "V", "I"})},
        {Item::WPXVerified, withEmptyFirst({"S", "V", "I"})},
        {Item::MarathonZoneRisk, withEmptyFirst({"L", "H", "I"})},
        {Item::MarathonCountryRisk, withEmptyFirst({"L", "H", "I"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectorEntries(mainSelector(c.item)), c.codes) << "item " << c.item;
        // DropDownList lets the user choose an entry but not type another, so these items are
        // limited to the listed codes.
        EXPECT_EQ(mainSelector(c.item).style(), ComboBox::DropDownList) << "item " << c.item;
        // Filling selects nothing, not even the empty entry at index 0.
        EXPECT_EQ(mainSelector(c.item).listIndex(), -1) << "item " << c.item;
    }
    // The same continents as in the main window, but in alphabetical order, while the main window
    // starts with NA.
    EXPECT_EQ(selectorEntries(capture().ContCombo), withEmptyFirst({"AF", "AN", "AS", "EU", "NA", "OC", "SA"}));
    EXPECT_EQ(selectorEntries(capture().AntPath), withEmptyFirst({"S", "L", "G", "O"}));

    // The meteor showers: sorted, and a name not in the list can be typed.
    const QStringList showers = selectorEntries(mainSelector(Item::MS_SHOWER));
    // The empty entry and 31 names. The comparison ignores case, so "alpha-Aurigids" comes before
    // "April Piscids" and not after all the names with a capital.
    ASSERT_EQ(showers.size(), 32);
    EXPECT_EQ(showers, caseInsensitivelySorted(QStringList({""}) + MeteorShowerNames()));
    EXPECT_EQ(showers[1], s("alpha-Aurigids"));
    EXPECT_EQ(showers.mid(2, 2), QStringList({"April Piscids", "Aquarids"}));
    EXPECT_EQ(showers.back(), s("zeta-Perseids"));
    EXPECT_EQ(mainSelector(Item::MS_SHOWER).style(), ComboBox::DropDownCombo);
    // Typing a name that is not listed sets the text only; the count of 32 below shows that it is
    // not added to the list.
    mainSelector(Item::MS_SHOWER).setText(s("Taurids 2024"));
    EXPECT_EQ(mainSelector(Item::MS_SHOWER).text(), s("Taurids 2024"));
    EXPECT_EQ(mainSelector(Item::MS_SHOWER).listCount(), 32);

    // The satellite lists are filled in the same pass.
    EXPECT_EQ(selectorEntries(mainSelector(Item::SAT_MODE)), QStringList({""}) + FixedSatelliteModes());
    EXPECT_EQ(selectorEntries(mainSelector(Item::SAT_NAME)), QStringList({""}));
}

TEST_F(ItemSelectorsTest, AwardFilterSelectorsCarryTheirProgressColumns) {
    // The function that fills the award filters is passed in as an argument. The tests that call
    // InitializeCombos without one do not look at these filters.
    InitializeCombos(InitializeAwardFilterCombos);
    AwardProgressUI& ui = awardProgressUI();
    using Entries = std::vector<std::pair<QString, long>>;
    // Builds a list whose numbers run on by one from first, after an opening entry with a number
    // of its own. numbered(-1, "ANY", 3, {"160M", "80M"}) gives ANY -1, 160M 3 and 80M 4. An extra
    // band in the middle of a list therefore shifts the number of every band after it.
    auto numbered = [](long any, const char* anyText, long first, std::initializer_list<const char*> texts) {
        Entries e{{s(anyText), any}};
        for (const char* t : texts)
            e.emplace_back(s(t), first++);
        return e;
    };
    EXPECT_EQ(filterEntries(ui.ProgressBandFilterCombo),
              numbered(-1, "ANY", 3, {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"}));
    EXPECT_EQ(filterEntries(ui.WAZProgressBandFilterCombo),
              numbered(2, "ANY", 3, {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"}));
    // Written out in full because the numbers do not follow the order of the entries: SSTV is 19,
    // DIGI 20 and AM, the last, 18.
    EXPECT_EQ(filterEntries(ui.WAZProgressModeFilterCombo),
              Entries({{"MIXED", 14}, {"SSB", 15}, {"CW", 16}, {"RTTY", 17}, {"SSTV", 19}, {"DIGI", 20}, {"AM", 18}}));
    // This list includes 60M, so from 40M on its numbers differ from the other lists by more than
    // the later start. Its twelve bands take 5 to 16, and the modes below continue at 17.
    EXPECT_EQ(filterEntries(ui.MarathonProgressBandFilterCombo),
              numbered(4, "ANY", 5,
                       {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"}));
    EXPECT_EQ(filterEntries(ui.MarathonProgressModeFilterCombo),
              Entries({{"MIXED", 17}, {"PHONE", 18}, {"CW", 19}, {"DIGI", 20}}));
    EXPECT_EQ(filterEntries(ui.VUCCProgressBandFilterCombo),
              numbered(1, "ANY", 2, {"6M", "2M", "1.25M", "70CM", "33CM", "23CM", "SAT"}));
    EXPECT_EQ(filterEntries(ui.WASProgressBandFilterCombo),
              numbered(2, "ANY", 3,
                       {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M", "1.25M", "70CM",
                        "Sat"}));
    EXPECT_EQ(filterEntries(ui.WASProgressModeFilterCombo),
              numbered(18, "MIXED", 19, {"Phone", "CW", "RTTY", "Digital", "SSTV", "FT8", "FT4"}));
    EXPECT_EQ(filterEntries(ui.WPXProgressBandFilterCombo),
              numbered(2, "ANY", 3, {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"}));
    EXPECT_EQ(filterEntries(ui.WPXProgressModeFilterCombo), numbered(14, "MIXED", 15, {"SSB", "CW", "Digital"}));

    // From here on only the texts are compared, since no column numbers are expected of these
    // selectors.
    EXPECT_EQ(selectorEntries(ui.IOTAProgressContFilterCombo),
              QStringList({"ALL", "AF", "AN", "AS", "EU", "NA", "OC", "SA"}));
    EXPECT_EQ(selectorEntries(ui.IOTAProgressCategoryFilterCombo), QStringList({"ANY", "HF", "VHF"}));
    EXPECT_EQ(selectorEntries(dxccCreditUI().DXCCCreditBandFilterCombo),
              QStringList({"ANY", "160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"}));
    EXPECT_EQ(selectorEntries(dxccCreditUI().DXCCCreditModeFilterCombo),
              QStringList({"MIXED", "PHONE", "CW", "DATA", "SATELLITE"}));
    // The DXCC mode selector is filled by the digital mode option, not here.
    EXPECT_EQ(ui.ProgressModeFilterCombo.listCount(), 0);

    // Filling must leave each filter without a selection; choosing the first entry is not part of
    // this step.
    for (ComboBox* box : {&ui.ProgressBandFilterCombo, &ui.WAZProgressBandFilterCombo, &ui.WAZProgressModeFilterCombo,
                          &ui.MarathonProgressBandFilterCombo, &ui.MarathonProgressModeFilterCombo,
                          &ui.IOTAProgressContFilterCombo, &ui.IOTAProgressCategoryFilterCombo,
                          &ui.VUCCProgressBandFilterCombo, &ui.WASProgressBandFilterCombo, &ui.WASProgressModeFilterCombo,
                          &ui.WPXProgressBandFilterCombo, &ui.WPXProgressModeFilterCombo,
                          &dxccCreditUI().DXCCCreditBandFilterCombo, &dxccCreditUI().DXCCCreditModeFilterCombo})
        EXPECT_EQ(box->listIndex(), -1);
}

// Removing one control makes the procedure fail midway, which shows the order of filling. The
// sections, PROVINCE and PROP_MODE come before the gap and keep their entries; the Needed, meteor
// shower and Marathon risk selectors come after it and stay empty. A selector moved across that
// point in the procedure changes these expectations.
TEST_F(ItemSelectorsTest, AFailingSectionEndsTheProcedureAndKeepsWhatWasFilled) {
    qsoItemPanels().Fieldcombo.remove(Item::QSO_COMPLETE); // the selector after item 40's
    InitializeCombos();
    // The error is caught and logged inside the procedure, so the call above returns normally and
    // the test can look at what is left.
    EXPECT_EQ(db.logCount(s("program error 340 in module CorvelModule.InitializeCombos")), 1);
    EXPECT_EQ(selectorEntries(mainSelector(Item::PROVINCE)), QStringList({""}));
    // The empty entry and 20 propagation modes.
    EXPECT_EQ(mainSelector(Item::PROP_MODE).listCount(), 21);
    EXPECT_EQ(mainSelector(Item::APP_Varnoke_Needed).listCount(), 0);
    EXPECT_EQ(mainSelector(Item::MS_SHOWER).listCount(), 0);
    EXPECT_EQ(mainSelector(Item::MarathonCountryRisk).listCount(), 0);
    EXPECT_EQ(mainSelector(Item::ARRL_SECT).listCount(), 95);
}

// The award filter selectors are the first section filled: their failure
// ends the procedure before any item selector is filled or flagged.
TEST_F(ItemSelectorsTest, AFailingAwardFilterSectionEndsTheProcedureBeforeTheItemSelectors) {
    // The function adds one entry before it throws. That entry is still there afterwards, so the
    // procedure undoes nothing when it stops.
    InitializeCombos([] {
        awardProgressUI().ProgressBandFilterCombo.addItem(s("ANY"));
        throw platform::Error(5, s("Invalid procedure call or argument"));
    });
    EXPECT_EQ(db.logCount(s("program error 5 in module CorvelModule.InitializeCombos")), 1);
    EXPECT_EQ(selectorEntries(awardProgressUI().ProgressBandFilterCombo), QStringList({"ANY"}));
    // The selector flags are set only after the award section, so Mode is not yet flagged when
    // that section fails.
    EXPECT_FALSE(FieldIsCombo(Item::Mode));
    EXPECT_EQ(mainSelector(Item::Band).listCount(), 0);
    EXPECT_EQ(mainSelector(Item::ARRL_SECT).listCount(), 0);
}

TEST_F(ItemSelectorsTest, AnUnreadableSatelliteModeFileDoesNotStopTheLaterSections) {
    // A folder with the name of the file makes the path exist while it cannot be read as a file,
    // which is a different case from a missing file.
    QDir().mkpath(DatabasesFolder::path(s("SatelliteModes.txt")));
    InitializeCombos();
    // Only the empty entry is left: the fixed satellite modes, which appear when there is no such
    // obstacle, are not filled in either.
    EXPECT_EQ(selectorEntries(mainSelector(Item::SAT_MODE)), QStringList({""}));
    EXPECT_EQ(selectorEntries(capture().SatModeCombo), QStringList({""}));
    EXPECT_EQ(mainSelector(Item::ARRL_SECT).listCount(), 95);
    // The empty entry and the three risk codes. This selector is filled after the satellite lists,
    // so its entries show that the procedure went on.
    EXPECT_EQ(mainSelector(Item::MarathonCountryRisk).listCount(), 4);
    // The failure is dealt with where the satellite modes are read and never reaches the handler
    // that ends InitializeCombos, which would have logged a program error.
    EXPECT_EQ(db.logCount(s("program error")), 0);
}
