/*
 * Pins the fake clock: it starts at the time given, a sleep moves it to the deadline at once, and
 * a sleep whose deadline is past is still recorded.
 */
#include "fake_clock.h"

#include <gtest/gtest.h>

namespace quellar::timing {
namespace {

using namespace std::chrono_literals;

TEST(FakeClock, SleepWakesOnTheDeadlineAndIsRecorded) {
    FakeClock clock(10ms);
    clock.sleepUntil(11ms);
    clock.advance(250us);
    clock.sleepUntil(11ms);  // already past: returns at once, time does not go back
    EXPECT_EQ(clock.now(), 11250us);
    ASSERT_EQ(clock.sleeps().size(), 2U);
    EXPECT_EQ(clock.sleeps()[0].start, 10ms);
    EXPECT_EQ(clock.sleeps()[0].deadline, 11ms);
    EXPECT_EQ(clock.sleeps()[1].start, 11250us);
    EXPECT_EQ(clock.sleeps()[1].deadline, 11ms);
}

TEST(FakeClock, LatenessDelaysEveryRealSleep) {
    FakeClock clock;
    clock.setLateness(300us);
    clock.sleepUntil(1ms);
    EXPECT_EQ(clock.now(), 1300us);
    // A past deadline adds no lateness, and the next sleep ends at 2 ms + 0.3 ms, so lateness does
    // not build up.
    clock.sleepUntil(1ms);
    EXPECT_EQ(clock.now(), 1300us);
    clock.sleepUntil(2ms);
    EXPECT_EQ(clock.now(), 2300us);
}

}  // namespace
}  // namespace quellar::timing
