#pragma once

#include <QFile>
#include <QList>

#include <sys/resource.h>
#include <unistd.h>

// The benchmarks' memory readings, in MB, and the process's CPU time.
namespace benchmem {

// Resident memory now.
inline double rssMB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

// The most resident memory so far.
inline double peakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1e3;
}

// The peak resident memory (VmHWM) set back to what the process holds now
// (Linux), so that what follows measures its own peak.
inline void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A figure of /proc/self/status in MB ("VmRSS:" the resident memory now,
// "VmHWM:" the most since the last resetPeak()); 0 when it cannot be read.
inline double statusMB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1e3;
    return 0;
}

} // namespace benchmem
