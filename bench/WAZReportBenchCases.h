#pragma once

#include <QString>

// The WAZ reports' cases of bench_waz, run on each generated log: the HTML
// progress report and the text summary of the whole log as the Log Page
// Display shows it, every WAZ slot sought. log is a copy the cases may open
// as the program's log (they change only the CQ zones a QSO lacks), rows its
// QSOs. Each case prints its wall and CPU time and the peak memory, and the
// report file's size.
void RunWAZReportBenchCases(const QString& log, int rows);
