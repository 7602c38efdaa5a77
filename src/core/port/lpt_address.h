#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quellar::port {

// The items of the `LPT` list in its order: the three standard printer-port bases. The kernel's
// further ports follow them.
inline constexpr std::array<std::string_view, 3> kStandardLptItems{"&H378", "&H278", "&H3BC"};

// Whether `base` is one of the three standard printer-port bases.
bool isStandardLptBase(std::uint32_t base);

// The data-register address of an `LPT` list item such as "&H378": the numeric value of the
// text, rounded to a whole number. An empty text (no item selected) or one that gives no address
// in the x86 I/O space (1..0xFFFF) gives none, so no port access can land on address 0.
std::optional<std::uint32_t> lptBase(std::string_view itemText);

// The control register sits at base + 2 for the three standard printer-port bases (0x278,
// 0x378, 0x3BC) and for every further base the kernel reports a port at (`kernelBases`, e.g. a
// PCIe card at 0xD010). Any other base leaves the control address as it was: none.
std::optional<std::uint32_t> lptControl(std::uint32_t base,
                                        std::span<const std::uint32_t> kernelBases = {});

}  // namespace quellar::port
