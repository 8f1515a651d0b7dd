#include "mainwindow/ProgramLinks.h"

#include "adif/AdifLinks.h"
#include "awards/AwardsLinks.h"
#include "config/ConfigLinks.h"
#include "config/ConfigurationOptions.h"
#include "interop/AwardSiblingLinks.h"
#include "interop/InteropLinks.h"
#include "mainwindow/ServiceLinks.h"
#include "qsl/QSLLinks.h"
#include "reference/ReferenceLinks.h"
#include "tools/ToolsLinks.h"

void InstallProgramLinks() {
    ConfigurationOptions::Install();
    InstallMainItemBoxes();
    InstallServiceLinks();
    InstallAwardSiblingLinks();
    InstallReferenceLinks();
    InstallAwardsLinks();
    InstallAdifLinks();
    InstallQSLLinks();
    InstallInteropLinks();
    InstallToolsLinks();
    InstallConfigLinks();
}
