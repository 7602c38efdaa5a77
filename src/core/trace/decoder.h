#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "core/board/messages.h"
#include "core/board/pin_map.h"
#include "core/port/port_write.h"

namespace quellar::trace {

// What the board makes of a recording of port writes: it samples the data line on every rising
// edge of the clock line, least significant bit first, and a pause of more than 10 ms between
// two clock edges starts a new byte (and a new message).
inline constexpr std::chrono::nanoseconds kBytePause = std::chrono::milliseconds(10);

// A byte as received; `time` is the rising clock edge of its first bit, `end` of its last.
struct LinkByte {
    std::uint8_t value;
    std::chrono::nanoseconds time;
    std::chrono::nanoseconds end{};
};

struct UploadMessage {
    struct AxisTimes {
        std::uint8_t T1;
        std::uint8_t TF;
        std::uint8_t T2;
        std::uint8_t T3;

        bool operator==(const AxisTimes&) const = default;
    };
    std::array<AxisTimes, 3> axes;  // X, Y, Z
    std::uint8_t function;
    std::uint16_t pathSteps;
    std::uint8_t tolerance;
    std::array<bool, 3> fullStep;  // X, Y, Z

    bool operator==(const UploadMessage&) const = default;
};

struct CoilMessage {
    board::Axis axis;
    board::Coil coil;

    bool operator==(const CoilMessage&) const = default;
};

// Bytes that form neither an upload nor a coil command.
struct RawMessage {
    std::vector<std::uint8_t> bytes;

    bool operator==(const RawMessage&) const = default;
};

// The bits of a byte that a pause cut short, least significant first.
struct FragmentMessage {
    std::uint8_t value;
    int bits;

    bool operator==(const FragmentMessage&) const = default;
};

struct Message {
    std::chrono::nanoseconds time;  // rising clock edge of the first bit
    std::variant<UploadMessage, CoilMessage, RawMessage, FragmentMessage> content;
    std::chrono::nanoseconds end{};  // rising clock edge of the last bit
};

// A link line changed and the next write followed sooner than 1 ms: the board may miss the bit.
struct TimingViolation {
    std::chrono::nanoseconds time;  // the write that changed the line
    std::chrono::nanoseconds length;
};

// A rising step line, from the pulse generator or a direct bit output. Its writes share bits
// with the link lines; they are reported here and kept out of the link bytes and timing checks.
struct StepPulse {
    board::Axis axis;
    bool direction;  // level of the axis's direction line at the step
    std::chrono::nanoseconds time;
};

struct DecodedTrace {
    std::vector<LinkByte> bytes;  // complete bytes only
    std::vector<Message> messages;
    std::vector<TimingViolation> violations;
    std::vector<StepPulse> steps;
};

// Decodes the writes to `dataAddress`; writes to other addresses are ignored. The levels before
// the first write are unknown, so the first write is taken as the starting state.
DecodedTrace decodeTrace(std::span<const port::PortWrite> writes, std::uint32_t dataAddress,
                         const board::PinMap& pins);

}  // namespace quellar::trace
