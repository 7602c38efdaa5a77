#pragma once

#include <chrono>

#include "core/link/clock.h"

namespace quellar::link {

// The system's monotonic clock. A sleep ends on the deadline to within a few microseconds: the
// kernel sleep stops a little before it, and the rest is spent polling the clock, because a
// wake-up alone can come tens of microseconds late.
class SystemClock final : public Clock {
  public:
    std::chrono::nanoseconds now() override;
    void sleepUntil(std::chrono::nanoseconds deadline) override;
};

// Makes the calling thread's sleeps end on time: the timer slack goes down to 1 ns, and the
// thread asks for real-time (SCHED_FIFO) priority, which an ordinary user often does not get;
// the thread then goes on at normal priority. Returns whether real-time priority was granted.
bool prepareTimingThread();

}  // namespace quellar::link
