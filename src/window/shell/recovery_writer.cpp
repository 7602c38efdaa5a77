/*
 * A single slot, m_waiting, passes work from the window to the thread in run(); the mutex guards
 * it together with the two flags, and one condition variable serves both directions.
 */
#include "window/shell/recovery_writer.h"

#include <utility>

namespace quellar::window::shell {

RecoveryWriter::RecoveryWriter(QString own, QStringList fallbacks,
                               std::function<void(const std::string&, const KeptCopy&)> done)
    : m_own(std::move(own)),
      m_fallbacks(std::move(fallbacks)),
      m_done(std::move(done)),
      m_thread([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.reset();
    }
    m_changed.notify_all();
    // Unlike stop(), this waits without a limit for a write under way.
    m_thread.join();
}

void RecoveryWriter::write(std::string bytes) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_waiting = std::move(bytes);
    }
    m_changed.notify_all();
}

bool RecoveryWriter::stop(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_waiting.reset();
    m_changed.notify_all();
    return m_changed.wait_for(lock, limit, [this] { return !m_writing; });
}

void RecoveryWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_waiting.has_value(); });
        if (m_stopping) {
            return;
        }
        const std::string bytes = std::exchange(m_waiting, std::nullopt).value();
        // Set under the same lock that empties m_waiting, so stop() cannot miss a write about to
        // begin.
        m_writing = true;
        lock.unlock();
        KeptCopy kept;
        if (bytes.empty()) {
            removeCopies(m_own, m_fallbacks);
        } else {
            kept = keepCopy(m_own, m_fallbacks, bytes);
        }
        // Called unlocked but before m_writing is cleared: once stop() returns true, no callback
        // is still running.
        m_done(bytes, kept);
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}

}  // namespace quellar::window::shell
