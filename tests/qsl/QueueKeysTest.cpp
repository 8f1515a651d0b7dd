// The queue's sort keys and its power text.
#include "QueueFixture.h"

#include "common/LocaleInfo.h"

using namespace qsltest;

// Pins the DXCC sort key, which adds a call area for prefix K and leaves other prefixes as they
// are. W4ABC gives K4. A call with its digit third, such as KA4ABC, gives K44, which sorts between
// K4 and K5. With no digit the key stays K, and an empty prefix gives an empty key.
TEST(QueueKeys, DXCCSortSplitsTheUSAByCallArea) {
    const struct {
        const char* prefix;
        const char* call;
        const char* key;
    } cases[] = {
        {"K", "K1XYZ", "K1"},   {"K", "N0XYZ", "K0"},   {"K", "K4XYZ", "K4"},  {"K", "W4ABC", "K4"},
        {"K", "KA4ABC", "K44"}, {"K", "AA4AA", "K44"}, {"K", "WAXYZ", "K"},   {"k", "W6XYZ", "K6"},
        {"KH6", "KH6XYZ", "KH6"}, {"VE", "VE3ABC", "VE"}, {"", "K1ABC", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DXQSLModule::GetDXCCSort(s(c.prefix), s(c.call)), s(c.key)) << c.prefix << " " << c.call;
}

// A lone digit suffix replaces the call's own digit, so 2E0ABC/1 becomes 2E1ABC, but K1/4 and
// ABC/4 just lose it. Between two other parts the longer one wins, and a tie goes to the second,
// as in ABC/XYZ.
TEST(QueueKeys, HomeCallOfPortableStations) {
    const struct {
        const char* call;
        const char* home;
    } cases[] = {
        {"K1ABC", "K1ABC"},       {"K1ABC/P", "K1ABC"},   {"K1ABC/m", "K1ABC"},      {"K1ABC/B", "K1ABC"},
        {"K1ABC/qrp", "K1ABC"},   {"K1ABC/MM", "K1ABC"},  {"K1ABC/MOBILE", "K1ABC"}, {"K1ABC/4", "K4ABC"},
        {"AB1CD/9", "AB9CD"},     {"2E0ABC/1", "2E1ABC"}, {"K1A/5", "K5A"},          {"K1/4", "K1"},
        {"ABC/4", "ABC"},         {"K1ABC/A", "K1ABC"},   {"VE3/K1ABC", "K1ABC"},    {"K1ABC/VE3", "K1ABC"},
        {"DL/K1ABC/P", "K1ABC"},  {"ABC/XYZ", "XYZ"},     {"K1ABC/", "K1ABC"},       {"K1ABC/P-2", "K1ABC"},
        {"K1ABC-2/P", "K1ABC-2/P"}, {"/P", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DXQSLModule::GetHomeCall(s(c.call)), s(c.home)) << c.call;
}

TEST(QueueKeys, PowerTextHoldsAtMostFourCharacters) {
    LocaleInfo::LocaleItems items;
    // The expected texts contain a decimal point, so the separators are fixed here instead of
    // coming from the machine's locale.
    items.decimal = s(".");
    items.thousand = s(",");
    items.shortDateFormat = s("M/d/yyyy");
    LocaleInfo::Initialize(items);
    // Long values are cut, not rounded: 12345 gives 1234 and 100.50 gives "100.". The zero before
    // a point goes first, which lets 0.125 keep its three decimals.
    const struct {
        const char* power;
        const char* text;
    } cases[] = {{"100", "100"}, {"1500", "1500"}, {"12345", "1234"}, {"0.125", ".125"}, {"100.50", "100."}, {"", ""},
                   // The item panels' form: zero shows as nothing, a fraction of zeros as its whole part.
                   {"0", ""}, {"0.00", ""}, {"25.000", "25"}};
    for (const auto& c : cases)
        EXPECT_EQ(DXQSLModule::QSLPower(s(c.power)), s(c.text)) << c.power;
    LocaleInfo::Initialize();
}
