#include "online/OnlineLinks.h"

#include "adif/ImportReport.h"
#include "adif/OnlineImportLink.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/OnlineQSLSync.h"
#include "online/OnlineModules.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/eqsl/eQSLClient.h"
#include "online/OnlineModules.h"
#include "online/clublog/ClubLogOQRS.h"
#include "online/qrz/QRZLogbook.h"

namespace {

// The record handlers of the eQSL, LoTW, Club Log and QRZ downloads. Until
// each service's synchronisation is built, a record that reaches its handler
// is reported as not available rather than silently dropped.
class OnlineRecordHandlers final : public OnlineImportLink {
public:
    void ImporteQSLRecord(dao::Recordset& rs) override { ADIF::ImporteQSLRecord(rs); }
    void ImportLotWQSORecord(dao::Recordset& rs) override { ADIF::ImportLotWQSORecord(rs); }
    void ImportLotWQSLRecord(dao::Recordset& rs) override { ADIF::ImportLotWQSLRecord(rs); }
    void ProcessOQRSRecord(dao::Recordset&) override { ClubLogModule::ProcessCurrentOQRSRecord(); }
    void ImportQRZQSLRecord(dao::Recordset&) override { notAvailable("QRZ logbook confirmation"); }

private:
    static void notAvailable(const char* what) {
        ADIF::ImportReport(QLatin1String(what) + QStringLiteral(" records: not available"), true);
    }
};

} // namespace

void InstallOnlineLinks() {
    static OnlineRecordHandlers handlers;
    Link<OnlineImportLink>::install(&handlers);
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
