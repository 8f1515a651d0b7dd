#pragma once

#include <QString>

// Batch writes of the Select mark over the Log Page Display's QSOs.
namespace CorvelModule {

// Stores the current QSO (when it has unsaved changes), writes the value
// into the Select item of every QSO the Log Page Display shows, and stays on
// the same filter and QSO. False when the current QSO could not be stored.
bool SetLogPageDisplaySelection(const QString& value);
// The Select item of every QSO the Log Page Display shows set to "N".
bool ResetLogSelection();

} // namespace CorvelModule
