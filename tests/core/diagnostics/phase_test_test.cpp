/*
 * Checks the table of phase options, seven to an axis, that links captions to coils. Selecting an
 * option yields two commands for its axis, first off and then the chosen coil. The other tests
 * cover options that cannot be selected, the off option of each axis, and the successor of each
 * option in the phase cycle.
 */
#include "core/diagnostics/phase_test.h"

#include <gtest/gtest.h>

namespace quellar::diagnostics {
namespace {

using board::Axis;

struct SelectionCase {
    std::size_t option;
    std::string_view caption;
    // Each command is an axis byte, 0 and a coil byte. Option 10 gives 110, 0, 16 and then 110, 0,
    // 4, so the axis is switched off before another coil is energised.
    PhaseSelection bytes;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << "option " << c.option << " (" << c.caption << ")";
}

class PhaseSelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(PhaseSelectionTest, SwitchesOffThenEnergisesTheTerminal) {
    const SelectionCase& c = GetParam();
    EXPECT_EQ(phaseOptions()[c.option].caption, c.caption);
    EXPECT_EQ(phaseSelectionBytes(c.option), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Options, PhaseSelectionTest,
                         testing::Values(SelectionCase{0, "L1 (CON17)", {99, 0, 16, 99, 0, 1}},
                                         SelectionCase{5, "L4 (CON22)", {99, 0, 16, 99, 0, 8}},
                                         SelectionCase{6, " Ki", {99, 0, 16, 99, 0, 16}},
                                         SelectionCase{10, "L3 (CON26)", {110, 0, 16, 110, 0, 4}},
                                         SelectionCase{11, "L2 (CON25)", {110, 0, 16, 110, 0, 2}},
                                         SelectionCase{14, "Ki", {120, 0, 16, 120, 0, 16}},
                                         SelectionCase{20, "L1 (CON29)", {120, 0, 16, 120, 0, 1}}));

TEST(PhaseOptions, PlusTerminalsCannotBeSelected) {
    // Two per axis: 1 and 4, 9 and 12, 16 and 19. They have neither bytes nor a successor.
    for (const std::size_t plus : {1, 4, 9, 12, 16, 19}) {
        EXPECT_TRUE(phaseOptions()[plus].caption.starts_with("+   (CON")) << plus;
        EXPECT_EQ(phaseSelectionBytes(plus), std::nullopt) << plus;
        EXPECT_EQ(nextPhaseOption(plus), std::nullopt) << plus;
    }
    // One past the last index gives no bytes either.
    EXPECT_EQ(phaseSelectionBytes(phaseOptionCount), std::nullopt);
}

TEST(PhaseOptions, EachFrameHoldsSevenOptionsOfItsAxis) {
    for (std::size_t k = 0; k < phaseOptionCount; ++k) {
        // Integer division gives 0 for options 0 to 6, 1 for 7 to 13 and 2 from 14 on, so the axes
        // must be numbered in table order.
        EXPECT_EQ(phaseOptions()[k].axis, static_cast<Axis>(k / 7)) << k;
    }
}

TEST(OffOption, IsTheKiOptionOfTheAxis) {
    // Ki stands last in the X frame but first in the Y and Z frames, so no fixed offset from the
    // start of a frame finds it.
    EXPECT_EQ(offOption(Axis::X), 6u);
    EXPECT_EQ(offOption(Axis::Y), 7u);
    EXPECT_EQ(offOption(Axis::Z), 14u);
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        EXPECT_EQ(phaseOptions()[offOption(axis)].coil, board::Coil::Off);
        EXPECT_EQ(phaseOptions()[offOption(axis)].axis, axis);
    }
}

struct LeptetCase {
    std::size_t from;
    std::size_t to;
};

void PrintTo(const LeptetCase& c, std::ostream* out) {
    *out << "option " << c.from << " to " << c.to;
}

class LeptetTest : public testing::TestWithParam<LeptetCase> {};

// The X cycle runs up the table, 0, 2, 3, 5 and back to 0, skipping the plus terminals. Y and Z
// run down it: 13, 11, 10, 8 and back to 13. From Ki the cycle is entered at L1, so 7 leads to 13.
TEST_P(LeptetTest, MovesAlongThePhaseCycleOfTheAxis) {
    EXPECT_EQ(nextPhaseOption(GetParam().from), GetParam().to);
}

// L1 -> L2 -> L3 -> L4 -> L1 and Ki -> L1, each frame in the order of its connector.
INSTANTIATE_TEST_SUITE_P(Options, LeptetTest,
                         testing::Values(LeptetCase{0, 2}, LeptetCase{2, 3}, LeptetCase{3, 5},
                                         LeptetCase{5, 0}, LeptetCase{6, 0}, LeptetCase{13, 11},
                                         LeptetCase{11, 10}, LeptetCase{10, 8}, LeptetCase{8, 13},
                                         LeptetCase{7, 13}, LeptetCase{20, 18}, LeptetCase{18, 17},
                                         LeptetCase{17, 15}, LeptetCase{15, 20},
                                         LeptetCase{14, 20}));

}  // namespace
}  // namespace quellar::diagnostics
