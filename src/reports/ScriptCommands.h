#pragma once

#include <QString>

// The main window's Scripts buttons (index 0 on the Log QSOs tab, 1 on the
// Check Progress tab; one handler) and the Check Progress tab's Select Calls.
namespace ScriptCommands {

void ScriptCmd_Click(int index);

// What a Run command writes: its start debug line, the text under which it
// saves the current QSO's edits, its trace name for failures.
struct ScriptCommandNames {
    QString start;
    QString saveModified;
    QString trace;
};

// The Run command after its own guard: a log open (else a message), an
// empty Log Page Display only when the operator says so, the current QSO
// settled, the Scripts folder made, a script chosen ("Run Script", text or
// script files, the remembered folder and type) and run under the
// hourglass. Cancel ends it quietly; a failure is reported under the trace.
void RunChosenScript(const ScriptCommandNames& names);
void SelectCallsignsCmd_Click();

} // namespace ScriptCommands
