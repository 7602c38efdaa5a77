/*
 * Turns a periodic kernel timer into at most one tick per look. start() arms the timer and resets
 * the counts; consume() reads how many deadlines passed since the last read and hands that number
 * to TickCounts::take(), which serves one or none and books the others as missed. Deadlines and
 * the time given to take() come from the same monotonic clock.
 */
#include "core/diagnostics/tick_grid.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace quellar::diagnostics {

namespace {

timespec toTimespec(std::chrono::nanoseconds duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    timespec result{};
    result.tv_sec = static_cast<time_t>(seconds.count());
    // The rest after whole seconds stays below one second, as tv_nsec requires: 1500 ms gives 1 s
    // and 500000000 ns.
    result.tv_nsec = static_cast<long>((duration - seconds).count());
    return result;
}

std::chrono::nanoseconds monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

TickGrid::TickGrid() : m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (m_fd < 0) {
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    }
}

TickGrid::~TickGrid() {
    close(m_fd);
}

void TickGrid::start(std::chrono::milliseconds interval) {
    const std::chrono::nanoseconds period = std::max(interval, std::chrono::milliseconds(1));
    arm(period);
    m_running = true;
    m_counts = TickCounts(period);
}

void TickGrid::stop() {
    arm(std::chrono::nanoseconds::zero());
    m_running = false;
}

void TickGrid::arm(std::chrono::nanoseconds interval) {
    // A zero setting disarms the timer. Setting the timer also resets the kernel's count of
    // expirations, so nothing from an earlier run leaks into this one.
    itimerspec setting{};
    if (interval > std::chrono::nanoseconds::zero()) {
        setting.it_value = toTimespec(monotonicNow() + interval);
        setting.it_interval = toTimespec(interval);
    }
    if (timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &setting, nullptr) != 0) {
        throw std::system_error(errno, std::generic_category(), "timerfd_settime");
    }
}

int TickGrid::consume() {
    std::uint64_t expirations = 0;
    // The descriptor is non-blocking, so with no deadline passed the read fails and the result is
    // 0 instead of a wait.
    if (!m_running || read(m_fd, &expirations, sizeof expirations) != sizeof expirations) {
        return 0;
    }
    return m_counts.take(expirations, monotonicNow());
}

int TickCounts::take(std::uint64_t expirations, std::chrono::nanoseconds now) {
    if (expirations == 0) {
        return 0;
    }
    // With a 10 ms interval, a tick served at 17 ms leaves the deadline at 20 ms only 3 ms away,
    // under the 5 ms minimum, so it is dropped. m_lastTick stays at 17 ms, and the deadline at 30
    // ms is served.
    if (m_lastTick && now - *m_lastTick < m_minSpacing) {
        m_missed += expirations;
        return 0;
    }
    m_lastTick = now;
    ++m_ticks;
    m_missed += expirations - 1;
    return 1;
}

}  // namespace quellar::diagnostics
