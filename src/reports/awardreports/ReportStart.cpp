/*
 * Holds two small helpers for the start of a report, one testing whether the log display has QSOs
 * to report on and one telling the user that the output file cannot be opened.
 */
#include "reports/awardreports/ReportStart.h"

#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "platform/ui/Dialogs.h"

namespace reportstart {

bool DisplayHasQSOs(const QString& pathname, const QString& reportName) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    // The open test has to come first, so that a closed recordset is not asked whether it is
    // empty.
    if (display.isOpen() && !display.isEmpty())
        return true;
    if (pathname.isEmpty())
        platform::Dialogs::current().msgBox(QStringLiteral("No QSOs match the current filter"), platform::vbOKOnly,
                                            reportName + QStringLiteral(" Report Generator"));
    return false;
}

// Only shows the message; the caller still has to abandon the report itself.
void TellCannotOpen(const QString& pathname, const char* what) {
    platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                            QStringLiteral(" for output; ") + QLatin1String(what) +
                                            QStringLiteral(" cannot be generated"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
}

} // namespace reportstart
