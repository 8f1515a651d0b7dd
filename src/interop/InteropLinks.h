#pragma once

// Installs the sibling links' side of the links the lower areas declare;
// mainwindow/links/ProgramLinks.cpp calls it.
void InstallInteropLinks();

// The entity lookup result in the DDEClient window's boxes
// (reference/entities/LookupResultLink.h).
void InstallLookupResultLink();
// The award updates' progress notices to the siblings
// (awards/kit/SiblingProgressLink.h).
void InstallAwardSiblingLinks();
// The notices the log's code sends the siblings (logdb/SiblingRequests.h).
void InstallSiblingNoticeLinks();
// The callbook as the record import asks it (adif/import/ImportCallbookLink.h), and
// whether the QSL-route sibling runs (adif/import/ImportSiblingLink.h).
void InstallImportCallbookLink();
// The zone deduction of US states and Canadian provinces
// (reference/locations/ZoneDeductionLink.h).
void InstallZoneDeductionLink();
// The callbook of the Marathon submission's verification (reports/CallbookVerifyLink.h).
void InstallCallbookVerifyLink();
// The zone a callsign override gives the Marathon report's zone check
// (reports/ZoneOverrideLink.h).
void InstallZoneOverrideLink();
