#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include "core/board/pin_map.h"
#include "core/port/port_write.h"

namespace quellar::trace {

// Which port registers a trace shows, how their bits are named, and what was known when it began.
struct VcdLayout {
    std::uint32_t dataAddress;
    std::uint32_t controlAddress;
    board::BoardRevision revision;
    // The levels that stood on the registers when the trace began, where known (the last value
    // the program wrote before it); a register without one starts unknown.
    std::optional<std::uint8_t> dataStart = std::nullopt;
    std::optional<std::uint8_t> controlStart = std::nullopt;
    // When the trace began; none: at its first write.
    std::optional<std::chrono::nanoseconds> start = std::nullopt;
};

// Writes the writes to the data and the control register as a Value Change Dump for logic
// analyser software: one 1-bit wire per data bit and per control bit 0..3, named after the
// board's signals, time in microseconds from the trace's start. At time 0 each wire stands at
// the level known at the start, or at `x` where nothing is known: a level is never taken back
// from a later write, which would show a line at a level it did not have. Writes count from
// 1 us after the start, and a change less than 1 us after the previous one is moved to 1 us
// after it, so that the short pulses of the step generator stay visible at this resolution.
// A last wire, `pclink_cs`, is high while a PC-Link message is being sent, as withMessageMarks
// finds the messages in the writes.
void writeVcd(std::ostream& out, std::span<const port::PortWrite> writes, const VcdLayout& layout);

// The same written as the writes come, for a recording of a whole run: memory stays bounded
// however long it runs. Up to `lookahead` writes are held back before the header is written, so
// that the layout is asked for once the run has chosen its port and revision.
// `pclink_cs` follows the message marks among the writes (message_marks.h), as the sender makes
// them.
class VcdStream {
  public:
    VcdStream(std::ostream& out, std::function<VcdLayout()> layout, std::size_t lookahead);
    void add(const port::PortWrite& write);
    // Writes what is still held back (and the header, if not yet written).
    void finish();

  private:
    void writeHeader();
    void writeChange(const port::PortWrite& write);
    void markMessage(bool sending);

    std::ostream& m_out;
    std::function<VcdLayout()> m_layoutSource;
    std::size_t m_lookahead;
    std::optional<VcdLayout> m_layout;
    std::vector<port::PortWrite> m_held;
    std::optional<std::uint8_t> m_dataLevel;
    std::optional<std::uint8_t> m_controlLevel;
    std::uint8_t m_selectLevel = 0;
    bool m_messageStarts = false;  // marked, and waiting for its first write
    std::optional<std::chrono::nanoseconds> m_start;
    long long m_lastStamp = 0;
};

}  // namespace quellar::trace
