#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

#include <sys/resource.h>
#include <vector>

// The process's CPU time (every thread, user and system), in seconds: on a
// machine others share, the work a step did, beside the time it took.
namespace benchcpu {

inline double seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The same split into user and system time (the system's share: file
// writes and syncs).
struct UserSystem {
    double user = 0, system = 0;
    double total() const { return user + system; }
};
inline UserSystem userSystem() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {secs(usage.ru_utime), secs(usage.ru_stime)};
}

// Wall and CPU milliseconds of one piece of work.
struct Clocks {
    double wall = 0, cpu = 0;
};

template <typename Work>
Clocks timed(Work&& work) {
    QElapsedTimer t;
    t.start();
    const double cpu = seconds();
    work();
    return {static_cast<double>(t.nsecsElapsed()) / 1e6, (seconds() - cpu) * 1e3};
}

// The median of each clock ({-1, -1} for none).
inline Clocks median(std::vector<Clocks> v) {
    if (v.empty())
        return {-1, -1};
    const auto mid = static_cast<long>(v.size() / 2);
    std::nth_element(v.begin(), v.begin() + mid, v.end(), [](const Clocks& a, const Clocks& b) { return a.wall < b.wall; });
    const double wall = v[static_cast<size_t>(mid)].wall;
    std::nth_element(v.begin(), v.begin() + mid, v.end(), [](const Clocks& a, const Clocks& b) { return a.cpu < b.cpu; });
    return {wall, v[static_cast<size_t>(mid)].cpu};
}

} // namespace benchcpu
