#pragma once

// Installs the QSL area's side of the links the lower areas declare: the QSL
// queue the log's opening and closing use (through the log session).
void InstallQSLLinks();

// The parts InstallQSLLinks installs.
void InstallQSLModuleLinks();
// The QSL messages of the log's exports expanded by the tag language; the
// service files go on to the link installed before (the online services').
void InstallQSLExportServices();
// The queue that the award reports' add-unconfirmed mode offers its QSOs to.
void InstallQSLAddUnconfirmedLink();
