#include "core/app/info_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quellar::app {
namespace {

struct InfoCase {
    const char* name;
    std::string file;
    std::string text;
};

void PrintTo(const InfoCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeInfoText : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ComposeInfoText, EndsEveryLineWithCrLf) {
    EXPECT_EQ(composeInfoText(GetParam().file), GetParam().text);
}

// A CR ends a line with or without an LF after it, while an LF alone is part of the line. So
// "a\nb\n" is one line without an end and gets CR LF added. The lengths 3 and 5 keep the NUL,
// where a plain C string would stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeInfoText,
    ::testing::Values(InfoCase{"empty", "", ""}, InfoCase{"crLf", "a\r\nb\r\n", "a\r\nb\r\n"},
                      InfoCase{"lastLineUnended", "a\r\nb", "a\r\nb\r\n"},
                      InfoCase{"loneCr", "a\rb\r", "a\r\nb\r\n"},
                      InfoCase{"loneLfStaysInLine", "a\nb\r\n", "a\nb\r\n"},
                      InfoCase{"onlyLf", "a\nb\n", "a\nb\n\r\n"},
                      InfoCase{"emptyLines", "\r\n\r\r\n", "\r\n\r\n\r\n"},
                      InfoCase{"crLfLf", "a\r\n\nb", "a\r\n\nb\r\n"},
                      InfoCase{"nulKept", std::string("a\0b", 3), std::string("a\0b\r\n", 5)}),
    [](const auto& info) { return std::string(info.param.name); });

struct EncodingCase {
    const char* name;
    std::string file;
    std::string text;
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

class InfoTextEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(InfoTextEncoding, ShowsHungarianLetters) {
    EXPECT_EQ(composeInfoText(GetParam().file), GetParam().text);
}

// One invalid sequence makes the whole file CP1250: "\xC5\x91\xC5" starts with a valid ő, but its
// cut last byte turns all three into "Ĺ‘Ĺ".
INSTANTIATE_TEST_SUITE_P(
    Cases, InfoTextEncoding,
    ::testing::Values(
        EncodingCase{"utf8", "Árvíztűrő tükörfúrógép\r\n", "Árvíztűrő tükörfúrógép\r\n"},
        EncodingCase{"utf8ByteOrderMarkDropped", "\xEF\xBB\xBFőr\r\n", "őr\r\n"},
        EncodingCase{"cp1250", "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n",
                     "Árvíztűrő tükörfúrógép\r\n"},
        EncodingCase{"cp1250ThatLooksLikeAStartOfUtf8", "\xC5x", "Ĺx\r\n"},
        EncodingCase{"overlongIsNotUtf8", "\xC0\xAF", "ŔŻ\r\n"},
        EncodingCase{"surrogateIsNotUtf8", "\xED\xA0\x80", "í\u00A0€\r\n"},
        EncodingCase{"truncatedUtf8IsCp1250", "\xC5\x91\xC5", "Ĺ‘Ĺ\r\n"},
        EncodingCase{"fourByteUtf8", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\r\n"},
        EncodingCase{"beyondUnicodeIsNotUtf8", "\xF4\x90\x80\x80", "ô\u0090€€\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kOverlongNotice =
    "Az Info.txt hosszabb 1 MiB-nál, csak az eleje látszik.\r\n\r\n";

TEST(InfoTextLimit, AnOverlongFileShowsANoticeThenItsCompleteLinesWithinTheLimit) {
    const std::string line(1000, 'x');
    std::string file;
    while (file.size() <= kMaxInfoFileBytes) {
        file += line + "\r\n";
    }
    const std::string text = composeInfoText(file);
    ASSERT_TRUE(text.starts_with(kOverlongNotice));
    const std::string lines = text.substr(kOverlongNotice.size());
    // Every line that fits whole, and not one more.
    const std::size_t fitting = kMaxInfoFileBytes / (line.size() + 2);
    EXPECT_EQ(lines.size(), fitting * (line.size() + 2));
    EXPECT_EQ(lines, file.substr(0, lines.size()));
}

TEST(InfoTextLimit, AnOverlongFileWithoutLineEndShowsTheNoticeAlone) {
    EXPECT_EQ(composeInfoText(std::string(kMaxInfoFileBytes + 1, 'x')), kOverlongNotice);
}

TEST(InfoTextLimit, TheNoticeFollowsTheLanguage) {
    i18n::setLanguage(i18n::Language::English);
    const std::string text = composeInfoText(std::string(kMaxInfoFileBytes + 1, 'x'));
    i18n::setLanguage(i18n::Language::Hungarian);
    EXPECT_EQ(text, "Info.txt is longer than 1 MiB; only its beginning is shown.\r\n\r\n");
}

// At the limit nothing is cut, so a last line without an end still counts as complete; one byte
// more and it would be dropped.
TEST(InfoTextLimit, AFileOfExactlyTheLimitIsShownWhole) {
    const std::string file(kMaxInfoFileBytes, 'x');
    EXPECT_EQ(composeInfoText(file), file + "\r\n");
}

struct FaultCase {
    const char* name;
    InfoFileFault fault;
    std::string hungarian;
    std::string english;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class InfoFaultNotice : public ::testing::TestWithParam<FaultCase> {
  protected:
    void TearDown() override { i18n::setLanguage(i18n::Language::Hungarian); }
};

TEST_P(InfoFaultNotice, SaysWhyInEitherLanguage) {
    EXPECT_EQ(infoFaultNotice(GetParam().fault), GetParam().hungarian);
    i18n::setLanguage(i18n::Language::English);
    EXPECT_EQ(infoFaultNotice(GetParam().fault), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InfoFaultNotice,
    ::testing::Values(
        FaultCase{"folder", InfoFileFault::Folder,
                  "Az Info.txt nem mutatható meg: mappa, nem fájl.",
                  "Info.txt cannot be shown: it is a folder, not a file."},
        FaultCase{"notAFile", InfoFileFault::NotAFile,
                  "Az Info.txt nem mutatható meg: nem közönséges fájl (például cső vagy eszköz).",
                  "Info.txt cannot be shown: it is not a regular file (a pipe or a device, for "
                  "example)."},
        FaultCase{"unreadable", InfoFileFault::Unreadable,
                  "Az Info.txt nem mutatható meg: nem olvasható (nincs rá olvasási jog, vagy "
                  "olvasási hiba történt).",
                  "Info.txt cannot be shown: it cannot be read (no permission to read it, or a "
                  "read error)."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::app
