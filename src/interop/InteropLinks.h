#pragma once

// Installs the sibling links' side of the links the lower areas declare: the
// notices the log's code sends the siblings (logdb/SiblingsLink.h).
void InstallInteropLinks();

// The parts InstallInteropLinks installs.
void InstallSiblingNoticeLinks();
