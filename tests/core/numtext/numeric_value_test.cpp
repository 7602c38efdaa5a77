/*
 * Feeds texts to numericValue and compares the double it returns with an exact expected one. The
 * tables group the texts by theme and share one parameterised test body, so a new case is just a
 * new row. A separate rounding test builds texts of hundreds of digits, which would be unreadable
 * as rows. Together they fix one rule: the leading part that reads as a number counts, the rest is
 * dropped, and a text without a number gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "core/numtext/numtext.h"

namespace quellar::numtext {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ValueCase {
    std::string text;
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. The quotes make blank and empty texts visible in a failure.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class NumericValue : public testing::TestWithParam<ValueCase> {};

TEST_P(NumericValue, ReadsTheLeadingNumber) {
    // The comparison is exact, without a tolerance. As -0.0 equals 0.0, the "-0" row says nothing
    // about the sign of a zero result.
    EXPECT_EQ(numericValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Decimal, NumericValue,
                         testing::Values(ValueCase{"91", 91}, ValueCase{"00012", 12},
                                         ValueCase{"12.4", 12.4}, ValueCase{"0.1", 0.1},
                                         ValueCase{"5.", 5}, ValueCase{".5", 0.5},
                                         ValueCase{"+7", 7}, ValueCase{"-3", -3},
                                         ValueCase{"-.5", -0.5}, ValueCase{"0.000", 0},
                                         ValueCase{"-0", 0}));

INSTANTIATE_TEST_SUITE_P(Blanks, NumericValue,
                         testing::Values(ValueCase{"1 2", 12}, ValueCase{" .5", 0.5},
                                         ValueCase{" 5", 5}, ValueCase{"\t-\n3", -3},
                                         ValueCase{"24\n", 24}, ValueCase{"1 . 2 5", 1.25},
                                         ValueCase{"1 E 3", 1000}, ValueCase{"& H 1 0", 16},
                                         // A carriage return is no blank: it ends the number.
                                         ValueCase{"1\r2", 1}));

// An exponent without digits is dropped, so "1E+" is 1, and a second exponent ends the number.
// 2E-324 lies below half the smallest subnormal, about 2.47E-324, and so becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumericValue,
    testing::Values(ValueCase{"1E-05", 1e-5}, ValueCase{"1e3", 1000}, ValueCase{"1D3", 1000},
                    ValueCase{"2d-2", 0.02}, ValueCase{"1.5E+2", 150},
                    ValueCase{"-1.5E-07", -1.5e-7}, ValueCase{"1E", 1}, ValueCase{"1E+", 1},
                    ValueCase{"1E5E3", 1e5}, ValueCase{".5E1", 5}, ValueCase{"1E999", kInf},
                    ValueCase{"-1E999", -kInf}, ValueCase{"1E-999", 0},
                    ValueCase{"1E99999999999999999999", kInf},
                    ValueCase{"1.7976931348623157E308", std::numeric_limits<double>::max()},
                    ValueCase{"1.8E308", kInf},
                    ValueCase{"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
                    ValueCase{"2E-324", 0}));

// The first character that is no digit of the base ends the number: "&O18" stops at the 8 and
// gives 1. 300 F digits come to nearly 2^1200, beyond the range of a double, hence infinity.
INSTANTIATE_TEST_SUITE_P(Radix, NumericValue,
                         testing::Values(ValueCase{"&H378", 888}, ValueCase{"&h378", 888},
                                         ValueCase{"&HfF", 255}, ValueCase{"&O17", 15},
                                         ValueCase{"&o17", 15}, ValueCase{"&O18", 1},
                                         ValueCase{"&H3G", 3}, ValueCase{"&H", 0},
                                         ValueCase{"&X1", 0}, ValueCase{"&", 0},
                                         ValueCase{"&HFFFFFFFF", 4294967295.0},
                                         ValueCase{"&H10000000000", 1099511627776.0},
                                         ValueCase{"&H" + std::string(300, 'F'), kInf}));

// A sign is not accepted in front of a radix prefix, so "-&H10" is 0 and not -16.
INSTANTIATE_TEST_SUITE_P(NoNumber, NumericValue,
                         testing::Values(ValueCase{"", 0}, ValueCase{"   ", 0}, ValueCase{"abc", 0},
                                         ValueCase{".", 0}, ValueCase{"-", 0}, ValueCase{"--5", 0},
                                         ValueCase{"E5", 0}, ValueCase{"-&H10", 0},
                                         ValueCase{"V?.?.?", 0}));

INSTANTIATE_TEST_SUITE_P(Trailing, NumericValue,
                         testing::Values(ValueCase{"12abc", 12}, ValueCase{"1,5", 1},
                                         ValueCase{"1.2.3", 1.2}, ValueCase{"3 Hz", 3}));

TEST(NumericValueRounding, IsCorrectlyRoundedFromTheDecimalDigits) {
    // 2^53 + 1 lies halfway between two doubles: the tie goes to the even one, and any digit
    // beyond it, however far out, decides upwards.
    EXPECT_EQ(numericValue("9007199254740993"), 9007199254740992.0);
    EXPECT_EQ(numericValue("9007199254740993." + std::string(900, '0') + "1"), 9007199254740994.0);
    // 10^1000 alone would overflow, so digits and exponent must be combined before the range is
    // judged: 1000 - 1000 = 0 leaves 1.
    EXPECT_EQ(numericValue("1" + std::string(1000, '0') + "E-1000"), 1.0);
    EXPECT_EQ(numericValue("0." + std::string(1000, '0') + "1E1001"), 1.0);
    EXPECT_EQ(numericValue("1" + std::string(400, '0')), kInf);
    EXPECT_EQ(numericValue("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace
}  // namespace quellar::numtext
