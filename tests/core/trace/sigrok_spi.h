// sigrok-cli's SPI decoder run over a VCD file, for the tests that read a trace with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quellar::trace::testing {

// The sigrok-cli on PATH, found as a shell would; none where it is not installed.
std::optional<std::filesystem::path> sigrokCli();

// On CI (CI set) the install script has brought sigrok-cli, so a test may not skip without it.
bool sigrokRequired();

// The link's wires for the decoder: clock, data and, where wanted, the active-high select.
struct SpiWires {
    std::string clock;
    std::string data;
    std::optional<std::string> select;
};

// The bytes that the decoder reads off the data wire, least significant bit first, or none with
// a test failure when its output is not one byte a line.
std::optional<std::vector<std::uint8_t>> sigrokSpiBytes(const std::filesystem::path& sigrok,
                                                        const std::filesystem::path& vcd,
                                                        const SpiWires& wires);

}  // namespace quellar::trace::testing
