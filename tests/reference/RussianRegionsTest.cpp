// The region of a callsign by its prefix, with suffixes and foreign prefixes
// around slashes.
#include "reference/entities/CallsignRegion.h"

#include <gtest/gtest.h>

namespace {

using namespace RDADatabaseModule;

// The table pins the rules around slashes. A known last part such as P, MM or QRPP is dropped
// before the region is decided: DL1AA/UR/P leaves UR as the deciding part and gives USSRRegion,
// while X in DL1AA/UR/X is not dropped and the result is NonRussianRegion. A hyphen gives
// NotAmateurRadioCallsign even behind a foreign prefix. Lower case is accepted, but a leading
// space is not trimmed, so " UA3ABC" has no Russian prefix.
TEST(RussianRegions, CallsignsByPrefixSuffixAndSlashes) {
    const struct {
        const char* call;
        qint16 region;
    } cases[] = {
        {"", NonRussianRegion},          {"   ", NonRussianRegion},     {"UA-123", NotAmateurRadioCallsign},
        {"DL/UA3A-B", NotAmateurRadioCallsign},
        {"R", RussianRegion},            {"U", NonRussianRegion},       {"ur5abc", USSRRegion},
        {"UA3ABC", RussianRegion},       {"UL7AA", RussianRegion},      {"UN7AA", USSRRegion},
        {"UR5AA", USSRRegion},           {"U5AA", USSRRegion},          {"4L1AA", USSRRegion},
        {"LY2AA", USSRRegion},           {"DL1AA", NonRussianRegion},   {" UA3ABC", NonRussianRegion},
        {"EW1AA", NonRussianRegion},     {"ES1AA", NonRussianRegion},   {"ER1AA", NonRussianRegion},
        {"EU1AA", NonRussianRegion},     {"EX8AA", USSRRegion},         {"YL2AA", USSRRegion},
        {"UA3ABC/P", RussianRegion},     {"UA3ABC/p", RussianRegion},   {"UA3ABC/MM", RussianRegion},
        {"UA3ABC/QRPP", RussianRegion},  {"DL/UA3ABC", NonRussianRegion}, {"UR/K1ABC", USSRRegion},
        {"UA3ABC/9", RussianRegion},     {"12/34", NonRussianRegion},   {"UA3ABC/", NonRussianRegion},
        {"UA3ABC/DL/P", NonRussianRegion}, {"DL1AA/UR/X", NonRussianRegion}, {"DL1AA/UR/P", USSRRegion},
        {"DL1AA/MM/P", NonRussianRegion},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallsignRegion(QString::fromLatin1(c.call)), c.region) << c.call;
}

TEST(RussianRegions, NamesAndSuffixes) {
    EXPECT_EQ(RegionName(USSRRegion), QStringLiteral("USSRRegion"));
    EXPECT_EQ(RegionName(NotAmateurRadioCallsign), QStringLiteral("NotAmateurRadioCallsign"));
    // A number without a region name yields an empty string; QString() compares equal to both a
    // null and an empty result.
    EXPECT_EQ(RegionName(3), QString());
    EXPECT_TRUE(IgnoreSingleCharSuffix(QStringLiteral("M")));
    EXPECT_FALSE(IgnoreSingleCharSuffix(QStringLiteral("n")));
    EXPECT_TRUE(IgnoreMultiCharSuffix(QStringLiteral("N")));
    EXPECT_TRUE(IgnoreMultiCharSuffix(QStringLiteral("Mobile")));
    // Starting with a known suffix is not enough: MM is dropped in the table above, mm4 is not.
    EXPECT_FALSE(IgnoreMultiCharSuffix(QStringLiteral("mm4")));
}

} // namespace
