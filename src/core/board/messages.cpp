#include "core/board/messages.h"

#include <utility>

#include "core/board/pin_map.h"

namespace quellar::board {

namespace {

constexpr std::array<std::uint8_t, 3> kAxisCodes{99, 110, 120};
constexpr std::array<std::uint8_t, 5> kCoilValues{1, 2, 4, 8, 16};

constexpr std::array<std::pair<std::size_t, int>, 8> kBarSteps{{
    {2, 10},
    {4, 25},
    {6, 35},
    {8, 50},
    {11, 62},
    {13, 75},
    {15, 85},
    {19, 100},
}};

}  // namespace

std::uint8_t axisCode(Axis axis) {
    return kAxisCodes[static_cast<std::size_t>(axis)];
}

std::uint8_t coilValue(Coil coil) {
    return kCoilValues[static_cast<std::size_t>(coil)];
}

std::optional<Axis> axisFromCode(std::uint8_t code) {
    for (std::size_t i = 0; i < kAxisCodes.size(); ++i) {
        if (kAxisCodes[i] == code) {
            return static_cast<Axis>(i);
        }
    }
    return std::nullopt;
}

std::optional<Coil> coilFromValue(std::uint8_t value) {
    for (std::size_t i = 0; i < kCoilValues.size(); ++i) {
        if (kCoilValues[i] == value) {
            return static_cast<Coil>(i);
        }
    }
    return std::nullopt;
}

CoilCommand coilCommand(Axis axis, Coil coil) {
    return {axisCode(axis), 0x00, coilValue(coil)};
}

std::array<std::uint8_t, 9> shutdownCommands() {
    std::array<std::uint8_t, 9> bytes{};
    std::size_t n = 0;
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        for (std::uint8_t byte : coilCommand(axis, Coil::Off)) {
            bytes[n++] = byte;
        }
    }
    return bytes;
}

std::array<std::uint8_t, kUploadLength> uploadStream(const UploadValues& values) {
    std::array<std::uint8_t, kUploadLength> bytes{};
    std::size_t n = 0;
    bytes[n++] = kUploadStart;
    bytes[n++] = 0x00;
    // The board reads each axis's values in the order T1, TF, T2, T3.
    for (const UploadValues::AxisTimes& times : values.axes) {
        for (const std::uint8_t value : {times.t1, times.tf, times.t2, times.t3}) {
            bytes[n++] = value;
        }
    }
    bytes[n++] = values.specialFunction;
    bytes[n++] = static_cast<std::uint8_t>(values.pathSteps / 256);
    bytes[n++] = static_cast<std::uint8_t>(values.pathSteps % 256);
    bytes[n++] = values.tolerance;
    std::uint8_t flags = 0;
    for (std::size_t axis = 0; axis < values.fullStep.size(); ++axis) {
        if (values.fullStep[axis]) {
            flags = static_cast<std::uint8_t>(flags | bitMask(static_cast<std::uint8_t>(axis)));
        }
    }
    bytes[n++] = flags;
    bytes[n++] = kUploadEnd;
    return bytes;
}

std::optional<int> barAfterByte(std::size_t index) {
    for (const auto& [byte, bar] : kBarSteps) {
        if (byte == index) {
            return bar;
        }
    }
    return std::nullopt;
}

}  // namespace quellar::board
