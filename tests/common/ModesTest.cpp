/*
 * Checks the functions that classify a radio mode name, pick the signal report that suits it,
 * expand a mode into a quoted SQL list and look up an antenna description. Table rows are narrow
 * strings converted with QString::fromLatin1, and the input is streamed into the failure message
 * so that a failing row can be told from its neighbours. The tests share no state and can run in
 * any order.
 */
#include "common/Modes.h"

#include <gtest/gtest.h>

using namespace Common;
using namespace UserDigiModeModule;

TEST(Modes, PhoneAndWeakSignal) {
    for (const char* m : {"SSB", "ssb", "Ssb", "DigVoice", "AM", "fm"})
        EXPECT_TRUE(IsPhoneMode(QString::fromLatin1(m))) << m;
    // "ssb " fails because of its trailing blank: the phone match ignores case but does not trim.
    for (const char* m : {"CW", "RTTY", "FT8", "", "ssb "})
        EXPECT_FALSE(IsPhoneMode(QString::fromLatin1(m))) << m;
    for (const char* m : {"FT8", "JT65B2", "Q65", "MSK144"})
        EXPECT_TRUE(IsWeakSignalMode(QString::fromLatin1(m))) << m;
    // Unlike the phone match this one respects case, so "ft8" fails where "FT8" passes.
    for (const char* m : {"ft8", "JT65D", "FST4", ""})
        EXPECT_FALSE(IsWeakSignalMode(QString::fromLatin1(m))) << m;
}

TEST(Modes, GetSignalReport) {
    struct Case {
        const char* pair;
        const char* mode;
        const char* report;
    };
    // A slash or backslash splits the pair: phone modes take the left part, the others the right.
    // The slash wins in "5/9\9", so CW gets "9\9". A blank pair gives 59 or 599 by mode, and a
    // pair without a separator comes back whole, but an empty side stays empty and gets no
    // default.
    const Case cases[] = {{"", "SSB", "59"},          {"  ", "CW", "599"},       {"57/579", "USB", "57"},
                          {"57/579", "RTTY", "579"},  {"57\\579", "USB", "57"}, {"57\\579", "RTTY", "579"},
                          {"599", "SSB", "599"},      {"599", "CW", "599"},      {"/599", "SSB", ""},
                          {"/599", "CW", "599"},      {"59/", "CW", ""},         {"59/", "LSB", "59"},
                          {"5/9\\9", "CW", "9\\9"},   {"5/9\\9", "FM", "5"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSignalReport(QString::fromLatin1(c.pair), QString::fromLatin1(c.mode)),
                  QString::fromLatin1(c.report))
            << c.pair << " " << c.mode;
}

TEST(Modes, DigitalModeFamilies) {
    auto member = [](const char* mode, const char* family) {
        return IsUserDigiMode(QString::fromLatin1(mode), QString::fromLatin1(family));
    };
    // Membership does not follow from the prefix: "SIM31" belongs to the family, while "BPSK31"
    // below does not.
    for (const char* m : {"PSK31", "psk63", "QPSK63", "SIM31", "PSKHELL", "PSK2K", "PSK"})
        EXPECT_TRUE(member(m, "PSK")) << m;
    EXPECT_FALSE(member("BPSK31", "PSK"));
    EXPECT_FALSE(member("RTTY", "PSK"));
    EXPECT_TRUE(member("FMHELL", "HELL"));
    EXPECT_TRUE(member("hell", "HELL"));
    EXPECT_TRUE(member("PSKHELL", "hell"));
    EXPECT_FALSE(member("HELLSCHREIBER", "HELL"));
    EXPECT_TRUE(member("fsk", "FSK"));
    EXPECT_FALSE(member("FSK441", "FSK"));
    // ModeList("FSK") does list SCAMP_FAST, so the two functions cannot stand in for each other.
    EXPECT_FALSE(member("SCAMP_FAST", "FSK"));
    EXPECT_TRUE(member("rtty", "RTTY"));
    EXPECT_FALSE(member("RTTYM", "RTTY"));
    EXPECT_TRUE(member("JT9-10", "jt9"));
    EXPECT_TRUE(member("OLIVIA 8/500", "OLIVIA"));
}

TEST(Modes, ModeListIsQuotedSqlList) {
    const QString psk = ModeList(QStringLiteral("psk"));
    EXPECT_TRUE(psk.startsWith(QStringLiteral("'PSK', 'PSK10', 'PSK31'"))) << psk.toStdString();
    EXPECT_TRUE(psk.endsWith(QStringLiteral("'SIM31'")));
    // The comparison is exact, down to the blank that follows only the first comma.
    EXPECT_EQ(ModeList(QStringLiteral("FSK")), QStringLiteral("'FSK', 'SCAMP_FAST','SCAMP_SLOW','SCAMP_VSLOW'"));
    EXPECT_EQ(ModeList(QStringLiteral("RTTY")), QStringLiteral("'RTTY'"));
    EXPECT_EQ(ModeList(QString()), QString());
    // A quote in the configured mode stays inside the literal.
    EXPECT_EQ(ModeList(QStringLiteral("x') OR ('1'='1")), QStringLiteral("'X'') OR (''1''=''1'"));
}

TEST(Modes, SelectAntennaDescription) {
    const QString ant = QStringLiteral("[ant20m: 3-element beam][ANT40M: dipole]");
    struct Case {
        const char* key;
        const char* description;
    };
    // The key must fill the whole space between "ant" and the colon, so "20" does not find
    // "ant20m". The prefix itself is accepted in either case.
    const Case cases[] = {{"20m", "3-element beam"}, {"40M", "dipole"}, {"80m", ""}, {"20", ""}, {"", ""}, {"  ", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(SelectAntennaDescription(ant, QString::fromLatin1(c.key)), QString::fromLatin1(c.description))
            << c.key;
    // An entry without its closing bracket yields nothing, even though its key matches.
    EXPECT_EQ(SelectAntennaDescription(QStringLiteral("[ant20m: beam"), QStringLiteral("20m")), QString());
}
