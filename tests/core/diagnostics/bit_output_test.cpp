/*
 * Checks how nine check boxes become a data byte and a control byte, and how an address becomes a
 * label. The byte patterns run against the pin maps of both revisions.
 */
#include "core/diagnostics/bit_output.h"

#include <gtest/gtest.h>

namespace quellar::diagnostics {
namespace {

struct ChecksCase {
    // Boxes 0 to 7 are the data bits, so boxes 0 and 7 give 0x01 + 0x80 = 0x81. Box 8 affects the
    // control byte alone.
    BitChecks checks;
    std::uint8_t data;
    std::uint8_t control;
};

void PrintTo(const ChecksCase& c, std::ostream* out) {
    *out << "checks ";
    for (const bool check : c.checks) {
        *out << (check ? '1' : '0');
    }
}

class DirectBytesTest : public testing::TestWithParam<ChecksCase> {};

TEST_P(DirectBytesTest, OnBothRevisions) {
    const ChecksCase& c = GetParam();
    EXPECT_EQ(directDataByte(c.checks), c.data);
    for (const auto revision : {board::BoardRevision::V32, board::BoardRevision::V40}) {
        EXPECT_EQ(directControlByte(c.checks, board::pinMap(revision)), c.control);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DirectBytesTest,
    testing::Values(
        ChecksCase{{true, false, false, false, false, false, false, true, false}, 0x81, 0x00},
        ChecksCase{{false, false, false, false, false, false, false, false, true}, 0x00, 0x02},
        ChecksCase{{true, true, true, true, true, true, true, true, true}, 0xFF, 0x02},
        ChecksCase{{}, 0x00, 0x00}));

TEST(DirectControlByte, IsThePowerOfTheSpindleBit) {
    board::PinMap pins = board::pinMap(board::BoardRevision::V40);
    pins.Spindle = 3;
    BitChecks checks{};
    // A ticked box sets the bit whatever the relay's polarity: here 1 << 3 = 0x08. On the real
    // maps it gives 0x02, the level at which the relay is off.
    checks[8] = true;
    EXPECT_EQ(directControlByte(checks, pins), 0x08);
}

TEST(AddressLabel, UpperCaseHexWithoutLeadingZeros) {
    EXPECT_EQ(addressLabel(0x378), "H378");
    EXPECT_EQ(addressLabel(0x37A), "H37A");
    EXPECT_EQ(addressLabel(0x3BC), "H3BC");
    EXPECT_EQ(addressLabel(0x3BE), "H3BE");
    EXPECT_EQ(addressLabel(0xD010), "HD010");
    // Zero keeps its one digit.
    EXPECT_EQ(addressLabel(0), "H0");
}

}  // namespace
}  // namespace quellar::diagnostics
