#include "config/ConfigLinks.h"

void InstallConfigLinks() { InstallSetupWindowLinks(); }
