/*
 * Gives the tool command lines it cannot accept and checks the Hungarian message, exit code 1 and
 * an empty standard output, then checks the help and version texts. The bad command lines are one
 * table run through a single test, so a new case needs only a name, its arguments and the text to
 * look for. The index beyond the LPT list has its own test, since it is found later than the
 * mistakes in the table.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace quellar::cli::testing {
namespace {

using ::testing::HasSubstr;

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// Shows the case's name in failure messages; GoogleTest looks it up through the namespace of
// UsageCase.
void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class UsageErrors : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrors, EndWithTheUsageExitCodeAndSendNothing) {
    const ToolRun result = run(GetParam().args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("quellar-cli: hibás használat: "));
    EXPECT_THAT(result.err, HasSubstr(GetParam().message));
    // The parser's own English never shows.
    for (const char* english : {"required", "expected", "missing", "argument was"}) {
        EXPECT_THAT(result.err, ::testing::Not(HasSubstr(english)));
    }
}

// A message that ends in "\n" also checks that nothing follows on its line. Names may hold only
// letters, digits and underscores and must differ, as they become test names. In RepeatedOption
// the two --pcb stand on either side of the command and still count as a repeat; in SecondCommand
// "off" is a surplus argument, because upload has already taken its file.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    ::testing::Values(
        UsageCase{"NoCommand", {}, "hiányzik a parancs"},
        UsageCase{"UnknownCommand",
                  {"send"},
                  "hibás használat: ismeretlen parancs: \"send\"; a parancsok: upload, coil, off, "
                  "figures, ports, timing\n"},
        UsageCase{"UnknownOption", {"off", "--force"}, "ismeretlen kapcsoló: \"--force\"\n"},
        UsageCase{"UnknownShortOption", {"-x", "off"}, "ismeretlen kapcsoló: \"-x\"\n"},
        UsageCase{"UnknownAxis", {"coil", "W", "L1"}, "ismeretlen tengely: \"W\""},
        UsageCase{"UnknownTerminal", {"coil", "X", "L5"}, "ismeretlen fázis: \"L5\""},
        UsageCase{"MissingTerminal",
                  {"coil", "X"},
                  "hiányzó argumentum: FÁZIS; használat: quellar-cli coil TENGELY FÁZIS\n"},
        UsageCase{"MissingFile",
                  {"upload"},
                  "hiányzó argumentum: FÁJL; használat: quellar-cli upload FÁJL\n"},
        UsageCase{"MissingValue", {"off", "--pcb"}, "hiányzik a kapcsoló értéke: --pcb 32|40\n"},
        UsageCase{"RepeatedOption",
                  {"--pcb", "32", "off", "--pcb", "40"},
                  "a kapcsoló többször szerepel: --pcb\n"},
        UsageCase{"SecondCommand", {"upload", "a.pwm", "off"}, "fölösleges argumentum: \"off\"\n"},
        UsageCase{"UnknownRevision", {"--pcb", "33", "off"}, "ismeretlen kártyaváltozat: \"33\""},
        UsageCase{"UnknownPortChoice",
                  {"off", "--port", "serial"},
                  "Ismeretlen portválasztás: \"serial\""},
        UsageCase{"UnknownLpt", {"--lpt", "LPT1", "off"}, "ismeretlen LPT port: \"LPT1\""},
        UsageCase{
            "ExtraArgument", {"figures", "a.pwm", "b.pwm"}, "fölösleges argumentum: \"b.pwm\""}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// The index is checked against the list only once the kernel's ports are known.
TEST_F(CliTest, AnLptIndexBeyondTheListIsAUsageError) {
    // The list has the indexes 0 to 2, so 3 is the first one beyond it. It is a well-formed
    // number, unlike "LPT1" in the table above.
    const ToolRun result = run({"--lpt", "3", "--port", "sim", "off"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("nem választ tételt az LPT listából (0 = &H378, 1 = &H278, "
                                      "2 = &H3BC)"));
}

TEST_F(CliTest, HelpListsTheCommandsAndTheExitCodes) {
    const ToolRun result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* text : {"upload", "coil", "off", "figures", "ports", "--lpt", "--pcb",
                             "--port", "--vcd", "Kilépési kódok:", "4  elutasítva",
                             "5  kimeneti hiba", "6  megszakadt átvitel", "7  nincs őrfolyamat"}) {
        EXPECT_THAT(result.out, HasSubstr(text));
    }
    // The tool's --root option has to stay out of the help text.
    EXPECT_THAT(result.out, ::testing::Not(HasSubstr("--root")));
}

// The overview shows how each command is called, not only its name.
TEST_F(CliTest, HelpShowsTheArgumentsOfEachCommand) {
    const ToolRun result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    // The newline and two spaces tie the text to the start of an entry, and the two spaces at the
    // end show that no further argument follows before the description.
    for (const char* command : {"\n  upload FÁJL  ", "\n  coil TENGELY FÁZIS  ", "\n  off  ",
                                "\n  figures FÁJL  ", "\n  ports  "}) {
        EXPECT_THAT(result.out, HasSubstr(command));
    }
}

TEST_F(CliTest, CommandHelpShowsItsArguments) {
    // The help has to win over the missing axis and terminal, which would otherwise be a usage
    // error with status 1.
    const ToolRun result = run({"coil", "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("Használat: quellar-cli coil [KAPCSOLÓK] TENGELY FÁZIS"));
}

TEST_F(CliTest, VersionIsTheProgramsVersion) {
    const ToolRun result = run({"--version"});
    EXPECT_EQ(result.status, 0);
    // The whole output is compared, so this text has to change together with the program's
    // version.
    EXPECT_EQ(result.out, "quellar-cli 2.2.0\n");
}

}  // namespace
}  // namespace quellar::cli::testing
