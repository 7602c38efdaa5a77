/*
 * Checks the conversions between UTF-8 and the CP1250 code page against fixed bytes and against
 * each other. Decoding gives every byte a character, so a round trip from bytes loses nothing;
 * encoding can lose characters, and a table of cases run by one parameterised test fixes where a
 * "?" stands in.
 */
#include "core/setupfile/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace quellar::setupfile::cp1250 {
namespace {

TEST(Cp1250, HungarianLettersTakeTheirCodePageBytes) {
    const std::string utf8 = "őűŐŰáé";
    const std::string bytes = "\xF5\xFB\xD5\xDB\xE1\xE9";
    EXPECT_EQ(fromUtf8(utf8), bytes);
    EXPECT_EQ(toUtf8(bytes), utf8);
}

// Covers NUL and the unassigned bytes too, which survive because they decode to control characters
// of the same number.
TEST(Cp1250, EveryByteDecodesAndEncodesBackToItself) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(fromUtf8(toUtf8(all)), all);
}

TEST(Cp1250, UpperHalfSamplesMatchTheCodePage) {
    EXPECT_EQ(toUtf8("\x80"), "€");
    EXPECT_EQ(toUtf8("\x8A\x9A"), "Šš");
    EXPECT_EQ(toUtf8("\xA0"), "\u00A0");
    EXPECT_EQ(toUtf8("\xFF"), "˙");
    EXPECT_EQ(toUtf8("\x81"), "\u0081");  // unassigned: the control character of that number
}

struct EncodeCase {
    const char* name;
    std::string utf8;
    std::string bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* out) {
    *out << c.name;
}

class Cp1250Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp1250Encode, GivesTheDocumentedBytes) {
    EXPECT_EQ(fromUtf8(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1250Encode,
    ::testing::Values(EncodeCase{"ascii", "V?.?.? 12,5", "V?.?.? 12,5"},
                      EncodeCase{"notInCodePage", "aΩb", "a?b"},
                      EncodeCase{"fourByteCharacter", "a\xF0\x9F\x98\x80z", "a?z"},
                      EncodeCase{"c1ControlNotInTable", "\u0085", "?"},
                      EncodeCase{"loneContinuation", "a\x80z", "a?z"},
                      EncodeCase{"truncatedAtEnd", "a\xC5", "a?"},
                      EncodeCase{"brokenSequence", "\xC5x", "?x"},
                      EncodeCase{"overlong", "\xC0\xAF", "??"},
                      EncodeCase{"surrogate", "\xED\xA0\x80", "???"},
                      EncodeCase{"beyondUnicode", "\xF4\x90\x80\x80", "????"},
                      EncodeCase{"nulKept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::setupfile::cp1250
