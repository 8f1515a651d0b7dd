// The ADIF side of the card submission file the DXCC submission writes
// (reports/SubmissionExportLink.h): each QSO's record as the online DXCC
// submission takes it.
#include "adif/AdifLinks.h"

#include "adif/export/ExportRecords.h"
#include "common/ErrorLog.h"
#include "reports/SubmissionExportLink.h"

namespace {

class CardSubmissionRecords final : public SubmissionExportLink {
public:
    bool Available() override { return true; }
    bool CardSubmissionRecord(const QSORecord& qso, QString& line) override {
        try {
            line = ADIF::OnlineDXCCRecord(qso);
            return true;
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("ADIF.OnlineDXCCExport"));
            line.clear();
            return false;
        }
    }
};

} // namespace

void InstallSubmissionExportLinks() {
    static CardSubmissionRecords records;
    Link<SubmissionExportLink>::install(&records);
}
