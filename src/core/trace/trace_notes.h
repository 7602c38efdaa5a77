// What a timing diagram writes over its lanes: the PC-Link bytes and messages, the step pulses,
// the wiring walks and the timing faults, decoded as the trace grows.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/board/pin_map.h"
#include "core/port/port_write.h"
#include "core/trace/decoder.h"
#include "core/trace/trace_mark.h"

namespace quellar::trace {

// A stretch of the trace where the board may have read something else than was meant.
struct TraceFault {
    enum class Kind {
        ShortPhase,  // a PC-Link line stood for less than 1 ms
        CutByte,     // a pause ended a message in the middle of a byte
        CloseSteps,  // two steps of an axis closer than half its usual interval
    };
    Kind kind;
    std::chrono::nanoseconds time;
    std::chrono::nanoseconds end;

    bool operator==(const TraceFault&) const = default;
};

struct TimeSpan {
    std::chrono::nanoseconds begin;
    std::chrono::nanoseconds end;

    bool operator==(const TimeSpan&) const = default;
};

struct TraceNotes {
    std::vector<LinkByte> bytes;
    std::vector<Message> messages;
    std::vector<StepPulse> steps;
    std::vector<TimeSpan> walks;
    std::vector<TraceFault> faults;  // in time order
};

// Decodes the writes to one data register as they come. Nothing the board receives spans a
// pause longer than its byte gap, so what lies before such a pause is decoded once and kept;
// only the stretch since the last pause is decoded again when the notes are asked for. The
// writes of a wiring walk (between its marks, outside any PC-Link transfer) are no traffic:
// they set the levels and show as the walk.
class TraceNoteTaker {
  public:
    TraceNoteTaker(std::uint32_t dataAddress, board::PinMap pins,
                   std::optional<std::uint8_t> dataStart, std::chrono::nanoseconds start);

    // Writes and marks in time order, each list since the last call.
    void add(std::span<const port::PortWrite> writes, std::span<const TraceMark> marks);
    TraceNotes notes() const;

    // An open stretch this long is a long jog, as no transfer is, and is decoded and kept.
    static constexpr std::size_t kLongStretch = 1 << 16;

  private:
    void take(const port::PortWrite& write);
    void take(const TraceMark& mark);
    void settle();
    void decodeInto(std::span<const port::PortWrite> stretch, TraceNotes& notes) const;

    std::uint32_t m_dataAddress;
    board::PinMap m_pins;
    TraceNotes m_settled;
    std::vector<port::PortWrite> m_open;  // begins with the write that sets the levels
    bool m_openHasTraffic = false;
    std::optional<std::chrono::nanoseconds> m_walkStart;
    bool m_inMessage = false;
};

}  // namespace quellar::trace
