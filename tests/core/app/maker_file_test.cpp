/*
 * Checks that the bytes of a maker file give a name and an address, or a fault that says why the
 * file was refused. The cases hand whole file contents to readMakerFile as strings, so they need
 * no disk; one test reads the shipped file to show that it names nobody until its commented
 * example is taken in. A last group checks the message for each fault in both languages.
 */
#include "core/app/maker_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace quellar::app {
namespace {

// An empty name or address is no fault: a file without keys, or with no bytes, reads well and
// names nobody. The fault is set when the file as a whole is refused.
struct MakerCase {
    const char* name;
    std::string file;
    std::string makerName;
    std::string address;
    std::optional<MakerFileFault> fault;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the bytes of the
// object.
void PrintTo(const MakerCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadMakerFile : public ::testing::TestWithParam<MakerCase> {};

// Name and address are compared for refused files too. The oversized file and the one with a bad
// byte in a comment both end in a valid example, yet both fields must stay empty.
TEST_P(ReadMakerFile, GivesTheMakerOrWhyNot) {
    const MakerReading reading = readMakerFile(GetParam().file);
    EXPECT_EQ(reading.maker.name, GetParam().makerName);
    EXPECT_EQ(reading.maker.address, GetParam().address);
    EXPECT_EQ(reading.fault, GetParam().fault);
}

const std::string kExample = "[Maker]\nName=Példa Kft.\nAddress=www.pelda.hu\n";
// Comment lines, and an empty line where one byte is left, that fill the file up to `size`
// bytes, then the example.
std::string paddedTo(std::size_t size) {
    // The example is 46 bytes long, as "é" takes two. For a size of 127 there are 81 bytes to
    // fill: one comment line of 80, then a bare line break for the last byte. Without that special
    // case, length - 2 would wrap around for a length of 1. A size below 46 gives the example
    // alone, longer than asked.
    std::string file;
    while (file.size() + kExample.size() < size) {
        const std::size_t length = std::min<std::size_t>(80, size - kExample.size() - file.size());
        file += length == 1 ? "\n" : "#" + std::string(length - 2, '-') + "\n";
    }
    return file + kExample;
}

// In the control character case the file holds a backslash and a letter, which reading turns into
// a line break and a tab. The first becomes a blank, the last is dropped from the end, which
// leaves "Példa Kft.". In the cp1250 cases the byte E9 would open a three-byte UTF-8 sequence, but
// "l" cannot continue it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMakerFile,
    ::testing::Values(
        MakerCase{"nameAndAddress", kExample, "Példa Kft.", "www.pelda.hu", std::nullopt},
        MakerCase{"addressAlone", "[Maker]\nAddress=www.pelda.hu\n", "", "www.pelda.hu",
                  std::nullopt},
        MakerCase{"nameAlone", "[Maker]\nName=Példa Kft.\n", "Példa Kft.", "", std::nullopt},
        MakerCase{"empty", "", "", "", std::nullopt},
        MakerCase{"sectionWithoutKeys", "# no address yet\n[Maker]\n", "", "", std::nullopt},
        MakerCase{"commentedExample", "[Maker]\n# Name=Példa Kft.\n; Address=www.pelda.hu\n", "",
                  "", std::nullopt},
        MakerCase{"crLfLineEnds", "[Maker]\r\nName=Példa Kft.\r\nAddress=www.pelda.hu\r\n",
                  "Példa Kft.", "www.pelda.hu", std::nullopt},
        MakerCase{"byteOrderMark", "\xEF\xBB\xBF" + kExample, "Példa Kft.", "www.pelda.hu",
                  std::nullopt},
        MakerCase{"otherSection", "[Other]\nAddress=www.pelda.hu\n", "", "", std::nullopt},
        MakerCase{"keysBeforeAnySection", "Address=www.pelda.hu\n", "", "", std::nullopt},
        MakerCase{"keysAreCaseSensitive", "[Maker]\naddress=www.pelda.hu\n", "", "", std::nullopt},
        MakerCase{"lastValueCounts", "[Maker]\nAddress=a.hu\nAddress=b.hu\n", "", "b.hu",
                  std::nullopt},
        MakerCase{"blanksAroundDropped", "[Maker]\nAddress=  \" www.pelda.hu \"  \n", "",
                  "www.pelda.hu", std::nullopt},
        MakerCase{"controlCharactersBecomeBlanks", "[Maker]\nName=Példa\\nKft.\\t\n", "Példa Kft.",
                  "", std::nullopt},
        MakerCase{"fullWebAddress", "[Maker]\nAddress=https://pelda.hu/vezerlo?v=2;x\n", "",
                  "https://pelda.hu/vezerlo?v=2;x", std::nullopt},
        MakerCase{"damagedLinesAroundAreSkipped",
                  "no equals here\n[Maker]\nName=\"unclosed\nAddress=www.pelda.hu\n", "",
                  "www.pelda.hu", std::nullopt},
        MakerCase{"exactlyTheLimit", paddedTo(kMaxMakerFileBytes), "Példa Kft.", "www.pelda.hu",
                  std::nullopt},
        MakerCase{"overTheLimit", paddedTo(kMaxMakerFileBytes + 1), "", "",
                  MakerFileFault::TooLarge},
        MakerCase{"cp1250Value", "[Maker]\nName=P\xE9lda Kft.\nAddress=www.pelda.hu\n", "", "",
                  MakerFileFault::NotUtf8},
        MakerCase{"notUtf8InAComment", "# P\xE9lda\n" + kExample, "", "", MakerFileFault::NotUtf8}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the helper: if the padding missed its size, the two limit cases could pass without
// touching the limit. The plain tests may share the suite name because the parameterized ones run
// as "Cases/ReadMakerFile".
TEST(ReadMakerFile, TheLimitCaseFilesHaveTheirSizes) {
    EXPECT_EQ(paddedTo(kMaxMakerFileBytes).size(), kMaxMakerFileBytes);
    EXPECT_EQ(paddedTo(kMaxMakerFileBytes + 1).size(), kMaxMakerFileBytes + 1);
}

// A default install shows nothing: the shipped file names no maker and no address.
TEST(ReadMakerFile, TheShippedFileGivesNoAddress) {
    std::ifstream file(QUELLAR_SHIPPED_MAKER_FILE, std::ios::binary);
    // Must stop the test here: an unopened file would read as empty, and an empty file passes the
    // next three checks.
    ASSERT_TRUE(file) << QUELLAR_SHIPPED_MAKER_FILE;
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const MakerReading reading = readMakerFile(bytes);
    EXPECT_EQ(reading.fault, std::nullopt);
    EXPECT_EQ(reading.maker.address, "");
    EXPECT_EQ(reading.maker.name, "");
    // Its commented example, taken in, gives a maker and an address.
    std::string example;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        for (const char* start : {"# [Maker]", "# Name=", "# Address="}) {
            if (line.starts_with(start)) {
                // Drops the "# " and puts back the line break that getline took, so "# Name="
                // becomes "Name=". The lines keep their order, which matters because keys ahead of
                // the section header do not count.
                example += line.substr(2) + "\n";
            }
        }
    }
    const MakerReading exampleReading = readMakerFile(example);
    EXPECT_FALSE(exampleReading.maker.address.empty()) << example;
    EXPECT_FALSE(exampleReading.maker.name.empty()) << example;
}

class MakerFileFaultMessage : public ::testing::Test {
  protected:
    // The message tests switch the same kept language as the rest of the program, so it has to be
    // put back here too.
    void TearDown() override { i18n::setLanguage(i18n::Language::Hungarian); }
};

TEST_F(MakerFileFaultMessage, NamesTheFileAndWhyInEitherLanguage) {
    // The path stands in front just as it was passed in, whole or relative.
    EXPECT_EQ(makerFileFaultMessage(MakerFileFault::TooLarge, "/etc/quellar/quellar.conf"),
              "/etc/quellar/quellar.conf: a fájl nagyobb 64 KiB-nál, ezért a gyártó címe nem "
              "látszik.");
    EXPECT_EQ(makerFileFaultMessage(MakerFileFault::NotUtf8, "a.conf"),
              "a.conf: a fájl nem UTF-8 szöveg, ezért a gyártó címe nem látszik.");
    EXPECT_EQ(makerFileFaultMessage(MakerFileFault::Unreadable, "a.conf"),
              "a.conf: a fájl nem olvasható, ezért a gyártó címe nem látszik.");
    i18n::setLanguage(i18n::Language::English);
    EXPECT_EQ(makerFileFaultMessage(MakerFileFault::TooLarge, "a.conf"),
              "a.conf: the file is larger than 64 KiB, so the maker's address is not shown.");
    EXPECT_EQ(makerFileFaultMessage(MakerFileFault::NotUtf8, "a.conf"),
              "a.conf: the file is no UTF-8 text, so the maker's address is not shown.");
    EXPECT_EQ(makerFileFaultMessage(MakerFileFault::Unreadable, "a.conf"),
              "a.conf: the file cannot be read, so the maker's address is not shown.");
}

}  // namespace
}  // namespace quellar::app
