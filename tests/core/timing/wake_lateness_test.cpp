/*
 * Feeds WakeLateness wake-up delays and checks the margin it derives: the 99th percentile of the
 * delays in its window plus kHeadroom, held between kMinMargin and kMaxMargin. The first
 * kUpdateEvery - 1 delays leave the start margin in place, so a test has to add enough of them
 * before it reads a result.
 */
#include "core/timing/wake_lateness.h"

#include <gtest/gtest.h>

namespace quellar::timing {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

void addMany(WakeLateness& lateness, nanoseconds each, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        lateness.add(each);
    }
}

TEST(WakeLateness, StartsAtTheStartMarginUntilItHasSeenEnough) {
    WakeLateness lateness;
    EXPECT_EQ(lateness.margin(), WakeLateness::kStartMargin);
    addMany(lateness, microseconds(1), WakeLateness::kUpdateEvery - 1);
    EXPECT_EQ(lateness.margin(), WakeLateness::kStartMargin);
    // This add completes the first batch; 1 µs plus the headroom lies under the lower bound, so
    // the bound is returned.
    lateness.add(microseconds(1));
    EXPECT_EQ(lateness.margin(), WakeLateness::kMinMargin);
}

TEST(WakeLateness, FollowsTheNinetyNinthPercentile) {
    WakeLateness lateness;
    // 254 punctual wake-ups and two at 5 ms: under one in a hundred, so the outliers are
    // not chased; the 99th percentile is the 254th value.
    addMany(lateness, microseconds(40), 250);
    // 99 % of 256 is 253.44, rounded up to 254; sorted, places 251 to 254 hold 60 µs.
    addMany(lateness, microseconds(60), 4);
    addMany(lateness, microseconds(5000), 2);
    EXPECT_EQ(lateness.margin(), microseconds(60) + WakeLateness::kHeadroom);
}

struct BoundCase {
    nanoseconds each;
    nanoseconds margin;
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.each.count() << " ns each, " << c.margin.count() << " ns margin";
}

class WakeLatenessBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(WakeLatenessBounds, StaysWithinItsBounds) {
    WakeLateness lateness;
    addMany(lateness, GetParam().each, WakeLateness::kWindow);
    EXPECT_EQ(lateness.margin(), GetParam().margin);
}

// 100 µs plus 10 µs of headroom passes unchanged; the negative, the 3 µs and the 2000 µs lateness
// end at a bound.
INSTANTIATE_TEST_SUITE_P(Lateness, WakeLatenessBounds,
                         testing::Values(BoundCase{nanoseconds(-5000), WakeLateness::kMinMargin},
                                         BoundCase{microseconds(3), WakeLateness::kMinMargin},
                                         BoundCase{microseconds(100), microseconds(110)},
                                         BoundCase{microseconds(2000), WakeLateness::kMaxMargin}));

TEST(WakeLateness, ForgetsWakeUpsOlderThanItsWindow) {
    WakeLateness lateness;
    addMany(lateness, microseconds(2000), WakeLateness::kWindow);
    ASSERT_EQ(lateness.margin(), WakeLateness::kMaxMargin);
    // A full window of new values pushes out the old ones; if more than one in a hundred stayed,
    // the margin would remain at kMaxMargin.
    addMany(lateness, microseconds(5), WakeLateness::kWindow);
    EXPECT_EQ(lateness.margin(), WakeLateness::kMinMargin);
}

}  // namespace
}  // namespace quellar::timing
