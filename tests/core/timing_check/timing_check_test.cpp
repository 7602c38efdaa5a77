#include "core/timing_check/timing_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace quellar::timing_check {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

void waitForTheEnd(const TimingCheck& check) {
    while (!check.finished()) {
        std::this_thread::sleep_for(milliseconds(10));
    }
}

// A real run of the shortest length on this machine: the figures depend on it, their shape does
// not.
TEST(TimingCheck, AShortRunTimesUploadsAndEveryIntervalTried) {
    const TimingCheck check(std::chrono::seconds(1), nullptr);
    waitForTheEnd(check);
    const CheckResult& result = check.result();
    ASSERT_FALSE(result.failure.has_value()) << *result.failure;
    EXPECT_FALSE(result.cutShort);
    EXPECT_DOUBLE_EQ(check.progress(), 1.0);
    EXPECT_GE(result.verdict.upload.uploads, 1U);
    // No phase is ever shorter than 1 ms, so no upload is shorter than 480 ms.
    EXPECT_GE(result.verdict.upload.expectedTotal, kUploadFloor);
    ASSERT_EQ(result.verdict.intervals.size(), static_cast<std::size_t>(kIntervalsTried));
    for (int i = 0; i < kIntervalsTried; ++i) {
        const IntervalResult& interval = result.verdict.intervals[static_cast<std::size_t>(i)];
        EXPECT_EQ(interval.interval, milliseconds(i + 1));
        EXPECT_GT(interval.figures.steps, 10U);
        // The spacing guard keeps steps half an interval apart whatever the machine does.
        EXPECT_GE(interval.figures.closest, interval.interval / 2);
    }
    // The link's 480 phases an upload first, then the generator's ticks.
    EXPECT_GE(result.linkSamples, 480U * result.verdict.upload.uploads);
    EXPECT_GT(result.lateness.size(), result.linkSamples);
    for (std::size_t i = 1; i < result.linkSamples; ++i) {
        EXPECT_LE(result.lateness[i - 1].at, result.lateness[i].at);
    }
}

TEST(TimingCheck, CancellingEndsItAtOnceWithoutAVerdict) {
    TimingCheck check(std::chrono::seconds(10), nullptr);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_GT(check.progress(), 0.0);
    EXPECT_FALSE(check.finished());
    const auto asked = steady_clock::now();
    check.cancel();
    waitForTheEnd(check);
    EXPECT_LT(steady_clock::now() - asked, milliseconds(500));
    EXPECT_TRUE(check.result().cutShort);
}

}  // namespace
}  // namespace quellar::timing_check
