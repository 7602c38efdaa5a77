#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "link/clock.h"

namespace quellar::link {

// A clock for tests: time stands still except through sleepUntil and advance, so timing code
// runs instantly and its sleeps can be checked afterwards.
class FakeClock final : public Clock {
  public:
    struct Sleep {
        std::chrono::nanoseconds start;     // the time when sleepUntil was called
        std::chrono::nanoseconds deadline;  // the deadline it was given
    };

    explicit FakeClock(std::chrono::nanoseconds start = {}) : now_(start) {}

    std::chrono::nanoseconds now() override { return now_; }

    // Wakes exactly on the deadline plus the lateness, or at once for a deadline already past.
    void sleepUntil(std::chrono::nanoseconds deadline) override {
        sleeps_.push_back({now_, deadline});
        if (deadline > now_) {
            now_ = deadline + lateness_;
        }
    }

    void advance(std::chrono::nanoseconds by) { now_ += by; }
    // Makes every later sleep wake this much after its deadline, as a busy system does.
    void setLateness(std::chrono::nanoseconds lateness) {
        lateness_ = std::max(lateness, std::chrono::nanoseconds::zero());
    }
    const std::vector<Sleep>& sleeps() const { return sleeps_; }

  private:
    std::chrono::nanoseconds now_;
    std::chrono::nanoseconds lateness_{};
    std::vector<Sleep> sleeps_;
};

}  // namespace quellar::link
