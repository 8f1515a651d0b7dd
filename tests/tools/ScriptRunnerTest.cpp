// The script runner of this build (its settings, its notice, the append
// flag) and the selection of the displayed QSOs by a callsign file, reached
// through the Select Calls command.
#include "tools/ScriptRunner.h"

#include "tools/AdvancedFilter.h"

#include "../awards/ProgressLog.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "platform/settings/SettingsStore.h"
#include "reports/ReportFile.h"
#include "reports/ScriptCommands.h"
#include "reports/ScriptRunnerLink.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "tools/SelectCallsign.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Drives the script commands and the callsign selection through their real entry points, with
// every dialog answered in advance. Each test starts from deleted settings and a freshly installed
// runner link; those that need QSOs build a log in the temporary folder. A test queues its
// answers, fires the command, then checks the recorded dialog calls, the saved settings, the marks
// in the log and the error log. Answers must be queued before the command that asks for them, and
// the recorded calls add up over the whole test.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        clearSettings();
        InstallScriptRunnerLink();
    }
    void TearDown() override {
        // Undoes the install in SetUp, so the link does not outlive the test that asked for it.
        Link<ScriptRunnerLink>::install(nullptr);
        // The append flag is held outside the fixture, so a test that sets it would otherwise pass
        // it on to the next one.
        CorvelModule::SetReportAppendFlag(false);
        // Tests that never call makeLog leave this recordset closed, hence the check. It is closed
        // before the log beneath it.
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        clearSettings();
    }
    // Runs both before and after each test: a script folder or callsign file saved by one test
    // would otherwise become the starting point of another test's dialog.
    static void clearSettings() {
        QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
        Common::ResetSettingsState();
    }
    static QString configuration(const char* key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                        QLatin1String(key), QStringLiteral("<none>"));
    }
    // A log file that is missing or cannot be opened reads as a null string, so comparing with
    // QString() holds both when nothing was written and when the file is empty.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // A log of the given (callsign, band) QSOs, all displayed.
    void makeLog(std::initializer_list<std::pair<const char*, const char*>> qsos) {
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("select.mdb")), {{"291", "K"}});
        for (const auto& [call, band] : qsos)
            testsupport::addQSO(db, {{"Call", call}, {"DXCCID", "291"}, {"Band", band}, {"Mode", "CW"}});
        // Opened after the QSOs are added, over the whole table without a condition, and left open
        // for the commands until TearDown.
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    }
    // Each QSO as "CALL BAND SELECT", in the order added.
    QStringList marks() {
        // Reads through a recordset of its own, so the position of the display's recordset does
        // not move. An unmarked QSO ends in a blank, as in "K1ABC 40M ".
        QStringList rows;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext())
            rows << rs.value(QStringLiteral("Call")).toString() + QLatin1Char(' ') +
                        rs.value(QStringLiteral("Band")).toString() + QLatin1Char(' ') +
                        rs.value(QStringLiteral("APP_Varnoke_SELECT")).toString();
        rs.close();
        return rows;
    }

    testsupport::TempDir dir;
    dao::Database db;
    LogSession session;
    // Declared after the session it refers to, and so destroyed before it; filterLink and
    // logDisplayToldScope follow their objects for the same reason.
    ScopedLogSession sessionLink{session};
    testsupport::DialogScript dialogs;
    LogDisplayFilterLink filter;
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
};

TEST_F(ScriptRunnerTest, TheNextScriptDialogOpensWhereTheLastScriptWasAndTheAppendFlagIsKept) {
    makeLog({{"K1ABC", "20M"}});
    const QString folder = dir.file(QStringLiteral("maintenance"));
    QDir().mkpath(folder);
    testsupport::writeFile(folder + QStringLiteral("/clean.scp"), "// nothing to do\n");
    CorvelModule::SetReportAppendFlag(true);
    // The 2 is the filter index the dialog reports as chosen; it is saved as "2" and must come
    // back as the preset of the second dialog.
    dialogs.answerFile(folder + QStringLiteral("/clean.scp"), 2);
    ScriptCommands::ScriptCmd_Click(0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(configuration("ScriptDirectory"), folder);
    EXPECT_EQ(configuration("ScriptFilter"), QStringLiteral("2"));
    // A run without a report command leaves the append flag as it was.
    EXPECT_TRUE(CorvelModule::GetReportAppendFlag());

    dialogs.cancelFile();
    ScriptCommands::ScriptCmd_Click(0);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].file.initDir, folder);
    EXPECT_EQ(dialogs.calls()[1].file.filterIndex, 2);
    EXPECT_EQ(errorLog(), QString());
}

TEST_F(ScriptRunnerTest, TheAdvancedWindowsRunAsksForTheScriptUnlessItsScriptIsRunning) {
    makeLog({{"K1ABC", "20M"}});
    AdvancedFilter& window = advancedFilter();
    // Set by hand to stand for a running script; no answer is queued, as the click must return
    // before it opens a dialog.
    window.ModifyInProgress = true;
    window.ScriptCmd.click();
    EXPECT_TRUE(dialogs.calls().empty());
    window.ModifyInProgress = false;
    dialogs.cancelFile();
    window.ScriptCmd.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Run Script"));
    EXPECT_EQ(dialogs.calls()[0].file.filter, QStringLiteral("Text (*.txt)|*.txt|Script (*.scp)|*.scp"));
    EXPECT_FALSE(window.ModifyInProgress);
    EXPECT_FALSE(session.lock().commandInProgress());

    // The window's own flag is its only guard: another command's lock does
    // not hold it off, and it leaves that lock as it found it.
    session.lock().SetCommandInProgress(true);
    dialogs.cancelFile();
    window.ScriptCmd.click();
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_TRUE(session.lock().commandInProgress());
    session.lock().SetCommandInProgress(false);
    EXPECT_EQ(errorLog(), QString());
}

TEST_F(ScriptRunnerTest, TheAdvancedWindowsRunWithoutALogOnlySaysSo) {
    AdvancedFilter& window = advancedFilter();
    const QString scripts = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Scripts"));
    // Removed beforehand, so that a folder found after the click could only have been made by it.
    QDir(scripts).removeRecursively();
    dialogs.answerMsgBox(platform::vbOK);
    window.ScriptCmd.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("There is no Log currently open"));
    EXPECT_FALSE(QDir(scripts).exists()) << "no folder made";
    EXPECT_FALSE(window.ModifyInProgress);
}

TEST_F(ScriptRunnerTest, SelectCallsMarksTheDisplayedQSOsOfTheFilesCallsigns) {
    makeLog({{"K1ABC", "20M"}, {"K1ABC", "40M"}, {"DL1XYZ", "20M"}, {"W1AW", "20M"}, {"W1AW", "40M"},
             {"G3ZZZ", "20M"}, {"K1AB", "20M"}});
    // Lower case, a comment after the callsign, blanks around the line, an
    // empty line and Windows line ends; a blank before the comma stays in
    // the token, which then matches no callsign. The display shows 20 m
    // only and keeps its filter.
    const QString file = dir.file(QStringLiteral("calls.txt"));
    testsupport::writeFile(file, "k1abc\r\nDL1XYZ,worked in the contest\r\n\r\n  w1aw,again  \r\nG3ZZZ ,x\r\n");
    filter.displayFilter = QStringLiteral("Band = '20M'");
    // Two answers in the order they are used: No to the message box, which leaves the 20 m filter
    // in place, then the file.
    dialogs.answerMsgBox(platform::vbNo).answerFile(file);
    ScriptCommands::SelectCallsignsCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Select text file containing callsigns"));
    EXPECT_EQ(dialogs.calls()[1].file.filter, QStringLiteral("Text (*.txt)|*.txt"));
    EXPECT_EQ(configuration("SelectCallsignsDirectory"), dir.path());
    EXPECT_EQ(configuration("SelectCallsignsFilename"), QStringLiteral("calls.txt"));
    EXPECT_EQ(filter.filterClears, 0);
    EXPECT_EQ(filter.displayFilter, QStringLiteral("Band = '20M'"));
    // K1ABC, DL1XYZ and W1AW are marked on 20 m only, as the filter hides their 40 m QSOs. G3ZZZ
    // fails because its token is "G3ZZZ " with the blank, and K1AB because a callsign must match
    // whole, not as the start of K1ABC.
    EXPECT_EQ(marks(), (QStringList{"K1ABC 20M Y", "K1ABC 40M ", "DL1XYZ 20M Y", "W1AW 20M Y", "W1AW 40M ",
                                    "G3ZZZ 20M ", "K1AB 20M "}));
    // One refresh for the whole run, though three QSOs were marked.
    EXPECT_EQ(filter.logPositionRefreshes, 1);
    EXPECT_EQ(errorLog(), QString());
    EXPECT_FALSE(session.lock().commandInProgress());

    // Cancel marks nothing and leaves no trace in the error log.
    filter.displayFilter.clear();
    dialogs.cancelFile();
    EXPECT_EQ(CorvelModule::SelectCallsign(), -1);
    EXPECT_EQ(dialogs.calls().back().file.initDir, dir.path()) << "opens where the last file was";
    EXPECT_EQ(dialogs.calls().back().file.fileName, QStringLiteral("calls.txt"));
    // With the filter cleared, this 40 m QSO is displayed too, so it would show a mark if the
    // cancelled call had still used the earlier file.
    EXPECT_EQ(marks()[1], QStringLiteral("K1ABC 40M "));
    EXPECT_EQ(configuration("SelectCallsignsFilename"), QStringLiteral("calls.txt")) << "cancel saves nothing";
    EXPECT_EQ(errorLog(), QString());
}

TEST_F(ScriptRunnerTest, TheCallsignsOfAFileAreItsLinesFirstTokens) {
    // The leading byte order mark is dropped, the second VE3ABC is a duplicate, and the lines with
    // nothing before the comma or only a blank give no entry. "  g4abc ,x" loses its outer blanks
    // first and is cut at the comma afterwards, which leaves "G4ABC ".
    EXPECT_EQ(CorvelModule::CallsignFileCallsigns(QString(QChar(0xFEFF)) +
                                                  QStringLiteral("ve3abc,x\nVE3ABC\n,comment only\n \npj4/k1abc\r\n"
                                                                 "  g4abc ,x\n\tk1xx\nQ7ABC 20m\n")),
              (QStringList{"VE3ABC", "PJ4/K1ABC", "G4ABC ", "\tK1XX", "Q7ABC 20M"}))
        << "blanks before the cut go, a tab stays and a blank after it is no separator";
    EXPECT_TRUE(CorvelModule::CallsignFileCallsigns(QString()).isEmpty());
}

} // namespace
