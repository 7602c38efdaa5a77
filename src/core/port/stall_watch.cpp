/*
 * Times port accesses on one thread and lets another notice one that does not return.
 * StallWatchedPort stamps the start before an access and clears it afterwards, StallLookout
 * compares its age with the gap, and StallWatcher polls that from its own thread. The start time
 * is atomic, so looking never waits for a stuck access.
 */
#include "core/port/stall_watch.h"

#include <pthread.h>

#include <csignal>
#include <utility>

#include "core/board/protocol.h"

namespace quellar::port {

std::optional<std::chrono::nanoseconds> StallWatch::outstanding() const {
    // Loaded once, so the test and the subtraction see the same value even if the access ends in
    // between.
    const std::int64_t since = m_since;
    if (since == kNone) {
        return std::nullopt;
    }
    return m_clock.now() - std::chrono::nanoseconds(since);
}

std::uint8_t StallWatchedPort::read(std::uint32_t address) {
    m_watch.begin();
    const std::uint8_t value = m_inner->read(address);
    m_watch.end();
    return value;
}

void StallWatchedPort::write(std::uint32_t address, std::uint8_t value) {
    m_watch.begin();
    m_inner->write(address, value);
    m_watch.end();
}

std::optional<std::chrono::nanoseconds> StallLookout::look() {
    if (m_told || m_watch == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::chrono::nanoseconds> outstanding = m_watch->outstanding();
    if (!outstanding || *outstanding <= board::kByteGap) {
        return std::nullopt;
    }
    m_told = true;
    return outstanding;
}

StallWatcher::StallWatcher(const StallWatch& watch,
                           std::function<void(std::chrono::nanoseconds)> stalled) {
    // The signals stay with the threads that were there: the watchdog's claim is cut short by a
    // timer signal, which must reach the thread in the claim.
    sigset_t all;
    sigset_t kept;
    // A new thread inherits its creator's signal mask, so everything is blocked before the thread
    // starts and the caller's mask is put back afterwards.
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &kept);
    m_thread = std::thread([this, &watch, stalled = std::move(stalled)] {
        StallLookout lookout(&watch);
        std::unique_lock held(m_mutex);
        while (!m_wake.wait_for(held, kInterval, [this] { return m_ending; })) {
            if (const auto outstanding = lookout.look()) {
                // Released during the callback, so the destructor can set m_ending meanwhile; its
                // join still waits for the callback to return.
                held.unlock();
                stalled(*outstanding);
                held.lock();
            }
        }
    });
    ::pthread_sigmask(SIG_SETMASK, &kept, nullptr);
}

StallWatcher::~StallWatcher() {
    {
        const std::lock_guard held(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

}  // namespace quellar::port
