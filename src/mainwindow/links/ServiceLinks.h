#pragma once

// Installs the main window's side of the links the services declare (the
// ADIF importer's ImportTabLink, the awards' CallsignProgressLink). InstallProgramLinks calls it.
void InstallServiceLinks();
