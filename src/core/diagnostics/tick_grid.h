#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace quellar::diagnostics {

// Which deadlines of a run get a tick. A motor cannot follow a burst of back-to-back steps, so
// deadlines the window thread was too busy to serve are dropped, never made up: however many
// passed since the last look, at most one tick is served and the rest count as missed. A late
// tick still runs, but the next deadline then comes early; a deadline closer than half an
// interval to the tick before is dropped as well. The step spacing itself is kept where it counts,
// at the port write (see StepSpacing): a tick can still be held up after it was taken.
class TickCounts {
  public:
    explicit TickCounts(std::chrono::nanoseconds interval = {}) : m_minSpacing(interval / 2) {}

    // `expirations` deadlines passed since the last call, which is made at `now`; returns how
    // many ticks to run: 0 or 1.
    int take(std::uint64_t expirations, std::chrono::nanoseconds now);

    std::uint64_t ticks() const { return m_ticks; }    // ticks served
    std::uint64_t missed() const { return m_missed; }  // deadlines without a tick of their own

  private:
    std::chrono::nanoseconds m_minSpacing;
    std::optional<std::chrono::nanoseconds> m_lastTick;
    std::uint64_t m_ticks = 0;
    std::uint64_t m_missed = 0;
};

// The generator's ticks on a fixed grid of absolute deadlines: tick k falls due at start + k ×
// interval, however late the previous one was served, so the step rate does not drift with the
// time the window thread spends per tick. The kernel keeps the grid (a periodic absolute timerfd
// on the monotonic clock); the window watches fd() and calls consume() when it becomes readable.
class TickGrid {
  public:
    // Throws std::system_error when the kernel refuses a timer (no file descriptor left).
    TickGrid();
    ~TickGrid();
    TickGrid(const TickGrid&) = delete;
    TickGrid& operator=(const TickGrid&) = delete;

    int fd() const { return m_fd; }

    // (Re)starts the grid with its first deadline one interval from now and clears the counts.
    // An interval below 1 ms runs at 1 ms.
    void start(std::chrono::milliseconds interval);
    // Disarms the timer; deadlines that passed before are discarded.
    void stop();
    bool running() const { return m_running; }

    // How many ticks to run now, 0 or 1 (see TickCounts); 0 when stopped. Never blocks.
    int consume();

    // The counts since the last start().
    const TickCounts& counts() const { return m_counts; }

  private:
    void arm(std::chrono::nanoseconds interval);

    int m_fd;
    bool m_running = false;
    TickCounts m_counts;
};

}  // namespace quellar::diagnostics
