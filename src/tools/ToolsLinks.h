#pragma once

// Installs the tools area's side of the links the lower areas declare and
// of the log session: the advanced filter window's item name lists (filled
// from the log session's displayItemsListed, logdb/logfile/LogSession.h) and the
// record import's duplicate pre-check table (adif/import/DuplicateCheckLink.h) and
// the Capture window's QSO audio (capture/QSOAudioLink.h) and the Scripts
// and Select Calls commands' operations (reports/ScriptRunnerLink.h,
// reports/ScriptCommandRequests.h) and
// the Check Progress tab's Select reset (reports/BatchSelectionLink.h).
void InstallToolsLinks();

// The parts InstallToolsLinks installs.
void SubscribeFilterLists();
