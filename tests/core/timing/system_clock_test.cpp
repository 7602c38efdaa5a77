#include "core/timing/system_clock.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <thread>

#include "core/timing/thread_readying.h"

namespace quellar::timing {
namespace {

using namespace std::chrono_literals;

// Only lower bounds: a loaded machine may wake late, never early.
TEST(SystemClock, SleepNeverEndsBeforeTheDeadline) {
    SystemClock clock;
    for (const auto wait : {0us, 20us, 200us}) {
        const auto deadline = clock.now() + wait;
        clock.sleepUntil(deadline);
        EXPECT_GE(clock.now(), deadline) << wait.count();
    }
    const auto before = clock.now();
    clock.sleepUntil(before - 1ms);
    EXPECT_GE(clock.now(), before);
}

TEST(SystemClock, TimingThreadGetsTheFinestTimerSlack) {
    // Real-time priority may or may not be granted here; it is asked for on a thread of its own
    // so that the rest of the tests keep their normal priority. A real-time thread has no slack
    // at all.
    long slack = -1;
    bool granted = false;
    int policy = -1;
    std::thread([&] {
        granted = prepareTimingThread() != TimingPriority::Normal;
        slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
        sched_param priority{};
        pthread_getschedparam(pthread_self(), &policy, &priority);
    }).join();
    EXPECT_GE(slack, 0);
    EXPECT_LE(slack, 1);
    EXPECT_EQ(granted, policy == SCHED_FIFO);
}

}  // namespace
}  // namespace quellar::timing
