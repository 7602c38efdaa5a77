/*
 * Turns the ticks of the direct-output check boxes into one byte for each register and formats
 * register addresses for their labels, keeping no state between calls.
 */
#include "core/diagnostics/bit_output.h"

#include <cstdio>

namespace quellar::diagnostics {

namespace {

constexpr std::size_t kSpindleCheck = 8;

}  // namespace

std::uint8_t directDataByte(const BitChecks& checks) {
    std::uint8_t data = 0;
    for (std::size_t bit = 0; bit < 8; ++bit) {
        if (checks[bit]) {
            data = static_cast<std::uint8_t>(data | board::bitMask(static_cast<std::uint8_t>(bit)));
        }
    }
    return data;
}

std::uint8_t directControlByte(const BitChecks& checks, const board::PinMap& pins) {
    return checks[kSpindleCheck] ? board::bitMask(pins.Spindle) : 0;
}

std::string addressLabel(std::uint32_t address) {
    // A 32-bit address has at most eight hexadecimal digits, so the digits and the terminator fit;
    // address 0 gives "H0".
    std::array<char, 16> digits{};
    std::snprintf(digits.data(), digits.size(), "%X", static_cast<unsigned>(address));
    return "H" + std::string(digits.data());
}

}  // namespace quellar::diagnostics
