#pragma once
// CPU time of this process, for benchmarks that quote milliseconds of CPU per frame.
#include <time.h>

#include <functional>

namespace bench {

inline double cpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of the calling thread only, for a benchmark whose own stand-in service runs on other
// threads of the process (its work is not the game's).
inline double threadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The mean CPU milliseconds of `frames` calls of `frame`, after `warmUp` calls not counted
// (caches filled, first-frame work done).
inline double cpuMillisPerFrame(int frames, const std::function<void()>& frame, int warmUp = 0) {
    for (int i = 0; i < warmUp; ++i) frame();
    const double start = cpuMillis();
    for (int i = 0; i < frames; ++i) frame();
    return (cpuMillis() - start) / frames;
}

}  // namespace bench
