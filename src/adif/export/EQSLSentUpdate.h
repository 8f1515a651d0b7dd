#pragma once

// The eQSL batch mark of the Export QSOs tab.
namespace CorvelModule {

// Saves the current QSO's unsaved edit, then sets "eQSL Sent" to "Y" in every
// QSO of the log whose "eQSL Sent" is "U", also those the display's filter
// hides, in one statement (all or none of them change), and shows the display
// again on its filter and its current QSO. False, changing nothing, when no log is open or the
// current QSO could not be saved; a failed write throws.
bool UpdateeQSLSentUY();

} // namespace CorvelModule
