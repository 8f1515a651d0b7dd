#pragma once

#include <QString>

namespace CorvelModule {

// Creates a new, empty log database at pathname (where no file exists) with
// every table of the current schema and the schema state rows State "27" and
// Backup "31". True when the file was made whole; False when it could not be
// created or a step failed, in which case no file is left at pathname.
bool CreateLog(const QString& pathname);

inline constexpr int kCurrentContentState = 27;
inline constexpr int kCurrentBackupState = 31;

} // namespace CorvelModule
