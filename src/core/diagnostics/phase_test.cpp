/*
 * Holds the table of phase-test options and answers every question about an option from it.
 * Selecting one yields the bytes to send, and stepping on looks up the row with the same axis and
 * the next coil. Options are identified by their row number throughout, so the order of the rows
 * is part of the interface.
 */
#include "core/diagnostics/phase_test.h"

#include "core/i18n/language.h"

namespace quellar::diagnostics {

namespace {

using board::Axis;
using board::Coil;

// X lists its coils upwards with the off row last, while Y and Z start with the off row and list
// theirs downwards. Within an axis each coil, Off included, occurs once, so a search by axis and
// coil has one answer.
constexpr std::array<PhaseOption, phaseOptionCount> kOptions{{
    {Axis::X, "L1 (CON17)", Coil::L1},
    {Axis::X, "+   (CON18)", std::nullopt},
    {Axis::X, "L2 (CON19)", Coil::L2},
    {Axis::X, "L3 (CON20)", Coil::L3},
    {Axis::X, "+   (CON21)", std::nullopt},
    {Axis::X, "L4 (CON22)", Coil::L4},
    {Axis::X, QUELLAR_TRANSLATE_NOOP("Quellar", " Ki"), Coil::Off},
    {Axis::Y, QUELLAR_TRANSLATE_NOOP("Quellar", "Ki"), Coil::Off},
    {Axis::Y, "L4 (CON28)", Coil::L4},
    {Axis::Y, "+   (CON27)", std::nullopt},
    {Axis::Y, "L3 (CON26)", Coil::L3},
    {Axis::Y, "L2 (CON25)", Coil::L2},
    {Axis::Y, "+   (CON24)", std::nullopt},
    {Axis::Y, "L1 (CON23)", Coil::L1},
    {Axis::Z, QUELLAR_TRANSLATE_NOOP("Quellar", "Ki"), Coil::Off},
    {Axis::Z, "L4 (CON34)", Coil::L4},
    {Axis::Z, "+   (CON33)", std::nullopt},
    {Axis::Z, "L3 (CON32)", Coil::L3},
    {Axis::Z, "L2 (CON31)", Coil::L2},
    {Axis::Z, "+   (CON30)", std::nullopt},
    {Axis::Z, "L1 (CON29)", Coil::L1},
}};

Coil nextInCycle(Coil coil) {
    switch (coil) {
        case Coil::L1:
            return Coil::L2;
        case Coil::L2:
            return Coil::L3;
        case Coil::L3:
            return Coil::L4;
        // L4 closes the cycle and Off enters it, so both leave the switch for L1.
        case Coil::L4:
        case Coil::Off:
            break;
    }
    return Coil::L1;
}

std::optional<std::size_t> findOption(Axis axis, Coil coil) {
    for (std::size_t k = 0; k < phaseOptionCount; ++k) {
        // An empty coil never equals a given one, so the "+" rows are passed over.
        if (kOptions[k].axis == axis && kOptions[k].coil == coil) {
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace

std::span<const PhaseOption, phaseOptionCount> phaseOptions() {
    return kOptions;
}

std::size_t offOption(Axis axis) {
    // These are the row numbers of the Coil::Off entries in kOptions, indexed by axis; moving
    // those rows means changing these numbers too.
    constexpr std::array<std::size_t, 3> kOffOptions{6, 7, 14};
    return kOffOptions[static_cast<std::size_t>(axis)];
}

std::optional<PhaseSelection> phaseSelectionBytes(std::size_t option) {
    // The range test has to come first, because it guards the table access after it.
    if (option >= phaseOptionCount || !kOptions[option].coil) {
        return std::nullopt;
    }
    const Axis axis = kOptions[option].axis;
    const board::CoilCommand off = board::coilCommand(axis, Coil::Off);
    const board::CoilCommand chosen = board::coilCommand(axis, *kOptions[option].coil);
    return PhaseSelection{off[0], off[1], off[2], chosen[0], chosen[1], chosen[2]};
}

std::optional<std::size_t> nextPhaseOption(std::size_t current) {
    if (current >= phaseOptionCount || !kOptions[current].coil) {
        return std::nullopt;
    }
    // From option 10 (Y, L3) the next coil is L4, found at option 8; from there L1 is at option
    // 13.
    return findOption(kOptions[current].axis, nextInCycle(*kOptions[current].coil));
}

}  // namespace quellar::diagnostics
