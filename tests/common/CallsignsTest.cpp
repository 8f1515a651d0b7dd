/*
 * Holds the callsign helpers to tables of input and expected result: two checks of form, the base
 * callsign, the WPX prefix of plain and portable calls, and the IOTA tag. Each test walks its own
 * table and adds the input to the failure message, so a broken row names itself. The tests share
 * no state and can run in any order.
 */
#include "common/Callsigns.h"

#include "support/Text.h"

#include <gtest/gtest.h>

using namespace Common;

namespace {
struct Case {
    const char* in;
    const char* out;
};
using testsupport::u;
} // namespace

TEST(Callsigns, IsCallsign) {
    // Length is counted before the outer blanks are trimmed: the 13 characters of "VP2E/QA1B/QRP"
    // pass, but one blank before them makes 14 and fails. "Ø" is accepted here.
    for (const char* s : {"QA1BC", "qa1bc", "QA1BC/P", "VP2E/QA1B/QRP", "  QA1BC  ", "QAØBC"})
        EXPECT_TRUE(IsCallsign(u(s))) << s;
    for (const char* s : {"VP2E/QA1BC/QRP", " VP2E/QA1B/QRP", "QA1 BC", "QABC", "1234", "QA1BC-1", "", "   ",
                          "QÄ1BC", "QA1BC\t"})
        EXPECT_FALSE(IsCallsign(u(s))) << s;
}

TEST(Callsigns, ValidCallsign) {
    // Differs from IsCallsign both ways: the inner blank of "QA1 BC" passes, while "QAØBC" fails.
    for (const char* s : {"qa1bc", "QA1 BC", "QA1BC/P", "QA-BC"})
        EXPECT_TRUE(ValidCallsign(u(s))) << s;
    for (const char* s : {"QA1BC#", "QABC", "", "QAØBC"})
        EXPECT_FALSE(ValidCallsign(u(s))) << s;
    // Text beyond ASCII is upper-cased first: a letter that upper-cases to
    // A-Z counts, "ß" as its "SS"; other letters and digits do not.
    for (const char* s : {"ß1", "qa1ßc", "Q+ı"})
        EXPECT_TRUE(ValidCallsign(u(s))) << s;
    for (const char* s : {"Qä1BC", "QA٣BC", "éé"})
        EXPECT_FALSE(ValidCallsign(u(s))) << s;
}

TEST(Callsigns, BaseCallsign) {
    const Case cases[] = {{"QA1BC", "QA1BC"},         {"/QA1BC", "QA1BC"},       {"DL/QA1BC", "QA1BC"},
                          {"QA1BC/P", "QA1BC"},       {"QA1BC/VE3", "QA1BC"},    {"VE3/QA1BC", "QA1BC"},
                          {"AB/CD", "CD"},            {"KH6/QA1BC/P", "QA1BC"},  {"QA1BC/KH6/QRP", "KH6"},
                          {"QA1BC//P", "QA1BC"},      {"QA1BC/KH6/", "QA1BC"},   {"qa1bc/m", "qa1bc"},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(BaseCallsign(u(c.in)), u(c.out)) << c.in;
}

TEST(Callsigns, WPXPrefix) {
    // The prefix runs to the last digit that has a letter after it, or to a closing digit as in
    // "Q2". Without such a digit it is the first two characters and a 0, so "QAEM" gives "QA0".
    // Eight characters are the limit.
    const Case cases[] = {{"QA1BC", "QA1"}, {"QB2XYZ", "QB2"}, {"3DA0QQ", "3DA0"}, {"Q2", "Q2"},
                          {"QAEM", "QA0"},  {"2E", "2E0"},     {"Q", "Q0"},         {"", ""},
                          {"ABCDEFGH12X", "ABCDEFGH"},         {"12345", "120"},    {"QA12BC", "QA12"}};
    for (const Case& c : cases)
        EXPECT_EQ(WPXPrefix(u(c.in)), u(c.out)) << c.in;
}

TEST(Callsigns, GetWPXPrefixOfPortableForms) {
    // A single digit after the slash replaces the prefix's last digit, so "Q57AB/3" gives "Q53".
    // Endings such as /P, /MM and /QRP change nothing.
    const Case cases[] = {
        {"QA1BC/4", "QA4"},  {"Q57AB/3", "Q53"},        {"QBC/5", "QB5"},          {"QA1BC/P", "QA1"},
        {"QA1BC/MM", "QA1"}, {"QA1BC/QRP", "QA1"},      {"QA1BC/MM2", "QA1"},      {"DL/QA1BC", "DL0"},
        {"QA1BC/KH6", "KH6"}, {"VP2E/QA1BC/P", "VP2"},  {" QA1 BC\t", "QA1"},      {"!QA1BC", "QA1"},
        {"!", ""},           {"QA1BC/", ""},            {"", ""},                  {"QA1BC/AMX", "AM0"},
        {"QA1BC/12", "QA1"}, {"QA1BC/MOBILE", "QA1"},   {"QA1BC/KH6/X", "QA1"},    {"QA/7", "QA0"},
        {"QA1BC/Q", "QA1"},  {"QA1BCDEF/KH66", "KH66"},  {"QA1BCD/W1AW", "W1"},     {"QA1BC/P/4", "QA1"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetWPXPrefix(u(c.in)), u(c.out)) << c.in;
}

TEST(Callsigns, IsIOTATag) {
    // The number counts by value, not by width: "EU-0005" passes and "EU-1000" does not. The
    // hyphen is required.
    for (const char* s : {"EU-005", "  eu-005 ", "EU-999", "EU-5", "EU-0005", "AN-001", "oc-1"})
        EXPECT_TRUE(IsIOTATag(u(s))) << s;
    for (const char* s : {"EU-1000", "XX-001", "EU005", "EU-", "EU-5A", "EU-+", "EU 005", ""})
        EXPECT_FALSE(IsIOTATag(u(s))) << s;
}
