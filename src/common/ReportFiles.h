#pragma once

#include <QString>

// The report folder and the report date format shared by every report.
namespace CorvelModule {

// The folder "Reports" in the program's folder, created when missing; the
// program's folder (after a message to the operator) when it cannot be created.
QString ReportFolderName();

// The date in the report date format followed, when timeFormat is not empty,
// by a blank and the time in that format ("hh:nn", "hhnn", "hh:nn:ss").
QString ReportDateFormat(double date, const QString& timeFormat);

} // namespace CorvelModule
