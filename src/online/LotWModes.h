#pragma once

#include <QString>

// How LoTW sees modes. (Whether LoTW takes a propagation mode is
// LOTW::LoTWAcceptsPropMode, adif/ExportServices.h.)
namespace LOTW {

// The mode LoTW reports (theMode) stands for a logged mode or submode: the
// two are equal, or theMode is a mode family that covers searchMode. Every
// comparison is exact and case-sensitive; a family covers its members, not
// the reverse.
bool SearchModeMatch(const QString& theMode, const QString& searchMode);

} // namespace LOTW
