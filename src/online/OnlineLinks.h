#pragma once

// Installs the online area's side of the links the lower areas declare: the
// synchronisations' progress window, the service export files
// (adif/export/ExportServicesLink.h) and the realtime uploaders.
void InstallOnlineLinks();
// The Club Log and QRZ logbook export files, unless a link is installed.
void InstallServiceExports();
