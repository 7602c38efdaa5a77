#include "core/trace/lane_summary.h"

#include <algorithm>

namespace quellar::trace {

namespace {

using std::chrono::nanoseconds;

}  // namespace

LaneSummary::LaneSummary(std::uint32_t dataAddress, std::uint32_t controlAddress,
                         std::optional<std::uint8_t> dataStart,
                         std::optional<std::uint8_t> controlStart, nanoseconds start)
    : m_dataAddress(dataAddress), m_controlAddress(controlAddress), m_start(start), m_end(start) {
    auto known = [&](int firstLane, int lanes, std::optional<std::uint8_t> value) {
        if (!value) {
            return;
        }
        for (int bit = 0; bit < lanes; ++bit) {
            Lane& lane = m_lanes[static_cast<std::size_t>(firstLane + bit)];
            lane.knownFrom = start;
            lane.firstLevel = lane.level = ((*value >> bit) & 1U) != 0;
        }
    };
    known(0, kDataLanes, dataStart);
    known(kDataLanes, kControlLanes, controlStart);
}

void LaneSummary::add(std::span<const port::PortWrite> writes) {
    for (const port::PortWrite& write : writes) {
        if (write.address == m_dataAddress) {
            take(0, kDataLanes, write.value, write.time);
        } else if (write.address == m_controlAddress) {
            take(kDataLanes, kControlLanes, write.value, write.time);
        } else {
            continue;
        }
        ++m_writes;
        m_end = std::max(m_end, write.time);
    }
}

void LaneSummary::take(int firstLane, int lanes, std::uint8_t value, nanoseconds time) {
    for (int bit = 0; bit < lanes; ++bit) {
        Lane& lane = m_lanes[static_cast<std::size_t>(firstLane + bit)];
        const bool level = ((value >> bit) & 1U) != 0;
        if (!lane.knownFrom) {
            lane.knownFrom = time;
            lane.firstLevel = lane.level = level;
        } else if (level != lane.level) {
            lane.edges.push_back(time);
            lane.level = level;
        }
    }
}

std::int8_t LaneSummary::levelFrom(const Lane& lane, std::size_t edgesBefore) {
    return static_cast<std::int8_t>(lane.firstLevel ^ ((edgesBefore & 1U) != 0));
}

std::optional<bool> LaneSummary::levelAt(int lane, nanoseconds time) const {
    const Lane& at = m_lanes.at(static_cast<std::size_t>(lane));
    if (!at.knownFrom || time < *at.knownFrom) {
        return std::nullopt;
    }
    const auto upTo = std::upper_bound(at.edges.begin(), at.edges.end(), time) - at.edges.begin();
    return levelFrom(at, static_cast<std::size_t>(upTo)) != 0;
}

void LaneSummary::summarize(int lane, nanoseconds from, nanoseconds to,
                            std::span<LaneColumn> columns) const {
    const Lane& at = m_lanes.at(static_cast<std::size_t>(lane));
    const auto count = static_cast<std::int64_t>(columns.size());
    const std::int64_t span = std::max<std::int64_t>((to - from).count(), 0);
    auto edge = at.edges.begin();
    // Edges before the column's left end, found by one search each: they only move right.
    auto edgesBefore = [&](nanoseconds time) {
        edge = std::lower_bound(edge, at.edges.end(), time);
        return static_cast<std::size_t>(edge - at.edges.begin());
    };
    nanoseconds left = from;
    std::size_t before = edgesBefore(left);
    for (std::int64_t c = 0; c < count; ++c) {
        const nanoseconds right = from + nanoseconds(span * (c + 1) / count);
        const std::size_t upTo = edgesBefore(right);
        LaneColumn& column = columns[static_cast<std::size_t>(c)];
        column = {};
        if (at.knownFrom && *at.knownFrom < right) {
            column.last = levelFrom(at, upTo);
            column.edges = static_cast<std::uint32_t>(upTo - before);
            if (*at.knownFrom <= left) {
                column.first = levelFrom(at, before);
            }
        }
        left = right;
        before = upTo;
    }
}

std::optional<nanoseconds> LaneSummary::nearestEdge(int lane, nanoseconds time) const {
    const std::vector<nanoseconds>& edges = m_lanes.at(static_cast<std::size_t>(lane)).edges;
    if (edges.empty()) {
        return std::nullopt;
    }
    const auto after = std::lower_bound(edges.begin(), edges.end(), time);
    if (after == edges.begin()) {
        return *after;
    }
    if (after == edges.end()) {
        return edges.back();
    }
    const auto before = std::prev(after);
    return time - *before <= *after - time ? *before : *after;
}

std::span<const nanoseconds> LaneSummary::edges(int lane) const {
    return m_lanes.at(static_cast<std::size_t>(lane)).edges;
}

}  // namespace quellar::trace
