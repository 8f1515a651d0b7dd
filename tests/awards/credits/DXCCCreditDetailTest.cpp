// A downloaded credit's detail page read into its values, and the values
// matched with the log's stored credits: by key, by content, renumbered with
// the linked QSO, corrected or added.
#include "../ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditDetail.h"
#include "logdb/Items.h"
#include "logdb/schema/ProgressTables.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "support/TempDir.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CorvelModule::DXCCCreditValues;

// gtest prints a std::string as readable text when a check fails, so the single values are
// compared in this form.
std::string s(const QString& text) { return text.toStdString(); }

// Keeps every line a credit operation writes.
struct detailLines final : CorvelModule::DXCCCreditRun {
    // Lines are kept in the order they are reported, and the tests compare the whole list, so an
    // extra, missing or reordered line fails them.
    void ReportLine(const QString& line) override { lines << line; }
    QStringList lines;
};

// A detail page as the site lays it out: one table row per item given, in
// the order given, each a line of its own joined without separators.
QString detailPage(std::initializer_list<std::pair<const char*, const char*>> items) {
    // The markup between name and value matters: the reader has to find a value behind its marker,
    // and the broken pages below repeat the same markup by hand and stop before the closing tag.
    QString page = QStringLiteral("<HTML><BODY><TABLE>");
    for (const auto& [name, value] : items)
        page += QStringLiteral("<TR><TD><B>%1</B></TD><TD>&nbsp;</TD><TD>%2</TD></TR>")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(value));
    return page + QStringLiteral("</TABLE></BODY></HTML>");
}

// ---- Reading the values -------------------------------------------------

struct detailReadCase {
    const char* what;
    // Either 'C' for a card credit or 'L' for a LoTW credit. It is passed as the kind and also
    // ends the key, so 'C' gives the key "7C" seen in the notes.
    char kind;
    QString page;
    const char* note; // nullptr: read without a note
    // Looked at only when note is null; the error cases leave it at its defaults.
    DXCCCreditValues want{};
};

// The arguments follow the member order of DXCCCreditValues, with mode before band. detailStored
// below has band before mode, so the two lists can't be copied into each other.
DXCCCreditValues detailValues(const char* call, const char* code, const char* date, const char* mode,
                              const char* band, double mhz = 0.0) {
    // A frequency of 0 stands for "none given": hasFrequency is derived from it, so 14.025 sets
    // the flag and the default 0.0 leaves it clear.
    return {QString::fromLatin1(call), QString::fromLatin1(code), QString::fromLatin1(date), QString::fromLatin1(mode),
            QString::fromLatin1(band), mhz, mhz != 0.0};
}

// Runs one table of pages through ReadDXCCCreditValues. A case either expects success, no lines
// and the wanted values, or failure and exactly one note.
TEST(DXCCCreditDetailReadTest, PagesGiveTheirValuesOrANote) {
    // A complete page that varies only in band and frequency, the two values whose text is
    // normalised: "20" becomes "20M", while "70CM" and "20m" keep their own unit and case.
    const auto full = [](const char* band, const char* freq) {
        return detailPage({{"Worked", "K1ABC"},
                           {"DXCC", "UNITED STATES OF AMERICA (291)"},
                           {"Date", "2020-01-02"},
                           {"Mode", "CW"},
                           {"Band", band},
                           {"Frequency", freq}});
    };
    // The entity code is the first whole number in parentheses: "UNITED STATES (NOT KH6) (291)"
    // passes over the remark and gives 291. "CANADA (EAST)" runs out of parentheses and is
    // reported as no country, whereas "CANADA (EAST) (1" fails on the missing closing one. A mode
    // such as "DATA (FT8)" is reduced to the part in parentheses, FT8. Date, mode, band and
    // frequency may be missing altogether, but once their marker is there the value must be
    // terminated.
    const std::vector<detailReadCase> cases = {
        {"a card page", 'C', full("20", "14.025"), nullptr, detailValues("K1ABC", "291", "2020-01-02", "CW", "20M", 14.025)},
        {"70CM and 20m stay", 'C', full("70CM", "432.1"), nullptr,
         detailValues("K1ABC", "291", "2020-01-02", "CW", "70CM", 432.1)},
        {"20m", 'C', full(" 20m ", "0"), nullptr, detailValues("K1ABC", "291", "2020-01-02", "CW", "20m")},
        {"frequency 0 or garbage is none", 'C', full("40", "abc"), nullptr,
         detailValues("K1ABC", "291", "2020-01-02", "CW", "40M")},
        {"a blank band is none", 'C', full("   ", "7.01"), nullptr,
         detailValues("K1ABC", "291", "2020-01-02", "CW", "", 7.01)},
        {"a LoTW credit reads Date/Time, not Date", 'L',
         detailPage({{"Worked", "JA1AA"},
                     {"DXCC", "JAPAN (339)"},
                     {"Date", "1999-09-09"},
                     {"Date/Time", "2021-03-04 05:06:07"},
                     {"Mode", "DATA (FT8)"},
                     {"Band", "15M"}}),
         nullptr, detailValues("JA1AA", "339", "2021-03-04 05:06:07", "FT8", "15M")},
        {"a card credit without a Date marker has no date", 'C',
         detailPage({{"Worked", "JA1AA"}, {"DXCC", "JAPAN (339)"}, {"Date/Time", "2021-03-04"}, {"Mode", "CW"}}),
         nullptr, detailValues("JA1AA", "339", "", "CW", "")},
        {"a remark in parentheses before the code", 'C',
         detailPage({{"Worked", "W1AW"}, {"DXCC", "UNITED STATES (NOT KH6) (291)"}}), nullptr,
         detailValues("W1AW", "291", "", "", "")},
        {"UNKNOWN in any case is empty", 'C',
         detailPage({{"Worked", "unknown"},
                     {"DXCC", "CANADA (1)"},
                     {"Date", "UNKNOWN"},
                     {"Mode", " Unknown "},
                     {"Band", "UNKNOWN"}}),
         nullptr, detailValues("", "1", "", "", "")},
        {"no Worked marker", 'C', detailPage({{"DXCC", "CANADA (1)"}}), "Error: no callsign specified for card# 7C"},
        {"no Worked terminator", 'C', QStringLiteral("<B>Worked</B></TD><TD>&nbsp;</TD><TD>K1ABC"),
         "Error: no callsign terminator specified for card# 7C"},
        {"a value holds at least one character", 'C',
         QStringLiteral("<B>Worked</B></TD><TD>&nbsp;</TD><TD></TD>"),
         "Error: no callsign terminator specified for card# 7C"},
        {"DXCC is sought after the callsign", 'C',
         detailPage({{"DXCC", "CANADA (1)"}, {"Worked", "VE3AA"}}), "Error: no country specified for card# 7C"},
        {"no country terminator", 'C',
         detailPage({{"Worked", "VE3AA"}}) + QStringLiteral("<B>DXCC</B></TD><TD>&nbsp;</TD><TD>CANADA (1)"),
         "Error: no country terminator specified for card# 7C"},
        {"no code", 'C', detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA"}}),
         "Error: no country code specified for card# 7C"},
        {"no code terminator", 'C', detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA (1"}}),
         "Error: no country code terminator specified for card# 7C"},
        {"no whole number in parentheses", 'C', detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA (EAST)"}}),
         "Error: no country specified for card# 7C"},
        {"a later parenthesis left open", 'C', detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA (EAST) (1"}}),
         "Error: no country terminator specified for card# 7C"},
        {"no date terminator", 'C',
         detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA (1)"}}) +
             QStringLiteral("<B>Date</B></TD><TD>&nbsp;</TD><TD>2020"),
         "Error: no date terminator specified for card# 7C 7C"},
        {"mode without its closing parenthesis", 'C',
         detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA (1)"}, {"Mode", "DATA (RTTY"}}),
         "Error: no mode closing parenthesis specified for card# 7C 7C"},
        {"no band terminator", 'C',
         detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA (1)"}}) +
             QStringLiteral("<B>Band</B></TD><TD>&nbsp;</TD><TD>20M"),
         "Error: no band terminator specified for card# 7C 7C"},
        {"no frequency terminator", 'C',
         detailPage({{"Worked", "VE3AA"}, {"DXCC", "CANADA (1)"}}) +
             QStringLiteral("<B>Frequency</B></TD><TD>&nbsp;</TD><TD>14.0"),
         "Error: no frequency terminator specified for card# 7C 7C"},
        // Mode, Band and Frequency are sought from the last value read on:
        // a Mode row above the DXCC row is not seen.
        {"mode before the entity is not read", 'C',
         detailPage({{"Mode", "SSB"}, {"Worked", "VE3AA"}, {"DXCC", "CANADA (1)"}, {"Band", "40"}}), nullptr,
         detailValues("VE3AA", "1", "", "", "40M")},
    };
    // Numbers on the pages are read the same whatever the operator's locale.
    const QLocale before;
    // German writes the decimal separator as a comma and uses the point for grouping, so a read
    // that followed the default locale would not turn "14.025" into 14.025.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const detailReadCase& c : cases) {
        // Adds the case's description to any failure inside the loop, since all cases share the
        // same check lines.
        SCOPED_TRACE(c.what);
        // A new run and new values for each case, so that lines or values left by one page can't
        // satisfy the checks of the next.
        detailLines run;
        DXCCCreditValues got;
        const bool ok = CorvelModule::ReadDXCCCreditValues(QStringLiteral("7") + QLatin1Char(c.kind),
                                                           QLatin1Char(c.kind), c.page, got, run);
        // A page that can't be read must return false and report one line. Joining with '|' makes
        // a second line show up as a mismatch. The values are not compared, so nothing is promised
        // about what a failed read leaves in them.
        if (c.note) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(s(run.lines.join(QLatin1Char('|'))), c.note);
            continue;
        }
        EXPECT_TRUE(ok);
        EXPECT_TRUE(run.lines.isEmpty()) << s(run.lines.join(QLatin1Char('|')));
        EXPECT_EQ(s(got.callsign), s(c.want.callsign));
        EXPECT_EQ(s(got.entityCode), s(c.want.entityCode));
        EXPECT_EQ(s(got.date), s(c.want.date));
        EXPECT_EQ(s(got.mode), s(c.want.mode));
        EXPECT_EQ(s(got.band), s(c.want.band));
        // The flag is checked apart from the number, because a page with "0" or "abc" and a page
        // without a Frequency row must all come out as having no frequency.
        EXPECT_EQ(got.hasFrequency, c.want.hasFrequency);
        EXPECT_DOUBLE_EQ(got.frequency, c.want.frequency);
    }
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow. The loop uses EXPECT rather than ASSERT, so a failed check still reaches this line.
    QLocale::setDefault(before);
}

// ---- Matching and storing -----------------------------------------------

// A stored credit's fields; the link fields empty unless given.
struct detailStored {
    const char* number;
    // The defaults from here to the mode equal the content of kDetailK1ABC, so store({"100C"})
    // gives a credit that matches it by content under another number.
    const char* call = "K1ABC";
    const char* code = "291";
    const char* date = "2020-01-02";
    const char* band = "20M";
    const char* mode = "CW";
    double freq = 14.0;
    // "Y" marks a duplicate credit, which is renumbered without touching its QSO.
    const char* dup = "N";
    // Any value but 0 makes store() fill the logged call, time, band and mode as well.
    // Initialisation is by position, so giving it means giving all the fields before it.
    int linkStatus = 0;
};

// Each test gets its own log in a temporary directory, with an empty credit table and a small band
// table. The tally, the changed flag and the set of stored keys last across the calls of match(),
// so the calls of one test act as one download run.
class DXCCCreditDetailMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Code 339 is left out on purpose of the checks: a credit with it gets an empty prefix,
        // which is why a label below reads "-20M-CW".
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("credits.mdb")),
                                          {{"291", "K"}, {"1", "VE"}, {"110", "KH6"}});
        CorvelModule::CreateDXCCCreditTable(db);
        // The matching code works on this shared recordset, which is why match() passes none. The
        // table has to exist before it can be opened.
        CorvelModule::DXCCCreditBase() = db.openRecordset(QStringLiteral("DXCCCredit"), dao::RecordsetType::Dynaset);
        const QString bands = dir.file(QStringLiteral("Bands.txt"));
        // Each line is name, lower edge, upper edge in MHz. The lower edges matter here: a 20M
        // credit without a frequency is stored with 14, a 40M one with 7.
        testsupport::writeFile(bands, "40M,7,7.3\n20M,14,14.35\n");
        CorvelModule::LoadBandTable(bands);
    }
    void TearDown() override {
        // The credit recordset and the band table are shared state outside the fixture. The
        // recordset is closed before the log it reads from, and the bands are reset so that they
        // don't reach other tests.
        CorvelModule::CloseDXCCCreditRecordset();
        CorvelModule::ResetBandTableState();
        testsupport::closeProgressLog();
    }

    // Writes a credit directly to the table, past the matching code, as if an earlier run had left
    // it there.
    void store(const detailStored& c) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        rs.addNew();
        const bool linked = c.linkStatus != 0;
        // The prefix is looked up from the code as the matching code would have stored it, so a
        // later difference in prefix comes from the match and not from the setup.
        const std::vector<std::pair<const char*, QString>> texts = {
            {"Call", QString::fromLatin1(c.call)},
            {"Prefix", CorvelModule::GetDXCCPrefix(QString::fromLatin1(c.code))},
            {"CountryCode", QString::fromLatin1(c.code)},
            {"Date", QString::fromLatin1(c.date)},
            {"Band", QString::fromLatin1(c.band)},
            {"Mode", QString::fromLatin1(c.mode)},
            {"ARRLQSONumber", QString::fromLatin1(c.number)},
            {"LoggedCallsign", linked ? QString::fromLatin1(c.call) : QString()},
            {"LoggedDateTime", linked ? QStringLiteral("2020-01-02 10:00:00") : QString()},
            {"Dup", QString::fromLatin1(c.dup)},
            {"LoggedBand", linked ? QString::fromLatin1(c.band) : QString()},
            {"LoggedMode", linked ? QString::fromLatin1(c.mode) : QString()}};
        for (const auto& [name, value] : texts)
            rs.setValue(QString::fromLatin1(name), value);
        // Frequency and link status are numbers, so they are set apart from the list of texts
        // above.
        rs.setValue(QStringLiteral("Freq"), c.freq);
        rs.setValue(QStringLiteral("LinkStatus"), c.linkStatus);
        rs.update();
        rs.close();
        // The row was added through another recordset. A dynaset's set of rows is fixed when it is
        // opened, so without the requery the shared one would not find the new credit.
        CorvelModule::DXCCCreditBase().requery();
    }

    // A QSO is tied to a credit by holding its number; an empty number stands for a QSO without a
    // credit.
    void addQSO(const char* call, const char* creditNumber) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(CorvelModule::QSOFieldName(Item::Call), QString::fromLatin1(call));
        rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber), QString::fromLatin1(creditNumber));
        rs.update();
        rs.close();
    }

    // The credit numbers held by the QSOs, in table order.
    QStringList qsoCreditNumbers() {
        QStringList numbers;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext())
            numbers << rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber)).toString();
        return numbers;
    }

    // Every stored credit as "number call code date band freq mode dup link
    // logged-call", in table order.
    QStringList rows() {
        QStringList out;
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (const char* name : {"ARRLQSONumber", "Call", "Prefix", "CountryCode", "Date", "Band"})
                f << rs.value(QString::fromLatin1(name)).toString();
            // Printed in short form, so 14.0 reads "14" and 7.155 stays "7.155"; an empty
            // frequency would read "0". Empty texts leave their separators: a credit without date,
            // band and mode gives "110   0  N 0 ", ending in a blank because no call is linked.
            f << QString::number(rs.value(QStringLiteral("Freq")).toDouble());
            for (const char* name : {"Mode", "Dup", "LinkStatus", "LoggedCallsign"})
                f << rs.value(QString::fromLatin1(name)).toString();
            out << f.join(QLatin1Char(' '));
        }
        return out;
    }

    // The kind is the last character of the key: "11L" is matched as a LoTW credit, "10C" as a
    // card credit.
    void match(const char* key, const DXCCCreditValues& v) {
        const QString k = QString::fromLatin1(key);
        CorvelModule::MatchDXCCCredit(k, k.back(), v, tally, logChanged, storedThisRun, run);
    }

    // Declared before the database so that it is destroyed after it; members go in reverse order,
    // and the directory holds the database's file.
    testsupport::TempDir dir;
    dao::Database db;
    detailLines run;
    CorvelModule::DXCCCreditDownloadTally tally;
    bool logChanged = false;
    // Keys stored in the current run. A credit whose key is in here is not renumbered by a later
    // download of the same content.
    QSet<QString> storedThisRun;
};

// Has no frequency, so a new credit made from it takes the lower edge of 20M, 14.
const DXCCCreditValues kDetailK1ABC = detailValues("K1ABC", "291", "2020-01-02", "CW", "20M");

// Four credits that match nothing. 10C gets 14 from its band, 11L keeps its own 7.155, and 12C has
// no band and so ends at 0. 13C differs from 10C in the date alone, which is enough to make it
// new; its "20m" still finds the band, but is stored as written.
TEST_F(DXCCCreditDetailMatchTest, NewCreditsAreAddedWithTheirPrefixAndTheBandsFrequency) {
    match("10C", kDetailK1ABC);
    match("11L", detailValues("O'BRIEN", "1", "2021-05-06 07:08:09", "SSB", "40M", 7.155));
    match("12C", detailValues("KH6AA", "110", "", "", ""));
    match("13C", detailValues("K1ABC", "291", "2020-01-03", "CW", "20m"));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("10C K1ABC K 291 2020-01-02 20M 14 CW N 0 "),
                                   QStringLiteral("11L O'BRIEN VE 1 2021-05-06 07:08:09 40M 7.155 SSB N 0 "),
                                   QStringLiteral("12C KH6AA KH6 110   0  N 0 "),
                                   QStringLiteral("13C K1ABC K 291 2020-01-03 20m 14 CW N 0 ")}));
    EXPECT_EQ(run.lines, QStringList({QStringLiteral("New Card credit for K on 20M in CW (K1ABC on 2020-01-02)"),
                                      QStringLiteral("New LotW credit for VE on 40M in SSB (O'BRIEN on 2021-05-06 07:08:09)"),
                                      QStringLiteral("New Card credit for KH6 on  in  (KH6AA on )"),
                                      QStringLiteral("New Card credit for K on 20m in CW (K1ABC on 2020-01-03)")}));
    EXPECT_EQ(tally.added, 4);
    EXPECT_EQ(tally.newCard, 3);
    EXPECT_EQ(tally.newLotw, 1);
    // One check for three counters: a sum of 0 means that none of them moved.
    EXPECT_EQ(tally.exact + tally.updated + tally.multiple, 0);
    // The flag speaks of the QSOs, not of the credit table: four credits were added and it is
    // still false.
    EXPECT_FALSE(logChanged);
    EXPECT_EQ(storedThisRun, QSet<QString>({QStringLiteral("10C"), QStringLiteral("11L"), QStringLiteral("12C"),
                                            QStringLiteral("13C")}));
}

TEST_F(DXCCCreditDetailMatchTest, AKeyMatchIsExactOrCorrectsTheContentAndKeepsTheLink) {
    store({"100C"});
    // Linked, and with an entity that has no known prefix, so both the "linked" wording and the
    // empty prefix show in the reported lines.
    store({"200C", "JA1AA", "339", "2019-01-01", "20M", "CW", 14.0, "N", 2});
    store({"300C", "VE3AA", "1", "2018-01-01", "40M", "SSB", 7.0});
    addQSO("JA1AA", "200C");

    // Unchanged but for letter case and the frequency: nothing is written.
    match("100C", detailValues("k1abc", "291", "2020-01-02", "cw", "20m", 14.025));
    // A linked credit on another band and entity: the frequency follows the
    // band, the prefix the entity, and the link stays.
    match("200C", detailValues("JA1AA", "291", "2019-01-01", "CW", "40M", 7.01));
    // A changed band without a frequency takes the band's lower edge.
    match("300C", detailValues("VE3AA", "1", "2018-01-01", "SSB", "20M"));

    EXPECT_EQ(rows(), QStringList({QStringLiteral("100C K1ABC K 291 2020-01-02 20M 14 CW N 0 "),
                                   QStringLiteral("200C JA1AA K 291 2019-01-01 40M 7.01 CW N 2 JA1AA"),
                                   QStringLiteral("300C VE3AA VE 1 2018-01-01 20M 14 SSB N 0 ")}));
    // One line per changed field. The label is made from the content before the correction: both
    // lines for 200C say "-20M-CW", though the entity now has the prefix K and the band is 40M.
    // The frequency and prefix that follow are not reported.
    EXPECT_EQ(run.lines,
              QStringList({QStringLiteral("change in linked credit -20M-CW: CountryCode changed from 339 to 291"),
                           QStringLiteral("change in linked credit -20M-CW: Band changed from 20M to 40M"),
                           QStringLiteral("change in credit VE-40M-SSB: Band changed from 40M to 20M")}));
    EXPECT_EQ(tally.exact, 1);
    EXPECT_EQ(tally.updated, 2);
    // Counts credits, not fields: 200C changed in two fields and counts once, 300C once, which
    // gives 2.
    EXPECT_EQ(tally.contentUpdated, 2);
    EXPECT_EQ(tally.numberUpdated, 0);
    EXPECT_EQ(tally.added, 0);
    EXPECT_FALSE(logChanged);
    // The key did not change, so the QSO's number still names the right credit and the log needs
    // no write.
    EXPECT_EQ(qsoCreditNumbers(), QStringList({QStringLiteral("200C")}));
}

// No credit has the key 555L, so the match falls back to content. The apostrophe in the call has
// to survive the search for the credit and for its QSO.
TEST_F(DXCCCreditDetailMatchTest, AContentMatchTakesTheNewKeyAndItsFirstLinkedQSOFollows) {
    store({"100C", "O'BRIEN", "1", "2020-01-02", "20M", "CW", 14.0, "N", 1});
    // Comes first in the table and holds no number, so a search that took just any QSO would
    // change this one.
    addQSO("W1AW", "");
    addQSO("O'BRIEN", "100C");
    addQSO("O'BRIEN", "100C");

    match("555L", detailValues("O'BRIEN", "1", "2020-01-02", "CW", "20M"));

    EXPECT_EQ(rows(), QStringList({QStringLiteral("555L O'BRIEN VE 1 2020-01-02 20M 14 CW N 1 O'BRIEN")}));
    EXPECT_EQ(run.lines, QStringList({QStringLiteral("Credit# updated from 100C to 555L")}));
    // Of the two QSOs holding 100C the first in table order gets the new number, and the second
    // keeps the old one.
    EXPECT_EQ(qsoCreditNumbers(), QStringList({QString(), QStringLiteral("555L"), QStringLiteral("100C")}));
    EXPECT_TRUE(logChanged);
    EXPECT_EQ(tally.updated, 1);
    EXPECT_EQ(tally.numberUpdated, 1);
    EXPECT_EQ(tally.contentUpdated, 0);
}

TEST_F(DXCCCreditDetailMatchTest, ADuplicateTakesTheKeyAloneAndSeveralMatchesAddANewCredit) {
    // The same content as kDetailK1ABC but marked as a duplicate, with a QSO that holds its number
    // to show that the QSO is left alone.
    store({"100C", "K1ABC", "291", "2020-01-02", "20M", "CW", 14.0, "Y"});
    addQSO("K1ABC", "100C");
    store({"300C", "VE3AA", "1", "2018-01-01", "40M", "SSB", 7.0});
    store({"301C", "VE3AA", "1", "2018-01-01", "40M", "SSB", 7.0});

    match("200C", kDetailK1ABC);
    // Fits 300C and 301C equally well, so neither is renumbered: the ambiguity is reported and the
    // credit is added under its own key.
    match("400C", detailValues("VE3AA", "1", "2018-01-01", "SSB", "40M"));

    EXPECT_EQ(rows(), QStringList({QStringLiteral("200C K1ABC K 291 2020-01-02 20M 14 CW Y 0 "),
                                   QStringLiteral("300C VE3AA VE 1 2018-01-01 40M 7 SSB N 0 "),
                                   QStringLiteral("301C VE3AA VE 1 2018-01-01 40M 7 SSB N 0 "),
                                   QStringLiteral("400C VE3AA VE 1 2018-01-01 40M 7 SSB N 0 ")}));
    EXPECT_EQ(run.lines,
              QStringList({QStringLiteral("Credit# updated from 100C to 200C (duplicate credit)"),
                           QStringLiteral("Downloaded Credit # 400C(VE3AA at 2018-01-01 on 40M in SSB) matches "
                                          "multiple existing non-duplicate credits"),
                           QStringLiteral("New Card credit for VE on 40M in SSB (VE3AA on 2018-01-01)")}));
    EXPECT_EQ(qsoCreditNumbers(), QStringList({QStringLiteral("100C")})) << "a duplicate's QSO is not touched";
    EXPECT_FALSE(logChanged);
    // 400C counts both as a multiple match and as an added credit; the renumbered duplicate counts
    // under numberUpdated.
    EXPECT_EQ(tally.multiple, 1);
    EXPECT_EQ(tally.added, 1);
    EXPECT_EQ(tally.numberUpdated, 1);
}

TEST_F(DXCCCreditDetailMatchTest, TwoIdenticalCreditsStayTwoRowsRunAfterRun) {
    // An older credit of the same content takes the first key; the second
    // downloaded credit does not take it away again.
    store({"100C"});
    // The stored credit has link status 0, yet its QSO follows to 1C: it is found by the number it
    // holds, not by the credit's link status.
    addQSO("K1ABC", "100C");
    match("1C", kDetailK1ABC);
    // By now 100C has become 1C, with the same content. Its key is in storedThisRun, so it is
    // passed over and 2C is added. Without that set the single row would be renumbered again and
    // 1C would be lost.
    match("2C", kDetailK1ABC);
    EXPECT_EQ(rows(), QStringList({QStringLiteral("1C K1ABC K 291 2020-01-02 20M 14 CW N 0 "),
                                   QStringLiteral("2C K1ABC K 291 2020-01-02 20M 14 CW N 0 ")}));
    EXPECT_EQ(qsoCreditNumbers(), QStringList({QStringLiteral("1C")}));
    EXPECT_EQ(tally.numberUpdated, 1);
    EXPECT_EQ(tally.added, 1);

    // The next run finds both by their keys and changes nothing.
    run.lines.clear();
    // Resets everything that belongs to one run, so the calls below act as a fresh download over
    // the table left by the first.
    tally = {};
    logChanged = false;
    storedThisRun.clear();
    // Both rows have the same content, so this also shows that the key is tried before the
    // content; a content match would find two candidates.
    match("1C", kDetailK1ABC);
    match("2C", kDetailK1ABC);
    EXPECT_EQ(tally.exact, 2);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(run.lines.isEmpty());
    EXPECT_FALSE(logChanged);
}

TEST_F(DXCCCreditDetailMatchTest, AFailingStoreThrowsAndLeavesTheTableAsItWas) {
    store({"100C"});
    // Longer than the Call field holds.
    EXPECT_ANY_THROW(match("5C", detailValues("K1ABC/VERYLONGSUFFIX", "291", "2020-01-02", "CW", "20M")));
    // The begun record must be dropped. The recordset is shared, and one left in the middle of an
    // edit would carry over into the next credit.
    EXPECT_EQ(CorvelModule::DXCCCreditBase().editMode(), dao::EditMode::None);
    // A key counts as stored only after the store succeeded.
    EXPECT_FALSE(storedThisRun.contains(QStringLiteral("5C")));
    match("6C", kDetailK1ABC); // the dynaset still serves: found by content
    // One row: 100C renumbered to 6C, and nothing left of 5C.
    EXPECT_EQ(rows(), QStringList({QStringLiteral("6C K1ABC K 291 2020-01-02 20M 14 CW N 0 ")}));
}

TEST_F(DXCCCreditDetailMatchTest, CreditChangeComparesWithoutCaseAndRefusesAnUnknownField) {
    store({"100C"});
    dao::Recordset& credits = CorvelModule::DXCCCreditBase();
    // CreditChange compares with the current record of the shared recordset, so there has to be
    // one.
    credits.moveFirst();
    EXPECT_FALSE(CorvelModule::CreditChange(0, QStringLiteral("k1abc"), QStringLiteral("x"), run));
    // Field 6 is the mode, CW in this credit, so the change is reported under the given label.
    // Field 0 above is the call, equal but for its case, and gives neither true nor a line.
    EXPECT_TRUE(CorvelModule::CreditChange(6, QStringLiteral("SSB"), QStringLiteral("label"), run));
    // 14 and -1 name no field that can be compared: the answer is false and no line is written,
    // rather than an error.
    EXPECT_FALSE(CorvelModule::CreditChange(14, QStringLiteral("SSB"), QStringLiteral("label"), run));
    EXPECT_FALSE(CorvelModule::CreditChange(-1, QStringLiteral("SSB"), QStringLiteral("label"), run));
    EXPECT_EQ(run.lines, QStringList({QStringLiteral("label: Mode changed from CW to SSB")}));
    // The call reports the change to SSB but does not store it; writing the new value is left to
    // the caller.
    EXPECT_EQ(rows(), QStringList({QStringLiteral("100C K1ABC K 291 2020-01-02 20M 14 CW N 0 ")}));
}

} // namespace
