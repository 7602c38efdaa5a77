#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/port/port_write.h"

namespace quellar::port {

// The record that the port back-end "record:FILE" keeps: one line of text per register write,
// appended as the write happens, so that a process killed in the middle loses nothing. A line
// holds the monotonic time in nanoseconds at which the write had returned, the id of the process
// that wrote it (the window or its watchdog), the address and the value:
//   "12345678901 4242 0x378 0x1F\n"
// The times of all processes on the machine come from one clock, so writes of the window and of
// its watchdog compare directly.

struct RecordedWrite {
    PortWrite write;
    int writer = 0;  // process id

    bool operator==(const RecordedWrite&) const = default;
};

std::string recordLine(const PortWrite& write, int writer);

struct PortRecord {
    std::vector<RecordedWrite> writes;
    // 1-based number of the first line that is no record line; reading stops there. A last
    // line without its line end (a write cut short by the end of the process) counts as bad.
    std::optional<std::size_t> badLine;
};

PortRecord readPortRecord(std::istream& in);

// The writes alone, as the decoder and the VCD writer take them.
std::vector<PortWrite> portWrites(const PortRecord& record);

}  // namespace quellar::port
