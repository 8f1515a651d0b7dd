#pragma once

// The QSO item panels' module procedures that start-up uses.
namespace CorvelModule {

// True for the items never shown in the panels: 32 BROKEN, 55
// APP_Varnoke_Needed, 97 PrimaryInvalid and 98 SecondaryInvalid.
bool HiddenField(int item);
// Start-up's hook for the item boxes: each item's label takes its item's
// name (the QSO item table is built by then) until the panels caption them.
void InitializeFields();

} // namespace CorvelModule
