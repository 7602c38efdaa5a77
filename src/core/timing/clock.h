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
    // Time that goes on counting while the machine is suspended, unlike now(): a message cut by
    // a suspend is as broken for the board as one cut by a stall, so pauses are measured on it.
    virtual std::chrono::nanoseconds sinceBoot() { return now(); }
};

}  // namespace quellar::timing
