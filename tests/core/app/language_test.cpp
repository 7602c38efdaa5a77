/*
 * Checks how the program picks its display language and turns its Hungarian source texts into that
 * language. The choice gets its inputs as arguments, so its cases leave the language in force
 * alone. The text tests instead go through a language that setLanguage keeps between calls, which
 * other parts of the core read too, so those that switch it run in a fixture that puts Hungarian
 * back.
 */
#include "core/app/language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/link/traffic_log.h"
#include "core/params/edition.h"
#include "core/setupfile/failure.h"

namespace quellar::app {
namespace {

// Each test sets the language it needs and leaves Hungarian, the programs' default, behind.
class LanguageTest : public ::testing::Test {
  protected:
    // Runs after a failed expectation too, so English cannot leak into the next test of the same
    // process.
    void TearDown() override { setLanguage(Language::Hungarian); }
};

struct ChoiceCase {
    const char* name;
    std::optional<Language> commandLine;
    std::optional<std::string_view> stored;
    Language chosen;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

// A stored text that is no exact code, such as "EN " with its capitals and blank, counts like a
// missing one and gives Hungarian.
TEST_P(LanguageChoice, CommandLineThenSettingThenHungarian) {
    EXPECT_EQ(chooseLanguage(GetParam().commandLine, GetParam().stored), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(ChoiceCase{"Neither", std::nullopt, std::nullopt, Language::Hungarian},
                      ChoiceCase{"StoredEnglish", std::nullopt, "en", Language::English},
                      ChoiceCase{"StoredHungarian", std::nullopt, "hu", Language::Hungarian},
                      ChoiceCase{"StoredDamaged", std::nullopt, "EN ", Language::Hungarian},
                      ChoiceCase{"CommandLineWins", Language::Hungarian, "en", Language::Hungarian},
                      ChoiceCase{"CommandLineAlone", Language::English, std::nullopt,
                                 Language::English}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageText, OnlyTheTwoCodesNameALanguage) {
    EXPECT_EQ(languageFromText("hu"), Language::Hungarian);
    EXPECT_EQ(languageFromText("en"), Language::English);
    EXPECT_EQ(languageFromText("EN"), std::nullopt);
    EXPECT_EQ(languageFromText(""), std::nullopt);
    EXPECT_EQ(languageCode(Language::English), "en");
    EXPECT_EQ(languageCode(Language::Hungarian), "hu");
}

// The Hungarian text is itself the lookup key, so in Hungarian it comes back unchanged.
TEST_F(LanguageTest, HungarianKeepsTheSourceText) {
    EXPECT_EQ(translate("Quellar", "Szimulált port"), "Szimulált port");
}

TEST_F(LanguageTest, EnglishComesFromTheTranslationFile) {
    setLanguage(Language::English);
    EXPECT_EQ(translate("Quellar", "Szimulált port"), "Simulated port");
    // Line breaks belong to the key: a text looked up without its leading "\r\n" would be a
    // different one.
    EXPECT_EQ(translate("Quellar", "\r\nFunkció törölve."), "\r\nFunction cleared.");
    EXPECT_EQ(translate("Quellar", "' nem létezik!\r\nAdjon meg létező File nevet!"),
              "' does not exist!\r\nGive the name of an existing file!");
}

TEST_F(LanguageTest, TextWithoutTranslationStaysAsItIs) {
    setLanguage(Language::English);
    EXPECT_EQ(translate("Quellar", "nincs ilyen szöveg"), "nincs ilyen szöveg");
    // The same text translates under "Quellar", so the lookup needs context and text to match
    // together.
    EXPECT_EQ(translate("Másik", "Szimulált port"), "Szimulált port");
}

TEST_F(LanguageTest, RefusedLanguageIsToldInTheCurrentLanguage) {
    EXPECT_EQ(invalidLanguageMessage("de"),
              "Ismeretlen nyelv: \"de\". Lehetséges értékek: hu, en.");
    setLanguage(Language::English);
    EXPECT_EQ(invalidLanguageMessage("de"), "Unknown language: \"de\". Possible values: hu, en.");
}

TEST_F(LanguageTest, TheCoresReportsFollowTheLanguage) {
    EXPECT_EQ(link::kindText(link::TrafficEntry::Kind::Upload), "Feltöltés");
    setLanguage(Language::English);
    EXPECT_EQ(link::kindText(link::TrafficEntry::Kind::Upload), "Upload");
    EXPECT_EQ(params::lepesCaption(params::Edition::Vorel), " Vorel firmware: full step ");
    EXPECT_EQ(setupfile::fileErrorMessage(setupfile::FailureCode::ValueRefused),
              "Error in file functions! Error code: 380");
}

TEST(FilledIn, PutsTheArgumentsWhereThePatternSays) {
    // Markers count from one and may stand in any order: %2 takes "b" although it comes first.
    EXPECT_EQ(filledIn("'%2' after '%1'", {"a", "b"}), "'b' after 'a'");
    // A marker without an argument stays as written, and "%%" is not reduced to one sign.
    EXPECT_EQ(filledIn("%1%% and %3", {"x"}), "x%% and %3");
    EXPECT_EQ(filledIn("no markers", {"x"}), "no markers");
}

}  // namespace
}  // namespace quellar::app
