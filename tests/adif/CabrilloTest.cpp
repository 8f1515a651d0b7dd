/*
 * Checks the Cabrillo contest log export, from choosing a contest to the bytes of a finished file.
 * SetContest turns a contest ID into a template number and flags held for the whole module, and
 * those steer how ExportQSO lays out a line, which location the header gives and which settings
 * the check asks for. The station's own data comes from the global options. The own callsign in
 * QSO lines must first be captured, either by CaptureCabrilloCallsign or by writing the header. As
 * this state outlives a test, the fixture resets it before and after each one.
 */
#include "adif/cabrillo/Cabrillo.h"
#include "adif/export/ExportNotices.h"
#include "common/Options.h"
#include "common/Versions.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/ModeTable.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

class CabrilloTest : public ::testing::Test {
protected:
    // The neutral store comes first, since it would wipe the settings made below. Several values
    // are in lower case, so capitals in the expected lines come from the export itself: "fn31" is
    // written as FN31 and "hiram" as HIRAM. The ARRL section, the own IOTA reference and the
    // contest name are not set here; tests that need them set them.
    void SetUp() override {
        Options::resetNeutralStore();
        Cabrillo::ResetCabrilloState();
        CorvelModule::ResetModeTableState();
        Options::SetMyCallsign(QStringLiteral("w1aw"));
        Options::SetOwnerCallsign(QStringLiteral("W1AW"));
        Options::SetTxExchange(QStringLiteral("a 72 ct"));
        Options::SetMyGrid(QStringLiteral("fn31"));
        Options::SetMyState(QStringLiteral("ct"));
        Options::SetmyCQZone(QStringLiteral("5"));
        Options::SetmyFirstName(QStringLiteral("hiram"));
    }
    // Options, contest and mode table are global, so what a test changed would otherwise reach the
    // next test.
    void TearDown() override {
        Options::resetNeutralStore();
        Cabrillo::ResetCabrilloState();
        CorvelModule::ResetModeTableState();
    }

    // One contact with a value for every received column the templates use. The comment "2104"
    // serves as the received time in the BARTG line, and the call in lower case shows which
    // templates capitalise it: only CQ-VHF and ARRL-DIGI do in the lines below.
    static QSORecord sampleQSO() {
        QSORecord qso;
        qso[Item::Call] = QStringLiteral("k1abc");
        qso[Item::Freq] = QStringLiteral("14.025");
        qso[Item::Band] = QStringLiteral("20M");
        qso[Item::Mode] = QStringLiteral("CW");
        qso[Item::QSO_Begin] = QStringLiteral("2024-11-02 21:05:00");
        qso[Item::RST_Sent] = QStringLiteral("599");
        qso[Item::RST_Rcvd] = QStringLiteral("579");
        qso[Item::STX] = QStringLiteral("12");
        qso[Item::SRX] = QStringLiteral("34");
        qso[Item::Name] = QStringLiteral("Bob");
        qso[Item::State] = QStringLiteral("CT");
        qso[Item::IOTA] = QStringLiteral("EU-005");
        qso[Item::GRIDSQUARE] = QStringLiteral("fn31pr");
        qso[Item::Comment] = QStringLiteral("2104");
        qso[Item::ARRL_SECT] = QStringLiteral("CT");
        return qso;
    }

    // The text one writer puts into the file, or nullopt when it says it
    // wrote nothing.
    template <class Write>
    static QString written(Write write, bool* ok = nullptr) {
        QString text;
        QTextStream out(&text);
        // The writer's verdict goes to ok when the caller asks for it; the text is returned either
        // way, so a test can check that a failed writer left it empty.
        const bool wrote = write(out);
        if (ok)
            *ok = wrote;
        out.flush();
        return text;
    }

    // One QSO's line with its closing CR LF, laid out for the contest chosen last.
    static QString line(const QSORecord& qso, bool* ok = nullptr) {
        return written([&qso](QTextStream& out) { return Cabrillo::ExportQSO(qso, out); }, ok);
    }
};

namespace {

// What choosing a contest does to contest option 1, the serial number option: On and Off overwrite
// it, Unchanged leaves the user's value.
enum class Serial { On, Off, Unchanged };

// One contest ID with the state expected after it is chosen. A layout of -1 stands for a contest
// without a template, and a null caption means that the caption is not checked.
struct ContestCase {
    const char* id;
    int layout;
    bool section, omit, dg;
    Serial serial;
    const char* caption;
};

} // namespace

// The ID is matched in any letter case but otherwise exactly: a leading blank makes " ARRL-SS-CW"
// unsupported, and the beginning "arrl-s" is not enough. An ID that is empty or all blanks gets
// the caption for a contest not specified, not the one for an unsupported contest.
TEST_F(CabrilloTest, ContestIDSelectsItsTemplateFlagsSerialOptionAndCaption) {
    const ContestCase cases[] = {
        {"arrl-ss-cw", 0, true, false, false, Serial::On, "Export Cabrillo (ARRL-SS-CW)"},
        {" ARRL-SS-CW", -1, false, false, false, Serial::Unchanged, "Export Cabrillo ( ARRL-SS-CW not supported)"},
        {"   ", -1, false, false, false, Serial::Unchanged, "Export Cabrillo (Contest ID not specified)"},
        {"", -1, false, false, false, Serial::Unchanged, "Export Cabrillo (Contest ID not specified)"},
        {"Virginia QSO Party", 7, true, false, false, Serial::On, "Export Cabrillo (VIRGINIA QSO PARTY)"},
        {"IL QSO Party", 7, true, false, false, Serial::On, nullptr},
        {"WA-State-Salmon-Run", 7, true, false, false, Serial::On, nullptr},
        {"CQ-VHF", 1, false, false, false, Serial::Off, nullptr},
        {"ARRL-UHF-AUG", 1, true, false, true, Serial::Off, nullptr},
        {"ARRL-DIGI", 20, false, false, true, Serial::Off, nullptr},
        {"ARRL-RTTY", 2, true, false, true, Serial::Off, nullptr},
        {"NAQP-SSB", 4, false, true, false, Serial::On, nullptr},
        {"NA-SPRINT-SSB", 4, false, false, false, Serial::On, nullptr},
        {"PACC", 15, false, false, false, Serial::Off, nullptr},
        {"RAC, CANADA DAY, CANADA WINTER", 15, true, false, false, Serial::Off, nullptr},
        {"LZ DX", 2, false, false, false, Serial::Off, nullptr},
        {"CA-QSO-PARTY", 18, true, false, false, Serial::On, nullptr},
        {"RDXC", -1, false, false, false, Serial::Unchanged, "Export Cabrillo (RDXC not supported)"},
        {"arrl-s", -1, false, false, false, Serial::Unchanged, "Export Cabrillo (ARRL-S not supported)"},
    };
    for (const ContestCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Both starting values are needed to tell Unchanged from On and Off: an unsupported
        // contest must give back false after false and true after true.
        for (bool before : {false, true}) {
            Options::SetContestOptionCheck(1, before);
            Cabrillo::SetContest(QString::fromLatin1(c.id));
            // The ID is kept in capitals even when no template was found for it.
            EXPECT_EQ(Cabrillo::GetCurrentContest(), QString::fromLatin1(c.id).toUpper());
            EXPECT_EQ(Cabrillo::GetCurrentCabrilloTemplate(), QString::number(c.layout));
            EXPECT_EQ(Cabrillo::ARRLSectionLocation(), c.section);
            EXPECT_EQ(Cabrillo::OmitSerialNumbers(), c.omit);
            EXPECT_EQ(Cabrillo::DigitalAsDG(), c.dg);
            const bool expected = c.serial == Serial::Unchanged ? before : c.serial == Serial::On;
            EXPECT_EQ(Options::ContestOptionCheck(1), expected);
            if (c.caption)
                EXPECT_EQ(exportNotices().optionCaption(6), QString::fromLatin1(c.caption));
        }
    }
}

// Each check follows a contest that had set the opposite, so a flag that is only ever raised would
// show up. NAQP-CW omits serial numbers, for example, and CQ-WPX-CW must bring them back.
TEST_F(CabrilloTest, EachChoiceReplacesTheFlagsOfThePreviousOne) {
    Cabrillo::SetContest(QStringLiteral("NAQP-CW"));
    Cabrillo::SetContest(QStringLiteral("CQ-WPX-CW"));
    EXPECT_FALSE(Cabrillo::OmitSerialNumbers());
    Cabrillo::SetContest(QStringLiteral("CQ-WW-CW"));
    EXPECT_FALSE(Options::ContestOptionCheck(1));
    Cabrillo::SetContest(QStringLiteral("RDXC"));
    EXPECT_EQ(Cabrillo::GetCurrentCabrilloTemplate(), "-1");
    EXPECT_FALSE(Cabrillo::ARRLSectionLocation());
    EXPECT_FALSE(Options::ContestOptionCheck(1)) << "an unsupported contest leaves the serial option alone";

    Cabrillo::SetContest(QStringLiteral("ARRL-UHF-AUG"));
    // Initialize lowers the flags but keeps the contest and its template, here 1. The section and
    // DG flags return only when SetContest runs again.
    Cabrillo::Initialize();
    EXPECT_FALSE(Cabrillo::ARRLSectionLocation());
    EXPECT_FALSE(Cabrillo::DigitalAsDG());
    EXPECT_EQ(Cabrillo::GetCurrentContest(), "ARRL-UHF-AUG") << "start-up keeps the contest";
    EXPECT_EQ(Cabrillo::GetCurrentCabrilloTemplate(), "1");
}

// The sizes and the end entries are pinned, so adding or removing an entry means changing the
// numbers here too.
TEST_F(CabrilloTest, ListsHoldTheOfferedEntriesAsWritten) {
    EXPECT_EQ(Cabrillo::ARRLSectionCodes().size(), 87);
    EXPECT_EQ(Cabrillo::ARRLSectionCodes().first(), "AB");
    EXPECT_EQ(Cabrillo::ARRLSectionCodes().last(), "YUK");
    const QStringList& ids = Cabrillo::CabrilloContestIDs();
    EXPECT_EQ(ids.size(), 233);
    EXPECT_EQ(ids.first(), "070-PSKFEST");
    EXPECT_EQ(ids.last(), "YUDXC");
    EXPECT_TRUE(ids.contains("A-VHF-QSL"));
    EXPECT_TRUE(ids.contains("RAC, CANADA DAY, CANADA WINTER"));
    EXPECT_TRUE(ids.contains("Virginia QSO Party"));
    // removeDuplicates alters the list it works on, so it gets a copy. It returns how many entries
    // it removed, and 0 proves that each ID occurs once.
    QStringList copy = ids;
    EXPECT_EQ(copy.removeDuplicates(), 0);
    const auto& lists = Cabrillo::CategoryLists();
    ASSERT_EQ(lists.size(), 9u);
    EXPECT_STREQ(lists[4].headerTag, "CATEGORY-BAND");
    // The flag only tells that the list is to be shown sorted; the entries themselves stay in
    // written order. The bands are not to be sorted and so keep their order by frequency.
    EXPECT_FALSE(lists[4].sorted);
    EXPECT_EQ(lists[4].entries.join(','), "ALL,160M,80M,40M,20M,15M,10M,6M,2M,222,432,902,1.2G");
    EXPECT_TRUE(lists[5].sorted);
    EXPECT_EQ(lists[5].entries.join(','), "CW,SSB,RTTY,MIXED");
}

// ---- Columns and parsers

TEST_F(CabrilloTest, ColumnsAreFittedCutOrPadded) {
    // A text that is too long loses its end. The last argument sets it to the right of its column
    // instead of the left.
    EXPECT_EQ(Cabrillo::AppendField("ABCDEFGHIJKLMN", 13, false), "ABCDEFGHIJKLM");
    EXPECT_EQ(Cabrillo::AppendField("AB", 5, false), "AB   ");
    EXPECT_EQ(Cabrillo::AppendField("AB", 5, true), "   AB");
    EXPECT_EQ(Cabrillo::AppendField("ABCDE", 5, true), "ABCDE");
    EXPECT_EQ(Cabrillo::AppendNumericField("12", 4), "0012");
    // A number that is too wide keeps its leading digits, so 12345 in four places becomes 1234.
    EXPECT_EQ(Cabrillo::AppendNumericField("12345", 4), "1234");
    // Text that holds no number counts as zero, as an empty one does.
    EXPECT_EQ(Cabrillo::AppendNumericField("", 4), "0000");
    EXPECT_EQ(Cabrillo::AppendNumericField("EPC", 4), "0000");
    // The minus sign is not counted in the width: four digits follow it, five characters in all.
    EXPECT_EQ(Cabrillo::AppendNumericField("-7", 4), "-0007");
    EXPECT_EQ(Cabrillo::AppendNumericField("2.5", 4), "0002") << "halves go to the even neighbour";
}

TEST_F(CabrilloTest, ModesAndBandDesignators) {
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeMode(QStringLiteral("PSK31"), false, QStringLiteral("DXCC_DIGI"));
    EXPECT_EQ(Cabrillo::CabrilloMode("cw"), "CW");
    EXPECT_EQ(Cabrillo::CabrilloMode("AM"), "PH");
    EXPECT_EQ(Cabrillo::CabrilloMode("SSB"), "PH");
    EXPECT_EQ(Cabrillo::CabrilloMode("FM"), "FM");
    EXPECT_EQ(Cabrillo::CabrilloMode("RTTY"), "RY");
    EXPECT_EQ(Cabrillo::CabrilloMode("PSK31"), "RY");
    EXPECT_EQ(Cabrillo::CabrilloMode(""), "??");
    EXPECT_EQ(Cabrillo::CabrilloMode("SSTV"), "??");
    // This contest raises the DG flag, which changes the other digital modes only; RTTY stays RY.
    Cabrillo::SetContest(QStringLiteral("ARRL-DIGI"));
    EXPECT_EQ(Cabrillo::CabrilloMode("PSK31"), "DG");
    EXPECT_EQ(Cabrillo::CabrilloMode("RTTY"), "RY");

    // Band names are matched in any letter case, and a band outside the VHF and higher range gives
    // "?".
    EXPECT_EQ(Cabrillo::GetVHFUHFFreq("2m"), "144");
    EXPECT_EQ(Cabrillo::GetVHFUHFFreq("23CM"), "1.2G");
    EXPECT_EQ(Cabrillo::GetVHFUHFFreq("SubMM"), "300G");
    EXPECT_EQ(Cabrillo::GetVHFUHFFreq("2.5MM"), "119G");
    EXPECT_EQ(Cabrillo::GetVHFUHFFreq("20M"), "?");
}

// Each parser takes a free-form received exchange apart and sets it in fixed columns. Blanks
// between the parts are optional for Sweepstakes, where "5A72" gives 5, A and 72 and the section
// comes from the second argument, as the text has none. Parts beyond the expected ones are
// ignored, a missing CQ WW RTTY state becomes DX, and the zone 99999 becomes 00.
TEST_F(CabrilloTest, ReceivedExchangeParsers) {
    using namespace Cabrillo;
    const std::pair<QString, QString> cases[] = {
        {FormatSweepstakesRXExchange("123 A 72 CT", "XX"), " 123 A 72 CT"},
        {FormatSweepstakesRXExchange("5A72", "CT"), "   5 A 72 CT"},
        {FormatSweepstakesRXExchange("5 b 72 ct 9", "XX"), "   5 B 72 CT"},
        {FormatStateQSOPartyRXExchange("12 FULT"), "  12 FULT"},
        {FormatStateQSOPartyRXExchange("MA"), "     MA"},
        {FormatStateQSOPartyRXExchange("7 ma2"), "   7 MA2"},
        {FormatCQWWRTTYRXExchange("14"), "14 DX "},
        {FormatCQWWRTTYRXExchange("5 ON"), "05 ON "},
        {FormatCQWWRTTYRXExchange("3 ONT"), "03 ON "},
        {FormatCQWWRTTYRXExchange(""), "   DX "},
        {FormatCQWWRTTYRXExchange("5 on 7 x"), "05 ON "},
        {FormatCQWWRTTYRXExchange("99999"), "00 DX "},
        {FormatAnartsRXExchange("5 930"), "05 0930"},
        {FormatAnartsRXExchange(" 5  9 30"), "05 0930"},
        {FormatVoltaRXExchange("123 14"), "00123 14"},
        {FormatVoltaRXExchange("12"), "00012 00"},
        {FormatVoltaRXExchange(""), "00000 00"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

// ---- QSO lines

TEST_F(CabrilloTest, EveryTemplateLaysOutItsLine) {
    // The order of the rows matters: row n must be a contest whose template is n, because the loop
    // counts the layout up from 0. A new template needs its row at the matching place.
    const std::pair<const char*, const char*> contests[] = {
        {"ARRL-SS-CW", "W1AW       0012 A 72 CT  k1abc        34   CT"},
        {"CQ-VHF", "W1AW              FN31   K1ABC             FN31PR"},
        {"CQ-WW-CW", "W1AW          599     12 k1abc         579     34"},
        {"DARC-WAEDC-CW", "W1AW          599 000012 k1abc         579 000034"},
        {"NA-SPRINT-CW", "W1AW       0012 HIRAM      CT  k1abc      0034 Bob        CT "},
        {"RSGB-IOTA", "W1AW          599 0012 ------ k1abc         579 0034 EU-005"},
        {"BARTG-RTTY", "W1AW       599 0012 2105 k1abc      579 0034 2104 "},
        {"NEQP", "W1AW          599 0012 A 72 CT  k1abc         579   34 "},
        {"ANARTS-RTTY", "W1AW          599 05 2105 k1abc         579 34 0000"},
        {"VOLTA-RTTY", "W1AW          599 00012 05 k1abc         579 00034 00"},
        {"UKSMG", "W1AW          599    A 72 CT k1abc         579 34         "},
        {"CQ-WW-RTTY", "W1AW          599 A 72 C k1abc         579 34 DX "},
        {"EPC-PSK63", "W1AW          599  A 72 CT k1abc         579 34       "},
        {"EPC-WW-DX", "W1AW          599 0012 k1abc         579 0034 "},
        {"FL-QSO-PARTY", "W1AW          599 A 72 C k1abc         579   34 "},
        {"PACC", "W1AW          599 12     k1abc         579 34    "},
        {"UK-DX-RTTY", "W1AW          599 012    k1abc         579 034   "},
        {"UK-DX-BPSK63", "W1AW          599 0012   k1abc         579 0034  "},
        {"CA-QSO-PARTY", "W1AW         12 A 72 k1abc        34 "},
        {"TMC-RTTY", "W1AW          599 FN31   k1abc         579 FN31  "},
        {"ARRL-DIGI", "W1AW          FN31   K1ABC         FN31"},
    };
    // The own callsign column is filled from the captured value, not from the option, so the
    // capture has to precede the first line.
    Cabrillo::CaptureCabrilloCallsign();
    int layout = 0;
    for (const auto& [contest, columns] : contests) {
        SCOPED_TRACE(contest);
        Cabrillo::SetContest(QString::fromLatin1(contest));
        ASSERT_EQ(Cabrillo::GetCurrentCabrilloTemplate(), QString::number(layout++));
        bool ok = false;
        EXPECT_EQ(line(sampleQSO(), &ok),
                  QStringLiteral("QSO: 14025 CW 2024-11-02 2105 ") + QString::fromLatin1(columns) + "\r\n");
        EXPECT_TRUE(ok);
    }
    // An unsupported contest is no error for the line writer. It writes frequency, mode, date and
    // time and then ends the line.
    Cabrillo::SetContest(QStringLiteral("RDXC"));
    EXPECT_EQ(line(sampleQSO()), "QSO: 14025 CW 2024-11-02 2105 \r\n") << "no template: the common columns only";
}

// Up to 30 MHz the column holds kilohertz, above that the band's designator: 30 gives 30000, while
// 30.001 on 6M gives 50. PACC stays with kilohertz above 30 MHz as well. A band without a
// designator gives "?", and a frequency that is empty or no number gives 0.
TEST_F(CabrilloTest, FrequencyColumnInKilohertzOrBandDesignator) {
    struct Case {
        const char* contest;
        const char* freq;
        const char* band;
        const char* column;
    } cases[] = {
        {"CQ-WW-CW", "14.025", "20M", "14025"}, {"CQ-WW-CW", "30", "10M", "30000"},
        {"CQ-WW-CW", "30.001", "6M", "   50"}, {"CQ-WW-CW", "", "20M", "    0"},
        {"CQ-WW-CW", "abc", "20M", "    0"},   {"CQ-WW-CW", "50.1", "8M", "    ?"},
        {"CQ-WW-CW", "1.8305", "160M", " 1830"}, {"PACC", "50.1", "6M", "50100"},
        {"PACC", "144.2", "2M", "44200"},
    };
    Cabrillo::CaptureCabrilloCallsign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freq);
        Cabrillo::SetContest(QString::fromLatin1(c.contest));
        QSORecord qso = sampleQSO();
        qso[Item::Freq] = QString::fromLatin1(c.freq);
        qso[Item::Band] = QString::fromLatin1(c.band);
        // The column is five characters wide and follows the five of "QSO: ". 144.2 MHz is 144200
        // kHz, of which the last five digits stay; 1830.5 kHz comes out as 1830.
        EXPECT_EQ(line(qso).mid(5, 5), QString::fromLatin1(c.column));
    }
}

// One QSO is carried through all the blocks below, so each of them starts from the STX and SRX
// values the one before left.
TEST_F(CabrilloTest, SerialNumbersExchangesAndOmissions) {
    Cabrillo::CaptureCabrilloCallsign();
    QSORecord qso = sampleQSO();
    Cabrillo::SetContest(QStringLiteral("NAQP-CW"));
    // The first 30 characters are the common columns. Omitted serial numbers leave blanks behind,
    // so the columns after them do not move.
    EXPECT_EQ(line(qso).mid(30), "W1AW            HIRAM      CT  k1abc           Bob        CT \r\n");

    Cabrillo::SetContest(QStringLiteral("ARRL-SS-CW"));
    // 40000 is more than a signed 16-bit number can hold and is written as zero, as text is. 12345
    // fits and is written in full, although it is wider than the usual four places.
    for (const auto& [stx, column] : {std::pair{"", "0000"}, {"abc", "0000"}, {"40000", "0000"}, {"12345", "12345"}}) {
        qso[Item::STX] = QString::fromLatin1(stx);
        // Character 41 is where the serial number starts: 30 for the common columns and 11 for the
        // callsign column. The section call then reads up to the next blank.
        EXPECT_EQ(line(qso).mid(41).section(' ', 0, 0), QString::fromLatin1(column)) << stx;
    }

    Cabrillo::SetContest(QStringLiteral("CQ-WW-CW"));
    // Here the sent number loses its leading zeros, and a received exchange that is no number is
    // kept in capitals instead of turning into zero.
    qso[Item::STX] = QStringLiteral("007");
    qso[Item::SRX] = QStringLiteral("ma");
    EXPECT_EQ(line(qso).mid(30), "W1AW          599      7 k1abc         579     MA\r\n");

    Cabrillo::SetContest(QStringLiteral("EPC-PSK63"));
    // The digits after the prefix are filled up to five, so "epc123" becomes EPC00123; five digits
    // stay as they are.
    qso[Item::SRX] = QStringLiteral("epc123");
    EXPECT_TRUE(line(qso).endsWith(" EPC00123 \r\n"));
    qso[Item::SRX] = QStringLiteral("EPC12345");
    EXPECT_TRUE(line(qso).endsWith(" EPC12345 \r\n"));

    Cabrillo::SetContest(QStringLiteral("RSGB-IOTA"));
    Options::SetmyIOTA(QStringLiteral("eu-005"));
    // A reference of blanks counts as none and is written as six hyphens. The sent 007 fills four
    // places, and the received "EPC12345" left from above is no number, hence 0000.
    qso[Item::IOTA] = QStringLiteral("  ");
    EXPECT_EQ(line(qso).mid(30), "W1AW          599 0007 EU-005 k1abc         579 0000 ------\r\n");
}

// This template has a fixed place for the serial number and refuses one that does not fit, unlike
// ARRL-SS-CW, which lets 12345 widen the line. A refused line leaves nothing in the output, not
// even its beginning.
TEST_F(CabrilloTest, ALineThatCannotBeBuiltIsReportedAndNotWritten) {
    Cabrillo::CaptureCabrilloCallsign();
    Cabrillo::SetContest(QStringLiteral("CA-QSO-PARTY"));
    QSORecord qso = sampleQSO();
    qso[Item::STX] = QStringLiteral("7");
    EXPECT_EQ(line(qso).mid(30, 15), "W1AW          7");
    qso[Item::STX] = QStringLiteral("12345");
    bool ok = true;
    EXPECT_EQ(line(qso, &ok), QString());
    EXPECT_FALSE(ok);
    // Only the common columns had been joined when the number failed, so the kept entry ends after
    // the time.
    EXPECT_EQ(Cabrillo::CabrilloEntry(), "QSO: 14025 CW 2024-11-02 2105 ") << "the part built is kept for the log";

    // A number that fits is put back, so that the empty start time is the only possible cause of
    // the second failure.
    qso[Item::STX] = QStringLiteral("12");
    qso[Item::QSO_Begin] = QString();
    EXPECT_EQ(line(qso, &ok), QString());
    EXPECT_FALSE(ok) << "a QSO without a start time has no line";
}

TEST_F(CabrilloTest, AFileThatCannotBeWrittenIsSaid) {
    Cabrillo::CaptureCabrilloCallsign();
    Cabrillo::SetContest(QStringLiteral("CQ-WW-CW"));
    // A buffer opened for reading takes no output, so the stream fails on writing. Both writers
    // must pass that on as false, or a full disk would look like a finished log.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QTextStream out(&readOnly);
    EXPECT_FALSE(Cabrillo::ExportQSO(sampleQSO(), out));
    EXPECT_FALSE(Cabrillo::WriteExportTrailer(out));
}

// ---- Header and settings check

TEST_F(CabrilloTest, HeaderWritesOnlyTheSettingsGivenInItsCase) {
    testsupport::DialogScript dialogs;
    Options::SetCabrilloContestName(QStringLiteral("sac-cw"));
    Options::SetMyBandCategory(QStringLiteral("all"));
    // The off-time needs both ends: with the end empty no OFFTIME line is written, although the
    // begin is set.
    Options::SetmyOfftimeBegin(QStringLiteral(" 2024-11-02 2200 "));
    Options::SetmyOfftimeEnd(QString());
    // A score of blanks counts as not given and leaves out its line.
    Options::SetClaimedScore(QStringLiteral("   "));
    Options::SetmySoapBox(QStringLiteral("great fun"));
    // Each line of the address gets an ADDRESS tag of its own, and empty lines, including the one
    // after the last CR LF, are skipped. The address keeps its letter case, while the soapbox text
    // is turned into capitals.
    Options::SetmyAddress(QStringLiteral("225 Main St\r\n\r\nNewington\nct 06111\r\n"));
    Cabrillo::SetContest(QStringLiteral("SAC-CW"));
    const QString header = written([](QTextStream& out) { return Cabrillo::WriteExportHeader(out); });
    EXPECT_EQ(header, QStringLiteral("START-OF-LOG: 3.0\r\nCREATED-BY: VARNOKE ") + Common::Version().toUpper() +
                          "\r\nCONTEST: SAC-CW\r\nCALLSIGN: W1AW\r\nCATEGORY-BAND: ALL\r\nSOAPBOX: GREAT FUN\r\n"
                          "ADDRESS: 225 Main St\r\nADDRESS: Newington\r\nADDRESS: ct 06111\r\n");
    // Writing the header also captures the callsign, so a log that starts with its header needs no
    // separate capture.
    EXPECT_EQ(Cabrillo::CabrilloCallsign(), "W1AW");

    // Now both ends are given and the line appears, with the blanks around the begin trimmed. The
    // claimed score is not trimmed: its leading blank shows as a second one after the colon.
    Options::SetmyOfftimeEnd(QStringLiteral("2024-11-03 0400"));
    Options::SetClaimedScore(QStringLiteral(" 1234"));
    Options::SetmyCategory(QStringLiteral("single-op"));
    const QString more = written([](QTextStream& out) { return Cabrillo::WriteExportHeader(out); });
    EXPECT_TRUE(more.contains("\r\nCATEGORY: SINGLE-OP\r\nCATEGORY-BAND: ALL\r\n"));
    EXPECT_TRUE(more.contains("\r\nOFFTIME: 2024-11-02 2200 2024-11-03 0400\r\nCLAIMED-SCORE:  1234\r\n"));
}

// The location comes from the ARRL section, the state or the IOTA reference, depending on the
// contest, and SAC-CW has no such line at all.
TEST_F(CabrilloTest, LocationFollowsTheContest) {
    Options::SetmyARRLSection(QStringLiteral("ct"));
    Options::SetmyIOTA(QStringLiteral("eu-005"));
    const std::pair<const char*, const char*> cases[] = {
        {"CQ-WW-CW", "LOCATION: CT\r\n"},      {"CQ-VHF", "LOCATION: CT\r\n"},
        {"ARRL-10-GHZ", "LOCATION: CT\r\n"},   {"NEQP", "LOCATION: CT\r\n"},
        {"RSGB-IOTA", "LOCATION: EU-005\r\n"}, {"SAC-CW", nullptr},
    };
    for (const auto& [contest, location] : cases) {
        SCOPED_TRACE(contest);
        // The state is "ct" only for CQ-VHF. Elsewhere it is "xx", so a location wrongly taken
        // from the state would not pass as the section CT.
        Options::SetMyState(QString::fromLatin1(contest) == "CQ-VHF" ? "ct" : "xx");
        Cabrillo::SetContest(QString::fromLatin1(contest));
        const QString header = written([](QTextStream& out) { return Cabrillo::WriteExportHeader(out); });
        if (location)
            EXPECT_TRUE(header.contains("\r\nCALLSIGN: W1AW\r\n" + QString::fromLatin1(location))) << header.toStdString();
        else
            EXPECT_FALSE(header.contains("LOCATION"));
    }

    testsupport::DialogScript dialogs;
    // The answer has to be scripted before the header is written, because the message box comes up
    // during the writing.
    dialogs.answerMsgBox(platform::vbOK);
    Options::SetmyARRLSection(QString());
    Cabrillo::SetContest(QStringLiteral("CQ-WW-CW"));
    const QString header = written([](QTextStream& out) { return Cabrillo::WriteExportHeader(out); });
    // A missing location is reported once, but the header still carries its LOCATION line with
    // nothing after the tag.
    EXPECT_TRUE(header.contains("\r\nLOCATION: \r\n"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, "Missing contest setting: LOCATION");
    EXPECT_EQ(written([](QTextStream& out) { return Cabrillo::WriteExportTrailer(out); }), "END-OF-LOG:\r\n");
}

// Each case takes settings away and names what the message must list; null means that the contest
// does without them and no message may appear. ARRL-UHF-AUG, for instance, does not ask for the
// grid while ARRL-VHF-JUN does. For CQ-WW-RTTY the exchange must be two digits, a blank and a
// two-letter state once trimmed: "05 CT" passes, "5CT" and "05 CTX" do not.
TEST_F(CabrilloTest, SettingsCheckListsWhatTheContestNeeds) {
    struct Case {
        const char* contest;
        std::function<void()> setUp;
        const char* missing;
    } cases[] = {
        {"RSGB-IOTA", [] { Options::SetMyState(QString()); Options::SetMyGrid(QString()); }, nullptr},
        {"ARRL-UHF-AUG", [] { Options::SetMyGrid(QString()); }, nullptr},
        {"ARRL-VHF-JUN", [] { Options::SetMyGrid(QString()); }, "Location grid"},
        {"CA-QSO-PARTY", [] { Options::SetTxExchange(QString()); Options::SetmyARRLSection(QString()); },
         "Location ARRL section"},
        {"ARRL-DIGI", [] { Options::SetmyARRLSection(QString()); }, "Location ARRL section"},
        {"CQ-WW-RTTY", [] { Options::SetTxExchange(QStringLiteral(" 5CT ")); }, "TX Exchange"},
        {"CQ-WW-RTTY", [] { Options::SetTxExchange(QStringLiteral(" 05 CT ")); }, nullptr},
        {"CQ-WW-RTTY", [] { Options::SetTxExchange(QStringLiteral("05 CTX")); }, "TX Exchange"},
        {"NEQP", [] { Options::SetTxExchange(QStringLiteral("  ")); }, "TX Exchange"},
        {"NAQP-CW", [] { Options::SetmyFirstName(QString()); Options::SetMyState(QString()); },
         "Operator's first name, Location State/Province"},
        {"VOLTA-RTTY", [] { Options::SetmyCQZone(QString()); }, "Location CQ zone"},
        {"CQ-VHF", [] { Options::SetMyState(QString()); Options::SetMyGrid(QString()); },
         "Location State/Province, Location grid"},
        {"TMC-RTTY", [] { Options::SetMyGrid(QString()); }, "Location grid"},
        {"UKSMG", [] { Options::SetTxExchange(QString()); }, "TX Exchange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        // Called by hand to undo what the previous case removed. The contest name and section are
        // added after it and before the case's own step, which may clear them again.
        SetUp();
        Options::SetCabrilloContestName(QStringLiteral("X"));
        Options::SetmyARRLSection(QStringLiteral("CT"));
        c.setUp();
        testsupport::DialogScript dialogs;
        if (c.missing)
            dialogs.answerMsgBox(platform::vbOK);
        // The contest must be chosen before the check, since its template decides which settings
        // are needed.
        Cabrillo::SetContest(QString::fromLatin1(c.contest));
        Cabrillo::VerifyContestSettings();
        if (c.missing) {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].text, "Missing contest setting(s): " + QString::fromLatin1(c.missing));
        }
    }

    // The callsigns and the contest name are asked for whatever the contest. SAC-CW adds nothing
    // of its own here, although the section is empty as well.
    SetUp();
    Options::SetMyCallsign(QString());
    Options::SetOwnerCallsign(QString());
    Options::SetCabrilloContestName(QString());
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    Cabrillo::SetContest(QStringLiteral("SAC-CW"));
    Cabrillo::VerifyContestSettings();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, "Missing contest setting(s): station callsign, owner callsign, Contest Name");
}

// ---- A whole log

TEST_F(CabrilloTest, AContestLogFileIsWrittenByteForByte) {
    testsupport::TempDir tmp;
    Options::SetCabrilloContestName(QStringLiteral("CQ-WW-CW"));
    Options::SetmyARRLSection(QStringLiteral("ct"));
    Options::SetmyOperatorCategory(QStringLiteral("SINGLE-OP"));
    Options::SetmyFullName(QStringLiteral("Hiram Percy Maxim"));
    Cabrillo::SetContest(QStringLiteral("cq-ww-cw"));
    QSORecord first = sampleQSO();
    // Serial numbers with a leading zero lose it in this template, so 05 ends as a right-aligned
    // 5.
    first[Item::STX] = QStringLiteral("05");
    first[Item::SRX] = QStringLiteral("14");
    QSORecord second = first;
    // The umlaut takes one place in the call column but two bytes in the file, so the columns line
    // up by characters, not by bytes.
    second[Item::Call] = QStringLiteral("DL1ÄBC/P");
    second[Item::Freq] = QStringLiteral("7.0021");
    second[Item::Mode] = QStringLiteral("SSB");
    // The seconds are cut off, not rounded: 00:00:59 is written as 0000.
    second[Item::QSO_Begin] = QStringLiteral("2024-11-03 00:00:59");
    second[Item::RST_Sent] = QStringLiteral("59");
    second[Item::RST_Rcvd] = QStringLiteral("59");

    const QString path = tmp.file("contest.log");
    {
        QFile file(path);
        // Opened without the text flag, so the CR LF pairs reach the file as written on every
        // platform.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // At the end of the block the stream goes first and flushes into the file, which then
        // closes; only after that is the file opened again for reading.
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        // The header has to come first for more than its place in the file: it captures the
        // callsign that both QSO lines use.
        EXPECT_TRUE(Cabrillo::WriteExportHeader(out));
        EXPECT_TRUE(Cabrillo::ExportQSO(first, out));
        EXPECT_TRUE(Cabrillo::ExportQSO(second, out));
        EXPECT_TRUE(Cabrillo::WriteExportTrailer(out));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The version is asked for at run time, so the expected bytes hold across releases. The
    // literal is split after \x84 because the B and C that follow would otherwise be read as
    // further hexadecimal digits.
    const QByteArray expected = QByteArray("START-OF-LOG: 3.0\r\nCREATED-BY: VARNOKE ") +
                                Common::Version().toUpper().toUtf8() +
                                "\r\nCONTEST: CQ-WW-CW\r\nCALLSIGN: W1AW\r\nLOCATION: CT\r\n"
                                "CATEGORY-OPERATOR: SINGLE-OP\r\nNAME: HIRAM PERCY MAXIM\r\n"
                                "QSO: 14025 CW 2024-11-02 2105 W1AW          599      5 k1abc         579     14\r\n"
                                "QSO:  7002 PH 2024-11-03 0000 W1AW          59       5 DL1\xC3\x84" "BC/P      59      14\r\n"
                                "END-OF-LOG:\r\n";
    EXPECT_EQ(file.readAll(), expected);
}
