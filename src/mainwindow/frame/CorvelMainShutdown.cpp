// The close question and the closing sequence that ends the program.
#include "mainwindow/frame/CorvelMain.h"

#include "adif/import/ImportModules.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/ProgramEnd.h"
#include "common/RunHeader.h"
#include "common/SettingsBatch.h"
#include "common/WindowPlacement.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServer.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/frame/InstanceLock.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/frame/MainModule.h"
#include "platform/ui/Dialogs.h"
#include "qsl/QSLModuleStart.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "tools/QSOAudio.h"
#include "mainwindow/shared/LogPageDisplay.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The windows the closing sequence unloads, in its order, with the state
// number reported when one fails. A window that is not loaded is passed over.
struct ClosingStep {
    qint16 state;
    const char* window;
};
constexpr ClosingStep kClosingWindows[] = {
    {7, "QRZStationCallsignKey"}, {10, "CaptureSetup"},       {11, "AwardCreditUpdateProgress"},
    {12, "UserAwardSelector"},    {13, "ServerLog"},          {14, "Timers"},
    {15, "AddUnconfirmedResults"}, {16, "Callbook"},          {17, "Message"},
    {18, "DatabaseInfo"},         {19, "MarathonSetup"},      {30, "AddressEditor"},
    {31, "FieldEditor"},          {32, "QSLAccount"},         {33, "QSLSetup"},
    {34, "DXCCSubmission"},       {35, "DXCCSummary"},        {36, "PrintPreview"},
    {37, "Capture"},              {38, "AdvancedFilter"},     {39, "NotificationWindow"},
    {50, "CorvelSetup"},          {51, "AwardProgressUI"},    {52, "ImportProgress"},
    {53, "DXCCCreditUI"},         {54, "QSOComments"},        {55, "CallsignProgressUI"},
    {56, "CallsignNeedUI"},       {57, "LogPageDisplayColors"}, {58, "QSOAudioConfig"},
    {59, "SWL"},
};

} // namespace

void CorvelMain::Form_QueryUnload(int& cancel, int unloadMode) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // Once the closing sequence has run (the starter's shutdown), the
        // program is ending: nothing is asked any more. Nor is it on a
        // termination request or the desktop's logout (mode 2), which end the
        // program whether or not anyone is there to answer.
        if (ClosingSequenceStarted || unloadMode == 2 || !ADIF::ImportInProgressFlag())
            return;
        const QString prompt = QStringLiteral("Stop the \"") + ADIF::GetOperationInProgress() +
                               QStringLiteral("\" operation currently in progress and terminate Varnoke?");
        if (platform::Dialogs::current().msgBox(prompt, platform::vbYesNo, CorvelModule::GetProgramName()) ==
            platform::vbNo)
            cancel = 1;
    });
}

void CorvelMain::ShutdownTimer_Timer() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        ShutdownTimer.setEnabled(false);
        int cancel = 0;
        Form_Unload(cancel);
    });
}

void CorvelMain::UnloadWindow(const QString& name) {
    if (platform::forms::Form* window = platform::forms::Forms::find(name))
        window->unload(1);
}

void CorvelMain::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    // The sequence runs once: the shutdown timer may run it and the window
    // system ask for the unload afterwards.
    if (ClosingSequenceStarted)
        return;
    ClosingSequenceStarted = true;
    Common::ProcedureScope scope("CorvelMain");
    try {
        enterShutdownState(scope, 0);
        if (StartRefused) {
            Common::EndProgram();
            return;
        }
        Common::DebugLog(scope.name() + QStringLiteral(" - begin"));
        // The windows' placements and options the sequence saves (some
        // seventy settings) are written at its end, each file once, rather
        // than each replacing the file and waiting for the disk.
        const Common::SettingsWriteBatch settingsWrites;

        enterShutdownState(scope, 1);
        if (Options::BackupOnShutdownCheck() && CorvelModule::LogOpen()) {
            if (MainCommandInProgress()) {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("An operation is still in progress; Varnoke will terminate, but cannot create a "
                                   "log backup"),
                    platform::vbOKOnly, CorvelModule::GetProgramName());
            } else {
                Common::DebugLog(scope.name() + QStringLiteral(" - starting automatic log backup"));
                SetCommandInProgress(true);
                CorvelModule::BackupLog(true, false);
                CorvelModule::RestoreSort(false);
                SetCommandInProgress(false);
                Common::DebugLog(scope.name() + QStringLiteral(" - automatic log backup completed"));
            }
        }

        enterShutdownState(scope, 2);
        TerminatingFlag = true;
        QSOAudioModule::Terminate();
        DDEServerModule::Terminate();
        Common::DebugLog(scope.name() + QStringLiteral(" - DDEServerModule terminated"));
        DDEClientModule::Terminate();
        Common::DebugLog(scope.name() + QStringLiteral(" - DDEClientModule terminated"));

        enterShutdownState(scope, 3);
        if (CorvelModule::RecordModified()) {
            Common::DebugLog(scope.name() + QStringLiteral(" - current record is modified"));
            logPageDisplay().LogPosition.updateControls();
            CorvelModule::SetModified(false, QStringLiteral("CorvelMain.Form_UnLoad"));
            Common::DebugLog(scope.name() + QStringLiteral(" - modified record has been restored"));
        }

        enterShutdownState(scope, 4);
        DXQSLModule::Terminate();
        Common::DebugLog(scope.name() + QStringLiteral(" - DXQSLModule terminated"));
        OverrideModule::CloseOverrideDatabase();
        RDADatabaseModule::CloseRDADatabase();
        POTADatabaseModule::ClosePOTADatabase();
        SOTADatabaseModule::CloseSOTADatabase();
        CallGridDatabaseModule::CloseCallGridDatabase();

        enterShutdownState(scope, 5);
        SelectTab(0);
        Common::DebugLog(scope.name() + QStringLiteral(" - saving window position, state = ") +
                         QString::number(windowState()));
        IgnoreResize = true;
        Common::SaveWindowPosition(*this);

        enterShutdownState(scope, 6);
        CorvelModule::SaveSQLFilters();

        for (const ClosingStep& step : kClosingWindows) {
            enterShutdownState(scope, step.state);
            UnloadWindow(QString::fromLatin1(step.window));
        }

        enterShutdownState(scope, 70);
        try {
            UnloadWindow(QStringLiteral("NewUserMode1Progress"));
        } catch (...) {
        }

        enterShutdownState(scope, 71);
        Common::DebugLog(scope.name() + QStringLiteral(" - forms unloaded"));
        CorvelModule::CloseSubdivisionDatabases();

        enterShutdownState(scope, 72);
        CorvelModule::Terminate();
        Common::DebugLog(scope.name() + QStringLiteral(" - CorvelModule terminated"));

        enterShutdownState(scope, 73);
        Common::Terminate();
    } catch (const std::exception& e) {
        // This procedure's report has no comma before its state.
        Common::ReportError(e, scope.name() + QStringLiteral(" State = ") + QString::number(scope.reached().value_or(0)));
    }
    EndProgram();
}

// Every window still loaded goes with the program: one the sequence did not
// reach (a failure stopped it, or the window is not in its list) saves its
// placement and options now. A window left shown would keep the program's
// end waiting on it; one whose close handler refuses is hidden.
void CorvelMain::UnloadRemainingWindows() {
    const std::vector<platform::forms::Form*> loaded = platform::forms::Forms::all();
    for (platform::forms::Form* window : loaded) {
        if (window == this)
            continue;
        const auto& now = platform::forms::Forms::all();
        if (std::find(now.begin(), now.end(), window) == now.end())
            continue; // an earlier window's unload took it with it
        try {
            if (window->unload(2))
                continue;
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelMain.Form_Unload ") + window->name());
        }
        window->hide();
    }
}

void CorvelMain::EndProgram() {
    CorvelModule::ReleaseInstanceLock();
    UnloadRemainingWindows();
    if (onProgramEnd) {
        onProgramEnd();
        return;
    }
    // exit, not quit: quit asks every shown window to close and gives up at
    // the first that refuses (a window that hides itself on its close box).
    QCoreApplication::exit(0);
}
