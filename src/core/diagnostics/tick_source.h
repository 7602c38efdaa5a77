#pragma once

#include <chrono>
#include <functional>

#include "core/diagnostics/tick_grid.h"

namespace quellar::diagnostics {

// Where the step-pulse generator's ticks come from: a timing thread of their own in the program
// (TickThread), a source that never ticks by itself in tests, which run the ticks by hand.
class TickSource {
  public:
    virtual ~TickSource() = default;
    // Runs `tick` on the grid of `interval` until stop(), which it restarts if running.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
    // Returns once no tick runs and none will: a write after it is never a tick's.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // The deadlines served and dropped in the last run; read once it is stopped.
    virtual const TickCounts& counts() const = 0;
};

}  // namespace quellar::diagnostics
