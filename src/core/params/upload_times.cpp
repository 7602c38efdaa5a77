#include "core/params/upload_times.h"

#include <algorithm>
#include <cstdint>

namespace quellar::params {

namespace {

// The values keep within what a byte holds; clamping only guards the cast.
std::uint8_t byteOf(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

std::array<board::UploadValues::AxisTimes, kAxisCount> uploadTimes(
    std::span<const int, kValueCount> values) {
    std::array<board::UploadValues::AxisTimes, kAxisCount> times{};
    for (const Axis axis : board::kAxes) {
        const auto value = [&](Kind kind) {
            return byteOf(values[static_cast<std::size_t>(valueIndex(kind, axis))]);
        };
        times[static_cast<std::size_t>(axis)] = {.tf = value(Kind::TF),
                                                 .t1 = value(Kind::T1),
                                                 .t2 = value(Kind::T2),
                                                 .t3 = value(Kind::T3)};
    }
    return times;
}

}  // namespace quellar::params
