#pragma once

// Installs the reports' side of the links the lower areas declare (the award
// tracking window's AwardReportsLink). InstallProgramLinks calls it.
void InstallReportsLinks();
