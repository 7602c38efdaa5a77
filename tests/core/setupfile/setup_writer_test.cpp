/*
 * Checks the bytes writeSetupFile produces and that readSetupFile gives the same texts back. Apart
 * from the first, the tests change a few members of the start-up SetupLines, write them and look
 * at single lines or at the values read. Numbers get a leading blank where a minus sign would
 * stand, and field texts are quoted only when the reader would otherwise split or trim them.
 * storableField has to agree with that round trip.
 */
#include "core/setupfile/setup_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/setupfile/open_state.h"
#include "core/setupfile/setup_reader.h"
#include "startup_file.h"

namespace quellar::setupfile {
namespace {

using testing::fileOf;
using testing::startUpLines;

// The bytes of line `number` (counted from 1) without its CR LF.
std::string lineOf(const std::string& bytes, std::size_t number) {
    std::size_t begin = 0;
    for (std::size_t n = 1; n < number; ++n) {
        // Steps over CR and LF together. For number 3 in the start-up file begin goes from 0 to 4
        // to 8, the first byte of the third line; the line asked for has to exist.
        begin = bytes.find("\r\n", begin) + 2;
    }
    return bytes.substr(begin, bytes.find("\r\n", begin) - begin);
}

TEST(SetupWriter, StartUpFileIsExactlyTheKnownBytes) {
    // Spelled out byte for byte, so the writer and the startUpLines helper are each checked
    // against it on their own.
    const std::string expected =
        "91\r\n91\r\n91\r\n244\r\n244\r\n244\r\n24\r\n24\r\n24\r\n24\r\n24\r\n24\r\n"
        " 0\r\n1000\r\n1\r\nV?.?.?\r\n 5\r\n 0\r\n 3\r\nF\r\nF\r\nF\r\n";
    EXPECT_EQ(writeSetupFile(linesOf(startUpState())), expected);
    EXPECT_EQ(fileOf(startUpLines()), expected);
}

TEST(SetupWriter, FullStepSwitchesAreEOrF) {
    SetupLines lines = linesOf(startUpState());
    lines.fullStep = {true, false, true};
    const std::string bytes = writeSetupFile(lines);
    EXPECT_EQ(lineOf(bytes, 20), "E");
    EXPECT_EQ(lineOf(bytes, 21), "F");
    EXPECT_EQ(lineOf(bytes, 22), "E");
    EXPECT_TRUE(bytes.ends_with("E\r\n"));
}

struct NumberLineCase {
    int function;
    std::string major;
    std::string line13;
    std::string line17;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct;
// otherwise a failing case is shown as raw bytes.
void PrintTo(const NumberLineCase& c, std::ostream* out) {
    *out << "function " << c.function << ", edition \"" << c.major << "\"";
}

class SetupWriterNumbers : public ::testing::TestWithParam<NumberLineCase> {};

TEST_P(SetupWriterNumbers, CarryTheLeadingBlankOnlyWhenNotNegative) {
    SetupLines lines = linesOf(startUpState());
    lines.function = GetParam().function;
    lines.firmwareVersion[0] = GetParam().major;
    const std::string bytes = writeSetupFile(lines);
    EXPECT_EQ(lineOf(bytes, 13), GetParam().line13);
    EXPECT_EQ(lineOf(bytes, 17), GetParam().line17);
}

// The edition is written as a number, not as text: "2.50" loses its last zero, ".5" gains none in
// front, and "abc" becomes 0. For -1 the minus sign takes the place of the blank.
INSTANTIATE_TEST_SUITE_P(Cases, SetupWriterNumbers,
                         ::testing::Values(NumberLineCase{0, "5", " 0", " 5"},
                                           NumberLineCase{5, "2.50", " 5", " 2.5"},
                                           NumberLineCase{-1, "-1", "-1", "-1"},
                                           NumberLineCase{3, ".5", " 3", " .5"},
                                           NumberLineCase{0, "abc", " 0", " 0"}));

TEST(SetupWriter, WritesTextsInCodePage1250) {
    SetupLines lines = linesOf(startUpState());
    lines.verz = "őűŐŰáé";
    EXPECT_EQ(lineOf(writeSetupFile(lines), 16), "\xF5\xFB\xD5\xDB\xE1\xE9");
}

struct QuoteCase {
    const char* name;
    std::string text;
    std::string line;
};

void PrintTo(const QuoteCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupWriterQuotes : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(SetupWriterQuotes, QuotesOnlyTextsTheReaderWouldMisread) {
    SetupLines lines = linesOf(startUpState());
    lines.tures = GetParam().text;
    EXPECT_EQ(lineOf(writeSetupFile(lines), 15), GetParam().line);
}

// A comma would split the field and a leading blank would be lost, so both are quoted. A text that
// holds a quote itself is written bare, even though its comma then splits it.
INSTANTIATE_TEST_SUITE_P(Cases, SetupWriterQuotes,
                         ::testing::Values(QuoteCase{"digits", "12", "12"},
                                           QuoteCase{"empty", "", ""},
                                           QuoteCase{"comma", "0,5", "\"0,5\""},
                                           QuoteCase{"leadingBlank", " 1", "\" 1\""},
                                           QuoteCase{"trailingBlank", "1 ", "1 "},
                                           QuoteCase{"quoteCannotBeQuoted", "a\",b", "a\",b"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StorableCase {
    const char* name;
    std::string text;
    bool storable;
};

void PrintTo(const StorableCase& c, std::ostream* out) {
    *out << c.name;
}

class StorableField : public ::testing::TestWithParam<StorableCase> {};

// A storable text of line 15 reads back as it was; the others are the ones the window refuses.
TEST_P(StorableField, IsTheTextThatReadsBack) {
    const StorableCase& c = GetParam();
    EXPECT_EQ(storableField(c.text), c.storable);
    SetupLines lines = linesOf(startUpState());
    lines.tures = c.text;
    const ReadResult read = readSetupFile(writeSetupFile(lines));
    // A text that splits still leaves enough values for Complete, so the end alone proves nothing:
    // 1, CR LF, 2 gives "1" at index 14 and pushes "2" into index 15, where V?.?.? belongs.
    const bool readBack =
        read.end == ReadEnd::Complete && read.values[14] == c.text && read.values[15] == "V?.?.?";
    EXPECT_EQ(readBack, c.storable);
}

// A quote does no harm inside or at the end of a text; it does when it comes first, or when a
// comma or leading blank calls for quoting.
INSTANTIATE_TEST_SUITE_P(Cases, StorableField,
                         ::testing::Values(StorableCase{"digits", "12", true},
                                           StorableCase{"comma", "0,5", true},
                                           StorableCase{"leadingBlank", " 1", true},
                                           StorableCase{"quoteInside", "a\"b", true},
                                           StorableCase{"quoteAtTheEnd", "5\"", true},
                                           StorableCase{"commaAndQuote", "5,\"x", false},
                                           StorableCase{"leadingQuote", "\"x", false},
                                           StorableCase{"blankAndQuote", " a\"", false},
                                           StorableCase{"lineEnd", "1\r\n2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupWriter, WholeLinesAreNeverQuoted) {
    SetupLines lines = linesOf(startUpState());
    lines.parameterTexts[0] = "12,4";
    lines.parameterTexts[2] = "12,4";
    const std::string bytes = writeSetupFile(lines);
    EXPECT_EQ(lineOf(bytes, 1), "12,4");
    EXPECT_EQ(lineOf(bytes, 3), "\"12,4\"");
}

TEST(SetupWriter, TextsComeBackFromTheReaderUnchanged) {
    SetupLines lines = linesOf(startUpState());
    lines.parameterTexts[0] = " 12,4 ";
    lines.parameterTexts[5] = " 12.4";
    lines.ut = "1,5";
    lines.tures = "";
    lines.verz = "V ő,ű";
    const ReadResult read = readSetupFile(writeSetupFile(lines));
    ASSERT_EQ(read.end, ReadEnd::Complete);
    EXPECT_EQ(read.values[0], lines.parameterTexts[0]);
    EXPECT_EQ(read.values[5], lines.parameterTexts[5]);
    EXPECT_EQ(read.values[13], lines.ut);
    EXPECT_EQ(read.values[14], lines.tures);
    EXPECT_EQ(read.values[15], lines.verz);
}

}  // namespace
}  // namespace quellar::setupfile
