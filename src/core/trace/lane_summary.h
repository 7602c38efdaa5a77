// The port's lines over time as a logic analyser draws them: one lane per register bit, with an
// index of its edges, summarised per pixel column so that a view costs what its pixels cost.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/port/port_write.h"

namespace quellar::trace {

// What one pixel column of a lane shows: the level at its left edge and at its right edge (-1
// while unknown) and how many times the line changed in between.
struct LaneColumn {
    std::int8_t first = -1;
    std::int8_t last = -1;
    std::uint32_t edges = 0;

    bool operator==(const LaneColumn&) const = default;
};

// The data register's eight bits and the control register's bits 0..3, as the VCD wires.
class LaneSummary {
  public:
    static constexpr int kDataLanes = 8;
    static constexpr int kControlLanes = 4;
    static constexpr int kLanes = kDataLanes + kControlLanes;

    // The levels known at `start` (the last values written before it), none where unknown.
    LaneSummary(std::uint32_t dataAddress, std::uint32_t controlAddress,
                std::optional<std::uint8_t> dataStart, std::optional<std::uint8_t> controlStart,
                std::chrono::nanoseconds start);

    // Takes writes in time order; writes to other addresses are left out. Amortised constant
    // time per write, so the lanes can follow a live trace.
    void add(std::span<const port::PortWrite> writes);

    std::chrono::nanoseconds start() const { return m_start; }
    // The time of the last write taken, the start before any.
    std::chrono::nanoseconds end() const { return m_end; }
    std::size_t writes() const { return m_writes; }

    // The level of `lane` at `time` (after a change at that very time), none while unknown.
    std::optional<bool> levelAt(int lane, std::chrono::nanoseconds time) const;
    // Fills `columns` with equal slices of [from, to): one binary search per column, so the cost
    // grows with the columns and only with the log of the edges.
    void summarize(int lane, std::chrono::nanoseconds from, std::chrono::nanoseconds to,
                   std::span<LaneColumn> columns) const;
    // The edge of `lane` nearest to `time`, none if the lane never changed.
    std::optional<std::chrono::nanoseconds> nearestEdge(int lane,
                                                        std::chrono::nanoseconds time) const;
    // Every change of the lane, in time order: for a drawing that wants them all.
    std::span<const std::chrono::nanoseconds> edges(int lane) const;

  private:
    struct Lane {
        std::optional<std::chrono::nanoseconds> knownFrom;
        bool firstLevel = false;
        bool level = false;
        std::vector<std::chrono::nanoseconds> edges;
    };

    void take(int firstLane, int lanes, std::uint8_t value, std::chrono::nanoseconds time);
    // The level of a lane known at `time`, from the count of its edges before or at that time.
    static std::int8_t levelFrom(const Lane& lane, std::size_t edgesBefore);

    std::uint32_t m_dataAddress;
    std::uint32_t m_controlAddress;
    std::chrono::nanoseconds m_start;
    std::chrono::nanoseconds m_end;
    std::size_t m_writes = 0;
    std::array<Lane, kLanes> m_lanes;
};

}  // namespace quellar::trace
