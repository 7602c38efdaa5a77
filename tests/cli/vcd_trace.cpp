#include "vcd_trace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace quellar::cli::testing {

namespace {

constexpr std::size_t kDataWires = 8;

}  // namespace

VcdTrace readVcd(const std::filesystem::path& file, std::uint32_t dataAddress) {
    VcdTrace trace;
    std::ifstream in(file);
    std::map<char, std::size_t> wireOf;
    std::uint8_t data = 0;
    std::optional<long long> stamp;
    bool dataChanged = false;  // in the current time stamp; a stamp of the other wires alone is
                               // no write to the data register
    auto flush = [&] {
        if (stamp && dataChanged) {
            trace.dataWrites.push_back({dataAddress, data, std::chrono::microseconds(*stamp)});
        }
        dataChanged = false;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("$comment ")) {
            trace.comment = line.substr(9, line.rfind(" $end") - 9);
        } else if (line.starts_with("$var wire 1 ")) {
            std::istringstream fields(line.substr(12));
            char id = 0;
            std::string name;
            fields >> id >> name;
            wireOf[id] = trace.wires.size();
            trace.wires.push_back(name);
        } else if (line.starts_with('#')) {
            flush();
            stamp = std::stoll(line.substr(1));
        } else if (line.size() == 2 && (line[0] == '0' || line[0] == '1')) {
            const auto wire = wireOf.find(line[1]);
            if (wire == wireOf.end()) {
                ADD_FAILURE() << "a change of an undeclared wire: " << line;
            } else if (wire->second < kDataWires) {
                dataChanged = true;
                const auto mask = static_cast<std::uint8_t>(1U << wire->second);
                data = line[0] == '1' ? static_cast<std::uint8_t>(data | mask)
                                      : static_cast<std::uint8_t>(data & ~mask);
            }
        }
    }
    flush();
    return trace;
}

}  // namespace quellar::cli::testing
