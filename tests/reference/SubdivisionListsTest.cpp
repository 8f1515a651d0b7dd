// The entity selectors and the subdivision lists of the main window, the
// Capture window and the selector windows, filled from the generated
// databases; and the US county conversions.
#include "EntityFixture.h"

#include "awards/window/AwardFilterSelectors.h"
#include "awards/credits/DXCCCreditUI.h"
#include "capture/Capture.h"
#include "logdb/Items.h"
#include "ProgramWindows.h"
#include "mainwindow/frame/CorvelMain.h"
#include "reference/entities/EntitySelectors.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "reference/subdivisions/SubdivisionSelectors.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

using namespace CorvelModule;
using namespace entitytest;
using platform::forms::ComboBox;

namespace listtest {

// The entries of a list, in order.
QStringList entries(const ComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.listCount(); ++i)
        out << box.list(i);
    return out;
}

// Entry 0 is the empty entry and the rest is in alphabetical order.
::testing::AssertionResult emptyThenSorted(const ComboBox& box) {
    const QStringList e = entries(box);
    if (e.isEmpty() || !e[0].isEmpty())
        return ::testing::AssertionFailure() << "no empty first entry";
    // Starts at 2 because each step compares an entry with the one before it, which leaves the
    // empty entry 0 out. Equal neighbours pass, and so does a list holding nothing but the empty
    // entry.
    for (int i = 2; i < e.size(); ++i)
        if (QString::compare(e[i - 1], e[i], Qt::CaseInsensitive) > 0)
            return ::testing::AssertionFailure()
                   << "out of order: " << e[i - 1].toStdString() << " before " << e[i].toStdString();
    return ::testing::AssertionSuccess();
}

// Matches the whole text with its case and gives -1 when it is absent. The checks for at least 1
// below therefore also rule out the empty entry at 0.
int indexOf(const ComboBox& box, const QString& text) { return entries(box).indexOf(text); }

} // namespace listtest

using listtest::emptyThenSorted;
using listtest::entries;
using listtest::indexOf;

class EntityAndSubdivisionLists : public GeneratedDatabases {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so the base has to be called explicitly; it runs
        // before the windows are made.
        GeneratedDatabases::SetUp();
        reftest::makeProgramWindows();
    }
};

TEST_F(EntityAndSubdivisionLists, EntitySelectorsListEveryEntityWithItsCountryCode) {
    for (int run = 0; run < 2; ++run) { // a second fill (the recompute) replaces the first
        InitializeDXCCCombo();
        InitializeDXCCCreditPrefixFilter();
        ComboBox& prefixes = qsoItemPanels().Fieldcombo[Item::DXCCPrefix];
        ComboBox& names = qsoItemPanels().DXCCEntityCombo;
        ComboBox& capturePrefixes = capture().DXCC;
        ComboBox& creditFilter = dxccCreditUI().DXCCCreditPrefixFilterCombo;
        // 402 entities and one leading entry, which is empty in three of the lists and ANY in the
        // credit filter.
        ASSERT_EQ(prefixes.listCount(), 403);
        ASSERT_EQ(names.listCount(), 403);
        ASSERT_EQ(capturePrefixes.listCount(), 403);
        ASSERT_EQ(creditFilter.listCount(), 403);
        EXPECT_EQ(prefixes.list(0), QString());
        // The item data carries the entity's country code, and 0 stands for no entity.
        EXPECT_EQ(prefixes.itemData(0), 0);
        EXPECT_EQ(creditFilter.list(0), qs("ANY"));
        EXPECT_EQ(names.itemData(0), 0);
        // Prefixes in the order of the entity table's index; names sorted.
        EXPECT_EQ(prefixes.list(1), qs("1A"));
        EXPECT_EQ(capturePrefixes.list(1), qs("1A"));
        EXPECT_TRUE(emptyThenSorted(names));
        // The lists are ordered differently, so the same entity sits at different indexes. Each
        // look-up goes by text and then compares the item data, 291 for K and for United States
        // alike.
        const int k = indexOf(prefixes, qs("K"));
        EXPECT_EQ(prefixes.itemData(k), 291);
        EXPECT_EQ(capturePrefixes.itemData(indexOf(capturePrefixes, qs("K"))), 291);
        EXPECT_EQ(names.itemData(indexOf(names, qs("United States"))), 291);
        // A deleted entity is marked in its name, and its prefix is DEL followed by its code, here
        // DEL81 for 81.
        EXPECT_EQ(names.itemData(indexOf(names, qs("Germany (deleted)"))), 81);
        EXPECT_EQ(prefixes.itemData(indexOf(prefixes, qs("DEL81"))), 81);
        // What a selector showed, it shows again after the second fill.
        if (run == 0) {
            // Selected in the first run only, so that the second run can check that refilling
            // restores the selection by its text.
            creditFilter.setListIndex(indexOf(creditFilter, qs("K")));
            prefixes.setListIndex(k);
        } else {
            EXPECT_EQ(creditFilter.text(), qs("K"));
            EXPECT_EQ(prefixes.text(), qs("K"));
        }
    }
    // The longest name counts with its " (deleted)" ending: 45 characters, 10 of them from that
    // ending.
    EXPECT_EQ(GetMaxDXCCEntityNameLength(), qs("Sint Maarten, Saba, Saint Eustatius (deleted)").size());
}

TEST_F(EntityAndSubdivisionLists, MainStateAndCountySelectorsOfTheUSA) {
    // The fill reads the table opened last, so opening has to come before it.
    ASSERT_TRUE(OpenSubdivisionPrimary(291));
    InitializeMainStateCombo();
    ComboBox& state = qsoItemPanels().Fieldcombo[Item::State];
    EXPECT_TRUE(emptyThenSorted(state));
    EXPECT_EQ(state.listCount(), 50); // 49 states with DC, and the empty entry
    EXPECT_GE(indexOf(state, qs("MA")), 1);
    // The marker tells which entity the list was filled for; the one for counties holds the state
    // code instead.
    EXPECT_EQ(GetMainStateComboDXCCID(), 291);

    ASSERT_TRUE(OpenSubdivisionSecondary(291, qs("MA")));
    InitializeMainCountyCombo();
    ComboBox& county = qsoItemPanels().Fieldcombo[Item::CNTY];
    EXPECT_TRUE(emptyThenSorted(county));
    EXPECT_EQ(county.list(1), qs("MA,Barnstable"));
    EXPECT_GE(indexOf(county, qs("MA,Middlesex")), 1);
    EXPECT_EQ(GetMainCountyComboState(), qs("MA"));

    // Re-opening a table asks for a refill.
    ASSERT_TRUE(OpenSubdivisionPrimary(291));
    // Opening resets the marker to -1 even though the entity is the same 291 as before. The county
    // marker is reset to an empty string in the same way.
    EXPECT_EQ(GetMainStateComboDXCCID(), -1);
    OpenSubdivisionSecondary(291, qs("NY"));
    EXPECT_EQ(GetMainCountyComboState(), QString());
}

TEST_F(EntityAndSubdivisionLists, JapaneseCodesWithAndWithoutTheirHash) {
    ASSERT_TRUE(OpenSubdivisionPrimary(339));
    InitializeMainStateCombo();
    // The State selector shows the code as stored, with its hash, while the selector window below
    // shows the same row as 01.
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::State].list(1), qs("#01"));
    InitializeMainSubdivisionPrimarySelector();
    MainSubdivisionSelector& w = mainSubdivisionSelector();
    EXPECT_EQ(w.PrimaryCombo.list(1), qs("01"));
    EXPECT_TRUE(emptyThenSorted(w.PrimaryNameCombo));
    // 47 prefectures and the empty entry.
    EXPECT_EQ(w.PrimaryNameCombo.listCount(), 48);
    // Filling the primary lists leaves the secondary list with its empty entry alone until a
    // primary code has been opened.
    EXPECT_EQ(entries(w.SecondaryCombo), QStringList{QString()});
    // The code is given without its hash although the primary table stores #01; the open must
    // still find the rows.
    ASSERT_TRUE(OpenSubdivisionSecondary(339, qs("01")));
    InitializeMainSubdivisionSecondarySelector();
    EXPECT_EQ(w.SecondaryCombo.list(1), qs("01001")); // stored as #01001
    EXPECT_GE(indexOf(w.SecondaryCombo, qs("0101")), 1);
    EXPECT_GE(indexOf(w.SecondaryNameCombo, qs("Sapporo-shi")), 1);

    ASSERT_TRUE(OpenCaptureSubdivisionPrimary(339));
    InitializeCaptureStateCombo();
    EXPECT_EQ(capture().State.list(1), qs("#01"));
    InitializeCaptureSubdivisionPrimarySelector();
    // Unlike its main window counterpart, the Capture selector keeps the hash on primary codes.
    // Secondary codes lose it in both windows.
    EXPECT_EQ(captureSubdivisionSelector().PrimaryCombo.list(1), qs("#01"));
    ASSERT_TRUE(OpenCaptureSubdivisionSecondary(339, qs("01")));
    InitializeCaptureSubdivisionSecondarySelector();
    EXPECT_EQ(captureSubdivisionSelector().SecondaryCombo.list(1), qs("01001"));
}

TEST_F(EntityAndSubdivisionLists, CaptureCountiesWithoutTheirState) {
    ASSERT_TRUE(OpenCaptureSubdivisionSecondary(291, qs("MA")));
    InitializeCaptureCountyCombo(291);
    EXPECT_TRUE(emptyThenSorted(capture().County));
    // Stored as MA,Barnstable. The main window's list keeps that form, and here the state part is
    // removed.
    EXPECT_EQ(capture().County.list(1), qs("Barnstable"));
    // A state without county rows gives the empty entry alone.
    ASSERT_TRUE(OpenCaptureSubdivisionSecondary(291, qs("ZZ")));
    InitializeCaptureCountyCombo(291);
    EXPECT_EQ(entries(capture().County), QStringList{QString()});
    // The two opens differ for a state without rows: the Capture one above succeeds, the main one
    // fails. Both fills still end with the empty entry alone.
    ASSERT_FALSE(OpenSubdivisionSecondary(291, qs("ZZ")));
    InitializeMainCountyCombo();
    EXPECT_EQ(entries(qsoItemPanels().Fieldcombo[Item::CNTY]), QStringList{QString()});
}

TEST_F(EntityAndSubdivisionLists, FillsWithoutATableReportAndKeepTheEmptyEntry) {
    OpenSubdivisionPrimary(291);
    // Set after the open, which resets the marker. 7 is a value no fill in this test would give,
    // so finding it again below proves that the failed fill left the marker alone.
    SetMainStateComboDXCCID(7);
    ASSERT_FALSE(OpenSubdivisionPrimary(230)); // no subdivisions: nothing opened
    CloseSubdivisionDatabases();
    InitializeMainStateCombo();
    EXPECT_EQ(entries(qsoItemPanels().Fieldcombo[Item::State]), QStringList{QString()});
    EXPECT_TRUE(errorLog().contains(qs("in module CorvelModule.InitializeMainStateCombo")));
    EXPECT_EQ(GetMainStateComboDXCCID(), 7);
    InitializeMainSubdivisionPrimarySelector();
    EXPECT_TRUE(errorLog().contains(qs("in module CorvelModule.InitializeMainSubdivisionPrimarySelector")));
    InitializeCaptureSubdivisionPrimarySelector();
    // With no table open, the Capture fill stays silent, whereas the two main window fills above
    // log an error under their own names.
    EXPECT_FALSE(errorLog().contains(qs("InitializeCaptureSubdivisionPrimarySelector")));
    EXPECT_EQ(entries(captureSubdivisionSelector().OblastCombo), QStringList{QString()});
    // Back to the databases of the suite.
    OpenSubdivisionDatabases(file("PrimarySubdivisionDatabase.mdb"), file("SecondarySubdivisionDatabase.mdb"));
}

TEST(USCounties, LoggedAndShownForms) {
    // The state is removed only for certain entities, here 291 and 6; for entity 1 the text stays
    // whole, comma included. A text without a comma is returned as it is, and "MA," leaves
    // nothing.
    EXPECT_EQ(RemoveStateFromUSCounty(qs("MA,Middlesex"), 291), qs("Middlesex"));
    EXPECT_EQ(RemoveStateFromUSCounty(qs("Middlesex"), 291), qs("Middlesex"));
    EXPECT_EQ(RemoveStateFromUSCounty(qs("MA,"), 291), QString());
    EXPECT_EQ(RemoveStateFromUSCounty(qs("AK,Nome"), 6), qs("Nome"));
    EXPECT_EQ(RemoveStateFromUSCounty(qs("MA,Middlesex"), 1), qs("MA,Middlesex"));
    EXPECT_EQ(AddStateToUSCounty(qs("MA"), qs("Middlesex"), 291), qs("MA,Middlesex"));
    EXPECT_EQ(AddStateToUSCounty(qs("HI"), qs("Maui"), 110), qs("HI,Maui"));
    // A blank county gives an empty string, not a bare "MA,".
    EXPECT_EQ(AddStateToUSCounty(qs("MA"), qs("  "), 291), QString());
    EXPECT_EQ(AddStateToUSCounty(qs("ON"), qs("York"), 1), qs("York"));
}

TEST(OblastEntries, ThreeDigitsOrAsStored) {
    const std::pair<const char*, const char*> cases[] = {
        {"7", "007"}, {"42", "042"}, {"130", "130"}, {"1234", "1234"}, {"", ""}, {"AB", "AB"},
    };
    // Numbers of fewer than three digits are padded with zeros, so 7 becomes 007. Longer numbers,
    // letters and the empty text pass unchanged, so 1234 is not cut.
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(OblastEntry(qs(stored)), qs(shown)) << stored;
}
