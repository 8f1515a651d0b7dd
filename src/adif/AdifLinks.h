#pragma once

// Installs the ADIF area's side of the links the lower areas declare: the US
// county names (logdb/USCountyLink.h).
void InstallAdifLinks();

// The parts InstallAdifLinks installs.
void InstallUSCountyLinks();
