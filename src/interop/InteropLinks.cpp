#include "interop/InteropLinks.h"

void InstallInteropLinks() { InstallSiblingNoticeLinks(); }
