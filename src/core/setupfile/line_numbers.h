#pragma once

#include <cstddef>

// Where each value stands in a setup file, lines counted from 0. Lines 0 to 11 hold the twelve
// drive parameters in index order.
namespace quellar::setupfile::line {

inline constexpr std::size_t kFunction = 12;
inline constexpr std::size_t kUt = 13;
inline constexpr std::size_t kTures = 14;
inline constexpr std::size_t kVerz = 15;
inline constexpr std::size_t kFirstFirmware = 16;
inline constexpr std::size_t kFirstFullStep = 19;

}  // namespace quellar::setupfile::line
