/*
 * Prepares a thread so that scheduling and page faults disturb its timed work less.
 * prepareTimingThread acts on the thread that calls it: slack and priority first, then stack and
 * clock state. probeTimingPriority tries the same priority on a short-lived thread, and
 * prepareRecording locks trace memory ahead of the writes.
 */
#include "core/link/timing_thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "core/link/recording_port.h"
#include "core/link/system_clock.h"

namespace quellar::link {

namespace {

// RealtimeKit's default ceiling for the CPU time a real-time thread runs without sleeping.
constexpr rlim_t kRealtimeRunMicroseconds = 200000;

// More stack than the timing work ever uses.
constexpr std::size_t kStackReserve = 64 * 1024;
constexpr std::size_t kPage = 4096;

class SystemScheduler final : public ThreadScheduler {
  public:
    std::uint64_t threadId() override { return static_cast<std::uint64_t>(gettid()); }

    void capRealtimeRun() override {
        rlimit limit{};
        if (getrlimit(RLIMIT_RTTIME, &limit) != 0) {
            return;
        }
        const rlim_t cap = limit.rlim_max == RLIM_INFINITY
                               ? kRealtimeRunMicroseconds
                               : std::min(limit.rlim_max, kRealtimeRunMicroseconds);
        // The hard limit goes down with the soft one, and an unprivileged process cannot raise it
        // again. A hard limit of 150000 stays as it is; a larger or unlimited one becomes 200000.
        limit.rlim_cur = cap;
        limit.rlim_max = cap;
        setrlimit(RLIMIT_RTTIME, &limit);
    }

    bool setFifo(int priority) override {
        sched_param parameters{};
        parameters.sched_priority = priority;
        return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters) == 0;
    }
};

// Touches the stack below the caller's frame page by page and locks it.
[[gnu::noinline]] void prefaultStack() {
    // Volatile keeps the stores below, which have no other visible effect and could be dropped.
    // Pages locked here stay locked after the frame is gone.
    volatile unsigned char stack[kStackReserve];
    for (std::size_t offset = 0; offset < kStackReserve; offset += kPage) {
        stack[offset] = 0;
    }
    lockInMemory(const_cast<unsigned char*>(stack), kStackReserve);
}

}  // namespace

ThreadScheduler& systemScheduler() {
    static SystemScheduler scheduler;
    return scheduler;
}

TimingPriority probeTimingPriority(RealtimeBroker* broker) {
    TimingPriority priority = TimingPriority::Normal;
    // The join comes before the return, so the captured references stay valid and the result is
    // complete.
    std::thread([&] { priority = raiseTimingPriority(systemScheduler(), broker); }).join();
    return priority;
}

void prepareRecording(RecordingPort& port, std::size_t writes) {
    port.reserveTrace(writes);
    // The room starts behind the writes already recorded. A trace that grows past it may move to
    // other memory, which is not locked.
    const std::vector<PortWrite>& trace = port.trace();
    lockInMemory(trace.data() + trace.size(), writes * sizeof(PortWrite));
}

bool lockInMemory(const void* data, std::size_t size) {
    return size == 0 || mlock(data, size) == 0;
}

TimingPriority prepareTimingThread(RealtimeBroker* broker) {
    // The slack is in nanoseconds; 0 would restore the thread's default instead.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const TimingPriority priority = raiseTimingPriority(systemScheduler(), broker);
    prefaultStack();
    SystemClock::lockThreadState();
    return priority;
}

}  // namespace quellar::link
