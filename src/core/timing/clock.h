#pragma once

#include <chrono>

namespace quellar::timing {

// The monotonic clock and the sleep that PC-Link timing and the pulse generator run on; tests
// replace it with a fake that advances time without sleeping.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::chrono::nanoseconds now() = 0;
    // Returns no earlier than `deadline` on this clock.
    virtual void sleepUntil(std::chrono::nanoseconds deadline) = 0;
};

}  // namespace quellar::timing
