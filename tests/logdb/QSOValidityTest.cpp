// The item rules: the kind of rule of each item and each kind's verdicts.
#include "common/LocaleInfo.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/QSOValidity.h"

#include <gtest/gtest.h>

using namespace CorvelModule;

TEST(QSOValidity, EachKindOfRule) {
    InitializeQSOTableDefinitions();
    // The locale is fixed because the verdicts depend on it: 100.5 and 1234.5 are to be read with
    // a point as the decimal sign, whatever the machine's own settings are.
    LocaleInfo::LocaleItems dot;
    dot.decimal = QStringLiteral(".");
    dot.thousand = QStringLiteral(",");
    dot.shortDateFormat = QStringLiteral("M/d/yyyy");
    LocaleInfo::Initialize(dot);
    using V = ItemVerdict;
    const struct {
        int item;
        // The kind is checked apart from the verdict, so an item that moves to another kind of
        // rule is noticed even where both kinds would judge the text alike.
        ItemRuleKind kind;
        // Several texts sit just past a limit. 1E40 reads as a number but exceeds a
        // single-precision float, whose largest value is about 3.4E38; 3000000000 exceeds the
        // signed 32-bit maximum of 2147483647, while 2.5 is accepted for a whole number.
        // 1929-12-31 is a readable date that is still refused, so a service date has a lower bound
        // as well as a form.
        const char* text;
        // Untouched is not a failure: the number kinds give it for a blank or readable text and
        // keep Error for the rest. An index figure or a service date gives Valid instead, even
        // when empty.
        ItemVerdict verdict;
    } cases[] = {
        {Item::RST_Sent, ItemRuleKind::Length, "599", V::Valid},
        {Item::RST_Sent, ItemRuleKind::Length, "599599599", V::Error}, // 9 characters in 8
        {Item::Comment, ItemRuleKind::Length, "a memo is never too long for its box", V::Valid},
        {Item::Mode, ItemRuleKind::Required, "", V::Error},
        {Item::Mode, ItemRuleKind::Required, "CW", V::Valid},
        {Item::Mode, ItemRuleKind::Required, "0123456789012", V::Error},
        {Item::STATION_CALLSIGN, ItemRuleKind::Recommended, "", V::Warning},
        {Item::STATION_CALLSIGN, ItemRuleKind::Recommended, "W1AW", V::Valid},
        {Item::APP_Varnoke_USER_DEFINED_3, ItemRuleKind::Free, "anything at all", V::Valid},
        {Item::TX_Power, ItemRuleKind::Number, " ", V::Untouched},
        {Item::TX_Power, ItemRuleKind::Number, "100.5", V::Untouched},
        {Item::TX_Power, ItemRuleKind::Number, "lots", V::Error},
        {Item::DISTANCE, ItemRuleKind::SingleNumber, "1E40", V::Error},
        {Item::DISTANCE, ItemRuleKind::SingleNumber, "1234.5", V::Untouched},
        {Item::RX_PWR, ItemRuleKind::WholeNumber, "2.5", V::Untouched},
        {Item::RX_PWR, ItemRuleKind::WholeNumber, "3000000000", V::Error},
        {Item::SFI, ItemRuleKind::IndexFigure, "", V::Valid},
        {Item::SFI, ItemRuleKind::IndexFigure, "9999", V::Valid},
        {Item::K_INDEX, ItemRuleKind::IndexFigure, "10000", V::Error}, // 5 characters in the queue's 4
        {Item::A_INDEX, ItemRuleKind::IndexFigure, "x", V::Error},
        {Item::QSLSDATE, ItemRuleKind::ServiceDate, "", V::Valid},
        {Item::QSLRDATE, ItemRuleKind::ServiceDate, "2024-02-03", V::Valid},
        {Item::APP_Varnoke_LotW_QSLRDATE, ItemRuleKind::ServiceDate, "1929-12-31", V::Error},
        {Item::APP_Varnoke_EQSL_QSLSDATE, ItemRuleKind::ServiceDate, "soon", V::Error},
        {Item::Call, ItemRuleKind::Custom, "", V::Valid}, // the window judges it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemRuleKindOf(c.item), c.kind) << QSOFieldName(c.item).toStdString();
        EXPECT_EQ(CheckItem(c.item, QString::fromLatin1(c.text)), c.verdict)
            << QSOFieldName(c.item).toStdString() << " " << c.text;
    }
    // The locale is shared by the whole process, so the fixed one is replaced here before other
    // tests run.
    LocaleInfo::Initialize();
}

// The rules of their own that the table holds: each judged from the QSO's
// texts and the context alone.
TEST(QSOValidity, RulesThatWeighOtherItems) {
    InitializeQSOTableDefinitions();
    using Marks = std::vector<std::pair<int, bool>>;
    const struct {
        const char* what;
        // Items not listed are empty texts, so a case names just what its rule is meant to weigh.
        std::vector<std::pair<int, const char*>> items;
        // The item whose rule runs. The marks may fall on others: judging DXCCID 291 with the
        // prefix VE marks DXCCPrefix, and judging an empty GRIDSQUARE can mark LAT, LON or
        // DISTANCE.
        int item;
        // A missing myQTH is marked when the log has some to choose from, here 2, and not when it
        // has 0.
        int myQTHs;
        bool optionOn; // the option the item's rule follows (subdivision check, ARRL section)
        // Whether the QSO may be stored is separate from the marks. EU-5000 is marked yet can be
        // saved, while EU-50000, one character longer, is marked and blocks the save.
        bool saveable;
        // The marks the rule sets, in order, with true for a fault and false for clearing one.
        // Repeats count: W1AW clears Call twice, and the section WMA is first cleared and then
        // marked. An empty list means that the rule leaves the marks alone, as for a missing IOTA.
        Marks marks;
        // For IOTA the text eu5 becomes EU-005: capitals, a hyphen, and the number filled up to
        // three digits.
        const char* normalForm; // nullptr: the text stays
    } cases[] = {
        {"satellite without SAT", {{Item::SAT_NAME, "AO-7"}}, Item::SAT_NAME, 0, false, true, {{Item::SAT_NAME, true}}, nullptr},
        {"SAT without satellite", {{Item::PROP_MODE, "sat"}}, Item::PROP_MODE, 0, false, true, {{Item::PROP_MODE, true}}, nullptr},
        {"satellite and SAT", {{Item::SAT_NAME, "AO-7"}, {Item::PROP_MODE, "SAT"}}, Item::PROP_MODE, 0, false, true,
         {{Item::PROP_MODE, false}}, nullptr},
        {"no myQTH in a log without myQTHs", {}, Item::MYQTHID, 0, false, true, {{Item::MYQTHID, false}}, nullptr},
        {"no myQTH in a log with myQTHs", {}, Item::MYQTHID, 2, false, true, {{Item::MYQTHID, true}}, nullptr},
        {"no IOTA", {}, Item::IOTA, 0, false, true, {}, nullptr},
        {"IOTA in its form", {{Item::IOTA, "EU-005"}}, Item::IOTA, 0, false, true, {{Item::IOTA, false}}, nullptr},
        {"IOTA in lower case, short number", {{Item::IOTA, "eu5"}}, Item::IOTA, 0, false, true, {{Item::IOTA, false}},
         "EU-005"},
        {"IOTA of no continent", {{Item::IOTA, "XX-005"}}, Item::IOTA, 0, false, true, {{Item::IOTA, true}}, nullptr},
        {"IOTA number of 4 digits", {{Item::IOTA, "EU-5000"}}, Item::IOTA, 0, false, true, {{Item::IOTA, true}}, nullptr},
        {"IOTA too long", {{Item::IOTA, "EU-50000"}}, Item::IOTA, 0, false, false, {{Item::IOTA, true}}, nullptr},
        {"state flagged, check off", {{Item::State, "MA"}, {Item::PrimaryInvalid, "Y"}}, Item::State, 0, false, true,
         {{Item::State, false}}, nullptr},
        {"state flagged, check on", {{Item::State, "MA"}, {Item::PrimaryInvalid, "y"}}, Item::State, 0, true, true,
         {{Item::State, true}}, nullptr},
        {"a callsign", {{Item::Call, "W1AW"}}, Item::Call, 0, false, true, {{Item::Call, false}, {Item::Call, false}},
         nullptr},
        {"no callsign", {}, Item::Call, 0, false, false, {{Item::Call, true}}, nullptr},
        {"a grid that reads", {{Item::GRIDSQUARE, "FN42"}}, Item::GRIDSQUARE, 0, false, true, {{Item::GRIDSQUARE, false}},
         nullptr},
        {"a grid that does not", {{Item::APP_Varnoke_Grid3, "ZZ99"}}, Item::APP_Varnoke_Grid3, 0, false, true,
         {{Item::APP_Varnoke_Grid3, true}}, nullptr},
        {"no second grid", {}, Item::APP_Varnoke_Grid2, 0, false, true, {}, nullptr},
        {"no grid, a position that reads", {{Item::LAT, "42.5"}, {Item::LON, "-71.1"}}, Item::GRIDSQUARE, 0, false, true,
         {{Item::GRIDSQUARE, true}}, nullptr},
        {"no grid, neither reads", {{Item::LAT, "north"}, {Item::LON, "west"}}, Item::GRIDSQUARE, 0, false, true,
         {{Item::LAT, true}, {Item::LON, true}}, nullptr},
        {"no grid, a latitude alone, a distance", {{Item::LAT, "42.5"}, {Item::DISTANCE, "120"}}, Item::GRIDSQUARE, 0,
         false, true, {{Item::LAT, true}, {Item::DISTANCE, true}}, nullptr}, // the half position given is marked
        {"no grid, no position", {}, Item::GRIDSQUARE, 0, false, true, {{Item::GRIDSQUARE, false}}, nullptr},
        {"a latitude that does not read", {{Item::LAT, "north"}}, Item::LAT, 0, false, true, {{Item::LAT, true}}, nullptr},
        {"no longitude where the grid gives it", {{Item::GRIDSQUARE, "FN42"}}, Item::LON, 0, false, true,
         {{Item::LON, true}}, nullptr},
        {"a listed band", {{Item::Band, "20M"}}, Item::Band, 0, false, true, {{Item::Band, false}, {Item::Band, false}},
         nullptr},
        {"a band the table lacks", {{Item::Band, "99M"}}, Item::Band, 0, false, false, {{Item::Band, true}}, nullptr},
        {"a frequency in the band", {{Item::Band, "20m"}, {Item::Freq, "14.025"}}, Item::Freq, 0, false, true,
         {{Item::Freq, false}}, nullptr},
        {"a frequency outside the band", {{Item::Band, "40M"}, {Item::Freq, "14.025"}}, Item::Freq, 0, false, false,
         {{Item::Freq, true}}, nullptr},
        {"a frequency that does not read", {{Item::Freq, "fourteen"}}, Item::Freq, 0, false, false, {{Item::Freq, true}},
         nullptr},
        {"a known entity and its prefix", {{Item::DXCCID, "291"}, {Item::DXCCPrefix, "K"}}, Item::DXCCID, 0, false, true,
         {{Item::DXCCID, false}}, nullptr},
        {"a known entity, another prefix", {{Item::DXCCID, "291"}, {Item::DXCCPrefix, "VE"}}, Item::DXCCID, 0, false,
         false, {{Item::DXCCPrefix, true}}, nullptr},
        {"an unknown entity", {{Item::DXCCID, "999"}}, Item::DXCCID, 0, false, false, {{Item::DXCCID, true}}, nullptr},
        {"no entity", {}, Item::DXCCID, 0, false, false, {{Item::DXCCID, true}}, nullptr},
        {"entity 0 with a prefix", {{Item::DXCCID, "0"}, {Item::DXCCPrefix, "K"}}, Item::DXCCID, 0, false, false,
         {{Item::DXCCPrefix, true}}, nullptr},
        {"a section, not maintained", {{Item::ARRL_SECT, "XX"}}, Item::ARRL_SECT, 0, false, true,
         {{Item::ARRL_SECT, false}}, nullptr},
        {"the location's section", {{Item::ARRL_SECT, "EMA"}, {Item::DXCCID, "291"}}, Item::ARRL_SECT, 0, true, true,
         {{Item::ARRL_SECT, false}}, nullptr},
        {"another section than the location's", {{Item::ARRL_SECT, "WMA"}, {Item::DXCCID, "291"}}, Item::ARRL_SECT, 0,
         true, true, {{Item::ARRL_SECT, false}, {Item::ARRL_SECT, true}}, nullptr},
        {"county not flagged, check on", {{Item::CNTY, "MA,Suffolk"}, {Item::PrimaryInvalid, "Y"}}, Item::CNTY, 0, true,
         true, {{Item::CNTY, false}}, nullptr},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so no text carries over. It has to be filled before the
        // context is set up, since bandListed and arrlSectionSelector are worked out from it once,
        // not on demand.
        std::array<QString, Item::Count> texts;
        for (const auto& [item, text] : c.items)
            texts[static_cast<size_t>(item)] = QString::fromLatin1(text);
        ValidityContext context;
        // The callbacks hold references to texts and to the case, so the context must not outlive
        // this turn of the loop.
        context.text = [&texts](int item) { return texts[static_cast<size_t>(item)]; };
        context.myQTHCount = [&c] { return c.myQTHs; };
        // One switch feeds both this option and maintainARRLSection; a case judges a single item,
        // so the other option has no part in it.
        context.subdivisionInvalidityCheck = c.optionOn;
        context.isGridSquare = [](const QString& t) { return t == QStringLiteral("FN42"); };
        context.validLatitude = [](const QString& t) { return t == QStringLiteral("42.5"); };
        context.validLongitude = [](const QString& t) { return t == QStringLiteral("-71.1"); };
        context.bandListed = texts[Item::Band] != QStringLiteral("99M");
        context.maintainARRLSection = c.optionOn;
        context.arrlSectionSelector = texts[Item::ARRL_SECT];
        // The section depends on the entity alone here: 291 gives EMA, so EMA agrees and WMA is
        // marked as different. Other entities give an empty text.
        context.arrlSectionOf = [](qint16 entity, const QString&, const QString&, const QString&) {
            return entity == 291 ? QStringLiteral("EMA") : QString();
        };
        context.bandMarked = [] { return false; };
        // 14.025 lies between 14.0 and 14.35 and gives 20M. That matches the band 20m in spite of
        // its lower case, but not 40M, so the second case cannot be saved. Outside the range the
        // empty text stands for no band.
        context.bandOfFrequency = [](double mhz) { return mhz >= 14.0 && mhz <= 14.35 ? QStringLiteral("20M") : QString(); };
        // An empty prefix means an unknown entity: 291 gives K, while 999 gives nothing and is
        // marked itself.
        context.entityPrefix = [](const QString& code) { return code == QStringLiteral("291") ? QStringLiteral("K") : QString(); };
        // An item without a custom rule would not test what the case describes, so the test stops
        // here before JudgeItem() is called.
        ASSERT_NE(ItemRules()[static_cast<size_t>(c.item)].custom, nullptr) << c.what;
        const ItemJudgement j = JudgeItem(c.item, context);
        EXPECT_EQ(j.saveable, c.saveable) << c.what;
        EXPECT_EQ(j.marks, c.marks) << c.what;
        // A missing normal form is turned into "<same>" on both sides, which keeps "leave the
        // text" distinct from a rule that would replace it with an empty one.
        EXPECT_EQ(j.normalForm.value_or(QStringLiteral("<same>")),
                  c.normalForm ? QString::fromLatin1(c.normalForm) : QStringLiteral("<same>"))
            << c.what;
    }
}
