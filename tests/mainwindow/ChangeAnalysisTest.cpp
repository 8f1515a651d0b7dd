// Which edits of a saved QSO make which award recompute its progress for the
// QSO's values before the edit.
#include "awards/AwardModules.h"
#include "logdb/Items.h"
#include "mainwindow/commands/ChangeAnalysis.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Change = std::pair<int, std::pair<const char*, const char*>>; // item, (before, now)

// Has to stay an aggregate: brace initialisation then keeps the array behind changes alive as long
// as the Case itself, whereas a constructor taking the list would leave changes dangling. An item
// that is not listed in changes counts as not captured.
struct Case {
    const char* name;
    std::initializer_list<Change> changes;
    // Options and selectors besides the defaults of every award on.
    void (*setup)(ChangeAnalysis::Inputs&);
    // Expected flags: DXCC, WAZ, Marathon, IOTA, VUCC, WAS, WPX.
    const char* expected;
};

// Does nothing, but a row still has to name it, because analyse calls setup without testing for
// null.
void none(ChangeAnalysis::Inputs&) {}
void qrp(ChangeAnalysis::Inputs& in) { in.dxccQRP = true; }
void eqslCounts(ChangeAnalysis::Inputs& in) { in.counteQSL = true; }
// Brings WAS into play. The same call edit, W1AW to W1XYZ, is expected to give 1111100 without
// this id and 1111110 with it.
void wasQSO(ChangeAnalysis::Inputs& in) { in.dxccIdBox = QStringLiteral("291"); }
void canadianQSO(ChangeAnalysis::Inputs& in) { in.dxccIdBox = QStringLiteral("1"); }
void marathonLimit(ChangeAnalysis::Inputs& in) { in.maxPower = QStringLiteral("100"); }
// DXCC has no switch among those cleared here, so its flag is still expected to come out as 1 when
// the call changes.
void onlyDXCC(ChangeAnalysis::Inputs& in) {
    in.wazRealtime = in.marathonRealtime = false;
    for (bool& r : in.realtime)
        r = false;
}

// Both arrays belong to the caller and need Item::Count elements. Every slot is rewritten on each
// call, so one pair can serve many cases without an earlier case leaking into the next.
ChangeAnalysis::Findings analyse(const Case& c, QString* original, QString* current) {
    for (int i = 0; i < Item::Count; ++i) {
        // "~" in original marks an item as not captured. That differs from an empty string, which
        // is a captured value that was blank before the edit.
        original[i] = QStringLiteral("~");
        current[i] = QString();
    }
    // Applied after the reset, which would otherwise wipe the edits. If an item were listed twice,
    // the last entry would win.
    for (const Change& ch : c.changes) {
        original[ch.first] = QString::fromLatin1(ch.second.first);
        current[ch.first] = QString::fromLatin1(ch.second.second);
    }
    ChangeAnalysis::Inputs in;
    in.original = original;
    in.current = current;
    in.bandSelector = QStringLiteral("20M");
    in.modeSelector = QStringLiteral("SSB");
    in.wazRealtime = in.marathonRealtime = true;
    for (bool& r : in.realtime)
        r = true;
    // Runs last so that a setup function can override the defaults above. Called any earlier,
    // onlyDXCC would have its cleared switches turned back on.
    c.setup(in);
    return ChangeAnalysis::Analyse(in, {});
}

// Packs the findings into one string, so that a mismatch shows all the awards at once. The order
// has to match Case::expected: DXCC and WPX alone give 1000001.
QString flags(const ChangeAnalysis::Findings& f) {
    QString s;
    for (bool b : {f.DXCCRecomputeRequired, f.WAZRecomputeRequired, f.MarathonRecomputeRequired,
                   f.IOTARecomputeRequired, f.VUCCRecomputeRequired, f.WASRecomputeRequired, f.WPXRecomputeRequired})
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

// Direction matters in many rows, since what counts is whether the old values contributed to an
// award. Under QRP, 5 to 10 leaves the limit and sets DXCC, while 10 to 5 does not. 5 to 5.5 is
// there to catch a power cut down to a whole number. FN42 to FN42AB stays in the same
// four-character square, so VUCC is left alone, but FN43 is another square. The grid rows also
// capture the band as 6M on both sides, so the VUCC gate is tested on a real band.
TEST(ChangeAnalysisTest, EditsMakeTheAwardsTheyConcernRecompute) {
    WAZProgressTableDefinitions::Initialize();
    VUCCProgressTableDefinitions::Initialize();
    MarathonProgressTableDefinitions::Initialize();
    // Flags in the order DXCC, WAZ, Marathon, IOTA, VUCC, WAS, WPX. The VUCC
    // gate holds in every case (the band was not captured and its new value
    // is empty), unless the band is captured.
    const Case cases[] = {
        {"nothing captured", {}, none, "0000000"},
        {"call captured and changed", {{Item::Call, {"W1AW", "W1XYZ"}}}, none, "1111100"},
        {"call of a US QSO changed", {{Item::Call, {"W1AW", "W1XYZ"}}}, wasQSO, "1111110"},
        {"band empty before", {{Item::Band, {"", "20M"}}}, none, "0000000"},
        {"band changed", {{Item::Band, {"40M", "20M"}}}, none, "1110001"},
        {"card Y withdrawn", {{Item::QSL_Rcvd, {"Y", ""}}}, none, "1101101"},
        {"card request withdrawn", {{Item::QSL_Rcvd, {"R", ""}}}, none, "1101101"},
        {"card V to Y", {{Item::QSL_Rcvd, {"V", "Y"}}}, none, "1000000"},
        {"card Y to V", {{Item::QSL_Rcvd, {"Y", "V"}}}, none, "0000000"},
        {"card X kept", {{Item::QSL_Rcvd, {"X", "X"}}}, none, "0100000"},
        {"card I", {{Item::QSL_Rcvd, {"Y", "I"}}}, none, "1111101"},
        {"QRP 5 to 10", {{Item::TX_Power, {"5", "10"}}}, qrp, "1000000"},
        {"QRP 10 to 5", {{Item::TX_Power, {"10", "5"}}}, qrp, "0000000"},
        {"QRP 5 to 5.5", {{Item::TX_Power, {"5", "5.5"}}}, qrp, "1000000"},
        {"power without QRP", {{Item::TX_Power, {"5", "10"}}}, none, "0000000"},
        {"satellite added", {{Item::SAT_NAME, {"", "AO-7"}}}, none, "1100000"},
        {"satellite replaced", {{Item::SAT_NAME, {"AO-7", "SO-50"}}}, none, "0000000"},
        {"propagation changed", {{Item::PROP_MODE, {"", "ES"}}}, none, "1110100"},
        {"subsquare added", {{Item::Band, {"6M", "6M"}}, {Item::GRIDSQUARE, {"FN42", "FN42AB"}}}, none, "0000000"},
        {"other square", {{Item::Band, {"6M", "6M"}}, {Item::GRIDSQUARE, {"FN42", "FN43"}}}, none, "0000100"},
        {"state of a Canadian QSO", {{Item::State, {"ON", "QC"}}}, canadianQSO, "0000000"},
        {"state of a US QSO", {{Item::State, {"MA", "CT"}}}, wasQSO, "0000010"},
        {"begin within the year", {{Item::QSO_Begin, {"2024-03-10 12:00:00", "2024-06-10 12:00:00"}}}, none, "0000000"},
        {"begin into another year",
         {{Item::QSO_Begin, {"2024-03-10 12:00:00", "2023-12-31 12:00:00"}}},
         none,
         "0010000"},
        {"eQSL Y withdrawn, not counted", {{Item::APP_Varnoke_EQSL_QSL_RCVD, {"Y", ""}}}, none, "0100001"},
        {"eQSL Y withdrawn, counted", {{Item::APP_Varnoke_EQSL_QSL_RCVD, {"Y", ""}}}, eqslCounts, "1100101"},
        {"Marathon power empty", {{Item::TX_Power, {"", ""}}}, marathonLimit, "0000000"},
        {"Marathon power over the limit", {{Item::TX_Power, {"50", "200"}}}, marathonLimit, "0010000"},
        {"Marathon power not a number", {{Item::TX_Power, {"abc", "200"}}}, marathonLimit, "0010000"},
        {"zone changed", {{Item::CQZ, {"5", "4"}}}, none, "0110000"},
        {"zone empty before", {{Item::CQZ, {"", "4"}}}, none, "0000000"},
        {"prefix of a US QSO changed", {{Item::DXCCPrefix, {"K", "KH6"}}}, wasQSO, "1000010"},
        {"WPX prefix changed", {{Item::PFX, {"W1", "W2"}}}, none, "0000001"},
        {"IOTA changed", {{Item::IOTA, {"EU-005", "EU-006"}}}, none, "0001000"},
        {"entity changed", {{Item::DXCCID, {"291", "1"}}}, none, "0010000"},
        {"call changed, only DXCC tracked", {{Item::Call, {"W1AW", "W1XYZ"}}}, onlyDXCC, "1000000"},
    };
    QString original[Item::Count], current[Item::Count];
    // EXPECT_EQ does not stop the loop, so one run reports every failing row, each identified by
    // its name.
    for (const Case& c : cases)
        EXPECT_EQ(flags(analyse(c, original, current)).toStdString(), c.expected) << c.name;
}

TEST(ChangeAnalysisTest, FactsFollowOnlyCapturedItems) {
    WAZProgressTableDefinitions::Initialize();
    QString original[Item::Count], current[Item::Count];
    // The name and the expected flags stay blank because analyse reads only changes and setup; the
    // checks below look at single findings instead.
    const Case uncaptured{"", {}, none, ""};
    ChangeAnalysis::Findings f = analyse(uncaptured, original, current);
    EXPECT_FALSE(f.CallChanged || f.DXCCPrefixChanged || f.CQZoneChanged || f.MarathonRiskChecked);

    // Both items are captured, but only the zone differs. The prefix stays K, which shows that
    // capture alone does not count as a change.
    const Case zone{"", {{Item::CQZ, {"5", "4"}}, {Item::DXCCPrefix, {"K", "K"}}}, none, ""};
    f = analyse(zone, original, current);
    EXPECT_TRUE(f.CQZoneChanged);
    EXPECT_FALSE(f.DXCCPrefixChanged);

    // The Marathon's risk items: evaluated once captured, whether they hold
    // or not.
    const Case risk{"", {{Item::MarathonCountryRisk, {"", ""}}}, none, ""};
    // The arrays are filled afresh here, so the zone and prefix captured above play no part in
    // this result.
    f = analyse(risk, original, current);
    EXPECT_TRUE(f.MarathonRiskChecked);
    EXPECT_FALSE(f.MarathonRecomputeRequired);
}

// Calls Analyse directly because the analyse helper passes an empty callback, and this test needs
// one to record the states.
TEST(ChangeAnalysisTest, StatesNameTheRuleReached) {
    QString original[Item::Count], current[Item::Count];
    for (int i = 0; i < Item::Count; ++i)
        original[i] = QStringLiteral("~");
    // Power is the only captured item, going from 50 to 60; everything else keeps the "~" mark.
    original[Item::TX_Power] = QStringLiteral("50");
    current[Item::TX_Power] = QStringLiteral("60");
    ChangeAnalysis::Inputs in;
    in.original = original;
    in.current = current;
    in.marathonRealtime = true;
    std::vector<int> states;
    // The callback holds states by reference, so the vector has to outlive the call. The checks
    // below look only for presence: neither the order of the states nor any additional ones would
    // fail them.
    ChangeAnalysis::Analyse(in, [&](int s) { states.push_back(s); });
    // DXCC 8 and 9, WAZ gate failing 10 then 21, the Marathon's power rule 32.
    for (int s : {6, 8, 9, 10, 21, 22, 32, 33, 34, 58, 69, 79})
        EXPECT_NE(std::find(states.begin(), states.end(), s), states.end()) << s;
    // The loop above tolerates extra states, so a state that must not be reached needs its own
    // check.
    EXPECT_EQ(std::find(states.begin(), states.end(), 7), states.end()) << "the prefix was not captured";
}
