#pragma once

// Installs the links through which the lower areas reach the Capture window
// (common/Link.h); mainwindow/links/ProgramLinks.cpp calls it.
void InstallCaptureLinks();

// The Capture window's QSO items (reference/CaptureItemsLink.h).
void InstallCaptureItems();
// The Capture window's items as the digital-mode sibling drives them
// (interop/siblings/CaptureSlavingLink.h).
void InstallCaptureSlaving();
// The Capture window as the command server drives it for a sibling
// (interop/InteropNotices.h) and reads it (interop/siblings/CaptureCommandLink.h).
void InstallCaptureCommands();
