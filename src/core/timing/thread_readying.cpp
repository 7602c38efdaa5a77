#include "core/timing/thread_readying.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "core/timing/memory_lock.h"
#include "core/timing/system_clock.h"

namespace quellar::timing {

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
    volatile unsigned char stack[kStackReserve];
    for (std::size_t offset = 0; offset < kStackReserve; offset += kPage) {
        stack[offset] = 0;
    }
    lockInMemory(const_cast<unsigned char*>(stack), kStackReserve);
}

}  // namespace

ThreadScheduler& systemScheduler() {
    // Never destroyed: the off that an exit() from within Qt sends goes out on a timing thread
    // readied after the static objects have gone.
    static SystemScheduler* const scheduler = new SystemScheduler;
    return *scheduler;
}

TimingPriority probeTimingPriority(RealtimeBroker* broker) {
    TimingPriority priority = TimingPriority::Normal;
    std::thread([&] { priority = raiseTimingPriority(systemScheduler(), broker); }).join();
    return priority;
}

TimingPriority prepareTimingThread(RealtimeBroker* broker) {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const TimingPriority priority = raiseTimingPriority(systemScheduler(), broker);
    prefaultStack();
    SystemClock::lockThreadState();
    return priority;
}

}  // namespace quellar::timing
