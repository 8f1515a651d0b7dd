#pragma once

// Installs the links through which the lower areas reach the award windows
// (common/Link.h); mainwindow/ProgramLinks.cpp calls it.
void InstallAwardsLinks();

// The filter selectors of the award tracking and DXCC credits windows
// (reference/AwardFiltersLink.h).
void InstallAwardFilters();
