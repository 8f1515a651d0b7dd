#include "mainwindow/ProgramLinks.h"

#include "config/ConfigurationOptions.h"

void InstallProgramLinks() {
    ConfigurationOptions::Install();
    InstallMainItemBoxes();
}
