// The judgement of a value LoTW reports before it may enter the log: the
// valid-zone table read from ValidZones.txt and the rules of each item, and
// whether it means what the logged value means.
#include "online/lotw/LoTWSyncRecord.h"

#include "LoTWSyncLog.h"

namespace lotwsynctest {
namespace {

// Judges one field at a time on a record holding just that field and the entity. A test that wants
// the zone lists applied writes the file and calls LoadValidZoneArray before it calls judge.
class PlausibilityTest : public LoTWSyncLogTest {
protected:
    // Judges item's value for a record of the entity; the value as it then stands.
    std::pair<bool, QString> judge(const char* entity, int item, const char* value) {
        ADIF::ClearRecord(importing.record);
        QSORecord& r = importing.record;
        r[Item::DXCCID] = s(entity);
        // An empty entity leaves DXCCID marked as not imported, which is how a case asks for a
        // record without an entity: CQ zone 14 then passes, though it is refused for 230.
        r.import().ImportedFieldValid[Item::DXCCID] = *entity != 0;
        r[static_cast<size_t>(item)] = s(value);
        r.import().ImportedFieldValid[static_cast<size_t>(item)] = true;
        const bool plausible = ADIF::ImportedFieldReasonable(importing.record, item);
        // Read after the judgement, which may rewrite the field in place: "EU5" comes back as
        // "EU-005".
        return {plausible, r[static_cast<size_t>(item)]};
    }
};

// The becomes value is checked for refused values too: "Mass" is refused for entity 1 and still
// comes back as "MASS".
struct Judged {
    const char* entity;
    int item;
    const char* value;
    bool plausible;
    const char* becomes;
};

TEST_F(PlausibilityTest, EachItemHasItsRuleAndIsBroughtIntoTheLogsForm) {
    // A line gives the entity, its CQ zones and its ITU zones. For 291 the CQ list is 3, 4, 5, so
    // 5 passes and 14 fails although 14 is within the range; for entity 1 the ITU list holds 75
    // but not 76.
    writeValidZones("291,(3,4,5),(6,7,8)\n1,(1,2,3,4,5),(2,3,4,9,75)\n");
    ADIF::LoadValidZoneArray();
    ASSERT_TRUE(ADIF::ValidZonesLoaded());
    const Judged cases[] = {
        {"291", Item::CQZ, "0", false, "0"},
        {"291", Item::CQZ, "41", false, "41"},
        {"291", Item::CQZ, "5A", false, "5A"},
        {"291", Item::CQZ, "5", true, "5"},
        {"291", Item::CQZ, "14", false, "14"},  // not a zone of the entity
        {"230", Item::CQZ, "14", false, "14"},  // an entity the file has no line for
        {"", Item::CQZ, "14", true, "14"},      // no entity: no zone test
        {"1200", Item::CQZ, "14", true, "14"},  // outside 1-1000
        {"1", Item::ITUZ, "75", true, "75"},
        {"1", Item::ITUZ, "76", false, "76"},
        {"291", Item::CONT, "na", true, "NA"},
        {"13", Item::CONT, "an", true, "AN"},
        {"291", Item::CONT, "XX", false, "XX"},
        {"230", Item::IOTA, "eu-005", true, "EU-005"},
        {"230", Item::IOTA, "EU5", true, "EU-005"},
        {"230", Item::IOTA, "EU005", true, "EU-005"},
        {"230", Item::IOTA, "EU-5", true, "EU-005"},
        {"13", Item::IOTA, "AN-010", true, "AN-010"},
        {"230", Item::IOTA, "EU-12A", false, "EU-12A"},
        {"230", Item::IOTA, "EUR005", false, "EUR005"},
        {"230", Item::IOTA, "XX-005", false, "XX-005"},
        {"291", Item::CNTY, "MA,Middlesex", true, "MA,Middlesex"},
        {"291", Item::CNTY, "Middlesex", false, "Middlesex"},
        {"1", Item::CNTY, "Middlesex", true, "Middlesex"},
        {"291", Item::State, "ma", true, "MA"},
        {"1", Item::State, "Mass", false, "MASS"},
        {"230", Item::State, "Bayern", true, "BAYERN"},
        {"291", Item::GRIDSQUARE, "fn42AB", true, "FN42ab"},
        {"291", Item::GRIDSQUARE, "fn42", true, "FN42"},
        {"291", Item::GRIDSQUARE, "FN4", false, "FN4"},
        {"291", Item::PFX, "'; DROP", true, "'; DROP"},
    };
    for (const Judged& c : cases) {
        const auto [plausible, value] = judge(c.entity, c.item, c.value);
        EXPECT_EQ(plausible, c.plausible) << c.entity << " " << c.item << " " << c.value;
        EXPECT_EQ(value, s(c.becomes)) << c.entity << " " << c.item << " " << c.value;
    }
}

// The second line for 291 replaces the first, leaving CQ zone 3 and ITU zone 6, so 5 is refused.
// Both lines for 100 lack a zone list and give it no zones. The line starting with x is passed
// over without ending the load, since the line for entity 1 after it still counts.
TEST_F(PlausibilityTest, TheZoneFileKeepsTheLaterLineOfAnEntityAndIgnoresIncompleteLines) {
    writeValidZones("291,(3,4,5),(6,7,8)\n291,3,6\n100,(12,13)\n100\nx,1,2\n1,5,9\n");
    ADIF::LoadValidZoneArray();
    EXPECT_TRUE(judge("291", Item::CQZ, "3").first);
    EXPECT_FALSE(judge("291", Item::CQZ, "5").first);
    EXPECT_TRUE(judge("291", Item::ITUZ, "6").first);
    EXPECT_FALSE(judge("100", Item::CQZ, "12").first);
    EXPECT_TRUE(judge("1", Item::CQZ, "5").first);
    EXPECT_TRUE(judge("1", Item::ITUZ, "9").first);
}

// No file is written here, so both loads fail and each shows its own box. Afterwards only the
// range is tested: 14 passes for 291, which a loaded list of 3, 4, 5 would refuse, and 41 still
// fails.
TEST_F(PlausibilityTest, WithoutTheZoneFileEveryZoneInRangePassesAndEachSynchronisationWarns) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The answer is queued before the load, because the box appears during it.
        dialogs.answerMsgBox(platform::vbOK);
        ADIF::LoadValidZoneArray();
        EXPECT_FALSE(ADIF::ValidZonesLoaded());
    }
    // Fatal on a mismatch, because the next check indexes the list.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, s("Unable to open CQ/ITU file ") + validZonesPath() +
                                           s(" - no zone validity checking will be performed"));
    EXPECT_TRUE(judge("291", Item::CQZ, "14").first);
    EXPECT_FALSE(judge("291", Item::CQZ, "41").first);
    EXPECT_TRUE(errorLog().contains(s("ADIF.LoadValidZoneArray: exception while opening ")));
}

// Needs no log, as CheckZone works on its two arguments alone. Blanks around a number are ignored,
// so "3, 4 ,5" holds 4; the empty entry after a trailing comma and a text that is no number match
// nothing.
TEST(CheckZone, ListsOfOneOrSeveralZonesWithBlanks) {
    EXPECT_TRUE(ADIF::CheckZone(s("5"), 5));
    EXPECT_TRUE(ADIF::CheckZone(s("3, 4 ,5"), 4));
    EXPECT_TRUE(ADIF::CheckZone(s("3,4,5"), 5));
    EXPECT_FALSE(ADIF::CheckZone(s("3,4,"), 5));
    EXPECT_FALSE(ADIF::CheckZone(s(""), 1));
    EXPECT_FALSE(ADIF::CheckZone(s("x"), 1));
}

// Works on a single logged QSO whose edits are cancelled after each comparison, so the stored row
// stays as it was added and one call's logged values do not reach the next.
class CompatibilityTest : public LoTWSyncLogTest {
protected:
    // Compares the record's value with the logged one on the QSO's row in
    // edit; the row's grid square afterwards.
    bool compatible(int item, const char* reported, const char* logged, Items more = {}) {
        // The row is added on the first call only; a second one would make the search by callsign
        // ambiguous.
        if (db.openRecordset(s("QSOs")).recordCount() == 0)
            addQSO({{Item::Call, "W1AW"}, {Item::QSO_Begin, "2024-03-05 12:00:00"}});
        dao::Recordset rs = qso("W1AW");
        // The row is in edit before the comparison because DataIsCompatible may itself write to
        // it, as it does when it refines a grid square.
        rs.edit();
        rs.setValue(CorvelModule::QSOFieldName(item), s(logged));
        for (const auto& [i, v] : more)
            rs.setValue(CorvelModule::QSOFieldName(i), s(v));
        QSORecord& r = importing.record;
        // The record is not cleared here, so fields a test sets beforehand, such as the state for
        // a county, take part in the comparison, and values from earlier calls remain.
        r[static_cast<size_t>(item)] = s(reported);
        r.import().ImportedFieldValid[static_cast<size_t>(item)] = true;
        const bool answer = ADIF::DataIsCompatible(rs, item, rec);
        // Has to be read before cancelUpdate, which throws away the edited row and the refined
        // square with it.
        grid = CorvelModule::GetQSOField(rs, Item::GRIDSQUARE);
        rs.cancelUpdate();
        return answer;
    }
    // Built once, before the record has any values; compatible fills the record later and passes
    // this on. It also brings back the parks found not to be logged.
    ADIF::LoTWRecord rec{importing.record};
    QString grid;
};

// A finer report refines the logged square to six characters at most: "FN42AB12" against "FN42"
// gives "FN42ab". A coarser one, "FN42" against "FN42ab", agrees and leaves the logged square
// alone.
TEST_F(CompatibilityTest, AGridSquareInsideTheLoggedOneIsCompatibleAndRefinesIt) {
    EXPECT_TRUE(compatible(Item::GRIDSQUARE, "FN42AB", "fn42"));
    EXPECT_EQ(grid, s("FN42ab"));
    EXPECT_TRUE(compatible(Item::GRIDSQUARE, "FN42AB12", "FN42"));
    EXPECT_EQ(grid, s("FN42ab"));
    EXPECT_TRUE(compatible(Item::GRIDSQUARE, "FN42", "FN42ab"));
    EXPECT_EQ(grid, s("FN42ab"));
    EXPECT_FALSE(compatible(Item::GRIDSQUARE, "FN42cd", "FN42ab"));
    EXPECT_FALSE(compatible(Item::GRIDSQUARE, "FN42ab12", "FN42ab"));
    EXPECT_FALSE(compatible(Item::GRIDSQUARE, "FN43", "FN42"));
    // With the option on, squares that agree in their first four characters pass, and the reported
    // subsquare replaces the logged one: "FN42ab" becomes "FN42cd".
    Options::SetIgnoreLotWSubsquareMismatchCheck(true);
    EXPECT_TRUE(compatible(Item::GRIDSQUARE, "FN42CD", "FN42ab"));
    EXPECT_EQ(grid, s("FN42cd"));
    EXPECT_TRUE(compatible(Item::GRIDSQUARE, "FN42cd", "FN42ab12"));
    EXPECT_EQ(grid, s("FN42cd"));
}

TEST_F(CompatibilityTest, ZonesAreComparedAsNumbersCountiesWithTheirStateOtherItemsExactly) {
    // Compared as numbers, "5" equals "05", while a value that is no number, such as "x", is not
    // compatible.
    EXPECT_TRUE(compatible(Item::CQZ, "5", "05"));
    EXPECT_FALSE(compatible(Item::CQZ, "6", "5"));
    EXPECT_FALSE(compatible(Item::ITUZ, "x", "5"));
    const Items us{{Item::DXCCID, "291"}, {Item::State, "MA"}};
    // A county reported without its state takes it from the record, so "Middlesex" with MA equals
    // the logged "MA,Middlesex".
    importing.record[Item::State] = s("MA");
    importing.record.import().ImportedFieldValid[Item::State] = true;
    EXPECT_TRUE(compatible(Item::CNTY, "Middlesex", "MA,Middlesex", us));
    EXPECT_FALSE(compatible(Item::CNTY, "MA,Essex", "MA,Middlesex", us));
    // The state is joined to the county for entity 291; under entity 1 the same two texts differ.
    EXPECT_FALSE(compatible(Item::CNTY, "Middlesex", "MA,Middlesex", {{Item::DXCCID, "1"}}));
    EXPECT_TRUE(compatible(Item::State, "ma", "MA"));
    EXPECT_FALSE(compatible(Item::State, "NH", "MA"));
    EXPECT_FALSE(compatible(Item::CONT, "EU", "NA"));
    EXPECT_FALSE(compatible(Item::IOTA, "EU-005", "EU-006"));
    EXPECT_FALSE(compatible(Item::DXCCID, "291", "1"));
}

// A comparison that fails is reported and leaves the log as it is.
TEST_F(CompatibilityTest, AFailedComparisonIsReportedAndCountsAsCompatible) {
    addQSO({{Item::Call, "W1AW"}, {Item::QSO_Begin, "2024-03-05 12:00:00"}});
    dao::Recordset rs = qso("W1AW");
    // Called directly, because compatible would first use the item as a column name and as an
    // index into the record. The answer is true so that a failed comparison is not taken for a
    // mismatch.
    EXPECT_TRUE(ADIF::DataIsCompatible(rs, Item::Count, rec)) << "an item past the table";
    EXPECT_TRUE(errorLog().contains(s("ADIF.DataIsCompatible"))) << errorLog().toStdString();
}

// Every logged park must be in the reported list, in whatever order: "P01" against "P01,P02" fails
// because P02 is missing. The unlogged parks are worked out anew for each comparison, so the P02
// of the first call is gone once both lists agree.
TEST_F(CompatibilityTest, AParkListHoldingTheLoggedParksIsCompatibleAndGivesTheParksNotLogged) {
    // The park rule applies to whichever user-defined item is bound, so the binding comes before
    // the first comparison.
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, Item::FirstUserDefined + 2);
    const int npota = Item::FirstUserDefined + 2;
    EXPECT_TRUE(compatible(npota, "P01,P02", "P01"));
    EXPECT_EQ(rec.UnloggedNPOTAParks, s("P02"));
    EXPECT_FALSE(compatible(npota, "P01", "P01,P02"));
    EXPECT_FALSE(compatible(npota, "P03", "P01"));
    EXPECT_TRUE(compatible(npota, "P02, P01", "P01,P02"));
    EXPECT_EQ(rec.UnloggedNPOTAParks, s(""));
    EXPECT_TRUE(compatible(npota, "P01,P02,P03", "P01"));
    EXPECT_EQ(rec.UnloggedNPOTAParks, s("P02, P03"));
    // The binding is set outside the fixture and SetUp does not reset it, so it is undone here.
    // The checks above are not fatal, so a failed one still reaches this line.
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, -1);
}

} // namespace
} // namespace lotwsynctest
