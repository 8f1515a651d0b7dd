#pragma once

#include <QString>

namespace CorvelModule {

// A command whose report or window this build does not have: says "<what>
// is not available in this build" in the message window and does nothing
// else. The commands that will run it call this in its place.
void NotAvailableInThisBuild(const QString& what);

} // namespace CorvelModule
