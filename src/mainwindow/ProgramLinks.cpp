/*
 * Runs the separate link installers in one fixed sequence, configuration links first.
 */
#include "mainwindow/ProgramLinks.h"

#include "config/ConfigLinks.h"

void InstallProgramLinks() {
    InstallConfigLinks();
    InstallMainItemBoxes();
    InstallMainShutdownLink();
    InstallMainConfigurationLinks();
    InstallMainSiblingLinks();
}
