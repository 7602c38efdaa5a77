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

TEST(InfoTextLimit, AnOverlongFileShowsItsCompleteLinesWithinTheLimit) {
    const std::string line(1000, 'x');
    std::string file;
    while (file.size() <= kMaxInfoFileBytes) {
        file += line + "\r\n";
    }
    const std::string text = composeInfoText(file);
    ASSERT_LE(text.size(), kMaxInfoFileBytes + 1);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text.ends_with(line + "\r\n"));
    EXPECT_EQ(text.size() % (line.size() + 2), 0u);
}

TEST(InfoTextLimit, AnOverlongFileWithoutLineEndShowsNothing) {
    EXPECT_EQ(composeInfoText(std::string(kMaxInfoFileBytes + 1, 'x')), "");
}

TEST(InfoTextLimit, AFileOfExactlyTheLimitIsShownWhole) {
    const std::string file(kMaxInfoFileBytes, 'x');
    EXPECT_EQ(composeInfoText(file), file + "\r\n");
}

}  // namespace
}  // namespace quellar::app
