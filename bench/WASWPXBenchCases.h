#pragma once

#include <QString>

// The cases of bench_was_wpx, each in its own file and joined to the bench
// when the file is there (see bench/CMakeLists.txt). Each is run once per
// generated log: cached is the log as generated (never changed), work a
// path the case may copy it to and open as the program's log, rows its QSOs.
// A case prints its figures (wall and CPU time, the peak memory) itself.

// WAS: the per-QSO update, the full pass of every QSO, the rebuild of the
// busiest state after one of its QSOs is deleted.
void RunWASBenchCases(const QString& cached, const QString& work, int rows);

// WPX: the per-QSO update, the full pass, the rebuild of one prefix after an
// edit or a delete.
void RunWPXBenchCases(const QString& cached, const QString& work, int rows);

// The WAS reports (US States, its QRZ variant, the WAS report, the record
// sheet) and the WAS assembly.
void RunWASReportBenchCases(const QString& cached, const QString& work, int rows);

// The WPX progress report and the WAZ credits report.
void RunWPXReportBenchCases(const QString& cached, const QString& work, int rows);
