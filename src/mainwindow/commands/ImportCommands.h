#pragma once

// The Start button of the Import QSOs tab: refused while another command
// runs or while the current QSO is invalid; otherwise holds the command lock
// while the chosen file is imported into the log, then enables the log
// actions again.
void ImportCmd_Click();
// The Export QSOs tab's Start: the export of the Log Page Display, under
// the command lock, once the current QSO is valid.
void ExportCmd_Click();
