#pragma once

#include <ctime>

// The process's CPU time (all its threads, user and system), in seconds:
// beside the wall time, the measure of a bench on a machine others share.
namespace benchcpu {

inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace benchcpu
