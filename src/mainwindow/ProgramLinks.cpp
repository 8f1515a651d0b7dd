#include "mainwindow/ProgramLinks.h"

#include "adif/AdifLinks.h"
#include "awards/AwardsLinks.h"
#include "config/ConfigLinks.h"
#include "config/ConfigurationOptions.h"
#include "interop/InteropLinks.h"
#include "qsl/QSLLinks.h"
#include "reference/ReferenceLinks.h"
#include "tools/ToolsLinks.h"

void InstallProgramLinks() {
    ConfigurationOptions::Install();
    InstallMainItemBoxes();
    InstallReferenceLinks();
    InstallAwardsLinks();
    InstallAdifLinks();
    InstallQSLLinks();
    InstallInteropLinks();
    InstallToolsLinks();
    InstallConfigLinks();
}
