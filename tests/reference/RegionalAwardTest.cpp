// The regional award lists loaded from "Award<DXCCID>.txt" into both
// selector windows, and the two selector windows writing a picked code into
// the main window's DOK and region items and the Capture window's boxes.
#include "DatabasesFolder.h"

#include "capture/Capture.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "ProgramWindows.h"
#include "mainwindow/frame/CorvelMain.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/subdivisions/RegionalAwardSelectors.h"
#include "reference/subdivisions/RegionalAwards.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "logdb/links/ShellLink.h"
#include <gtest/gtest.h>

using platform::forms::ComboBox;
using reflisttest::DatabasesFolder;
using reflisttest::s;
using reflisttest::selectorEntries;

namespace awardtest {

// Each entry of a list with its partner's text in the other list.
QStringList withPartners(const ComboBox& from, const ComboBox& to) {
    QStringList out;
    for (int i = 0; i < from.listCount(); ++i)
        out << from.list(i) + QStringLiteral(" -> ") + to.list(static_cast<int>(from.itemData(i)));
    return out;
}

int entryIndex(const ComboBox& box, const char* text) { return selectorEntries(box).indexOf(s(text)); }

class RegionalAwards : public ::testing::Test {
protected:
    void SetUp() override {
        CorvelModule::SetLogOpen(true);
        CorvelMain& main = reftest::makeProgramWindows();
        main.qsoItemPanels().SetEditVisible(false);
        for (const int item : {Item::Call, Item::DXCCID, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION})
            main.qsoItemPanels().Fieldbox[item].setText(QString());
        CorvelModule::SetModified(false, s("test"));
        Capture& c = capture();
        for (auto* box : {&c.DXCCID, &c.DOK, &c.Region})
            box->setText(QString());
    }
    void TearDown() override {
        capture().DXCCID.setText(QString());
        qsoItemPanels().SetEditVisible(false);
        CorvelModule::SetLogOpen(false);
    }
    // A small DOK list and a region list for 206 and 336.
    void writeLists() {
        DatabasesFolder::write(s("Award230.txt"), "A01,Aachen\r\nB01, Berlin-Mitte \r\nC02,Chemnitz\r\n");
        DatabasesFolder::write(s("Award81.txt"), "X01,Old Germany\r\n");
        DatabasesFolder::write(s("Award206.txt"), "VIC,Vienna International Centre\r\n");
        DatabasesFolder::write(s("Award336.txt"), "JS,Jerusalem\r\nTA,Tel Aviv\r\n");
    }
    static void mainQSO(const char* entity, int item, const char* code) {
        CorvelMain& main = corvelMain();
        main.qsoItemPanels().Fieldbox[Item::Call].setText(s("DL1ABC"));
        main.qsoItemPanels().Fieldbox[Item::DXCCID].setText(s(entity));
        main.qsoItemPanels().Fieldbox[item].setText(s(code));
    }
    static QString item(int i) { return qsoItemPanels().Fieldbox[i].text(); }

    DatabasesFolder folder_;
    testsupport::DialogScript dialogs;
};

} // namespace awardtest

using awardtest::entryIndex;
using awardtest::RegionalAwards;
using awardtest::withPartners;

TEST(RegionalAwardTable, AwardNamesAndGroups) {
    const struct {
        int entity;
        const char* name;
    } cases[] = {{230, "DARC DOK"},
                 {81, "DARC DOK"},
                 {206, "CQ, DARC WAE Region"},
                 {279, "CQ, DARC WAE Region"},
                 {248, "CQ, DARC WAE Region"},
                 {259, "CQ, DARC WAE Region"},
                 {390, "CQ, DARC WAE Region"},
                 {296, "CQ, DARC WAE Region"},
                 {336, "Holyland Region"},
                 {291, ""},
                 {0, ""},
                 {-5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(RegionalAwardModule::AwardName(qint16(c.entity)), s(c.name)) << c.entity;
    EXPECT_TRUE(RegionalAwardModule::IsDOKEntity(81));
    EXPECT_FALSE(RegionalAwardModule::IsRegionEntity(230));
    EXPECT_TRUE(RegionalAwardModule::IsRegionEntity(336));
    EXPECT_TRUE(RegionalAwardModule::AwardListPathname(81).endsWith(s("/Databases/Award81.txt")));
}

TEST_F(RegionalAwards, LinesSplitAtTheFirstCommaWithEveryLineEnd) {
    // CR LF, a lone CR and a lone LF end lines; the last line has no end.
    DatabasesFolder::write(s("Award230.txt"),
                           "  B01 , Berlin, Mitte  \r\n"   // spaces stripped, the second comma kept
                           "A01,Aachen\r"                   // a lone CR
                           "no comma here\n"                // skipped
                           ",Leading comma\r\n"             // skipped: empty code
                           "   ,Blank code\r\n"             // skipped: blank code
                           "ab,\r\n"                        // skipped: three characters
                           "ZZZ,\r\n"                       // accepted with an empty name
                           "\tT1,Tab\r\n"                   // the tab stays
                           "C02,chemnitz");
    ASSERT_TRUE(RegionalAwardModule::LoadAwardCombos(230));
    for (RegionalAwardSelectorWindow* w :
         {static_cast<RegionalAwardSelectorWindow*>(&mainRegionalAwardSelector()),
          static_cast<RegionalAwardSelectorWindow*>(&captureRegionalAwardSelector())}) {
        const ComboBox& codes = w->CodeCombo[230];
        const ComboBox& names = w->NameCombo[230];
        EXPECT_EQ(selectorEntries(codes), (QStringList{s(""), s("\tT1"), s("A01"), s("B01"), s("C02"), s("ZZZ")}));
        EXPECT_EQ(selectorEntries(names),
                  (QStringList{s(""), s(""), s("Aachen"), s("Berlin, Mitte"), s("chemnitz"), s("Tab")}));
        // The empty name of ZZZ: the first empty name entry is the blank one,
        // which so becomes ZZZ's partner.
        EXPECT_EQ(withPartners(codes, names),
                  (QStringList{s(" -> "), s("\tT1 -> Tab"), s("A01 -> Aachen"), s("B01 -> Berlin, Mitte"),
                               s("C02 -> chemnitz"), s("ZZZ -> ")}));
        EXPECT_EQ(names.itemData(0), entryIndex(codes, "ZZZ"));
        EXPECT_EQ(names.itemData(1), 0);
        // Each list selects the entry of the last accepted line.
        EXPECT_EQ(codes.text(), s("C02"));
        EXPECT_EQ(names.text(), s("chemnitz"));
        EXPECT_FALSE(w->IgnoringCodeComboClick());
        EXPECT_FALSE(w->IgnoringNameComboClick());
    }
}

TEST_F(RegionalAwards, RepeatedCodesLinkAsTheFileOrderSays) {
    DatabasesFolder::write(s("Award336.txt"), "JS,Jerusalem\r\nJS,Judea\r\n");
    ASSERT_TRUE(RegionalAwardModule::LoadAwardCombos(336));
    const ComboBox& codes = mainRegionalAwardSelector().CodeCombo[336];
    const ComboBox& names = mainRegionalAwardSelector().NameCombo[336];
    EXPECT_EQ(selectorEntries(codes), (QStringList{s(""), s("JS"), s("JS")}));
    EXPECT_EQ(withPartners(codes, names), (QStringList{s(" -> "), s("JS -> Judea"), s("JS -> ")}));
    EXPECT_EQ(withPartners(names, codes), (QStringList{s(" -> "), s("Jerusalem -> JS"), s("Judea -> JS")}));
    EXPECT_EQ(names.itemData(1), 1);
    EXPECT_EQ(names.itemData(2), 1);

    // A file without an accepted line loads: the blank entries alone.
    DatabasesFolder::write(s("Award336.txt"), "x\r\n");
    ASSERT_TRUE(RegionalAwardModule::LoadAwardCombos(336));
    EXPECT_EQ(selectorEntries(codes), QStringList{s("")});
}

TEST_F(RegionalAwards, MissingFilesLeaveTheirListsAndFailTheirGroup) {
    DatabasesFolder::write(s("Award230.txt"), "A01,Aachen\r\n");
    DatabasesFolder::write(s("Award206.txt"), "VIC,Vienna International Centre\r\n");
    DatabasesFolder::write(s("Award336.txt"), "JS,Jerusalem\r\n");
    QStringList missing;
    EXPECT_FALSE(RegionalAwardModule::InitializeDOK(&missing)); // 81 is missing
    EXPECT_EQ(missing, QStringList{DatabasesFolder::path(s("Award81.txt"))});
    EXPECT_EQ(selectorEntries(mainRegionalAwardSelector().CodeCombo[230]), (QStringList{s(""), s("A01")}));
    // Five of seven missing: the group fails, the two that loaded keep
    // their lists.
    missing.clear();
    EXPECT_FALSE(RegionalAwardModule::InitializeCQWAE(&missing));
    EXPECT_EQ(missing.size(), 5);
    EXPECT_TRUE(RegionalAwardModule::AwardListLoaded(336));
    EXPECT_FALSE(RegionalAwardModule::AwardListLoaded(248));
    EXPECT_EQ(selectorEntries(captureRegionalAwardSelector().CodeCombo[206]), (QStringList{s(""), s("VIC")}));
    EXPECT_EQ(selectorEntries(captureRegionalAwardSelector().CodeCombo[336]), (QStringList{s(""), s("JS")}));

    // A file removed since: the lists keep the earlier load.
    QFile::remove(DatabasesFolder::path(s("Award230.txt")));
    EXPECT_FALSE(RegionalAwardModule::LoadAwardCombos(230));
    EXPECT_EQ(selectorEntries(mainRegionalAwardSelector().CodeCombo[230]), (QStringList{s(""), s("A01")}));

    DatabasesFolder::write(s("Award230.txt"), "A01,Aachen\r\n");
    DatabasesFolder::write(s("Award81.txt"), "X01,Old Germany\r\n");
    EXPECT_TRUE(RegionalAwardModule::InitializeDOK());
}

TEST_F(RegionalAwards, MainSelectorFollowsTheQSOAndWritesItsPicks) {
    writeLists();
    ASSERT_TRUE(RegionalAwardModule::InitializeDOK());
    mainQSO("230", 99, "b01"); // lower case: the entry that differs in case
    qsoItemPanels().OpenDOKCmd.click();
    MainRegionalAwardSelector& w = mainRegionalAwardSelector();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), s("Main Award Selector: DARC DOK"));
    EXPECT_EQ(w.ShownDXCCID(), 230);
    EXPECT_TRUE(w.CodeCombo[230].visible());
    EXPECT_EQ(w.CodeCombo[230].text(), s("B01"));
    EXPECT_EQ(w.NameCombo[230].text(), s("Berlin-Mitte"));
    EXPECT_EQ(item(Item::APP_Varnoke_DOK), s("b01"));
    EXPECT_FALSE(CorvelModule::GetModified());

    // A pick by name writes the code into the DOK item and marks the QSO.
    w.NameCombo[230].setListIndex(entryIndex(w.NameCombo[230], "Aachen"));
    EXPECT_EQ(w.CodeCombo[230].text(), s("A01"));
    EXPECT_EQ(item(Item::APP_Varnoke_DOK), s("A01"));
    EXPECT_TRUE(CorvelModule::GetModified());
    // The blank entry empties the item.
    w.CodeCombo[230].setListIndex(0);
    EXPECT_EQ(w.NameCombo[230].listIndex(), 0);
    EXPECT_EQ(item(Item::APP_Varnoke_DOK), QString());

    // A code no entry matches leaves both lists as they were.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DOK].setText(s("Q99"));
    EXPECT_EQ(w.CodeCombo[230].listIndex(), 0);
    EXPECT_EQ(w.NameCombo[230].listIndex(), 0);

    // Locked behind Edit: the lists move, the QSO does not change.
    CorvelModule::SetModified(false, s("test"));
    qsoItemPanels().SetEditVisible(true);
    w.CodeCombo[230].setListIndex(entryIndex(w.CodeCombo[230], "C02"));
    EXPECT_EQ(w.NameCombo[230].text(), s("Chemnitz"));
    EXPECT_EQ(item(Item::APP_Varnoke_DOK), s("Q99"));
    EXPECT_FALSE(CorvelModule::GetModified());
    qsoItemPanels().SetEditVisible(false);

    // The QSO's entity changes: the selector shows that award's lists.
    RegionalAwardModule::InitializeCQWAE(); // 206 and 336 are there
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].setText(s("VIC"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(s("206"));
    EXPECT_EQ(w.ShownDXCCID(), 206);
    EXPECT_FALSE(w.CodeCombo[230].visible());
    EXPECT_EQ(w.caption(), s("Main Award Selector: CQ, DARC WAE Region"));
    EXPECT_EQ(w.CodeCombo[206].text(), s("VIC"));
    w.CodeCombo[206].setListIndex(0); // a region pick writes the region item
    EXPECT_EQ(item(Item::APP_Varnoke_REGION), QString());
    EXPECT_EQ(item(Item::APP_Varnoke_DOK), s("Q99"));
    // Entities outside the table, and 0, change nothing.
    w.Update(s("291"), s("X"));
    w.Update(s("abc"), s("X"));
    EXPECT_EQ(w.ShownDXCCID(), 206);
    EXPECT_EQ(w.caption(), s("Main Award Selector: CQ, DARC WAE Region"));

    // The close box only hides the window; "?" shows it again, refreshed.
    EXPECT_FALSE(w.unload(0));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.visible());
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(s("336"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].setText(s("TA"));
    qsoItemPanels().OpenCQWAECmd.click();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), s("Main Award Selector: Holyland Region"));
    EXPECT_EQ(w.NameCombo[336].text(), s("Tel Aviv"));
}

TEST_F(RegionalAwards, CaptureSelectorNeverWritesOneAwardsCodeIntoAnother) {
    writeLists();
    ASSERT_TRUE(RegionalAwardModule::InitializeDOK());
    RegionalAwardModule::InitializeCQWAE();
    Capture& c = capture();
    c.DXCCID.setText(s("230"));
    c.DOK.setText(s("A01"));
    c.OpenDOKCmd.click();
    CaptureRegionalAwardSelector& w = captureRegionalAwardSelector();
    EXPECT_EQ(w.caption(), s("Capture Award Selector: DARC DOK"));
    EXPECT_EQ(w.CodeCombo[230].text(), s("A01"));
    w.NameCombo[230].setListIndex(entryIndex(w.NameCombo[230], "Chemnitz"));
    EXPECT_EQ(c.DOK.text(), s("C02"));
    EXPECT_EQ(c.Region.text(), QString());

    // The entity becomes 206: the selector follows, and a pick still made
    // in the DOK lists writes nothing.
    c.DXCCID.setText(s("206"));
    EXPECT_EQ(w.ShownDXCCID(), 206);
    w.CodeCombo[230].setListIndex(entryIndex(w.CodeCombo[230], "B01"));
    EXPECT_EQ(c.Region.text(), QString());
    EXPECT_EQ(c.DOK.text(), s("C02"));
    w.CodeCombo[206].setListIndex(entryIndex(w.CodeCombo[206], "VIC"));
    EXPECT_EQ(c.Region.text(), s("VIC"));

    // An entity without a regional award: the lists stay, picks write nothing.
    c.DXCCID.setText(s("291"));
    EXPECT_EQ(w.ShownDXCCID(), 206);
    w.CodeCombo[206].setListIndex(0);
    EXPECT_EQ(c.Region.text(), s("VIC"));
    EXPECT_FALSE(CorvelModule::GetModified()); // the main window's QSO is untouched
}

TEST_F(RegionalAwards, ConfigurationOptionsLoadTheListsOrSwitchThemselvesOff) {
    CorvelSetup& setup = corvelSetup();
    setup.DOKCheck.setValue(0);
    setup.CQWAECheck.setValue(0);
    auto stored = [](const char* key) {
        return Common::GetStringSetting(s("Varnoke"), s("Award"), s(key), s("unset"));
    };

    DatabasesFolder::write(s("Award230.txt"), "A01,Aachen\r\n"); // Award81.txt missing
    dialogs.answerMsgBox(platform::vbOK);
    {
        // An enclosing command keeps its lock.
        CommandInProgressScope enclosing;
        setup.DOKCheck.setValue(1);
        EXPECT_TRUE(logSession().lock().commandInProgress());
    }
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(dialogs.calls().back().text, s("These award lists were not found: Award81.txt; to use them, put them in "
                                             "the folder ") + DatabasesFolder::folder());
    EXPECT_EQ(setup.DOKCheck.value(), 0);
    EXPECT_EQ(stored("DOK"), s("0"));
    EXPECT_FALSE(qsoItemPanels().OpenDOKCmd.enabled());
    EXPECT_FALSE(capture().OpenDOKCmd.enabled());

    writeLists();
    setup.DOKCheck.setValue(1);
    EXPECT_EQ(setup.DOKCheck.value(), 1);
    EXPECT_EQ(stored("DOK"), s("1"));
    EXPECT_TRUE(qsoItemPanels().OpenDOKCmd.enabled());
    EXPECT_TRUE(capture().OpenDOKCmd.enabled());
    EXPECT_EQ(selectorEntries(mainRegionalAwardSelector().CodeCombo[81]), (QStringList{s(""), s("X01")}));

    // The load disables the selector buttons, then a box it sets loads its
    // lists and enables its buttons.
    for (const char* id : {"279", "248", "259", "390", "296"})
        DatabasesFolder::write(s("Award") + s(id) + s(".txt"), "R1,Region one\r\n");
    setup.DisableRegionalAwardButtons();
    EXPECT_FALSE(qsoItemPanels().OpenDOKCmd.enabled());
    EXPECT_FALSE(capture().OpenCQWAECmd.enabled());
    setup.CQWAECheck.setValue(1);
    EXPECT_EQ(setup.CQWAECheck.value(), 1);
    EXPECT_TRUE(qsoItemPanels().OpenCQWAECmd.enabled());
    EXPECT_EQ(selectorEntries(captureRegionalAwardSelector().CodeCombo[390]), (QStringList{s(""), s("R1")}));
    setup.DOKCheck.setValue(0);
    EXPECT_EQ(stored("DOK"), s("0"));
    EXPECT_FALSE(qsoItemPanels().OpenDOKCmd.enabled());

    // One region list missing: one message names the file, and the option
    // switches itself off with its buttons, as the DOK option does.
    setup.CQWAECheck.setValue(0);
    QFile::remove(DatabasesFolder::path(s("Award296.txt")));
    dialogs.answerMsgBox(platform::vbOK);
    setup.CQWAECheck.setValue(1);
    EXPECT_EQ(setup.CQWAECheck.value(), 0);
    EXPECT_EQ(stored("CQWAERegion"), s("0"));
    EXPECT_FALSE(qsoItemPanels().OpenCQWAECmd.enabled());
    EXPECT_FALSE(capture().OpenCQWAECmd.enabled());
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("These award lists were not found: Award296.txt; ")))
        << dialogs.calls().back().text.toStdString();
}

// The region option lays the Capture window out again for its entity, which
// enables that window's "?" by the option; a window without an entity is
// left alone, its button as it was.
TEST_F(RegionalAwards, TheCaptureRegionButtonFollowsTheCaptureWindowsEntity) {
    writeLists();
    for (const char* id : {"279", "248", "259", "390", "296"})
        DatabasesFolder::write(s("Award") + s(id) + s(".txt"), "R1,Region one\r\n");
    CorvelSetup& setup = corvelSetup();
    setup.CQWAECheck.setValue(0);
    setup.DisableRegionalAwardButtons();
    Capture& c = capture();
    setup.CQWAECheck.setValue(1);
    EXPECT_EQ(Common::GetStringSetting(s("Varnoke"), s("Award"), s("CQWAERegion"), s("unset")), s("1"));
    EXPECT_FALSE(c.OpenCQWAECmd.enabled()) << "no entity in the Capture window";

    setup.CQWAECheck.setValue(0);
    c.DXCCID.setText(s("206"));
    EXPECT_FALSE(c.OpenCQWAECmd.enabled());
    setup.CQWAECheck.setValue(1);
    EXPECT_TRUE(c.OpenCQWAECmd.enabled());
    setup.CQWAECheck.setValue(0);
    EXPECT_FALSE(c.OpenCQWAECmd.enabled());

    // An entity without regions: the button stays off with the option on.
    c.DXCCID.setText(s("291"));
    setup.CQWAECheck.setValue(1);
    EXPECT_FALSE(c.OpenCQWAECmd.enabled());
}
