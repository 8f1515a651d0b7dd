#include "tools/ToolsLinks.h"

#include "tools/DuplicateCheck.h"

void InstallToolsLinks() {
    InstallFilterListsLinks();
    InstallDuplicateCheckLinks();
}
