#pragma once

// How late the timing threads came for their deadlines, and the histogram of it.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quellar::timing_check {

// One deadline of a timing thread: when it fell due and how late the thread's write came.
struct LatenessSample {
    std::chrono::nanoseconds at;        // since the check began
    std::chrono::nanoseconds lateness;  // never negative
};

// The bucket edges of the histogram, in steps of 1, 2, 5 per decade: the lateness of a
// real-time thread sits in the microseconds, that of a thread the kernel holds back reaches
// milliseconds, and the histogram must show both on one page.
inline constexpr std::array<std::chrono::microseconds, 13> kBucketEdges{
    std::chrono::microseconds(1),    std::chrono::microseconds(2),
    std::chrono::microseconds(5),    std::chrono::microseconds(10),
    std::chrono::microseconds(20),   std::chrono::microseconds(50),
    std::chrono::microseconds(100),  std::chrono::microseconds(200),
    std::chrono::microseconds(500),  std::chrono::microseconds(1000),
    std::chrono::microseconds(2000), std::chrono::microseconds(5000),
    std::chrono::microseconds(10000)};

struct LatenessBucket {
    std::chrono::nanoseconds from;
    std::optional<std::chrono::nanoseconds> to;  // none for the last, open bucket
    std::uint64_t count = 0;
};

// Every sample in its bucket: from 0 to the first edge, between the edges, beyond the last.
std::vector<LatenessBucket> latenessHistogram(std::span<const LatenessSample> samples);

// "5 µs", "0.5 ms", "10 ms": an edge as the histogram labels it.
std::string edgeText(std::chrono::nanoseconds edge);

}  // namespace quellar::timing_check
