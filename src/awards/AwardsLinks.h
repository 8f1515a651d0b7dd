#pragma once

// Installs the award area's side of the links the lower areas declare;
// mainwindow/links/ProgramLinks.cpp calls it.
void InstallAwardsLinks();

// The award tracking the log asks of (logdb/links/AwardProgressLink.h) and the
// notification window (logdb/links/NotificationLink.h).
void InstallAwardProgressLinks();
