/*
 * Turns the text of a port list item into an I/O address and gives the matching control register
 * address, each as an optional that is empty when the input yields no usable port.
 */
#include "core/port/lpt_address.h"

#include <algorithm>
#include <array>

#include "core/numtext/numtext.h"

namespace quellar::port {

namespace {

constexpr std::array<std::uint32_t, 3> kStandardBases{0x278, 0x378, 0x3BC};
constexpr double kHighestIoAddress = 0xFFFF;

}  // namespace

bool isStandardLptBase(std::uint32_t base) {
    return std::ranges::find(kStandardBases, base) != kStandardBases.end();
}

std::optional<std::uint32_t> lptBase(std::string_view itemText) {
    const double base = numtext::wholeNumber(numtext::numericValue(itemText));
    // The negated form also refuses NaN, which fails both comparisons. It must precede the cast,
    // which is undefined for a double outside the integer's range.
    if (!(base >= 1 && base <= kHighestIoAddress)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(base);
}

std::optional<std::uint32_t> lptControl(std::uint32_t base,
                                        std::span<const std::uint32_t> kernelBases) {
    const bool known =
        isStandardLptBase(base) || std::ranges::find(kernelBases, base) != kernelBases.end();
    if (!known) {
        return std::nullopt;
    }
    return base + 2;
}

}  // namespace quellar::port
