#pragma once

#include <sys/resource.h>

// The process's CPU time (user and system), in seconds: on a machine others
// share, the work a step did, beside the time it took.
namespace benchcpu {

inline double seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace benchcpu
