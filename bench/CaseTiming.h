#pragma once

#include "CpuTime.h"
#include "Memory.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// The wall and CPU time of one case of a bench on generated logs, printed
// on one line with the log's size, the case and its outcome (and the peak
// memory when asked).
class CaseTiming {
public:
    CaseTiming() : cpu_(benchcpu::seconds()) { wall_.start(); }
    double wall() const { return static_cast<double>(wall_.nsecsElapsed()) / 1e9; }
    void print(int rows, const char* what, const QString& outcome, bool peak = false) const {
        if (peak)
            std::printf("%8d  %-52s  wall %7.2f s  cpu %7.2f s  peak %6.0f MB  %s\n", rows, what, wall(),
                        benchcpu::seconds() - cpu_, benchmem::peakMB(), qPrintable(outcome));
        else
            std::printf("%8d  %-52s  wall %7.2f s  cpu %7.2f s  %s\n", rows, what, wall(), benchcpu::seconds() - cpu_,
                        qPrintable(outcome));
        std::fflush(stdout);
    }

private:
    QElapsedTimer wall_;
    double cpu_;
};
