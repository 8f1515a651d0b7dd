#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <vector>

// The benches' clocks: the process's CPU time beside the wall time, the
// measure of a bench on a machine others share.
namespace benchcpu {

// The process's CPU time (all its threads, user and system), in seconds.
inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Wall and CPU milliseconds of one piece of work.
struct Clocks {
    double wall = 0, cpu = 0;
};

template <typename Work>
Clocks timed(Work&& work) {
    QElapsedTimer t;
    t.start();
    const double cpu = cpuSeconds();
    work();
    return {static_cast<double>(t.nsecsElapsed()) / 1e6, (cpuSeconds() - cpu) * 1e3};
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
