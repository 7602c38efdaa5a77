#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/timing/clock.h"
#include "core/timing/timing_priority.h"

namespace quellar::bench {

// The command line shared by the benchmarks: `--load N` and the benchmark's own options.
struct BenchOptions {
    int load = 0;
    int runs = 0;  // 0: the benchmark's default
};
BenchOptions parseOptions(int argc, char** argv);

// "load: N busy threads (load average ...)".
std::string loadText(int threads);
std::string priorityText(timing::TimingPriority priority);

// Runs `work` on a new thread readied as the program readies its timing threads (RealtimeKit,
// SCHED_FIFO or normal), and returns the priority it got.
timing::TimingPriority onTimingThread(const std::function<void()>& work);
// Runs `work` on a new thread at normal priority with nothing readied: the naive way.
void onPlainThread(const std::function<void()>& work);

// CPU time the calling thread has used, in seconds.
double threadCpuSeconds();

// The naive clock: a plain usleep for the time left, as simple code would sleep a phase.
class UsleepClock final : public timing::Clock {
  public:
    std::chrono::nanoseconds now() override;
    void sleepUntil(std::chrono::nanoseconds deadline) override;
};

// Nearest-rank percentile.
template <typename T>
T percentile(std::vector<T> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace quellar::bench
