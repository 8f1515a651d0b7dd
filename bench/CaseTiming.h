#pragma once

#include "BenchGoals.h"
#include "CpuTime.h"
#include "Memory.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// The wall and CPU time of one case of a bench on generated logs, printed
// on one line with the log's size, the case and its outcome (and the peak
// memory when asked). Each printed case also goes into the goals table
// (BenchGoals.h), held to its cost per QSO across sizes unless the bench
// gave the operation another goal first (benchgoals::flat, or a bench that
// records its own goals sets benchgoals::ownGoals()).
class CaseTiming {
public:
    CaseTiming() : cpu_(benchcpu::seconds()) { wall_.start(); }
    double wall() const { return static_cast<double>(wall_.nsecsElapsed()) / 1e9; }
    void print(int rows, const char* what, const QString& outcome, bool peak = false) const {
        const double seconds = wall();
        if (peak)
            std::printf("%8d  %-52s  wall %7.2f s  cpu %7.2f s  peak %6.0f MB  %s\n", rows, what, seconds,
                        benchcpu::seconds() - cpu_, benchmem::peakMB(), qPrintable(outcome));
        else
            std::printf("%8d  %-52s  wall %7.2f s  cpu %7.2f s  %s\n", rows, what, seconds, benchcpu::seconds() - cpu_,
                        qPrintable(outcome));
        std::fflush(stdout);
        if (!benchgoals::ownGoals()) {
            const QString operation = QString::fromUtf8(what);
            benchgoals::Row& row = benchgoals::row(operation);
            if (row.perQSOLimit <= 0 && row.flatLimit <= 0)
                row.perQSOLimit = 1.2;
            benchgoals::record(operation, rows, seconds, 0);
        }
    }

private:
    QElapsedTimer wall_;
    double cpu_;
};
