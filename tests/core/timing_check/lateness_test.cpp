/*
 * Checks how lateness samples are sorted into buckets and how the bucket edges are written as
 * text.
 */
#include "core/timing_check/lateness.h"

#include <gtest/gtest.h>

#include <vector>

namespace quellar::timing_check {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(LatenessHistogram, PutsEachSampleInTheBucketFromItsLowerEdgeOn) {
    const std::vector<LatenessSample> samples{
        {{}, nanoseconds(0)},   {{}, nanoseconds(999)},        {{}, microseconds(1)},
        {{}, microseconds(15)}, {{}, microseconds(499)},       {{}, microseconds(500)},
        {{}, milliseconds(10)}, {{}, std::chrono::seconds(1)},
    };
    const std::vector<LatenessBucket> buckets = latenessHistogram(samples);
    // There is one bucket below the first edge, one between each pair of neighbours and one open
    // at the top: 13 edges make 14 buckets.
    ASSERT_EQ(buckets.size(), kBucketEdges.size() + 1);
    std::vector<std::uint64_t> counts;
    for (const LatenessBucket& bucket : buckets) {
        counts.push_back(bucket.count);
    }
    // < 1 µs, 1-2, 2-5, 5-10, 10-20, 20-50, 50-100, 100-200, 200-500 µs, 0.5-1 ms, 1-2, 2-5,
    // 5-10 ms, from 10 ms on.
    EXPECT_EQ(counts, (std::vector<std::uint64_t>{2, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 2}));
    EXPECT_EQ(buckets.front().from, nanoseconds(0));
    EXPECT_EQ(buckets.front().to, microseconds(1));
    // An edge belongs to the bucket it opens: the 499 µs sample counts at index 8 and the 500 µs
    // one at index 9.
    EXPECT_EQ(buckets[9].from, microseconds(500));
    EXPECT_EQ(buckets[9].to, milliseconds(1));
    EXPECT_EQ(buckets.back().from, milliseconds(10));
    EXPECT_FALSE(buckets.back().to.has_value());
}

// The unit changes between 200 µs and 500 µs, which is already written as 0.5 ms.
TEST(LatenessHistogram, EdgesAreLabelledInTheirOwnUnit) {
    EXPECT_EQ(edgeText(microseconds(5)), "5 µs");
    EXPECT_EQ(edgeText(microseconds(200)), "200 µs");
    EXPECT_EQ(edgeText(microseconds(500)), "0.5 ms");
    EXPECT_EQ(edgeText(milliseconds(10)), "10 ms");
}

}  // namespace
}  // namespace quellar::timing_check
