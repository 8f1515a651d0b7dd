// The header of a LoTW report and what the report imports keep of it.
#include "online/LoTWSync.h"

#include "online/LoTWSyncInternal.h"

namespace ADIF {

namespace {

struct ReportState {
    QString reportHeader;
    QString lotwLastQSL;
    QString lotwLastQSORx;
    qint32 expectedRecordCount = 0;
};

ReportState& report() {
    static ReportState state;
    return state;
}

} // namespace

void ResetLoTWReportState() { report() = ReportState(); }

qint32 GetExpectedRecordCount() { return report().expectedRecordCount; }
void SetExpectedRecordCount(qint32 count) { report().expectedRecordCount = count; }
QString GetLotWLastQSORx() { return report().lotwLastQSORx; }

} // namespace ADIF
