#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/board/pin_map.h"

namespace quellar::diagnostics {

// The ticks of the check boxes `Bitcim(0)`..`Bitcim(8)`: eight data-register bits and the
// spindle relay bit of the control register.
using BitChecks = std::array<bool, 9>;

// Bit i of the data register is 1 when `Bitcim(i)` is ticked.
std::uint8_t directDataByte(const BitChecks& checks);

// Only the relay bit can be ticked; every other control-register bit is written as 0.
std::uint8_t directControlByte(const BitChecks& checks, const board::PinMap& pins);

// A register address as the labels `Cim1` and `Cim2` show it: "H" and upper-case hexadecimal
// digits without leading zeros ("H378", "H37A").
std::string addressLabel(std::uint32_t address);

}  // namespace quellar::diagnostics
