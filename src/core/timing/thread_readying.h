#pragma once

#include "core/timing/timing_priority.h"

namespace quellar::timing {

// The calls the running thread makes on itself to change its scheduling.
ThreadScheduler& systemScheduler();

// Readies the calling thread for timing work: the finest timer slack, priority raised as
// raiseTimingPriority does, and its stack and clock state faulted in and locked in memory, so
// that no page fault stretches a phase. Returns the scheduling now in force.
TimingPriority prepareTimingThread(RealtimeBroker* broker = nullptr);

// The scheduling a timing thread gets now, asked for on a thread of its own that then ends: the
// port check tells it.
TimingPriority probeTimingPriority(RealtimeBroker* broker = nullptr);

}  // namespace quellar::timing
