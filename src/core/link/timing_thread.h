#pragma once

#include <cstddef>

#include "core/link/timing_priority.h"

namespace quellar::link {

class RecordingPort;

// The calls the running thread makes on itself to change its scheduling.
ThreadScheduler& systemScheduler();

// Readies the calling thread for timing work: the finest timer slack, priority raised as
// raiseTimingPriority does, and its stack and clock state faulted in and locked in memory, so
// that no page fault stretches a phase. Returns the scheduling now in force.
TimingPriority prepareTimingThread(RealtimeBroker* broker = nullptr);

// The scheduling a timing thread gets now, asked for on a thread of its own that then ends: the
// port check tells it.
TimingPriority probeTimingPriority(RealtimeBroker* broker = nullptr);

// Room for `writes` more recorded writes, faulted in and locked, so that recording them on a
// timing thread neither allocates nor waits for a page.
void prepareRecording(RecordingPort& port, std::size_t writes);

// Faults in and locks a buffer that a timing thread will use; false when the system's limit on
// locked memory refused (the buffer is then used unlocked).
bool lockInMemory(const void* data, std::size_t size);

}  // namespace quellar::link
