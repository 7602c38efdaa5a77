#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "core/timing/clock.h"

namespace quellar::timing {

// A clock that any thread may read while another moves it: time stands still until the test
// steps it, and a sleep only moves it on to the deadline. For a watch read on one thread of the
// accesses another makes.
class SteppedClock final : public Clock {
  public:
    std::chrono::nanoseconds now() override { return std::chrono::nanoseconds(m_now.load()); }
    void sleepUntil(std::chrono::nanoseconds deadline) override {
        std::int64_t now = m_now.load();
        while (now < deadline.count() && !m_now.compare_exchange_weak(now, deadline.count())) {
        }
    }
    void step(std::chrono::nanoseconds by) { m_now += by.count(); }

  private:
    std::atomic<std::int64_t> m_now{0};
};

}  // namespace quellar::timing
