// The location selectors' reactions: a US state sets the prefix and the
// continent, an emptied state disables the secondary selector, a Canadian
// section that does not parse gives its province.
#include "QSORecordFixture.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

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
    } cases[] = {{"GTA", "", "ON"}, {"MAR", "NS", "NS"}, {"MAR", "QC", ""}, {"NTS", "", "NT"}};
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

} // namespace
