#pragma once

// Installs the online area's side of the links the lower areas declare: the
// record handlers of the services' downloads (adif/OnlineImportLink.h).
void InstallOnlineLinks();
