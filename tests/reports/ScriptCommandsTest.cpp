// The Scripts and Select Calls commands: their guards, the current QSO saved
// before the script dialog, the dialog's remembered folder and type, the
// append flag after a script, and the filter question of Select Calls.
#include "reports/ScriptCommands.h"

#include "../awards/ProgressLog.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "online/TestItemBoxes.h"
#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "reports/ReportFile.h"
#include "reports/ScriptCommandRequests.h"
#include "reports/ScriptRunnerLink.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ScriptDialogKind = platform::ScriptedDialogs::Kind;

// The script interpreter as the commands see it: what it was given and the
// state it ran in; it can set the append flag and fail as a script may.
class ScriptCmdRunner final : public ScriptRunnerLink {
public:
    // The selection request arrives as a Qt signal, not through RunScript, so it is counted in a
    // lambda. With context as the receiver, Qt drops the connection when the runner is destroyed;
    // otherwise a later test's signal would call into a dead object.
    ScriptCmdRunner() {
        QObject::connect(&scriptCommandRequests(), &ScriptCommandRequests::callsignSelectionRequested, &context,
                         [this] { ++callsignSelections; });
    }
    void RunScript(const QString& pathname, const QString& filterIndex) override {
        // The base call comes first because scriptsRun, which the tests read, belongs to the base
        // and is not touched here. It therefore counts a run that goes on to throw as well.
        ScriptRunnerLink::RunScript(pathname, filterIndex);
        runPath = pathname;
        runIndex = filterIndex;
        // Pointer and flag are sampled during the run, since the command puts both back before it
        // returns and a test looking afterwards could not tell that they had been set.
        pointerWhileRunning = logSession().lock().mousePointer();
        flagWhileRunning = logSession().lock().commandInProgress();
        // Set before the possible throw, so a failing script also leaves the flag on. The command
        // is expected to leave it alone afterwards.
        CorvelModule::SetReportAppendFlag(true);
        if (fail)
            throw std::runtime_error("the script failed");
    }
    QString runPath, runIndex;
    int pointerWhileRunning = -1;
    bool flagWhileRunning = false;
    bool fail = false;
    int callsignSelections = 0;
    QObject context;
};

// The main window's side of the current QSO: its check's answer, and the
// BROKEN item and dialogs shown when it was saved.
class ScriptCmdCurrentQSO final : public CurrentQSOLink {
public:
    // Both references are kept for the object's whole life, so the boxes and the dialog script
    // must outlive it. The fixture declares them ahead of it for that reason.
    ScriptCmdCurrentQSO(TestItemBoxes& boxes, testsupport::DialogScript& dialogs) : boxes_(boxes), dialogs_(dialogs) {}
    bool ValidFields(bool) override {
        ++checks;
        return valid;
    }
    // Takes a snapshot at the moment of saving: the BROKEN text and the number of dialogs shown so
    // far. Looking after the command would not show whether BROKEN was emptied before or after the
    // save. The save always succeeds and the message pointer is left unwritten.
    bool UpdateLogPositionRecordset(const QString&, QString*) override {
        ++saves;
        brokenAtSave = boxes_.Fieldbox()[Item::BROKEN].text();
        dialogsBeforeSave = static_cast<int>(dialogs_.calls().size());
        return true;
    }
    bool valid = true;
    // dialogsBeforeSave starts at -1 because 0 is a real result, meaning that the save came before
    // the first dialog.
    int checks = 0, saves = 0, dialogsBeforeSave = -1;
    // The tests expect an empty BROKEN at the save, so the start value must be something else; an
    // empty default would pass even if no save took place.
    QString brokenAtSave = QStringLiteral("<not saved>");

private:
    TestItemBoxes& boxes_;
    testsupport::DialogScript& dialogs_;
};

// Each scoped link is declared after the object it installs. Members are destroyed in reverse
// order, so the link is taken out before its target goes; keep that order when adding members. The
// log itself is opened in SetUp, once all these links are in place.
class ScriptCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error log goes to this test's own temporary folder, so errorLog() shows what this
        // test caused and not entries of an earlier one.
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        clearSettings();
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("scripts.mdb")), {{"291", "K"}});
        // One QSO is enough to make the display non-empty, which keeps the "currently empty"
        // question out of the tests that do not ask for it.
        testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}});
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
        // The append flag outlives a single test. It starts off here so that a true value after a
        // run can be traced to the runner.
        CorvelModule::SetReportAppendFlag(false);
    }
    void TearDown() override {
        CorvelModule::SetReportAppendFlag(false);
        CorvelModule::ResetQSOEditState();
        // The display's recordset is closed before the log it was opened from. The check is needed
        // because closing must be skipped if a test or a failed set-up left it not open.
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        clearSettings();
    }
    // Removes the settings file as well as resetting Common's settings state. It runs before and
    // after each test, so a script folder or type saved by one does not become the remembered
    // choice of the next.
    static void clearSettings() {
        QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
        Common::ResetSettingsState();
    }
    // Gives an empty string when the file cannot be opened, so a log that was never created and
    // one with no entries look the same to the tests.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Needs at least one recorded dialog, because back() on an empty list is undefined. Where a
    // command might show none, the tests check the size of calls() first.
    const platform::ScriptedDialogs::Call& lastCall() const { return dialogs.calls().back(); }

    testsupport::TempDir dir;
    dao::Database db;
    LogSession session;
    ScopedLogSession sessionLink{session};
    testsupport::DialogScript dialogs;
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    ScriptCmdCurrentQSO current{boxes, dialogs};
    ScopedLink<CurrentQSOLink> currentLink{current};
    CurrentQSONotices qsoTold;
    ScopedCurrentQSONotices qsoToldScope{qsoTold};
    ScriptCmdRunner runner;
    ScopedLink<ScriptRunnerLink> runnerLink{runner};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogDisplayFilterLink filter;
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
};

TEST_F(ScriptCommandsTest, ScriptsRefusesWithoutALogAndWhileACommandRuns) {
    // A command in progress: nothing at all, its flag left to it.
    session.lock().SetCommandInProgress(true);
    ScriptCommands::ScriptCmd_Click(0);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(session.lock().commandInProgress());
    // Released by hand, so that the second refusal below can come only from the closed log and not
    // from the flag.
    session.lock().SetCommandInProgress(false);

    CorvelModule::SetLogOpen(false);
    dialogs.answerMsgBox(platform::vbOK);
    ScriptCommands::ScriptCmd_Click(1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(lastCall().text, QStringLiteral("There is no Log currently open"));
    EXPECT_EQ(lastCall().title, QStringLiteral("Varnoke"));
    EXPECT_EQ(runner.scriptsRun, 0);
    // Unlike the first case, the flag was free when this command began, so it must be free again
    // after the refusal.
    EXPECT_FALSE(session.lock().commandInProgress());
}

TEST_F(ScriptCommandsTest, AnEmptyDisplayIsRunOnlyWhenTheOperatorSaysYes) {
    dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
    // The filter set on one recordset takes effect in the recordset opened from it, hence the
    // second openRecordset below. The log's one QSO is K1ABC, so 'NONE' matches no record and the
    // count is 0.
    all.setFilter(QStringLiteral("Call = 'NONE'"));
    CorvelModule::LogDisplayRecordset() = all.openRecordset();
    ASSERT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 0);
    dialogs.answerMsgBox(platform::vbNo);
    ScriptCommands::ScriptCmd_Click(0);
    EXPECT_EQ(lastCall().text, QStringLiteral("The Log Page Display is currently empty; proceed anyway?"));
    EXPECT_EQ(lastCall().buttons(), platform::vbYesNo);
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_FALSE(session.lock().commandInProgress());

    // Yes goes on to the dialog; the empty display's current QSO is not
    // checked.
    dialogs.answerMsgBox(platform::vbYes).answerFile(dir.file(QStringLiteral("a.txt")), 1);
    // The two queued answers are used in order: Yes for the empty-display question, then the file
    // for the dialog. The last call is therefore the file dialog, and the script runs once.
    ScriptCommands::ScriptCmd_Click(0);
    EXPECT_EQ(lastCall().kind, ScriptDialogKind::OpenFile);
    EXPECT_EQ(runner.scriptsRun, 1);
    EXPECT_EQ(current.checks, 0);
}

TEST_F(ScriptCommandsTest, AModifiedQSOIsSavedWithAnEmptyBrokenBeforeTheDialogAlsoWhenCancelled) {
    // BROKEN begins as Y so that the empty text seen at the save proves the command cleared it
    // first.
    boxes.Fieldbox()[Item::BROKEN].setText(QStringLiteral("Y"));
    CorvelModule::SetModified(true, QStringLiteral("test"));
    // An invalid current QSO is shown as such but does not stop the command.
    current.valid = false;
    dialogs.cancelFile();
    ScriptCommands::ScriptCmd_Click(0);
    // The end time may be filled through the notice or through the link. The sum must be 1, so it
    // happens by exactly one of the two ways and not by both.
    EXPECT_EQ(qsoTold.qsoEndTimeStamps() + current.endTimesDefaulted, 1) << "the empty QSO_End filled";
    EXPECT_EQ(current.checks, 1);
    EXPECT_EQ(current.saves, 1);
    EXPECT_EQ(current.brokenAtSave, QString());
    EXPECT_EQ(current.dialogsBeforeSave, 0);
    // A single dialog also shows that the failed check raised no message box of its own; Select
    // Calls, by contrast, refuses such a QSO.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(lastCall().kind, ScriptDialogKind::OpenFile);
    // Cancel ends the command without a trace in the error log.
    EXPECT_EQ(runner.scriptsRun, 0);
    EXPECT_EQ(errorLog(), QString());
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);

    // Nothing modified: nothing saved.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    dialogs.cancelFile();
    ScriptCommands::ScriptCmd_Click(0);
    // The counter runs on through the test, so 1 is still the save of the first click and the
    // second added none.
    EXPECT_EQ(current.saves, 1);
}

TEST_F(ScriptCommandsTest, TheDialogOpensInTheRememberedFolderAndTypeAndTheAppendFlagIsTheRunnersOwn) {
    // Nothing remembered: the Scripts folder, made for the dialog, and Text.
    const QString scripts = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Scripts"));
    const QString chosen = dir.file(QStringLiteral("clean.scp"));
    dialogs.answerFile(chosen, 2);
    ScriptCommands::ScriptCmd_Click(0);
    ASSERT_EQ(lastCall().kind, ScriptDialogKind::OpenFile);
    const platform::FileRequest& first = lastCall().file;
    EXPECT_EQ(first.title, QStringLiteral("Run Script"));
    EXPECT_EQ(first.initDir, scripts);
    EXPECT_TRUE(platform::sys::folderExists(scripts));
    // Filter types are counted from 1 in the order of the filter text: 1 is Text and 2 is Script.
    EXPECT_EQ(first.filterIndex, 1);
    EXPECT_EQ(first.filter, QStringLiteral("Text (*.txt)|*.txt|Script (*.scp)|*.scp"));
    EXPECT_EQ(first.defaultExt, QStringLiteral(".txt"));
    EXPECT_EQ(first.fileName, QString());
    EXPECT_TRUE(first.fileMustExist);
    EXPECT_TRUE(first.cancelError);
    // The script ran with the choice under the flag and the hourglass; the
    // append flag stays as the run left it, and the pointer is back.
    EXPECT_EQ(runner.runPath, chosen);
    // The type chosen in the dialog, 2, is handed to the runner as text.
    EXPECT_EQ(runner.runIndex, QStringLiteral("2"));
    EXPECT_TRUE(runner.flagWhileRunning);
    EXPECT_EQ(runner.pointerWhileRunning, CommandLock::kHourglass);
    EXPECT_TRUE(CorvelModule::GetReportAppendFlag());
    CorvelModule::SetReportAppendFlag(false);
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);

    // What the last run remembered opens the next dialog; a script that
    // fails is reported and still leaves the command lock free.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("ScriptDirectory"),
                        dir.path());
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("ScriptFilter"),
                        QStringLiteral("2"));
    runner.fail = true;
    // No type is given with this answer, so the 2 that reaches the runner is the remembered one
    // the dialog opened with.
    dialogs.answerFile(chosen);
    ScriptCommands::ScriptCmd_Click(0);
    EXPECT_EQ(lastCall().file.initDir, dir.path());
    EXPECT_EQ(lastCall().file.filterIndex, 2);
    EXPECT_EQ(runner.runIndex, QStringLiteral("2"));
    // The runner's exception must be caught inside the command: it becomes an error log entry
    // under the command's name, and the test carries on after the call.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.ScriptCmd_Click"))) << errorLog().toStdString();
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
}

TEST_F(ScriptCommandsTest, SelectCallsAsksAboutAFilterAndKeepsItOnNo) {
    filter.displayFilter = QStringLiteral("Band = '20M'");
    dialogs.answerMsgBox(platform::vbNo);
    ScriptCommands::SelectCallsignsCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(lastCall().text, QStringLiteral("The Log Page Display is currently filtered; do you wish this filter "
                                              "removed so that all logged QSOs are accessible to the Select "
                                              "Callsigns process?"));
    EXPECT_EQ(lastCall().buttons(), platform::vbYesNo);
    EXPECT_EQ(filter.filterClears, 0);
    EXPECT_EQ(runner.callsignSelections, 1);
    EXPECT_EQ(shellNotices().focusTrapMoves(), 1);
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);

    // The No above left the filter in place, so the second click asks again. The counts add up
    // over both clicks: one clear, from the Yes, and two selection requests, as either answer goes
    // on to the selection.
    dialogs.answerMsgBox(platform::vbYes);
    ScriptCommands::SelectCallsignsCmd_Click();
    EXPECT_EQ(filter.filterClears, 1);
    EXPECT_EQ(runner.callsignSelections, 2);
}

TEST_F(ScriptCommandsTest, SelectCallsRefusesAnInvalidQSOAndACommandInProgress) {
    current.valid = false;
    dialogs.answerMsgBox(platform::vbOK);
    // Another tab is brought forward first, so that tab 0 afterwards shows the refusal switched
    // back to it.
    shellNotices().showTab(2);
    ScriptCommands::SelectCallsignsCmd_Click();
    EXPECT_EQ(lastCall().text, QStringLiteral("The current QSO's invalid or missing essential items must be "
                                              "corrected before another operation can be initiated"));
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(runner.callsignSelections, 0);
    EXPECT_FALSE(session.lock().commandInProgress());

    // The QSO is made valid again so that the running command is the one remaining reason to
    // refuse. The flag must still be set afterwards, because it belongs to that other command.
    current.valid = true;
    session.lock().SetCommandInProgress(true);
    ScriptCommands::SelectCallsignsCmd_Click();
    EXPECT_EQ(runner.callsignSelections, 0);
    EXPECT_TRUE(session.lock().commandInProgress());
    session.lock().SetCommandInProgress(false);
}

} // namespace
