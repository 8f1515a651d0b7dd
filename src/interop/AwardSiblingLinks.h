#pragma once

// Installs the sibling links' side of awards/SiblingProgressLink.h: the award
// updates' progress goes into the spot collector's notification and to the
// entity-lookup sibling. InstallProgramLinks calls it.
void InstallAwardSiblingLinks();
