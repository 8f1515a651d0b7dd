// The CQ and ITU zones and the UTC offset of US states and Canadian
// provinces, the grid square deciding where a state or province spans zones.
#include "common/Link.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropLinks.h"
#include "reference/locations/ZoneDeductionLink.h"

#include <gtest/gtest.h>

namespace {

using CallbookAccess::CallbookRecord;

QString q(const char* text) { return QString::fromLatin1(text); }

// What the deduction leaves in CQ, ITU and Extra20, from "?" in each.
QString zones(CallbookRecord r) { return r.CQ + QLatin1Char('/') + r.ITU + QLatin1Char('/') + r.Extra20; }

// A test row fills either the state or the province and leaves the other empty, so each deduction
// sees only its own kind of code.
CallbookRecord record(const char* state, const char* province, const char* grid) {
    CallbookRecord r;
    r.State = q(state);
    r.Province = q(province);
    r.Grid = q(grid);
    // The mark shows which fields were written: Alaska without a square ends as "1/?/9", so CQ and
    // the offset were set and ITU was left alone.
    r.CQ = r.ITU = r.Extra20 = q("?");
    return r;
}

TEST(CallbookZones, AmericanStatesWithAndWithoutTheirSquare) {
    const struct {
        const char* state;
        const char* grid;
        // Joined in the order of zones(): "31/61/10" for HI is CQ 31, ITU 61 and 10 hours behind
        // UTC, the offset counting positive to the west.
        const char* expected;
    } cases[] = {
        {"AK", "BP80xa", "1/1/9"}, // 142 degrees west
        {"AK", "BP90aa", "1/2/9"}, // 141 west: the east of Alaska
        {"AK", "", "1/?/9"},      // no square: ITU kept
        {"IL", "EN41", "4/7/6"},  // 92 west
        {"IL", "EN50", "4/8/6"},  // 90 west is not beyond 90
        {"IL", "XX", "4/?/6"},
        {"AZ", "DM33", "3/6/7"},  {"MT", "DN57", "4/7/7"}, {"WA", "CN87", "3/6/8"}, {"ME", "FN54", "5/8/5"},
        {"HI", "BL11", "31/61/10"}, {"TX", "EM12", "4/7/6"}, {"MI", "EN82", "4/8/5"}, {"TN", "EM66", "4/8/6"},
        {"ID", "DN13", "3/6/7"},  {"CO", "DM79", "4/7/7"}, {"KY", "EM78", "4/8/6"},
        {"me", "FN54", "?/?/?"},  // codes are upper case
        {"DC", "FM18", "?/?/?"},  {"", "FN54", "?/?/?"},
    };
    for (const auto& c : cases) {
        // A new record for each row, since the deduction writes into the one it is given and would
        // carry zones over to the next row.
        CallbookRecord r = record(c.state, "", c.grid);
        CallbookAccess::DeduceAmericanZones(r);
        EXPECT_EQ(zones(r), q(c.expected)) << c.state << ' ' << c.grid;
    }
}

TEST(CallbookZones, CanadianProvincesWithAndWithoutTheirSquare) {
    const struct {
        const char* province;
        const char* grid;
        // A missing square does not always leave a mark: NT falls back to CQ 1 though its square
        // EP10 gives 2, and QC to 5 though FO58 gives 2. NT and NU keep the offset's mark even
        // with a square.
        const char* expected;
    } cases[] = {
        {"AB", "DO21", "4/2/7"},  {"BC", "CN89", "3/2/8"}, {"MB", "EN19", "4/3/6"}, {"SK", "DO70", "4/3/6"},
        {"NB", "FN65", "5/9/4"},  {"PE", "FN86", "5/9/4"}, {"LB", "FO93", "2/9/4"},
        {"NT", "DP31", "1/2/?"},  // 114 west
        {"NT", "EP10", "2/3/?"},  // 100 west
        {"NT", "", "1/?/?"},      {"NU", "", "2/?/?"}, {"NU", "FP53", "2/4/?"}, // 70 west
        {"ON", "EN58", "4/4/5"},  // 90 west is not beyond 90
        {"ON", "EN47", "4/3/5"},  {"ON", "FN03", "4/4/5"}, {"ON", "", "4/?/5"},
        {"QC", "FN46", "5/4/5"},  // 72 west, 46 north
        {"QC", "FO58", "2/9/5"},  // 70 west, 58 north
        {"QC", "", "5/?/5"},
        {"YT", "CP28", "?/2/?"},  {"NL", "GN37", "?/?/?"}, {"ab", "DO21", "?/?/?"},
    };
    for (const auto& c : cases) {
        CallbookRecord r = record("", c.province, c.grid);
        CallbookAccess::DeduceCanadianZones(r);
        EXPECT_EQ(zones(r), q(c.expected)) << c.province << ' ' << c.grid;
    }
    // Newfoundland is known as NF; the NL row above keeps all its marks.
    CallbookRecord newfoundland = record("", "NF", "GN37");
    CallbookAccess::DeduceCanadianZones(newfoundland);
    // CQ 5 and ITU 9, joined without a separator.
    EXPECT_EQ(newfoundland.CQ + newfoundland.ITU, q("59"));
    // Either decimal separator passes, so the half hour's text may be written with a point or a
    // comma.
    EXPECT_TRUE(newfoundland.Extra20 == q("3.5") || newfoundland.Extra20 == q("3,5")) << newfoundland.Extra20.toStdString();
}

// Needs a link with nothing installed at its start, so the first call has to come before the
// install.
TEST(CallbookZones, TheReferenceDataReachesThemThroughItsLink) {
    CallbookRecord r = record("CA", "", "CM87");
    Link<ZoneDeductionLink>::current().DeduceAmericanZones(r);
    EXPECT_EQ(zones(r), q("?/?/?")) << "nothing installed: the record as it was";
    InstallZoneDeductionLink();
    // The same record again: its marks survived the first call, so the zones now found can only
    // come from the installed link.
    Link<ZoneDeductionLink>::current().DeduceAmericanZones(r);
    EXPECT_EQ(zones(r), q("3/6/8"));
    CallbookRecord ab = record("", "AB", "DO21");
    Link<ZoneDeductionLink>::current().DeduceCanadianZones(ab);
    EXPECT_EQ(zones(ab), q("4/2/7"));
    // The link outlives the test; emptying it keeps the reference data from reaching tests that
    // run later.
    Link<ZoneDeductionLink>::install(nullptr);
}

} // namespace
