#pragma once

// Wall and processor time of the benchmarks' steps: on a shared machine the processor time
// shows a step's own work apart from the waits for other programs.

#include <time.h>

#include <chrono>
#include <functional>

namespace benchtimes {

// Processor seconds the process has used so far.
inline double ProcessorSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct STimes {
    double wall = 0;      // seconds
    double processor = 0; // seconds
};

inline STimes Measure(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessorSeconds() - processorStart};
}

} // namespace benchtimes
