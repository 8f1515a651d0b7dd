// The report frame's small rules: column alignment, the confirmation levels
// and their letters, the HTML writer's cells, where a script may write a
// report, what is opened once it is written, and the report folder.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogFile.h"
#include "platform/settings/SettingsStore.h"
#include "reports/ReportFile.h"
#include "reports/ReportStatusLevels.h"
#include "reports/html/HtmlReport.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using CorvelModule::AlignText;

// Checks the small rules reports are built from, largely as tables of input and expected result:
// padding, status letters and levels, HTML cells, the paths a script may write to and what is
// handed to the desktop. The plain tests call a function and compare what it returns. The fixture
// tests work on files in a temporary folder; there pageLines opens a page, runs one writer call,
// closes the page and returns its lines, while UrlCatcher and DialogScript take what would
// otherwise reach the operator.
TEST(ReportTablesTest, AlignTextPadsToTheWidth) {
    struct Case {
        int alignment;
        const char* text;
        int width;
        const char* expected;
    };
    // Alignment 0 is left, 1 right and 2 centred. Right keeps one blank after the text if there is
    // room: "abc" in 10 has 6 blanks before and 1 after, in 3 it has none. Centring "abc" in 10
    // halves the 7 spare places to 3.5, rounds to the even 4 for the left side and leaves 3 on the
    // right.
    const Case cases[] = {
        {0, "abc", 10, "abc       "},
        {1, "abc", 10, "      abc "},
        {2, "abc", 10, "    abc   "},
        // Text that fills its column.
        {0, "abc", 3, "abc"},
        {1, "abc", 3, "abc"},
        {2, "abc", 3, "abc"},
        // Half the slack, exact halves to the even count: 1 -> 0, 3 -> 2, 5 -> 2, 7 -> 4.
        {2, "ab", 3, "ab "},
        {2, "ab", 5, "  ab "},
        {2, "ab", 7, "  ab   "},
        {2, "ab", 4, " ab "},
        {1, "ab", 3, "ab "},
        {1, "", 2, "  "},
        // Unknown alignments.
        {3, "abc", 10, ""},
        {-1, "abc", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignText(c.alignment, QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected))
            << c.alignment << " '" << c.text << "' " << c.width;

    // Width counts characters: a character outside the BMP is one.
    EXPECT_EQ(AlignText(0, QString::fromUtf8("😀"), 2), QString::fromUtf8("😀 "));
    // é takes two bytes in UTF-8 but is one character, so width 3 leaves a blank before it and the
    // one that right alignment keeps after it.
    EXPECT_EQ(AlignText(1, QString::fromUtf8("é"), 3), QString::fromUtf8(" é "));
}

TEST(ReportTablesTest, AlignTextRefusesTextLongerThanItsColumn) {
    testsupport::TempDir dir;
    // A refusal shows in two ways, an empty result and an entry in the error log, so the log is
    // pointed at a temporary file before the calls.
    Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
    for (const int alignment : {0, 1, 2})
        EXPECT_EQ(AlignText(alignment, QStringLiteral("abcd"), 3), QString());
    // Read before Terminate, while ErrorLogPathname still gives the file set above.
    const QString log = QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname()));
    Common::Terminate();
    // One entry for each of the three alignments tried.
    EXPECT_EQ(log.count(QStringLiteral("in module CorvelModule.AlignText")), 3) << log.toStdString();
}

TEST(ReportTablesTest, LettersGiveLevelsInAnyCaseWithNothingTrimmed) {
    const std::pair<const char*, int> cases[] = {
        {"I", -1}, {"i", -1}, {"X", 0},  {"", 1},  {" ", 1},  {"N", 1},   {"Q", 1},  {"R", 2},
        {"Y", 3},  {"y", 3},  {"S", 3},  {"E", 4}, {"B", 5},  {"M", 6},   {"V", 7},  {"v", 7},
        {"  ", 0}, {" Y", 0}, {"YY", 0}, {"Z", 0}, {"U", 0},  {"Y ", 0},
    };
    for (const auto& [letter, level] : cases)
        EXPECT_EQ(CorvelModule::GetQSLStatus(QString::fromLatin1(letter)), level) << "'" << letter << "'";
}

TEST(ReportTablesTest, EachLevelHasItsThreeLetters) {
    struct Row {
        int level;
        const char* status;
        const char* callsign;
        const char* confirmation;
    };
    // The three functions part at levels 1 to 3: level 2 gives W, R and nothing, level 3 gives C,
    // F and C. From 4 to 7 they agree. Levels outside 1 to 7 give an empty string, so -1 from
    // GetQSLStatus can be passed on without a check.
    const Row rows[] = {
        {-2, "", "", ""}, {-1, "", "", ""},   {0, "", "", ""},    {1, "W", "W", ""},  {2, "W", "R", ""},
        {3, "C", "F", "C"}, {4, "E", "E", "E"}, {5, "B", "B", "B"}, {6, "M", "M", "M"}, {7, "V", "V", "V"},
        {8, "", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CorvelModule::GetStatusChar(r.level), QLatin1String(r.status)) << r.level;
        EXPECT_EQ(CorvelModule::GetCallsignStatusChar(r.level), QLatin1String(r.callsign)) << r.level;
        EXPECT_EQ(CorvelModule::GetConfirmationStatusChar(r.level), QLatin1String(r.confirmation)) << r.level;
    }
    // A letter through its level does not come back as itself.
    EXPECT_EQ(CorvelModule::GetStatusChar(CorvelModule::GetQSLStatus(QStringLiteral("S"))), QStringLiteral("C"));
    EXPECT_EQ(CorvelModule::GetCallsignStatusChar(CorvelModule::GetQSLStatus(QStringLiteral("Y"))),
              QStringLiteral("F"));
}

class ReportFileTablesTest : public ::testing::Test {
protected:
    // The report file and the log's path name belong to the process. Both are put back here, also
    // when a test stopped half way with the page still open.
    void TearDown() override {
        CorvelModule::TheReportFile().close();
        CorvelModule::SetLogPathname(savedLog);
    }
    // The lines a writer call put in a fresh page, after its head.
    QList<QByteArray> pageLines(const std::function<void()>& write) {
        const QString path = dir.file(QStringLiteral("cells.htm"));
        // An ASSERT cannot be used in a function that returns a value, so a failed open is
        // recorded and the function goes on.
        EXPECT_TRUE(CorvelModule::OpenReportFileForOutput(path));
        // Single cells are written without HTMLReportStart before them, so the file is told here
        // that it holds HTML.
        CorvelModule::TheReportFile().setHtml(true);
        write();
        CorvelModule::TheReportFile().close();
        // Splitting at LF leaves a CR at the end of each written line and an empty piece after the
        // last; both are taken off below, so the cases can list bare lines.
        QList<QByteArray> lines = testsupport::readFile(path).split('\n');
        for (QByteArray& l : lines)
            if (l.endsWith('\r'))
                l.chop(1);
        // Drops one empty piece and no more, so an empty line that a writer puts at the end would
        // still show.
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.pop_back();
        return lines;
    }
    testsupport::TempDir dir;
    // Read when the fixture is built, before a test body can set another log.
    QString savedLog = CorvelModule::GetLogPathname();
};

TEST_F(ReportFileTablesTest, HtmlCellsAndTables) {
    using namespace CorvelModule;
    const QString arial = QStringLiteral("Arial");
    struct Case {
        const char* what;
        std::function<void()> write;
        QList<QByteArray> expected;
    };
    // The writers differ in what they take for no text. HTMLTableData puts its default in place of
    // blanks but keeps a tab, HTMLTableDataBold keeps a single blank, and a link of blanks shows
    // the default inside the link. A heading passed as a QString is escaped, one passed as
    // html::Raw is not.
    const std::vector<Case> cases = {
        {"bold blank kept", [&] { HTMLTableDataBold(QStringLiteral(" "), 35, arial); },
         {"<td width=\"35%\" align=\"left\"><font face=\"Arial\"><b> </b></font></td>"}},
        {"data default", [&] { HTMLTableData(QStringLiteral("  "), 10, arial, QStringLiteral("0")); },
         {"<td width=\"10%\" align=\"center\"><font face=\"Arial\">0</font></td>"}},
        {"data of a tab is text", [&] { HTMLTableData(QStringLiteral("\t"), 10, arial, QStringLiteral("0")); },
         {"<td width=\"10%\" align=\"center\"><font face=\"Arial\">\t</font></td>"}},
        {"link of blanks", [&] { HTMLTableDataLink(QStringLiteral(" "), QStringLiteral("A"), 8, arial, QStringLiteral("-")); },
         {"<td width=\"8%\" align=\"center\"><font face=\"Arial\"><a href=\"#A\">-</font></td>"}},
        {"table start",
         [&] { HTMLTableStart(1, 75); },
         {"<div align=\"center\">", "<center>", "<table border=\"1\" width=\"75%\">"}},
        {"table end", [&] { HTMLTableEnd(); }, {"</table>", "</center>", "</div>"}},
        {"title",
         [&] { HTMLTableTitle(QStringLiteral("DXCC and TOPList Summary"), QStringLiteral("Summary")); },
         {"<div align=\"center\">", "<center>", "<table border=\"0\" width=\"50%\">", "<tr><td >&nbsp;</td></tr>",
          "<tr><td >&nbsp;</td></tr>", "<tr><td>",
          "<h3 align=\"center\"><font face=\"Arial\"><a name =\"Summary\">DXCC and TOPList Summary</font></h3>",
          "</td></tr>", "</table>", "</center>", "</div>"}},
        {"rows", [&] { HTMLRowStart(); HTMLRowEnd(); }, {"<tr>", "</tr>"}},
        {"data element",
         [&] { HTMLData(QStringLiteral("Mixed"), QStringLiteral("td"), QStringLiteral("center"), arial); },
         {"<td align=\"center\"><font face=\"Arial\">Mixed</font></td>"}},
        {"heading escaped", [&] { HTMLTableHeading(QStringLiteral("A<B"), arial); },
         {"<th><font face=\"Arial\">A&lt;B</font></th>"}},
        {"heading of own markup",
         [&] { HTMLTableHeading(html::Raw{QStringLiteral("<small>including deleted</small>")}, arial); },
         {"<th><font face=\"Arial\"><small>including deleted</small></font></th>"}},
    };
    // A fresh page is written for each case, so the lines of one do not mix with those of the
    // next.
    for (const Case& c : cases)
        EXPECT_EQ(pageLines(c.write), c.expected) << c.what;
}

TEST_F(ReportFileTablesTest, APrefaceOfBlanksWritesNoLine) {
    const auto head = [&](const QString& preface) {
        return pageLines([&] { CorvelModule::HTMLReportStart(QStringLiteral("T"), html::Raw{preface}); });
    };
    const QList<QByteArray> blank = head(QStringLiteral("   "));
    // With no preface line the h2 heading follows <body> directly, at index 12. A real preface
    // takes index 12 for itself, with its leading blank and bare & kept, and makes 14 lines.
    ASSERT_EQ(blank.size(), 13);
    EXPECT_EQ(blank[11], "<body>");
    EXPECT_EQ(blank[12], "<h2 align=\"center\"><font face=\"Arial\">T</font></h2>");
    const QList<QByteArray> own = head(QStringLiteral(" <p>73 & good DX</p>"));
    ASSERT_EQ(own.size(), 14);
    EXPECT_EQ(own[12], " <p>73 & good DX</p>") << "the operator's own HTML goes as it was given";
}

TEST_F(ReportFileTablesTest, AScriptWritesOnlyAReportOfItsOwn) {
    const QString log = dir.file(QStringLiteral("my log.vlog"));
    testsupport::writeFile(log, "log");
    CorvelModule::SetLogPathname(log);
    // This name has an extension that is allowed but leads to the log itself, so a check of the
    // name alone would let a script write over the log.
    QFile::link(log, dir.file(QStringLiteral("alias.txt")));
    // Serves as a folder that is refused and as a detour: "Sub/../my log.vlog" is the log again,
    // while "Sub/../new.csv" is an ordinary new file.
    QDir(dir.path()).mkdir(QStringLiteral("Sub"));
    const QString program = dir.file(QStringLiteral("tool"));
    testsupport::writeFile(program, "#!/bin/sh\n");
    // tool is refused as a file that exists and can be run. install.sh in the table is not created
    // at all, so its refusal must come from the name.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Has to exist, as the case shows that a script may replace an earlier report.
    testsupport::writeFile(dir.file(QStringLiteral("old report.txt")), "old");

    // The names ending in -wal and -shm are the files SQLite keeps beside a database; writing over
    // them could damage the log just as writing over the log would. They are refused here although
    // neither has been created.
    const std::pair<QString, bool> cases[] = {
        {dir.file(QStringLiteral("K1ABC Log 2026-12-28.txt")), true},
        {dir.file(QStringLiteral("old report.txt")), true},
        {dir.file(QStringLiteral("Sub/../new.csv")), true},
        {QString(), false},
        {QStringLiteral("  "), false},
        {dir.path(), false},
        {dir.file(QStringLiteral("Sub")), false},
        {log, false},
        {log + QStringLiteral("-wal"), false},
        {log + QStringLiteral("-shm"), false},
        {dir.file(QStringLiteral("Sub/../my log.vlog")), false},
        {dir.file(QStringLiteral("alias.txt")), false},
        {Common::ErrorLogPathname(), false},
        {platform::SettingsStore().rootFolder() + QStringLiteral("/Varnoke.ini"), false},
        {platform::SettingsStore().rootFolder(), false},
        {program, false},
        {dir.file(QStringLiteral("install.sh")), false},
    };
    for (const auto& [path, allowed] : cases) {
        QString reason;
        EXPECT_EQ(CorvelModule::ReportPathAllowed(path, &reason), allowed) << path.toStdString();
        // The reason is filled in exactly when the path is refused, so a caller can show it as the
        // explanation.
        EXPECT_EQ(reason.isEmpty(), allowed) << path.toStdString() << ": " << reason.toStdString();
    }
}

TEST_F(ReportFileTablesTest, OnlyAReportsOwnKindsAreOpenedForTheOperator) {
    UrlCatcher desktop;
    QStringList opened;
    for (const char* name : {"a.txt", "b.HTM", "c.adi", "d.csv", "e.sh", "f.html", "g.exe", "h"}) {
        const QString path = dir.file(QString::fromLatin1(name));
        // The file is created first, so a path that stays unopened was turned down for its kind
        // and not for being missing.
        testsupport::writeFile(path, "x");
        CorvelModule::OpenFinishedReport(path);
    }
    for (const QString& path : desktop.paths())
        opened << QFileInfo(path).fileName();
    // Letter case of the extension does not matter, as b.HTM shows. The names ending in .sh, .html
    // and .exe and the one without an extension are left alone.
    EXPECT_EQ(opened, (QStringList{"a.txt", "b.HTM", "c.adi", "d.csv"}));
}

TEST_F(ReportFileTablesTest, OpenFolderOpensFoldersAlone) {
    UrlCatcher desktop;
    testsupport::writeFile(dir.file(QStringLiteral("file.txt")), "x");
    // A file, a missing path and an empty name must do nothing, so the single URL caught has to
    // come from the last call.
    Common::OpenFolder(dir.file(QStringLiteral("file.txt")));
    Common::OpenFolder(dir.file(QStringLiteral("missing")));
    Common::OpenFolder(QString());
    Common::OpenFolder(dir.path());
    ASSERT_EQ(desktop.urls.size(), 1);
    // Compared in canonical form, because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(desktop.urls.front().toLocalFile()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
}

TEST_F(ReportFileTablesTest, AReportFolderThatCannotBeMadeSendsReportsToTheProgramFolder) {
    // The variable holds for the whole process, so its value is kept here and put back at the end.
    const QByteArray savedHome = qgetenv("VARNOKE_HOME");
    qputenv("VARNOKE_HOME", dir.path().toUtf8());
    // A file where the folder should be.
    testsupport::writeFile(dir.file(QStringLiteral("Reports")), "in the way");
    QString folder;
    {
        testsupport::DialogScript dialogs;
        // Queued before the call, since ReportFolderName shows its message while it is looking for
        // the folder. The block ends with the first call, as the second has nothing to report.
        dialogs.answerMsgBox(1);
        folder = CorvelModule::ReportFolderName();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to create ") + dir.file(QStringLiteral("Reports")) +
                                               QStringLiteral("; the requested report will be placed in ") + dir.path());
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke"));
    }
    // The folder handed back is the one the message named, so the report still has a place to go.
    EXPECT_EQ(folder, dir.path());
    QFile::remove(dir.file(QStringLiteral("Reports")));
    // The failure is not remembered: with the file out of the way, the next call makes the folder
    // and returns it.
    EXPECT_EQ(CorvelModule::ReportFolderName(), dir.file(QStringLiteral("Reports"))) << "made once it can be";
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("Reports"))).isDir());
    qputenv("VARNOKE_HOME", savedHome);
}

} // namespace
