#include "reports/submission/SubmissionReports.h"

namespace CorvelModule {

void GenerateARRLPlanningReport() {}
void GenerateDXCCCardRecordSheet() {}
void GenerateLotWRecordSheet() {}
void ExportCardSubmission() {}
QString SubmissionFilePath(const QString&, const QString&) { return {}; }

} // namespace CorvelModule
