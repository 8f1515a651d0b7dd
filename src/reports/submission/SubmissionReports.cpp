#include "reports/submission/SubmissionReports.h"

#include "common/Options.h"
#include "reports/ReportFile.h"

namespace CorvelModule {

QString SubmissionFilePath(const QString& stem, const QString& extension) {
    // The stem stands between the callsign and the date with its blanks.
    return DefaultReportPathname(Options::MyCallsign(), stem.trimmed(), ReportLocalNow(), extension);
}

} // namespace CorvelModule
