/*
 * Counts lateness samples into the buckets that kBucketEdges bounds, and writes an edge as a short
 * label in µs or ms.
 */
#include "core/timing_check/lateness.h"

#include <algorithm>
#include <cstdio>

namespace quellar::timing_check {

std::vector<LatenessBucket> latenessHistogram(std::span<const LatenessSample> samples) {
    std::vector<LatenessBucket> buckets;
    std::chrono::nanoseconds from{};
    for (const std::chrono::microseconds edge : kBucketEdges) {
        buckets.push_back({from, edge});
        from = edge;
    }
    buckets.push_back({from, std::nullopt});
    for (const LatenessSample& sample : samples) {
        // The first edge greater than the lateness gives the bucket's index, so a sample on an
        // edge belongs to the bucket that starts there: 5 µs finds 10 µs at index 3, the bucket
        // from 5 to 10 µs. Beyond the last edge the index is 13, the open bucket.
        const auto above =
            std::upper_bound(kBucketEdges.begin(), kBucketEdges.end(), sample.lateness,
                             [](std::chrono::nanoseconds lateness, std::chrono::microseconds edge) {
                                 return lateness < edge;
                             });
        ++buckets[static_cast<std::size_t>(above - kBucketEdges.begin())].count;
    }
    return buckets;
}

std::string edgeText(std::chrono::nanoseconds edge) {
    char text[32];
    // 200 µs stays in microseconds, while 500 µs already reads "0.5 ms".
    if (edge < std::chrono::microseconds(500)) {
        std::snprintf(text, sizeof text, "%lld µs",
                      static_cast<long long>(
                          std::chrono::duration_cast<std::chrono::microseconds>(edge).count()));
    } else {
        std::snprintf(text, sizeof text, "%g ms",
                      std::chrono::duration<double, std::milli>(edge).count());
    }
    return text;
}

}  // namespace quellar::timing_check
