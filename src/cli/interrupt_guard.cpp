#include "interrupt_guard.h"

namespace quellar::cli {

namespace {

volatile std::sig_atomic_t g_first = 0;

void keepFirst(int signalNumber) {
    if (g_first == 0) {
        g_first = signalNumber;
    }
}

}  // namespace

InterruptGuard::InterruptGuard() {
    g_first = 0;
    struct sigaction action {};
    action.sa_handler = keepFirst;
    sigemptyset(&action.sa_mask);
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
    const int first = g_first;
    return first == 0 ? std::nullopt : std::optional<int>(first);
}

}  // namespace quellar::cli
