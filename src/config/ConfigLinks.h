#pragma once

// Installs what the configuration windows provide to the lower areas: the
// option store (ConfigurationOptions.h) and the links they implement, among
// them what the log's code does to the configuration windows
// (logdb/links/SetupWindowLink.h). A link already installed (a test's own) stays in
// place. The program's start-up calls it (mainwindow/links/ProgramLinks.cpp); it
// may be called again.
void InstallConfigLinks();

// The parts InstallConfigLinks installs.
void InstallSetupWindowLinks();
