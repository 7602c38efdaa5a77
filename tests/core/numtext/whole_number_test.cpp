/*
 * Pins wholeNumber to the nearest whole double with ties going to the even neighbour, using a
 * table for finite values and a separate test for the infinities and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "core/numtext/numtext.h"

namespace quellar::numtext {
namespace {

struct WholeCase {
    double value;
    double whole;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << c.value;
}

class WholeNumber : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumber, RoundsHalfToEven) {
    EXPECT_EQ(wholeNumber(GetParam().value), GetParam().whole) << GetParam().value;
}

// 4503599627370497 is 2^52 + 1, where doubles lie 1 apart. Adding one half and cutting would land
// on 4503599627370498, so this row catches that shortcut.
INSTANTIATE_TEST_SUITE_P(Table, WholeNumber,
                         testing::Values(WholeCase{2.5, 2}, WholeCase{3.5, 4}, WholeCase{-2.5, -2},
                                         WholeCase{-3.5, -4}, WholeCase{0.5, 0}, WholeCase{-0.5, 0},
                                         WholeCase{1.5, 2}, WholeCase{255.5, 256},
                                         WholeCase{2.4, 2}, WholeCase{2.6, 3}, WholeCase{-2.6, -3},
                                         WholeCase{12.4, 12}, WholeCase{0, 0}, WholeCase{91, 91},
                                         // The largest double below one half must not round up.
                                         WholeCase{0.49999999999999994, 0},
                                         WholeCase{4503599627370497.0, 4503599627370497.0},
                                         WholeCase{1e300, 1e300}));

TEST(WholeNumberSpecial, PassesInfinityAndNaNThrough) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(wholeNumber(inf), inf);
    EXPECT_EQ(wholeNumber(-inf), -inf);
    // NaN compares unequal to itself, so EXPECT_EQ would fail here even on the right result.
    EXPECT_TRUE(std::isnan(wholeNumber(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace quellar::numtext
