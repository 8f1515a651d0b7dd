// The configuration window's log-file commands: Open another log, and the
// commands refused while another command runs.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "mainwindow/commands/CallbookQuery.h"
#include "mainwindow/commands/PrevQSOFields.h"

#include <QFile>

TEST_F(QSORecordTest, OpenClosesTheLogAndOpensTheNamedOneAndNeverLeavesNoLog) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    const QString other = databases() + QStringLiteral("/Other.mdb");
    // A second log: a copy of the first, taken while it is closed.
    CorvelModule::CloseLog();
    ASSERT_TRUE(QFile::copy(defaultLog(), other));
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());

    // A pathname naming no file leaves the open log open.
    setup.LogPathname.setText(databases() + QStringLiteral("/Missing.mdb"));
    EXPECT_EQ(setup.LogFileCmd[1].caption(), QStringLiteral("Create"));
    setup.LogFileCmd[1].click();
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());

    // Refused while a command runs.
    setup.LogPathname.setText(other);
    corvelMain().SetCommandInProgress(true);
    setup.LogFileCmd[1].click();
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    corvelMain().SetCommandInProgress(false);

    setup.LogFileCmd[1].click();
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), other);
    EXPECT_FALSE(corvelMain().MainCommandInProgress());
}

// What the modules kept about the closed log's QSOs is gone when the next
// log opens: the callbook's update marks and its actions report, the
// previous QSO's harvest.
TEST_F(QSORecordTest, ClosingTheLogForgetsWhatTheModulesKeptAboutItsQSOs) {
    startOnNewLog();
    CorvelModule::SetCallbookUpdateArray(Item::State, true);
    CorvelModule::SetCallbookQueryActionsOccurred(true);
    CorvelModule::SetPrevQSOGridConfirmed(true);
    CorvelModule::CloseLog();
    EXPECT_FALSE(CorvelModule::CallbookUpdateArray(Item::State));
    EXPECT_FALSE(CorvelModule::GetCallbookQueryActionsOccurred());
    EXPECT_FALSE(CorvelModule::GetPrevQSOGridConfirmed());
}

TEST_F(QSORecordTest, CompactAndBackupWaitForTheRunningCommand) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    corvelMain().SetCommandInProgress(true);
    setup.LogFileCmd[3].click();
    setup.BackupCmd.setEnabled(true);
    setup.BackupCmd.click();
    // Neither asked anything nor moved the log aside.
    EXPECT_FALSE(QFile::exists(CorvelModule::UncompactedLogPathname()));
    EXPECT_TRUE(CorvelModule::LogOpen());
    corvelMain().SetCommandInProgress(false);

    // Now Compact asks first; declined, the log stays as it is.
    dialogs->answerMsgBox(platform::vbNo);
    setup.LogFileCmd[3].click();
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("close, compact, and then re-open the log file")));
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    EXPECT_FALSE(corvelMain().MainCommandInProgress());
}
