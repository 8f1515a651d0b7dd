#pragma once

// Installs the QSL area's side of the links the lower areas declare: the QSL
// queue the log's opening and closing use (logdb/QSLModuleLink.h).
void InstallQSLLinks();

// The parts InstallQSLLinks installs.
void InstallQSLModuleLinks();
