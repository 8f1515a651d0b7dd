#include "reports/submission/SubmissionReports.h"

namespace CorvelModule {

void GenerateARRLPlanningReport() {}
void ExportCardSubmission() {}
QString SubmissionFilePath(const QString&, const QString&) { return {}; }

} // namespace CorvelModule
