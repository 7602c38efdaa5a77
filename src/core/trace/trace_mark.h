// Marks that a recording keeps beside the port writes: where a wiring walk or a PC-Link
// transfer began and ended, which the writes alone do not tell.
#pragma once

#include <chrono>
#include <cstdint>

namespace quellar::trace {

// A mark is taken on the clock the writes are timed on. A start mark is taken before the first
// write of what it marks and an end mark after the last one, so ordered by time a start comes
// before a write of the same time and an end after it (see comesBefore).
struct TraceMark {
    enum class Kind : std::uint8_t {
        WalkStart,     // the port check's wiring walk raises its first line
        WalkEnd,       // the walk has put back the data byte it found and the relay off
        MessageStart,  // a PC-Link transfer (one or more messages back to back) begins
        MessageEnd,    // its last bit is out
    };
    Kind kind;
    std::chrono::nanoseconds time;

    bool operator==(const TraceMark&) const = default;
};

constexpr bool isStart(TraceMark::Kind kind) {
    return kind == TraceMark::Kind::WalkStart || kind == TraceMark::Kind::MessageStart;
}

// Whether the mark stands before a write made at `writeTime`.
constexpr bool comesBefore(const TraceMark& mark, std::chrono::nanoseconds writeTime) {
    return mark.time < writeTime || (mark.time == writeTime && isStart(mark.kind));
}

}  // namespace quellar::trace
