// The start-up sequence and the deferred start-up.
#include "MainWindowFixture.h"

#include "capture/Capture.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/QuindleRecommendation.h"
#include "interop/dde/DDEServer.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "reports/CheckProgressTab.h"
#include "support/DamagedPage.h"
#include "support/Screenshot.h"
#include "LoggedQSOs.h"

#include <QLockFile>
#include <QWindow>
#include <QTest>

namespace {

// Starts the program under good and bad conditions and checks its dialogs, settings, log and
// windows. Answers must be scripted before the start, because the questions come up while the main
// window loads. Loading passes through the numbered states below, recorded in startupStates, and
// arms a timer; the deferred start-up then runs once the test clock has moved 250 ms, and only
// then are the log actions enabled. A refused or failed start is recognised by the last state
// recorded. Tests that start twice first drop the forms and release the instance lock.
const std::vector<int> kStartupStates = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                         16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 42};

TEST_F(MainWindowTest, FirstStartAsksForTheCallsignCreatesTheDefaultLogAndArmsTheDeferredStart) {
    // The questions after the callsign come one at a time: the welcome
    // waits until they are answered (the last, the log's creation, finds it
    // not shown).
    int askedWithTheWelcomeShown = 0;
    const auto welcomeShown = [&] {
        // The lookup by name comes first, so the form's accessor is not called unless an instance
        // is already registered.
        return platform::forms::Forms::find(QStringLiteral("QuindleRecommendation")) && quindleRecommendation().visible();
    };
    // The answers are used up in order: callsign, grid square, then the question about creating
    // the log.
    dialogs->answerInput(QStringLiteral("k1abc"))
        .answerInput(QStringLiteral("FN42"))
        .answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
            // This runs at the moment the question is raised, which is when an overlapping welcome
            // window would show; true adds 1 to the count.
            askedWithTheWelcomeShown += welcomeShown();
            return platform::vbYes;
        });
    CorvelMain& main = load();

    EXPECT_EQ(startupStates, kStartupStates) << "every state, in order";
    ASSERT_EQ(dialogs->calls().size(), 3u);
    EXPECT_EQ(dialogs->calls()[0].text, QStringLiteral("Welcome to Varnoke - please specify your station callsign: "));
    EXPECT_EQ(dialogs->calls()[0].title, QStringLiteral("Varnoke initialization"));
    EXPECT_EQ(dialogs->calls()[1].text, QStringLiteral("Please specify your QTH grid square: "));
    EXPECT_EQ(dialogs->calls()[1].title, QStringLiteral("Varnoke initialization"));
    // FN42 spans latitude 42 to 43 north and longitude 72 to 70 west, so its centre lies at 42 30'
    // N and 71 W, which gives the stored LonDeg of 71.
    EXPECT_EQ(corvelSetup().DefaultQTHLatitude.text(), QStringLiteral("42 30' 0\" N")) << "the square's centre";
    EXPECT_EQ(stored("QTH", "LonDeg"), QStringLiteral("71"));
    EXPECT_EQ(dialogs->calls()[2].text, QStringLiteral("The default log database ") + defaultLog() +
                                            QStringLiteral(" does not exist; would you like it created?"));
    EXPECT_EQ(dialogs->calls()[2].buttons(), platform::vbYesNo);
    EXPECT_EQ(stored("Configuration", "Callsign"), QStringLiteral("K1ABC")) << "the answer in capitals";
    EXPECT_EQ(askedWithTheWelcomeShown, 0) << "no question comes over the welcome window";
    EXPECT_FALSE(welcomeShown()) << "the welcome waits for the deferred start-up";

    // A first start shows the Auxiliary and QSL panels, their selectors set,
    // and the QSL key beside the QSL panel; the other six are hidden.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(qsoItemPanels().LogFrame[i].visible(), i < 2) << i;
        EXPECT_EQ(qsoItemPanels().LogFrameSelect[i].value(), i < 2 ? 1 : 0) << i;
        // The panel choice must also reach the settings file during this first start, as 1 for
        // panels 0 and 1 and 0 for panels 2 to 7.
        EXPECT_EQ(stored("Configuration", qPrintable(QStringLiteral("LogFrameVisible%1").arg(i))),
                  QLatin1String(i < 2 ? "1" : "0"))
            << i;
    }
    EXPECT_TRUE(qsoItemPanels().QSLKeyFrame.visible());
    EXPECT_FALSE(qsoItemPanels().OnlineQSLFrame[2].visible()) << "Club Log and QRZ only with their option";

    EXPECT_TRUE(QFile::exists(defaultLog()));
    EXPECT_TRUE(CorvelModule::LogOpen()) << "created and opened in the same start-up";
    // Start-up in the test folder writes to the error log (no QTH definitions), so
    // the caption takes the form that points to it.
    EXPECT_TRUE(main.caption().startsWith(QStringLiteral("See Varnoke Errorlog.txt "))) << main.caption().toStdString();
    EXPECT_TRUE(main.caption().contains(QStringLiteral("K1ABC.mdb")));
    EXPECT_TRUE(capture().visible()) << "without CaptureVisible the Capture window is shown";
    EXPECT_FALSE(main.GetInitializing());
    // Initialising is over at this point, but the log actions stay off until the deferred start-up
    // has run, even though the log is open.
    EXPECT_TRUE(main.GetDeferredStartPending());
    EXPECT_FALSE(main.GetLogActionsEnabled());
    EXPECT_EQ(main.GetLogActionsDisabledReason(), QStringLiteral("Varnoke is not yet initialized"));
    EXPECT_TRUE(main.InitTimer.active());
    // The log opened has enabled Backup.
    for (int i : {0, 1})
        EXPECT_FALSE(corvelSetup().LogFileCmd[i].enabled()) << i << ": the log-file buttons wait for the deferred start-up";

    // The two steps pin the delay exactly: still pending at 249 ms, done at 250 ms.
    clock.advance(249);
    EXPECT_TRUE(main.GetDeferredStartPending()) << "250 ms after start-up";
    clock.advance(1);
    EXPECT_FALSE(main.GetDeferredStartPending());
    QuindleRecommendation& welcome = quindleRecommendation();
    ASSERT_TRUE(welcome.visible()) << "the welcome window of a first start, its questions answered";
    // Both windows need a native handle before their parent relation can be compared.
    ASSERT_TRUE(welcome.window()->windowHandle());
    EXPECT_EQ(welcome.window()->windowHandle()->transientParent(), main.window()->windowHandle())
        << "kept in front of the main window";
    ASSERT_TRUE(welcome.OKCmd.visible());
    welcome.OKCmd.click();
    EXPECT_FALSE(welcome.visible()) << "OK closes the welcome window";
    EXPECT_FALSE(main.InitTimer.active()) << "runs once";
    EXPECT_TRUE(main.GetLogActionsEnabled());
    EXPECT_TRUE(corvelSetup().LogFileCmd[0].enabled());
    EXPECT_TRUE(corvelSetup().BackupCmd.enabled());
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Call].visible()) << "items shown after the deferred start-up";
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::BROKEN].visible()) << "BROKEN is never shown";
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::Band].visible()) << "the Band item is entered through its selector";
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::Band].visible());
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::State].visible()) << "a log without QSOs hides the State box";
    // No scripted answer is left over, so the program asked as many questions as expected.
    EXPECT_EQ(dialogs->pendingAnswers(), 0);
}

TEST_F(MainWindowTest, DecliningTheDefaultLogLeavesTheProgramWithoutALog) {
    CorvelMain& main = start(platform::vbNo);
    // Declining the log does not shorten start-up; the same states run as with a log.
    EXPECT_EQ(startupStates, kStartupStates);
    EXPECT_FALSE(QFile::exists(defaultLog()));
    EXPECT_FALSE(CorvelModule::LogOpen());
    clock.advance(250);
    EXPECT_FALSE(main.GetLogActionsEnabled());
    // The deferred start-up has run by now, so the reason is no longer the missing initialisation
    // but the missing log.
    EXPECT_EQ(main.GetLogActionsDisabledReason(), QStringLiteral("no log is open"));
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Call].visible()) << "the item visibility is set all the same";
    // The log-file buttons work without an open log, because one of them is the way to create it.
    EXPECT_TRUE(corvelSetup().LogFileCmd[1].enabled());
    EXPECT_EQ(corvelSetup().LogFileCmd[1].caption(), QStringLiteral("Create")) << "the configured log does not exist";
}

TEST_F(MainWindowTest, AConfiguredLogThatDoesNotExistIsReportedAndNotOffered) {
    const QString other = databases() + QStringLiteral("/Elsewhere.mdb");
    // A path other than the default log's: a missing default log is offered for creation, a
    // missing configured one is merely reported.
    setting("Configuration", "LogPathname", other);
    start(platform::vbOK);
    // The report is the single dialog, so no offer to create the file came before or after it.
    ASSERT_EQ(dialogs->calls().size(), 1u);
    EXPECT_EQ(dialogs->calls()[0].text,
              QStringLiteral("Unable to open log database: ") + other + QStringLiteral(", file does not exist "));
    EXPECT_FALSE(CorvelModule::LogOpen());
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(MainWindowTest, AnExistingLogIsOpenedWithoutAQuestion) {
    start();
    closeMain();
    // Together with the lock release below this imitates a new run in the same process; the
    // settings and the log on disk stay as the first run left them.
    platform::forms::destroyDefaultInstances();
    CorvelModule::ReleaseInstanceLock();
    startupStates.clear();
    // No answer is scripted, because the log already exists and nothing should be asked.
    start(0);
    // The dialog record spans both starts, so one call in total means that the second start asked
    // nothing.
    EXPECT_TRUE(dialogs->calls().size() == 1u) << "only the first start asked";
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    EXPECT_EQ(qsoCommands().OriginalValue(Item::Call), QStringLiteral("~")) << "the snapshot is not captured";
}

// A log of its full length with one overwritten QSO page, as a bad sector
// leaves it: the start-up opens it, the check of its pages finds it damaged,
// and the log is closed unchanged with Recover offered, which the
// configuration window's Recover then does.
TEST_F(MainWindowTest, ALogWithAnOverwrittenPageIsClosedUnchangedAndRecoverRestoresIt) {
    start();
    clock.advance(250);
    // The log is closed first because the QSOs below are written straight into its file.
    CorvelModule::CloseLog();
    std::vector<ItemValues> qsos;
    // The table has to be large enough to have a leaf page that can be overwritten; the assertion
    // on overwriteLeafPage confirms that it has.
    for (int i = 0; i < 300; ++i)
        qsos.push_back({{Item::Call, QStringLiteral("W%1XYZ").arg(i)}});
    addLoggedQSOs(defaultLog(), qsos, platform::ole::fromParts(2023, 1, 1, 0, 0, 0));
    const QString backup = databases() + QStringLiteral("/K1ABC_2024-01-01_00-00-00.mdb");
    // The copy is taken before the damage, so it holds all 300 QSOs and can serve as the source
    // for Recover.
    ASSERT_TRUE(QFile::copy(defaultLog(), backup));
    closeMain();
    platform::forms::destroyDefaultInstances();
    CorvelModule::ReleaseInstanceLock();
    // The page is overwritten after the program has closed, so the next start is the first to meet
    // the damage.
    ASSERT_GT(testsupport::overwriteLeafPage(defaultLog(), "QSOs", 3), 0);
    // The bytes are kept to show later that opening, checking and closing the damaged log wrote
    // nothing into it.
    const QByteArray damaged = testsupport::readFile(defaultLog());

    // Messages accumulate over both runs; counting them here lets mid(before) pick out those of
    // the second start.
    const qsizetype before = messages().size();
    dialogs->answerMsgBox(platform::vbOK);
    CorvelMain& main = start(0);
    clock.advance(250);
    // The page check may finish after the deferred start-up, so this keeps processing events for
    // up to ten seconds until the log has been closed.
    QTRY_VERIFY_WITH_TIMEOUT(!CorvelModule::LogOpen(), 10000);
    const QStringList told = messages().mid(before);
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The log ") + defaultLog() + QStringLiteral(" is damaged")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("click Recover")));
    EXPECT_FALSE(main.GetLogActionsEnabled());
    EXPECT_FALSE(main.caption().contains(QStringLiteral("QSO"))) << main.caption().toStdString();
    EXPECT_EQ(testsupport::readFile(defaultLog()), damaged) << "nothing was written into it";

    EXPECT_FALSE(errorLog().contains(QStringLiteral("program error"))) << errorLog().toStdString();

    // Recover, on the configuration window's Log Files page.
    main.ConfigCmd_Click(4);
    ASSERT_EQ(corvelSetup().SetupTab.page(corvelSetup().SetupTab.tab()), corvelSetup().LogFilesPage);
    // Recover uses three answers in this order: Yes to its question, the backup file, and OK to
    // its closing message.
    dialogs->answerMsgBox(platform::vbYes).answerFile(backup).answerMsgBox(platform::vbOK);
    corvelSetup().RecoverCmd.click();
    ASSERT_TRUE(CorvelModule::LogOpen()) << messages().join(QLatin1Char('|')).toStdString();
    // All 300 QSOs are back, the number written before the page was overwritten.
    EXPECT_EQ(CorvelModule::LogSize(), 300);
    EXPECT_TRUE(messages().last().startsWith(defaultLog() + QStringLiteral(" recovered from ") + backup))
        << messages().last().toStdString();
}

TEST_F(MainWindowTest, AMissingEntityDatabaseTellsTheOperatorAndEndsTheProgram) {
    ASSERT_TRUE(QFile::remove(databases() + QStringLiteral("/DXCC.mdb")));
    // With the callsign and the QTH already set, the first-start questions do not come up, and the
    // only dialog is the one that ends the program.
    setting("Configuration", "Callsign", QStringLiteral("K1ABC"));
    testsupport::SaveDefaultQTHSettings();
    dialogs->answerMsgBox(platform::vbOK);
    CorvelMain& main = load();
    ASSERT_EQ(dialogs->calls().size(), 1u);
    EXPECT_TRUE(dialogs->calls()[0].text.startsWith(QStringLiteral("Terminating: "))) << dialogs->calls()[0].text.toStdString();
    // A refused start may ask for the end more than once while loading, so this checks for at
    // least one.
    EXPECT_GE(programEnds, 1);
    EXPECT_TRUE(main.GetStartRefused());
    EXPECT_EQ(startupStates.back(), 4) << "nothing after the main module's initialisation";
    EXPECT_FALSE(main.InitTimer.active());
    EXPECT_FALSE(CorvelModule::LogOpen());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelModule.Initialize - DXCCDatabase opened")));
    // The closing sequence of a refused start ends at once.
    programEnds = 0;
    closeMain();
    EXPECT_EQ(shutdownStates, std::vector<int>{0});
    EXPECT_EQ(programEnds, 1);
    // The two counters separate the ways out: a refused start ends through programEnds, a
    // completed closing sequence through orderlyEnds.
    EXPECT_EQ(orderlyEnds, 0);
}

TEST_F(MainWindowTest, ASecondInstanceIsRefusedAndChangesNothing) {
    // Compared after the refused start, which must leave the settings file identical byte for
    // byte.
    const QByteArray settingsBefore = testsupport::readFile(settingsFile()); // the fixture's own
    QLockFile running(CorvelModule::InstanceLockPathname());
    // The test holds the instance lock itself and so plays the running program; a timeout of 0
    // means that it does not wait for the lock.
    ASSERT_TRUE(running.tryLock(0));
    dialogs->answerMsgBox(platform::vbOK);
    CorvelMain& main = load();
    ASSERT_EQ(dialogs->calls().size(), 1u);
    EXPECT_EQ(dialogs->calls()[0].text, QStringLiteral("Varnoke is already running on this PC"));
    EXPECT_EQ(dialogs->calls()[0].title, QStringLiteral("Varnoke"));
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(main.GetStartRefused());
    // The refusal happens in state 0, before the callsign question or any log work.
    EXPECT_EQ(startupStates, std::vector<int>{0});
    EXPECT_EQ(testsupport::readFile(settingsFile()), settingsBefore) << "no setting written";
    // Closing the refused instance must not take away a lock that it never obtained.
    closeMain();
    EXPECT_TRUE(running.isLocked()) << "the running instance keeps its lock";
}

TEST_F(MainWindowTest, AnUnexpectedErrorStopsStartUpWhereItHappenedAndTheProgramRunsOn) {
    setting("Configuration", "Callsign", QStringLiteral("K1ABC"));
    testsupport::SaveDefaultQTHSettings();
    // Yes creates the default log, and OK dismisses the message about the error raised in state
    // 11.
    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    // The hooks are set by hand here because the start-up one has to throw, and they must be in
    // place before load runs the states.
    CorvelMain& main = corvelMain();
    main.onStartupState = [this](int state) {
        // The state is recorded before the error is thrown, so 11 is the last entry although its
        // step failed.
        startupStates.push_back(state);
        if (state == 11)
            throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"));
    };
    main.onShutdownState = [this](int state) { shutdownStates.push_back(state); };
    main.onProgramEnd = [this] { ++orderlyEnds; };
    main.load();
    EXPECT_TRUE(errorLog().contains(
        QStringLiteral("program error 5 in module CorvelMain.Form_Load, state = 11: Invalid procedure call or argument")));
    EXPECT_TRUE(main.caption().startsWith(QStringLiteral("See Varnoke Errorlog.txt ")))
        << "the caption points to the log: " << main.caption().toStdString();
    ASSERT_EQ(dialogs->calls().size(), 2u);
    EXPECT_TRUE(dialogs->calls()[1].text.contains(QStringLiteral("(state 11)"))) << "the operator is told";
    EXPECT_FALSE(dialogs->calls()[1].text.contains(QStringLiteral("terminate")));
    EXPECT_EQ(startupStates.back(), 11) << "the steps after the failing one do not run";
    // Both counters are summed, so neither kind of program end may have happened.
    EXPECT_EQ(programEnds + orderlyEnds, 0) << "the program keeps running";
    EXPECT_FALSE(main.GetStartRefused());
    EXPECT_TRUE(main.GetInitializing()) << "still initialising";
    EXPECT_TRUE(CorvelModule::LogOpen()) << "what was done before stays done";
    EXPECT_FALSE(DDEServerModule::Active()) << "the links do not start";
    EXPECT_FALSE(main.InitTimer.active()) << "no deferred start-up";
    // Four times the usual 250 ms pass, and the deferred start-up is still pending because its
    // timer was never started.
    clock.advance(1000);
    EXPECT_TRUE(main.GetDeferredStartPending());
    // Closing it runs the closing sequence to its end.
    closeMain();
    EXPECT_EQ(orderlyEnds, 1);
    ASSERT_FALSE(shutdownStates.empty());
    // 73 is the last closing state, so a start that stopped halfway does not prevent a full close.
    EXPECT_EQ(shutdownStates.back(), 73);
}

TEST_F(MainWindowTest, SavedPlacementIsRestoredLeftAndTopWithinTheScreen) {
    // Far beyond the screen, so it is replaced by 0, while the valid top of 1440 is kept; the two
    // coordinates are judged separately.
    setting("Windows", "CorvelMainLeft", QStringLiteral("999999"));
    setting("Windows", "CorvelMainTop", QStringLiteral("1440"));
    // Wider than the Log QSOs tab's minimum, which the first layout enforces.
    setting("Windows", "CorvelMainWidth", QStringLiteral("13000"));
    setting("Windows", "CorvelMainHeight", QStringLiteral("9000"));
    // No item panel, which would ask for more height than this.
    setting("Configuration", "LogFrameVisible0", QStringLiteral("0"));
    setting("Configuration", "LogFrameVisible1", QStringLiteral("0"));
    CorvelMain& main = start();
    EXPECT_NEAR(main.left(), 0, 15) << "a left outside the screen is corrected";
    EXPECT_NEAR(main.top(), 1440, 15);
    EXPECT_NEAR(main.width(), 13000, 15);
    EXPECT_NEAR(main.height(), 9000, 15);
}

TEST_F(MainWindowTest, DiagnosticModeOnlyForDiagModeOne) {
    // The value 2 shows that diagnostic mode needs exactly 1 and not just any number other than
    // zero.
    for (const char* value : {"2", "1"}) {
        SCOPED_TRACE(value);
        setting("Configuration", "DiagMode", QString::fromLatin1(value));
        // The first pass has to agree to creating the log; by the second pass the log exists and
        // no question comes.
        start(closed ? 0 : platform::vbYes);
        EXPECT_EQ(Common::GetDebug(), value[0] == '1');
        closeMain();
        platform::forms::destroyDefaultInstances();
        CorvelModule::ReleaseInstanceLock();
    }
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.Initialize - InitializeDXCCCombo complete")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.Form_Load - Initialization complete")));
}

TEST_F(MainWindowTest, TheRecomputeOfferAfterAnEntityDatabaseUpdateRecomputesWithoutASecondQuestion) {
    CorvelMain& main = start();
    // Set between start-up and the deferred start-up, since the offer is made when the 250 ms have
    // passed.
    CorvelModule::SetDXCCRecomputeFlag(true);
    // A single Yes is scripted, so a second question from the recompute itself would find no
    // answer.
    dialogs->answerMsgBox(platform::vbYes);
    clock.advance(250);
    // The first call is the question about creating the log, the second is the recompute offer.
    ASSERT_EQ(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[1].text, QStringLiteral("Due to a DXCC database update, this log's progress tables "
                                                       "must be Recomputed; do it now?"));
    EXPECT_EQ(main.TabbedDialog.tab(), 2) << "the Check Progress tab";
    EXPECT_EQ(checkProgressTab().RecomputeCount(), 1);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(MainWindowTest, TheShownWindowClosesThroughTheClosingSequence) {
    CorvelMain& main = start();
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    EXPECT_EQ(main.TabbedDialog.tabs(), 6);
    EXPECT_NEAR(main.TabbedDialog.width(), main.scaleWidth(), 30) << "the tab control fills the window";
    EXPECT_TRUE(testsupport::grabNotBlank(main.window(), QStringLiteral("main-window")));
    // This test closes the window directly instead of through closeMain, so it sets the fixture's
    // flag itself.
    closed = true;
    // Goes through the toolkit's own close handling, which must lead to the same closing sequence,
    // down to state 73, as an unload from the program.
    main.window()->close(); // the close box
    EXPECT_FALSE(main.isLoaded());
    EXPECT_EQ(shutdownStates.back(), 73);
    EXPECT_EQ(orderlyEnds, 1);
}

} // namespace
