// Marks of where a PC-Link message is being sent, among the port writes of a trace.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/board/pin_map.h"
#include "core/port/port_write.h"

namespace quellar::trace {

// A message begins or has ended. It travels among the port writes as a write to an address that
// no port register has, so that it keeps its place in time with them on the way from the timing
// thread to the file. Its value is 1 at the start of the message and 0 at its end.
inline constexpr std::uint32_t kMessageMarkAddress = 0xFFFF'FFFF;
// A sender marks each message twice, which takes room beside its writes.
inline constexpr std::size_t kMarksPerMessage = 2;

inline port::PortWrite messageMark(bool sending, std::chrono::nanoseconds time) {
    return {kMessageMarkAddress, static_cast<std::uint8_t>(sending ? 1 : 0), time};
}

inline bool isMessageMark(const port::PortWrite& write) {
    return write.address == kMessageMarkAddress;
}

// The writes with marks around each message that the board receives from them (decodeTrace):
// a start right before the write that set the data line for its first bit, an end right after
// the write that dropped the clock after its last, each with the time of that write. Messages
// sent in one go (no other write between them, no pause that parts them) share one span, as a
// sender marks them; a cut-short byte is no message.
std::vector<port::PortWrite> withMessageMarks(std::span<const port::PortWrite> writes,
                                              std::uint32_t dataAddress, const board::PinMap& pins);

}  // namespace quellar::trace
