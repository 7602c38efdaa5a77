#include "core/diagnostics/tuning_figures.h"

#include <gtest/gtest.h>

#include <functional>

namespace quellar::diagnostics {
namespace {

using Limit = std::function<std::optional<std::string>(std::string_view)>;

// One typed text under one rule; an empty rewritten means that the text stays as typed.
struct LimitCase {
    const char* name;
    Limit rule;
    const char* typed;
    std::optional<std::string> rewritten;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class LimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, RewritesOnlyValuesOutsideTheLimits) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(c.rule(c.typed), c.rewritten) << c.name << " \"" << c.typed << "\"";
}

// Text without a number is replaced by the minimum for Ut but left alone for Spm and Tures.
// "12abc" stays because its leading 12 is within the limits, while "0.5" lies below 1 and becomes
// "1".
INSTANTIATE_TEST_SUITE_P(
    Texts, LimitTest,
    testing::Values(
        LimitCase{"Ut", limitUt, "70000", "65535"}, LimitCase{"Ut", limitUt, "65535", std::nullopt},
        LimitCase{"Ut", limitUt, "0", "1"}, LimitCase{"Ut", limitUt, "abc", "1"},
        LimitCase{"Ut", limitUt, "", "1"}, LimitCase{"Ut", limitUt, "0.5", "1"},
        LimitCase{"Ut", limitUt, "12abc", std::nullopt}, LimitCase{"Spm", limitSpm, "-0.1", "0"},
        LimitCase{"Spm", limitSpm, "5", "3"}, LimitCase{"Spm", limitSpm, "abc", std::nullopt},
        LimitCase{"Spm", limitSpm, "0.0125", std::nullopt},
        LimitCase{"Spm", limitSpm, "3", std::nullopt}, LimitCase{"Tures", limitTures, "300", "255"},
        LimitCase{"Tures", limitTures, "-5", "0"},
        LimitCase{"Tures", limitTures, "255", std::nullopt},
        LimitCase{"Tures", limitTures, "abc", std::nullopt}));

// 1.6 gives 2, and 2.5 gives 2 as well, so a half is not simply rounded up.
TEST(SpinValues, WholeNumberOfTheText) {
    EXPECT_EQ(utSpinValue("12abc"), 12);
    EXPECT_EQ(utSpinValue("1000"), 1000);
    EXPECT_EQ(turesSpinValue("1.6"), 2);
    EXPECT_EQ(turesSpinValue("2.5"), 2);
    EXPECT_EQ(turesSpinValue("abc"), 0);
}

// 1E999 is beyond what a double can hold; the result must still be the end of the range on the
// side of its sign.
TEST(SpinValues, StayWithinTheSpinRangeWhateverTheText) {
    EXPECT_EQ(utSpinValue("1E999"), 65535);
    EXPECT_EQ(utSpinValue("-7"), 1);
    EXPECT_EQ(turesSpinValue("99999"), 255);
    EXPECT_EQ(turesSpinValue("-1E999"), 0);
}

TEST(TextOfSpin, WithoutBlankCutToTheBox) {
    EXPECT_EQ(utTextOfSpin(1), "1");
    EXPECT_EQ(utTextOfSpin(65535), "65535");
    EXPECT_EQ(turesTextOfSpin(0), "0");
    EXPECT_EQ(turesTextOfSpin(255), "255");
}

struct PathCase {
    const char* ut;
    const char* spm;
    const char* caption;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << "Ut \"" << c.ut << "\", steps per mm \"" << c.spm << "\"";
}

class PathLengthTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathLengthTest, Caption) {
    const PathCase& c = GetParam();
    EXPECT_EQ(pathLengthCaption(c.ut, c.spm), c.caption) << c.ut << " x " << c.spm;
}

// The caption is the product cut to five characters: 65535 x 0.0125 is 819.1875 and shows as
// 819.1, and 0.0125 loses its leading zero to keep all its digits. 33333 x 2.99999 is 99998.67 and
// shows as 99998.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PathLengthTest,
    testing::Values(PathCase{"1000", "0.0125", "12.5"}, PathCase{"1", "0.0125", ".0125"},
                    PathCase{"65535", "0.0125", "819.1"}, PathCase{"1000", "0", "0"},
                    PathCase{"1000", "abc", "0"},
                    // Cut, not rounded, while the length fits five characters.
                    PathCase{"33333", "3", "99999"}, PathCase{"33333", "2.99999", "99998"},
                    // From 100000 mm on, all digits of the whole millimetres.
                    PathCase{"33334", "3", "100002"}, PathCase{"65535", "3", "196605"},
                    PathCase{"50000", "2", "100000"}, PathCase{"65535", "1.52589", "99999"},
                    PathCase{"65535", "2.0000001", "131070"}));

// 1000 is 3 x 256 + 232, hence 0x03 and 0xE8. 1 and 256 would swap their results if the order were
// turned round.
TEST(PathStepBytes, HighByteFirst) {
    EXPECT_EQ(pathStepBytes(1000), (std::array<std::uint8_t, 2>{0x03, 0xE8}));
    EXPECT_EQ(pathStepBytes(1), (std::array<std::uint8_t, 2>{0x00, 0x01}));
    EXPECT_EQ(pathStepBytes(65535), (std::array<std::uint8_t, 2>{0xFF, 0xFF}));
    EXPECT_EQ(pathStepBytes(256), (std::array<std::uint8_t, 2>{0x01, 0x00}));
}

}  // namespace
}  // namespace quellar::diagnostics
