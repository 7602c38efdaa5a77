#pragma once

#include <cstdint>
#include <string>

namespace quellar::timing {

// The scheduling a timing thread runs at, best first.
enum class TimingPriority {
    RealtimeKit,  // real-time, granted by RealtimeKit on the user's behalf
    Fifo,         // real-time, SCHED_FIFO set by the thread itself (root, or RLIMIT_RTPRIO)
    Normal,       // neither was granted
};

// The real-time priority a timing thread asks for: above every normal thread and within
// RealtimeKit's usual ceiling of 20, below the kernel's own interrupt threads (50).
inline constexpr int kTimingPriority = 10;

// RealtimeKit (`org.freedesktop.RealtimeKit1` on the system bus), the service desktop audio
// uses to give a thread real-time priority without root. The core holds no D-Bus client; the
// window and the benchmarks supply one.
class RealtimeBroker {
  public:
    virtual ~RealtimeBroker() = default;
    // Asks for SCHED_FIFO at `priority` for the kernel thread `threadId` of this process; true
    // when granted.
    virtual bool makeThreadRealtime(std::uint64_t threadId, int priority) = 0;
};

// What a thread does to itself on the way to real-time priority; tests replace it.
class ThreadScheduler {
  public:
    virtual ~ThreadScheduler() = default;
    virtual std::uint64_t threadId() = 0;
    // RealtimeKit grants only to a process that caps the CPU time a real-time thread may take
    // without sleeping, so a runaway thread cannot freeze the desktop.
    virtual void capRealtimeRun() = 0;
    virtual bool setFifo(int priority) = 0;
};

// RealtimeKit first, as a desktop program does; SCHED_FIFO where the limits allow it; else
// normal scheduling. `broker` may be null (no D-Bus at hand).
TimingPriority raiseTimingPriority(ThreadScheduler& scheduler, RealtimeBroker* broker);

// The port check's line on the timing threads, ending in "\n".
std::string timingPriorityText(TimingPriority priority);

}  // namespace quellar::timing
