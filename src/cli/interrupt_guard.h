#pragma once

#include <array>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

namespace quellar::cli {

// While a guard lives, no catchable signal that ends a process by default without being a
// fault of its own (Ctrl-C, kill, a closed terminal, SIGQUIT, the user and timer signals, the
// limit signals, a power failure) ends the tool: a PC-Link transfer cut off in the middle would
// leave the clock line high and the board holding half a message. The first such signal is kept, so
// that the transfer under way is finished and the lines are idled before the tool ends; further
// ones change nothing. One guard at a time; the destructor restores the handlers it found.
class InterruptGuard {
  public:
    static constexpr std::array kSignals{SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                         SIGXFSZ, SIGPWR,  SIGSTKFLT, SIGIO};

    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // The first of the signals that arrived while the guard lived.
    std::optional<int> received() const;

    // Starts `work` on a thread that the signals never reach, so that they all arrive, in
    // order, where the guard's owner waits.
    static std::thread startUnreached(std::function<void()> work);

  private:
    std::array<struct sigaction, kSignals.size()> m_previous{};
};

}  // namespace quellar::cli
