// The award account's status page as the DXCC verification reads it, the
// entity file that names its rows, and the cells of the log's progress that
// disagree with the table.
#include "reports/credits/DXCCVerificationPage.h"

#include "reference/ReferenceFiles.h"
#include "support/FakeLotwStatus.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace DXCCVerification;

// Brings the page into the form the reader takes: the lines are split at CR LF and joined again
// without separators, with the blank ones dropped.
QString verifyText(const testsupport::LotwStatusPage& page) {
    return JoinPageLines(QString::fromUtf8(page.html()).split(QStringLiteral("\r\n")));
}

// The sound page the other tests start from: two callsigns and two entities. They take a copy and
// damage one thing in it.
testsupport::LotwStatusPage verifyPage() {
    testsupport::LotwStatusPage page;
    page.callsigns = {QStringLiteral("K9XYZ"), QStringLiteral("K9XYZ/4")};
    // Sixteen marks, one for each cell from index 3 on: here Mixed, CW and the last cell, 2m, hold
    // a credit, in both capital and small letters.
    page.rows = {{QStringLiteral("Canada"), testsupport::lotwMarks("X.x._..........X")},
                 {QStringLiteral("SPAIN"), testsupport::lotwMarks("................")}};
    return page;
}

// An empty failure means the whole page was read; the record's name, the account lines and the
// rows are then compared one by one.
TEST(DXCCVerificationPage, TheTableRowsAndTheAccountAreRead) {
    const StatusPage page = ReadStatusPage(verifyText(verifyPage()));
    EXPECT_EQ(page.failure, QString());
    EXPECT_EQ(page.recordName, QStringLiteral("K9XYZ - Pat Sample"));
    QStringList info;
    for (const InfoLine& line : page.info)
        info << line.text;
    EXPECT_EQ(info, (QStringList{"This account includes credits for the following:", " - K9XYZ", " - K9XYZ/4", "",
                                 "This account is linked with the DXCC record for K9XYZ - Pat Sample"}));
    ASSERT_EQ(page.rows.size(), 2);
    const RowCells& canada = page.rows[0].cells;
    EXPECT_EQ(page.rows[0].name(), QStringLiteral("Canada"));
    EXPECT_EQ(canada[0], QStringLiteral("1"));
    // Mixed "X", Phone "&nbsp;", CW "x", Digital "&nbsp;", the unused cell
    // empty, 160m-6m none, 2m "X".
    const QStringList expected = {"V", "", "V", "", "", "", "", "", "", "", "", "", "", "", "", "V"};
    // The first three cells come before the marks, so mark i is cell i + 3: the small x of mark 2
    // is cell 5, the last mark cell 18. Both X and x are read as "V", the other marks as empty.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(canada[static_cast<size_t>(i + 3)], expected[i]) << "cell " << i + 3;
    EXPECT_EQ(page.rows[1].name(), QStringLiteral("SPAIN"));
}

// The account texts are optional: without them the reader puts a "?" and a single notice in their
// place and still reads the table.
TEST(DXCCVerificationPage, APageWithoutTheAccountTextsStillHasItsTable) {
    testsupport::LotwStatusPage source = verifyPage();
    source.callsigns.clear();
    source.record.clear();
    const StatusPage page = ReadStatusPage(verifyText(source));
    EXPECT_EQ(page.failure, QString());
    EXPECT_EQ(page.recordName, QStringLiteral("?"));
    ASSERT_EQ(page.info.size(), 1);
    EXPECT_EQ(page.info[0].text, QStringLiteral("Downloaded DXCC Credit information specifies no station callsigns"));
    EXPECT_EQ(page.rows.size(), 2);
}

// Each damaged page ends the reading with its message, and no row of it is
// handed on.
TEST(DXCCVerificationPage, ADamagedPageEndsWithItsMessage) {
    // The messages share these beginnings, so each case below spells out only what sets it apart.
    const QString info = QStringLiteral("Downloaded DXCC Credit information");
    const QString table = info + QStringLiteral("'s DXCC Award Credit Report table");
    const QString good = verifyText(verifyPage());
    // Works on a copy, so the good page stays whole for the next case. A text that is not found
    // leaves the page undamaged, and its case then fails because no message comes back.
    auto replaced = [&](const char* from, const char* to) {
        QString t = good;
        return t.replace(QLatin1String(from), QLatin1String(to));
    };
    // A table inside the status table ends before the caption; the credit
    // report table's own end is missing.
    QString unterminated = replaced("cellspacing=\"0\">", "cellspacing=\"0\"><TR><TD><TABLE ><TR><TD>menu</TD></TR></TABLE></TD></TR>");
    // Cuts the page at its last table end. The nested table put in above keeps its own end, so the
    // reader must not take that one for the end of the credit table.
    unterminated.truncate(unterminated.lastIndexOf(QStringLiteral("</TABLE>")));
    testsupport::LotwStatusPage empty = verifyPage();
    empty.rows.clear();
    // Each case pairs a damaged page with the exact message it must give. The last one adds a cell
    // to a full row, which makes 20 where 19 are allowed.
    const std::pair<QString, QString> cases[] = {
        {replaced("<TD>x</TD>", "<TD>-</TD>"), table + QStringLiteral(" contains an unexpected statuscode: -")},
        // The row's last cell without its end tag.
        {replaced("<TD>X</TD></TR>", "<TD>X</TR>"), table + QStringLiteral(" entry is missing </TD>")},
        // The page broke its line inside "<TABLE class=": joined, the blank is gone.
        {replaced("<TABLE class=\"dxccbingo\"", "<TABLEclass=\"dxccbingo\""), info + QStringLiteral(" contains no status table")},
        {replaced("class=\"dxccbingo\"", "class=\"other\""), info + QStringLiteral(" contains no status table")},
        {replaced("DXCC Award Credit Report<BR />", "Credits<BR />"),
         info + QStringLiteral(" contains no DXCC Award Credit Report table caption")},
        {replaced("class=\"bar0\"", "class=\"head\""), info + QStringLiteral(" contains no DXCC Award Credit Report table")},
        {unterminated, table + QStringLiteral(" is improperly terminated")},
        {verifyText(empty), table + QStringLiteral(" is empty")},
        {replaced("<TD>X</TD></TR>", "<TD>X</TD><TD></TD></TR>"), table + QStringLiteral(" entry has more than 19 cells")},
    };
    for (const auto& [text, message] : cases) {
        const StatusPage page = ReadStatusPage(text);
        EXPECT_EQ(page.failure.toStdString(), message.toStdString());
        // Guards the call to last() below, which needs a list that is not empty.
        ASSERT_FALSE(page.info.isEmpty()) << message.toStdString();
        // The message is also handed on as the last account line, after whatever had been read
        // before the damage.
        EXPECT_EQ(page.info.last().text, message);
    }
}

// A known refusal text anywhere in the page is turned into a message for the operator; an empty
// result means that the page is no refusal.
TEST(DXCCVerificationPage, TheSiteRefusalsAreRecognised) {
    EXPECT_EQ(PageRefusal(QStringLiteral("<P>We're sorry, the system is off-line for maintenance.</P>")),
              QStringLiteral("the ARRL web site is offline for maintenance"));
    EXPECT_EQ(PageRefusal(QStringLiteral("<P>Username/password incorrect</P>")),
              QStringLiteral("the specified LoTW username/password combination has been rejected"));
    EXPECT_EQ(PageRefusal(verifyText(verifyPage())), QString());
    // Blank lines go, the others are joined as they are.
    EXPECT_EQ(JoinPageLines({QStringLiteral("<TR "), QStringLiteral("   "), QString(), QStringLiteral(" class=\"bar1\"")}),
              QStringLiteral("<TR  class=\"bar1\""));
}

TEST(DXCCVerificationEntityFile, NamesAreKeyedWithoutCaseAndBadLinesAreRefused) {
    const EntityFile file = ReadEntityFile({QStringLiteral("AGALEGA & SAINT BRANDON ISLANDS\t4"),
                                            QStringLiteral("Canada\t1")});
    EXPECT_EQ(file.failure, QString());
    // The file writes the name in capitals with a plain "&", the page in mixed case with "&amp;".
    // EntityKey has to bring both to the same key, or the row would find no code.
    EXPECT_EQ(file.codes.value(EntityKey(QStringLiteral("Agalega &amp; Saint Brandon Islands"))), 4);
    EXPECT_EQ(file.codes.value(EntityKey(QStringLiteral("CANADA"))), 1);
    EXPECT_NE(EntityKey(QStringLiteral("CANADA ")), EntityKey(QStringLiteral("Canada"))) << "blanks count";
    EXPECT_EQ(file.names.value(1), QStringLiteral("Canada"));
    // In turn: an empty line, a blank in place of the tab, a code that is no number, a negative
    // one, and one above the limit. The good line before it does not save the file, and the
    // message quotes the bad line.
    for (const char* bad : {"", "CANADA 1", "CANADA\tone", "CANADA\t-1", "CANADA\t1001"})
        EXPECT_EQ(ReadEntityFile({QStringLiteral("SPAIN\t281"), QLatin1String(bad)}).failure,
                  QStringLiteral("Invalid DXCC Credit information entry: ") + QLatin1String(bad));
}

TEST(DXCCVerificationEntityFile, TheShippedFileIsRead) {
    // The program folder comes from the environment, so the variable has to be set for this test
    // to find the file.
    const QString path = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/DXCCVerification.txt");
    const EntityFile file = ReadEntityFile(CorvelModule::ReadTextLines(path));
    EXPECT_EQ(file.failure, QString());
    // A lower bound and not an exact count, so that entries can be added to the file without
    // changing the test.
    EXPECT_GT(file.codes.size(), 400);
    // Looked up without EntityKey, which shows that the keys are stored in capitals.
    EXPECT_EQ(file.codes.value(QStringLiteral("UNITED STATES OF AMERICA")), 291);
}

TEST(DXCCVerificationCompare, OnlyAVerifiedLogCellCountsAsCredit) {
    // The log's cells run from 160m at index 0 to Mixed at index 14, whereas the table's row has
    // Mixed at 3 and 80m at 9. The comparison has to pair them by meaning, not by index.
    std::array<QString, 15> log;
    log[0] = QStringLiteral("V"); // 160m verified, no table credit
    log[1] = QStringLiteral("F"); // 80m confirmed, table credit
    for (int i = 2; i < 7; ++i)   // W, R, Q, blank, "E" against nothing: agree
        log[static_cast<size_t>(i)] = QStringList{"W", "R", "Q", "", "E"}[i - 2];
    log[14] = QStringLiteral("V"); // Mixed verified, table credit
    RowCells arrl;
    arrl[9] = QStringLiteral("V");
    arrl[3] = QStringLiteral("V");
    // The row is passed by pointer because an entity may have none in the table; a null pointer
    // stands for that case below.
    const QList<Discrepancy> found = CompareEntity(QStringLiteral("291"), QStringLiteral("K"), log, &arrl);
    // 160m is verified in the log without a table credit, and 80m has a table credit while the log
    // has it only confirmed. Mixed agrees on both sides and is left out.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].label, QStringLiteral("160m"));
    EXPECT_EQ(found[0].logStatus, QStringLiteral("V"));
    // An empty table cell is shown as "-", and the log's "F" for 80m below as "C".
    EXPECT_EQ(found[0].arrlStatus, QStringLiteral("-"));
    EXPECT_EQ(found[1].label, QStringLiteral("80m"));
    EXPECT_EQ(found[1].logStatus, QStringLiteral("C"));
    EXPECT_EQ(found[1].arrlStatus, QStringLiteral("V"));
    // An entity the table does not name: every verified cell is listed.
    EXPECT_EQ(CompareEntity(QStringLiteral("1"), QStringLiteral("VE"), log, nullptr).size(), 2);
    Discrepancy d = found[1];
    // CompareEntity is given only the code and the prefix, so the name has to be filled in before
    // the line is made.
    d.entityName = QStringLiteral("UNITED STATES OF AMERICA");
    const auto blanks = [](int n) { return QString(n, u' '); };
    // The first five columns are right-aligned and end at positions 17, 34, 49, 64 and 79, for
    // example 16 blanks and "K". The name follows after three blanks.
    EXPECT_EQ(DiscrepancyLine(d), blanks(16) + "K" + blanks(14) + "80m" + blanks(14) + "C" + blanks(14) + "V" +
                                      blanks(12) + "291   UNITED STATES OF AMERICA");
    // The headings end at the same positions as the values: 4 blanks and the 13 characters of
    // "Entity Prefix" make 17. A change to one width has to be made in both texts.
    EXPECT_EQ(DiscrepancyHeadings(), blanks(4) + "Entity Prefix" + blanks(5) + "Band or Mode" + blanks(5) + "Log Status" +
                                         blanks(4) + "ARRL Status" + blanks(4) + "Entity Code   Entity");
}

} // namespace
