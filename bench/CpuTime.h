#pragma once

#include <ctime>

// The process's CPU time (every thread, user and system), in seconds: on a
// machine others share, the work a step did, beside the time it took.
namespace benchcpu {

inline double seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace benchcpu
