// The Club Log and QRZ logbook export files the ADIF export writes
// ("Export ADIF for Club Log", "Export ADIF for QRZ").
#include "online/OnlineLinks.h"

#include "adif/export/ExportServicesLink.h"
#include "online/clublog/ClubLogRecord.h"
#include "online/qrz/QRZLogbook.h"

namespace {

class OnlineServiceExports final : public ExportServicesLink {
public:
    bool ServiceExportAvailable(bool) override { return true; }
    void WriteServiceExportHeader(bool clubLog) override {
        if (clubLog)
            ClubLogModule::WriteExportHeader();
        else
            QRZModule::WriteExportHeader();
    }
    bool ExportServiceRecord(bool clubLog, const QSORecord& qso) override {
        if (!clubLog)
            return QRZModule::ExportADIFRecord(qso);
        ClubLogModule::ExportADIFRecord(qso);
        return true;
    }
};

} // namespace

void InstallServiceExports() {
    static OnlineServiceExports exports;
    // The QSL area's link, installed after this one, passes the service files on here.
    if (!Link<ExportServicesLink>::installed())
        Link<ExportServicesLink>::install(&exports);
}
