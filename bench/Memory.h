#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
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

// The process's anonymous memory now (RssAnon: its resident set less the
// files it maps), in MB; read without the heap, so that a watch's thread
// may read it at any moment. 0 when it cannot be read.
inline double anonMB() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[4096];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    text[n] = 0;
    const char* at = std::strstr(text, "RssAnon:");
    return at ? std::strtod(at + 8, nullptr) / 1e3 : 0;
}

// The anonymous memory of a command: its level before, its highest while
// the command runs (a thread reads it every 10 ms; the kernel keeps no peak
// of it) and its level after. The goals: the level after within
// kAfterSlackMB of the level before; the peak under a ceiling the bench
// gives (0: none).
class AnonWatch {
public:
    static constexpr double kAfterSlackMB = 50;
    // The bench's own memory freed before (a file's generated records) goes
    // back to the system first: it is not the command's.
    AnonWatch() : before_((malloc_trim(0), anonMB())), peak_(before_) {
        sampler_ = std::thread([this] {
            while (!done_.load(std::memory_order_relaxed)) {
                raise(anonMB());
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~AnonWatch() { finish(); }
    AnonWatch(const AnonWatch&) = delete;
    AnonWatch& operator=(const AnonWatch&) = delete;

    // The command ended: the level after it read, the watch stopped.
    void finish() {
        if (!sampler_.joinable())
            return;
        done_ = true;
        sampler_.join();
        after_ = anonMB();
        raise(after_);
    }
    double before() const { return before_; }
    double peak() const { return peak_.load(); }
    double after() const { return after_; }
    bool afterMet() const { return after_ - before_ <= kAfterSlackMB; }
    bool peakMet(double ceilingMB) const { return ceilingMB <= 0 || peak() < ceilingMB; }
    // "anon 40 MB before, peak 310 MB, 52 MB after"
    QString text() const {
        return QStringLiteral("anon %1 MB before, peak %2 MB, %3 MB after")
            .arg(before_, 0, 'f', 0)
            .arg(peak(), 0, 'f', 0)
            .arg(after_, 0, 'f', 0);
    }
    // The goals missed, each with its figures (empty when both are met).
    QStringList misses(double ceilingMB = 0) const {
        QStringList missed;
        if (!afterMet())
            missed << QStringLiteral("anonymous memory %1 MB after the command, %2 MB more than before (goal <= %3 MB)")
                          .arg(after_, 0, 'f', 0)
                          .arg(after_ - before_, 0, 'f', 0)
                          .arg(kAfterSlackMB, 0, 'f', 0);
        if (!peakMet(ceilingMB))
            missed << QStringLiteral("anonymous memory peaked at %1 MB (goal < %2 MB)")
                          .arg(peak(), 0, 'f', 0)
                          .arg(ceilingMB, 0, 'f', 0);
        return missed;
    }

private:
    void raise(double mb) {
        double seen = peak_.load();
        while (mb > seen && !peak_.compare_exchange_weak(seen, mb)) {
        }
    }
    double before_ = 0;
    std::atomic<double> peak_{0};
    double after_ = 0;
    std::atomic<bool> done_{false};
    std::thread sampler_;
};

} // namespace benchmem
