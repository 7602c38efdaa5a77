#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace quellar::timing {

// How late the kernel's recent wake-ups came on one thread, and from it the margin before a
// deadline at which a sleep hands over to polling the clock. The margin is the 99th percentile
// of the last wake-ups plus a little headroom, so about one wake-up in a hundred overshoots;
// it grows on a busy machine and shrinks on a quiet one, within bounds that keep the polling's
// share of the CPU modest. Fixed-size storage: a timing thread must not allocate.
class WakeLateness {
  public:
    static constexpr std::size_t kWindow = 256;
    static constexpr std::size_t kUpdateEvery = 16;
    static constexpr std::chrono::nanoseconds kStartMargin = std::chrono::microseconds(100);
    static constexpr std::chrono::nanoseconds kMinMargin = std::chrono::microseconds(20);
    static constexpr std::chrono::nanoseconds kMaxMargin = std::chrono::microseconds(250);
    static constexpr std::chrono::nanoseconds kHeadroom = std::chrono::microseconds(10);

    // A wake-up came `lateness` after the time asked for.
    void add(std::chrono::nanoseconds lateness);
    std::chrono::nanoseconds margin() const { return m_margin; }

  private:
    std::array<std::chrono::nanoseconds, kWindow> m_samples{};
    std::array<std::chrono::nanoseconds, kWindow> m_sorted{};
    std::size_t m_count = 0;  // samples held, up to kWindow
    std::size_t m_next = 0;   // where the next sample goes
    std::size_t m_sinceUpdate = 0;
    std::chrono::nanoseconds m_margin = kStartMargin;
};

}  // namespace quellar::timing
