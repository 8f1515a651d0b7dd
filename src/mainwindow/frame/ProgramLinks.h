#pragma once

// Installs the links through which the lower areas reach the higher ones
// (common/Link.h) and the configuration windows' option store. The main
// window's construction calls it; it may be called again. Declared beside
// the window that calls them, these are defined with the links they install
// in mainwindow/links/ (ProgramLinks.cpp and the Main*.cpp beside it), the
// folder above the frame.
void InstallProgramLinks();

// The main window's own links.
void InstallMainItemBoxes();
// The main window's selectors beyond its item boxes (reference/MainSelectorsLink.h).
void InstallMainSelectors();
// What the configuration windows ask of the main window (config/setup/PanelOptionsLink.h,
// config/ConfigNotices.h).
void InstallMainConfigurationLinks();
// The configuration's layout page's requests to the Log Page Display.
void InstallLogLayoutLink();
// What the sibling links ask of the main window (interop/Sibling*Link.h,
// TransceiverUpdatesLink.h, PelvatchProgressLink.h).
void InstallMainSiblingLinks();
// What the command server asks of the main, Capture and configuration windows.
void InstallMainCommandServerLink();
// What the Capture window asks of the main window (capture/CaptureMainLink.h).
void InstallMainCaptureLink();
// The program's shutdown state (common/ShutdownLink.h).
void InstallMainShutdownLink();
// The resets of the main window's module state at the log's close (the log
// session's logClosed, logdb/logfile/LogSession.h).
void SubscribeLogModuleStates();
