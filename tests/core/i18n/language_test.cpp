#include "core/i18n/language.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/app/settings_file.h"
#include "core/params/edition.h"
#include "core/port/direct_fence.h"
#include "core/port/kernel_ports.h"
#include "core/port/ppdev_port.h"
#include "core/port_survey/port_report.h"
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
    Language locale;
    Language chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, CommandLineThenSettingThenLocale) {
    EXPECT_EQ(chooseLanguage(GetParam().commandLine, GetParam().stored, GetParam().locale),
              GetParam().chosen);
}

constexpr Language kHu = Language::Hungarian;
constexpr Language kEn = Language::English;

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(ChoiceCase{"Neither", std::nullopt, std::nullopt, kHu, kHu},
                      ChoiceCase{"NeitherEnglishLocale", std::nullopt, std::nullopt, kEn, kEn},
                      ChoiceCase{"StoredEnglish", std::nullopt, "en", kHu, kEn},
                      ChoiceCase{"StoredHungarianOverEnglishLocale", std::nullopt, "hu", kEn, kHu},
                      ChoiceCase{"StoredDamaged", std::nullopt, "EN ", kEn, kHu},
                      ChoiceCase{"CommandLineWins", kHu, "en", kEn, kHu},
                      ChoiceCase{"CommandLineAlone", kEn, std::nullopt, kHu, kEn}),
    [](const auto& info) { return std::string(info.param.name); });

// The locale's variables as a test sets them; any other is not set.
struct LocaleCase {
    const char* name;
    std::map<std::string, std::string> variables;
    Language language;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

class Locale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, NamesTheLanguageAsQtProgramsReadIt) {
    const std::map<std::string, std::string>& variables = GetParam().variables;
    EXPECT_EQ(localeLanguage([&variables](const char* name) -> std::optional<std::string> {
                  const auto found = variables.find(name);
                  return found != variables.end() ? std::optional(found->second) : std::nullopt;
              }),
              GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Locale,
    ::testing::Values(
        LocaleCase{"NoLocale", {}, kHu}, LocaleCase{"LangEnglish", {{"LANG", "en_US.UTF-8"}}, kEn},
        LocaleCase{"LangBritish", {{"LANG", "en_GB"}}, kEn},
        LocaleCase{"LangPlainEn", {{"LANG", "en"}}, kEn},
        LocaleCase{"LangModifier", {{"LANG", "en@quot"}}, kEn},
        LocaleCase{"LangHungarian", {{"LANG", "hu_HU.UTF-8"}}, kHu},
        LocaleCase{"LangGermanHasNoTranslation", {{"LANG", "de_DE.UTF-8"}}, kHu},
        LocaleCase{"LangC", {{"LANG", "C"}}, kHu},
        LocaleCase{"LangPosix", {{"LANG", "POSIX"}}, kHu},
        LocaleCase{"LangCUtf8", {{"LANG", "C.UTF-8"}}, kHu},
        LocaleCase{"UpperCaseIsNoCode", {{"LANG", "EN_US"}}, kHu},
        LocaleCase{"EmptyLang", {{"LANG", ""}}, kHu},
        LocaleCase{"MessagesOverLang", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "hu_HU"}}, kEn},
        LocaleCase{"AllOverMessages",
                   {{"LC_ALL", "hu_HU.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "en_US"}},
                   kHu},
        LocaleCase{"AllCOverLang", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, kHu},
        LocaleCase{"EmptyAllCountsAsUnset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, kEn},
        LocaleCase{"LanguageOverLang", {{"LANGUAGE", "en"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
        LocaleCase{"LanguageHungarianOverLang", {{"LANGUAGE", "hu"}, {"LANG", "en_US"}}, kHu},
        LocaleCase{"LanguageListSkipsTheUnknown", {{"LANGUAGE", "de:en"}, {"LANG", "de_DE"}}, kEn},
        LocaleCase{"LanguageListFirstHadWins", {{"LANGUAGE", "fr:hu:en"}}, kHu},
        LocaleCase{"LanguageListWithEmptyEntries", {{"LANGUAGE", "::en_GB:"}}, kEn},
        LocaleCase{"LanguageListNoneHadFallsToLang",
                   {{"LANGUAGE", "de:fr"}, {"LANG", "en_US.UTF-8"}},
                   kEn},
        LocaleCase{"LanguageWithoutLang", {{"LANGUAGE", "en_US"}}, kEn},
        LocaleCase{"LanguageCIsPassedOver", {{"LANGUAGE", "C"}, {"LANG", "en_US"}}, kEn},
        LocaleCase{"EmptyLanguage", {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, kEn}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST(LocaleOfTheProcess, IsReadFromItsEnvironment) {
    ASSERT_EQ(::setenv("QUELLAR_LOCALE_TEST", "en_US", 1), 0);
    EXPECT_EQ(processEnvironment("QUELLAR_LOCALE_TEST"), "en_US");
    ASSERT_EQ(::unsetenv("QUELLAR_LOCALE_TEST"), 0);
    EXPECT_EQ(processEnvironment("QUELLAR_LOCALE_TEST"), std::nullopt);
}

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

std::string usbPrinterAdapters() {
    testing::TreeSystemCalls calls;
    calls.addUsbPrinter(0);
    return port_survey::usbPrintersText(port_survey::surveyPorts(calls));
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
        ReportCase{"UsbPrinterAdapters", usbPrinterAdapters,
                   "USB nyomtató-átalakító: csak nyomtatni tud",
                   "  /dev/usb/lp0  not usable: USB printer adapter: it can only print and cannot "
                   "drive single lines, so it cannot be used with this controller board.\n  Only "
                   "a real parallel port can drive the controller board: the mainboard's, or a "
                   "PCI/PCIe or ExpressCard parallel port card, which the program finds at any "
                   "address.\n"},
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
