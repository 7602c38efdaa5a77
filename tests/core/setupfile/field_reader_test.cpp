/*
 * Checks how a FieldReader cuts the bytes of a setup file into values, either field by field with
 * commas, blanks and quotes interpreted, or as whole lines taken literally. Both ways move one
 * position forward through the input and report its end with an empty optional, which is distinct
 * from an empty value.
 */
#include "core/setupfile/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellar::setupfile {
namespace {

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> fields;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> allFields(const std::string& bytes) {
    FieldReader reader(bytes);
    std::vector<std::string> fields;
    // An empty field is still a value, so the loop passes over it and stops at the end of the
    // input.
    while (const auto field = reader.field()) {
        fields.emplace_back(*field);
    }
    return fields;
}

class FieldSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FieldSplit, YieldsTheFields) {
    EXPECT_EQ(allFields(GetParam().bytes), GetParam().fields);
}

// "1,\r\n2" gives three fields, as the comma ends the first and the line end closes an empty
// second. CR LF is one line end, but LF CR is two. An unclosed quote ends with its line, and
// blanks alone yield no field.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSplit,
    ::testing::Values(SplitCase{"plain", "91\r\n244\r\n", {"91", "244"}},
                      SplitCase{"blanksBeforeSkipped", "   91\r\n", {"91"}},
                      SplitCase{"blanksAfterKept", "91  \r\n", {"91  "}},
                      SplitCase{"tabIsNoBlank", "\t91\r\n", {"\t91"}},
                      SplitCase{"commaEndsField", "1, 2,3\r\n", {"1", "2", "3"}},
                      SplitCase{"commaBeforeLineEnd", "1,\r\n2\r\n", {"1", "", "2"}},
                      SplitCase{"quoted", "\"a, b\"\r\n", {"a, b"}},
                      SplitCase{"quotedEmpty", "\"\"\r\n", {""}},
                      SplitCase{"afterClosingQuoteDropped", "\"ab\" xy,3\r\n", {"ab", "3"}},
                      SplitCase{"afterClosingQuoteToLineEnd", "\"ab\"cd\r\n3\r\n", {"ab", "3"}},
                      SplitCase{"openQuoteEndsAtLineEnd", "\"ab\r\n3\r\n", {"ab", "3"}},
                      SplitCase{"quoteInsideIsPlain", "a\"b\r\n", {"a\"b"}},
                      SplitCase{"mixedLineEnds", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      SplitCase{"lfThenCrAreTwoLineEnds", "\n\r", {"", ""}},
                      SplitCase{"emptyLines", "\r\n\r\n", {"", ""}},
                      SplitCase{"onlyBlanks", "   ", {}}, SplitCase{"nothing", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A lone CR ends a line here too, and the last line needs no line end.
TEST(FieldReader, WholeLineKeepsBlanksCommasAndQuotes) {
    FieldReader reader(" 12,5 \"x\r\nnext\rlast");
    EXPECT_EQ(reader.wholeLine(), " 12,5 \"x");
    EXPECT_EQ(reader.wholeLine(), "next");
    EXPECT_EQ(reader.wholeLine(), "last");
    EXPECT_EQ(reader.wholeLine(), std::nullopt);
}

TEST(FieldReader, EmptyWholeLineIsAValue) {
    FieldReader reader("\r\n");
    EXPECT_EQ(reader.wholeLine(), "");
    EXPECT_EQ(reader.wholeLine(), std::nullopt);
}

// The separator counts with its value: "1," is 2 bytes, "2\r\n" brings it to 5, and the unread "3"
// is left out.
TEST(FieldReader, CountsTheBytesOfTheValuesRead) {
    FieldReader reader("1,2\r\n3");
    ASSERT_TRUE(reader.field());
    EXPECT_EQ(reader.consumed(), 2u);
    ASSERT_TRUE(reader.field());
    EXPECT_EQ(reader.consumed(), 5u);
}

}  // namespace
}  // namespace quellar::setupfile
