#pragma once

#include <QString>

// The WAZ reports' cases of bench_waz, run on each generated log: the HTML
// progress report, the text summary and the submission assembly of the whole
// log as the Log Page Display shows it, every WAZ slot sought. log is a copy
// the cases may open as the program's log (they change only the CQ zones a
// QSO lacks and the submission marks), rows its QSOs. Each case prints its
// wall and CPU time, the report file's size and the growth of the peak
// memory during the case.
void RunWAZReportBenchCases(const QString& log, int rows);
