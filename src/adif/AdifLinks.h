#pragma once

// Installs the ADIF area's side of the links the lower areas declare: the US
// county names (logdb/USCountyLink.h) and the Cabrillo writers of the
// export (adif/ExportTabLink.h).
void InstallAdifLinks();

// The parts InstallAdifLinks installs.
void InstallUSCountyLinks();
void InstallCabrilloExportLinks();
