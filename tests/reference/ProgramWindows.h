#pragma once

// The program's windows for the tests of what the reference data puts into
// them and takes from them: the links of the higher areas installed and the
// main window made, as the program's start does (the Capture and award
// windows are made when first reached).

#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/frame/ProgramLinks.h"

namespace reftest {

inline CorvelMain& makeProgramWindows() {
    InstallProgramLinks();
    return corvelMain();
}

} // namespace reftest
