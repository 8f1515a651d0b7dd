#pragma once

#include <QString>

// The QRZ logbook's cases of bench_clublog_qrz, run on each generated log:
// cached is the log as generated (each case works on a copy of its own in
// the cache folder), rows its QSOs. Each case prints its figures as the
// bench's own do and reports failures through benchcheck::check.
void RunQRZBenchCases(const QString& cached, const QString& cache, int rows);
