/*
 * Runs holdStep on a table of single clicks and compares the whole PartnerStep it returns. A click
 * moves one of two coupled values, and the partner moves the other way so that their sum, the hold
 * period, stays the same. The rows cover the normal step, both ends of the range 1 to 255, and
 * texts that disagree with the spin values.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/params/coupling.h"

namespace quellar::params {
namespace {

struct CouplingCase {
    // Becomes part of the test name, so it must be unique in the table and made of ASCII letters
    // and digits.
    std::string name;
    StepDirection direction;
    double holdPeriod;
    int clickedValue;
    std::string partnerText;
    std::string clickedText;
    PartnerStep expected;
};

void PrintTo(const CouplingCase& c, std::ostream* os) {
    *os << c.name;
}

class HoldStep : public testing::TestWithParam<CouplingCase> {};

TEST_P(HoldStep, MovesThePartnerTheOppositeWay) {
    const CouplingCase& c = GetParam();
    const PartnerStep step =
        holdStep(c.direction, c.holdPeriod, c.clickedValue, c.partnerText, c.clickedText);
    EXPECT_EQ(step.movePartner, c.expected.movePartner);
    EXPECT_EQ(step.partnerText, c.expected.partnerText);
    EXPECT_EQ(step.partnerValue, c.expected.partnerValue);
    EXPECT_EQ(step.beepPartner, c.expected.beepPartner);
    EXPECT_EQ(step.beepClicked, c.expected.beepClicked);
}

constexpr auto Up = StepDirection::Up;
constexpr auto Down = StepDirection::Down;

// The partner becomes the period minus the clicked value after its step: 48 - (24 + 1) = 23 for
// the first row. Results outside 1 to 255 are held at the limit, as in 300 - (1 - 1) = 300, which
// gives 255. A partner stands at its limit by its text: "1" stays put and beeps, while "1.0" still
// moves.
INSTANTIATE_TEST_SUITE_P(
    Table, HoldStep,
    testing::Values(
        CouplingCase{
            "UpFromTheDesignValues", Up, 48, 24, "24", "24", {true, "23", 23, false, false}},
        CouplingCase{
            "DownFromTheDesignValues", Down, 48, 24, "24", "24", {true, "25", 25, false, false}},
        CouplingCase{"UpOnAPartnerAtOne", Up, 48, 47, "1", "47", {false, "", 0, true, false}},
        CouplingCase{"DownOnOne", Down, 48, 1, "47", "1", {true, "48", 48, false, true}},
        CouplingCase{"UpOn255", Up, 279, 255, "24", "255", {true, "23", 23, false, true}},
        CouplingCase{"DownOnAPartnerAt255", Down, 256, 1, "255", "1", {false, "", 0, true, true}},
        // Texts that differ from the spin values, as a setup file can leave them.
        CouplingCase{"DownOnto256", Down, 256.0, 1, "255.0", "1", {true, "255", 255, false, true}},
        CouplingCase{"DownPast256", Down, 300, 1, "299", "1", {true, "255", 255, false, true}},
        CouplingCase{"UpOntoZero", Up, 2, 1, "1.0", "1", {true, "1", 1, false, false}},
        CouplingCase{"UpBelowZero", Up, 0, 24, "abc", "24", {true, "1", 1, false, false}},
        CouplingCase{"UpOnAFraction", Up, 60.4, 24, "36.4", "24", {true, "35.", 35, false, false}}),
    [](const testing::TestParamInfo<CouplingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellar::params
