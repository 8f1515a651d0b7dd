// The item validity rules, the validation pass over all items, the
// correction of invalid items, and the marks with their flashing labels.
#include "QSORecordFixture.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "common/LocaleInfo.h"
#include "logdb/qso/QSOEditState.h"

#include <QLocale>

#include <optional>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<int, QString>>;

// Colours are compared in the form foreColor() returns: red in the lowest byte, blue in the third,
// so blue is 255 * 65536 = 16711680.
constexpr long kRed = 255;
constexpr long kBlue = 16711680;
constexpr long kBlack = 0;

// One row of the rule table. The result and the marks are independent: true with a marked item is
// a warning, false with a marked item is an error. Only the items listed in marked and unmarked
// are looked at, so a row says nothing about the rest.
struct RuleCase {
    const char* name;
    Items items;           // set on top of the valid QSO
    int item;              // the item checked
    bool result;           // what the check answers
    std::vector<int> marked;   // items marked afterwards
    std::vector<int> unmarked; // items not marked afterwards
    // Left at nullopt, the text is not compared at all. An empty QString here would instead demand
    // that the box is empty.
    std::optional<QString> text = std::nullopt; // the checked item's text afterwards
    // Stands last with a default because few rows turn it off. Such a row has to write
    // std::nullopt for the text first to reach it.
    bool flagCallsigns = true;
};

} // namespace

// Starts from one known good QSO, so that a test can spoil a single item and attribute the outcome
// to it. The helpers write straight into the item boxes and run no check themselves.
class QSORulesTest : public QSORecordTest {
protected:
    // A new QSO holding valid items for every rule the cases use; the
    // clock stands at 2024-01-01 00:00 UTC.
    CorvelMain& startWithValidQSO() {
        // The order matters: the new QSO comes first, then the items are filled in, and the marks
        // are cleared last, so that a test begins unmarked whatever starting and filling did.
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd.click();
        setItems(validItems());
        qsoItemPanels().ClearFieldErrors();
        return main;
    }
    // The values have to agree with each other, since some rules compare two items: entity 291
    // goes with prefix K, the end lies ten minutes after the begin, and both lie before the
    // clock's time. Changing one of them can turn unrelated rows of the table invalid.
    static Items validItems() {
        return {{Item::Call, QStringLiteral("W1AW")},
                {Item::DXCCID, QStringLiteral("291")},
                {Item::DXCCPrefix, QStringLiteral("K")},
                {Item::Band, QStringLiteral("20M")},
                {Item::Mode, QStringLiteral("CW")},
                {Item::QSO_Begin, QStringLiteral("2023-12-31 11:30:00")},
                {Item::QSO_End, QStringLiteral("2023-12-31 11:40:00")},
                {Item::STATION_CALLSIGN, QStringLiteral("K1ABC")}};
    }
    // Writes only the items listed and leaves the other boxes as they are, so a second call
    // overlays the first. The pairs are applied in order; an item named twice ends with its later
    // text.
    static void setItems(const Items& items) {
        for (const auto& [item, text] : items)
            qsoItemPanels().Fieldbox[item].setText(text);
    }
};

// Checks the rules one at a time through ValidField, not through the pass over the items, so a
// mark belongs to the rule of the item checked. That rule may mark a different item: checking
// DXCCID 291 against prefix W marks the prefix and leaves the entity unmarked.
TEST_F(QSORulesTest, EachRuleAnswersAndMarksAsItsTableSays) {
    startWithValidQSO();
    // Several rows sit on either side of a limit. With the clock at 00:00, a begin at 01:00 passes
    // and one at 01:01 fails, so 60 minutes ahead is still allowed. For the A index, -999 with
    // four characters passes and 12345 with five fails. An IOTA number of four digits is a
    // warning, while one of five digits makes the text too long and is an error. Bare time digits
    // are completed, 930 to 09:30:00, but seven digits are refused.
    const std::vector<RuleCase> cases = {
        {"a callsign", {}, Item::Call, true, {}, {Item::Call}},
        {"no digit in the callsign", {{Item::Call, QStringLiteral("ABC")}}, Item::Call, false, {Item::Call}, {}},
        {"an ignored callsign", {{Item::Call, QStringLiteral("!ABC")}}, Item::Call, true, {}, {Item::Call}},
        {"no digit, flag option off",
         {{Item::Call, QStringLiteral("ABC")}},
         Item::Call,
         true,
         {},
         {Item::Call},
         std::nullopt,
         false},
        {"empty callsign, flag option off",
         {{Item::Call, QString()}},
         Item::Call,
         false,
         {Item::Call},
         {},
         std::nullopt,
         false},
        {"empty station callsign",
         {{Item::STATION_CALLSIGN, QString()}},
         Item::STATION_CALLSIGN,
         true,
         {Item::STATION_CALLSIGN},
         {}},
        {"satellite without mode SAT",
         {{Item::SAT_NAME, QStringLiteral("AO-7")}},
         Item::SAT_NAME,
         true,
         {Item::SAT_NAME},
         {}},
        {"mode SAT without satellite",
         {{Item::PROP_MODE, QStringLiteral("sat")}},
         Item::PROP_MODE,
         true,
         {Item::PROP_MODE},
         {}},
        {"entity and its prefix", {}, Item::DXCCID, true, {}, {Item::DXCCPrefix, Item::DXCCID}},
        {"entity with another prefix",
         {{Item::DXCCPrefix, QStringLiteral("W")}},
         Item::DXCCID,
         false,
         {Item::DXCCPrefix},
         {Item::DXCCID}},
        {"no entity", {{Item::DXCCID, QString()}}, Item::DXCCID, false, {Item::DXCCID}, {Item::DXCCPrefix}},
        {"no entity, ignored QSO",
         {{Item::DXCCID, QString()}, {Item::Call, QStringLiteral("!W1AW")}},
         Item::DXCCID,
         true,
         {},
         {Item::DXCCID}},
        {"entity 0 without prefix",
         {{Item::DXCCID, QStringLiteral("0")}, {Item::DXCCPrefix, QString()}},
         Item::DXCCID,
         true,
         {},
         {Item::DXCCPrefix, Item::DXCCID}},
        {"entity 0 with a prefix",
         {{Item::DXCCID, QStringLiteral("0")}},
         Item::DXCCID,
         false,
         {Item::DXCCPrefix},
         {Item::DXCCID}},
        {"IOTA in lower case, short number",
         {{Item::IOTA, QStringLiteral("eu-5")}},
         Item::IOTA,
         true,
         {},
         {Item::IOTA},
         QStringLiteral("EU-005")},
        {"IOTA of no continent",
         {{Item::IOTA, QStringLiteral("XX-005")}},
         Item::IOTA,
         true,
         {Item::IOTA},
         {},
         QStringLiteral("XX-005")},
        {"IOTA number of 4 digits", {{Item::IOTA, QStringLiteral("EU-5000")}}, Item::IOTA, true, {Item::IOTA}, {}},
        {"IOTA too long", {{Item::IOTA, QStringLiteral("EU-50000")}}, Item::IOTA, false, {Item::IOTA}, {}},
        {"no band", {{Item::Band, QString()}}, Item::Band, false, {Item::Band}, {}},
        {"frequency in the band", {{Item::Freq, QStringLiteral("14.025")}}, Item::Freq, true, {}, {Item::Freq}},
        {"frequency in another band", {{Item::Freq, QStringLiteral("7.025")}}, Item::Freq, false, {Item::Freq}, {}},
        {"frequency not a number", {{Item::Freq, QStringLiteral("14.0x")}}, Item::Freq, false, {Item::Freq}, {}},
        {"receive frequency not a number",
         {{Item::FREQ_RX, QStringLiteral("abc")}},
         Item::FREQ_RX,
         true,
         {Item::FREQ_RX},
         {Item::BAND_RX}},
        {"receive frequency off its band",
         {{Item::BAND_RX, QStringLiteral("20M")}, {Item::FREQ_RX, QStringLiteral("7.01")}},
         Item::FREQ_RX,
         true,
         {Item::BAND_RX},
         {Item::FREQ_RX}},
        {"grid square without a grid, position known",
         {{Item::LAT, QStringLiteral("41 30' 0\" N")}, {Item::LON, QStringLiteral("72 0' 0\" W")}},
         Item::GRIDSQUARE,
         true,
         {Item::GRIDSQUARE},
         {}},
        {"distance without a grid square",
         {{Item::DISTANCE, QStringLiteral("1234")}},
         Item::GRIDSQUARE,
         true,
         {Item::DISTANCE},
         {Item::GRIDSQUARE}},
        {"malformed grid square",
         {{Item::GRIDSQUARE, QStringLiteral("FN3")}},
         Item::GRIDSQUARE,
         true,
         {Item::GRIDSQUARE},
         {}},
        {"A index of five characters",
         {{Item::A_INDEX, QStringLiteral("12345")}},
         Item::A_INDEX,
         false,
         {Item::A_INDEX},
         {}},
        {"A index of -999", {{Item::A_INDEX, QStringLiteral("-999")}}, Item::A_INDEX, true, {}, {Item::A_INDEX}},
        {"power not a number", {{Item::TX_Power, QStringLiteral("abc")}}, Item::TX_Power, false, {Item::TX_Power}, {}},
        {"pings not a whole number",
         {{Item::NR_PINGS, QStringLiteral("x")}},
         Item::NR_PINGS,
         false,
         {Item::NR_PINGS},
         {}},
        {"no mode", {{Item::Mode, QString()}}, Item::Mode, false, {Item::Mode}, {}},
        {"begin typed with bare digits",
         {{Item::QSO_Begin, QStringLiteral("2023-12-31 930")}},
         Item::QSO_Begin,
         true,
         {},
         {Item::QSO_Begin},
         QStringLiteral("31 Dec 2023 09:30:00")},
        {"begin as a date alone",
         {{Item::QSO_Begin, QStringLiteral("2023-12-31")}},
         Item::QSO_Begin,
         true,
         {},
         {Item::QSO_Begin},
         QStringLiteral("2023-12-31")},
        {"begin with seven digits of time",
         {{Item::QSO_Begin, QStringLiteral("2023-12-31 1234567")}},
         Item::QSO_Begin,
         false,
         {Item::QSO_Begin},
         {}},
        {"begin before 1930",
         {{Item::QSO_Begin, QStringLiteral("1929-12-31 10:00:00")}},
         Item::QSO_Begin,
         false,
         {Item::QSO_Begin},
         {}},
        {"end before begin",
         {{Item::QSO_End, QStringLiteral("2023-12-31 11:00:00")}},
         Item::QSO_End,
         true,
         {Item::QSO_End},
         {}},
        {"begin 60 minutes ahead",
         {{Item::QSO_Begin, QStringLiteral("2024-01-01 01:00:00")}},
         Item::QSO_Begin,
         true,
         {},
         {Item::QSO_Begin}},
        {"begin 61 minutes ahead",
         {{Item::QSO_Begin, QStringLiteral("2024-01-01 01:01:00")}},
         Item::QSO_Begin,
         false,
         {Item::QSO_Begin},
         {}},
        {"QSL date before 1930",
         {{Item::QSLSDATE, QStringLiteral("1929-01-01")}},
         Item::QSLSDATE,
         false,
         {Item::QSLSDATE},
         {}},
        {"ARRL section unchecked by its option",
         {{Item::ARRL_SECT, QStringLiteral("ABCDEFGH")}},
         Item::ARRL_SECT,
         true,
         {},
         {Item::ARRL_SECT}},
        {"text too long for its item",
         {{Item::RST_Rcvd, QStringLiteral("599599599")}},
         Item::RST_Rcvd,
         false,
         {Item::RST_Rcvd},
         {}},
    };
    // Holds for the whole table. With the option off, the row with the eight-letter ARRL section
    // expects true and no mark.
    corvelSetup().MaintainARRLSectionCheck.setValue(0);
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one QSO, so each round first overwrites what the row before it spoiled.
        setItems(validItems());
        // These items are not part of validItems(), so the call above does not reset them. A new
        // row that sets a further item outside validItems() needs that item added here, or its
        // text would leak into the rows after it: a leftover Freq of 7.025 would disagree with the
        // band 20M.
        for (int item : {Item::Freq, Item::RST_Rcvd, Item::QSLSDATE, Item::TX_Power, Item::IOTA, Item::GRIDSQUARE,
                         Item::SAT_NAME, Item::BAND_RX, Item::FREQ_RX, Item::PROP_MODE, Item::ARRL_SECT, Item::DISTANCE,
                         Item::LAT, Item::LON, Item::A_INDEX, Item::NR_PINGS})
            qsoItemPanels().Fieldbox[item].setText(QString());
        // Set in each round, because a row that turns the option off would otherwise turn it off
        // for its successors. The option excuses only the missing digit: with it off ABC passes,
        // but an empty callsign still fails.
        corvelSetup().FlagCallsignCheck.setValue(c.flagCallsigns ? 1 : 0);
        // Comes after both resets, so that the row's own texts win over the valid ones.
        setItems(c.items);
        // Cleared after the last text is written and directly before the check, so that a mark
        // found below was set by ValidField.
        qsoItemPanels().ClearFieldErrors();
        EXPECT_EQ(qsoCommands().ValidField(c.item), c.result);
        // FieldError is true for a warning as well as for an error. The difference shows only in
        // the result above: an empty station callsign is marked although the answer is true.
        for (int item : c.marked)
            EXPECT_TRUE(qsoItemPanels().FieldError(item)) << "item " << item << " marked";
        // Guards against a rule marking the wrong one of two related items, such as BAND_RX when
        // only the receive frequency is unreadable.
        for (int item : c.unmarked)
            EXPECT_FALSE(qsoItemPanels().FieldError(item)) << "item " << item << " not marked";
        // The check may rewrite the box it reads. eu-5 becomes EU-005, in upper case with the
        // number padded to three digits, while XX-005 is marked but keeps its text.
        if (c.text) {
            EXPECT_EQ(qsoItemPanels().Fieldbox[c.item].text(), *c.text);
        }
    }
}

// A begin typed with bare digits is completed and shown in the user's
// general date form (12- or 24-hour as the locale tells), which the save
// reads back as the same time; the completed time is what the next QSO is
// offered, in the user's short date form (as the carried begin of a save is).
TEST_F(QSORulesTest, ACompletedTimeShowsInTheGeneralDateFormAndStoresThatTime) {
    startWithValidQSO();
    // One typed text and the three forms it takes. 140507 is read as 14:05:07, shown as 2:05:07 PM
    // in the United States form, carried with a 24-hour time, and stored in year-month-day order.
    // The typed 0 is midnight: the shown and the stored form then drop the time, while the carried
    // form keeps 00:00:00.
    struct Case {
        QLocale locale;
        const char* typed;
        const char* shown;
        const char* carried;
        const char* stored;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/31/2023 930", "12/31/2023 9:30:00 AM",
         "12/31/2023   09:30:00", "2023-12-31 09:30:00"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/31/2023 140507", "12/31/2023 2:05:07 PM",
         "12/31/2023   14:05:07", "2023-12-31 14:05:07"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/31/2023 0", "12/31/2023", "12/31/2023   00:00:00",
         "2023-12-31"},
        {QLocale(QLocale::German, QLocale::Germany), "31.12.2023 2105", "31.12.2023 21:05:00",
         "31.12.2023   21:05:00", "2023-12-31 21:05:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Has to precede the typing, since the same text is read by the locale's date order:
        // 31.12.2023 is a date in the German form.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(c.locale));
        qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QString::fromLatin1(c.typed));
        // This one call does three things that the next lines look at: it judges the text,
        // rewrites the box, and sets the value offered to the next QSO.
        EXPECT_TRUE(qsoCommands().ValidField(Item::QSO_Begin));
        EXPECT_FALSE(qsoItemPanels().FieldError(Item::QSO_Begin));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), QString::fromLatin1(c.shown));
        // The offer is already there before a save. It puts three spaces between date and time and
        // uses 24 hours in both locales.
        EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::QSO_Begin), QString::fromLatin1(c.carried));
        // What the box shows is what a save stores.
        const size_t before = rows().size();
        // A fresh QSO is needed because the box now holds the completed form. The save gets the
        // raw typed text again, so it has to arrive at the same time by itself.
        qsoCommands().NewCmd_Click();
        typeQSO(QStringLiteral("W1AW"), QString::fromLatin1(c.typed));
        qsoCommands().SaveCmd_Click(0);
        // Stops the test if nothing was added, as rows().back() would otherwise be a record of an
        // earlier round, or no record at all.
        ASSERT_EQ(rows().size(), before + 1);
        EXPECT_EQ(rows().back().at(QStringLiteral("QSO_Begin")), QString::fromLatin1(c.stored));
        // typeQSO is given a single time, and the record's end holds it just as the begin does.
        EXPECT_EQ(rows().back().at(QStringLiteral("QSO_End")), QString::fromLatin1(c.stored));
        // Gives the next round, and the checks after the loop, a complete valid QSO again.
        qsoCommands().NewCmd_Click();
        setItems(validItems());
    }
    // A date alone is checked as midnight, neither rewritten nor offered.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    // A marker text, because the loop has left a real time here. If the check offered the bare
    // date, the marker would be gone.
    CorvelModule::SetPrevFieldValue(Item::QSO_Begin, QStringLiteral("kept"));
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("12/30/2023"));
    EXPECT_TRUE(qsoCommands().ValidField(Item::QSO_Begin));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), QStringLiteral("12/30/2023"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::QSO_Begin), QStringLiteral("kept"));
    // LocaleInfo keeps what the last Initialize gave it, so the test ends by replacing the United
    // States items.
    LocaleInfo::Initialize();
}

// Runs the pass over the items three times over: with a warning, with an error on an item that has
// no panel of its own to open, and with an error during a deletion. The panels are told apart by
// their index in LogFrameSelect.
TEST_F(QSORulesTest, AWarningPassesShowsBlueAndOpensItsPanel) {
    setting("Configuration", "LogFrameVisible0", QStringLiteral("0")); // the Auxiliary panel hidden
    startWithValidQSO();
    qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].setText(QString());
    // A precondition: were the panel already open, the value 1 expected after the pass would prove
    // nothing.
    ASSERT_EQ(qsoItemPanels().LogFrameSelect[0].value(), 0);
    // The pass answers true although it marks the item, so a caller that looks only at the answer
    // is not stopped by a warning.
    EXPECT_TRUE(qsoCommands().ValidFields(false));
    EXPECT_TRUE(qsoItemPanels().NonCriticalFieldError(Item::STATION_CALLSIGN));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::STATION_CALLSIGN].foreColor(), kBlue);
    EXPECT_EQ(qsoItemPanels().LogFrameSelect[0].value(), 1) << "the Auxiliary panel is opened";
    EXPECT_TRUE(qsoItemPanels().ErrorTimer.enabled());

    // An error answers False and keeps its panel closed on the QSO panel.
    qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].setText(QStringLiteral("K1ABC"));
    qsoItemPanels().Fieldbox[Item::Mode].setText(QString());
    // The warning above has left panel 0 open. Closing the panels first makes the loop below show
    // what this pass opens, which is nothing.
    qsoItemPanels().HideAllLogQSOsPanels();
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Mode].foreColor(), kRed);
    EXPECT_FALSE(qsoItemPanels().NonCriticalFieldError(Item::Mode));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(qsoItemPanels().LogFrameSelect[i].value(), 0) << "panel " << i;

    // During a deletion an invalid item opens no panel.
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("CW"));
    // An error on an item that does have a panel, unlike Mode. The valid Mode put back above keeps
    // it the one deliberate fault.
    qsoItemPanels().Fieldbox[Item::A_INDEX].setText(QStringLiteral("12345"));
    // The flag suppresses only the opening of the panel; the pass still checks and still answers
    // false.
    qsoCommands().DeleteQSOInProgress = true;
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_EQ(qsoItemPanels().LogFrameSelect[5].value(), 0);
    qsoCommands().DeleteQSOInProgress = false;
    // The same fault is checked again with only the flag changed, which shows that the flag alone
    // kept panel 5 closed.
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_EQ(qsoItemPanels().LogFrameSelect[5].value(), 1) << "the Propagation panel holds A_INDEX";
}

// Mode stays empty throughout, so a pass that really ran would answer false. Each switch therefore
// proves itself by turning a certain false into true.
TEST_F(QSORulesTest, APassThatIsSwitchedOffOrHasNothingToCheckAnswersTrueAndMarksNothing) {
    startWithValidQSO();
    qsoItemPanels().Fieldbox[Item::Mode].setText(QString());
    qsoCommands().SetValidityCheckingEnabled(false);
    EXPECT_TRUE(qsoCommands().ValidFields(false));
    // Switched on again before CreatingNewQSO is set, so that the second true comes from that flag
    // alone.
    qsoCommands().SetValidityCheckingEnabled(true);
    qsoCommands().CreatingNewQSO = true;
    EXPECT_TRUE(qsoCommands().ValidFields(false));
    qsoCommands().CreatingNewQSO = false;
    // Asked after both skipped passes and before the real one, since the real pass sets this very
    // mark.
    EXPECT_FALSE(qsoItemPanels().FieldError(Item::Mode));
    EXPECT_FALSE(qsoCommands().ValidFields(false));
    EXPECT_TRUE(qsoItemPanels().FieldError(Item::Mode));
}

TEST_F(QSORulesTest, InvalidItemsAreGivenStorableValues) {
    startWithValidQSO();
    setItems({{Item::TX_Power, QStringLiteral("abc")},
              {Item::NR_PINGS, QStringLiteral("x")},
              {Item::STATION_CALLSIGN, QStringLiteral("K1ABCDEFGHIJKL")},
              {Item::QSLSDATE, QStringLiteral("1900-01-01")},
              {Item::Mode, QString()}});
    // The replacement depends on the item: 0 for the power, -1 for the pings, an empty text for
    // the date, a fixed text for the station callsign. The test runs no ValidFields beforehand, so
    // the correction has to find the invalid items itself.
    qsoCommands().CorrectInvalidFields();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::TX_Power].text(), QStringLiteral("0"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::NR_PINGS].text(), QStringLiteral("-1"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].text(), QStringLiteral("stn call"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QString());
    // Compared with the list itself, so the test does not depend on which mode happens to stand
    // first.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Mode].text(), qsoItemPanels().Fieldcombo[Item::Mode].list(0)) << "a selector's first entry";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW")) << "a valid item is kept";
}

// A further grid square that the pass marks makes its Award panel tall
// enough to show it, also when the panel was already open.
TEST_F(QSORulesTest, AMarkedFurtherGridSquareMakesTheAwardPanelTaller) {
    CorvelMain& main = startWithValidQSO();
    const int award = qsoItemPanels().GetFieldPanelIndex(Item::APP_Varnoke_Grid2);
    ASSERT_EQ(award, 3);
    // Opened before the pass, so the pass finds nothing to open and the height can change only
    // through its handling of the marked grid square.
    qsoItemPanels().LogFrameSelect[award].setValue(1);
    ASSERT_EQ(qsoItemPanels().LogFrameSelect[award].value(), 1);
    // Read before the height is cut to 100. The last line of the test expects exactly this height
    // back, not merely a larger one.
    const float tall = main.GetDefaultLogFrameHeight(award);
    main.SetDefaultLogFrameHeight(award, 100);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_Grid2].setText(QStringLiteral("FN3"));
    EXPECT_TRUE(qsoCommands().ValidFields(false)) << "a malformed grid square is a warning";
    EXPECT_TRUE(qsoItemPanels().NonCriticalFieldError(Item::APP_Varnoke_Grid2));
    EXPECT_GT(main.GetDefaultLogFrameHeight(award), 100) << "the panel's height makes room for the grid squares";
    EXPECT_FLOAT_EQ(main.GetDefaultLogFrameHeight(award), tall);
}

// Every item opens the panel that holds it; the QSO panel's items need none.
TEST_F(QSORulesTest, EachItemBelongsToOnePanel) {
    startWithValidQSO();
    // The position in the outer list is the panel's number, 0 to 7, and the inner lists hold item
    // numbers. The numbers index the expected list unchecked, so each must be below Item::Count,
    // and an item listed twice would silently count for the later panel.
    const std::vector<std::vector<int>> panels = {
        {7, 38, 50, 51, 53},
        {8, 9, 16, 17, 21, 33, 34, 55, 75, 76, 85, 101, 102, 103, 104, 106, 113, 114},
        {41, 42, 43, 44, 45, 46, 47, 48, 70, 71, 105, 107, 108, 119, 120, 121, 122, 123, 124, 125},
        {15, 22, 23, 24, 25, 26, 28, 31, 37, 49, 99, 100, 109, 110, 111, 115, 116, 118},
        {27, 29, 30, 57, 58},
        {35, 36, 40, 52, 56, 72, 73, 74, 77, 78, 79, 80, 81, 82, 83, 84},
        {11, 54, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 117},
        {86, 87, 88, 89, 90, 91, 92, 93},
    };
    // Items named in no list keep -1, the answer for an item without a panel.
    std::vector<int> expected(Item::Count, -1);
    for (int panel = 0; panel < static_cast<int>(panels.size()); ++panel)
        for (int item : panels[static_cast<size_t>(panel)])
            expected[static_cast<size_t>(item)] = panel;
    // Runs over the full item range, not just the listed numbers, so an item that wrongly gains a
    // panel fails as well.
    for (int item = 0; item < Item::Count; ++item)
        EXPECT_EQ(qsoItemPanels().GetFieldPanelIndex(item), expected[static_cast<size_t>(item)]) << "item " << item;
}

TEST_F(QSORulesTest, MarksColourTheLabelsAndFlashUntilCorrected) {
    startWithValidQSO();
    EXPECT_EQ(qsoItemPanels().GetFieldPanelIndex(Item::BAND_RX), 0);
    EXPECT_EQ(qsoItemPanels().GetFieldPanelIndex(Item::Call), -1);
    // Item::Count is one past the last item; the lookup answers it as it does an item without a
    // panel.
    EXPECT_EQ(qsoItemPanels().GetFieldPanelIndex(Item::Count), -1);
    qsoItemPanels().SetNonCriticalFieldError(Item::Operator, true);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Operator].foreColor(), kBlue);
    // Set on top of the warning without lifting that first: an item is either a warning or an
    // error, and the error takes over. Lifting the error later leads to black, not back to blue.
    qsoItemPanels().SetFieldError(Item::Operator, true);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Operator].foreColor(), kRed);
    EXPECT_FALSE(qsoItemPanels().NonCriticalFieldError(Item::Operator)) << "an error, no longer a warning";
    qsoItemPanels().SetFieldError(Item::Operator, false);
    EXPECT_EQ(qsoItemPanels().fieldlabel[Item::Operator].foreColor(), kBlack);

    qsoItemPanels().Fieldbox[Item::Mode].setText(QString());
    // The pass starts the flashing timer, on which the rest of the test depends, so both
    // conditions stop the test when they fail.
    ASSERT_FALSE(qsoCommands().ValidFields(false));
    ASSERT_TRUE(qsoItemPanels().ErrorTimer.enabled());
    clock.advance(250);
    // The phase is recorded, not assumed, because the test only needs the next tick to reverse it.
    const bool first = qsoItemPanels().fieldlabel[Item::Mode].visible();
    clock.advance(250);
    EXPECT_NE(qsoItemPanels().fieldlabel[Item::Mode].visible(), first) << "the marked label flashes";
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Call].visible()) << "an unmarked label stays";
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::PROVINCE].visible()) << "PROVINCE is hidden after every tick";

    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("CW"));
    // The mark can be lifted while the label is in its hidden phase. The next tick therefore has
    // to show the label again before the timer stops, or it would stay invisible.
    qsoItemPanels().SetFieldError(Item::Mode, false);
    clock.advance(250);
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Mode].visible());
    EXPECT_FALSE(qsoItemPanels().ErrorTimer.enabled()) << "nothing marked: the timer stops";
}
