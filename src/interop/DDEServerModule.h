#pragma once

#include <QString>

namespace DDEServerModule {

// Sends the start notice ("001start") to the sibling whose DDE application
// name is given, on its topic "<application>|DDEClient"; a sibling that is
// not running is passed over silently.
void InformClient(const QString& application);

} // namespace DDEServerModule
