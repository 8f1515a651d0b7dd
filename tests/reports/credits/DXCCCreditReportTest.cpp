// The credit report: the credits the DXCC Credits window shows, as lines of
// 13 fixed-width, left-aligned cells, named for the operator and the UTC day.
#include "awards/ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/core/Clock.h"
#include "platform/forms/EventLoop.h"
#include "reports/credits/DXCCCreditReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One credit as texts in the order the tests list them: first the award's side, then the link
// status, then the logged QSO's side, which is left empty for a credit without a QSO.
struct creditReportRow {
    const char *number, *dup, *prefix, *band, *mode, *call, *date;
    int link;
    const char *loggedBand, *loggedMode, *loggedCall, *loggedDate;
};

// Each test gets a log of its own in a temporary folder, with a fixed clock and fixed options,
// because all of them show up in the report's heading or name.
class DXCCCreditReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error log goes to the temporary folder, so the test that reads it sees only this
        // test's entries.
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        platform::Clock::install(&clock);
        path = dir.file(QStringLiteral("credits.mdb"));
        db = testsupport::makeProgressLog(path, {});
        // The credit table has to exist before addCredits opens it.
        CorvelModule::CreateDXCCCreditTable(db);
        // A lower case call with a slash: the heading must show it in capitals, the file name must
        // carry a hyphen in place of the slash.
        Options::SetMyCallsign(QStringLiteral("vp2e/k1abc"));
        Options::SetLogPathname(path);
        Options::SetDXCCAccount(QStringLiteral("40123"));
        // The clock is fixed, so each test uses the same report name. A file left by an earlier
        // one would spoil the check that nothing was written.
        QFile::remove(reportPath());
    }
    void TearDown() override {
        // The display's recordset is closed before the log it reads from, and both before the
        // temporary folder is removed with the fixture.
        CorvelModule::CloseDXCCCreditRecordset();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
        platform::Clock::install(nullptr);
    }
    // Writes the credits and only then opens the display on them, so a test calls this before it
    // filters or reports.
    void addCredits(std::initializer_list<creditReportRow> credits) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        for (const creditReportRow& r : credits) {
            rs.addNew();
            const std::pair<const char*, const char*> texts[] = {
                {"ARRLQSONumber", r.number}, {"Dup", r.dup},           {"Prefix", r.prefix},
                {"Band", r.band},            {"Mode", r.mode},         {"Call", r.call},
                {"Date", r.date},            {"LoggedBand", r.loggedBand}, {"LoggedMode", r.loggedMode},
                {"LoggedCallsign", r.loggedCall}, {"LoggedDateTime", r.loggedDate}};
            for (const auto& [field, value] : texts)
                rs.setValue(QString::fromLatin1(field), QString::fromLatin1(value));
            // The report has no column for the country code, so one value serves all credits.
            rs.setValue(QStringLiteral("CountryCode"), QStringLiteral("1"));
            rs.setValue(QStringLiteral("LinkStatus"), qint16(r.link));
            rs.update();
        }
        // Closed before the display is set up on the same log, so that it starts from the finished
        // rows.
        rs.close();
        CorvelModule::InitializeDXCCCredit(path);
    }
    static QString reportPath() {
        // The name follows from the call and the clock set by this fixture; change either and this
        // text must change too.
        return CorvelModule::ReportFolderName() + QStringLiteral("/vp2e-k1abc DXCC Credits 2026-12-28.txt");
    }
    static QStringList reportLines() {
        QFile f(reportPath());
        // The marker makes a missing report show up as one odd line in the failed comparison.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no report>")};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        // The CR LF after the last line leaves one empty piece. Just that one is dropped, so an
        // extra blank line at the end would still be counted.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Declared first and so destroyed last, after the database that lies in it.
    testsupport::TempDir dir;
    QString path;
    dao::Database db;
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(23, 30), Qt::UTC)};
};

// Builds an expected line with the same rule as the report: each text is padded or cut to its
// width. For example, "3B8" in 8 becomes the three characters and five blanks.
QString creditReportCells(std::initializer_list<std::pair<const char*, int>> cells) {
    QString line;
    for (const auto& [text, width] : cells)
        line += QString::fromLatin1(text).leftJustified(width, u' ', true);
    return line;
}

} // namespace

// Three credits cover both known confirmation letters and an unknown one, a duplicate, an unlinked
// credit, texts too long for their column and an unknown link status.
TEST_F(DXCCCreditReportTest, TheShownCreditsBecomeLinesOfThirteenColumns) {
    addCredits({
        // Sorted by prefix: 3B8 first.
        {"1234567C", "N", "VP8", "20M", "OLIVIA-8-250-LNG", "VP8/G3ABCDEFGHIJ", "2019-05-04 10:11:12", 2, "20M",
         "CONTESTIA-LONGER", "VP8/G3ABCDEFGHIJ", "2019-05-04 10:11:00"},
        {"88L", "Y", "3B8", "40M", "DATA", "3B8AA", "2020-01-02 03:04:05", 0, "", "", "", ""},
        {"9X", "N", "ZS", "15M", "PHONE", "ZS1A", "2021-02-03", 7, "15M", "SSB", "ZS1A", "2021-02-03 00:00:00"},
    });
    UrlCatcher catcher;
    CorvelModule::RunDXCCCreditReport();
    ASSERT_EQ(catcher.paths(), QStringList{reportPath()}) << "the report is opened for the operator";

    const QStringList lines = reportLines();
    // Eleven lines of heading, indexes 0 to 10, and one line for each of the three credits.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("VP2E/K1ABC DXCC Credits 28-Dec-2026")) << "the UTC day, the call in capitals";
    EXPECT_EQ(lines[2], QStringLiteral("Log file:           ") + path);
    EXPECT_EQ(lines[4], QStringLiteral("DXCC Account:       40123"));
    // No filter has been set in this test, and the heading then shows TRUE.
    EXPECT_EQ(lines[6], QStringLiteral("DXCC Credit Filter: TRUE"));
    EXPECT_EQ(lines[9], creditReportCells({{"DXCC QSO#", 12}, {"Confirm", 10}, {"Dup", 10}, {"Prefix", 8}, {"Band", 10},
                               {"Mode", 11}, {"Call", 16}, {"Date", 24}, {"Link Status", 16}, {"QSO Band", 10},
                               {"QSO Mode", 11}, {"QSO Call", 16}, {"QSO Date", 24}}));
    for (int i : {1, 3, 5, 7, 8, 10})
        EXPECT_EQ(lines[i], QString()) << i;
    // The L of 88L moves to its own column as LotW, and Dup "Y" is printed as the word where "N"
    // leaves blanks. The empty QSO cells are still padded to full width.
    EXPECT_EQ(lines[11], creditReportCells({{"88", 12}, {"LotW", 10}, {"Dup", 10}, {"3B8", 8}, {"40M", 10},
                                            {"DATA", 11},
                                {"3B8AA", 16}, {"2020-01-02 03:04:05", 24}, {"unlinked", 16}, {"", 10},
                                {"", 11}, {"", 16}, {"", 24}}));
    // Modes of 16 characters are cut to 11; calls of 16 fill their column.
    EXPECT_EQ(lines[12], creditReportCells({{"1234567", 12}, {"card", 10}, {"", 10}, {"VP8", 8}, {"20M", 10},
                                            {"OLIVIA-8-25", 11},
                                {"VP8/G3ABCDEFGHIJ", 16}, {"2019-05-04 10:11:12", 24}, {"minor", 16},
                                {"20M", 10}, {"CONTESTIA-L", 11}, {"VP8/G3ABCDEFGHIJ", 16},
                                {"2019-05-04 10:11:00", 24}}));
    // An unknown kind letter and link status keep the columns in place.
    EXPECT_EQ(lines[13], creditReportCells({{"9X", 12}, {"", 10}, {"", 10}, {"ZS", 8}, {"15M", 10}, {"PHONE", 11},
                                {"ZS1A", 16}, {"2021-02-03", 24}, {"", 16}, {"15M", 10}, {"SSB", 11},
                                {"ZS1A", 16}, {"2021-02-03 00:00:00", 24}}));
    for (int i = 9; i < 14; ++i)
        if (i != 10)
            EXPECT_EQ(lines[i].size(), 178) << i;
    EXPECT_EQ(CorvelModule::DXCCCreditDisplay().value(QStringLiteral("Prefix")).toString(), QStringLiteral("ZS"))
        << "the window's credit is the last one reported";

    // The same day's report replaces the file.
    CorvelModule::RunDXCCCreditReport();
    // A report appended to the first would have 28 lines.
    EXPECT_EQ(reportLines().size(), 14);
}

TEST_F(DXCCCreditReportTest, AnEmptyDisplayIsToldAndWritesNothing) {
    // The table does hold a credit; only the filter hides it. This shows that the report goes by
    // the display and not by the table.
    addCredits({{"1C", "N", "VP8", "20M", "CW", "VP8A", "2019-05-04", 0, "", "", "", ""}});
    CorvelModule::FilterDXCCCredit(QStringLiteral("FALSE"));
    ASSERT_EQ(CorvelModule::DXCCCreditDisplay().recordCount(), 0);
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    UrlCatcher catcher;
    CorvelModule::RunDXCCCreditReport();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The DXCC Credit Display is empty"));
    EXPECT_FALSE(QFile::exists(reportPath()));
    EXPECT_TRUE(catcher.paths().isEmpty());
}

// A report that cannot be written goes to the error log under the report's
// name with its number; nothing is said or opened.
TEST_F(DXCCCreditReportTest, AReportThatCannotBeWrittenIsLoggedAndNotOpened) {
    addCredits({{"1C", "N", "VP8", "20M", "CW", "VP8A", "2019-05-04", 0, "", "", "", ""}});
    // A folder with the report's name stands in the way, so the file cannot be opened for writing.
    ASSERT_TRUE(QDir().mkpath(reportPath()));
    testsupport::DialogScript dialogs;
    UrlCatcher catcher;
    CorvelModule::RunDXCCCreditReport();
    // Removed before the checks, because the QFile::remove in SetUp would not clear a folder for
    // the next test.
    QDir(reportPath()).removeRecursively();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(catcher.paths().isEmpty());
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("program error 75 in module CorvelModule.DXCCCreditUpdateReportFilename: "
                                             "Path/File access error")));
}
