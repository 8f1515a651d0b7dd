#pragma once

// Installs the ADIF area's side of the links the lower areas declare: the US
// county names (logdb/links/USCountyLink.h) and the card submission's records
// (reports/SubmissionExportLink.h).
void InstallAdifLinks();

// The parts InstallAdifLinks installs.
void InstallUSCountyLinks();
void InstallSubmissionExportLinks();
