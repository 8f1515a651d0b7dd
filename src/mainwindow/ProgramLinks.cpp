#include "mainwindow/ProgramLinks.h"

#include "config/ConfigurationOptions.h"
#include "interop/AwardSiblingLinks.h"
#include "mainwindow/ServiceLinks.h"

void InstallProgramLinks() {
    ConfigurationOptions::Install();
    InstallMainItemBoxes();
    InstallServiceLinks();
    InstallAwardSiblingLinks();
}
