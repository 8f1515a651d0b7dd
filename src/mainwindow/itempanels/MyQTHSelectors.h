#pragma once

namespace CorvelModule {

// Refills every myQTH ID selector (the current QSO's, the default myQTH ID,
// the import myQTH ID, "Find myQTH ID") from the sorted myQTH view, unlocking
// a locked current QSO first; a stored default or import myQTH ID that names
// no myQTH becomes the only myQTH's ID, or empty.
void SyncMyQTHCombo();

} // namespace CorvelModule
