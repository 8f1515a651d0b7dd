#pragma once

// Installs the configuration area's side of the links the lower areas
// declare: what the log's code does to the configuration windows
// (logdb/SetupWindowLink.h).
void InstallConfigLinks();

// The parts InstallConfigLinks installs.
void InstallSetupWindowLinks();
