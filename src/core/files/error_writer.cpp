#include "core/files/error_writer.h"

#include <pthread.h>

#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <system_error>
#include <utility>

#include "core/files/whole_write.h"

namespace quellar::files {

// Shared by the writer and its thread, so that a thread let go at the end still finds it.
struct ErrorWriter::State {
    State(DroppedNotice notice, int fd, std::size_t bytes)
        : droppedNotice(std::move(notice)), descriptor(fd), queueBytes(bytes) {}

    const DroppedNotice droppedNotice;
    const int descriptor;
    const std::size_t queueBytes;

    std::mutex mutex;
    std::condition_variable work;  // a line queued, or the end
    std::condition_variable idle;  // a write returned
    // Each entry as it goes out: the notice of the lines dropped before it, then the line.
    std::deque<std::string> queue;
    std::size_t queuedBytes = 0;
    // Dropped since the last notice, and the notice that tells them.
    std::size_t untold = 0;
    std::string notice;
    std::size_t dropped = 0;
    bool writing = false;
    bool ending = false;

    bool allOut() const { return queue.empty() && untold == 0 && !writing; }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return ending || !queue.empty() || untold > 0; });
            std::string text;
            if (!queue.empty()) {
                text = std::move(queue.front());
                queue.pop_front();
                queuedBytes -= text.size();
            } else if (untold > 0) {
                // The output took every line kept before the drop: the count follows them.
                text = std::move(notice) + '\n';
                untold = 0;
            } else {
                break;
            }
            writing = true;
            lock.unlock();
            // A descriptor that refuses (closed, a reader gone) loses the line: there is no other
            // place to tell it.
            writeAll(descriptor, text);
            lock.lock();
            writing = false;
            idle.notify_all();
            // Let go at the end: what is left is not written after the writer is gone.
            if (ending) {
                break;
            }
        }
    }
};

ErrorWriter::ErrorWriter(DroppedNotice droppedNotice, int descriptor, std::size_t queueBytes)
    : m_state(std::make_shared<State>(std::move(droppedNotice), descriptor, queueBytes)) {
    // No signal reaches the thread: a signal meant for the process goes to the threads that
    // handle it, and a SIGPIPE for a reader gone stays pending here instead of ending the
    // process; the write then fails with EPIPE.
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &kept);
    try {
        m_thread = std::thread([state = m_state] { state->run(); });
    } catch (const std::system_error&) {
        // Without a thread (the process at its limit) every line is written by its caller.
    }
    ::pthread_sigmask(SIG_SETMASK, &kept, nullptr);
}

ErrorWriter::~ErrorWriter() {
    if (!m_thread.joinable()) {
        return;
    }
    std::unique_lock lock(m_state->mutex);
    const bool allOut =
        m_state->idle.wait_for(lock, kFinishPatience, [this] { return m_state->allOut(); });
    m_state->ending = true;
    m_state->work.notify_all();
    lock.unlock();
    // All out, the thread waits for work and ends at once; else it is held in write(2).
    if (allOut) {
        m_thread.join();
    } else {
        m_thread.detach();
    }
}

void ErrorWriter::write(std::string line) {
    line += '\n';
    if (!m_thread.joinable()) {
        writeAll(m_state->descriptor, line);
        return;
    }
    State& state = *m_state;
    const std::lock_guard lock(state.mutex);
    if (state.queuedBytes + line.size() > state.queueBytes || state.queue.size() >= kQueueLines) {
        ++state.dropped;
        ++state.untold;
        state.notice = state.droppedNotice(state.untold);
        return;
    }
    if (state.untold > 0) {
        line = std::move(state.notice) + '\n' + line;
        state.untold = 0;
    }
    state.queuedBytes += line.size();
    state.queue.push_back(std::move(line));
    state.work.notify_one();
}

bool ErrorWriter::finish(std::chrono::milliseconds patience) {
    if (!m_thread.joinable()) {
        return true;
    }
    std::unique_lock lock(m_state->mutex);
    return m_state->idle.wait_for(lock, patience, [this] { return m_state->allOut(); });
}

std::size_t ErrorWriter::dropped() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->dropped;
}

}  // namespace quellar::files
