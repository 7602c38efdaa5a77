/*
 * Checks how numbers become text and back. The tables pair doubles with the exact text expected
 * from numberText() and with the shortened text from cut(). The round-trip tests then draw many
 * numbers from seeded generators and pass them through numberText() and numericValue(), once
 * asking for the same text and once for the same double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "core/numtext/numtext.h"

namespace quellar::numtext {
namespace {

struct TextCase {
    double value;
    std::string text;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of TextCase. The
// quotes make a leading blank visible in a failure.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class NumberText : public testing::TestWithParam<TextCase> {};

TEST_P(NumberText, ShowsTheNumberAsTheWindowDoes) {
    EXPECT_EQ(numberText(GetParam().value), GetParam().text) << GetParam().value;
}

// A number without a minus sign gets a blank in its place, and negative zero counts as one. A zero
// before the decimal point is left out. 0.1 + 0.2 is slightly more than 0.3 in binary, but the
// excess lies beyond the fifteenth digit.
INSTANTIATE_TEST_SUITE_P(Fixed, NumberText,
                         testing::Values(TextCase{0, " 0"}, TextCase{-0.0, " 0"}, TextCase{1, " 1"},
                                         TextCase{-1, "-1"}, TextCase{91, " 91"},
                                         TextCase{100, " 100"}, TextCase{12.5, " 12.5"},
                                         TextCase{-1234.5, "-1234.5"}, TextCase{0.5, " .5"},
                                         TextCase{-0.5, "-.5"}, TextCase{0.1, " .1"},
                                         TextCase{0.1 + 0.2, " .3"}, TextCase{0.0001, " .0001"},
                                         TextCase{123456.789, " 123456.789"},
                                         TextCase{999999999999999.0, " 999999999999999"}));

// Numbers below .0001 or from 1E+15 up take the exponent form, whose exponent has a sign and at
// least two digits.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberText,
    testing::Values(TextCase{1e-5, " 1E-05"}, TextCase{1e15, " 1E+15"},
                    TextCase{1.5e-7, " 1.5E-07"}, TextCase{-1.5e-7, "-1.5E-07"},
                    TextCase{0.00009999, " 9.999E-05"}, TextCase{1.25e20, " 1.25E+20"},
                    TextCase{1e100, " 1E+100"}, TextCase{1e-100, " 1E-100"},
                    TextCase{std::numeric_limits<double>::max(), " 1.79769313486232E+308"},
                    TextCase{std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324"}));

INSTANTIATE_TEST_SUITE_P(
    FifteenDigits, NumberText,
    testing::Values(
        TextCase{1.0 / 3, " .333333333333333"}, TextCase{2.0 / 3, " .666666666666667"},
        TextCase{-2.0 / 3, "-.666666666666667"}, TextCase{5000.0 / 3, " 1666.66666666667"},
        TextCase{1 / 0.000033 / 1000, " 30.3030303030303"},
        TextCase{123456789012345.6, " 123456789012346"}, TextCase{1e14 + 0.75, " 100000000000001"},
        // Exactly halfway in binary: the tie goes to the even digit.
        TextCase{1e14 + 0.5, " 100000000000000"}, TextCase{1e14 + 1.5, " 100000000000002"},
        // Rounding carries into the next power of ten, across the form boundaries.
        TextCase{9.999999999999999e14, " 1E+15"}, TextCase{-9.999999999999999e14, "-1E+15"},
        TextCase{std::nextafter(1e-4, 0.0), " .0001"}, TextCase{0.9999999999999999, " 1"}));

INSTANTIATE_TEST_SUITE_P(NotFinite, NumberText,
                         testing::Values(TextCase{std::numeric_limits<double>::infinity(), " Inf"},
                                         TextCase{-std::numeric_limits<double>::infinity(), "-Inf"},
                                         TextCase{std::numeric_limits<double>::quiet_NaN(),
                                                  " NaN"}));

struct CutCase {
    double value;
    // The most characters to keep, with sign and decimal point counted.
    std::size_t n;
    std::string text;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class Cut : public testing::TestWithParam<CutCase> {};

TEST_P(Cut, DropsTheBlankAndCutsWithoutRounding) {
    EXPECT_EQ(cut(GetParam().value, GetParam().n), GetParam().text) << GetParam().value;
}

// 5000 / 3 reads 1666.66666666667, and seven characters of it are 1666.66, not 1666.67. The cut
// takes no notice of meaning: -1234.5 loses a whole digit at four characters, and 1E-05 loses its
// exponent at three. A text shorter than the limit is left whole.
INSTANTIATE_TEST_SUITE_P(
    Table, Cut,
    testing::Values(CutCase{5000.0 / 3, 7, "1666.66"}, CutCase{1.0 / 256 * 100, 4, ".390"},
                    CutCase{-0.5, 3, "-.5"}, CutCase{-1234.5, 4, "-123"},
                    CutCase{1 / 0.000033 / 1000, 5, "30.30"}, CutCase{10, 5, "10"},
                    CutCase{1e-5, 3, "1E-"}, CutCase{23, 3, "23"}, CutCase{123, 0, ""},
                    CutCase{std::numeric_limits<double>::infinity(), 7, "Inf"}));

// Copying the bytes gives the double with this bit pattern without breaking the aliasing rules, as
// a pointer cast would.
double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberTextRoundTrip, ReadingATextBackGivesTheSameText) {
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated. Random
    // bits spread the values over all magnitudes, and the patterns for infinity and NaN are
    // skipped.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const double value = fromBits(random());
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = numberText(value);
        // Compares texts and not doubles, because a double can need seventeen digits and the text
        // keeps fifteen.
        ASSERT_EQ(numberText(numericValue(text)), text) << value;
    }
}

TEST(NumberTextRoundTrip, FifteenDigitNumbersComeBackExactly) {
    std::mt19937_64 random(7);
    // These bounds give exactly fifteen digits. With the exponents below, the values run from
    // 1E-306 to just under 1E+305, which stays inside the range of normal doubles.
    std::uniform_int_distribution<std::int64_t> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-320, 290);
    for (int i = 0; i < 20000; ++i) {
        const std::string decimal =
            std::to_string(mantissa(random)) + "E" + std::to_string(exponent(random));
        const double value = numericValue(decimal);
        // Subnormal doubles have fewer significant bits and cannot hold fifteen digits, so a wider
        // exponent range would depend on this check.
        if (value == 0.0 || !std::isnormal(value)) {
            continue;
        }
        // A decimal of fifteen digits survives the way into a normal double and back, so the text
        // must lead to the identical double, with either sign.
        ASSERT_EQ(numericValue(numberText(value)), value) << decimal;
        ASSERT_EQ(numericValue(numberText(-value)), -value) << decimal;
    }
}

}  // namespace
}  // namespace quellar::numtext
