#pragma once

// Installs the award area's side of the links the lower areas declare: the
// award tracking the log asks of (logdb/AwardProgressLink.h) and the
// notification window (logdb/NotificationLink.h).
void InstallAwardsLinks();

// The parts InstallAwardsLinks installs.
void InstallAwardProgressLinks();
