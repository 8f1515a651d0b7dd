#pragma once

#include <QString>

// How LoTW sees modes: a mode LoTW reports stands for a logged mode or
// submode when the two are equal, or when LoTW's mode is a mode family that
// covers the logged one.
namespace LOTW {

// theMode is the mode LoTW reports, searchMode a logged QSO's mode or
// submode (the LoTW synchronisation passes it in capitals). Every
// comparison is exact and case-sensitive; a theMode that heads no family
// matches only itself (and writes a debug line).
bool SearchModeMatch(const QString& theMode, const QString& searchMode);

} // namespace LOTW
