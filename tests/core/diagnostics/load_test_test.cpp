/*
 * Checks a load test that climbs one level per accepted step, going through the three axes on one
 * coil before moving to the next coil. Each accepted step returns the command to send together
 * with the values to display. Two permissions gate the upper levels; a refused step returns
 * nothing and leaves the level as it was. stop() returns the off commands and sets the level back
 * to 0.
 */
#include "core/diagnostics/load_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace quellar::diagnostics {
namespace {

struct LevelRow {
    // The level's share of the twelve levels in percent, rounded: level 5 is 41.67 and gives 42.
    int ledValue;
    board::CoilCommand command;
    Rgb colour;
    // The load is cut, not rounded: level 4 is 66.666 and reads 66.66. Above 100 % one decimal is
    // kept. The leading space is part of the text.
    const char* text;
};

const std::vector<LevelRow> kLevels{
    {8, {99, 0, 1}, loadGreen, " 16.66%"},   {17, {110, 0, 1}, loadGreen, " 33.33%"},
    {25, {120, 0, 1}, loadGreen, " 50%"},    {33, {99, 0, 2}, loadGreen, " 66.66%"},
    {42, {110, 0, 2}, loadGreen, " 83.33%"}, {50, {120, 0, 2}, loadGreen, " 100%"},
    {58, {99, 0, 4}, loadYellow, " 116.6%"}, {67, {110, 0, 4}, loadYellow, " 133.3%"},
    {75, {120, 0, 4}, loadYellow, " 150%"},  {83, {99, 0, 8}, loadRed, " 166.6%"},
    {92, {110, 0, 8}, loadRed, " 183.3%"},   {100, {120, 0, 8}, loadRed, " 200%"},
};

TEST(LoadTest, EachLevelShowsAndSendsItsRow) {
    LoadTest test;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        const auto step = test.step(true, true);
        ASSERT_TRUE(step.has_value()) << i;
        const int level = static_cast<int>(i) + 1;
        EXPECT_EQ(step->level, level);
        EXPECT_EQ(test.level(), level);
        EXPECT_EQ(step->ledValue, kLevels[i].ledValue) << level;
        EXPECT_EQ(step->command, kLevels[i].command) << level;
        EXPECT_EQ(step->colour, kLevels[i].colour) << level;
        EXPECT_EQ(step->text, kLevels[i].text) << level;
        // The warning starts at level 8, one later than the change to yellow at level 7.
        EXPECT_EQ(step->warning, level >= 8) << level;
    }
}

struct GateCase {
    bool tulH;
    bool teh200;
    // The number of steps accepted before the first refusal: 6 is 100 %, 9 is 150 %.
    int highestLevel;
};

void PrintTo(const GateCase& c, std::ostream* out) {
    *out << "Tulh " << (c.tulH ? "on" : "off") << ", Teh200 " << (c.teh200 ? "on" : "off");
}

class LoadGateTest : public testing::TestWithParam<GateCase> {};

TEST_P(LoadGateTest, RefusesTheStepPastThePermittedLevel) {
    const GateCase& c = GetParam();
    LoadTest test;
    for (int level = 1; level <= c.highestLevel; ++level) {
        ASSERT_TRUE(test.step(c.tulH, c.teh200).has_value()) << level;
    }
    EXPECT_EQ(test.step(c.tulH, c.teh200), std::nullopt);
    EXPECT_EQ(test.level(), c.highestLevel);
}

// `Teh200` alone permits nothing past 100 %: the `TulH` gate comes first.
INSTANTIATE_TEST_SUITE_P(Boxes, LoadGateTest,
                         testing::Values(GateCase{false, false, 6}, GateCase{true, false, 9},
                                         GateCase{false, true, 6}));

TEST(LoadTest, AtTheTopFurtherStepsRepeatTheLastPhase) {
    LoadTest test;
    for (int level = 1; level <= maxLoadLevel; ++level) {
        ASSERT_TRUE(test.step(true, true).has_value());
    }
    // The level stays at 12, but a command still comes back, so a caller sends the last phase
    // again.
    for (int extra = 0; extra < 2; ++extra) {
        const auto step = test.step(true, true);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->level, 12);
        EXPECT_EQ(step->command, (board::CoilCommand{120, 0, 8}));
        EXPECT_EQ(step->text, " 200%");
        EXPECT_EQ(step->colour, loadRed);
    }
}

TEST(LoadTest, UntickingAPermissionOnlyGatesTheNextStep) {
    LoadTest test;
    for (int level = 1; level <= 8; ++level) {
        ASSERT_TRUE(test.step(true, true).has_value());
    }
    // Without TulH the limit is 6, yet the level stays at 8: a refusal does not step back.
    EXPECT_EQ(test.step(false, true), std::nullopt);
    EXPECT_EQ(test.level(), 8);
}

TEST(LoadTest, StopSwitchesAllAxesOffAndStartsAgainFromOne) {
    LoadTest test;
    for (int level = 1; level <= 7; ++level) {
        ASSERT_TRUE(test.step(true, false).has_value());
    }
    // One three-byte command per axis, each ending in 16, the off value.
    EXPECT_EQ(test.stop(), (std::array<std::uint8_t, 9>{99, 0, 16, 110, 0, 16, 120, 0, 16}));
    EXPECT_EQ(test.level(), 0);
    // This step passes with both permissions off only because stop() reset the level; from 7 it
    // would be refused.
    const auto step = test.step(false, false);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->level, 1);
}

}  // namespace
}  // namespace quellar::diagnostics
