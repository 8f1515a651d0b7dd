#pragma once

// Installs the links through which the lower areas reach the interop area
// (common/Link.h); mainwindow/ProgramLinks.cpp calls it.
void InstallInteropLinks();

// The entity lookup result in the DDEClient window's boxes
// (reference/LookupResultLink.h).
void InstallLookupResultLink();
// The award updates' progress notices to the siblings
// (awards/SiblingProgressLink.h).
void InstallAwardSiblingLinks();
