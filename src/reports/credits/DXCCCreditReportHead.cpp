/*
 * Writes the shared opening block into a report that the caller has already opened and still has
 * to close. The date is the caller's too, so it can be the run's start; the closing blank lines
 * set the headings off from the first entry.
 */
#include "reports/credits/DXCCCreditReportHead.h"

#include "common/Options.h"
#include "common/ReportFiles.h"

namespace CorvelModule {

void WriteDXCCCreditReportHead(ReportFile& file, const QString& callsign, const QString& title, double date,
                               const QString& headings) {
    file.writeLine(callsign.toUpper() + QLatin1Char(' ') + title + QLatin1Char(' ') + ReportDateFormat(date, QString()));
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Log file      = ") + Options::LogPathname());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("DXCC Account  = ") + Options::DXCCAccount());
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(headings);
    file.writeLine(QString());
    file.writeLine(QString());
}

} // namespace CorvelModule
