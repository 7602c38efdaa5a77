/*
 * Checks which jog flag a button number and the invert setting select, and how a set of flags
 * yields one jog at a time by priority.
 */
#include "core/diagnostics/jog_flags.h"

#include <gtest/gtest.h>

namespace quellar::diagnostics {
namespace {

struct MozgCase {
    std::size_t mozg;
    // Buttons come in pairs, one pair per axis, so inverting button 0 gives what button 1 gives
    // uninverted.
    JogFlag notInverted;
    JogFlag inverted;
};

void PrintTo(const MozgCase& c, std::ostream* out) {
    *out << "jog button " << c.mozg;
}

class JogFlagForTest : public testing::TestWithParam<MozgCase> {};

TEST_P(JogFlagForTest, InvertSwapsTheDirectionOfTheAxis) {
    const MozgCase& c = GetParam();
    EXPECT_EQ(jogFlagFor(c.mozg, false), c.notInverted);
    EXPECT_EQ(jogFlagFor(c.mozg, true), c.inverted);
}

INSTANTIATE_TEST_SUITE_P(Buttons, JogFlagForTest,
                         testing::Values(MozgCase{0, JogFlag::XWithDir, JogFlag::X},
                                         MozgCase{1, JogFlag::X, JogFlag::XWithDir},
                                         MozgCase{2, JogFlag::YWithDir, JogFlag::Y},
                                         MozgCase{3, JogFlag::Y, JogFlag::YWithDir},
                                         MozgCase{4, JogFlag::ZWithDir, JogFlag::Z},
                                         MozgCase{5, JogFlag::Z, JogFlag::ZWithDir}));

TEST(JogFlagFor, NoFlagForAButtonThatDoesNotExist) {
    // Buttons run from 0 to 5, and a caller must check the result before dereferencing it.
    EXPECT_EQ(jogFlagFor(6, false), std::nullopt);
}

TEST(JogFlags, FirstFollowsThePriorityOrder) {
    JogFlags flags;
    EXPECT_EQ(flags.first(), std::nullopt);
    flags.set(JogFlag::Z);
    // Z was set first, yet Y is returned: priority decides, not the order of the calls.
    flags.set(JogFlag::Y);
    EXPECT_EQ(flags.first(), JogFlag::Y);
    flags.set(JogFlag::XWithDir);
    EXPECT_EQ(flags.first(), JogFlag::XWithDir);
}

TEST(JogFlags, ClearAllEndsEveryJog) {
    JogFlags flags;
    // The cast reaches each flag only while their values run from 0 to jogFlagCount - 1 without
    // gaps.
    for (std::size_t i = 0; i < jogFlagCount; ++i) {
        flags.set(static_cast<JogFlag>(i));
    }
    flags.clearAll();
    EXPECT_EQ(flags.first(), std::nullopt);
}

}  // namespace
}  // namespace quellar::diagnostics
