#pragma once

// The board's three axes, one type for the parameters, the messages and the pulses alike.

#include <array>

namespace quellar::board {

// The order is the board's: the parameter index, the upload and the pin map all count X, Y, Z.
enum class Axis { X = 0, Y = 1, Z = 2 };

inline constexpr int kAxisCount = 3;
inline constexpr std::array<Axis, kAxisCount> kAxes{Axis::X, Axis::Y, Axis::Z};

}  // namespace quellar::board
