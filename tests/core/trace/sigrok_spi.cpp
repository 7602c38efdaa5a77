/*
 * Runs sigrok-cli as a child process over a VCD file and turns the text it prints into bytes. A
 * caller first looks the program up on PATH, then passes the path found to the decoding call,
 * which builds one shell command from it. Any line of output in another form becomes a test
 * failure.
 */
#include "sigrok_spi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace quellar::trace::testing {

namespace {

// The exit status is dropped, so callers judge by the text alone; a pipe that fails to open gives
// an empty string.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    return output;
}

}  // namespace

std::optional<std::filesystem::path> sigrokCli() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "sigrok-cli";
        // With an error code the check returns false for a missing directory where it could
        // otherwise throw.
        std::error_code error;
        if (!dir.empty() && std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool sigrokRequired() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

std::optional<std::vector<std::uint8_t>> sigrokSpiBytes(const std::filesystem::path& sigrok,
                                                        const std::filesystem::path& vcd,
                                                        const SpiWires& wires) {
    std::string decoder = "spi:clk=" + wires.clock + ":mosi=" + wires.data + ":bitorder=lsb-first";
    if (wires.select) {
        decoder += ":cs=" + *wires.select + ":cs_polarity=active-high";
    }
    // Error output joins the normal output, so a complaint from the program fails the prefix check
    // below and is shown in the failure.
    const std::string output = run(sigrok.string() + " -I vcd -i '" + vcd.string() + "' -P " +
                                   decoder + " -A spi=mosi-data 2>&1");
    std::vector<std::uint8_t> bytes;
    std::istringstream lines(output);
    std::string line;
    const std::string prefix = "spi-1: ";
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) != 0) {
            ADD_FAILURE() << "sigrok-cli said: " << output;
            return std::nullopt;
        }
        // "spi-1: 42" leaves "42", read as hexadecimal 0x42.
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoul(line.substr(prefix.size()), nullptr, 16)));
    }
    return bytes;
}

}  // namespace quellar::trace::testing
