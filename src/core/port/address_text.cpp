/*
 * Turns an I/O address into upper-case hexadecimal text without leading zeros, behind a prefix
 * that depends on where the text is shown.
 */
#include "core/port/address_text.h"

#include <array>
#include <cctype>
#include <charconv>

namespace quellar::port {

namespace {

std::string upperHex(std::uint32_t value) {
    // Eight digits hold the largest 32-bit value, so to_chars cannot run out of room.
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    std::string text(digits.data(), end);
    for (char& digit : text) {
        digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
    }
    return text;
}

}  // namespace

std::string hexAddress(std::uint32_t address) {
    return "0x" + upperHex(address);
}

std::string lptItemText(std::uint32_t address) {
    return "&H" + upperHex(address);
}

}  // namespace quellar::port
