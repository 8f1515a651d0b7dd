#pragma once

#include <QString>

// The cases of bench_vucc_marathon, each in its own file and joined to the
// bench when the file is there (see bench/CMakeLists.txt). Each is run once
// per generated log: cached is the log as generated (never changed), work a
// path the case may copy it to and open as the program's log, rows its QSOs.
// A case prints its figures (wall and CPU time, the peak memory) itself.
// The log holds 10,000 grid squares; 30 % of its QSOs are on 6 m, 2 m and
// 70 cm, and its last 100,000 QSOs (all of a smaller log) are of the current
// year (kCurrentYear).

// VUCC: the per-QSO update, the full pass, a grid edit (up to four grid
// rebuilds).
void RunVUCCBenchCases(const QString& cached, const QString& work, int rows);

// The Marathon: the per-QSO update, the full pass, a per-code rebuild.
void RunMarathonBenchCases(const QString& cached, const QString& work, int rows);

// The VUCC report with TRGA and the Grid Chase report.
void RunVUCCReportBenchCases(const QString& cached, const QString& work, int rows);

// The Marathon report and the submission over the year's QSOs.
void RunMarathonReportBenchCases(const QString& cached, const QString& work, int rows);

// The year the log's last 100,000 QSOs fall in.
int BenchCurrentYear();
