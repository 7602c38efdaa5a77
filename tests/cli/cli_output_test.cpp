#include <ostream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "setup_text.h"

namespace quellar::cli::testing {
namespace {

using quellar::testing::contentOf;
using ::testing::HasSubstr;

struct FullCase {
    const char* name;
    std::vector<std::string> args;  // "FILE" stands for a setup file saved right after start-up
    OutputTargets targets;
    int status;
    // What standard error tells, where it is the run's file.
    const char* told = "az eredmény nem írható ki (szabványos kimenet): No space left on device";
};

void PrintTo(const FullCase& c, std::ostream* out) {
    *out << c.name;
}

class FullOutputTest : public CliTest, public ::testing::WithParamInterface<FullCase> {};

// A result that cannot be written is no result: the script learns it from the exit status, and
// from standard error while that still takes the message.
TEST_P(FullOutputTest, EndsWithItsOwnExitCode) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        if (arg == "FILE") {
            arg = file("start.pwm", setupText());
        }
    }
    const ToolRun result = run(args, GetParam().targets);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    if (GetParam().targets.err.empty() && GetParam().status != 0) {
        EXPECT_THAT(result.err, HasSubstr(GetParam().told));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullOutputTest,
    ::testing::Values(
        FullCase{"FiguresToAFullDisk", {"figures", "FILE"}, {"/dev/full", ""}, 5},
        FullCase{"UploadToAFullDisk", {"upload", "FILE", "--port", "sim"}, {"/dev/full", ""}, 5},
        FullCase{"PortsToAFullDisk", {"ports"}, {"/dev/full", ""}, 5},
        FullCase{"HelpToAFullDisk", {"--help"}, {"/dev/full", ""}, 5},
        FullCase{"MessageToAFullDisk", {"figures", "none.pwm"}, {"", "/dev/full"}, 5},
        FullCase{"FiguresWritten", {"figures", "FILE"}, {"/dev/null", ""}, 0},
        // A descriptor the caller closed is as good as a full disk, though /dev/null holds its
        // number; a run that writes nothing there keeps its own status.
        FullCase{"FiguresToAClosedOutput",
                 {"figures", "FILE"},
                 {kClosedTarget, ""},
                 5,
                 "az eredmény nem írható ki (szabványos kimenet): Bad file descriptor"},
        FullCase{"MessageToAClosedError", {"figures", "none.pwm"}, {"", kClosedTarget}, 5},
        FullCase{"OnlyAMessageWithOutputClosed",
                 {"figures", "none.pwm"},
                 {kClosedTarget, ""},
                 2,
                 "'none.pwm' nem létezik!"}),
    [](const ::testing::TestParamInfo<FullCase>& info) { return info.param.name; });

struct TraceOntoInputCase {
    const char* name;
    const char* traceName;  // how --vcd names the setup file
    bool link;              // through a symbolic link of that name
    bool hardLink;          // through a second name of the same file
};

void PrintTo(const TraceOntoInputCase& c, std::ostream* out) {
    *out << c.name;
}

class TraceOntoInput : public CliTest, public ::testing::WithParamInterface<TraceOntoInputCase> {};

// The trace would replace the setup it records: refused before anything is sent, the file
// stays byte for byte.
TEST_P(TraceOntoInput, IsRefusedBeforeAnythingIsSent) {
    const TraceOntoInputCase& c = GetParam();
    const std::string setup = file("start.pwm", setupText());
    const std::string trace = path(c.traceName);
    if (c.link) {
        std::filesystem::create_symlink(setup, trace);
    }
    if (c.hardLink) {
        std::filesystem::create_hard_link(setup, trace);
    }
    const ToolRun result = run({"upload", setup, "--port", "sim", "--vcd", trace});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("a feltöltendő setup fájl maga"));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(contentOf(setup), setupText());
}

INSTANTIATE_TEST_SUITE_P(
    Names, TraceOntoInput,
    ::testing::Values(TraceOntoInputCase{"SameName", "start.pwm", false, false},
                      TraceOntoInputCase{"OtherSpelling", "./start.pwm", false, false},
                      TraceOntoInputCase{"SymbolicLink", "link.vcd", true, false},
                      TraceOntoInputCase{"HardLink", "second.vcd", false, true}),
    [](const ::testing::TestParamInfo<TraceOntoInputCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellar::cli::testing
