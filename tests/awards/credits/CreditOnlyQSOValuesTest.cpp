// What a credit gives the QSO made for it alone: callsign, band, frequency,
// mode and the confirmation status its kind and knowledge allow.
#include "awards/credits/CreditOnlyQSO.h"
#include "common/LocaleInfo.h"
#include "logdb/Items.h"

#include <gtest/gtest.h>

namespace {

// Only the two separators vary between tests. Fixing them here keeps the frequency texts
// independent of the settings of the machine that runs the tests.
LocaleInfo::LocaleItems conlyLocale(const char* decimal, const char* thousand) {
    LocaleInfo::LocaleItems items;
    items.decimal = QString::fromLatin1(decimal);
    items.thousand = QString::fromLatin1(thousand);
    items.shortDateFormat = QStringLiteral("M/d/yyyy");
    return items;
}

// One row of the table below: the five inputs in the order the function takes them, then the
// expected values. A statusItem of -1 with an empty status means that the credit confirms nothing.
struct conlyCase {
    const char *band, *freq, *mode, *call, *number;
    const char *wantBand, *wantFreq, *wantMode, *wantProp;
    bool unknownBand, unknownMode;
    int statusItem;
    const char* status;
};

} // namespace

TEST(CreditOnlyQSOValuesTest, BandModeAndStatusFollowTheCredit) {
    // Must come before the calls below, because frequencies are written with the current decimal
    // separator and the table expects a point.
    LocaleInfo::Initialize(conlyLocale(".", ","));
    const int card = Item::QSL_Rcvd;
    const int lotw = Item::APP_Varnoke_LotW_QSL_RCVD;
    // With a card credit, M means only the mode is known, B only the band and E neither. An
    // unknown band gives 20M and 14.100 and an unknown mode gives SSB, yet the flags still report
    // them as unknown. Frequencies get at least three decimals, so 14.08 becomes 14.080, while
    // 7.0255 keeps its fourth digit. Band names come back in upper case, as 40m shows.
    const conlyCase cases[] = {
        // Card credits: V with band and mode, B/M/E as either is unknown.
        {"20M", "14.025", "CW", "W1AW", "1234C", "20M", "14.025", "CW", "", false, false, card, "V"},
        {"UNKNOWN", "0", "PHONE", "W1AW", "1234C", "20M", "14.100", "SSB", "", true, false, card, "M"},
        {"40m", "7.0255", "", "W1AW", "1234C", "40M", "7.0255", "SSB", "", false, true, card, "B"},
        {"", "", "unknown", "W1AW", "1234C", "20M", "14.100", "SSB", "", true, true, card, "E"},
        {"20M", "14.08", "DATA", "W1AW", "9C", "20M", "14.080", "RTTY", "", false, false, card, "V"},
        // A known band keeps the credit's frequency, none as 0.
        {"40M", "", "CW", "W1AW", "9C", "40M", "0.000", "CW", "", false, false, card, "V"},
        // A mode the award does not name counts as unknown.
        {"20M", "14.08", "FT8", "W1AW", "9C", "20M", "14.080", "SSB", "", false, true, card, "B"},
        // Satellite: CW on 2M at 144 MHz whatever the credit names; an
        // "UNKNOWN" band still counts as unknown.
        {"10M", "28.5", "SATELLITE", "W1AW", "77C", "2M", "144.000", "CW", "SAT", false, false, card, "V"},
        {"UNKNOWN", "", "satellite", "W1AW", "77C", "2M", "144.000", "CW", "SAT", true, false, card, "M"},
        // LoTW credits: V only with band and mode known, else no status.
        {"15M", "21.0", "CW", "W1AW", "555L", "15M", "21.000", "CW", "", false, false, lotw, "V"},
        {"UNKNOWN", "", "CW", "W1AW", "555L", "20M", "14.100", "CW", "", true, false, -1, ""},
        {"15M", "21.0", "", "W1AW", "555L", "15M", "21.000", "SSB", "", false, true, -1, ""},
        // Another kind letter: no status.
        {"15M", "21.0", "CW", "W1AW", "555", "15M", "21.000", "CW", "", false, false, -1, ""},
    };
    for (const conlyCase& c : cases) {
        // Names the failing row by band, mode and number; the callsign is left out because it is
        // the same in every row.
        SCOPED_TRACE(std::string(c.band) + "/" + c.mode + "/" + c.number);
        const CorvelModule::CreditOnlyQSOItems q =
            CorvelModule::CreditOnlyQSOValues(QString::fromLatin1(c.band), QString::fromLatin1(c.freq),
                                              QString::fromLatin1(c.mode), QString::fromLatin1(c.call),
                                              QString::fromLatin1(c.number));
        EXPECT_EQ(q.band, QString::fromLatin1(c.wantBand));
        EXPECT_EQ(q.freq, QString::fromLatin1(c.wantFreq));
        EXPECT_EQ(q.mode, QString::fromLatin1(c.wantMode));
        EXPECT_EQ(q.propMode, QString::fromLatin1(c.wantProp));
        EXPECT_EQ(q.unknownBand, c.unknownBand);
        EXPECT_EQ(q.unknownMode, c.unknownMode);
        EXPECT_EQ(q.statusItem, c.statusItem);
        EXPECT_EQ(q.status, QString::fromLatin1(c.status));
    }
    // The locale is shared state, so the fixed separators are dropped here to keep them from
    // reaching tests that run later in the same process.
    LocaleInfo::Initialize();
}

// The separators are swapped here: the comma is the decimal sign and the point groups thousands. A
// plain locale reading of 14.025 would give fourteen thousand and twenty-five, so the point must
// still count as a decimal sign on input.
TEST(CreditOnlyQSOValuesTest, TheFrequencyIsReadInEitherFormAndWrittenInTheUsers) {
    LocaleInfo::Initialize(conlyLocale(",", "."));
    // The band is a known one, so the frequency passed in is kept and not replaced by the 14.100
    // used for an unknown band.
    const auto freq = [](const char* text) {
        return CorvelModule::CreditOnlyQSOValues(QStringLiteral("20M"), QString::fromLatin1(text), QStringLiteral("CW"),
                                                 QStringLiteral("W1AW"), QStringLiteral("1C"))
            .freq;
    };
    EXPECT_EQ(freq("14.025"), QStringLiteral("14,025")) << "the table's digits";
    EXPECT_EQ(freq("14,0255"), QStringLiteral("14,0255")) << "the window's boxes";
    LocaleInfo::Initialize();
}

TEST(CreditOnlyQSOValuesTest, AnUnknownCallTakesThePlaceholderWithoutPrefix) {
    // Empty, blank, without letters or digits, and letters without a digit: each counts as no
    // callsign.
    for (const char* call : {"", "  ", "???", "ABC"}) {
        const auto q = CorvelModule::CreditOnlyQSOValues(QStringLiteral("20M"), QStringLiteral("14.0"),
                                                         QStringLiteral("CW"), QString::fromLatin1(call),
                                                         QStringLiteral("1C"));
        // The placeholder is spelled with the digit zero, not the letter O, so a comparison with
        // the ordinary word fails.
        EXPECT_EQ(q.call, QStringLiteral("UNKN0WN")) << call;
        EXPECT_EQ(q.pfx, QString()) << call;
    }
    // Surrounding spaces are trimmed and the part before the slash stays in the call. The prefix
    // is only required to be present, which leaves its exact text open.
    const auto known = CorvelModule::CreditOnlyQSOValues(QStringLiteral("20M"), QStringLiteral("14.0"),
                                                         QStringLiteral("CW"), QStringLiteral(" VP8/G3ABC "),
                                                         QStringLiteral("1C"));
    EXPECT_EQ(known.call, QStringLiteral("VP8/G3ABC"));
    EXPECT_FALSE(known.pfx.isEmpty());
}
