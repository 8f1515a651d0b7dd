#pragma once

#include <QString>

// The report folder and the report date format shared by every report.
namespace CorvelModule {

// The folder "Reports" in the program's folder, created when missing; the
// program's folder (after a message to the operator) when it cannot be created.
QString ReportFolderName();

// A date as every report prints it, in the operator's report date format
// (Options::ReportDateFormatButton):
//   0  "dd-mmm-yyyy", the month abbreviated in the locale's language
//   1  "dd-mmm-yyyy", the month abbreviated in English
//   2  "yyyy-mm-dd" followed by one blank, so that all three are 11 wide
// followed by the time in timeFormat, which carries its own leading blank:
// "" (date only), " hh:nn" or " hh:nn:ss" ("hh" the hour 00-23, "nn" the
// minutes, "ss" the seconds, ":" the locale's time separator).
// No format chosen, or a date that cannot be shown, gives empty text (the
// latter with a line in the error log).
QString ReportDateFormat(double date, const QString& timeFormat);

} // namespace CorvelModule
