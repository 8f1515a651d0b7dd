#include "reports/submission/SubmissionPasses.h"

namespace CorvelModule {

SubmissionPassResult VerifySubmission(SubmissionCommandFrame&, const QString&) { return {}; }
SubmissionPassResult ResetSubmission(SubmissionCommandFrame&, const QString&) { return {}; }
QString SubmissionSourcesPhrase(bool, bool, bool, bool) { return {}; }

} // namespace CorvelModule
