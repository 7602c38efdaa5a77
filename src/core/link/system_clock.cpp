#include "core/link/system_clock.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <cerrno>

namespace quellar::link {

namespace {

using std::chrono::nanoseconds;

// How early the kernel sleep ends; the remainder is polled. It covers the usual wake-up latency
// of a desktop kernel with the timer slack lowered.
constexpr nanoseconds kSpinMargin = std::chrono::microseconds(60);

// A low real-time priority: above every normal thread, below the kernel's own interrupt threads.
constexpr int kTimingPriority = 10;

// Splits off whole seconds because tv_nsec must stay below one second: 1.5 s becomes 1 and
// 500000000.
timespec timespecOf(nanoseconds time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((time - seconds).count())};
}

}  // namespace

nanoseconds SystemClock::now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return std::chrono::seconds(time.tv_sec) + nanoseconds(time.tv_nsec);
}

void SystemClock::sleepUntil(nanoseconds deadline) {
    const nanoseconds wake = deadline - kSpinMargin;
    if (now() < wake) {
        const timespec until = timespecOf(wake);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    }
    while (now() < deadline) {
    }
}

bool prepareTimingThread() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    sched_param priority{};
    priority.sched_priority = kTimingPriority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
}

}  // namespace quellar::link
