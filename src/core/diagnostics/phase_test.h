#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/board/messages.h"

namespace quellar::diagnostics {

// One option button `L(k)` of the phase test: a terminal of a motor connector on the board.
struct PhaseOption {
    board::Axis axis;
    std::string_view caption;
    // What selecting the option energises; none for the "+" terminals, which only show where
    // the common terminals sit and cannot be selected.
    std::optional<board::Coil> coil;
};

inline constexpr std::size_t phaseOptionCount = 21;

// `L(0)`..`L(20)`: X at 0..6, Y at 7..13, Z at 14..20, in the order of the board's connectors.
std::span<const PhaseOption, phaseOptionCount> phaseOptions();

// The "Ki" option of an axis: `L(6)`, `L(7)`, `L(14)`.
std::size_t offOption(board::Axis axis);

// Selecting an option first switches the axis off, then energises the chosen terminal (so "Ki"
// sends the off command twice). Nothing for a "+" option or an index outside 0..20.
using PhaseSelection = std::array<std::uint8_t, 6>;
std::optional<PhaseSelection> phaseSelectionBytes(std::size_t option);

// Where `Leptet` moves the selection of the option's axis: along L1 -> L2 -> L3 -> L4 -> L1,
// and from "Ki" to L1. Nothing for a "+" option or an index outside 0..20.
std::optional<std::size_t> nextPhaseOption(std::size_t current);

}  // namespace quellar::diagnostics
