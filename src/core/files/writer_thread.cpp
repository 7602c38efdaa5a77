#include "core/files/writer_thread.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <utility>

namespace quellar::files {

namespace {

using Clock = std::chrono::steady_clock;

// The most one write(2) is given: a slow file that still takes bytes shows its progress at
// least this often, and is not taken for one that stalled.
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

struct WriterThread::Shared {
    std::mutex lock;
    std::condition_variable wake;        // for the writer: bytes, the end, or giving up
    std::condition_variable progressed;  // for finish(): a write returned, or the writer ended
    std::deque<std::string> waiting;
    std::size_t waitingBytes = 0;  // including those of the write under way
    std::size_t bound = 0;
    int fd = -1;
    bool refused = false;
    bool writeFailed = false;
    bool ending = false;   // write what waits, then close
    bool givenUp = false;  // write nothing more
    bool done = false;     // the duplicate is closed
    Clock::time_point lastProgress;

    void run();
    bool write(std::string_view bytes);
};

void WriterThread::Shared::run() {
    // Signals go to the program's other threads, never to one that a file may hold up in a
    // write, where their handling would wait with it; a pipe whose reader is gone fails the
    // write with EPIPE instead of raising SIGPIPE.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);

    std::unique_lock held(lock);
    for (;;) {
        wake.wait(held, [this] { return !waiting.empty() || ending || givenUp; });
        if (givenUp || waiting.empty()) {
            break;
        }
        const std::string bytes = std::move(waiting.front());
        waiting.pop_front();
        held.unlock();
        const bool written = write(bytes);
        held.lock();
        waitingBytes -= bytes.size();
        if (!written) {
            writeFailed = true;
            waiting.clear();
            waitingBytes = 0;
            break;
        }
    }
    held.unlock();
    const bool closed = ::close(fd) == 0;
    held.lock();
    writeFailed = writeFailed || !closed;
    done = true;
    progressed.notify_all();
}

bool WriterThread::Shared::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), kPiece));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        const std::lock_guard held(lock);
        lastProgress = Clock::now();
        progressed.notify_all();
        if (givenUp) {
            return true;
        }
    }
    return true;
}

WriterThread::WriterThread(int fd, std::size_t bound) : m_shared(std::make_shared<Shared>()) {
    m_shared->bound = bound;
    m_shared->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (m_shared->fd < 0) {
        m_shared->writeFailed = true;
        m_shared->done = true;
        return;
    }
    // The thread holds the shared state itself, as it may outlive this object in a write.
    m_thread = std::thread([shared = m_shared] { shared->run(); });
}

WriterThread::~WriterThread() {
    bool done = false;
    {
        const std::lock_guard held(m_shared->lock);
        m_shared->givenUp = true;
        done = m_shared->done;
    }
    m_shared->wake.notify_one();
    if (!m_thread.joinable()) {
        return;
    }
    if (done) {
        m_thread.join();
    } else {
        m_thread.detach();
    }
}

bool WriterThread::hand(std::string bytes) {
    {
        const std::lock_guard held(m_shared->lock);
        Shared& shared = *m_shared;
        if (shared.refused || shared.writeFailed || shared.ending) {
            return false;
        }
        if (bytes.size() > shared.bound - shared.waitingBytes) {
            shared.refused = true;
            return false;
        }
        shared.waitingBytes += bytes.size();
        shared.waiting.push_back(std::move(bytes));
    }
    m_shared->wake.notify_one();
    return true;
}

bool WriterThread::finish(std::chrono::milliseconds patience) {
    std::unique_lock held(m_shared->lock);
    Shared& shared = *m_shared;
    shared.ending = true;
    shared.lastProgress = std::max(shared.lastProgress, Clock::now());
    shared.wake.notify_one();
    while (!shared.done) {
        const Clock::time_point deadline = shared.lastProgress + patience;
        if (Clock::now() >= deadline) {
            shared.givenUp = true;
            shared.wake.notify_one();
            return false;
        }
        shared.progressed.wait_until(held, deadline);
    }
    held.unlock();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return !shared.refused && !shared.writeFailed;
}

}  // namespace quellar::files
