#include "core/setupfile/setup_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "startup_file.h"

namespace quellar::setupfile {
namespace {

using testing::fileOf;
using testing::joined;
using testing::startUpLines;
using testing::startUpWith;

TEST(SetupReader, ReadsTheStartUpFile) {
    const std::string bytes = fileOf(startUpLines());
    const ReadResult read = readSetupFile(bytes);
    EXPECT_EQ(read.end, ReadEnd::Complete);
    EXPECT_EQ(read.consumed, bytes.size());
    // Fields lose the blank before the number; the whole lines would keep theirs.
    std::vector<std::string> expected = startUpLines();
    for (std::size_t i : {12u, 16u, 17u, 18u}) {
        expected[i].erase(0, 1);
    }
    EXPECT_EQ(read.values, expected);
}

class SetupReaderLineEnds : public ::testing::TestWithParam<std::string> {};

TEST_P(SetupReaderLineEnds, GiveTheSameValues) {
    const ReadResult crlf = readSetupFile(fileOf(startUpLines()));
    const ReadResult other = readSetupFile(joined(startUpLines(), GetParam()));
    EXPECT_EQ(other.end, ReadEnd::Complete);
    EXPECT_EQ(other.values, crlf.values);
    std::vector<std::size_t> oneValueALine;
    for (std::size_t line = 1; line <= kLineCount; ++line) {
        oneValueALine.push_back(line);
    }
    EXPECT_EQ(crlf.lines, oneValueALine);
    EXPECT_EQ(other.lines, oneValueALine);
}

INSTANTIATE_TEST_SUITE_P(CrOnlyAndLfOnly, SetupReaderLineEnds, ::testing::Values("\r", "\n"));

TEST(SetupReader, LastLineWithoutLineEndIsRead) {
    std::string bytes = fileOf(startUpWith(22, "E"));
    // Drops the last CR LF, so the end of the bytes has to close the final value.
    bytes.resize(bytes.size() - 2);
    const ReadResult read = readSetupFile(bytes);
    EXPECT_EQ(read.end, ReadEnd::Complete);
    EXPECT_EQ(read.values.back(), "E");
}

TEST(SetupReader, NeverReadsPastLine22) {
    const std::string file = fileOf(startUpLines());
    const ReadResult read = readSetupFile(file + "\"unclosed\r\n\xFF\x00,,,\r\n");
    EXPECT_EQ(read.end, ReadEnd::Complete);
    EXPECT_EQ(read.values.size(), kLineCount);
    EXPECT_EQ(read.consumed, file.size());
}

TEST(SetupReader, ShortFileEndsEarlyWithTheValuesItHad) {
    std::vector<std::string> lines = startUpLines();
    lines.resize(10);
    const ReadResult read = readSetupFile(fileOf(lines));
    EXPECT_EQ(read.end, ReadEnd::EndedEarly);
    EXPECT_EQ(read.values, lines);
}

TEST(SetupReader, EmptyFileEndsEarlyWithNoValue) {
    const ReadResult read = readSetupFile("");
    EXPECT_EQ(read.end, ReadEnd::EndedEarly);
    EXPECT_TRUE(read.values.empty());
}

TEST(SetupReader, CommasSplitFieldsAcrossLines) {
    // Fields 3 to 22 need not stand on lines of their own.
    const std::string bytes =
        "91\r\n91\r\n91,244,244,244,24,24,24,24,24,24,0,1000,1,\"V1,2\",5,0,3,E,F,F\r\n";
    const ReadResult read = readSetupFile(bytes);
    ASSERT_EQ(read.end, ReadEnd::Complete);
    // The quotes keep the comma inside one value; a split here would move E from index 19 to 20.
    EXPECT_EQ(read.values[15], "V1,2");
    EXPECT_EQ(read.values[19], "E");
    // Every field after the second line stands on line 3.
    std::vector<std::size_t> lines{1, 2};
    lines.resize(kLineCount, 3);
    EXPECT_EQ(read.lines, lines);
}

TEST(SetupReader, LinesCountEmptyLinesAndEveryKindOfLineEnd) {
    // The quote left open ends at its line end.
    const ReadResult read = readSetupFile("91\n91\n\n\r\n\"7\r\n8,9\r10\n");
    EXPECT_EQ(read.values, (std::vector<std::string>{"91", "91", "", "", "7", "8", "9", "10"}));
    EXPECT_EQ(read.lines, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 6, 7}));
}

TEST(SetupReader, WholeLinesKeepBlanksAndCommas) {
    const ReadResult read = readSetupFile(fileOf(startUpWith(1, " 12,5 ")));
    EXPECT_EQ(read.values[0], " 12,5 ");
    EXPECT_EQ(read.values[1], "91");
}

TEST(SetupReader, EmptyLineIsAnEmptyValue) {
    const ReadResult read = readSetupFile(fileOf(startUpWith(14, "")));
    EXPECT_EQ(read.end, ReadEnd::Complete);
    EXPECT_EQ(read.values[13], "");
}

TEST(SetupReader, DecodesCodePage1250) {
    const ReadResult read = readSetupFile(fileOf(startUpWith(16, "V\xF5\xFB\xD5\xDB\xE1\xE9")));
    EXPECT_EQ(read.values[15], "VőűŐŰáé");
}

TEST(SetupReader, StopsAtTheLimitWithTheValuesBeforeIt) {
    const std::string bytes = "91\r\n91\r\n" + std::string(100, '7');
    const ReadResult read = readSetupFile(bytes, 50);
    EXPECT_EQ(read.end, ReadEnd::TooLong);
    // 8 bytes go to the first two lines, which leaves 42 of the 100 sevens inside the limit; the
    // cut value is dropped, not returned in part.
    EXPECT_EQ(read.values, (std::vector<std::string>{"91", "91"}));
}

// The limit counts the bytes before the end of the 22nd value, not the line end after it.
TEST(SetupReader, LimitEndsWithTheLastValue) {
    const std::string bytes = fileOf(startUpLines());
    const std::size_t valueEnd = bytes.size() - 2;
    for (const std::size_t limit : {bytes.size(), valueEnd + 1, valueEnd}) {
        EXPECT_EQ(readSetupFile(bytes, limit).end, ReadEnd::Complete) << limit;
    }
    // The file has 93 bytes and its last F is byte 91: limits 93, 92 and 91 suffice, while 90
    // loses that value and leaves 21.
    EXPECT_EQ(readSetupFile(bytes, valueEnd - 1).end, ReadEnd::TooLong);
    EXPECT_EQ(readSetupFile(bytes, valueEnd - 1).values.size(), kLineCount - 1);
}

// The same for a quoted value and for the whole line 2, with what follows the closing quote.
TEST(SetupReader, LimitCountsAQuotedValueToItsDelimiter) {
    // The closing quote is byte 13, the x after it byte 14 and the comma byte 15, so 14 is enough
    // and 13 is not.
    const std::string quoted = "91\r\n91\r\n\"9 1\"x,";
    EXPECT_EQ(readSetupFile(quoted, 14).values.size(), 3U);
    EXPECT_EQ(readSetupFile(quoted, 13).end, ReadEnd::TooLong);
    EXPECT_EQ(readSetupFile("91\r\n9222\r\n", 8).values.size(), 2U);
    EXPECT_EQ(readSetupFile("91\r\n9222\r\n", 7).end, ReadEnd::TooLong);
}

TEST(SetupReader, BinaryGarbageYieldsAtMost22ValuesWithinTheBytes) {
    // The fixed seed gives the same 200 inputs on every run, so a failure can be repeated; lengths
    // run from 0 to 299.
    std::mt19937 random(20240601);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random() & 0xFF);
        }
        const ReadResult read = readSetupFile(bytes);
        EXPECT_LE(read.values.size(), kLineCount);
        // Complete and 22 values imply each other, so a caller may index all 22 after checking the
        // end.
        EXPECT_EQ(read.end == ReadEnd::Complete, read.values.size() == kLineCount);
        EXPECT_LE(read.consumed, bytes.size());
    }
}

}  // namespace
}  // namespace quellar::setupfile
