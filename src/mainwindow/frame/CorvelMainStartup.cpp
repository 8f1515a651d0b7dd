// The program's start-up: the main window's load handler.
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "qsl/QSLTab.h"
#include "reference/myqth/MyQTHsTab.h"
#include "reports/CheckProgressTab.h"

#include "adif/cabrillo/Cabrillo.h"
#include "adif/import/ImportModules.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/marathon/RegionModule.h"
#include "capture/Capture.h"
#include "common/Options.h"
#include "common/SettingsBatch.h"
#include "common/DataFolder.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/ProgramEnd.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "common/Timers.h"
#include "common/WindowPlacement.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/general/QSLGeneralPage.h"
#include "config/useritems/UserDefinedFields.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServer.h"
#include "interop/tcp/TCPServer.h"
#include "interop/tcp/TCPServerModule.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/frame/InstanceLock.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/frame/MainModule.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "online/OnlineModules.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/QSLModuleStart.h"
#include "reference/DatabaseInfo.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/myqth/MyQTHModule.h"
#include "tools/AdvancedFilter.h"
#include "tools/QSOAudio.h"

#include <QFileInfo>
#include <QScreen>
#include <algorithm>

namespace {

// Serves both as the first argument of the settings look-ups below and as the caption of message
// boxes. Changing the text would therefore do more than reword the dialogs: values stored under
// the present name would no longer be found, and start-up would fall back to its defaults.
const QString kProgramName = QStringLiteral("Varnoke");
// Prefix of the main window's keys in the "Windows" section: with "Left" it gives CorvelMainLeft,
// with "WindowState" CorvelMainWindowState.
const QString kWindowName = QStringLiteral("CorvelMain");

QString startupSetting(const QString& section, const QString& key, const QString& defaultValue) {
    return Common::GetStringSetting(kProgramName, section, key, defaultValue);
}

// The look-up of the log file: 1 the file exists, 0 there is none, -1 the
// look-up itself failed (error tells why).
int lookUpLogFile(const QString& pathname, QString& error) {
    // A blank pathname is answered before QFileInfo is asked, so that it counts as a failed
    // look-up (-1) and not as a missing file (0), for which OpenStartupLog might offer to create a
    // log.
    if (pathname.trimmed().isEmpty()) {
        error = QStringLiteral("Bad file name or number");
        return -1;
    }
    const QFileInfo info(pathname);
    // isFile comes before exists because a folder also exists. A pathname that names a folder
    // fails this test, passes the next one and ends as -1 with an error text; a pathname with
    // nothing behind it fails both and gives 0, with error left as it was.
    if (info.isFile())
        return 1;
    if (info.exists()) {
        error = QStringLiteral("Path/File access error");
        return -1;
    }
    return 0;
}

// Thrown when a step of start-up has ended the program (a refusal by a
// module, such as a missing entity database): the rest does not run. In a
// normal run the process is gone by then; a test's end handler returns.
struct StartEnded {};

} // namespace

// Runs start-up as a row of numbered states on one thread of control: lock, flags and timers,
// common services, window placement, databases, configuration, log, then the optional windows and
// links. The order matters, as later states use what earlier ones loaded. There are four ways out:
// completion, which arms InitTimer; a refusal through RefuseStart; StartEnded, when a module has
// ended the program; and any other standard exception, which leaves the program running with what
// was set up so far.
void CorvelMain::Form_Load() {
    Common::ProcedureScope scope("CorvelMain");
    // A step that ended the program stops start-up; in a normal run the
    // process is gone by then, under a test's handler the sequence returns.
    auto step = [&](int value) { enterStartupState(scope, value); };
    try {
        // The state last entered is what the general handler at the end reports, so a failure
        // while the log is opened appears as state 10. The numbers are labels for such reports and
        // need not be consecutive: 28 is followed by 42.
        step(0);
        // The lock is tried before any setting is read or database opened here, so a second copy
        // gives up before it can share them with the running one.
        if (!CorvelModule::AcquireInstanceLock()) {
            platform::Dialogs::current().msgBox(kProgramName + QStringLiteral(" is already running on this PC"),
                                                platform::vbOKOnly, kProgramName);
            // RefuseStart comes back when an end handler returns instead of ending the process, so
            // the return after it is needed to keep the remaining states from running.
            RefuseStart();
            return;
        }
        // The options and placements the windows' loads save (on a first
        // start every default) are written at the end of the start-up, each
        // file once, rather than each replacing the file and waiting for the disk.
        const Common::SettingsWriteBatch settingsWrites;
        // These flags are set anew, not assumed, because an earlier run in the same process may
        // have left them changed. ClosingSequenceStarted is one example: if it stayed true,
        // Form_Unload would return at once and the closing sequence would never run. Initializing
        // stays true until the last state, or until start-up is refused.
        MainWindowRestored = false;
        StartRefused = false;
        Initializing = true;
        CorvelModule::SetSetupLoaded(false);
        logSession().lifeCycle().setLogActionsEnabled(false, QStringLiteral("Varnoke is not yet initialized"));
        SetCommandInProgress(false);
        logSession().lifeCycle().endRecompute();
        TerminatingFlag = false;
        DeferredStartPending = true;
        ClosingSequenceStarted = false;
        ResetTabsAndLayoutState();
        qsoItemPanels().ResetPanelState();
        qsoCommands().ResetQSORecordState();
        logPageDisplay().ResetLogPageDisplayState();
        logPageDisplay().ResetLogPageFilterState();
        checkProgressTab().ResetCheckProgressState();

        checkProgressTab().ProgressLabel.setVisible(false);
        MyQTHModule::Initialize();
        qsoItemPanels().TabBarrier.zOrder(1);
        qsoItemPanels().FocusTrap.zOrder(1);
        // Has to stay ahead of state 2, which replaces the window's width and height with the
        // stored ones.
        RecordDesignGeometry();

        // The timers are switched off before the first doEvents below, so that none of them fires
        // into windows and modules that are not set up yet.
        qsoItemPanels().CallLostFocusTimer.setEnabled(false);
        qsoItemPanels().CallLostFocusTimer.setInterval(500);
        qsoItemPanels().PostDoubleClickTimer.setEnabled(false);
        ShutdownTimer.setEnabled(false);
        logPageDisplay().SaveLogOrderTimer.setEnabled(false);
        logPageDisplay().SaveLogColWidthTimer.setEnabled(false);
        Timers::instance().load();

        // This pointer stays for the long part of the load; state 18 sets it back to 0.
        SetMousePointer(11);
        qslTab().StopAddCmd.setVisible(false);
        logPageDisplay().PlotLogCmd.setEnabled(false);

        step(1);
        // The caption points to the error log once it has content, the log's
        // header names the linked siblings, and the locale's warning is shown
        // to the operator.
        Common::SetErrorLogExistsHook([] { CorvelModule::ErrorLogExists(); });
        // The hooks go in before Common::Initialize and LocaleInfo::Initialize, so that whatever
        // those two have to report already finds its way to the caption, the log header or the
        // operator.
        Common::SetInteropCaptionHook([] { return CorvelModule::GetInteropCaption(); });
        LocaleInfo::SetWarningHook([](const QString& title, const QString& text) {
            platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
        });
        Common::Initialize(QString());

        step(2);
        LocaleInfo::Initialize();
        // Checked as soon as the locale has been read and before the databases and the log are
        // opened, since the program refuses to work with such a date format. The format is shown
        // in lower case to match the ddd and dddd named in the message.
        if (LocaleInfo::ShortDateFormatShowsWeekday()) {
            const QString format = LocaleInfo::GetSystemShortDateFormat().toLower();
            platform::Dialogs::current().msgBox(
                QStringLiteral("Windows is configured to include the day-of-the-week in its short date format: ") +
                    format +
                    QStringLiteral("\r\n\r\nUse the Windows Control Panel's 'Change the date, time, or number "
                                   "format' applet to remove the ddd or dddd from the short date format so that "
                                   "Varnoke can work correctly.\r\n\r\nVarnoke will terminate when you click the "
                                   "OK button."),
                platform::vbOKOnly, QStringLiteral("Varnoke: incompatible short date format"));
            RefuseStart();
            return;
        }
        // Only a stored 1 turns diagnostics on; without the setting the default "0" leaves them
        // off. It is read ahead of the messages below, so they already follow the operator's
        // choice.
        const bool diagnostic =
            Common::GetIntegerSetting(kProgramName, QStringLiteral("Configuration"), QStringLiteral("DiagMode"),
                                      QStringLiteral("0")) == 1;
        Common::SetDebug(diagnostic);
        Common::SetErrorLogExists(diagnostic);
        Common::DebugLog(scope.name() + QStringLiteral(" - Common initialized"));
        Common::CreateDataFolder();
        Common::EnsureDataFolder();
        LocaleInfo::Display();

        // Read while the window still has its own state, which is the default when nothing is
        // stored. The value waits in MainWindowState until state 28.
        MainWindowState = Common::GetIntegerSetting(kProgramName, QStringLiteral("Windows"),
                                                    kWindowName + QStringLiteral("WindowState"),
                                                    QString::number(windowState()));
        Common::DebugLog(scope.name() + QStringLiteral(", MainWindowState from registry = ") +
                         QString::number(MainWindowState));
        MainWindowRestored = true;
        // The position and size below are applied in state 0, and the stored state follows at
        // state 28. Applying the stored state first would mix it with the placement being
        // restored.
        setWindowState(0);
        // Looks up one placement value, with the rounded current value as its default. For "Left"
        // and 1200.6 it asks for CorvelMainLeft and gives 1201 if none is stored.
        auto saved = [&](const char* key, double current) {
            return Common::GetLongSetting(kProgramName, QStringLiteral("Windows"),
                                          kWindowName + QString::fromLatin1(key), QString::number(qRound(current)));
        };
        // Without a stored placement the window opens in the middle of the
        // available screen, its title bar in view.
        double firstLeft = left();
        double firstTop = top();
        // Without a screen the window's present left and top remain the defaults.
        if (const QScreen* screen = window()->screen()) {
            const QRect avail = screen->availableGeometry();
            const QRect frame = outerGeometry();
            // Half of the free width goes to the left of the window: with 1920 pixels available
            // and a frame of 1200 that is 360. A frame of 2000 would give -40, which the max turns
            // into 0, so the left edge stays on the screen. The sum is in pixels and is converted
            // to twips, the unit of left and top.
            firstLeft = platform::forms::pixelsToTwipsX(avail.x() + std::max(0, (avail.width() - frame.width()) / 2));
            // The same for the height, but with the title bar's height as the least distance from
            // the top. With 1040 pixels available, a frame of 800 gets 120; a frame of 1030 would
            // get 5, and with a title bar of 30 gets 30 instead.
            firstTop = platform::forms::pixelsToTwipsY(
                avail.y() + std::max(platform::forms::twipsToPixelsY(Titlebar.height()),
                                     (avail.height() - frame.height()) / 2));
        }
        // The centred position is no more than the default here: a stored one takes precedence,
        // and both pass through the same Reasonable check.
        setLeft(Common::ReasonableLeft(saved("Left", firstLeft)));
        setTop(Common::ReasonableTop(saved("Top", firstTop)));
        IgnoreResize = true;
        setWidth(saved("Width", width()));
        // Raised again so that the height change is covered too, even if handling the width change
        // has lowered the flag.
        IgnoreResize = true;
        setHeight(saved("Height", height()));
        Common::DebugLog(scope.name() + QStringLiteral(": Main window height = ") +
                         QString::number(qRound(height())));
        // Lets the events caused by the new placement arrive while IgnoreResize is still up.
        // Lowering the flag first would let them pass for a resize by the operator.
        platform::forms::doEvents();
        IgnoreResize = false;
        Common::DebugLog(scope.name() + QStringLiteral(" - Main window dimensions restored"));

        step(3);
        RegionModule::Initialize();
        checkProgressTab().EnableMarathonCommands();
        UserDefinedFieldsModule::Initialize();
        platform::forms::doEvents();
        capture().load();

        step(4);
        Common::DebugLog(scope.name() + QStringLiteral(" - Capture window loaded"));
        // The flag spans both the tab change and the doEvents after it, so that a click event
        // delivered late is ignored as well.
        IgnoreTabClick = true;
        TabbedDialog.setTab(0);
        platform::forms::doEvents();
        IgnoreTabClick = false;
        CorvelModule::Initialize();
        // Without its entity and subdivision databases the program has told
        // the operator and ended.
        if (!CorvelModule::GetDXCCRecordset().isOpen() || !CorvelModule::GetPrimarySubdivisionDB().isOpen() ||
            !CorvelModule::GetSecondarySubdivisionDB().isOpen())
            throw StartEnded{};
        Common::DebugLog(scope.name() + QStringLiteral(" - CorvelModule initialized"));

        step(5);
        DXCCDynaset = CorvelModule::GetDXCCDynaset();

        step(6);
        SelectTab(0);
        // Must come before state 10: OpenStartupLog takes the default log's pathname and the
        // command line's choice from this window.
        corvelSetup().load();
        // A first start without a station callsign has ended the program.
        if (Options::MyCallsign().isEmpty())
            throw StartEnded{};
        corvelSetup().InitializeDefaultCombos();
        CorvelModule::UpdateDistanceCaption();
        CorvelModule::DisplayDatabaseInfo();
        EnableSetupLogButtons(false);
        qslSetup().load();
        // The QSL configuration window may have been made before this window
        // could take the Sync All buttons' tip: it is set from its boxes now.
        qslSetup().generalPage().UpdateSyncUploadLabel();
        platform::forms::doEvents();

        step(7);
        Common::DebugLog(scope.name() + QStringLiteral(" - CorvelSetup loaded"));
        for (int item = 0; item < Item::Count; ++item) {
            qsoItemPanels().SetFieldError(item, false);
            qsoItemPanels().SetIgnoreFieldBoxChange(item, false);
            qsoItemPanels().SetIgnoreFieldComboClick(item, false);
            qsoItemPanels().SetIgnoreFormatBoxChange(item, false);
            qsoItemPanels().SetFieldVisibility(item, true);
        }
        // Has to follow the loop, which makes every item visible; ahead of it, these three would
        // be shown again.
        for (int hidden : {Item::ARRL_SECT, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION})
            qsoItemPanels().SetFieldVisibility(hidden, false);
        logPageDisplay().ResetColumnSort();

        step(8);
        qsoItemPanels().ClearFieldErrors();
        Common::DebugLog(scope.name() + QStringLiteral(" - Fields initialized"));
        const int latLonFormat = Common::GetIntegerSetting(kProgramName, QStringLiteral("General"),
                                                           QStringLiteral("QTHLatLonFormat"), QStringLiteral("0"));
        // A stored number that has no matching button is passed over, and the present choice
        // stands.
        if (myQTHsTab().QTHLatLonFormat.exists(latLonFormat))
            myQTHsTab().QTHLatLonFormat[latLonFormat].setValue(true);

        step(9);
        DXQSLModule::Initialize();
        Common::DebugLog(scope.name() + QStringLiteral(" - DXQSLModule initialized"));

        step(10);
        // Returns normally even when no log could be opened, so the states after it, and the
        // closing sequence, must cope with having no log. Form_Unload, for one, asks LogOpen
        // before it starts a backup.
        OpenStartupLog();
        // Opening the log opens the log actions; they stay closed until the
        // deferred start-up, whatever the log's opening did.
        logSession().lifeCycle().setLogActionsEnabled(false, QStringLiteral("Varnoke is not yet initialized"));

        step(11);
        MarathonModule::Initialize();
        eQSL::Initialize();
        ADIF::Initialize();
        Cabrillo::Initialize();

        step(12);
        Common::DebugLog(scope.name() + QStringLiteral(" - ADIF initialized"));
        CallbookAccess::Initialize();

        step(13);
        Common::DebugLog(scope.name() + QStringLiteral(" - CardPage loaded"));
        QuindleNewlogTimer.setEnabled(false);
        PelvatchNewlogTimer.setEnabled(false);
        qsoItemPanels().ErrorTimer.setEnabled(true);
        logPageDisplay().popQSY.setEnabled(false);
        logPageDisplay().popSpot.setEnabled(false);
        logPageDisplay().popSpotNotes.setEnabled(false);

        step(14);
        // The client links start before the server; the closing sequence ends them in the opposite
        // order.
        DDEClientModule::Initialize();
        Common::DebugLog(scope.name() + QStringLiteral(" - DDEClientModule initialized"));

        step(15);
        DDEServerModule::Initialize();
        Common::DebugLog(scope.name() + QStringLiteral(" - DDEServerModule initialized"));

        step(16);
        Common::DebugLog(scope.name() + QStringLiteral(" - Quindle and Pelvatch notified"));

        step(17);
        // Loaded since state 3, the capture window is shown here unless the setting says
        // otherwise. The defaults differ: with nothing stored, this window appears, while the
        // award progress window at state 26 does not.
        if (Common::GetBooleanSetting(kProgramName, QStringLiteral("Configuration"), QStringLiteral("CaptureVisible"),
                                      QStringLiteral("True")))
            ShowCaptureWindow();
        step(18);
        capture().Callsign.setBackColor(0xFFFFFF);
        // Called directly, so the window's change handling runs once for the starting callsign
        // without anyone typing.
        capture().Callsign_Change();
        SetMousePointer(0);

        step(19);
        advancedFilter().load();

        step(20);
        Common::DebugLog(scope.name() + QStringLiteral(" - AdvancedFilter loaded"));
        // When the tooltips cannot be set up, the option is cleared as well, so the checkbox does
        // not promise tips that will not appear.
        if (!Common::InitializeTooltips())
            Options::SetTooltipsCheckbox(false);

        step(21);
        addressEditor().load();
        Common::DebugLog(scope.name() + QStringLiteral(" - AddressEditor loaded"));
        marathonSetup().load();
        Common::DebugLog(scope.name() + QStringLiteral(" - MarathonSetup loaded"));

        step(22);
        qsoItemPanels().FocusOnDefaultSpecifiedLabel();

        step(23);
        // The network service is optional: start-up goes on without it.
        try {
            tcpServer().load();
        } catch (const platform::Error& e) {
            // A socket component the system does not know: registered again, then loaded again.
            if (e.number() == 339) {
                Common::DebugLog(scope.name() + QStringLiteral(", state = 23: re-registering WinSock"));
                // Needs its own try: an exception thrown inside a handler is not caught by the
                // handlers beside it. Without this one, a second failed load would reach the
                // general handler and stop start-up at state 23.
                try {
                    if (TCPServerModule::ReRegisterWinSock())
                        tcpServer().load();
                } catch (const std::exception& again) {
                    Common::DebugLog(scope.name() + QStringLiteral(", state = 23: TCPServer not loaded: ") +
                                     QString::fromUtf8(again.what()));
                }
            }
        } catch (const std::exception& e) {
            Common::DebugLog(scope.name() + QStringLiteral(", state = 23: TCPServer not loaded: ") +
                             QString::fromUtf8(e.what()));
        }

        step(24);
        logPageDisplay().RowChangeLookupTimer.setEnabled(false);
        myQTHsTab().QTHSortTimer.setEnabled(false);

        step(25);
        qsoCommands().ClearDeleteQSOLists();

        step(26);
        qsoItemPanels().SetMainSubdivisionSelectorLoaded(false);
        if (Common::GetBooleanSetting(kProgramName, QStringLiteral("Configuration"), QStringLiteral("RATVisible"),
                                      QStringLiteral("False")))
            awardProgressUI().show();

        step(27);
        Common::DebugLog(scope.name() + QStringLiteral(", setting Main WindowState to  ") +
                         QString::number(MainWindowState));
        step(28);
        // Comes after the position and size were restored in state 0 and after the windows above
        // were loaded.
        setWindowState(MainWindowState);

        step(42);
        // Only text that converts to 1 turns this on. Text that is not a number converts to 0 and
        // counts as off, like a missing setting.
        Options::SetIncludeEntityNameCheck(
            startupSetting(QStringLiteral("LogGrid"), QStringLiteral("IncludeEntityName"), QStringLiteral("0")).toInt() == 1);
        ClubLogModule::Initialize();
        QRZModule::Initialize();
        qsoAudioConfig().load();
        Common::DebugLog(scope.name() + QStringLiteral(" - Initialization complete"));
        HideIncompleteFeatures();
        // The deferred start-up hangs on this timer, so it is armed at the very end, when every
        // state has succeeded. It cannot fire before this handler has returned to the event loop,
        // by which time Initializing is already false.
        InitTimer.setInterval(250);
        InitTimer.setEnabled(true);
        Initializing = false;
    } catch (const StartEnded&) {
        // Tells a later Form_Unload that there is nothing to close down: it then ends the program
        // in its state 0, without a backup, saved placement or unloading of windows.
        StartRefused = true;
        Initializing = false;
    } catch (const std::exception& e) {
        // The steps after the failing one do not run: the program goes on
        // with what was initialised so far, still initialising (no deferred
        // start-up), and the operator is told where start-up stopped.
        const QString state = QString::number(scope.reached().value_or(0));
        // Reported before the message box is tried, so the failure is on record even if the box
        // cannot be shown. An exception from the box itself is swallowed, which keeps it from
        // leaving the load handler.
        Common::ReportError(e, scope.name() + QStringLiteral(", state = ") + state);
        try {
            platform::Dialogs::current().msgBox(
                kProgramName + QStringLiteral(" could not complete its start-up (state ") + state +
                    QStringLiteral("): ") + QString::fromUtf8(e.what()) +
                    QStringLiteral("\r\n\r\nThe error log ErrorLog.txt has the details."),
                platform::vbOKOnly, kProgramName);
        } catch (...) {
        }
    }
}

// Ends a start that must not go on. The flags are set before the program is ended, because an end
// handler may return and Form_Unload may still be called; with StartRefused set it skips the whole
// closing sequence. Callers must return straight after this.
void CorvelMain::RefuseStart() {
    StartRefused = true;
    Initializing = false;
    // Keeps the deferred start-up from running after a refusal.
    InitTimer.setEnabled(false);
    // The qualified name matters: a plain EndProgram would be this class's own method, which also
    // releases the instance lock and unloads the remaining windows.
    Common::EndProgram();
}

// Start-up, state 10: the log named by the configuration window's log box.
void CorvelMain::OpenStartupLog() {
    // The look-up result decides the path: below 0 the operator is told why, at 0 a new log may be
    // offered, and 1 goes on to the opening. Nothing is thrown for a log that is absent or
    // declined; the method simply returns.
    const QString pathname = Options::LogPathname();
    const QString defaultPathname = corvelSetup().DefaultLogPathname();
    auto& dialogs = platform::Dialogs::current();
    QString error;
    int found = lookUpLogFile(pathname, error);
    if (found < 0) {
        Common::DebugLog(QStringLiteral("CorvelMain.Form_Load - Log cannot be accessed: ") + pathname +
                         QStringLiteral(", error = ") + error);
        dialogs.msgBox(QStringLiteral("unable to open log database: ") + pathname +
                           QStringLiteral(", error from Windows = ") + error,
                       platform::vbOKOnly, kProgramName);
    } else if (found == 0) {
        Common::DebugLog(QStringLiteral("CorvelMain.Form_Load - Log does not exist: ") + pathname);
        const bool named = corvelSetup().LogNamedOnCommandLine;
        // Creation is offered for the default log or one named on the command line. Any other
        // missing pathname, such as a configured log on a drive that is not connected, is just
        // reported, so that an empty log does not quietly take the place of the real one.
        if (pathname != defaultPathname && !named) {
            dialogs.msgBox(QStringLiteral("unable to open log database: ") + pathname +
                               QStringLiteral(", file does not exist "),
                           platform::vbOKOnly, kProgramName);
        } else if (dialogs.msgBox((named ? QStringLiteral("the log database ") : QStringLiteral("the default log database ")) +
                                      pathname + QStringLiteral(" does not exist; would you like it created?"),
                                  platform::vbYesNo, kProgramName) == platform::vbYes) {
            if (!CorvelModule::CreateLog(pathname))
                dialogs.msgBox(QStringLiteral("unable to create log database: ") + pathname, platform::vbOKOnly,
                               kProgramName);
            // The file is looked up again instead of relying on CreateLog's result, so the test
            // below sees what is really there. Answering No skips this and leaves found at 0.
            found = lookUpLogFile(pathname, error);
        }
    }
    if (found <= 0)
        return;
    Common::DebugLog(QStringLiteral("CorvelMain.Form_Load opening log"));
    CorvelModule::OpenLog(pathname, false, true, QString());
    // Success is read from LogOpen, as the call above is not asked for a result.
    if (CorvelModule::LogOpen()) {
        // A freshly opened log starts with an unmodified record and fresh original values. A
        // modified mark left over from loading would make the closing sequence restore a record
        // nobody has edited.
        CorvelModule::SetModified(false, QStringLiteral("CorvelMain.Form_Load"));
        qsoCommands().ResetOriginalValues();
        Common::DebugLog(QStringLiteral("CorvelMain.Form_Load - Log opened"));
    } else {
        dialogs.msgBox(QStringLiteral("unable to open log database: ") + pathname, platform::vbOKOnly, kProgramName);
        CorvelModule::UpdateCaption(QString());
        Common::DebugLog(QStringLiteral("CorvelMain.Form_Load - Log not opened"));
    }
}
