#pragma once

#include <optional>

#include "core/board/axis.h"

// How the twelve timing values of the drive parameter set are addressed. The window's value
// boxes, its spin buttons, the setup file and the upload all use the same index
// i = 3 x kind + axis.
namespace quellar::params {

using board::Axis;
using board::kAxisCount;

// TF: half-step time, T1: maximum current rise time, T2: hold-branch pause, T3: hold-branch
// excitation; all counted in periods of the firmware's PWM time base.
enum class Kind { TF = 0, T1 = 1, T2 = 2, T3 = 3 };

inline constexpr int kValueCount = 12;

// Every value travels to the board as one unsigned byte, and 0 would stop the PWM.
inline constexpr int kMinValue = 1;
inline constexpr int kMaxValue = 255;

constexpr int valueIndex(Kind kind, Axis axis) {
    return 3 * static_cast<int>(kind) + static_cast<int>(axis);
}

constexpr Kind kindOf(int index) {
    return static_cast<Kind>(index / 3);
}

constexpr Axis axisOf(int index) {
    return static_cast<Axis>(index % 3);
}

// The value every axis starts with.
constexpr int designValue(Kind kind) {
    switch (kind) {
        case Kind::TF:
            return 91;
        case Kind::T1:
            return 244;
        case Kind::T2:
        case Kind::T3:
            return 24;
    }
    return kMinValue;
}

// T2 and T3 of one axis are each other's partner in the hold-branch coupling; TF and T1 have
// no partner.
constexpr std::optional<int> partnerIndex(int index) {
    if (index >= valueIndex(Kind::T2, Axis::X) && index <= valueIndex(Kind::T2, Axis::Z)) {
        return index + 3;
    }
    if (index >= valueIndex(Kind::T3, Axis::X) && index <= valueIndex(Kind::T3, Axis::Z)) {
        return index - 3;
    }
    return std::nullopt;
}

}  // namespace quellar::params
