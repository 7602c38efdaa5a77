#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/board/axis.h"

namespace quellar::board {

// The two kinds of message the board understands over PC-Link.

// The motor phase terminals L1..L4 of an axis, and all of its phases off ("Ki").
enum class Coil { L1, L2, L3, L4, Off };

std::uint8_t axisCode(Axis axis);   // X 99, Y 110, Z 120
std::uint8_t coilValue(Coil coil);  // 1, 2, 4, 8 for L1..L4, 16 for off
std::optional<Axis> axisFromCode(std::uint8_t code);
std::optional<Coil> coilFromValue(std::uint8_t value);

// Energises one terminal of one axis, or switches the axis off: axis code, 0x00, coil value.
using CoilCommand = std::array<std::uint8_t, 3>;
CoilCommand coilCommand(Axis axis, Coil coil);

// What the board gets when the program ends: X, Y and Z switched off, in this order.
std::array<std::uint8_t, 9> shutdownCommands();

// What the setup upload carries: the drive parameters of the three axes and the figures of the
// special function and the motor tuning.
struct UploadValues {
    // One axis's timing values, each counted in periods of the firmware's PWM time base.
    struct AxisTimes {
        std::uint8_t tf = 0;  // half-step time
        std::uint8_t t1 = 0;  // maximum current rise time
        std::uint8_t t2 = 0;  // hold-branch pause
        std::uint8_t t3 = 0;  // hold-branch excitation
    };
    std::array<AxisTimes, kAxisCount> axes{};  // X, Y, Z
    std::uint8_t specialFunction = 0;          // the special function by its list index
    std::uint16_t pathSteps = 1;               // the tuning path's length in steps
    std::uint8_t tolerance = 0;                // the tuning tolerance
    std::array<bool, kAxisCount> fullStep{};   // X, Y, Z driven in full steps, not half steps
};

inline constexpr std::uint8_t kUploadStart = 0x55;
inline constexpr std::uint8_t kUploadEnd = 0xFF;
inline constexpr std::size_t kUploadLength = 20;

// The upload: 0x55, 0x00, per axis T1, TF, T2, T3, the special function, the path steps high
// byte first, the tolerance, the full-step flags (bit 0 X, bit 1 Y, bit 2 Z) and 0xFF.
std::array<std::uint8_t, kUploadLength> uploadStream(const UploadValues& values);

// Where the progress bar `Bar` (0..100) stands once the upload byte at `index` (0-based) has
// gone out; most bytes leave it where it is.
std::optional<int> barAfterByte(std::size_t index);

}  // namespace quellar::board
