#pragma once

#include "reports/ReportFile.h"

#include <QString>

// The head the credit operations' action reports share: the title line
// (callsign, title, date), the log file, the DXCC account and the column
// headings, with their blank lines.
namespace CorvelModule {

void WriteDXCCCreditReportHead(ReportFile& file, const QString& callsign, const QString& title, double date,
                               const QString& headings);

} // namespace CorvelModule
