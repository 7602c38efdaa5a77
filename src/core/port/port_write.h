#pragma once

#include <chrono>
#include <cstdint>

namespace quellar::port {

// One byte written to the port, with the monotonic time at which the write had returned, i.e.
// when the new level stood on the pins.
struct PortWrite {
    std::uint32_t address;
    std::uint8_t value;
    std::chrono::nanoseconds time;

    bool operator==(const PortWrite&) const = default;
};

}  // namespace quellar::port
