// The item validity rules, the validation pass over all items, the
// correction of invalid items, and the marks with their flashing labels.
#include "QSORecordFixture.h"
#include "logdb/Items.h"
#include "mainwindow/QSOCommands.h"
#include "mainwindow/QSOItemPanels.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<int, QString>>;

constexpr long kRed = 255;
constexpr long kBlue = 16711680;
constexpr long kBlack = 0;

struct RuleCase {
    const char* name;
    Items items;           // set on top of the valid QSO
    int item;              // the item checked
    bool result;           // what the check answers
    std::vector<int> marked;   // items marked afterwards
    std::vector<int> unmarked; // items not marked afterwards
    std::optional<QString> text = std::nullopt; // the checked item's text afterwards
    bool flagCallsigns = true;
};

} // namespace

class QSORulesTest : public QSORecordTest {
protected:
    // A new QSO holding valid items for every rule the cases use; the
    // clock stands at 2024-01-01 00:00 UTC.
    CorvelMain& startWithValidQSO() {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd.click();
        setItems(validItems());
        qsoItemPanels().ClearFieldErrors();
        return main;
    }
    static Items validItems() {
        return {{1, QStringLiteral("W1AW")},   {3, QStringLiteral("291")},   {2, QStringLiteral("K")},
                {0, QStringLiteral("20M")},    {5, QStringLiteral("CW")},    {19, QStringLiteral("2023-12-31 11:30:00")},
                {20, QStringLiteral("2023-12-31 11:40:00")}, {50, QStringLiteral("K1ABC")}};
    }
    static void setItems(const Items& items) {
        for (const auto& [item, text] : items)
            qsoItemPanels().Fieldbox[item].setText(text);
    }
};

TEST_F(QSORulesTest, EachRuleAnswersAndMarksAsItsTableSays) {
    startWithValidQSO();
    const std::vector<RuleCase> cases = {
        {"a callsign", {}, 1, true, {}, {1}},
        {"no digit in the callsign", {{1, QStringLiteral("ABC")}}, 1, false, {1}, {}},
        {"an ignored callsign", {{1, QStringLiteral("!ABC")}}, 1, true, {}, {1}},
        {"no digit, flag option off", {{1, QStringLiteral("ABC")}}, 1, true, {}, {1}, std::nullopt, false},
        {"empty callsign, flag option off", {{1, QString()}}, 1, false, {1}, {}, std::nullopt, false},
        {"empty station callsign", {{50, QString()}}, 50, true, {50}, {}},
        {"satellite without mode SAT", {{35, QStringLiteral("AO-7")}}, 35, true, {35}, {}},
        {"mode SAT without satellite", {{40, QStringLiteral("sat")}}, 40, true, {40}, {}},
        {"entity and its prefix", {}, 3, true, {}, {2, 3}},
        {"entity with another prefix", {{2, QStringLiteral("W")}}, 3, false, {2}, {3}},
        {"no entity", {{3, QString()}}, 3, false, {3}, {2}},
        {"no entity, ignored QSO", {{3, QString()}, {1, QStringLiteral("!W1AW")}}, 3, true, {}, {3}},
        {"entity 0 without prefix", {{3, QStringLiteral("0")}, {2, QString()}}, 3, true, {}, {2, 3}},
        {"entity 0 with a prefix", {{3, QStringLiteral("0")}}, 3, false, {2}, {3}},
        {"IOTA in lower case, short number", {{25, QStringLiteral("eu-5")}}, 25, true, {}, {25}, QStringLiteral("EU-005")},
        {"IOTA of no continent", {{25, QStringLiteral("XX-005")}}, 25, true, {25}, {}, QStringLiteral("XX-005")},
        {"IOTA number of 4 digits", {{25, QStringLiteral("EU-5000")}}, 25, true, {25}, {}},
        {"IOTA too long", {{25, QStringLiteral("EU-50000")}}, 25, false, {25}, {}},
        {"no band", {{0, QString()}}, 0, false, {0}, {}},
        {"frequency in the band", {{4, QStringLiteral("14.025")}}, 4, true, {}, {4}},
        {"frequency in another band", {{4, QStringLiteral("7.025")}}, 4, false, {4}, {}},
        {"frequency not a number", {{4, QStringLiteral("14.0x")}}, 4, false, {4}, {}},
        {"receive frequency not a number", {{39, QStringLiteral("abc")}}, 39, true, {39}, {38}},
        {"receive frequency off its band",
         {{38, QStringLiteral("20M")}, {39, QStringLiteral("7.01")}},
         39,
         true,
         {38},
         {39}},
        {"grid square without a grid, position known",
         {{61, QStringLiteral("41 30' 0\" N")}, {62, QStringLiteral("72 0' 0\" W")}},
         28,
         true,
         {28},
         {}},
        {"distance without a grid square", {{54, QStringLiteral("1234")}}, 28, true, {54}, {28}},
        {"malformed grid square", {{28, QStringLiteral("FN3")}}, 28, true, {28}, {}},
        {"A index of five characters", {{73, QStringLiteral("12345")}}, 73, false, {73}, {}},
        {"A index of -999", {{73, QStringLiteral("-999")}}, 73, true, {}, {73}},
        {"power not a number", {{18, QStringLiteral("abc")}}, 18, false, {18}, {}},
        {"pings not a whole number", {{83, QStringLiteral("x")}}, 83, false, {83}, {}},
        {"no mode", {{5, QString()}}, 5, false, {5}, {}},
        {"begin typed with bare digits", {{19, QStringLiteral("2023-12-31 930")}}, 19, true, {}, {19},
         QStringLiteral("2023-12-31 09:30:00")},
        {"begin as a date alone", {{19, QStringLiteral("2023-12-31")}}, 19, true, {}, {19}, QStringLiteral("2023-12-31")},
        {"begin with seven digits of time", {{19, QStringLiteral("2023-12-31 1234567")}}, 19, false, {19}, {}},
        {"begin before 1930", {{19, QStringLiteral("1929-12-31 10:00:00")}}, 19, false, {19}, {}},
        {"end before begin", {{20, QStringLiteral("2023-12-31 11:00:00")}}, 20, true, {20}, {}},
        {"begin 60 minutes ahead", {{19, QStringLiteral("2024-01-01 01:00:00")}}, 19, true, {}, {19}},
        {"begin 61 minutes ahead", {{19, QStringLiteral("2024-01-01 01:01:00")}}, 19, false, {19}, {}},
        {"QSL date before 1930", {{16, QStringLiteral("1929-01-01")}}, 16, false, {16}, {}},
        {"ARRL section unchecked by its option", {{49, QStringLiteral("ABCDEFGH")}}, 49, true, {}, {49}},
        {"text too long for its item", {{13, QStringLiteral("599599599")}}, 13, false, {13}, {}},
    };
    corvelSetup().MaintainARRLSectionCheck.setValue(0);
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        setItems(validItems());
        for (int item : {4, 13, 16, 18, 25, 28, 35, 38, 39, 40, 49, 54, 61, 62, 73, 83})
            qsoItemPanels().Fieldbox[item].setText(QString());
        corvelSetup().FlagCallsignCheck.setValue(c.flagCallsigns ? 1 : 0);
        setItems(c.items);
        qsoItemPanels().ClearFieldErrors();
        EXPECT_EQ(qsoCommands().ValidField(c.item), c.result);
        for (int item : c.marked)
            EXPECT_TRUE(qsoItemPanels().FieldError(item)) << "item " << item << " marked";
        for (int item : c.unmarked)
            EXPECT_FALSE(qsoItemPanels().FieldError(item)) << "item " << item << " not marked";
        if (c.text) {
            EXPECT_EQ(qsoItemPanels().Fieldbox[c.item].text(), *c.text);
        }
    }
}

TEST_F(QSORulesTest, AWarningPassesShowsBlueAndOpensItsPanel) {
    startWithValidQSO();
    qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].setText(QString());
    ASSERT_EQ(qsoItemPanels().LogFrameSelect[0].value(), 0);
    EXPECT_TRUE(qsoCommands().ValidFields(false));
    EXPECT_TRUE(qsoItemPanels().NonCriticalFieldError(Item::STATION_CALLSIGN));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::STATION_CALLSIGN].foreColor(), kBlue);
    EXPECT_EQ(qsoItemPanels().LogFrameSelect[0].value(), 1) << "the Auxiliary panel is opened";
    EXPECT_TRUE(qsoItemPanels().ErrorTimer.enabled());

    // An error answers False and keeps its panel closed on the QSO panel.
    qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].setText(QStringLiteral("K1ABC"));
    qsoItemPanels().Fieldbox[Item::Mode].setText(QString());
    qsoItemPanels().HideAllLogQSOsPanels();
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Mode].foreColor(), kRed);
    EXPECT_FALSE(qsoItemPanels().NonCriticalFieldError(Item::Mode));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(qsoItemPanels().LogFrameSelect[i].value(), 0) << "panel " << i;

    // During a deletion an invalid item opens no panel.
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("CW"));
    qsoItemPanels().Fieldbox[Item::A_INDEX].setText(QStringLiteral("12345"));
    qsoCommands().DeleteQSOInProgress = true;
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_EQ(qsoItemPanels().LogFrameSelect[5].value(), 0);
    qsoCommands().DeleteQSOInProgress = false;
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_EQ(qsoItemPanels().LogFrameSelect[5].value(), 1) << "the Propagation panel holds A_INDEX";
}

TEST_F(QSORulesTest, APassThatIsSwitchedOffOrHasNothingToCheckAnswersTrueAndMarksNothing) {
    startWithValidQSO();
    qsoItemPanels().Fieldbox[Item::Mode].setText(QString());
    qsoCommands().SetValidityCheckingEnabled(false);
    EXPECT_TRUE(qsoCommands().ValidFields(false));
    qsoCommands().SetValidityCheckingEnabled(true);
    qsoCommands().CreatingNewQSO = true;
    EXPECT_TRUE(qsoCommands().ValidFields(false));
    qsoCommands().CreatingNewQSO = false;
    EXPECT_FALSE(qsoItemPanels().FieldError(Item::Mode));
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_TRUE(qsoItemPanels().FieldError(Item::Mode));
}

TEST_F(QSORulesTest, InvalidItemsAreGivenStorableValues) {
    startWithValidQSO();
    setItems({{18, QStringLiteral("abc")},
                    {83, QStringLiteral("x")},
                    {50, QStringLiteral("K1ABCDEFGHIJKL")},
                    {16, QStringLiteral("1900-01-01")},
                    {5, QString()}});
    qsoCommands().CorrectInvalidFields();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::TX_Power].text(), QStringLiteral("0"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::NR_PINGS].text(), QStringLiteral("-1"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].text(), QStringLiteral("stn call"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Mode].text(), qsoItemPanels().Fieldcombo[Item::Mode].list(0)) << "a selector's first entry";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW")) << "a valid item is kept";
}

TEST_F(QSORulesTest, MarksColourTheLabelsAndFlashUntilCorrected) {
    startWithValidQSO();
    EXPECT_EQ(qsoItemPanels().GetFieldPanelIndex(Item::BAND_RX), 0);
    EXPECT_EQ(qsoItemPanels().GetFieldPanelIndex(Item::Call), -1);
    EXPECT_EQ(qsoItemPanels().GetFieldPanelIndex(126), -1);
    qsoItemPanels().SetNonCriticalFieldError(Item::Operator, true);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Operator].foreColor(), kBlue);
    qsoItemPanels().SetFieldError(Item::Operator, true);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Operator].foreColor(), kRed);
    EXPECT_FALSE(qsoItemPanels().NonCriticalFieldError(Item::Operator)) << "an error, no longer a warning";
    qsoItemPanels().SetFieldError(Item::Operator, false);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Operator].foreColor(), kBlack);

    qsoItemPanels().Fieldbox[Item::Mode].setText(QString());
    ASSERT_FALSE(qsoCommands().ValidFields(false));
    ASSERT_TRUE(qsoItemPanels().ErrorTimer.enabled());
    clock.advance(250);
    const bool first = qsoItemPanels().fieldlabel[Item::Mode].visible();
    clock.advance(250);
    EXPECT_NE(qsoItemPanels().fieldlabel[Item::Mode].visible(), first) << "the marked label flashes";
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Call].visible()) << "an unmarked label stays";
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::PROVINCE].visible()) << "PROVINCE is hidden after every tick";

    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("CW"));
    qsoItemPanels().SetFieldError(Item::Mode, false);
    clock.advance(250);
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Mode].visible());
    EXPECT_FALSE(qsoItemPanels().ErrorTimer.enabled()) << "nothing marked: the timer stops";
}
