#pragma once

#include <cstdint>
#include <vector>

namespace quellar::testing {

// The upload of the set the window starts with, which is also the setup file it saves right
// after start-up: 0x55, 0x00, T1, TF, T2, T3 of X, Y and Z, the special function, the path
// steps (1000), the tolerance, the full-step flags and 0xFF.
inline const std::vector<std::uint8_t> kStartUpUpload{
    0x55, 0x00, 244, 91, 24, 24, 244, 91, 24, 24, 244, 91, 24, 24, 0, 0x03, 0xE8, 1, 0, 0xFF};

}  // namespace quellar::testing
