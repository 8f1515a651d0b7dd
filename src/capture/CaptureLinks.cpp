/*
 * Runs the three installers through which other areas reach the Capture window.
 */
#include "capture/CaptureLinks.h"

void InstallCaptureLinks() {
    InstallCaptureItems();
    InstallCaptureSlaving();
    InstallCaptureCommands();
}
