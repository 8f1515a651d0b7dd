#include "tools/ToolsLinks.h"

void InstallToolsLinks() { InstallFilterListsLinks(); }
