// The real window executable asked for its help or its version where there is no display: it
// answers from the command line alone, in the language of the locale, and starts no watchdog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/app/program_version.h"
#include "temp_folder.h"
#include "window_process.h"

namespace quellar::exit_testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// `name` also becomes the test's name suffix, so it has to be unique and made of characters
// GoogleTest accepts there. `locale` is put into the window's environment.
struct TextCase {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> locale;
    std::vector<std::string> said;  // each on stdout
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowText : public ::testing::TestWithParam<TextCase> {
  protected:
    void SetUp() override {
        // A watchdog the window started would outlive it and come to the test.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        // A display or locale set on the machine running the tests must not decide the answer. The
        // change holds for the whole test process and is not undone.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES", "LANG"}) {
            ::unsetenv(name);
        }
    }

    // GoogleTest builds a new fixture for each case, so no case sees another's settings or error
    // file.
    quellar::testing::TempFolder m_folder;
};

TEST_P(WindowText, IsAnsweredWithoutADisplayAndWithoutAWatchdog) {
    std::map<std::string, std::string> environment = GetParam().locale;
    environment["XDG_CONFIG_HOME"] = (m_folder.path() / "config").string();
    environment["HOME"] = (m_folder.path() / "home").string();
    std::vector<std::string> argv{QUELLAR_PATH};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    const std::string errorFile = (m_folder.path() / "window.err").string();
    ChildProcess window(argv, environment, errorFile);

    std::string out;
    // The 10 s limit applies to each line, not to the whole output. The line end is put back so
    // that an expected text can require one.
    while (const auto line = window.nextLine(10s)) {
        out += *line + '\n';
    }
    const std::optional<int> status = window.waitForEnd(10s);
    ASSERT_TRUE(status) << "the window did not end";
    int other = 0;
    errno = 0;
    // With WNOHANG, waitpid gives 0 for a running child and its pid for an ended one; only with no
    // child left does it give -1 and ECHILD. The window must therefore be collected first, or it
    // would count itself.
    EXPECT_EQ(::waitpid(-1, &other, WNOHANG), -1) << "a watchdog was started";
    EXPECT_EQ(errno, ECHILD);
    ASSERT_TRUE(WIFEXITED(*status)) << quellar::testing::contentOf(errorFile);
    EXPECT_EQ(WEXITSTATUS(*status), 0) << quellar::testing::contentOf(errorFile);
    for (const std::string& text : GetParam().said) {
        EXPECT_THAT(out, HasSubstr(text));
    }
}

// The closing line end makes the match strict: "quellar 1.2\n" is not found in "quellar
// 1.2-beta\n".
const std::string kVersion = "quellar " + std::string(app::kProgramVersionText) + "\n";

// The placeholder tells the language: `<mód>` without a locale, in C or with `--lang hu`, `<mode>`
// under en_US.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowText,
    ::testing::Values(TextCase{"Version", {"--version"}, {}, {kVersion}},
                      TextCase{"ShortVersion", {"-v"}, {{"LANG", "en_US.UTF-8"}}, {kVersion}},
                      TextCase{"HelpWithoutLocale",
                               {"--help"},
                               {},
                               {"Léptetőmotor-vezérlő beállító és teszt programja.\n",
                                "--port <mód>", "--vcd <fájl>", "--lang <hu|en>"}},
                      TextCase{"HelpInC", {"-h"}, {{"LANG", "C"}}, {"--port <mód>"}},
                      TextCase{"HelpInTheEnglishLocale",
                               {"--help"},
                               {{"LANG", "en_US.UTF-8"}},
                               {"Setup and test program of the stepper-motor controller.\n",
                                "--port <mode>", "--vcd <file>"}},
                      TextCase{"LangWinsOverTheLocale",
                               {"--help", "--lang", "hu"},
                               {{"LANG", "en_US.UTF-8"}},
                               {"--port <mód>"}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::exit_testing
