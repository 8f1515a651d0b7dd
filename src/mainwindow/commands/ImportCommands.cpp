/*
 * Runs the import and export clicks as guarded commands on the log. Both handlers hand their work
 * to one wrapper as a function, so the refusals, the session's command flag and the error report
 * are the same for either. The flag is set only once the current QSO has passed its check, and is
 * given back after the work whether it ended normally or failed with a reported exception.
 */
#include "mainwindow/commands/ImportCommands.h"

#include "adif/ExportDriver.h"
#include "adif/FileImport.h"
#include "common/ErrorLog.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/LogSession.h"
#include "logdb/ShellLink.h"
#include "platform/ui/Dialogs.h"

#include <functional>

namespace {

// Runs a command on the log under the command lock, when no other command
// runs and the current QSO's items are valid; failures are reported under
// the handler's trace name.
void runLogCommand(const QString& trace, const std::function<void()>& command) {
    ShellLink& shell = Link<ShellLink>::current();
    if (logSession().commandInProgress())
        return;
    // Records that this call has set the flag, so that a validity check that throws does not clear
    // a flag this call never set.
    bool locked = false;
    try {
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shell.SetTab(0);
            platform::Dialogs::current().msgBox(
                QStringLiteral("the current QSO's invalid or missing essential items must be corrected before "
                               "another operation can be initiated"),
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        logSession().SetCommandInProgress(true);
        locked = true;
        command();
    } catch (const std::exception& e) {
        // Reported here and not passed on, so control reaches the release of the flag below after
        // a failure too.
        Common::ReportError(e, trace);
    }
    if (locked)
        logSession().SetCommandInProgress(false);
}

} // namespace

void ImportCmd_Click() {
    runLogCommand(QStringLiteral("CorvelMain.ImportCmd_Click"), [] {
        ADIF::ImportQSOs(CorvelModule::LogRecordset());
        CorvelModule::EnableLogActions(true, QString(), false);
    });
}

void ExportCmd_Click() {
    runLogCommand(QStringLiteral("CorvelMain.ExportCmd_Click"), [] {
        QString pathname;
        ADIF::ExportQSOs(pathname);
    });
}
