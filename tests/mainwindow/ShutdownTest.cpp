// The close question and the closing sequence.
#include "MainWindowFixture.h"

#include "adif/import/ImportModules.h"
#include "adif/import/ImportQSOsTab.h"
#include "capture/Capture.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEServer.h"
#include "logdb/qso/QSOEditState.h"
#include "tools/AdvancedFilter.h"

#include <QDirIterator>

namespace {

// Closes the main window under different conditions and checks which closing steps ran, what was
// stored and how often the program ended. The tests start the program, advance the test clock by
// 250 ms to run the deferred start-up, script the dialog answers and then close. The fixture
// collects the steps in shutdownStates, and a complete close must match this list exactly, gaps
// included. A refused close leaves shutdownStates empty, and a failing step leaves its own number
// last.
const std::vector<int> kClosingStates = {0,  1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                         30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 50, 51, 52, 53, 54, 55, 56, 57,
                                         58, 59, 70, 71, 72, 73};

QStringList backups(const QString& folder) {
    QStringList found;
    // The name filter takes files that start with the callsign and an underscore, so the log
    // K1ABC.mdb itself is not counted.
    QDirIterator it(folder, {QStringLiteral("K1ABC_*.mdb")}, QDir::Files);
    while (it.hasNext())
        found << it.next();
    return found;
}

TEST_F(MainWindowTest, ClosingRunsEveryStateUnloadsTheWindowsAndSavesTheSettings) {
    CorvelMain& main = start();
    clock.advance(250);
    advancedFilter().SQLquery[3].setText(QStringLiteral("Band = '20M'"));
    advancedFilter().SQLCaption[3].setText(QStringLiteral("20 m"));
    // Choosing this style must be stored for the whole group: MMTTYImport becomes True and
    // StandardADIFImport False, as checked below.
    importQSOsTab().ImportStyleButton[7].setValue(true);
    importQSOsTab().ImportCallsign[3].setText(QString());

    ASSERT_TRUE(closeMain());
    EXPECT_EQ(shutdownStates, kClosingStates);
    EXPECT_EQ(orderlyEnds, 1) << "the program ends once, at the end";
    EXPECT_TRUE(main.Terminating());
    // The windows are looked up by name, and a null result means that no such form is registered
    // any more.
    for (const char* window : {"Capture", "CorvelSetup", "AdvancedFilter", "QSLSetup", "Timers", "DDEServer",
                               "DDEClient", "MarathonSetup", "AddressEditor", "QSOAudioConfig"})
        EXPECT_EQ(platform::forms::Forms::find(QString::fromLatin1(window)), nullptr) << window << " is unloaded";
    EXPECT_NE(stored("Windows", "CorvelMainWidth"), QStringLiteral("<absent>")) << "the placement";
    EXPECT_EQ(stored("SQLFilters", "SQLQuery3"), QStringLiteral("Band = '20M'"));
    EXPECT_EQ(stored("SQLFilters", "SQLCaption3"), QStringLiteral("20 m"));
    EXPECT_EQ(stored("Configuration", "MMTTYImport"), QStringLiteral("True")) << "the import and export options";
    EXPECT_EQ(stored("Configuration", "StandardADIFImport"), QStringLiteral("False"));
    // A key that is missing reads as <absent>, so an empty string here proves that the key was
    // written.
    EXPECT_EQ(stored("Configuration", "AppendComment"), QString()) << "an empty text is stored, not skipped";
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Common.Terminate: Varnoke shutdown")));
    EXPECT_TRUE(backups(corvelSetup().BackupDirectory.text()).isEmpty()) << "no backup unless asked for";
}

TEST_F(MainWindowTest, BackupOnShutdownCopiesTheLogUnlessACommandRuns) {
    CorvelMain& main = start();
    clock.advance(250);
    corvelSetup().BackupOnShutdownCheck.setValue(1);
    // Stands in for a running command, which makes the close replace the backup with a message
    // that needs an OK.
    main.SetCommandInProgress(true);
    dialogs->answerMsgBox(platform::vbOK);
    ASSERT_TRUE(closeMain());
    // The first call is the question about creating the log at start-up, the second is the message
    // about the backup.
    ASSERT_EQ(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[1].text, QStringLiteral("An operation is still in progress; Varnoke will terminate, "
                                                       "but cannot create a log backup"));
    EXPECT_TRUE(backups(corvelSetup().BackupDirectory.text()).isEmpty());
    EXPECT_EQ(stored("Configuration", "BackupOnShutdown"), QStringLiteral("1"));

    // Dropping the forms and the instance lock lets the same process start the program again; with
    // the lock still held, the next start would be refused as a second instance.
    platform::forms::destroyDefaultInstances();
    CorvelModule::ReleaseInstanceLock();
    CorvelMain& next = start(0);
    clock.advance(250);
    EXPECT_EQ(corvelSetup().BackupOnShutdownCheck.value(), 1) << "the option survives the restart";
    dialogs->answerMsgBox(platform::vbYes); // the log holds no QSOs: back it up anyway
    closed = false;
    ASSERT_TRUE(closeMain());
    EXPECT_FALSE(next.MainCommandInProgress()) << "the backup released its lock";
    // The first close left no backup, so the one file found here comes from the second close.
    EXPECT_EQ(backups(corvelSetup().BackupDirectory.text()).size(), 1);
}

TEST_F(MainWindowTest, AnUnsavedEditIsNotWrittenAtShutdown) {
    start();
    clock.advance(250);
    // Marks the QSO as edited without typing anything; no answer is scripted for the close, and
    // the flag must be down afterwards.
    CorvelModule::SetModified(true, QStringLiteral("test"));
    ASSERT_TRUE(closeMain());
    EXPECT_FALSE(CorvelModule::GetModified());
}

TEST_F(MainWindowTest, ClosingDuringAnImportAsksAndNoKeepsTheProgramRunning) {
    CorvelMain& main = start();
    clock.advance(250);
    // The name given here is the one quoted in the closing question below.
    ADIF::SetOperationInProgress(QStringLiteral("Import QSOs"));
    dialogs->answerMsgBox(platform::vbNo);
    EXPECT_FALSE(closeMain());
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("Stop the \"Import QSOs\" operation currently in progress and terminate Varnoke?"));
    EXPECT_TRUE(main.isLoaded());
    // The question comes before state 0, so answering No leaves no closing step recorded and the
    // main window loaded.
    EXPECT_TRUE(shutdownStates.empty());
    // The operation is still set, so the second close asks again and needs its own answer.
    dialogs->answerMsgBox(platform::vbYes);
    EXPECT_TRUE(closeMain());
    EXPECT_EQ(orderlyEnds, 1);
    ADIF::SetOperationInProgress(QString());
}

TEST_F(MainWindowTest, TheStartersShutdownClosesFiveSecondsLaterWithoutAQuestion) {
    CorvelMain& main = start();
    clock.advance(250);
    // With an operation set, a close by the operator asks first, as the previous test shows; no
    // answer is scripted here because the starter's shutdown must not ask.
    ADIF::SetOperationInProgress(QStringLiteral("Import QSOs"));
    ddeServer().Shutdown();
    EXPECT_TRUE(main.Terminating()) << "at once, so that remote commands are refused";
    // One millisecond short of the five seconds nothing has run; the next millisecond runs the
    // whole sequence.
    clock.advance(4999);
    EXPECT_TRUE(shutdownStates.empty());
    clock.advance(1);
    EXPECT_EQ(shutdownStates, kClosingStates);
    EXPECT_EQ(orderlyEnds, 1);
    closed = true;
    // A second unload after the sequence has finished must not count another end, so orderlyEnds
    // stays at 1.
    main.unload(0);
    EXPECT_EQ(orderlyEnds, 1) << "the closing sequence runs once";
    ADIF::SetOperationInProgress(QString());
}

TEST_F(MainWindowTest, AFailingWindowStopsTheSequenceWithItsState) {
    start();
    clock.advance(250);
    // The original handler is kept so that it can be put back after the close; otherwise a later
    // unload of the Capture window would throw again.
    auto unload = capture().onUnload;
    capture().onUnload = [](int&) { throw platform::Error(91, QStringLiteral("Object variable not set")); };
    ASSERT_TRUE(closeMain());
    capture().onUnload = unload;
    // The failing state is recorded before its work throws, so it is the last entry; 38 and the
    // later states of kClosingStates are not reached.
    EXPECT_EQ(shutdownStates.back(), 37);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("in module CorvelMain.Form_Unload State = 37")));
    EXPECT_EQ(stored("Configuration", "ADIFExport"), QStringLiteral("<absent>")) << "the options are not saved";
    // The error cuts the sequence short, but the program still ends, and ends once.
    EXPECT_EQ(orderlyEnds, 1);
}

} // namespace
