#include "core/timing/system_clock.h"

#include <time.h>

#include <cerrno>

#include "core/timing/memory_lock.h"
#include "core/timing/wake_lateness.h"

namespace quellar::timing {

namespace {

using std::chrono::nanoseconds;

// Each thread learns its own lateness: a timing thread at real-time priority wakes far more
// punctually than the window's.
thread_local WakeLateness t_lateness;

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

nanoseconds SystemClock::sinceBoot() {
    timespec time{};
    clock_gettime(CLOCK_BOOTTIME, &time);
    return std::chrono::seconds(time.tv_sec) + nanoseconds(time.tv_nsec);
}

void SystemClock::sleepUntil(nanoseconds deadline) {
    const nanoseconds wake = deadline - t_lateness.margin();
    if (now() < wake) {
        const timespec until = timespecOf(wake);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
        t_lateness.add(now() - wake);
    }
    while (now() < deadline) {
    }
}

nanoseconds SystemClock::spinMargin() {
    return t_lateness.margin();
}

void SystemClock::lockThreadState() {
    lockInMemory(&t_lateness, sizeof t_lateness);
}

}  // namespace quellar::timing
