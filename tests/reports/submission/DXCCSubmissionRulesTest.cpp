/*
 * Checks the rules by which QSOs are chosen for a DXCC submission: the slot of a band or mode, the
 * eligibility of one QSO, the filter text for the chosen sources, and the walk over one entity's
 * QSOs. The tests build records in memory, without a log, and run tables of cases against the
 * expected slots, verdicts or picks. The fixture loads the item definitions and a small mode table
 * first, because the rules read process-wide state, and puts the mode table and the QRP option
 * back afterwards. The entity walk is checked both by its picks and by the letters it leaves in
 * the slots.
 */
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/ModeTable.h"
#include "reports/submission/DXCCSubmissionRules.h"
#include "reports/submission/DXCCSubmissionSelection.h"


#include <gtest/gtest.h>


#include <initializer_list>
#include <string>
#include <vector>
#include <utility>

namespace {

QString rulesText(const char* text) { return QString::fromUtf8(text); }

// An eligible 20 m CW QSO of entity 291 unless items are given.
QSORecord rulesQSO(std::initializer_list<std::pair<int, const char*>> items = {}) {
    QSORecord qso;
    qso[Item::Band] = rulesText("20M");
    qso[Item::Call] = rulesText("K1ABC");
    qso[Item::DXCCID] = rulesText("291");
    qso[Item::Mode] = rulesText("CW");
    qso[Item::QSO_Begin] = rulesText("2010-05-01 12:00:00");
    qso[Item::TX_Power] = rulesText("100");
    // The given items come after the defaults, so they overwrite them. An empty text counts as
    // given: {Item::DXCCID, ""} replaces "291" and yields a QSO without an entity.
    for (const auto& [item, text] : items)
        qso[item] = rulesText(text);
    return qso;
}

// Mode table and QRP option outlive a test, so both SetUp and TearDown reset them; a case that
// ends with the QRP check on cannot change the verdicts of the next test.
class DXCCSubmissionRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvelModule::InitializeQSOTableDefinitions();
        // The table is emptied before the two modes are entered, so the tests know its whole
        // content: FT8 counts as digital and CWX as CW. RTTY is left out on purpose of the cases
        // below, which expect a digital slot for it even so.
        CorvelModule::ResetModeTableState();
        CorvelModule::InitializeMode(rulesText("FT8"), false, rulesText("DXCC_DIGI"));
        CorvelModule::InitializeMode(rulesText("CWX"), false, rulesText("DXCC_CW"));
        Options::SetDXCCQRPCheck(false);
    }
    void TearDown() override {
        CorvelModule::ResetModeTableState();
        Options::SetDXCCQRPCheck(false);
    }
};

TEST_F(DXCCSubmissionRulesTest, BandAndModeSlots) {
    struct Case {
        const char* band;
        const char* mode;
        const char* begin;
        // A slot of -1 means that the band or mode has none. The two mode columns hold the results
        // with the start date of CW applied and with it ignored.
        qint16 bandSlot, modeWithDate, modeAnyDate;
    };
    // The pair around New Year 1975 fixes the limit to the minute: CW at 1974-12-31 23:59 gives -1
    // with the date applied and 15 without, while 1975-01-01 00:00 gives 15 both ways. The
    // spellings "usb", "cw" and "ft8" show that letter case does not matter here, unlike in the
    // QSL letters of the eligibility test.
    const Case cases[] = {
        {"160m", "usb", "2010-01-01", 3, 14, 14},
        {"2M", "DIGVOICE", "2010-01-01", 13, 14, 14},
        {"6m", "cw", "2010-01-01", 12, 15, 15},
        {"20M", "CW", "1974-12-31 23:59:00", 7, -1, 15},
        {"20M", "CW", "1975-01-01 00:00:00", 7, 15, 15},
        {"20M", "CW", "not a date", 7, 15, 15},
        {"40M", "CWX", "1960-01-01", 5, 15, 15},  // table CW: no start date
        {"40M", "RTTY", "2010-01-01", 5, 16, 16}, // RTTY without a table entry
        {"40M", "ft8", "2010-01-01", 5, 16, 16},
        {"60M", "SSB", "2010-01-01", -1, 14, 14},
        {"70CM", "UNKNOWN", "2010-01-01", -1, -1, -1},
        {"", "", "2010-01-01", -1, -1, -1},
    };
    for (const Case& c : cases) {
        // Band, mode and begin are replaced in every case, so the last row really has an empty
        // band and mode and does not fall back to 20M CW.
        const QSORecord qso = rulesQSO({{Item::Band, c.band}, {Item::Mode, c.mode}, {Item::QSO_Begin, c.begin}});
        SCOPED_TRACE(std::string(c.band) + " " + c.mode + " " + c.begin);
        EXPECT_EQ(CorvelModule::ARRLSubmissionBandIndex(qso), c.bandSlot);
        EXPECT_EQ(CorvelModule::ARRLSubmissionModeIndex(qso, true), c.modeWithDate);
        EXPECT_EQ(CorvelModule::ARRLSubmissionModeIndex(qso, false), c.modeAnyDate);
    }
}

TEST_F(DXCCSubmissionRulesTest, Eligibility) {
    struct Case {
        int item;
        const char* text;
        bool qrp;
        bool valid;
    };
    // Each row changes one item of an otherwise eligible QSO, so the verdict can be put down to
    // that item. An entity needs a number other than 0 at its start: "291x" passes, "abc" does
    // not. With the QRP check on, power must be a number above 0 and at most 5, so "5" passes and
    // "5.5" fails; with it off, an empty power is accepted.
    const Case cases[] = {
        {Item::Call, "K1ABC", false, true},
        {Item::DXCCID, "", false, false},
        {Item::DXCCID, "0", false, false},
        {Item::DXCCID, "abc", false, false},
        {Item::DXCCID, "291x", false, true},
        {Item::Band, "60M", false, false},
        {Item::Band, "6m", false, true},
        {Item::QSL_Rcvd, "I", false, false},
        {Item::QSL_Rcvd, "i", false, true}, // letters compare exactly
        {Item::APP_Varnoke_LotW_QSL_RCVD, "I", false, false},
        {Item::Call, "!K1ABC", false, false},
        {Item::QSO_Begin, "1945-11-14 23:59:00", false, false},
        {Item::QSO_Begin, "1945-11-15 00:00:00", false, true},
        // A begin that is no date cannot fall before the award's start.
        {Item::QSO_Begin, "not a date", false, true},
        {Item::QSO_Begin, "", false, true},
        {Item::TX_Power, "5", true, true},
        {Item::TX_Power, "5.5", true, false},
        {Item::TX_Power, "0", true, false},
        {Item::TX_Power, "", true, false},
        {Item::TX_Power, "five", true, false},
        {Item::TX_Power, "", false, true},
        {Item::PROP_MODE, "sat", false, false},
        {Item::PROP_MODE, "TR", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " '" + c.text + "'");
        // Set for every row, because the option keeps its value and a QRP row would otherwise
        // decide the rows after it.
        Options::SetDXCCQRPCheck(c.qrp);
        EXPECT_EQ(CorvelModule::ValidForSubmission(rulesQSO({{c.item, c.text}})), c.valid);
    }
}

// A begin that is no date takes part in the selection like any other
// chosen QSO.
TEST_F(DXCCSubmissionRulesTest, ABeginThatIsNoDateIsSelected) {
    // The one row has a card "Y" and no LoTW letter, so a pick can come from the card alone.
    const std::vector<QSORecord> rows{rulesQSO({{Item::QSO_Begin, "5th of May"}, {Item::QSL_Rcvd, "Y"}})};
    CorvelModule::DXCCSelectionOptions options;
    options.cards = true;
    for (int slot = 3; slot <= 16; ++slot)
        options.tracked[static_cast<size_t>(slot)] = true;
    std::array<QString, 20> letters;
    const std::vector<CorvelModule::DXCCPick> picks = CorvelModule::SelectEntitySubmission(rows, letters, options);
    // Stops the test on an empty result, since the next line reads the first pick.
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].kindItem, int(Item::QSL_Rcvd));
}

// One source gives a bare condition, two are joined by "or" in brackets. Without a source the text
// is FALSE, which matches no row; an empty filter would instead let the whole log through.
TEST_F(DXCCSubmissionRulesTest, FilterFollowsTheSources) {
    EXPECT_EQ(CorvelModule::DXCCSubmissionFilter(true, true),
              rulesText("(QSL_RCVD='S') or (APP_Varnoke_LOTW_QSL_RCVD='S')"));
    EXPECT_EQ(CorvelModule::DXCCSubmissionFilter(true, false), rulesText("QSL_RCVD='S'"));
    EXPECT_EQ(CorvelModule::DXCCSubmissionFilter(false, true), rulesText("APP_Varnoke_LOTW_QSL_RCVD='S'"));
    EXPECT_EQ(CorvelModule::DXCCSubmissionFilter(false, false), rulesText("FALSE"));
}

// One row of an entity: band, mode, date, card letter, LoTW letter.
struct SelectionRow {
    const char* band;
    const char* mode;
    const char* begin;
    const char* card;
    const char* lotw;
};

// Slots 3-16 then 19, '-' for an empty letter.
std::string selectionSlotsText(const std::array<QString, 20>& letters) {
    // The order of slots here must stay the same as in selectionSlots, or the texts before and
    // after a walk would no longer line up. Position 0 is slot 3, position 4 is slot 7 (20M),
    // position 12 is slot 15 (CW) and position 14 is slot 19. Slots 17 and 18 are not shown, so a
    // change in them goes unnoticed.
    std::string text;
    for (int slot : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19})
        text += letters[static_cast<size_t>(slot)].isEmpty() ? std::string("-") : letters[static_cast<size_t>(slot)].toStdString();
    return text;
}

std::array<QString, 20> selectionSlots(const char* text) {
    std::array<QString, 20> letters;
    const int order[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19};
    // The text must have at least 15 characters, as the loop reads that many without looking for
    // its end. A '-' leaves the slot's string empty, which is how the walk sees a slot without
    // credit.
    for (int i = 0; i < 15; ++i)
        if (text[i] != '-')
            letters[static_cast<size_t>(order[i])] = QString(QLatin1Char(text[i]));
    return letters;
}

TEST_F(DXCCSubmissionRulesTest, EntityWalks) {
    constexpr int card = Item::QSL_Rcvd;
    constexpr int lotw = Item::APP_Varnoke_LotW_QSL_RCVD;
    struct Case {
        const char* name;
        std::vector<SelectionRow> rows;
        const char* slotsBefore; // slots 3-16, 19
        const char* untracked;   // the one slot not tracked ("all" for none tracked)
        bool cards, lotw;
        int priority;
        // Expected picks in the order they are made, as row number in the rows above and the item
        // of the confirmation used. The order counts, because the vectors are compared as a whole.
        std::vector<std::pair<int, int>> picks;
        const char* slotsAfter;
    };
    // 160M ... 2M = slots 3-13 ("20M" = 7, "40M" = 5); phone 14, CW 15, digital 16.
    const Case cases[] = {
        {"only 160 m QSO is an ideal doubleton; first 20 m QSO a singleton",
         {{"20M", "CW", "2012-01-01", "Y", ""},
          {"20M", "CW", "2011-01-01", "Y", ""},
          {"160M", "CW", "2010-01-01", "Y", ""},
          {"20M", "CW", "2009-01-01", "Y", ""}},
         "---------------", "", true, false, 0, {{2, card}, {0, card}}, "S---S-------S--"},
        {"confirmed both ways: cards preferred", {{"20M", "SSB", "2010-01-01", "Y", "Y"}},
         "---------------", "", true, true, 0, {{0, card}}, "----S------S---"},
        {"confirmed both ways: LoTW preferred", {{"20M", "SSB", "2010-01-01", "Y", "Y"}},
         "---------------", "", true, true, 1, {{0, lotw}}, "----S------S---"},
        {"plain doubleton goes by the kind order, cards first",
         {{"20M", "CW", "2012-01-01", "Y", "Y"}, {"20M", "CW", "2011-01-01", "Y", "Y"}},
         "---------------", "", true, true, 0, {{0, card}}, "----S-------S--"},
        {"plain doubleton goes by the kind order, LoTW first",
         {{"20M", "CW", "2012-01-01", "Y", "Y"}, {"20M", "CW", "2011-01-01", "Y", "Y"}},
         "---------------", "", true, true, 1, {{0, lotw}}, "----S-------S--"},
        {"tie between LoTW doubletons: first row wins",
         {{"20M", "CW", "2012-01-01", "", "Y"}, {"20M", "CW", "2011-01-01", "", "Y"}},
         "---------------", "", false, true, 0, {{0, lotw}}, "----S-------S--"},
        {"verified entity: no entity credit, singletons only for new letters",
         {{"20M", "CW", "2012-01-01", "Y", ""}, {"40M", "CW", "2011-01-01", "Y", ""}},
         "----V-------V-V", "", true, false, 0, {{1, card}}, "--S-V-------V-V"},
        {"card E is taken for a slot", {{"20M", "CW", "2010-01-01", "E", ""}},
         "---------------", "", true, false, 0, {{0, card}}, "----S-------S--"},
        {"card E never earns the entity credit alone", {{"20M", "CW", "2010-01-01", "E", ""}},
         "---------------", "all", true, false, 0, {}, "---------------"},
        {"card Y earns the entity credit", {{"20M", "CW", "2010-01-01", "Y", ""}},
         "---------------", "all", true, false, 0, {{0, card}}, "---------------"},
        {"QSO already submitted: its letters are assigned, not marked again",
         {{"20M", "CW", "2012-01-01", "S", ""}, {"40M", "CW", "2011-01-01", "Y", ""}},
         "---------------", "", true, false, 0, {{1, card}}, "--S-S-------S--"},
        {"CW before 1975: no CW slot, singleton for the band",
         {{"20M", "CW", "1970-01-01", "Y", ""}}, "---------------", "", true, false, 0, {{0, card}},
         "----S----------"},
        {"CW before 1975: entity pass sets the CW slot", {{"20M", "CW", "1970-01-01", "Y", ""}},
         "---------------", "7", true, false, 0, {{0, card}}, "------------S--"},
        {"no mode slot: singleton for its band", {{"20M", "OLIVIA", "2010-01-01", "Y", ""}},
         "---------------", "", true, false, 0, {{0, card}}, "----S----------"},
        {"no mode slot: never the entity pass", {{"20M", "OLIVIA", "2010-01-01", "Y", ""}},
         "---------------", "all", true, false, 0, {}, "---------------"},
        {"kind not ticked takes nothing", {{"20M", "CW", "2010-01-01", "Y", ""}},
         "---------------", "", false, true, 0, {}, "---------------"},
        {"ineligible QSO takes nothing", {{"60M", "CW", "2010-01-01", "Y", "Y"}},
         "---------------", "", true, true, 0, {}, "---------------"},
    };
    for (const Case& c : cases) {
        // Take the first case: row 2 is the lone 160M QSO and fills slots 3 and 15 together. Row
        // 0, the first of the 20M rows, then adds slot 7, while the other 20M rows bring nothing
        // new. That gives the picks {2, card}, {0, card} and the text "S---S-------S--".
        SCOPED_TRACE(c.name);
        std::vector<QSORecord> rows;
        for (const SelectionRow& r : c.rows)
            rows.push_back(rulesQSO({{Item::Band, r.band},
                                     {Item::Mode, r.mode},
                                     {Item::QSO_Begin, r.begin},
                                     {Item::QSL_Rcvd, r.card},
                                     {Item::APP_Varnoke_LotW_QSL_RCVD, r.lotw}}));
        CorvelModule::DXCCSelectionOptions options;
        options.cards = c.cards;
        options.lotw = c.lotw;
        options.priority = c.priority;
        // Kept as a std::string so that the comparisons below go by content and not by pointer. ""
        // leaves slots 3 to 16 tracked, "7" drops 20M alone and "all" drops them together, which
        // leaves the entity credit as the one reason for a pick.
        const std::string untracked = c.untracked;
        for (int slot = 3; slot <= 16; ++slot)
            options.tracked[static_cast<size_t>(slot)] =
                untracked != "all" && untracked != std::to_string(slot);
        // The walk changes these letters in place, so they are made anew for every case and
        // compared after the call.
        std::array<QString, 20> letters = selectionSlots(c.slotsBefore);
        std::vector<std::pair<int, int>> picks;
        for (const CorvelModule::DXCCPick& pick : CorvelModule::SelectEntitySubmission(rows, letters, options))
            picks.emplace_back(pick.row, pick.kindItem);
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(selectionSlotsText(letters), c.slotsAfter);
    }
}

} // namespace
