#include "core/i18n/language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/app/settings_file.h"
#include "core/params/edition.h"
#include "core/port/direct_fence.h"
#include "core/port/kernel_ports.h"
#include "core/port/ppdev_port.h"
#include "core/setupfile/failure.h"
#include "core/timing/timing_priority.h"
#include "core/trace/traffic_log.h"
#include "temp_folder.h"
#include "tree_system_calls.h"

namespace quellar::i18n {
namespace {

// Each test sets the language it needs and leaves Hungarian, the programs' default, behind.
class LanguageTest : public ::testing::Test {
  protected:
    void TearDown() override { setLanguage(Language::Hungarian); }
};

struct ChoiceCase {
    const char* name;
    std::optional<Language> commandLine;
    std::optional<std::string_view> stored;
    Language chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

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

TEST_F(LanguageTest, HungarianKeepsTheSourceText) {
    EXPECT_EQ(translate("Quellar", "Szimulált port"), "Szimulált port");
}

TEST_F(LanguageTest, EnglishComesFromTheTranslationFile) {
    setLanguage(Language::English);
    EXPECT_EQ(translate("Quellar", "Szimulált port"), "Simulated port");
    EXPECT_EQ(translate("Quellar", "\r\nFunkció törölve."), "\r\nFunction cleared.");
    EXPECT_EQ(translate("Quellar", "' nem létezik!\r\nAdjon meg létező File nevet!"),
              "' does not exist!\r\nGive the name of an existing file!");
}

TEST_F(LanguageTest, TextWithoutTranslationStaysAsItIs) {
    setLanguage(Language::English);
    EXPECT_EQ(translate("Quellar", "nincs ilyen szöveg"), "nincs ilyen szöveg");
    EXPECT_EQ(translate("Másik", "Szimulált port"), "Szimulált port");
}

TEST_F(LanguageTest, RefusedLanguageIsToldInTheCurrentLanguage) {
    EXPECT_EQ(invalidLanguageMessage("de"),
              "Ismeretlen nyelv: \"de\". Lehetséges értékek: hu, en.");
    setLanguage(Language::English);
    EXPECT_EQ(invalidLanguageMessage("de"), "Unknown language: \"de\". Possible values: hu, en.");
}

TEST_F(LanguageTest, TheCoresReportsFollowTheLanguage) {
    EXPECT_EQ(trace::kindText(trace::TrafficEntry::Kind::Upload), "Feltöltés");
    setLanguage(Language::English);
    EXPECT_EQ(trace::kindText(trace::TrafficEntry::Kind::Upload), "Upload");
    EXPECT_EQ(params::lepesCaption(params::Edition::Vorel), " Vorel firmware: full step ");
    EXPECT_EQ(setupfile::fileErrorMessage(setupfile::FailureCode::ValueRefused),
              "Error in file functions! Error code: 380");
}

// A report of the core, put together in whichever language is current.
struct ReportCase {
    const char* name;
    std::string (*report)();
    const char* hungarian;
    const char* english;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class CoreReport : public LanguageTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(CoreReport, IsToldInTheCurrentLanguage) {
    const std::string hungarian = GetParam().report();
    EXPECT_NE(hungarian.find(GetParam().hungarian), std::string::npos) << hungarian;
    setLanguage(Language::English);
    const std::string english = GetParam().report();
    EXPECT_NE(english.find(GetParam().english), std::string::npos) << english;
}

std::string fenceRefusal() {
    testing::TreeSystemCalls calls;
    return port::directFenceRefusal(calls, 0x1234);
}

std::string missingDevice() {
    testing::TreeSystemCalls calls;
    return port::PpdevPort::open(calls, "/dev/parport7", 0x378).failure->message;
}

std::string heldPort() {
    return port::heldPortProblem({"parport0", 0x378, 0x37A, "/dev/parport0", "lp"});
}

std::string settingsDamage() {
    const testing::TempFolder folder;
    const auto file = folder.write("quellar.ini", "[Setup]\nLPT=0\nbroken\n");
    return app::SettingsFile(file.string(), folder.path().string()).damage();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreReport,
    ::testing::Values(
        ReportCase{
            "TimingLine", [] { return timing::timingPriorityText(timing::TimingPriority::Normal); },
            "Időzítés: normál prioritás; terhelt gépen",
            "Timing: normal priority; on a loaded machine PC-Link and stepping may run late."},
        ReportCase{"RealtimeTimingLine",
                   [] { return timing::timingPriorityText(timing::TimingPriority::Fifo); },
                   "Időzítés: valós idejű prioritás (SCHED_FIFO)\n",
                   "Timing: real-time priority (SCHED_FIFO)\n"},
        ReportCase{"DirectFence", fenceRefusal, "A direkt I/O nem ír a 0x1234 címre: ez nem",
                   "Direct I/O does not write to the address 0x1234: it is none of the three"},
        ReportCase{"HeldPort", heldPort, "A /dev/parport0 portot most a(z) lp meghajtó foglalja",
                   "The port /dev/parport0 is now held by the lp driver: wait"},
        ReportCase{"MissingPpdevDevice", missingDevice, "A /dev/parport7 eszköz nem létezik",
                   "The device /dev/parport7 does not exist: load the parallel port drivers"},
        ReportCase{"SettingsDamage", settingsDamage, "3. sor: nincs benne „=” jel",
                   "line 3: it has no \"=\" sign\r\nThe readable values apply, the others take "
                   "their defaults."}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageTest, SettingsDamageIsToldInTheLanguageChosenAfterTheFileWasRead) {
    // The file names the language, so it is read before the language is known.
    const testing::TempFolder folder;
    const auto file = folder.write("quellar.ini", "[Setup]\nLang=en\n=1\n");
    const app::SettingsFile settings(file.string(), folder.path().string());
    setLanguage(Language::English);
    EXPECT_NE(settings.damage().find("The settings file is damaged: "), std::string::npos)
        << settings.damage();
    EXPECT_NE(settings.damage().find("line 3: the name of the key is missing"), std::string::npos)
        << settings.damage();
}

TEST(FilledIn, PutsTheArgumentsWhereThePatternSays) {
    EXPECT_EQ(filledIn("'%2' after '%1'", {"a", "b"}), "'b' after 'a'");
    EXPECT_EQ(filledIn("%1%% and %3", {"x"}), "x%% and %3");
    EXPECT_EQ(filledIn("no markers", {"x"}), "no markers");
}

}  // namespace
}  // namespace quellar::i18n
