#include "mainwindow/ProgramLinks.h"

#include "awards/AwardsLinks.h"
#include "capture/CaptureLinks.h"
#include "config/ConfigurationOptions.h"
#include "interop/InteropLinks.h"
#include "mainwindow/ServiceLinks.h"

void InstallProgramLinks() {
    ConfigurationOptions::Install();
    InstallMainItemBoxes();
    InstallMainSelectors();
    InstallServiceLinks();
    InstallAwardsLinks();
    InstallInteropLinks();
    InstallCaptureLinks();
}
