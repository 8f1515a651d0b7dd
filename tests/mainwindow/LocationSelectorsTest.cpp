// The location selectors' reactions: a US state sets the prefix and the
// continent, an emptied state disables the secondary selector, a Canadian
// section that does not parse gives its province.
#include "QSORecordFixture.h"

namespace {

class LocationSelectorsTest : public QSORecordTest {
protected:
    CorvelMain& startWithEntity(const char* code) {
        CorvelMain& main = startOnNewLog();
        main.NewCmd_Click();
        type(main, 3, QString::fromLatin1(code));
        return main;
    }
};

TEST_F(LocationSelectorsTest, AUSStateChoosesTheEntitysPrefixAndContinent) {
    CorvelMain& main = startWithEntity("291");
    const struct {
        const char* entity;
        const char* state;
        const char* prefix;
        const char* code;
        const char* continent;
    } cases[] = {{"110", "HI", "KH6", "110", "OC"}, {"6", "AK", "KL7", "6", "NA"}, {"291", "CT", "K", "291", "NA"}};
    int tried = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        type(main, 3, QString::fromLatin1(c.entity));
        main.Fieldcombo[22].setListIndex(0);
        main.Fieldcombo_DropDown(15);
        bool listed = false;
        for (int i = 0; i < main.Fieldcombo[15].listCount(); ++i)
            listed = listed || main.Fieldcombo[15].list(i) == QString::fromLatin1(c.state);
        if (!listed)
            continue;
        ++tried;
        choose(main, 15, QString::fromLatin1(c.state));
        EXPECT_EQ(main.Fieldbox[15].text(), QString::fromLatin1(c.state));
        EXPECT_EQ(main.Fieldbox[2].text(), QString::fromLatin1(c.prefix));
        EXPECT_EQ(main.Fieldbox[3].text(), QString::fromLatin1(c.code));
        EXPECT_EQ(main.Fieldbox[22].text(), QString::fromLatin1(c.continent));
    }
    ASSERT_GT(tried, 0);

    // An emptied state disables the secondary subdivision selector.
    main.Fieldcombo[15].setListIndex(0);
    EXPECT_EQ(main.Fieldbox[15].text(), QString());
    EXPECT_FALSE(main.Fieldcombo[26].enabled());
}

TEST_F(LocationSelectorsTest, ACanadianSectionThatDoesNotParseGivesItsProvince) {
    CorvelMain& main = startWithEntity("1");
    if (main.Fieldcombo[49].listCount() == 0)
        GTEST_SKIP() << "no section list";
    const struct {
        const char* section;
        const char* stateBefore;
        const char* stateAfter;
    } cases[] = {{"GTA", "", "ON"}, {"MAR", "NS", "NS"}, {"MAR", "QC", ""}, {"NTS", "", "NT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        main.Fieldcombo[49].setListIndex(0);
        main.Fieldbox[15].setText(QString::fromLatin1(c.stateBefore));
        bool listed = false;
        for (int i = 0; i < main.Fieldcombo[49].listCount(); ++i)
            listed = listed || main.Fieldcombo[49].list(i) == QString::fromLatin1(c.section);
        if (!listed)
            continue;
        choose(main, 49, QString::fromLatin1(c.section));
        EXPECT_EQ(main.Fieldbox[15].text(), QString::fromLatin1(c.stateAfter));
    }
}

} // namespace
