#pragma once

// Installs the tools area's side of the links the lower areas declare: the
// advanced filter window's item name lists (logdb/FilterListsLink.h) and the
// record import's duplicate pre-check table (adif/DuplicateCheckLink.h) and
// the Capture window's QSO audio (capture/QSOAudioLink.h).
void InstallToolsLinks();

// The parts InstallToolsLinks installs.
void InstallFilterListsLinks();
