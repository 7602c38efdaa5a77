#pragma once

#include <chrono>

#include "core/timing/clock.h"

namespace quellar::timing {

// The system's monotonic clock. A sleep ends on the deadline to within a few microseconds: the
// kernel sleep stops a margin before it and the rest is spent polling the clock, because a
// wake-up alone can come late. The margin follows the lateness of the calling thread's recent
// wake-ups (see WakeLateness).
class SystemClock final : public Clock {
  public:
    std::chrono::nanoseconds now() override;
    void sleepUntil(std::chrono::nanoseconds deadline) override;
    std::chrono::nanoseconds sinceBoot() override;

    // The margin the calling thread's next sleep polls for.
    static std::chrono::nanoseconds spinMargin();
    // Faults in and locks the calling thread's record of its wake-ups.
    static void lockThreadState();
};

}  // namespace quellar::timing
