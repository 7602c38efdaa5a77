#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "core/diagnostics/tick_grid.h"
#include "core/diagnostics/tick_source.h"

namespace quellar::diagnostics {

// The generator's ticks on a thread of their own, so that a busy window never delays a step:
// the thread sleeps in the kernel until the next absolute deadline of the grid (see TickGrid),
// and a tick it was too late for is dropped, never made up in a burst. `prepare` runs first on
// the thread, to raise its priority and lock its memory; the tick itself must neither allocate
// nor do I/O other than the port. stop() wakes the thread at once, whatever the interval.
class TickThread final : public TickSource {
  public:
    // Throws std::system_error when the kernel refuses a timer or an event descriptor.
    explicit TickThread(std::function<void()> prepare);
    ~TickThread() override;
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;

    void start(std::chrono::milliseconds interval, std::function<void()> tick) override;
    void stop() override;
    bool running() const override { return m_thread.joinable(); }
    const TickCounts& counts() const override { return m_grid.counts(); }

  private:
    void run(const std::function<void()>& tick);

    std::function<void()> m_prepare;
    TickGrid m_grid;
    int m_wake;  // an eventfd: readable once stop() asks the thread to end
    std::thread m_thread;
};

}  // namespace quellar::diagnostics
