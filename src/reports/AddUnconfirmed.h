#pragma once

#include <QString>

namespace CorvelModule {

// The pathname of the Add-Unconfirmed report: the report folder followed by
// "/AddUnconfirmed.txt", set once at start-up.
void SetAddUnconfirmedFilename(const QString& pathname);
// Forgets the pathname (tests).
void ResetAddUnconfirmedState();
QString GetAddUnconfirmedFilename();

} // namespace CorvelModule
