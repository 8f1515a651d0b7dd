#pragma once

// The Start button of the Import QSOs tab: refused while another command
// runs or while the current QSO is invalid; otherwise holds the command lock
// while the chosen file is imported into the log, then enables the log
// actions again.
void ImportCmd_Click();
