#include "online/OnlineLinks.h"

#include "online/OnlineModules.h"
#include "online/OnlineQSLSync.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/qrz/QRZLogbook.h"

void InstallOnlineLinks() {
    // The progress window serves the synchronisations unless another
    // implementation (a test's) is in place.
    if (!Link<OnlineQSLSyncLink>::installed())
        Link<OnlineQSLSyncLink>::install(&onlineQSLSyncWindowLink());
    InstallServiceExports();
    // The services' own realtime uploaders, unless a test's are in place.
    if (!ClubLogModule::HasRealtimeUploader())
        ClubLogModule::InstallClubLogUploader();
    // The QRZ logbook's client carries the realtime uploads unless another
    // uploader (a test's) is in place.
    if (!QRZModule::HasRealtimeUploader())
        QRZModule::InstallRealtimeUploader(QRZModule::MakeLogbookUploader());
}
