/*
 * Checks how stored texts turn into the operator's choices and back: the selected LPT item, the
 * step rate and the inversions. The functions take an optional text, where no value means that the
 * key is absent, and each has its own answer to that. The way back is checked by reading the
 * written text again, as the two directions have to agree.
 */
#include "core/app/stored_choices.h"

#include <gtest/gtest.h>

namespace quellar::app {
namespace {

// Valid positions are 0 to 2, so "3" is the first one above the list.
constexpr int kItems = 3;

// An index without a value means that nothing is selected, which differs from 0, the first item
// and the default.
struct LptCase {
    const char* name;
    std::optional<std::string_view> stored;
    std::optional<int> index;
};

void PrintTo(const LptCase& c, std::ostream* out) {
    *out << c.name;
}

class LptFromStored : public ::testing::TestWithParam<LptCase> {};

TEST_P(LptFromStored, SelectsTheDocumentedItem) {
    EXPECT_EQ(lptIndexFromStored(GetParam().stored, kItems), GetParam().index);
}

// The number is rounded before it is judged: "1.5" gives 2, and "-0.7" gives -1, which stands for
// no selection. Other results outside the list, such as 3 or -2, fall back to 0, as do texts that
// are no number and numbers too large for a double, such as "1E+400".
INSTANTIATE_TEST_SUITE_P(
    Cases, LptFromStored,
    ::testing::Values(LptCase{"absent", std::nullopt, 0}, LptCase{"zero", " 0", 0},
                      LptCase{"second", " 1", 1}, LptCase{"third", " 2", 2},
                      LptCase{"withoutBlank", "1", 1}, LptCase{"halfGoesToEven", "1.5", 2},
                      LptCase{"hexadecimal", "&H1", 1}, LptCase{"noNumber", "abc", 0},
                      LptCase{"empty", "", 0}, LptCase{"noSelection", "-1", std::nullopt},
                      LptCase{"roundsToNoSelection", "-0.7", std::nullopt},
                      LptCase{"aboveTheList", "7", 0}, LptCase{"justAbove", "3", 0},
                      LptCase{"belowMinusOne", "-2", 0}, LptCase{"huge", "1E+400", 0},
                      LptCase{"hugeNegative", "-1E+400", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The leading blank stands where a minus sign would, so "-1" has none.
TEST(LptStoredText, IsNumberTextWithItsLeadingBlank) {
    EXPECT_EQ(lptStoredText(0), " 0");
    EXPECT_EQ(lptStoredText(1), " 1");
    EXPECT_EQ(lptStoredText(2), " 2");
    EXPECT_EQ(lptStoredText(std::nullopt), "-1");
}

TEST(LptStoredText, ReadsBackAsTheSameSelection) {
    for (const std::optional<int> index : {std::optional<int>{0}, std::optional<int>{1},
                                           std::optional<int>{2}, std::optional<int>{}}) {
        const std::string text = lptStoredText(index);
        EXPECT_EQ(lptIndexFromStored(text, kItems), index) << text;
    }
}

// The text is neither trimmed nor checked here, so "gyors" passes through. An empty text stays
// empty too; the default is for an absent key.
TEST(StepRateFromStored, IsTheTextAsItIsWithDefault100) {
    EXPECT_EQ(stepRateFromStored(std::nullopt), "100");
    EXPECT_EQ(stepRateFromStored(" 250 "), " 250 ");
    EXPECT_EQ(stepRateFromStored("gyors"), "gyors");
    EXPECT_EQ(stepRateFromStored(""), "");
}

struct InversionCase {
    const char* name;
    std::optional<std::string_view> stored;
    bool inverted;
};

void PrintTo(const InversionCase& c, std::ostream* out) {
    *out << c.name;
}

class InversionFromStored : public ::testing::TestWithParam<InversionCase> {};

// Compares text, not numbers: " 0" and "00" are zero in value but still invert. An empty text
// inverts as well, while an absent key does not.
TEST_P(InversionFromStored, OnlyExactlyZeroLeavesItOff) {
    EXPECT_EQ(inversionFromStored(GetParam().stored), GetParam().inverted);
}

INSTANTIATE_TEST_SUITE_P(Cases, InversionFromStored,
                         ::testing::Values(InversionCase{"absent", std::nullopt, false},
                                           InversionCase{"zero", "0", false},
                                           InversionCase{"one", "1", true},
                                           InversionCase{"yes", "yes", true},
                                           InversionCase{"empty", "", true},
                                           InversionCase{"blankZero", " 0", true},
                                           InversionCase{"zeroZero", "00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The written "0" must be exactly the text that reads as off; with a leading blank, as LPT has, it
// would read back as inverted.
TEST(InversionStoredText, IsOneOrZeroAndReadsBack) {
    EXPECT_EQ(inversionStoredText(true), "1");
    EXPECT_EQ(inversionStoredText(false), "0");
    EXPECT_TRUE(inversionFromStored(inversionStoredText(true)));
    EXPECT_FALSE(inversionFromStored(inversionStoredText(false)));
}

}  // namespace
}  // namespace quellar::app
