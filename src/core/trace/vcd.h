#pragma once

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

// Which port registers a trace shows and how their bits are named.
struct VcdLayout {
    std::uint32_t dataAddress;
    std::uint32_t controlAddress;
    board::BoardRevision revision;
};

// Writes the writes to the data and the control register as a Value Change Dump for logic
// analyser software: one 1-bit wire per data bit and per control bit 0..3, named after the
// board's signals, time in microseconds from the first write. Each register starts at the value
// of its first write (0 if never written), since its level before the recording is unknown.
// A change less than 1 us after the previous one is moved to 1 us after it, so that the short
// pulses of the step generator stay visible at this resolution.
// A last wire, `pclink_cs`, is high while a PC-Link message is being sent, as withMessageMarks
// finds the messages in the writes.
void writeVcd(std::ostream& out, std::span<const port::PortWrite> writes, const VcdLayout& layout);

// The same written as the writes come, for a recording of a whole run: memory stays bounded
// however long it runs. Up to `lookahead` writes are held back to find the first value of each
// register; a register first written after that starts at 0 and shows its first write as a
// change. The layout is asked for when the header is written, after the first writes.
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
    std::uint8_t m_dataLevel = 0;
    std::uint8_t m_controlLevel = 0;
    std::uint8_t m_selectLevel = 0;
    bool m_messageStarts = false;  // marked, and waiting for its first write
    std::optional<std::chrono::nanoseconds> m_start;
    long long m_lastStamp = 0;
};

}  // namespace quellar::trace
