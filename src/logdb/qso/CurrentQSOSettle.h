#pragma once

#include <QString>

// What a long command does with the main window's current QSO before it
// starts: complete and check it, then save an unsaved edit.
namespace CorvelModule {

// The current QSO completed (an empty end time filled) and validated while
// the Log Page Display holds QSOs; when it has invalid items the Log QSOs tab
// is shown with the message "You must correct the items with flashing red
// labels in the current QSO before performing " + operation, and false.
bool CheckCurrentQSOBeforeCommand(const QString& operation);
// Whether the current QSO's items are valid; when they are not, the Log QSOs
// tab is shown with the message "Before proceeding, correct the items on the
// Main window's 'Log QSOs' tab whose labels are flashing" (the buttons and
// title given; the answer is not used), and false.
bool CurrentQSOItemsValid(const QString& title, int buttons);
// Gives the current QSO an end when its QSO_End box is empty: the current
// UTC time under "Optimize for realtime QSO entry", else its begin.
void FillEmptyQSOEnd();
// An unsaved edit of the current QSO saved (BROKEN emptied), or an open edit
// without changes cancelled.
void SettleCurrentQSO(const QString& callerText);
// The same, telling whether an edit was saved, refused or not there at all.
enum class SettleResult { NothingSaved, Saved, SaveFailed };
SettleResult SettleCurrentQSOResult(const QString& callerText);

} // namespace CorvelModule
