/*
 * Checks IniDocument in both directions: parse() into values and problems, and setValue() with
 * text() back into a file. One table reads single keys, another puts a damaged line at different
 * places of a sound file, and a round trip writes awkward values and parses them again. The last
 * tests pin the exact layout of the written text.
 */
#include "core/app/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quellar::app {
namespace {

struct IniCase {
    const char* name;
    std::string text;
    const char* key;
    std::optional<std::string> expected;
};

// GoogleTest finds this through the namespace of the argument and prints the name of a failed
// case; otherwise it would print the bytes of the struct.
void PrintTo(const IniCase& c, std::ostream* out) {
    *out << c.name;
}

class IniValue : public ::testing::TestWithParam<IniCase> {};

// nullopt stands for a key without a readable value, "" for an empty one: "PCB=" gives "", but an
// unclosed quote leaves LPT as if it were missing. Blanks around a value are dropped unless quotes
// hold them. Escapes are decoded, so octal \101, which is 64 + 1 = 65, reads as "A". In the NUL
// case the literals are split, because "\02" would be a single character.
TEST_P(IniValue, ReadsTheKeyOfTheSetupSection) {
    const IniCase& c = GetParam();
    EXPECT_EQ(IniDocument::parse(c.text).value("Setup", c.key), c.expected);
}

// What the window's earlier versions wrote through QSettings, and what a hand edit may add.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniValue,
    ::testing::Values(
        IniCase{"QuotedLeadingBlank", "[Setup]\nLPT=\" 1\"\nPCB=40\n", "LPT", " 1"},
        IniCase{"Plain", "[Setup]\nLPT=\" 1\"\nPCB=40\n", "PCB", "40"},
        IniCase{"CrLfAndBlanksAroundKey", "[Setup]\r\n  Port =  sim \r\n", "Port", "sim"},
        IniCase{"LoneCrEndsALine", "[Setup]\rPCB=32\rLPT=2", "PCB", "32"},
        IniCase{"EscapesInsideQuotes", "[Setup]\nPort=\"a\\\"b\\\\c\"\n", "Port", "a\"b\\c"},
        IniCase{"EscapesOutsideQuotes", "[Setup]\nSeb=a\\\\b\\tc\n", "Seb", "a\\b\tc"},
        IniCase{"HexAndOctalEscapes", "[Setup]\nSeb=\\x00e9\\101\n", "Seb", "éA"},
        IniCase{"DoubledAtIsOneAt", "[Setup]\nSeb=@@x\n", "Seb", "@x"},
        IniCase{"UnquotedCommaIsText", "[Setup]\nSeb=1,5\n", "Seb", "1,5"},
        IniCase{"QuotedComma", "[Setup]\nSeb=\"1,5\"\n", "Seb", "1,5"},
        IniCase{"SemicolonInsideIsText", "[Setup]\nSeb=1;5\n", "Seb", "1;5"},
        IniCase{"EmptyValue", "[Setup]\nPCB=\n", "PCB", ""},
        IniCase{"OtherSectionOnly", "[General]\nLPT=2\n[Setup]\nPCB=32\n", "LPT", std::nullopt},
        IniCase{"SectionEndsAtTheNext", "[Setup]\nPCB=32\n[Other]\nLPT=2\n", "LPT", std::nullopt},
        IniCase{"SectionAgainAddsToIt", "[Setup]\nPCB=32\n[Other]\n[Setup]\nLPT=2\n", "PCB", "32"},
        IniCase{"LastOfTwiceWins", "[Setup]\nLPT=1\nLPT=2\n", "LPT", "2"},
        IniCase{"KeysAreCaseSensitive", "[Setup]\nlpt=1\n", "LPT", std::nullopt},
        IniCase{"CommentsArePassedOver", "[Setup]\n;LPT=7\n#LPT=8\nLPT=1", "LPT", "1"},
        IniCase{"DamageIsPassedOver", "garbage\n[Setup\n;LPT=7\n[Setup]\nLPT=1", "LPT", "1"},
        IniCase{"UnclosedQuoteIsUnread", "[Setup]\nLPT=\" 1\n", "LPT", std::nullopt},
        IniCase{"NulInsideAValue",
                std::string("[Setup]\nSeb=1\0"
                            "2\n",
                            16),
                "Seb",
                std::string("1\0"
                            "2",
                            3)},
        IniCase{"NoFile", "", "LPT", std::nullopt}),
    [](const ::testing::TestParamInfo<IniCase>& info) { return info.param.name; });

struct DamageCase {
    const char* name;
    const char* line;
    IniDamage damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedLine : public ::testing::TestWithParam<DamageCase> {};

// One damaged line, before, among and after the keys: it is reported with its number, and every
// other key still reads, as the window wrote it.
TEST_P(DamagedLine, IsReportedAndLeavesEveryOtherKeyReadable) {
    const DamageCase& c = GetParam();
    const std::vector<std::string> lines{"[Setup]", "LPT=\" 1\"", "Seb=250", "Inv1=1", "PCB=32"};
    // `at` counts the sound lines before the damaged one. It starts at 1 to keep the header on
    // top; at 5 the inner loop inserts nothing and the damaged line goes last, without a line end.
    for (std::size_t at = 1; at <= lines.size(); ++at) {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == at) {
                text += std::string(c.line) + "\r\n";
            }
            text += lines[i] + "\r\n";
        }
        if (at == lines.size()) {
            text += c.line;
        }
        const IniDocument document = IniDocument::parse(text);
        // Stops the test when the list is empty, since the next lines index its first entry.
        ASSERT_EQ(document.problems().size(), 1U) << "after line " << at;
        // Lines are numbered from 1: with at = 2 the header and LPT come first, and the damaged
        // line is number 3.
        EXPECT_EQ(document.problems()[0].line, at + 1);
        EXPECT_EQ(document.problems()[0].damage, c.damage);
        EXPECT_EQ(document.value("Setup", "LPT"), " 1") << "after line " << at;
        EXPECT_EQ(document.value("Setup", "Seb"), "250");
        EXPECT_EQ(document.value("Setup", "Inv1"), "1");
        EXPECT_EQ(document.value("Setup", "PCB"), "32");
    }
}

// Each kind of damage must stay within its line. An unclosed quote that ran on would swallow the
// keys after it, and "[Setup" must not end the section it stands in. The byte 0xF5 cannot occur in
// UTF-8, and \xd800 is half of a surrogate pair, not a character.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedLine,
    ::testing::Values(DamageCase{"LineWithoutEquals", "stray text", IniDamage::NoEquals},
                      DamageCase{"HeaderWithoutBracket", "[Setup", IniDamage::UnclosedHeader},
                      DamageCase{"EmptyKey", "=5", IniDamage::EmptyKey},
                      DamageCase{"UnclosedQuote", "Port=\"sim", IniDamage::UnclosedQuote},
                      DamageCase{"NotUtf8", "Port=\xF5", IniDamage::NotText},
                      DamageCase{"EscapedSurrogate", "Port=\\xd800", IniDamage::NotText}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(IniDocument, SoundTextHasNoProblems) {
    EXPECT_TRUE(IniDocument::parse("; note\n\n[Setup]\nLPT=\" 1\"\n").problems().empty());
}

class EscapedValue : public ::testing::TestWithParam<std::string> {};

// Whatever the text, the line written for it reads back as that text.
TEST_P(EscapedValue, ReadsBackAsWritten) {
    IniDocument document;
    document.setValue("Setup", "Seb", GetParam());
    // Written after the awkward value, so a line break or quote left unescaped there would show up
    // here too.
    document.setValue("Setup", "LPT", " 1");
    const IniDocument reread = IniDocument::parse(document.text());
    EXPECT_TRUE(reread.problems().empty()) << document.text();
    EXPECT_EQ(reread.value("Setup", "Seb"), GetParam()) << document.text();
    EXPECT_EQ(reread.value("Setup", "LPT"), " 1");
}

// These texts collide with the syntax of the file: outer blanks, separators, quotes, line breaks,
// headers and comment signs. "\\x41" is four characters and must not come back as "A"; a single
// "@" must survive although "@@" reads as one.
INSTANTIATE_TEST_SUITE_P(Texts, EscapedValue,
                         ::testing::Values("", " 1", "1 ", "1,5", "a;b", "k=v", "\"", "a\"b", "\\",
                                           "@", "@@", "x\ny", "\r", "\t",
                                           std::string("\0\x01\x7f", 3), "ő", "\xF0\x9F\x98\x80",
                                           "[Setup]", ";x", "#x", "\\x41"));

// A known key is replaced where it stands, so LPT stays first although it is set after Seb. A new
// key goes to the end of its section, and a new section follows after an empty line. The comma is
// quoted because QSettings would read it bare as a list.
TEST(IniDocument, WritesAsTheWindowsEarlierVersions) {
    IniDocument document = IniDocument::parse("[Setup]\nLPT=\" 0\"\n");
    document.setValue("Setup", "Seb", "1,5");
    document.setValue("Setup", "LPT", " 1");
    document.setValue("Other", "k", "v");
    EXPECT_EQ(document.text(), "[Setup]\nLPT=\" 1\"\nSeb=\"1,5\"\n\n[Other]\nk=v\n");
}

// The empty section name stands for the keys above all headers. Written any lower, "top" would be
// read back as a key of [Setup].
TEST(IniDocument, KeysBeforeAnyHeaderStayOnTop) {
    IniDocument document = IniDocument::parse("[Setup]\nLPT=1\n");
    document.setValue("", "top", "1");
    EXPECT_EQ(document.text(), "top=1\n\n[Setup]\nLPT=1\n");
}

}  // namespace
}  // namespace quellar::app
