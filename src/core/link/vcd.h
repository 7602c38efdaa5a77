#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "link/pin_map.h"
#include "link/port_write.h"

namespace quellar::link {

// Which port registers a trace shows and how their bits are named.
struct VcdLayout {
    std::uint32_t dataAddress;
    std::uint32_t controlAddress;
    BoardRevision revision;
};

// Writes the writes to the data and the control register as a Value Change Dump for logic
// analyser software: one 1-bit wire per data bit and per control bit 0..3, named after the
// board's signals, time in microseconds from the first write. Each register starts at the value
// of its first write (0 if never written), since its level before the recording is unknown.
// A change less than 1 us after the previous one is moved to 1 us after it, so that the short
// pulses of the step generator stay visible at this resolution.
void writeVcd(std::ostream& out, std::span<const PortWrite> writes, const VcdLayout& layout);

}  // namespace quellar::link
