/*
 * Checks iniValue, which looks up one key in one section of a settings text held in memory and
 * returns its value, if there is one. Each row gives a text and a key, and the lookup runs in the
 * Setup section.
 */
#include "ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace quellar::cli {
namespace {

struct IniCase {
    const char* name;
    const char* text;
    const char* key;
    // nullopt means that the key was not found; a key with nothing after its "=" gives an empty
    // string instead.
    std::optional<std::string> expected;
};

void PrintTo(const IniCase& c, std::ostream* out) {
    *out << c.name;
}

class IniValue : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniValue, ReadsTheKeyOfTheSetupSection) {
    const IniCase& c = GetParam();
    // In the damaged text, the stray line, the header without its bracket and the line starting
    // with a semicolon are skipped. The last line still counts without a line break, giving "1".
    EXPECT_EQ(iniValue(c.text, "Setup", c.key), c.expected);
}

// What QSettings writes for the window, and the damage a hand edit may add.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniValue,
    ::testing::Values(
        IniCase{"QuotedLeadingBlank", "[Setup]\nLPT=\" 1\"\nPCB=40\n", "LPT", " 1"},
        IniCase{"Plain", "[Setup]\nLPT=\" 1\"\nPCB=40\n", "PCB", "40"},
        IniCase{"CrLfAndBlanksAroundKey", "[Setup]\r\n  Port =  sim \r\n", "Port", "sim"},
        IniCase{"EscapesInsideQuotes", "[Setup]\nPort=\"a\\\"b\\\\c\"\n", "Port", "a\"b\\c"},
        IniCase{"EmptyValue", "[Setup]\nPCB=\n", "PCB", ""},
        IniCase{"OtherSectionOnly", "[General]\nLPT=2\n[Setup]\nPCB=32\n", "LPT", std::nullopt},
        IniCase{"SectionEndsAtTheNext", "[Setup]\nPCB=32\n[Other]\nLPT=2\n", "LPT", std::nullopt},
        IniCase{"LastOfTwiceWins", "[Setup]\nLPT=1\nLPT=2\n", "LPT", "2"},
        IniCase{"KeysAreCaseSensitive", "[Setup]\nlpt=1\n", "LPT", std::nullopt},
        IniCase{"DamageIsPassedOver", "garbage\n[Setup\n;LPT=7\n[Setup]\nLPT=1", "LPT", "1"},
        IniCase{"NoFile", "", "LPT", std::nullopt}),
    [](const ::testing::TestParamInfo<IniCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellar::cli
