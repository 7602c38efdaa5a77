#pragma once

// One PC-Link transfer on a timing thread of its own, for the window and the tool alike.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include "core/pclink/pclink.h"
#include "core/port/stall_watch.h"
#include "core/timing/timing_priority.h"

namespace quellar::pclink {

// How often the waiting side looks at the bytes sent: a smooth progress bar, and cheap.
inline constexpr std::chrono::milliseconds kProgressInterval{10};

// What the callers of a transfer choose differently. What they all share is the sender's:
// every message starts from idle lines (PcLink::send).
struct TransferPlan {
    // Who may grant the timing thread real-time priority; none asks the system alone.
    timing::RealtimeBroker* realtime = nullptr;
    // Held by the timing thread around its writes, when other threads write the same port.
    std::mutex* portLock = nullptr;
    // Set before the timing thread starts; the thread clears it itself once its last write is
    // out and the port is let go, so that a caller on its way out can wait for it without the
    // event loop.
    std::atomic<bool>* writing = nullptr;
    // Starts the timing thread (for example with some signals blocked on it); none starts a
    // plain std::thread.
    std::function<std::thread(std::function<void()>)> startThread = {};
};

// The side that waits for the timing thread, on the caller's thread.
struct TransferWaiting {
    // Called with the index of each byte once it is out, in order.
    std::function<void(std::size_t index)> afterByte = {};
    // Waits about this long (sleeping, or running an event loop); none sleeps.
    std::function<void(std::chrono::milliseconds)> wait = {};
    // The accesses of the port the sender writes (port/stall_watch.h); none: not watched.
    const port::StallWatch* watch = nullptr;
    // Called once, between two waits, when an access on `watch` has been out for longer than the
    // board's message gap, with how long: the board has taken the pause for the end of the
    // message, and the write may stay held up in the kernel for as long as another program waits
    // there for the port. The transfer goes on once the write returns.
    std::function<void(std::chrono::nanoseconds outstanding)> stalled = {};
};

// The port writes a transfer of `byteCount` bytes makes at most (the idling write included), for
// the room in a recording.
std::size_t transferWrites(std::size_t byteCount);

// Clocks `bytes` out through `sender` on a timing thread and waits for it on the calling thread.
// The timing thread neither allocates nor waits for the caller: the bytes are locked in memory
// before it starts, and it only counts the bytes sent, which the waiting side reads every
// kProgressInterval. Returns once the thread has ended, with the sender's status; sender.cut()
// then tells where a cut message was cut.
[[nodiscard]] SendStatus sendOnTimingThread(PcLink& sender, std::span<const std::uint8_t> bytes,
                                            const TransferPlan& plan,
                                            const TransferWaiting& waiting);

}  // namespace quellar::pclink
