#pragma once

// Installs the links through which the lower areas reach the higher ones
// (common/Link.h) and the configuration windows' option store. The main
// window's construction calls it; it may be called again.
void InstallProgramLinks();

// The main window's own links.
void InstallMainItemBoxes();
// The main window's selectors beyond its item boxes (reference/MainSelectorsLink.h).
void InstallMainSelectors();
