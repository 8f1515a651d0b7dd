// The configuration window's log-file commands: Select, Open or Create, New,
// Compact, Backup and Recover, the pathname box's drops, and the commands
// refused while another command runs.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/ShellLink.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "mainwindow/shared/PrevQSOFields.h"

#include <QDir>
#include <algorithm>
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

    // A pathname naming no file is created and opened.
    const QString created = databases() + QStringLiteral("/Missing.mdb");
    setup.LogPathname.setText(created);
    EXPECT_EQ(setup.LogFileCmd[1].caption(), QStringLiteral("Create"));
    setup.LogFileCmd[1].click();
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), created);
    EXPECT_EQ(setup.LogFileCmd[1].caption(), QStringLiteral("Open"));

    setup.LogPathname.setText(other);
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

// While another command (an import, a recompute, a script) holds the lock,
// every log-file command says so and leaves the log, and the lock, as they
// were.
TEST_F(QSORecordTest, EveryLogCommandIsRefusedWhileAnotherCommandRuns) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    const QString other = databases() + QStringLiteral("/Other.mdb");
    setup.LogPathname.setText(other);
    setup.BackupCmd.setEnabled(true);
    platform::forms::CommandButton* commands[] = {&setup.LogFileCmd[0], &setup.LogFileCmd[1], &setup.LogFileCmd[2],
                                                  &setup.LogFileCmd[3], &setup.BackupCmd,     &setup.RecoverCmd};
    const qsizetype before = messages().size();
    {
        CommandInProgressScope import;
        for (platform::forms::CommandButton* command : commands) {
            dialogs->answerMsgBox(platform::vbOK);
            command->click();
            EXPECT_EQ(messages().last(), QStringLiteral("A command is in progress; try again when it ends"))
                << command->caption().toStdString();
            EXPECT_TRUE(logSession().lock().commandInProgress()) << command->caption().toStdString();
        }
    }
    EXPECT_EQ(messages().size(), before + 6);
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(CorvelModule::UncompactedLogPathname()));
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// New through the file dialog creates the log and opens it; Select opens an
// existing one. Each refuses the other's kind of file, and a cancelled dialog
// changes nothing.
TEST_F(QSORecordTest, NewCreatesAndOpensTheChosenLogAndSelectOpensAnExistingOne) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    const QString logs = folder() + QStringLiteral("/Logs");
    ASSERT_TRUE(QDir().mkpath(logs));
    const QString created = logs + QStringLiteral("/W1AW.mdb");

    dialogs->answerFile(created);
    setup.LogFileCmd[2].click();
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), created);
    EXPECT_EQ(setup.LogPathname.text(), created);
    EXPECT_EQ(setup.LogFileCmd[1].caption(), QStringLiteral("Open"));
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("LogDirectory"), QString()),
              logs);
    EXPECT_FALSE(setup.GetConfigSelectorActive());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    const auto fileDialog = std::find_if(dialogs->calls().rbegin(), dialogs->calls().rend(), [](const auto& call) {
        return call.kind == platform::ScriptedDialogs::Kind::OpenFile;
    });
    ASSERT_NE(fileDialog, dialogs->calls().rend());
    EXPECT_EQ(fileDialog->text, QStringLiteral("Create new log: navigate to folder, and specify filename"));
    EXPECT_EQ(fileDialog->file.filter, QStringLiteral("Log (*.mdb)|*.mdb"));

    // New of an existing file, Select of a missing one: a message, nothing else.
    dialogs->answerFile(defaultLog()).answerMsgBox(platform::vbOK);
    setup.LogFileCmd[2].click();
    EXPECT_EQ(messages().last(), QStringLiteral("Specified file already exists"));
    dialogs->answerFile(logs + QStringLiteral("/Missing.mdb")).answerMsgBox(platform::vbOK);
    setup.LogFileCmd[0].click();
    EXPECT_EQ(messages().last(), QStringLiteral("Specified file does not exist"));
    dialogs->cancelFile();
    setup.LogFileCmd[0].click();
    EXPECT_EQ(CorvelModule::GetLogPathname(), created);
    EXPECT_EQ(setup.LogPathname.text(), created);

    // Select opens the first log again.
    dialogs->answerFile(defaultLog());
    setup.LogFileCmd[0].click();
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("LogPathname"), QString()),
              defaultLog());

    // While the window's dialog is open, a second Select or New does nothing.
    setup.SetConfigSelectorInProgress(true);
    setup.LogFileCmd[0].click();
    setup.LogFileCmd[2].click();
    setup.SetConfigSelectorActive(false);
    EXPECT_EQ(dialogs->pendingAnswers(), 0);
}

// Open or Create on what the box names: the extension in any case, and a
// folder that does not exist; refusals leave the open log open.
TEST_F(QSORecordTest, CreateChecksTheExtensionAndTheFolderBeforeClosingTheLog) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    const struct {
        const char* name;
        const char* message; // null: created and opened
    } cases[] = {
        {"/Upper.MDB", nullptr},
        {"/Mixed.Mdb", nullptr},
        {"/Longer.mdbx", "Log filename extension must be .mdb"},
        {"/NoExtension", "Log filename extension must be .mdb"},
        {"/Nowhere/Log.mdb", "Folder does not exist: "},
    };
    for (const auto& c : cases) {
        const QString pathname = databases() + QString::fromLatin1(c.name);
        setup.LogPathname.setText(QStringLiteral("  ") + pathname);
        if (c.message)
            dialogs->answerMsgBox(platform::vbOK);
        setup.LogFileCmd[1].click();
        if (c.message) {
            EXPECT_TRUE(messages().last().startsWith(QString::fromLatin1(c.message))) << c.name;
            EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog()) << c.name;
        } else {
            EXPECT_EQ(CorvelModule::GetLogPathname(), pathname) << c.name;
            CorvelModule::CloseLog();
            CorvelModule::OpenLog(defaultLog(), false, false, QString());
        }
        EXPECT_TRUE(CorvelModule::LogOpen()) << c.name;
    }
    EXPECT_EQ(messages().last(), QStringLiteral("Folder does not exist: ") + databases() + QStringLiteral("/Nowhere"));

    // A blank box does nothing at all.
    setup.LogPathname.setText(QStringLiteral("   "));
    setup.LogFileCmd[1].click();
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
}

// Only a regular file ending in ".mdb" is taken from a drop, and the first of
// several; nothing is opened.
TEST_F(QSORecordTest, ADroppedFileBecomesThePathnameAndNothingElse) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    const QString dropped = databases() + QStringLiteral("/Dropped.MDB");
    testsupport::writeFile(dropped, "x");
    testsupport::writeFile(databases() + QStringLiteral("/Notes.txt"), "x");
    setup.LogPathname.setText(defaultLog());
    // The first file of each drop is taken as it is, whatever it names; the
    // second button follows the box. No message, no open.
    const struct {
        QStringList files;
        const char* button;
    } cases[] = {
        {{databases() + QStringLiteral("/Notes.txt")}, "Open"},
        {{databases() + QStringLiteral("/Gone.mdb")}, "Create"},
        {{dropped, databases() + QStringLiteral("/Notes.txt")}, "Open"},
    };
    for (const auto& c : cases) {
        int effect = -1;
        setup.LogPathname.onFileDrop(c.files, effect);
        EXPECT_EQ(effect, 1) << c.files.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(setup.LogPathname.text(), c.files.front());
        EXPECT_EQ(setup.LogFileCmd[1].caption(), QString::fromLatin1(c.button)) << c.files.front().toStdString();
        // The button follows the box, enabled, though a log is open.
        EXPECT_TRUE(setup.LogFileCmd[1].enabled()) << c.files.front().toStdString();
    }
    // A pathname no file test can take: "Create", disabled.
    setup.LogPathname.setText(databases() + QStringLiteral("/Bad") + QChar(0) + QStringLiteral(".mdb"));
    EXPECT_EQ(setup.LogFileCmd[1].caption(), QStringLiteral("Create"));
    EXPECT_FALSE(setup.LogFileCmd[1].enabled());
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    EXPECT_TRUE(CorvelModule::LogOpen());
}

TEST_F(QSORecordTest, CompactAsksFirstAndTheBackupFolderIsPicked) {
    startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    dialogs->answerFolder(QString());
    setup.BackupSelectCmd.click();
    const QString backups = folder() + QStringLiteral("/MyBackups");
    dialogs->answerFolder(backups);
    setup.BackupSelectCmd.click();
    EXPECT_EQ(setup.BackupDirectory.text(), backups);
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("BackupDirectory"), QString()),
              backups);

    // Compact asks first; declined, the log stays as it is.
    dialogs->answerMsgBox(platform::vbNo);
    setup.LogFileCmd[3].click();
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("Close, compact, and then re-open the log file")));
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    EXPECT_FALSE(corvelMain().MainCommandInProgress());
}
