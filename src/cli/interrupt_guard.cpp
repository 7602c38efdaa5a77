#include "interrupt_guard.h"

#include <pthread.h>

#include <atomic>

namespace quellar::cli {

namespace {

// Lock-free, so the handler may use it; the exchange keeps the first even if two handlers meet.
std::atomic<int> g_first{0};
static_assert(std::atomic<int>::is_always_lock_free);

void keepFirst(int signalNumber) {
    int none = 0;
    g_first.compare_exchange_strong(none, signalNumber);
}

sigset_t guardedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : InterruptGuard::kSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

}  // namespace

InterruptGuard::InterruptGuard() {
    g_first = 0;
    struct sigaction action {};
    action.sa_handler = keepFirst;
    // One handler at a time: a second signal waits until the first is kept.
    action.sa_mask = guardedSignals();
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &m_previous[i]);
    }
}

InterruptGuard::~InterruptGuard() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    }
}

std::optional<int> InterruptGuard::received() const {
    const int first = g_first.load();
    return first == 0 ? std::nullopt : std::optional<int>(first);
}

std::thread InterruptGuard::startUnreached(std::function<void()> work) {
    const sigset_t guarded = guardedSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &guarded, &previous);
    std::thread thread(std::move(work));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

}  // namespace quellar::cli
