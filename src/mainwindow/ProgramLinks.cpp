#include "mainwindow/ProgramLinks.h"

#include "awards/AwardsLinks.h"
#include "capture/CaptureLinks.h"
#include "config/ConfigurationOptions.h"
#include "interop/InteropLinks.h"

void InstallProgramLinks() {
    ConfigurationOptions::Install();
    InstallMainItemBoxes();
    InstallMainSelectors();
    InstallAwardsLinks();
    InstallInteropLinks();
    InstallCaptureLinks();
}
