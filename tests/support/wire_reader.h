#pragma once

// The PC-Link lines read from recorded port writes the way the board reads them, kept apart from
// the program's own trace decoder so that a test can judge that decoder's sender with it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/port/port_write.h"

namespace quellar::testing {

// The data-register bits of the link: LinkData and LinkClock of a board revision.
struct LinkBits {
    std::uint8_t data;
    std::uint8_t clock;
};

// LinkData (YDir) and LinkClock (ZDir) as the boards are wired, written down here apart from the
// program's pin maps: PCB V4.x, the revision the window starts with, and PCB V3.2.
inline constexpr LinkBits kPcbV4Link{.data = 5, .clock = 7};
inline constexpr LinkBits kPcbV32Link{.data = 5, .clock = 2};

// One burst of changes of the link lines, as the board takes it: the changes follow each other
// with no pause of more than board::kByteGap in between. The data line is sampled on every rising
// edge of the clock and, separately, on every falling edge; each sampling gives one bit, least
// significant first, and the bits left over at the end of the burst (a partial byte) are dropped,
// as the board drops them.
struct WireMessage {
    std::size_t firstWrite = 0;  // index of the burst's first write among the writes read
    std::size_t lastWrite = 0;
    std::vector<std::uint8_t> rising;  // the whole bytes read on the rising edges
    std::vector<std::uint8_t> falling;
    std::size_t risingEdges = 0;  // bits sampled, those of a dropped partial byte included
    std::size_t fallingEdges = 0;

    // At least one whole byte on either edge: something the board acts on.
    bool carriesBytes() const { return !rising.empty() || !falling.empty(); }
};

// Follows the link lines through the writes to `dataAddress` (writes elsewhere are skipped),
// starting from the level `before` that the register held before the first of them. A write that
// changes the clock and the data line at once is read with the data at its new level. A pause is
// the time between two successive writes that change a link line; a write that changes neither
// line does not end a pause.
std::vector<WireMessage> readWire(std::span<const port::PortWrite> writes,
                                  std::uint32_t dataAddress, LinkBits bits,
                                  std::uint8_t before = 0);

// The first burst that carries bytes and has writes at or after the write `fromWrite` (it may
// have begun before), or null.
const WireMessage* firstMessageFrom(std::span<const WireMessage> messages, std::size_t fromWrite);
// The last burst that carries bytes, or null.
const WireMessage* lastMessage(std::span<const WireMessage> messages);

// Success when the burst is there and both its rising-edge and its falling-edge decode are
// `meant`; the failure tells both decodes.
::testing::AssertionResult readOnBothEdges(const WireMessage* message,
                                           std::span<const std::uint8_t> meant);

// Byte lists in failure messages as decimal values, "{110, 0, 16}".
struct ByteList {
    std::span<const std::uint8_t> bytes;
};
std::ostream& operator<<(std::ostream& out, ByteList list);

// What a failure message shows of a burst: where it starts, both decodes and the edge counts.
std::ostream& operator<<(std::ostream& out, const WireMessage& message);
// The same as a text, "none" for no burst.
std::string described(const WireMessage* message);

}  // namespace quellar::testing
