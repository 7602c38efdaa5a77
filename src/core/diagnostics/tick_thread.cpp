/*
 * Runs the tick callback on a thread that waits on two descriptors at once, the grid's timer and
 * an eventfd that stop() writes to. start() ends an earlier run before it arms the grid, and
 * stop() disarms the grid only after the join. The thread therefore does not use the grid while
 * these calls change it.
 */
#include "core/diagnostics/tick_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace quellar::diagnostics {

TickThread::TickThread(std::function<void()> prepare)
    : m_prepare(std::move(prepare)), m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (m_wake < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

TickThread::~TickThread() {
    stop();
    close(m_wake);
}

void TickThread::start(std::chrono::milliseconds interval, std::function<void()> tick) {
    // Needed before the assignment below: assigning to a std::thread that is still joinable
    // terminates the program.
    stop();
    m_grid.start(interval);
    m_thread = std::thread([this, tick = std::move(tick)] { run(tick); });
}

void TickThread::stop() {
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        // Cannot fail short of a full counter, which one write per stop never reaches.
        [[maybe_unused]] const auto written = write(m_wake, &one, sizeof one);
        m_thread.join();
        // Empties the eventfd; a count left in it would end the next run at its first poll.
        std::uint64_t pending = 0;
        [[maybe_unused]] const auto taken = read(m_wake, &pending, sizeof pending);
    }
    m_grid.stop();
}

void TickThread::run(const std::function<void()>& tick) {
    if (m_prepare) {
        m_prepare();
    }
    for (;;) {
        pollfd watched[2] = {{m_grid.fd(), POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            continue;  // a signal came in; the deadlines are kept by the kernel
        }
        // Looked at before the timer, so no further tick runs when both are ready.
        if ((watched[1].revents & POLLIN) != 0) {
            return;
        }
        if (m_grid.consume() == 1) {
            tick();
        }
    }
}

}  // namespace quellar::diagnostics
