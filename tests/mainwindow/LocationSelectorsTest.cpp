// The location selectors' reactions: a US state sets the prefix and the
// continent, an emptied state disables the secondary selector, a Canadian
// section that does not parse gives its province.
#include "QSORecordFixture.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QFile>

namespace {

class LocationSelectorsTest : public QSORecordTest {
protected:
    // The program started with the shipped QTH definitions, which accept the
    // states and sections chosen.
    CorvelMain& startWithEntity(const char* code) {
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/QTH.txt"),
                                databases() + QStringLiteral("/QTH.txt")));
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd_Click();
        type(Item::DXCCID, QString::fromLatin1(code));
        return main;
    }
};

TEST_F(LocationSelectorsTest, AUSStateChoosesTheEntitysPrefixAndContinent) {
    startWithEntity("291");
    const struct {
        const char* entity;
        const char* state;
        const char* prefix;
        const char* code;
        const char* continent;
    } cases[] = {{"110", "HI", "KH6", "110", "OC"}, {"6", "AK", "KL7", "6", "NA"}, {"291", "CT", "K", "291", "NA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        type(Item::DXCCID, QString::fromLatin1(c.entity));
        qsoItemPanels().Fieldcombo[Item::CONT].setListIndex(0);
        qsoItemPanels().Fieldcombo_DropDown(Item::State);
        bool listed = false;
        for (int i = 0; i < qsoItemPanels().Fieldcombo[Item::State].listCount(); ++i)
            listed = listed || qsoItemPanels().Fieldcombo[Item::State].list(i) == QString::fromLatin1(c.state);
        ASSERT_TRUE(listed) << "the entity's state selector offers the state";
        choose(Item::State, QString::fromLatin1(c.state));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString::fromLatin1(c.state));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCPrefix].text(), QString::fromLatin1(c.prefix));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QString::fromLatin1(c.code));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CONT].text(), QString::fromLatin1(c.continent));
    }

    // An emptied state disables the secondary subdivision selector.
    qsoItemPanels().Fieldcombo[Item::State].setListIndex(0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString());
    EXPECT_FALSE(qsoItemPanels().Fieldcombo[Item::CNTY].enabled());

    // An entity code past the subdivision flags ends the choice with a
    // subscript error at its step: the state is not taken.
    type(Item::DXCCID, QStringLiteral("1001"));
    choose(Item::State, QStringLiteral("CT"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString());
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral(" in module CorvelMain.Fieldcombo_Click, State = 25, Index = 15, FieldCombo = CT, "
                                            "theDXCC = 1001: ")))
        << log.toStdString();
}

TEST_F(LocationSelectorsTest, ACanadianSectionThatDoesNotParseGivesItsProvince) {
    startWithEntity("1");
    // Every case runs: a section missing from the list fails the test.
    ASSERT_GT(qsoItemPanels().Fieldcombo[Item::ARRL_SECT].listCount(), 0) << "Canada's section list";
    const struct {
        const char* section;
        const char* stateBefore;
        const char* stateAfter;
    } cases[] = {{"GTA", "", "ON"}, {"MAR", "NS", "NS"}, {"MAR", "QC", ""}, {"NTS", "", "NT"}, {"NT", "", "NT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        qsoItemPanels().Fieldcombo[Item::ARRL_SECT].setListIndex(0);
        qsoItemPanels().Fieldbox[Item::State].setText(QString::fromLatin1(c.stateBefore));
        bool listed = false;
        for (int i = 0; i < qsoItemPanels().Fieldcombo[Item::ARRL_SECT].listCount(); ++i)
            listed = listed || qsoItemPanels().Fieldcombo[Item::ARRL_SECT].list(i) == QString::fromLatin1(c.section);
        ASSERT_TRUE(listed) << "the section selector offers the section";
        choose(Item::ARRL_SECT, QString::fromLatin1(c.section));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString::fromLatin1(c.stateAfter));
    }
}

// The prefix's empty entry, a section the parse does not know for the
// entity, a county's section, a callbook query applying its values and the
// ITU zone from the state and grid square.
TEST_F(LocationSelectorsTest, TheOtherLocationItemsFollowTheChoice) {
    startWithEntity("291");
    QSOItemPanels& p = qsoItemPanels();
    auto box = [&p](int item) { return p.Fieldbox[item].text(); };

    // The empty prefix entry empties the entity code; the subdivisions are
    // then checked against entity 0, for which no state is invalid.
    p.Fieldcombo_DropDown(Item::State);
    choose(Item::State, QStringLiteral("CT"));
    p.Fieldbox[Item::State].setText(QStringLiteral("ZZ"));
    ASSERT_TRUE(CorvelModule::CheckSubdivisionInvalidity(291, QStringLiteral("ZZ"), QString()).startsWith(u'Y'))
        << "ZZ is no US state";
    p.Fieldbox[Item::PrimaryInvalid].setText(QStringLiteral("Y"));
    p.Fieldcombo[Item::DXCCPrefix].setListIndex(0);
    EXPECT_EQ(box(Item::DXCCID), QString());
    EXPECT_EQ(box(Item::PrimaryInvalid), QStringLiteral("N"));

    // A section chosen in place of another, in a QSO of an entity the parse
    // does not handle (Germany), is emptied.
    type(Item::DXCCID, QStringLiteral("230"));
    p.Fieldbox[Item::ARRL_SECT].setText(QStringLiteral("ME"));
    ASSERT_EQ(p.Fieldcombo[Item::ARRL_SECT].text(), QStringLiteral("ME"));
    choose(Item::ARRL_SECT, QStringLiteral("CT"));
    EXPECT_EQ(box(Item::ARRL_SECT), QString());
    type(Item::DXCCID, QStringLiteral("291"));
    p.Fieldcombo_DropDown(Item::State);

    // While a callbook query applies its values, a state brings no zones,
    // continent or section.
    for (int item : {Item::CQZ, Item::ITUZ, Item::CONT, Item::ARRL_SECT})
        p.Fieldbox[item].setText(QString());
    CorvelModule::PopulateCBAQSOStatus(true);
    ASSERT_TRUE(CorvelModule::CBAQSOStatus().Populated);
    choose(Item::State, QStringLiteral("CT"));
    CorvelModule::ClearCBAQSOStatus();
    EXPECT_EQ(box(Item::CQZ), QString());
    EXPECT_EQ(box(Item::ITUZ), QString());
    EXPECT_EQ(box(Item::ARRL_SECT), QString());
    // Otherwise it does.
    p.Fieldcombo[Item::State].setListIndex(0);
    choose(Item::State, QStringLiteral("CT"));
    EXPECT_EQ(box(Item::CQZ), QStringLiteral("5"));
    EXPECT_EQ(box(Item::ITUZ), QStringLiteral("8"));
    EXPECT_EQ(box(Item::CONT), QStringLiteral("NA"));
    EXPECT_EQ(box(Item::ARRL_SECT), QStringLiteral("CT"));

    // A county of a USA QSO selects its section with the option checked,
    // and leaves the section with the option clear.
    p.Fieldcombo_DropDown(Item::CNTY);
    ASSERT_GT(p.Fieldcombo[Item::CNTY].listCount(), 1) << "Connecticut's counties";
    const QString county = p.Fieldcombo[Item::CNTY].list(1);
    corvelSetup().MaintainARRLSectionCheck.setValue(0);
    p.Fieldcombo[Item::ARRL_SECT].setListIndex(0);
    choose(Item::CNTY, county);
    EXPECT_EQ(box(Item::CNTY), county);
    EXPECT_EQ(box(Item::ARRL_SECT), QString());
    corvelSetup().MaintainARRLSectionCheck.setValue(1);
    p.Fieldcombo[Item::CNTY].setListIndex(0);
    choose(Item::CNTY, county);
    EXPECT_EQ(box(Item::ARRL_SECT), QStringLiteral("CT"));

    // Arkansas' QTH definition has no ITU zone: the parse takes it from the
    // grid square, and without one the zone lookup knows none either, so
    // ITUZ is left alone.
    const struct {
        const char* grid;
        const char* zone;
    } zones[] = {{"EM34", "7"}, {"", "kept"}};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.grid);
        p.Fieldcombo[Item::State].setListIndex(0);
        p.Fieldbox[Item::GRIDSQUARE].setText(QString::fromLatin1(z.grid));
        p.Fieldbox[Item::ITUZ].setText(QStringLiteral("kept"));
        choose(Item::State, QStringLiteral("AR"));
        EXPECT_EQ(box(Item::CQZ), QStringLiteral("4"));
        EXPECT_EQ(box(Item::ITUZ), QString::fromLatin1(z.zone));
    }
}

// Opening the State or county list shows the item's value in it and marks
// the QSO modified, each time; the State list of an entity is filled once.
// The section list is brought in line without its choice reaction, and a
// locked QSO's lists do nothing.
TEST_F(LocationSelectorsTest, OpeningASubdivisionListShowsTheItemAndMarksTheQSOModified) {
    startWithEntity("291");
    QSOItemPanels& p = qsoItemPanels();
    p.Fieldbox[Item::State].setText(QStringLiteral("CT"));
    Common::SetDebug(true);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        CorvelModule::SetModified(false, QStringLiteral("test"));
        p.Fieldcombo_DropDown(Item::State);
        EXPECT_EQ(p.Fieldcombo[Item::State].text(), QStringLiteral("CT"));
        EXPECT_TRUE(CorvelModule::GetModified());
        if (pass == 1)
            p.Fieldcombo[Item::State].addItem(QStringLiteral("marker"));
    }
    bool marked = false;
    for (int i = 0; i < p.Fieldcombo[Item::State].listCount(); ++i)
        marked = marked || p.Fieldcombo[Item::State].list(i) == QStringLiteral("marker");
    EXPECT_TRUE(marked) << "the same entity's list is not filled again";
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[CorvelMain.FieldCombo_Dropdown, field = State]")));

    CorvelModule::SetModified(false, QStringLiteral("test"));
    p.Fieldcombo_DropDown(Item::CNTY);
    EXPECT_TRUE(CorvelModule::GetModified());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[CorvelMain.FieldCombo_Dropdown, field = CNTY]")));

    p.Fieldbox[Item::ARRL_SECT].setText(QStringLiteral("CT"));
    p.SetIgnoreFieldComboClick(Item::ARRL_SECT, true);
    p.Fieldcombo[Item::ARRL_SECT].setListIndex(0);
    ASSERT_EQ(p.Fieldbox[Item::ARRL_SECT].text(), QStringLiteral("CT"));
    CorvelModule::SetModified(false, QStringLiteral("test"));
    p.Fieldcombo_DropDown(Item::ARRL_SECT);
    EXPECT_EQ(p.Fieldcombo[Item::ARRL_SECT].text(), QStringLiteral("CT"));
    EXPECT_FALSE(CorvelModule::GetModified()) << "no choice reaction";

    p.SetEditVisible(true);
    p.Fieldcombo_DropDown(Item::State);
    EXPECT_FALSE(CorvelModule::GetModified()) << "locked";
    p.SetEditVisible(false);
    Common::SetDebug(false);
}

} // namespace
