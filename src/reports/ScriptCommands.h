#pragma once

// The main window's Scripts buttons (index 0 on the Log QSOs tab, 1 on the
// Check Progress tab; one handler) and the Check Progress tab's Select Calls.
namespace ScriptCommands {

void ScriptCmd_Click(int index);
void SelectCallsignsCmd_Click();

} // namespace ScriptCommands
