/*
 * Gathers the link installers of the program's modules behind one call. InstallProgramLinks runs
 * them one after another in a fixed sequence, InstallConfigLinks first and InstallToolsLinks last.
 * It checks no result between the steps, so an exception from one installer leaves the later ones
 * uninstalled.
 */
#include "mainwindow/frame/ProgramLinks.h"

#include "adif/AdifLinks.h"
#include "awards/AwardsLinks.h"
#include "capture/CaptureLinks.h"
#include "config/ConfigLinks.h"
#include "interop/InteropLinks.h"
#include "mainwindow/links/ServiceLinks.h"
#include "online/OnlineLinks.h"
#include "qsl/QSLLinks.h"
#include "reference/ReferenceLinks.h"
#include "reports/ReportsLinks.h"
#include "tools/ToolsLinks.h"

void InstallProgramLinks() {
    InstallConfigLinks();
    InstallMainItemBoxes();
    InstallMainSelectors();
    InstallMainShutdownLink();
    SubscribeLogModuleStates();
    InstallMainConfigurationLinks();
    InstallLogLayoutLink();
    InstallMainSiblingLinks();
    InstallMainCaptureLink();
    InstallServiceLinks();
    InstallReferenceLinks();
    InstallAwardsLinks();
    InstallReportsLinks();
    InstallAdifLinks();
    InstallOnlineLinks();
    InstallQSLLinks();
    InstallInteropLinks();
    InstallCaptureLinks();
    InstallToolsLinks();
}
