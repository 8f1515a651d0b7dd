// What the sibling links ask of the main window (interop/*Link.h), and the
// program's shutdown state (common/ShutdownLink.h).
#include "mainwindow/frame/ProgramLinks.h"

#include "common/ShutdownLink.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserDefinedFields.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/InteropNotices.h"
#include "interop/siblings/PelvatchProgressLink.h"
#include "interop/siblings/SiblingCommandLink.h"
#include "interop/siblings/SiblingStatusLink.h"
#include "interop/siblings/TransceiverUpdatesLink.h"
#include "mainwindow/links/MainWindowInstance.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "mainwindow/shared/TransceiverUpdates.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"

namespace {

// Before the main window exists and after it has gone, the program counts as not terminating.
class MainShutdownState final : public ShutdownLink {
public:
    bool Terminating() override {
        CorvelMain* main = existingCorvelMain();
        return main && main->Terminating();
    }
};

class MainSiblingCommands final : public SiblingCommandLink {
public:
    // Closes nothing itself. The window is marked as terminating and its timer does the rest five
    // seconds later, so the sibling's request can return first.
    void Shutdown() override {
        CorvelMain* main = existingCorvelMain();
        if (!main)
            return;
        // Marked before the timer starts, so that Terminating() in MainShutdownState already
        // answers true during the wait.
        main->SetTerminating();
        main->ShutdownTimer.setInterval(5000);
        main->ShutdownTimer.setEnabled(true);
    }
};

// What follows a sibling's link coming up or going down in the main window.
void showSiblingConnected(int index, bool connected) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    // The new-log timers of Quindle and Pelvatch are only started here, when the link comes up.
    // Its going down does not stop them.
    if (index == DDEClientModule::kQuindle && connected)
        main->QuindleNewlogTimer.setEnabled(true);
    if (index == DDEClientModule::kPelvatch) {
        if (connected)
            main->PelvatchNewlogTimer.setEnabled(true);
        // Unlike the timer, the two spot entries follow the link both ways, so they are disabled
        // again when Pelvatch goes.
        main->logPageDisplay().popSpot.setEnabled(connected);
        main->logPageDisplay().popSpotNotes.setEnabled(connected);
    }
    // Haldrick's link reaches two windows: the log page's QSY entry and, through corvelSetup(),
    // the radio name in the configuration. Both take the same value, so they cannot disagree after
    // a change.
    if (index == DDEClientModule::kHaldrick) {
        main->logPageDisplay().popQSY.setEnabled(connected);
        corvelSetup().SetRadioNameAvailable(connected);
    }
    if (index == DDEClientModule::kQuindle) {
        // The plot goes to the entity-lookup sibling's map; the callbook
        // command completes from it while it runs.
        main->logPageDisplay().PlotLogCmd.setEnabled(connected);
        // The configuration's callbookCommandToolTipChanged notice writes the same tooltip, so the
        // later of the two stands.
        main->qsoCommands().CallbookCmd.setToolTipText(
            connected ? QStringLiteral("click to obtain data from the selected callbook and Quindle; CTRL-click to "
                                       "clear fields first, ALT-click to perform this operation on all QSOs in the "
                                       "Log Page Display")
                      : QStringLiteral("click to obtain data from the selected callbook and DXCC database; "
                                       "CTRL-click to clear fields first, ALT-click to perform this operation on "
                                       "all QSOs in the Log Page Display"));
    }
}

class MainSiblingStatus final : public SiblingStatusLink {
public:
    void ConveyAllUDFSettings() override { UserDefinedFieldsModule::ConveyAllUDFSettings(); }

    // One timer serves all retries: a further call sets a new interval for it and does not add a
    // second retry. Without a main window no retry is scheduled.
    void ScheduleServerRetry(int milliseconds) override {
        if (CorvelMain* main = existingCorvelMain()) {
            main->ServerRetryTimer.setInterval(milliseconds);
            main->ServerRetryTimer.setEnabled(true);
        }
    }

    void CancelServerRetry() override {
        if (CorvelMain* main = existingCorvelMain())
            main->ServerRetryTimer.setEnabled(false);
    }
};

// Holds neither a window nor any state of its own; each call goes straight to the CorvelModule
// procedure of the same name.
class MainTransceiverUpdates final : public TransceiverUpdatesLink {
public:
    void UpdateXcvrFreqs() override { CorvelModule::UpdateXcvrFreqs(); }
    void UpdateXcvrMode() override { CorvelModule::UpdateXcvrMode(); }
    void UpdateXcvrSatName(const QString& satName) override { CorvelModule::UpdateXcvrSatName(satName); }
    void UpdateXcvrSatMode(const QString& satMode) override { CorvelModule::UpdateXcvrSatMode(satMode); }
    void UpdateVectorFieldboxesFromGrid() override { CorvelModule::UpdateVectorFieldboxesFromGrid(); }
};

class MainPelvatchProgress final : public PelvatchProgressLink {
public:
    // An empty filter is the answer while there is no main window.
    QString GetPLMarathonRiskRecomputeFilter() override {
        CorvelMain* main = existingCorvelMain();
        return main ? main->qsoCommands().GetPLMarathonRiskRecomputeFilter() : QString();
    }
};

} // namespace

// Kept apart from InstallMainSiblingLinks, so the shutdown state can be had without the sibling
// links.
void InstallMainShutdownLink() {
    static MainShutdownState shutdown;
    installUnlessInstalled<ShutdownLink>(shutdown);
}

// The link objects are statics because they are installed by reference and have to last as long as
// anything may ask for them. None of them holds the window, so this can run before it exists.
void InstallMainSiblingLinks() {
    static MainSiblingCommands commands;
    static MainSiblingStatus status;
    static MainTransceiverUpdates transceiver;
    static MainPelvatchProgress progress;
    InstallMainCommandServerLink();
    // As the initializer of a static this connects once, however often the function is called; a
    // second connection would handle each change of a link twice.
    static const QMetaObject::Connection siblingConnections =
        QObject::connect(&interopNotices(), &InteropNotices::siblingConnectionChanged, showSiblingConnected);
    (void)siblingConnections;
    installUnlessInstalled<SiblingCommandLink>(commands);
    installUnlessInstalled<SiblingStatusLink>(status);
    installUnlessInstalled<TransceiverUpdatesLink>(transceiver);
    installUnlessInstalled<PelvatchProgressLink>(progress);
}
