#include "reports/ScriptCommands.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportCommandGuard.h"
#include "reports/ReportFile.h"
#include "reports/ScriptCommandRequests.h"
#include "reports/ScriptRunnerLink.h"

namespace {


// The hourglass while the script runs; on every way out the pointer found is
// put back. The report append flag is the script runner's: this command
// leaves it as the run left it.
class ScriptRunScope {
public:
    ScriptRunScope() : pointer_(logSession().lock().mousePointer()) { logSession().lock().SetMousePointer(CommandLock::kHourglass); }
    ~ScriptRunScope() { logSession().lock().SetMousePointer(pointer_); }
    ScriptRunScope(const ScriptRunScope&) = delete;
    ScriptRunScope& operator=(const ScriptRunScope&) = delete;

private:
    int pointer_;
};

// The current QSO written before the script reads the log: an empty QSO_End
// filled, the QSO checked so that its marks show (the answer does not stop
// the command), an unsaved edit saved with an empty BROKEN, and the display
// back on the row last written, in edit mode.
void scriptcmdSettleCurrentQSO(const QString& saveText) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    const bool holdsQSOs = display.isOpen() && display.recordCount() > 0;
    if (holdsQSOs) {
        CurrentQSOLink& current = Link<CurrentQSOLink>::current();
        CorvelModule::FillEmptyQSOEnd();
        current.ValidFields(false);
    }
    CorvelModule::SettleCurrentQSO(saveText);
    if (!holdsQSOs || !display.isOpen())
        return;
    try {
        const dao::Bookmark written = display.lastModified();
        if (written.isValid()) {
            display.setBookmark(written);
            if (display.editMode() == dao::EditMode::None)
                display.edit();
        }
    } catch (const std::exception&) {
        // The display stays where it is.
    }
}

// The Scripts folder of the program's folder, made when missing.
QString scriptcmdScriptsFolder() {
    const QString folder = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Scripts"));
    if (!platform::sys::folderExists(folder))
        platform::sys::createFolder(folder, true);
    return folder;
}

} // namespace

namespace ScriptCommands {

void ScriptCmd_Click(int index) {
    (void)index;
    if (logSession().lock().commandInProgress())
        return;
    const CommandInProgressScope command;
    RunChosenScript({QStringLiteral("CorvelMain.ScriptCmd: start"),
                     QStringLiteral("CorvelMain.ScriptCmd: saving modified record"),
                     QStringLiteral("CorvelMain.ScriptCmd_Click")});
}

void RunChosenScript(const ScriptCommandNames& names) {
    Common::DebugLog(names.start);
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (!CorvelModule::LogOpen()) {
            dialogs.msgBox(QStringLiteral("there is no Log currently open"), platform::vbOKOnly,
                           CorvelModule::GetProgramName());
            return;
        }
        const dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        if ((!display.isOpen() || display.recordCount() == 0) &&
            dialogs.msgBox(QStringLiteral("the Log Page Display is currently empty; proceed anyway?"),
                           platform::vbYesNo, CorvelModule::GetProgramName()) != platform::vbYes)
            return;
        scriptcmdSettleCurrentQSO(names.saveModified);

        const QString scripts = scriptcmdScriptsFolder();
        const QString app = QStringLiteral("Varnoke");
        const QString section = QStringLiteral("Configuration");
        platform::FileRequest request;
        request.title = QStringLiteral("Run Script");
        request.initDir = Common::GetStringSetting(app, section, QStringLiteral("ScriptDirectory"), scripts);
        request.defaultExt = QStringLiteral(".txt");
        request.filter = QStringLiteral("Text (*.txt)|*.txt|Script (*.scp)|*.scp");
        request.filterIndex = Common::GetIntegerSetting(app, section, QStringLiteral("ScriptFilter"), QStringLiteral("1"));
        request.cancelError = true;
        request.fileMustExist = true;
        request.overwritePrompt = false;
        const QString script = dialogs.openFile(request);

        const ScriptRunScope run;
        Link<ScriptRunnerLink>::current().RunScript(script, QString::number(request.filterIndex));
    } catch (const platform::Error& e) {
        if (e.number() != platform::kCancelError)
            Common::ReportError(e, names.trace);
    } catch (const std::exception& e) {
        Common::ReportError(e, names.trace);
    }
}

void SelectCallsignsCmd_Click() {
    const QString trace = QStringLiteral("SelectCallsignsCmd_Click");
    Common::DebugLog(trace);
    try {
        // The focus trap, a command in progress, the current QSO's check,
        // then the flag and the hourglass, both given back on every way out.
        const ReportCommandGuard guard("FBVSH");
        if (!guard.proceed())
            return;
        LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
        if (!filter.GetLogFilter().isEmpty()) {
            if (platform::Dialogs::current().msgBox(
                    QStringLiteral("the Log Page Display is currently filtered; do you wish this filter removed so "
                                   "that all logged QSOs are accessible to the Select Callsigns process?"),
                    platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes)
                filter.FilterClear(false);
            else
                Common::DebugLog(QStringLiteral("   Log is filtered"));
        }
        scriptCommandRequests().callsignSelectionRequested();
        Common::DebugLog(trace + QStringLiteral(": complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace ScriptCommands
