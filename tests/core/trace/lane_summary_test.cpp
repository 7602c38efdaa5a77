/*
 * Checks the per-line summary of a port trace that is used to draw it in columns. The main test
 * feeds random writes to the summary and compares each lane and column with a plain walk over the
 * same writes. Two smaller tests use hand-made traces to fix when a level counts as known and
 * which edge is nearest to a time.
 */
#include "core/trace/lane_summary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace quellar::trace {

// Stands outside the unnamed namespace, beside LaneColumn, so that the test framework finds it by
// argument lookup. The int conversions matter because an 8-bit value would be streamed as a
// character.
void PrintTo(const LaneColumn& column, std::ostream* out) {
    *out << "{first " << int{column.first} << ", last " << int{column.last} << ", edges "
         << column.edges << "}";
}

namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

constexpr std::uint32_t kData = 0x378;
constexpr std::uint32_t kControl = 0x37A;

// The column straight from the writes, by walking every one: the independent reckoning the
// summary's searches must agree with.
LaneColumn byWalking(const std::vector<port::PortWrite>& writes, int lane,
                     std::optional<std::uint8_t> dataStart, nanoseconds from, nanoseconds to) {
    const std::uint32_t address = lane < 8 ? kData : kControl;
    const int bit = lane < 8 ? lane : lane - 8;
    std::optional<bool> level;
    // Only data lanes get a starting level. Control lanes stay unknown, shown as -1, until their
    // first write.
    if (dataStart && lane < 8) {
        level = ((*dataStart >> bit) & 1) != 0;
    }
    LaneColumn column;
    bool started = false;
    for (const port::PortWrite& write : writes) {
        if (write.address != address) {
            continue;
        }
        if (!started && write.time >= from) {
            column.first = level ? static_cast<std::int8_t>(*level) : std::int8_t{-1};
            started = true;
        }
        // The end is exclusive: a write at that time belongs to the next column.
        if (write.time >= to) {
            break;
        }
        const bool now = ((write.value >> bit) & 1) != 0;
        // A change needs a known earlier level, so the write that first reveals a level adds no
        // edge.
        if (level && *level != now && write.time >= from) {
            ++column.edges;
        }
        level = now;
    }
    if (!started) {
        column.first = level ? static_cast<std::int8_t>(*level) : std::int8_t{-1};
    }
    column.last = level ? static_cast<std::int8_t>(*level) : std::int8_t{-1};
    return column;
}

TEST(LaneSummary, ColumnsAgreeWithAWalkOverEveryWrite) {
    // A fixed seed gives the same writes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<port::PortWrite> writes;
    nanoseconds time = 1s;
    for (int i = 0; i < 5000; ++i) {
        // The added 1 keeps the times strictly increasing, so no two writes share a moment.
        time += nanoseconds(1 + random() % 3'000'000);
        writes.push_back(
            {i % 5 == 0 ? kControl : kData, static_cast<std::uint8_t>(random()), time});
    }
    const std::optional<std::uint8_t> dataStart = 0x5A;
    LaneSummary lanes(kData, kControl, dataStart, std::nullopt, 1s);
    // Taken in pieces, as a live trace comes.
    lanes.add(std::span(writes).first(1234));
    // The remaining 3766 writes must continue from the levels the first piece left, or an edge at
    // the seam would be lost or invented.
    lanes.add(std::span(writes).subspan(1234));
    EXPECT_EQ(lanes.writes(), writes.size());
    EXPECT_EQ(lanes.end(), writes.back().time);

    for (const int width : {1, 7, 300}) {
        const nanoseconds from = 1s;
        // The extra millisecond brings the last write inside the range, whose end is exclusive.
        const nanoseconds to = writes.back().time + 1ms;
        std::vector<LaneColumn> columns(static_cast<std::size_t>(width));
        for (int lane = 0; lane < LaneSummary::kLanes; ++lane) {
            lanes.summarize(lane, from, to, columns);
            for (int c = 0; c < width; ++c) {
                // Multiplying before dividing makes each column's right end equal the next one's
                // left, so rounding leaves neither gaps nor overlaps.
                const nanoseconds left = from + (to - from) * c / width;
                const nanoseconds right = from + (to - from) * (c + 1) / width;
                // The walk starts the control lanes unknown, as the summary was told.
                EXPECT_EQ(columns[static_cast<std::size_t>(c)],
                          byWalking(writes, lane, dataStart, left, right))
                    << "lane " << lane << ", column " << c << " of " << width;
            }
        }
    }
}

TEST(LaneSummary, LevelsAreUnknownUntilKnownOrWritten) {
    // The control value 0x02 sets bit 1 from 10 ms on, so that lane is known at 10 ms and unknown
    // at 5 ms.
    LaneSummary lanes(kData, kControl, std::nullopt, 0x02, 10ms);
    lanes.add(std::vector<port::PortWrite>{{kData, 0x01, 20ms}, {kData, 0x00, 30ms}});
    EXPECT_EQ(lanes.levelAt(0, 15ms), std::nullopt);
    EXPECT_EQ(lanes.levelAt(0, 20ms), true);
    EXPECT_EQ(lanes.levelAt(0, 29ms), true);
    EXPECT_EQ(lanes.levelAt(0, 30ms), false);
    EXPECT_EQ(lanes.levelAt(LaneSummary::kDataLanes + 1, 10ms), true);
    EXPECT_EQ(lanes.levelAt(LaneSummary::kDataLanes + 1, 5ms), std::nullopt);
    // The first write only makes the level known: it is no edge.
    ASSERT_EQ(lanes.edges(0).size(), 1U);
    EXPECT_EQ(lanes.edges(0)[0], 30ms);

    std::vector<LaneColumn> columns(2);
    // The columns are 10 to 20 ms and 20 to 30 ms. The write at 20 ms makes the second one known
    // from its start, and the edge at 30 ms falls outside both.
    lanes.summarize(0, 10ms, 30ms, columns);
    EXPECT_EQ(columns[0], (LaneColumn{-1, -1, 0}));
    EXPECT_EQ(columns[1], (LaneColumn{1, 1, 0}));
}

TEST(LaneSummary, NearestEdgeSnapsToEitherSide) {
    // With the starting level known to be low, the write at 10 ms is a real edge.
    LaneSummary lanes(kData, kControl, 0x00, 0x00, 0ms);
    lanes.add(std::vector<port::PortWrite>{
        {kData, 0x04, 10ms}, {kData, 0x00, 20ms}, {kData, 0x04, 50ms}});
    EXPECT_EQ(lanes.nearestEdge(2, 0ms), 10ms);
    // At 14 ms the distances are 4 and 6 ms, so the earlier edge wins; at 16 ms they are 6 and 4,
    // so the later one does.
    EXPECT_EQ(lanes.nearestEdge(2, 14ms), 10ms);
    EXPECT_EQ(lanes.nearestEdge(2, 16ms), 20ms);
    EXPECT_EQ(lanes.nearestEdge(2, 40ms), 50ms);
    EXPECT_EQ(lanes.nearestEdge(2, 1s), 50ms);
    // Lane 3 never changes, so there is no edge to snap to.
    EXPECT_EQ(lanes.nearestEdge(3, 10ms), std::nullopt);
}

}  // namespace
}  // namespace quellar::trace
