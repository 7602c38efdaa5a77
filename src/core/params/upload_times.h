#pragma once

// The drive parameters as the upload carries them: by axis, from the twelve values by index.

#include <array>
#include <span>

#include "core/board/messages.h"
#include "core/params/axis.h"

namespace quellar::params {

// The timing values of each axis from the twelve values by value index (3 x kind + axis), as the
// spin buttons or a setup file hold them; every value is already within 1..255.
std::array<board::UploadValues::AxisTimes, kAxisCount> uploadTimes(
    std::span<const int, kValueCount> values);

}  // namespace quellar::params
