/*
 * Runs ticks against real time and checks what a caller may count on: the preparing function comes
 * before the ticks, the ticks stay off the calling thread, and none follows once stop() has
 * returned. Each test starts the thread, stops it and then compares the counters, mostly after
 * polling an atomic until a tick has been seen.
 */
#include "core/diagnostics/tick_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace quellar::diagnostics {
namespace {

using std::chrono::milliseconds;

// Ticks and the thread they ran on, as the generator's tick would see them.
struct Seen {
    std::atomic<int> ticks = 0;
    std::atomic<bool> prepared = false;
    std::atomic<bool> tickedPrepared = true;
    // Not an atomic, so the test reads it after stop() has returned, when no tick may write it any
    // more.
    std::thread::id tickThread;
};

TEST(TickThread, TicksOnItsOwnThreadAfterPreparingIt) {
    Seen seen;
    TickThread ticks([&] { seen.prepared = true; });
    ticks.start(milliseconds(1), [&] {
        // Once false it stays false, so a single unprepared tick is remembered.
        seen.tickedPrepared = seen.tickedPrepared && seen.prepared;
        seen.tickThread = std::this_thread::get_id();
        ++seen.ticks;
    });
    EXPECT_TRUE(ticks.running());
    while (seen.ticks < 3) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    ticks.stop();
    EXPECT_FALSE(ticks.running());
    EXPECT_TRUE(seen.tickedPrepared);
    EXPECT_NE(seen.tickThread, std::this_thread::get_id());
    EXPECT_EQ(ticks.counts().ticks(), static_cast<std::uint64_t>(seen.ticks));
}

TEST(TickThread, NoTickAfterStopReturns) {
    std::atomic<int> ticks = 0;
    TickThread thread(nullptr);
    thread.start(milliseconds(1), [&] { ++ticks; });
    while (ticks == 0) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    thread.stop();
    const int stopped = ticks;
    // Five intervals pass here, so a thread that still ticked would change the count.
    std::this_thread::sleep_for(milliseconds(5));
    EXPECT_EQ(ticks, stopped);
}

TEST(TickThread, StopEndsTheThreadBeforeItsFirstDeadline) {
    std::atomic<int> ticks = 0;
    TickThread thread(nullptr);
    // An hour's interval: only the wake-up can end the thread.
    thread.start(milliseconds(3600000), [&] { ++ticks; });
    thread.stop();
    EXPECT_EQ(ticks, 0);
    // And it starts again afterwards.
    thread.start(milliseconds(1), [&] { ++ticks; });
    while (ticks == 0) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    thread.stop();
    EXPECT_GE(ticks, 1);
}

}  // namespace
}  // namespace quellar::diagnostics
