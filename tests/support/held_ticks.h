#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "core/diagnostics/tick_source.h"

namespace quellar::testing {

// A tick source that never ticks by itself: the test runs the generator's ticks by hand, on its
// own thread, so that the port sees no write the test did not ask for.
class HeldTicks final : public diagnostics::TickSource {
  public:
    void start(std::chrono::milliseconds /*interval*/, std::function<void()> /*tick*/) override {
        m_running = true;
    }
    void stop() override { m_running = false; }
    bool running() const override { return m_running; }
    const diagnostics::TickCounts& counts() const override { return m_counts; }

    static std::unique_ptr<diagnostics::TickSource> make() { return std::make_unique<HeldTicks>(); }

  private:
    bool m_running = false;
    diagnostics::TickCounts m_counts;
};

}  // namespace quellar::testing
