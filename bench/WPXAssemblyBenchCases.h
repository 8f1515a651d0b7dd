#pragma once

#include <QString>

// The WPX submission assembly over a whole generated log, every WPX column
// sought and every confirmation source chosen: one pass over the displayed
// QSOs in prefix order, the picks marked submitted through the write batch.
// Joined to bench_iota_wpx when its file is there (see bench/CMakeLists.txt);
// run once per generated log as that bench's cases are.
void RunWPXAssemblyBenchCases(const QString& cached, const QString& work, int rows);
