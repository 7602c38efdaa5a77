#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/port/port_write.h"

namespace quellar::cli::testing {

// A Value Change Dump as quellar-cli writes it, turned back into the writes to the data
// register: one write per time stamp, with the levels of the eight data wires.
struct VcdTrace {
    std::string comment;  // the text of $comment
    std::vector<std::string>
        wires;  // names in the order of their $var lines: D0..D7, C0..C3, pclink_cs
    std::vector<port::PortWrite> dataWrites;
};

// Nothing in `dataWrites` when the file is missing; a line that does not fit fails the test.
VcdTrace readVcd(const std::filesystem::path& file, std::uint32_t dataAddress);

}  // namespace quellar::cli::testing
