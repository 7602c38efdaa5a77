#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/timing/clock.h"

namespace quellar::timing {

// A clock for tests: time stands still except through sleepUntil and advance, so timing code
// runs instantly and its sleeps can be checked afterwards.
class FakeClock final : public Clock {
  public:
    struct Sleep {
        std::chrono::nanoseconds start;     // the time when sleepUntil was called
        std::chrono::nanoseconds deadline;  // the deadline it was given
    };

    explicit FakeClock(std::chrono::nanoseconds start = {}) : m_now(start) {}

    std::chrono::nanoseconds now() override { return m_now; }
    std::chrono::nanoseconds sinceBoot() override { return m_now + m_suspended; }

    // Wakes exactly on the deadline plus the lateness, or at once for a deadline already past.
    void sleepUntil(std::chrono::nanoseconds deadline) override {
        m_sleeps.push_back({m_now, deadline});
        if (deadline > m_now) {
            m_now = deadline + m_lateness;
        }
    }

    void advance(std::chrono::nanoseconds by) { m_now += by; }
    // A suspend of the machine: the monotonic time stands still, the time since boot goes on.
    void suspend(std::chrono::nanoseconds by) { m_suspended += by; }
    // Makes every later sleep wake this much after its deadline, as a busy system does.
    void setLateness(std::chrono::nanoseconds lateness) {
        m_lateness = std::max(lateness, std::chrono::nanoseconds::zero());
    }
    const std::vector<Sleep>& sleeps() const { return m_sleeps; }

  private:
    std::chrono::nanoseconds m_now;
    std::chrono::nanoseconds m_lateness{};
    std::chrono::nanoseconds m_suspended{};
    std::vector<Sleep> m_sleeps;
};

}  // namespace quellar::timing
