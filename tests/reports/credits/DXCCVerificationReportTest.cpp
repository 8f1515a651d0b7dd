// The DXCC verification against a fake LoTW award account: the status page
// downloaded or saved by the operator, compared with the log's progress, the
// discrepancy report and the status window; and the Check Progress tab's
// Compare button that starts it.
#include "reports/credits/DXCCVerificationReport.h"

#include "awards/ProgressLog.h"
#include "common/DataFolder.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Clipboard.h"
#include "reference/ReferenceFiles.h"
#include "reports/CheckProgressTab.h"
#include "reports/credits/DXCCCreditReports.h"
#include "reports/credits/DXCCVerificationProgressWindow.h"
#include "support/DialogScript.h"
#include "support/FakeLotwStatus.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::lotwMarks;

// The password the fake account accepts. SetUp stores it in the options, so a run logs in unless a
// test replaces it, as the "rejected" case does.
const QString verifyPassword = FakeLotwAccount::kPassword;

// A file that cannot be opened reads as "<no file>" rather than as empty text. A comparison with
// expected content then fails visibly, while a check that some text is absent still passes for a
// report that was not written.
QString verifyRead(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<no file>");
}

// Creates the parent folders first, so a path below a folder that does not exist yet also works.
// The ASSERT leaves only this helper: the calling test goes on after a failed open, with the
// failure recorded.
void verifyWrite(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each test starts from a log and an award page that agree, so a test needs to plant only the one
// difference it is about. The status window is shared by the tests, while the data folder, the log
// and the fake account belong to one test.
class DXCCVerificationTest : public ::testing::Test {
protected:
    // The order matters: the options are reset before any is set, and the data folder is named
    // before the report folder and the entity file are asked for their paths.
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Common::SetDebug(true);
        Options::resetNeutralStore();
        Common::EnsureDataFolder(dir.path());
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("verify.mdb")),
                                          {{"291", "K"}, {"1", "VE"}, {"230", "DL"}, {"4", "3B6"}});
        // The slash is deliberate. It cannot stand in a file name, so reportPath() expects
        // K9XYZ-4, while the report's first line is expected to keep K9XYZ/4.
        Options::SetMyCallsign(QStringLiteral("K9XYZ/4"));
        Options::SetLogPathname(dir.file(QStringLiteral("verify.mdb")));
        // The blanks around the login are deliberate: the request is later expected to carry W1TST
        // without them.
        Options::SetLotWName(QStringLiteral(" W1TST "));
        Options::SetLotWPassword(verifyPassword);
        Options::SetDXCCAccount(FakeLotwAccount::kAccount);
        // Points the LoTW address at the fake account's own server, so the requests the tests
        // count arrive there and not at the public service.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("LoTWBaseURL"),
                            account.baseURL());
        // Several tests take the absence of a report as proof that nothing was compared, so a
        // report left in this folder from an earlier run would fail them.
        for (const QString& old : QDir(CorvelModule::ReportFolderName()).entryList(QDir::Files))
            QFile::remove(CorvelModule::ReportFolderName() + QLatin1Char('/') + old);
        // A line for each row of the table, in its order, and one more.
        verifyWrite(CorvelModule::DXCCVerificationEntityFile(),
                    "UNITED STATES OF AMERICA\t291\r\nFEDERAL REPUBLIC OF GERMANY\t230\r\n"
                    "AGALEGA & SAINT BRANDON ISLANDS\t4\r\nCANADA\t1\r\nSPAIN\t281\r\n");
        // The log agrees with the table.
        lotw.page.rows = {
            {QStringLiteral("UNITED STATES OF AMERICA"), lotwMarks("XXXX_....X......")},
            {QStringLiteral("Federal Republic of Germany"), lotwMarks("X.X._..X........")},
            {QStringLiteral("Agalega &amp; Saint Brandon Islands"), lotwMarks("X..X_.....X.....")},
            {QStringLiteral("CANADA"), lotwMarks("................")},
        };
        // The marks are matched by position, counted from 0: the row XXXX_....X...... has its X at
        // 0 to 3 and at 9, which are CountryStatus, PHONE, CW, RTTY and M20 here. In the same way
        // M40 is at 7 and M17 at 10.
        progress("291", {{"CountryStatus", "V"}, {"PHONE", "V"}, {"CW", "V"}, {"RTTY", "V"}, {"M20", "V"}});
        // The F on M80 stands against a dot in the table. It is no discrepancy, since the first
        // run of the first test expects none.
        progress("230", {{"CountryStatus", "V"}, {"CW", "V"}, {"M40", "V"}, {"M80", "F"}});
        progress("4", {{"CountryStatus", "V"}, {"RTTY", "V"}, {"M17", "V"}});
        // Canada's row has no X at all, so a W and an F in the log also agree with empty cells. A
        // V here would be a discrepancy, which other tests use by setting M20 to V.
        progress("1", {{"CountryStatus", "W"}, {"M20", "F"}});
    }
    // The window outlives the test, as do the debug switch and the options, so each is put back
    // here. Otherwise a later test could find the window already visible.
    void TearDown() override {
        dxccVerificationProgressWindow().hide();
        testsupport::closeProgressLog();
        Common::SetDebug(false);
        Options::resetNeutralStore();
    }
    // Changes only the named cells of one entity's Progress row; the others keep what SetUp gave
    // them. The entity must be one of the four SetUp created, else the ASSERT ends the helper
    // before anything is edited.
    void progress(const char* code, std::initializer_list<std::pair<const char*, const char*>> cells) {
        dao::Recordset rows = db.openRecordset(QStringLiteral("Progress"));
        rows.findFirst(QStringLiteral("CountryCode = '") + QLatin1String(code) + QLatin1Char('\''));
        ASSERT_FALSE(rows.noMatch()) << code;
        // The values have to be set between edit() and update(): edit() opens the current row for
        // change, and update() writes all of its cells at once.
        rows.edit();
        for (const auto& [field, value] : cells)
            rows.setValue(QLatin1String(field), QString::fromLatin1(value));
        rows.update();
    }
    // Builds the name the report should have today: the callsign with a dash for its slash, and
    // the date as year, month and day. It only computes the path, so a test can also use it to
    // show that no report exists.
    QString reportPath() const {
        return CorvelModule::ReportFolderName() + QStringLiteral("/K9XYZ-4 DXCC Verification Discrepancies ") +
               QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
    }
    // The status text as lines. A text ending in a line break splits into one empty string too
    // many, which is dropped so that last() is the run's final message.
    QStringList info() const {
        QStringList lines = dxccVerificationProgressWindow().AccountInfo.text().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QString notification() const { return dxccVerificationProgressWindow().Notification.caption(); }
    // The report's discrepancy lines (after its head of ten lines).
    QStringList reportLines() const {
        // A missing report reads as the single line "<no file>", of which mid(10) leaves nothing,
        // so the result is then an empty list and not an error.
        QStringList lines = verifyRead(reportPath()).split(QStringLiteral("\r\n"));
        lines = lines.mid(10);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Nothing the run wrote or showed carries the password.
    void expectPasswordKept(const testsupport::DialogScript* dialogs = nullptr) const {
        // The form the password takes inside a URL query, where an ampersand is written %26. It is
        // looked for as well, since a logged request address would carry this form.
        const QString escaped = QStringLiteral("s3cr%26t");
        // The places where a request could leave traces: the error log, with debugging switched on
        // by SetUp, the status text, the report and the clipboard.
        for (const QString& text : {verifyRead(Common::ErrorLogPathname()), dxccVerificationProgressWindow().AccountInfo.text(),
                                    verifyRead(reportPath()), platform::sys::clipboardText()}) {
            EXPECT_FALSE(text.contains(QStringLiteral("s3cr"))) << text.toStdString();
            EXPECT_FALSE(text.contains(escaped));
        }
        // The script is optional because tests that download the page need no dialog. Given one,
        // the text of each box it answered is searched as well.
        if (dialogs)
            for (const auto& call : dialogs->calls())
                EXPECT_FALSE(call.text.contains(QStringLiteral("s3cr"))) << call.text.toStdString();
    }

    // Members are built in this order and destroyed in reverse. The folder therefore outlasts the
    // database file in it, the session outlasts its link, and the account exists before the fake
    // status page that is constructed on it.
    testsupport::TempDir dir;
    dao::Database db;
    LogSession session;
    ScopedLogSession sessionLink{session};
    UrlCatcher desktop;
    FakeLotwAccount account;
    testsupport::FakeLotwStatus lotw{account};
};

// Runs the comparison twice in one test: first with agreeing data, which must write and open
// nothing, then with one difference, so that the single line and the single opened report can come
// only from that difference.
TEST_F(DXCCVerificationTest, AgreeingRowsAndOnePlantedDifferenceIsListed) {
    CorvelModule::GenerateDXCCVerificationReport(false);
    EXPECT_EQ(info().last(), QStringLiteral("No discrepancies were found"));
    EXPECT_FALSE(QFile::exists(reportPath()));
    EXPECT_TRUE(desktop.urls.isEmpty());
    EXPECT_EQ(notification(), QStringLiteral("DXCC Verification status inspection is complete"));

    // The site now grants 17m to Germany, which the log has only worked;
    // the line names the entity as the entity database does.
    lotw.page.rows[1].marks = lotwMarks("X.X._..X..X.....");
    // The site's new X at position 10 is 17m, and the log has W there, not V. The F and W cells
    // elsewhere still agree with empty marks, so exactly one discrepancy results.
    progress("230", {{"M17", "W"}});
    // Answers only for code 230, and with a spelling that occurs neither on the page nor in the
    // entity file. Finding it in the report therefore shows where the name was taken from.
    struct Entities : EntityDatabaseLink {
        QString GetDXCCEntity(const QString& code) override {
            return code == QLatin1String("230") ? QStringLiteral("Fed. Rep. of Germany") : QString();
        }
    } entities;
    // Declared after the object it installs, so it is removed first at the end of the test and the
    // link does not outlive its target.
    ScopedLink<EntityDatabaseLink> entitiesInstalled{entities};
    CorvelModule::GenerateDXCCVerificationReport(false);
    const QStringList lines = info();
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"DXCC Account # 40001", "", "This account includes credits for the following:",
                                            " - K9XYZ", "", "This account is linked with the DXCC record for K9XYZ - Pat Sample"}));
    EXPECT_EQ(lines.last(), QStringLiteral("1 discrepancy was found"));
    // The head is ten lines, the same ten that reportLines() skips. The first is tested only by
    // its beginning, because more text follows the title there.
    const QStringList head = verifyRead(reportPath()).split(QStringLiteral("\r\n")).mid(0, 10);
    EXPECT_TRUE(head[0].startsWith(QStringLiteral("K9XYZ/4 DXCC Verification Discrepancies "))) << head[0].toStdString();
    EXPECT_EQ(head.mid(1, 9), (QStringList{"", "Log file     = " + dir.file(QStringLiteral("verify.mdb")), "",
                                           "DXCC Account = K9XYZ - Pat Sample", "", "", DXCCVerification::DiscrepancyHeadings(),
                                           "", ""}));
    ASSERT_EQ(reportLines().size(), 1);
    EXPECT_TRUE(reportLines()[0].contains(QRegularExpression(
        QStringLiteral("^ +DL +17m +W +V +230   Fed\\. Rep\\. of Germany$"))))
        << reportLines()[0].toStdString();
    // The list holds one path although two runs were made: the run without discrepancies opened
    // nothing.
    EXPECT_EQ(desktop.paths(), QStringList{reportPath()});

    // The request: the account beyond 16 bits as it is, the login trimmed.
    const QUrlQuery query = lotw.requests().last().query;
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ac_acct")), QStringLiteral("40001"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("login")), QStringLiteral("W1TST"));
    // Full decoding is needed here: the default decoding of QUrlQuery leaves an escaped ampersand
    // as %26, and the comparison with the plain password would fail.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded), verifyPassword);
    // A fragment serves only the browser that shows the page, and must not be part of what is sent
    // to the server.
    EXPECT_FALSE(lotw.requests().last().target.contains("#list"));
    expectPasswordKept();
}

// The entity file's lines are the table's rows: a row whose name is not its
// line's, a bad line, or a file shorter than the table stops the run with
// nothing compared.
TEST_F(DXCCVerificationTest, ARowThatIsNotItsFileLinesEntityStopsTheRun) {
    progress("1", {{"M20", "V"}}); // a discrepancy, were the table compared
    // The swapped file fails at its first line, where the table has the United States. The bad
    // line has a blank in place of the tab, and is reached only because line one matches. The
    // short file matches for two rows and then has no line for the third.
    const struct {
        const char* what;
        const char* file;
        QString last;
    } cases[] = {
        {"rows swapped", "FEDERAL REPUBLIC OF GERMANY\t230\r\nUNITED STATES OF AMERICA\t291\r\n",
         QStringLiteral("DXCC Credit information mismatched Entity Name at file entry: FEDERAL REPUBLIC OF GERMANY\t230")},
        {"bad line", "UNITED STATES OF AMERICA\t291\r\nFEDERAL REPUBLIC OF GERMANY 230\r\n",
         QStringLiteral("Invalid DXCC Credit information entry: FEDERAL REPUBLIC OF GERMANY 230")},
        {"too short", "UNITED STATES OF AMERICA\t291\r\nFEDERAL REPUBLIC OF GERMANY\t230\r\n",
         QStringLiteral("the comparison failed: ")},
    };
    // The cases share one fixture: each overwrites the entity file, while the page and the log
    // stay as they were. The planted M20 difference is thus present in each round and must not be
    // reported in any.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        verifyWrite(CorvelModule::DXCCVerificationEntityFile(), c.file);
        CorvelModule::GenerateDXCCVerificationReport(false);
        // Only the beginning is compared, because the text after "the comparison failed: " is not
        // fixed by the table of cases.
        EXPECT_TRUE(info().last().startsWith(c.last)) << info().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(QFile::exists(reportPath()));
    }
    EXPECT_TRUE(verifyRead(Common::ErrorLogPathname()).contains(QStringLiteral("CorvelModule.GenerateDXCCVerificationReport")));
}

// Each page the comparison cannot use ends the run with its reason as the
// last line, and leaves no report.
TEST_F(DXCCVerificationTest, APageThatCannotBeComparedEndsTheRunWithItsReason) {
    // The arrange functions run one after another and nothing they change is put back between the
    // cases, so the causes pile up over the loop.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString reason;
    } cases[] = {
        // In the order of the checks: each later case's cause is met first.
        {"entity file", [] { QFile::remove(CorvelModule::DXCCVerificationEntityFile()); },
         QStringLiteral("Required file is missing: ") + CorvelModule::DXCCVerificationEntityFile()},
        {"bad cell", [this] { lotw.page.rows[2].marks[5] = QStringLiteral("-"); },
         QStringLiteral("Downloaded DXCC Credit information's DXCC Award Credit Report table contains an unexpected "
                        "statuscode: -")},
        {"rejected", [] { Options::SetLotWPassword(QStringLiteral("wrong")); },
         QStringLiteral("the specified LoTW username/password combination has been rejected")},
        {"maintenance", [this] { account.script({FakeLotwAccount::maintenancePage()}); },
         QStringLiteral("the ARRL web site is offline for maintenance")},
        {"server error", [this] { account.script({FakeLotwAccount::serverError()}); },
         QStringLiteral("cannot download DXCC Credit information: download failure")},
        {"site down", [this] { account.stop(); },
         QStringLiteral("cannot download DXCC Credit information: cannot connect")},
    };
    progress("1", {{"M20", "V"}}); // would be a discrepancy
    for (Case& c : cases) {
        // The pile-up proves the order of the checks. When the bad cell is arranged the entity
        // file is still missing, yet the cell is the expected reason. With the wrong password both
        // earlier causes remain, and the rejection is reported instead.
        c.arrange();
        CorvelModule::GenerateDXCCVerificationReport(true);
        EXPECT_EQ(info().last(), c.reason) << c.what;
        // The caption stays at the step that was under way. Only a run that gets through the
        // comparison changes it to "complete".
        EXPECT_EQ(notification(), QStringLiteral("inspecting DXCC Credit information")) << c.what;
        EXPECT_FALSE(QFile::exists(reportPath())) << c.what;
        EXPECT_FALSE(QFile::exists(CorvelModule::DXCCVerificationTemplateFile())) << c.what;
    }
    // The server's error page was shown from the copy our client kept.
    ASSERT_EQ(desktop.urls.size(), 1);
    // One URL for six failed runs: the other five opened nothing on the desktop. It must be a
    // local file, since the page is shown from the saved copy and not requested again.
    EXPECT_TRUE(desktop.urls[0].isLocalFile()) << desktop.urls[0].toString().toStdString();
    EXPECT_TRUE(verifyRead(desktop.paths().value(0)).contains(QStringLiteral("<HTML")));
}

// A page file that cannot be removed ends the run before anything is
// downloaded: what it holds is never taken for the new page.
TEST_F(DXCCVerificationTest, APageFileThatCannotBeRemovedIsNeverReadAsNew) {
    const QString pageFile = CorvelModule::DXCCVerificationPageFile();
    // Writing a file below the page file's own path turns that path into a folder with something
    // in it, which cannot be deleted as a file. This produces the failure without locking
    // anything.
    verifyWrite(pageFile + QStringLiteral("/held.txt"), "held");
    CorvelModule::GenerateDXCCVerificationReport(false);
    EXPECT_EQ(info().last(), QStringLiteral("Varnoke cannot delete the file ") + pageFile +
                                 QStringLiteral("; terminate any other application that has opened this file and try "
                                                "again"));
    EXPECT_TRUE(dxccVerificationProgressWindow().visible());
    // No request at all shows that the old page is dealt with before the download starts, and not
    // after it.
    EXPECT_EQ(lotw.requests().size(), 0);
    // Removes the folder standing where the page file belongs, together with the file placed in
    // it.
    QDir(pageFile).removeRecursively();
}

// The numbers in the template follow the page's rows and not the entity file, whose third line
// could otherwise not be told from the table's. The names appear as the page writes them, with
// "&amp;" and mixed case, and the code after the second tab is left empty for the operator.
TEST_F(DXCCVerificationTest, TheTemplateListsTheTablesOwnOrder) {
    // The value is a set of key bits: 6 is the Ctrl bit, 2, together with the bit 4. Both are
    // needed for the template, as the run with 2 alone below shows.
    CorvelModule::RunDXCCVerificationReport(6);
    EXPECT_EQ(verifyRead(CorvelModule::DXCCVerificationTemplateFile()),
              QStringLiteral("1\tUNITED STATES OF AMERICA\t\r\n2\tFederal Republic of Germany\t\r\n"
                             "3\tAgalega &amp; Saint Brandon Islands\t\r\n4\tCANADA\t\r\n"));
    EXPECT_TRUE(CorvelModule::DXCCVerificationTemplateFile().startsWith(dir.path()));
    // Ctrl alone is a plain comparison.
    QFile::remove(CorvelModule::DXCCVerificationTemplateFile());
    CorvelModule::RunDXCCVerificationReport(2);
    EXPECT_FALSE(QFile::exists(CorvelModule::DXCCVerificationTemplateFile()));
}

// Blanks around the number and leading zeros are dropped, so " 0070 " gives 70. Anything with a
// character that is not a digit, a minus sign included, gives 1, as does an empty entry.
// 4294967296 is 2 to the power 32 and would become 0 if it passed through a 32-bit number.
TEST_F(DXCCVerificationTest, TheAccountIsDigitsOfAnyLengthElseOne) {
    for (const auto& [typed, sent] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "1"}, {"12a", "1"}, {"-5", "1"}, {" 0070 ", "70"}, {"0", "0"}, {"4294967296", "4294967296"}})
        EXPECT_EQ(CorvelModule::DXCCVerificationAccount(QLatin1String(typed)), QLatin1String(sent)) << typed;
}

// The same log and page, but with manual queries switched on: the program makes no request and
// relies on the operator to save the page, a part played here by the scripted answers.
class DXCCVerificationNoInternetTest : public DXCCVerificationTest {
protected:
    // The base must run first, because it resets the options and would undo the manual switch. The
    // page file is removed so that a test starts without an earlier page.
    void SetUp() override {
        DXCCVerificationTest::SetUp();
        Options::SetManualQueryCheck(true);
        QFile::remove(CorvelModule::DXCCVerificationPageFile());
    }
    // The operator's answer to the box: saves the page first when asked.
    std::function<int(const platform::ScriptedDialogs::Call&)> operatorSaves(bool save, int answer) {
        // The page is rendered when the box is answered and not when the script is set up. The
        // file therefore appears during the run, which is what makes it count as newly saved.
        return [this, save, answer](const platform::ScriptedDialogs::Call&) {
            if (save)
                verifyWrite(CorvelModule::DXCCVerificationPageFile(), lotw.page.html());
            return answer;
        };
    }
};

TEST_F(DXCCVerificationNoInternetTest, ThePageTheOperatorSavesIsCompared) {
    // Germany's row has no X at position 9, so a V on 20m in the log is the one discrepancy
    // expected below.
    progress("230", {{"M20", "V"}});
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(operatorSaves(true, platform::vbOK));
    CorvelModule::GenerateDXCCVerificationReport(false);
    EXPECT_EQ(lotw.requests().size(), 0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const platform::ScriptedDialogs::Call& box = dialogs.calls()[0];
    EXPECT_EQ(box.title, QStringLiteral("Varnoke Obtain DXCC Credit (no internet)"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("save the resulting web page in ") +
                                  CorvelModule::DXCCVerificationPageFile()));
    const QString clipboard = platform::sys::clipboardText();
    // The clipboard address has the trimmed login but asterisks for the password. The operator can
    // paste it, and the password does not reach the clipboard.
    EXPECT_TRUE(clipboard.startsWith(account.baseURL() + QStringLiteral("/lotwuser/awardaccount?login=W1TST&password=********&")))
        << clipboard.toStdString();
    EXPECT_TRUE(box.text.contains(clipboard));
    EXPECT_EQ(info().last(), QStringLiteral("1 discrepancy was found"));
    expectPasswordKept(&dialogs);
}

TEST_F(DXCCVerificationNoInternetTest, NoPageOrAnEarlierOneIsNeverComparedUnasked) {
    {
        // The block ends this script before the next one is created, so that its answers and its
        // recorded calls are not mixed with those of the later runs.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(operatorSaves(false, platform::vbOK));
        CorvelModule::GenerateDXCCVerificationReport(false);
        EXPECT_EQ(info().last(), QStringLiteral("no DXCC Credit information was saved in ") +
                                     CorvelModule::DXCCVerificationPageFile() +
                                     QStringLiteral("; save the web page there and click Compare again"));
    }
    // A page left from before the run: the operator is asked.
    verifyWrite(CorvelModule::DXCCVerificationPageFile(), lotw.page.html());
    // No comes first and Yes second, over the same file. Refusing must therefore leave the page in
    // place, or the second run would have nothing to compare.
    for (const int answer : {platform::vbNo, platform::vbYes}) {
        testsupport::DialogScript dialogs;
        // The first answer is for the box that asks to save the page, the second for the question
        // about the page's age. That question appears only because the first box was confirmed
        // without a new file.
        dialogs.answerMsgBox(platform::vbOK).answerMsgBox(answer);
        CorvelModule::GenerateDXCCVerificationReport(false);
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_TRUE(dialogs.calls()[1].text.contains(QStringLiteral("before this comparison began")));
        EXPECT_EQ(info().last(), answer == platform::vbYes
                                     ? QStringLiteral("No discrepancies were found")
                                     : QStringLiteral("the DXCC Credit information in ") +
                                           CorvelModule::DXCCVerificationPageFile() +
                                           QStringLiteral(" was not saved anew, and was not compared"));
    }
    // Cancel: nothing further, the window not shown.
    dxccVerificationProgressWindow().hide();
    // The file is still there from the runs above, so only the Cancel can account for the missing
    // comparison.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbCancel);
    CorvelModule::GenerateDXCCVerificationReport(false);
    EXPECT_FALSE(dxccVerificationProgressWindow().visible());
    EXPECT_EQ(info().size(), 2);
}

// Adds the Check Progress tab to the same fixture, so that the tests press the real button and
// observe its effect through the fake account's request count.
class DXCCVerificationCompareTest : public DXCCVerificationTest {
protected:
    void SetUp() override {
        DXCCVerificationTest::SetUp();
        tab.build();
    }
    // Declared before the tab, which receives a pointer to it, and so destroyed after it.
    QWidget page;
    CheckProgressTab tab{&page};
};

TEST_F(DXCCVerificationCompareTest, CompareReachesTheComparisonWithItsVariant) {
    CheckProgressTab::CommandButton& compare = *tab.DXCCVerificationCmd;
    EXPECT_EQ(compare.caption(), QStringLiteral("Compare"));
    ASSERT_EQ(compare.shiftMenu().size(), 1);
    // Uses the key value that the button's own menu entry offers, so the test fails if the menu
    // and the command disagree about the variant.
    compare.clickWithShift(compare.shiftMenu()[0].shift);
    EXPECT_EQ(lotw.requests().size(), 1);
    EXPECT_TRUE(QFile::exists(CorvelModule::DXCCVerificationTemplateFile()));
    EXPECT_FALSE(session.lock().commandInProgress());
    // The status window stays after the run until its OK.
    DXCCVerificationProgressWindow& status = dxccVerificationProgressWindow();
    EXPECT_TRUE(status.visible());
    status.OKCmd.click();
    EXPECT_FALSE(status.visible());
    // A press without keys after it writes no template.
    QFile::remove(CorvelModule::DXCCVerificationTemplateFile());
    compare.clickWithShift(0);
    // The count rises from 1 to 2, so the plain press did run a comparison. The missing template
    // is then the result of the variant and not of a refused click.
    EXPECT_EQ(lotw.requests().size(), 2);
    EXPECT_FALSE(QFile::exists(CorvelModule::DXCCVerificationTemplateFile()));
}

TEST_F(DXCCVerificationCompareTest, CompareRefusesWithoutTheLoginOrWhileACommandRuns) {
    // Each round leaves out one of the two and supplies the other. A login of blanks counts as
    // missing, and the second round restores it so that the password is the only cause.
    for (const char* which : {"Username", "Password"}) {
        Options::SetLotWName(which == std::string("Username") ? QStringLiteral("  ") : FakeLotwAccount::kLogin);
        Options::SetLotWPassword(which == std::string("Password") ? QString() : verifyPassword);
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        tab.DXCCVerificationCmd->click();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Specify your LotW ") + QLatin1String(which) +
                                               QStringLiteral(" in the QSL Configuration window's LotW tab"));
    }
    // Both login values are valid again from here on, so the last click can be refused only
    // because of the command flag.
    Options::SetLotWPassword(verifyPassword);
    session.lock().SetCommandInProgress(true);
    tab.DXCCVerificationCmd->click();
    session.lock().SetCommandInProgress(false);
    // Covers all three clicks: neither the two missing values nor the running command let a
    // request through.
    EXPECT_EQ(lotw.requests().size(), 0);
}

} // namespace
