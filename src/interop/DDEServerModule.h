#pragma once

#include <QString>

namespace DDEServerModule {

// Sends the start notice ("001start") to the sibling whose DDE application
// name is given, on its topic "<application>|DDEClient"; a sibling that is
// not running is passed over silently.
void InformClient(const QString& application);

// True while a command from a sibling application is carried out: the
// program's own moves of the keyboard focus to the current item hold back.
bool GetDeclineFocus();
void SetDeclineFocus(bool decline);

} // namespace DDEServerModule
