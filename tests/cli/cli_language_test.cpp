/*
 * Runs quellar-cli with different settings files, locales and --lang options, and looks for a
 * sentence of the expected language in what it prints. Together the tests fix an order: --lang
 * comes before the stored `Lang`, the stored `Lang` before the locale, and Hungarian is left when
 * none of them decides. A settings file or a locale has to be in place before `run`, which starts
 * the tool and waits for its end. The table covers wording only, while the single tests below it
 * mostly check the exit status too.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "setup_text.h"

namespace quellar::cli::testing {
namespace {

using ::testing::HasSubstr;

// The tool speaks the language the window was set to (`Lang`), or the one --lang names.
struct LanguageCase {
    const char* name;
    const char* stored;  // the settings file, empty for none
    std::vector<std::string> args;
    // A part of the expected output, enough to tell the language; the text around it is not
    // compared.
    const char* said;
};

// GoogleTest finds this by the parameter's type and prints the case name in a failure, where it
// would otherwise dump the struct's bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

class ToolLanguage : public CliTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ToolLanguage, FollowsTheCommandLineThenTheSetting) {
    // With an empty `stored` no file is written at all, so the case runs without settings rather
    // than with an empty settings file.
    if (*GetParam().stored != '\0') {
        storeSettings(GetParam().stored);
    }
    const ToolRun result = run(GetParam().args);
    // Help and reports go to standard output, usage errors and warnings to standard error; joining
    // the two lets one table hold both kinds.
    EXPECT_THAT(result.out + result.err, HasSubstr(GetParam().said));
}

// Hungarian is also the fallback, so CommandLineWins stores `en` first: only then does a Hungarian
// answer show that --lang won. `Lang=english` is not taken as `en` and falls back to Hungarian. In
// SettingsDamage the line `PCB` has no value, yet `Lang=en` above it still counts, as the warning
// itself comes in English.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolLanguage,
    ::testing::Values(
        LanguageCase{"HungarianByDefault", "", {"coil", "X", "L5"}, "ismeretlen fázis: \"L5\""},
        LanguageCase{
            "CommandLine",
            "",
            {"--lang", "en", "coil", "X", "L5"},
            "quellar-cli: usage error: PHASE: unknown phase: \"L5\"; it can be L1, L2, L3, L4 or "
            "off"},
        LanguageCase{
            "AfterTheCommand", "", {"coil", "X", "L5", "--lang=en"}, "unknown phase: \"L5\""},
        LanguageCase{"Setting", "[Setup]\nLang=en\n", {}, "the command is missing"},
        LanguageCase{
            "CommandLineWins", "[Setup]\nLang=en\n", {"--lang", "hu"}, "hiányzik a parancs"},
        LanguageCase{
            "DamagedSettingIsHungarian", "[Setup]\nLang=english\n", {}, "hiányzik a parancs"},
        LanguageCase{"Help", "", {"--lang", "en", "--help"}, "Exit codes:\n  0  ok\n"},
        LanguageCase{"HelpOnSignals",
                     "",
                     {"--lang", "en", "--help"},
                     "  128 + the signal number (130 SIGINT, 143 SIGTERM, 129 SIGHUP)"},
        LanguageCase{"HelpOnTheWatchdog", "", {"--lang", "en", "--help"}, "  7  no watchdog: "},
        LanguageCase{"SettingsDamage",
                     "[Setup]\nLang=en\nPCB\n",
                     {"off"},
                     "quellar-cli: warning: The settings file is damaged: "},
        LanguageCase{"TimingLine", "", {"--lang", "en", "ports"}, "\nTiming: "},
        LanguageCase{"UnknownCommand",
                     "",
                     {"--lang", "en", "send"},
                     "quellar-cli: usage error: unknown command: \"send\"; the commands: upload, "
                     "coil, off, figures, ports, timing\n"},
        LanguageCase{"UnknownOption",
                     "",
                     {"--lang", "en", "off", "--force"},
                     "usage error: unknown option: \"--force\"\n"},
        LanguageCase{"MissingArgument",
                     "",
                     {"--lang", "en", "upload"},
                     "usage error: missing argument: FILE; usage: quellar-cli upload FILE\n"},
        LanguageCase{"MissingValue",
                     "",
                     {"--lang", "en", "off", "--lpt"},
                     "usage error: the option needs a value: --lpt INDEX|ADDRESS\n"},
        LanguageCase{"SurplusArgument",
                     "",
                     {"--lang", "en", "coil", "x", "l1", "l2"},
                     "usage error: surplus argument: \"l2\"\n"},
        LanguageCase{
            "HelpShowsTheArguments", "", {"--lang", "en", "--help"}, "\n  coil AXIS PHASE  "},
        LanguageCase{"PortReport",
                     "",
                     {"--lang", "en", "ports"},
                     "Parallel ports:\n  none: the kernel knows no parallel port."},
        LanguageCase{"SimulatedPortNote",
                     "",
                     {"--lang", "en", "--port", "sim", "off"},
                     "The data went to the simulated port, not to the controller"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// The refused option leaves no language chosen, so with the fixture's neutral locale the complaint
// is in Hungarian.
TEST_F(CliTest, AnUnknownLanguageIsAUsageError) {
    const ToolRun result = run({"--lang", "de", "off"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("hibás használat: Ismeretlen nyelv: \"de\""));
}

TEST_F(CliTest, TheEnglishLocaleGivesEnglish) {
    // LANG alone is enough here, because the fixture leaves the three other locale variables
    // empty, which counts as not set.
    m_locale["LANG"] = "en_US.UTF-8";
    const ToolRun result = run({"coil", "X", "L5"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("usage error: PHASE: unknown phase: \"L5\""));
}

TEST_F(CliTest, TheSettingWinsOverTheEnglishLocale) {
    // Both variables ask for English, so the Hungarian answer can only come from the stored
    // setting.
    m_locale["LANGUAGE"] = "en";
    m_locale["LANG"] = "en_US.UTF-8";
    storeSettings("[Setup]\nLang=hu\n");
    EXPECT_THAT(run({}).err, HasSubstr("hiányzik a parancs"));
}

TEST_F(CliTest, ARefusedLineIsToldInEnglish) {
    const ToolRun result = run({"--lang", "en", "figures", file("bad.pwm", setupText({{5, "0"}}))});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("bad.pwm: Error in file functions! Error code: 380 (line 5: "
                                      "\"0\")\n"));
}

TEST_F(CliTest, AFileFailureIsToldInEnglish) {
    // `path` only builds the name and creates nothing, so the file is really absent.
    const ToolRun result = run({"--lang", "en", "figures", path("none.pwm")});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("' does not exist!"));
}

}  // namespace
}  // namespace quellar::cli::testing
