#pragma once

#include <cstdint>
#include <optional>

#include "core/port/port_faults.h"

namespace quellar::port {

// One byte in or out at an x86 I/O address: the only two operations the board's port needs.
// The data register sits at the base address, the control register at base + 2.
class Port {
  public:
    virtual ~Port() = default;
    virtual std::uint8_t read(std::uint32_t address) = 0;
    // Takes effect on the pins before it returns; repeated writes of one byte are never merged.
    virtual void write(std::uint32_t address, std::uint8_t value) = 0;
    // A failure of the reads and writes so far that has not been handed out yet, for the
    // operator; each failure comes out once. Call until empty. Ports that cannot fail have none.
    virtual std::optional<PortFailure> takeFailure() { return std::nullopt; }
    // Whether a write to `address` reaches a register. A hardware port answers at its data and
    // control registers only; the simulated ones answer everywhere.
    virtual bool answersAt(std::uint32_t address) const {
        (void)address;
        return true;
    }
};

}  // namespace quellar::port
