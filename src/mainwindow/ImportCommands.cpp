/*
 * Runs the import and export commands under one command lock kept by the shell. Each is turned
 * away while a command is in progress, then when the current QSO fails validation; only after both
 * checks does it take the lock and call the ADIF routine. Standard exceptions are reported here
 * and go no further, so the release after the catch is reached on failure too.
 */
#include "mainwindow/ImportCommands.h"

#include "adif/ExportDriver.h"
#include "adif/FileImport.h"
#include "common/ErrorLog.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/ShellLink.h"
#include "platform/ui/Dialogs.h"

void ImportCmd_Click() {
    ShellLink& shell = Link<ShellLink>::current();
    if (shell.MainCommandInProgress())
        return;
    // True only once this call has taken the lock, so the release at the end is skipped if
    // validation throws before that.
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
        shell.SetCommandInProgress(true);
        locked = true;
        ADIF::ImportQSOs(CorvelModule::LogRecordset());
        // Reached only when the import returns normally; an exception goes straight to the catch.
        CorvelModule::EnableLogActions(true, QString(), false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ImportCmd_Click"));
    }
    if (locked)
        shell.SetCommandInProgress(false);
}

void ExportCmd_Click() {
    ShellLink& shell = Link<ShellLink>::current();
    if (shell.MainCommandInProgress())
        return;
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
        shell.SetCommandInProgress(true);
        locked = true;
        QString pathname;
        ADIF::ExportQSOs(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ExportCmd_Click"));
    }
    // Placed after the catch so that success and failure share one release.
    if (locked)
        shell.SetCommandInProgress(false);
}
