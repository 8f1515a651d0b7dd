#include "tools/ToolsLinks.h"

#include "tools/DuplicateCheck.h"
#include "tools/QSOAudio.h"

void InstallToolsLinks() {
    SubscribeFilterLists();
    InstallDuplicateCheckLinks();
    InstallQSOAudioLink();
}
